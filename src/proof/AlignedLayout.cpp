/*
 * Lays one text out in several faces so that the same characters can be compared, either line over
 * line or cell by cell. For the overlay, the first face alone decides the line breaks, and the
 * other faces are shaped again from its line ranges. For the columns, each paragraph is shaped
 * whole in every face, cut into cells where all faces agree, and the cells are then packed into
 * rows. In both, the faces' metrics set the vertical steps.
 */
#include "AlignedLayout.h"

#include <QSet>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

constexpr double rowGap = 0.5; // in line heights of the tallest face, between column rows

// The same line's characters laid out in another face, on one line of their own.
ProofLine lineIn(const std::shared_ptr<const StyledFont> &font, const QString &text,
                 const ProofLine &first, double width, bool rightToLeft)
{
    // The slice is shaped alone, so its offsets count from the slice; the first face's range is
    // put back below.
    const ProofLayout single = layoutProof(font, text.mid(first.start, first.end - first.start), 0);
    ProofLine line = single.lines.value(0);
    line.start = first.start;
    line.end = first.end;
    // Right-aligned by this face's own width: 240 in a width of 300 starts at 60. With no width
    // there is no right edge, so it starts at 0.
    line.x = rightToLeft && width > 0 ? width - line.width : 0;
    return line;
}

double tallest(const QList<ProofMetrics> &metrics, double ProofMetrics::*part)
{
    double most = 0;
    for (const ProofMetrics &m : metrics)
        most = std::max(most, m.*part);
    return most;
}

double tallestLine(const QList<ProofMetrics> &metrics)
{
    double most = 0;
    for (const ProofMetrics &m : metrics)
        most = std::max(most, m.lineHeight());
    return most;
}

// The finder starts at 0 and gives -1 past the end, so "ab" yields 1 and 2, and an empty paragraph
// yields nothing.
QList<qsizetype> graphemeEnds(const QString &paragraph)
{
    QList<qsizetype> ends;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, paragraph);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        ends.append(at);
    return ends;
}

struct ShapedParagraph {
    QList<ShapedGlyph> glyphs; // visual order within runs, runs in visual order
    QSet<qsizetype> clusterStarts;
};

ShapedParagraph shapedParagraph(const std::shared_ptr<const StyledFont> &font,
                                const QString &paragraph)
{
    ShapedParagraph shaped;
    const ProofLayout single = layoutProof(font, paragraph, 0);
    for (const ProofLine &line : single.lines)
        for (const ShapedRun &run : line.runs)
            for (const ShapedGlyph &glyph : run.glyphs) {
                shaped.glyphs.append(glyph);
                shaped.clusterStarts.insert(glyph.cluster);
            }
    return shaped;
}

// Cells of one paragraph: grapheme ends where every face starts a new cluster.
QList<ColumnCell> cellsOf(const StyledFonts &fonts, const QString &paragraph, qsizetype offset)
{
    QList<ShapedParagraph> shaped;
    for (const auto &font : fonts)
        shaped.append(shapedParagraph(font, paragraph));
    QList<ColumnCell> cells;
    qsizetype start = 0;
    for (qsizetype end : graphemeEnds(paragraph)) {
        // The paragraph's end must count as a cut by itself, since no cluster starts there and the
        // last cell would be lost. If one face draws "fi" as a ligature, its only cluster start is
        // 0, so the end at 1 is no cut and both letters share the cell 0 to 2.
        const bool cut = end == paragraph.size() ||
                         std::all_of(shaped.cbegin(), shaped.cend(), [&](const auto &face) {
                             return face.clusterStarts.contains(end);
                         });
        if (!cut)
            continue;
        // Only the cell's range counts from the whole text; start and end stay relative to the
        // paragraph, as the glyphs' clusters are.
        ColumnCell cell{offset + start, offset + end, 0, 0, {}, {}};
        for (qsizetype f = 0; f < fonts.size(); ++f) {
            QList<ShapedGlyph> glyphs;
            double advance = 0;
            for (const ShapedGlyph &glyph : shaped[f].glyphs)
                if (glyph.cluster >= start && glyph.cluster < end) {
                    glyphs.append(glyph);
                    advance += glyph.xAdvance * fonts[f]->scale();
                }
            cell.glyphs.append(glyphs);
            cell.advances.append(advance);
            // The widest face sets the width, so the next cell starts at the same x in every face.
            cell.width = std::max(cell.width, advance);
        }
        cells.append(cell);
        start = end;
    }
    return cells;
}

