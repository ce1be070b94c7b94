#pragma once

#include "StyledFont.h"
#include "TextRuns.h"

#include <QList>
#include <QString>

// Positions in font units, clusters as UTF-16 offsets into the paragraph.
struct ShapedGlyph {
    unsigned glyph = 0;
    qsizetype cluster = 0;
    int xAdvance = 0;
    int yAdvance = 0;
    int xOffset = 0;
    int yOffset = 0;
    // Cutting the text where this glyph's cluster starts may shape either side differently.
    bool unsafeToBreak = false;
};

// One run's glyphs in visual order (right-to-left runs come out reversed, as HarfBuzz gives them).
struct ShapedRun {
    TextRun run;
    QList<ShapedGlyph> glyphs;
    int advance() const;
};

// Shapes run [start, start+length) of paragraph with the rest of the paragraph as context.
ShapedRun shapeRun(const StyledFont &font, const QString &paragraph, const TextRun &run);
