/*
 * Defines the logging category lcApp, which lets warnings through by default.
 */
#include "AppLog.h"

Q_LOGGING_CATEGORY(lcApp, "quillmere.app", QtWarningMsg)