QList<ColumnRow> rowsOf(const QList<ColumnCell> &cells, double width)
{
    // Starting with one empty row gives a paragraph without cells its place.
    QList<ColumnRow> rows{ColumnRow{}};
    double x = 0;
    for (ColumnCell cell : cells) {
        // With width 100, cells of 40, 40 and 30 break before the third, as 80 + 30 exceeds 100.
        // The test x > 0 keeps a cell wider than the whole width from leaving an empty row before
        // it.
        if (width > 0 && x > 0 && x + cell.width > width) {
            rows.append(ColumnRow{});
            x = 0;
        }
        cell.x = x;
        x += cell.width;
        rows.last().cells.append(cell);
    }
    return rows;
}

} // namespace

OverlayLayout layoutOverlay(const StyledFonts &fonts, const QString &text, double width)
{
    OverlayLayout overlay;
    if (fonts.isEmpty())
        return overlay;
    const ProofLayout first = layoutProof(fonts.constFirst(), text, width);
    QList<ProofMetrics> metrics;
    for (const auto &font : fonts)
        metrics.append(metricsOf(*font));
    const double lineHeight = tallestLine(metrics);
    const double ascent = tallest(metrics, &ProofMetrics::ascent);
    for (qsizetype f = 0; f < fonts.size(); ++f) {
        ProofLayout layout{fonts[f], metrics[f], {}, {}, 0};
        for (const ProofLine &line : first.lines) {
            // A right-to-left line that fills the width may have x 0, so the direction is then
            // taken from the line's own text.
            const bool rightToLeft =
                line.x > 0 ||
                paragraphRuns(text.mid(line.start, line.end - line.start)).rightToLeft;
            ProofLine own = f == 0 ? line : lineIn(fonts[f], text, line, width, rightToLeft);
            // The baseline is set before the height grows: with ascent 20 and line height 25,
            // baselines fall at 20 and 45 in every face.
            own.baseline = layout.height + ascent;
            layout.height += lineHeight;
            layout.lines.append(own);
        }
        // The other faces were shaped line by line and only the lines were kept, so their missing
        // characters come from a layout of the whole text.
        layout.missing = f == 0 ? first.missing : layoutProof(fonts[f], text, 0).missing;
        overlay.faces.append(layout);
    }
    overlay.height = overlay.faces.constFirst().height;
    return overlay;
}

ColumnLayout layoutColumns(const StyledFonts &fonts, const QString &text, double width)
{
    ColumnLayout layout{fonts, {}, {}, 0};
    for (const auto &font : fonts)
        layout.metrics.append(metricsOf(*font));
    const double gap = tallestLine(layout.metrics) * rowGap;
    qsizetype offset = 0;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        for (ColumnRow row : rowsOf(cellsOf(fonts, paragraph, offset), width)) {
            for (const ProofMetrics &m : layout.metrics) {
                // Faces stack within a row: two faces with ascent 10 and line height 12 get
                // baselines 10 and 22, and after a gap of 6 the next row starts at 30.
                row.baselines.append(layout.height + m.ascent);
                layout.height += m.lineHeight();
            }
            layout.height += gap;
            layout.rows.append(row);
        }
        // The extra 1 is the newline that split removed.
        offset += paragraph.size() + 1;
    }
    if (!layout.rows.isEmpty())
        layout.height -= gap;
    return layout;
}
