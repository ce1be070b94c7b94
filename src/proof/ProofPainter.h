#pragma once

#include "GlyphOutlineCache.h"
#include "ProofLayout.h"

#include <QColor>
#include <QPainter>

struct ProofPaint {
    QColor ink = Qt::black;
    bool underline = false;
    bool strikeout = false;
};

// Draws the layout with its top left at origin, antialiased, on any paint device; lines
// outside the device or the clip are skipped, so a long proof costs what is visible.
void paintProof(QPainter &painter, const ProofLayout &layout, QPointF origin,
                const ProofPaint &paint = {},
                GlyphOutlineCache &cache = GlyphOutlineCache::shared());
