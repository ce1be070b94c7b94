#pragma once

#include "StyledFont.h"

#include <QCache>
#include <QPainterPath>

// Glyph outlines in pixels (y down, origin on the baseline), kept per face, glyph, variation
// position and size, up to a bound on the total number of path elements.
class GlyphOutlineCache {
public:
    explicit GlyphOutlineCache(qsizetype maxElements = 400000);
    QPainterPath outline(const StyledFont &font, unsigned glyph);
    qsizetype size() const { return m_paths.size(); }
    // The cache every painter shares unless given one.
    static GlyphOutlineCache &shared();

private:
    QCache<QByteArray, QPainterPath> m_paths;
};

// The outline straight from HarfBuzz, in pixels, without caching.
QPainterPath glyphOutline(const StyledFont &font, unsigned glyph);
