/*
 * Defines the log category for opening font files.
 */
#include "FontFilesLog.h"

// Info messages, too, stay off unless enabled.
Q_LOGGING_CATEGORY(lcFontFiles, "quillmere.fonts.files", QtWarningMsg)
