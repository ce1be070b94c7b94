#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

enum class StyleGlyph { Bold, Italic, Underline, Strikeout };

// The 16 by 16 glyph of a style toggle: black (and a few grey edge pixels) on
// silver, the silver drawn transparent.
QPixmap styleGlyph(StyleGlyph glyph);

// The same glyph as drawn, before the silver is made transparent.
QImage styleGlyphImage(StyleGlyph glyph);

// The glyph for a screen of the given device pixel ratio: the 16 by 16 image at 1, and at other
// ratios the same letters drawn as outlines at the screen's resolution, their straight edges on
// device pixels.
QPixmap styleGlyph(StyleGlyph glyph, qreal devicePixelRatio);

// The glyph as an icon that gives styleGlyph(glyph, ratio) for each ratio asked of it.
QIcon styleGlyphIcon(StyleGlyph glyph);

// The glyph in another ink, for a face on which black would not read: each pixel takes the ink,
// with the glyph's coverage; a grey edge pixel counts as a third of it.
QPixmap inkedGlyph(const QPixmap &glyph, const QColor &ink);
