#pragma once

#include <QLoggingCategory>

// Messages about the program's start and end: warnings are shown, debug messages only when
// asked for.
Q_DECLARE_LOGGING_CATEGORY(lcApp)
