#pragma once

#include "StyledFont.h"

#include <QList>
#include <QString>
#include <QStringList>

// What differs at one cluster (a character, or the characters one glyph stands for) between two
// fonts shaping the same text: each item reads "A: outline", "AV: kerning -12 → -18 units".
struct ClusterDifference {
    qsizetype position = 0; // UTF-16 offset into the whole text
    qsizetype length = 0;
    QString characters;
    QStringList items;
};

// Shapes text with both fonts (each with its own features and axis positions) and compares
// them cluster by cluster: the glyphs' outlines in font units (shapes, not glyph ids, since
// two builds may number their glyphs differently), their advance widths, the kerning with the
// next cluster, their placement and the number of glyphs a cluster became. Empty when both
// draw the text alike. In text order.
QList<ClusterDifference> findDifferences(const StyledFont &first, const StyledFont &second,
                                         const QString &text);
