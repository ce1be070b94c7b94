#pragma once

#include "Page.h"

#include <QString>

#include <optional>

enum class PageFormat { Png, Pdf, Svg };

// The format a file name's suffix asks for (.png, .pdf, .svg, in any case).
std::optional<PageFormat> pageFormatOf(const QString &path);

// Writes the page to path in the format its name asks for, the same bytes for the same page:
// no dates, no random identifiers. A PNG has scale pixels per page unit. Returns why the file
// could not be written, empty when it was.
QString writePage(const Page &page, const QString &path, double scale = 1);
