#pragma once

#include <QLoggingCategory>

// Messages about the font files opened for a run: warnings are shown, debug
// messages only when asked for.
Q_DECLARE_LOGGING_CATEGORY(lcFontFiles)
