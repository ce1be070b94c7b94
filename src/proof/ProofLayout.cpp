#include "ProofLayout.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <optional>

namespace {

double metric(hb_font_t *font, hb_ot_metrics_tag_t tag, double fallback)
{
    hb_position_t value = 0;
    return hb_ot_metrics_get_position(font, tag, &value) ? double(value) : fallback;
}

struct Paragraph {
    QString text;
    qsizetype offset = 0;
    ParagraphRuns runs;
    QList<ShapedRun> shaped; // one per logical run
    QList<double> advances;  // pixels per UTF-16 offset, on the cluster's first offset
    QList<double> sums;      // sums[i]: the advances of offsets before i
};

char32_t codeAt(const QString &text, qsizetype at)
{
    const QChar high = text.at(at);
    if (high.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(high, text.at(at + 1));
    return high.unicode();
}

Paragraph shapeParagraph(const StyledFont &font, const QString &text, qsizetype offset,
                         QList<MissingCharacter> *missing)
{
    Paragraph paragraph{text, offset, paragraphRuns(text), {}, QList<double>(text.size() + 1, 0.0),
                        {}};
    for (const TextRun &run : paragraph.runs.runs) {
        paragraph.shaped.append(shapeRun(font, text, run));
        const ShapedRun &shaped = paragraph.shaped.last();
        for (const ShapedGlyph &glyph : shaped.glyphs) {
            paragraph.advances[glyph.cluster] += glyph.xAdvance * font.scale();
            if (glyph.glyph != 0)
                continue;
            missing->append({codeAt(text, glyph.cluster), offset + glyph.cluster});
        }
    }
    paragraph.sums.append(0.0);
    for (double advance : paragraph.advances)
        paragraph.sums.append(paragraph.sums.last() + advance);
    return paragraph;
}

double widthOf(const Paragraph &paragraph, qsizetype from, qsizetype to)
{
    return paragraph.sums[to] - paragraph.sums[from];
}

qsizetype trimmedEnd(const QString &text, qsizetype from, qsizetype to)
{
    while (to > from && text.at(to - 1).isSpace())
        --to;
    return to;
}

QList<qsizetype> boundaries(const QString &text, QTextBoundaryFinder::BoundaryType type)
{
    QList<qsizetype> positions;
    QTextBoundaryFinder finder(type, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
        if (type != QTextBoundaryFinder::Line ||
            finder.boundaryReasons().testFlag(QTextBoundaryFinder::BreakOpportunity))
            positions.append(at);
    }
    if (positions.isEmpty() || positions.last() != text.size())
        positions.append(text.size());
    return positions;
}

// The ends of the lines of one paragraph.
QList<qsizetype> lineEnds(const Paragraph &paragraph, double width)
{
    const QString &text = paragraph.text;
    if (width <= 0 || text.isEmpty())
        return {text.size()};
    QList<qsizetype> ends;
    qsizetype lineStart = 0;
    qsizetype last = 0; // end of the last segment on the current line
    // Needed only for a word wider than the line, so found only then.
    std::optional<QList<qsizetype>> graphemes;
    for (qsizetype end : boundaries(text, QTextBoundaryFinder::Line)) {
        if (widthOf(paragraph, lineStart, trimmedEnd(text, lineStart, end)) <= width) {
            last = end;
            continue;
        }
        if (last > lineStart) {
            ends.append(last);
            lineStart = last;
        }
        // What is left is one segment; while it is too wide, cut it between graphemes.
        while (widthOf(paragraph, lineStart, trimmedEnd(text, lineStart, end)) > width) {
            qsizetype cut = lineStart;
            if (!graphemes)
                graphemes = boundaries(text, QTextBoundaryFinder::Grapheme);
            for (qsizetype g : *graphemes) {
                if (g <= lineStart)
                    continue;
                if (g > end || (cut > lineStart && widthOf(paragraph, lineStart, g) > width))
                    break;
                cut = g;
            }
            if (cut >= trimmedEnd(text, lineStart, end))
                break;
            ends.append(cut);
            lineStart = cut;
        }
        last = end;
    }
    ends.append(text.size());
    return ends;
}

// The first glyph (in visual order) whose cluster lies before `at` in the run's logical order;
// clusters rise along a left-to-right run and fall along a right-to-left one.
qsizetype glyphIndexAt(const ShapedRun &shaped, qsizetype at)
{
    const bool rtl = shaped.run.rightToLeft();
    const auto found = std::partition_point(
        shaped.glyphs.cbegin(), shaped.glyphs.cend(),
        [&](const ShapedGlyph &glyph) { return rtl ? glyph.cluster >= at : glyph.cluster < at; });
    return found - shaped.glyphs.cbegin();
}

// Whether the paragraph's shaping of a run can be cut at `at` as it is: at the run's edges, or
// at the start of a cluster that HarfBuzz does not mark unsafe to break.
bool safeToCut(const ShapedRun &shaped, qsizetype at)
{
    if (at <= shaped.run.start || at >= shaped.run.start + shaped.run.length)
        return true;
    const bool rtl = shaped.run.rightToLeft();
    // A glyph of the cluster starting at `at`: just after the cut in visual order for a
    // left-to-right run, just before it for a right-to-left one.
    const qsizetype i = rtl ? glyphIndexAt(shaped, at) - 1 : glyphIndexAt(shaped, at);
    if (i < 0 || i >= shaped.glyphs.size() || shaped.glyphs[i].cluster != at)
        return false;
    return !shaped.glyphs[i].unsafeToBreak;
}

// A piece of a logical run: the glyphs the paragraph already has where they cannot differ,
// shaped again otherwise.
ShapedRun pieceOf(const StyledFont &font, const Paragraph &paragraph, const ShapedRun &shaped,
                  const TextRun &piece)
{
    const qsizetype end = piece.start + piece.length;
    if (!safeToCut(shaped, piece.start) || !safeToCut(shaped, end))
        return shapeRun(font, paragraph.text, piece);
    const bool rtl = shaped.run.rightToLeft();
    const qsizetype first = glyphIndexAt(shaped, rtl ? end : piece.start);
    const qsizetype last = glyphIndexAt(shaped, rtl ? piece.start : end);
    return ShapedRun{piece, shaped.glyphs.mid(first, last - first)};
}

const ShapedRun &logicalRunOf(const Paragraph &paragraph, const TextRun &piece)
{
    const QList<ShapedRun> &runs = paragraph.shaped;
    const auto found = std::partition_point(runs.cbegin(), runs.cend(), [&](const ShapedRun &run) {
        return run.run.start + run.run.length <= piece.start;
    });
    return *found;
}

ProofLine shapeLine(const StyledFont &font, const Paragraph &paragraph, qsizetype from,
                    qsizetype to)
{
    ProofLine line{paragraph.offset + from, paragraph.offset + to, 0, 0, 0, {}};
    const qsizetype visibleEnd = trimmedEnd(paragraph.text, from, to);
    for (const TextRun &run : visualRuns(paragraph.runs.runs, from, visibleEnd)) {
        line.runs.append(pieceOf(font, paragraph, logicalRunOf(paragraph, run), run));
        line.width += line.runs.last().advance() * font.scale();
    }
    return line;
}

} // namespace

ProofMetrics metricsOf(const StyledFont &font)
{
    const double units = font.face().unitsPerEm();
    const double scale = font.scale();
    hb_font_extents_t extents{};
    hb_font_get_h_extents(font.font(), &extents);
    ProofMetrics metrics;
    if (extents.ascender - extents.descender <= 0) {
        extents.ascender = hb_position_t(units * 0.8);
        extents.descender = -hb_position_t(units * 0.2);
    }
    metrics.ascent = extents.ascender * scale;
    metrics.descent = -extents.descender * scale;
    metrics.lineGap = std::max(0, extents.line_gap) * scale;
    hb_font_t *f = font.font();
    const double thickness = units / 14.0;
    metrics.underlineThickness = metric(f, HB_OT_METRICS_TAG_UNDERLINE_SIZE, thickness) * scale;
    metrics.underlinePosition =
        -metric(f, HB_OT_METRICS_TAG_UNDERLINE_OFFSET, -units / 10.0) * scale;
    metrics.strikeoutThickness = metric(f, HB_OT_METRICS_TAG_STRIKEOUT_SIZE, thickness) * scale;
    metrics.strikeoutPosition = -metric(f, HB_OT_METRICS_TAG_STRIKEOUT_OFFSET, units / 4.0) * scale;
    if (metrics.underlineThickness <= 0)
        metrics.underlineThickness = thickness * scale;
    if (metrics.strikeoutThickness <= 0)
        metrics.strikeoutThickness = thickness * scale;
    return metrics;
}

ProofLayout layoutProof(const std::shared_ptr<const StyledFont> &font, const QString &text,
                        double width)
{
    ProofLayout layout{font, metricsOf(*font), {}, {}, 0};
    const double lineHeight = layout.metrics.lineHeight();
    qsizetype offset = 0;
    for (const QString &part : text.split(QLatin1Char('\n'))) {
        const Paragraph paragraph = shapeParagraph(*font, part, offset, &layout.missing);
        qsizetype from = 0;
        for (qsizetype to : lineEnds(paragraph, width)) {
            ProofLine line = shapeLine(*font, paragraph, from, to);
            line.baseline = layout.height + layout.metrics.ascent;
            if (paragraph.runs.rightToLeft && width > 0)
                line.x = width - line.width;
            layout.height += lineHeight;
            layout.lines.append(line);
            from = to;
        }
        offset += part.size() + 1;
    }
    return layout;
}
