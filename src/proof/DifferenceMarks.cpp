#include "DifferenceMarks.h"

#include <algorithm>

namespace {

constexpr double minimumWidth = 3;

bool differs(const QList<ClusterDifference> &differences, qsizetype position)
{
    // Differences come in text order and do not overlap.
    auto after = std::upper_bound(
        differences.begin(), differences.end(), position,
        [](qsizetype at, const ClusterDifference &difference) { return at < difference.position; });
    if (after == differences.begin())
        return false;
    --after;
    return position < after->position + std::max<qsizetype>(1, after->length);
}

// Whether a difference overlaps the offsets [start, end).
bool differsIn(const QList<ClusterDifference> &differences, qsizetype start, qsizetype end)
{
    for (qsizetype at = start; at < std::max(end, start + 1); ++at)
        if (differs(differences, at))
            return true;
    return false;
}

double thicknessOf(const ProofMetrics &metrics)
{
    return std::max(2.0, metrics.underlineThickness * 1.5);
}

// The top of a mark: below the baseline, clear of most descenders' ink.
double markTop(const ProofMetrics &metrics, double baseline)
{
    return baseline + std::max(metrics.descent * 0.5, thicknessOf(metrics));
}

// Where the paragraph holding offset `at` starts: a line's clusters count from there.
qsizetype paragraphStart(const QString &text, qsizetype at)
{
    return at <= 0 ? 0 : text.lastIndexOf(u'\n', at - 1) + 1;
}

} // namespace

void paintDifferenceMarks(QPainter &painter, const ProofLayout &layout, const QString &text,
                          QPointF origin, const QList<ClusterDifference> &differences,
                          const QColor &colour)
{
    if (!layout.font || differences.isEmpty())
        return;
    const double scale = layout.font->scale();
    const ProofMetrics &metrics = layout.metrics;
    const double thickness = thicknessOf(metrics);
    for (const ProofLine &line : layout.lines) {
        const qsizetype paragraph = paragraphStart(text, line.start);
        const double top = origin.y() + markTop(metrics, line.baseline);
        double x = origin.x() + line.x;
        for (const ShapedRun &run : line.runs) {
            for (const ShapedGlyph &glyph : run.glyphs) {
                const double advance = glyph.xAdvance * scale;
                if (differs(differences, paragraph + glyph.cluster))
                    painter.fillRect(QRectF(x, top, std::max(advance, minimumWidth), thickness),
                                     colour);
                x += advance;
            }
        }
    }
}

void paintDifferenceMarks(QPainter &painter, const ColumnLayout &layout, QPointF origin,
                          const QList<ClusterDifference> &differences,
                          const QList<qsizetype> &faces, const QColor &colour)
{
    if (differences.isEmpty())
        return;
    for (const ColumnRow &row : layout.rows)
        for (const ColumnCell &cell : row.cells) {
            if (!differsIn(differences, cell.start, cell.end))
                continue;
            for (const qsizetype face : faces) {
                if (face < 0 || face >= row.baselines.size() || face >= layout.metrics.size())
                    continue;
                const ProofMetrics &metrics = layout.metrics[face];
                painter.fillRect(QRectF(origin.x() + cell.x,
                                        origin.y() + markTop(metrics, row.baselines[face]),
                                        std::max(cell.width, minimumWidth), thicknessOf(metrics)),
                                 colour);
            }
        }
}
