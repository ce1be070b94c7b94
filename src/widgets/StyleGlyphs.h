#pragma once

#include <QImage>
#include <QPixmap>

enum class StyleGlyph { Bold, Italic, Underline, Strikeout };

// The 16 by 16 glyph of a style toggle: black (and a few grey edge pixels) on
// silver, the silver drawn transparent.
QPixmap styleGlyph(StyleGlyph glyph);

// The same glyph as drawn, before the silver is made transparent.
QImage styleGlyphImage(StyleGlyph glyph);
