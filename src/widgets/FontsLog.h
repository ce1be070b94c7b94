#pragma once

#include <QLoggingCategory>

// Messages about the installed fonts: warnings are shown, debug messages only when asked for.
Q_DECLARE_LOGGING_CATEGORY(lcFonts)
