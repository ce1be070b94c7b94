#pragma once

#include "ProofLayout.h"

#include <QList>
#include <QString>

#include <memory>

using StyledFonts = QList<std::shared_ptr<const StyledFont>>;

// Several faces' proofs of one text on shared baselines: every face breaks where the first one
// does, so that the same characters stand on the same line, and lines are as tall as the
// tallest face needs. One layout per face, lines in the same order with the same ranges.
struct OverlayLayout {
    QList<ProofLayout> faces;
    double height = 0;
};

OverlayLayout layoutOverlay(const StyledFonts &fonts, const QString &text, double width);

// A cluster of the text (a grapheme, or several where a face shapes them as one) in a cell as
// wide as the widest face draws it; glyphs per face in visual order, x in pixels.
struct ColumnCell {
    qsizetype start = 0; // offsets into the whole text
    qsizetype end = 0;
    double x = 0;
    double width = 0;
    QList<double> advances;           // per face, pixels
    QList<QList<ShapedGlyph>> glyphs; // per face
};

// One row of cells with a line per face, one under the other.
struct ColumnRow {
    QList<ColumnCell> cells;
    QList<double> baselines; // per face, from the top of the layout
};

struct ColumnLayout {
    StyledFonts fonts;
    QList<ProofMetrics> metrics;
    QList<ColumnRow> rows;
    double height = 0;
};

// Cells in logical order, rows broken between cells to fit width pixels (width <= 0: a row
// per paragraph); a row is left out for nothing, so an empty paragraph keeps its place.
ColumnLayout layoutColumns(const StyledFonts &fonts, const QString &text, double width);
