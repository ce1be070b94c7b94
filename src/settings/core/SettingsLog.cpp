/*
 * Defines the settings log category, with messages enabled from warning level up.
 */
#include "SettingsLog.h"

Q_LOGGING_CATEGORY(lcSettings, "quillmere.settings", QtWarningMsg)
