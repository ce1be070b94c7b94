#pragma once

#include <QLoggingCategory>

// Messages about the settings file and the settings store: warnings are shown, debug messages
// only when asked for (QT_LOGGING_RULES="quillmere.*.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcSettings)
