/*
 * Turns differences, given as offsets into the whole text, into rectangles under the glyphs or
 * cells they belong to. Both forms of differenceMarks walk a finished layout, look up the
 * difference at each place and let markOf build the bar and its area. The painting overloads that
 * take a layout go through the same functions, so what is painted matches the marks a caller gets
 * for the same arguments. Lookup is a binary search, so the list must be sorted by position.
 */
#include "DifferenceMarks.h"

#include <algorithm>

namespace {

constexpr double minimumWidth = 3;

// The index of the difference at offset `position`, or -1.
qsizetype differenceAt(const QList<ClusterDifference> &differences, qsizetype position)
{
    // Differences come in text order and do not overlap.
    auto after = std::upper_bound(
        differences.begin(), differences.end(), position,
        [](qsizetype at, const ClusterDifference &difference) { return at < difference.position; });
    // The search gives the first difference that starts after the position, so only the one before
    // it can cover the position; at the beginning there is none.
    if (after == differences.begin())
        return -1;
    --after;
    // A difference at 4 with length 2 covers 4 and 5 but not 6. A length of 0 counts as 1, so it
    // can still be found.
    if (position < after->position + std::max<qsizetype>(1, after->length))
        return after - differences.begin();
    return -1;
}

// The first difference that overlaps the offsets [start, end), or -1.
qsizetype differenceIn(const QList<ClusterDifference> &differences, qsizetype start, qsizetype end)
{
    // An empty range still tests its start once.
    for (qsizetype at = start; at < std::max(end, start + 1); ++at)
        if (const qsizetype found = differenceAt(differences, at); found >= 0)
            return found;
    return -1;
}

double thicknessOf(const ProofMetrics &metrics)
{
    // An underline 2 thick gives a bar of 3; one of 1 gives the minimum of 2.
    return std::max(2.0, metrics.underlineThickness * 1.5);
}

// The top of a mark: below the baseline, clear of most descenders' ink.
double markTop(const ProofMetrics &metrics, double baseline)
{
    // Half the descent, but at least one bar thickness, so the bar stays off the baseline when the
    // descent is tiny.
    return baseline + std::max(metrics.descent * 0.5, thicknessOf(metrics));
}

// A bar at (x, top) and the area above it up to the line's ascent.
DifferenceMark markOf(const ProofMetrics &metrics, double baseline, double x, double width,
                      double originY, qsizetype difference)
{
    // With originY 0, baseline 40, ascent 30, descent 10 and thickness 2, the bar runs from 45 to
    // 47 and the area from 10 to 47.
    const double top = originY + markTop(metrics, baseline);
    const QRectF bar(x, top, std::max(width, minimumWidth), thicknessOf(metrics));
    const double lineTop = originY + baseline - metrics.ascent;
    return {bar, QRectF(bar.left(), lineTop, bar.width(), bar.bottom() - lineTop), difference};
}

// Where the paragraph holding offset `at` starts: a line's clusters count from there.
qsizetype paragraphStart(const QString &text, qsizetype at)
{
    // The guard matters at 0: lastIndexOf would take -1 as the last character and search the whole
    // text. In "ab\ncd", offset 3 finds the newline at 2 and gives 3.
    return at <= 0 ? 0 : text.lastIndexOf(u'\n', at - 1) + 1;
}

} // namespace

QList<DifferenceMark> differenceMarks(const ProofLayout &layout, const QString &text,
                                      QPointF origin, const QList<ClusterDifference> &differences)
{
    QList<DifferenceMark> marks;
    if (!layout.font || differences.isEmpty())
        return marks;
    const double scale = layout.font->scale();
    for (const ProofLine &line : layout.lines) {
        const qsizetype paragraph = paragraphStart(text, line.start);
        double x = origin.x() + line.x;
        for (const ShapedRun &run : line.runs) {
            for (const ShapedGlyph &glyph : run.glyphs) {
                const double advance = glyph.xAdvance * scale;
                // Glyph clusters count from the paragraph and differences from the whole text, so
                // the paragraph's start is added before the lookup.
                if (const qsizetype found = differenceAt(differences, paragraph + glyph.cluster);
                    found >= 0)
                    marks << markOf(layout.metrics, line.baseline, x, advance, origin.y(), found);
                // The pen moves past unmarked glyphs too, or later bars would slide left.
                x += advance;
            }
        }
    }
    return marks;
}

QList<DifferenceMark> differenceMarks(const ColumnLayout &layout, QPointF origin,
                                      const QList<ClusterDifference> &differences,
                                      const QList<qsizetype> &faces)
{
    QList<DifferenceMark> marks;
    if (differences.isEmpty())
        return marks;
    for (const ColumnRow &row : layout.rows)
        for (const ColumnCell &cell : row.cells) {
            // One lookup serves every face, since a cell covers the same characters in all of
            // them.
            const qsizetype found = differenceIn(differences, cell.start, cell.end);
            if (found < 0)
                continue;
            for (const qsizetype face : faces) {
                // Face numbers that the row or the metrics do not have are skipped.
                if (face < 0 || face >= row.baselines.size() || face >= layout.metrics.size())
                    continue;
                marks << markOf(layout.metrics[face], row.baselines[face], origin.x() + cell.x,
                                cell.width, origin.y(), found);
            }
        }
    return marks;
}

void paintDifferenceMarks(QPainter &painter, const QList<DifferenceMark> &marks,
                          const QColor &colour)
{
    for (const DifferenceMark &mark : marks)
        painter.fillRect(mark.bar, colour);
}

void paintDifferenceMarks(QPainter &painter, const ProofLayout &layout, const QString &text,
                          QPointF origin, const QList<ClusterDifference> &differences,
                          const QColor &colour)
{
    paintDifferenceMarks(painter, differenceMarks(layout, text, origin, differences), colour);
}

void paintDifferenceMarks(QPainter &painter, const ColumnLayout &layout, QPointF origin,
                          const QList<ClusterDifference> &differences,
                          const QList<qsizetype> &faces, const QColor &colour)
{
    paintDifferenceMarks(painter, differenceMarks(layout, origin, differences, faces), colour);
}
