/*
 * Defines the category behind lcFonts, with warnings as its default threshold.
 */
#include "FontsLog.h"

Q_LOGGING_CATEGORY(lcFonts, "quillmere.fonts", QtWarningMsg)
