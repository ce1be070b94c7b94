#pragma once

#include "Shaper.h"
#include "StyledFont.h"

#include <QList>
#include <QString>

#include <memory>

// The face's own vertical metrics in pixels, y down from the baseline; a rule's position is
// its top edge.
struct ProofMetrics {
    double ascent = 0;
    double descent = 0;
    double lineGap = 0;
    double underlinePosition = 0;
    double underlineThickness = 1;
    double strikeoutPosition = 0;
    double strikeoutThickness = 1;
    double lineHeight() const { return ascent + descent + lineGap; }
};

ProofMetrics metricsOf(const StyledFont &font);

// One row of a proof: runs in visual order, x from the left edge, baseline from the top.
struct ProofLine {
    qsizetype start = 0; // offsets into the whole text
    qsizetype end = 0;
    double x = 0;
    double baseline = 0;
    double width = 0;
    QList<ShapedRun> runs;
};

struct MissingCharacter {
    char32_t code = 0;
    qsizetype position = 0; // UTF-16 offset into the whole text
};

struct ProofLayout {
    std::shared_ptr<const StyledFont> font;
    ProofMetrics metrics;
    QList<ProofLine> lines;
    QList<MissingCharacter> missing;
    double height = 0;
};

// Paragraphs split at '\n'; each broken at line-break opportunities so that a line fits in
// width pixels (width <= 0: no breaking). A word wider than the width gets lines of its own,
// broken between graphemes. Right-to-left paragraphs are aligned to the right of the width.
ProofLayout layoutProof(const std::shared_ptr<const StyledFont> &font, const QString &text,
                        double width);
