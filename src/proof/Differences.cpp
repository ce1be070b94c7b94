/*
 * Shapes a text with two fonts and lists, stretch by stretch, where the results differ. Comparison
 * takes each paragraph run by run, groups each font's glyphs into clusters, joins clusters until
 * both fonts cover the same characters, and then compares glyph counts, outlines, advances,
 * kerning and offsets. Both fonts are first rebuilt as UnitFont, so numbers are in font units
 * whatever the proof's size. Offsets are relative to the paragraph until a difference is recorded,
 * when the paragraph's own offset is added.
 */
#include "Differences.h"
#include "GlyphOutlineCache.h"
#include "Shaper.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>

namespace {

// Font units written as a designer reads them, with a true minus sign.
QString units(int value)
{
    return value < 0 ? u'\u2212' + QString::number(-value) : QString::number(value);
}

// One line of the list: the characters, then what differs at them.
QString item(const QString &characters, const QString &what)
{
    // Both values go in with one call, so a "%2" among the characters is not taken for a
    // placeholder.
    return QCoreApplication::translate("Differences", "%1: %2").arg(characters, what);
}

// The characters as the list shows them: a space or other blank by its code, as "U+0020".
QString labelOf(const QString &characters)
{
    if (!characters.trimmed().isEmpty())
        return characters;
    // Going through UCS-4 gives a surrogate pair one code instead of two. Codes are padded to four
    // digits, so a no-break space reads "U+00A0".
    QStringList codes;
    for (const char32_t code : characters.toUcs4())
        codes << QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
    return codes.join(u' ');
}

QString change(int from, int to)
{
    return QCoreApplication::translate("Differences", "%1 \u2192 %2 units")
        .arg(units(from), units(to));
}

// One font's glyphs of a stretch of text, with what they are compared by.
struct Cluster {
    // Counted from the start of the paragraph, like the glyphs' clusters.
    qsizetype start = 0;
    QList<ShapedGlyph> glyphs;
};

// A font at its own units, for outlines in font units whatever the proof's size.
class UnitFont {
public:
    // Shares the face but takes its own copy of the style, with only the pixel size replaced.
    explicit UnitFont(const StyledFont &font) : m_font(font.sharedFace(), unitStyle(font)) {}
    const StyledFont &font() const { return m_font; }
    int advance(unsigned glyph) const { return hb_font_get_glyph_h_advance(m_font.font(), glyph); }
    // Builds each outline once and keeps it. The reference points into the cache, and a later call
    // on the same object may invalidate it, so use it before asking for another glyph.
    const QPainterPath &outline(unsigned glyph)
    {
        auto found = m_outlines.find(glyph);
        if (found == m_outlines.end())
            found = m_outlines.insert(glyph, glyphOutline(m_font, glyph));
        return *found;
    }

private:
    static ProofStyle unitStyle(const StyledFont &font)
    {
        ProofStyle style = font.style();
        // One pixel per font unit: a face with 1000 units per em is set at 1000 pixels.
        style.pixelSize = font.face().unitsPerEm();
        return style;
    }
    StyledFont m_font;
    QHash<unsigned, QPainterPath> m_outlines;
};

// The comparison is exact and in drawing order, so the same shape drawn from another starting
// point counts as different.
bool sameOutline(const QPainterPath &a, const QPainterPath &b)
{
    if (a.elementCount() != b.elementCount())
        return false;
    for (int i = 0; i < a.elementCount(); ++i) {
        const QPainterPath::Element x = a.elementAt(i);
        const QPainterPath::Element y = b.elementAt(i);
        if (x.type != y.type || x.x != y.x || x.y != y.y)
            return false;
    }
    return true;
}

// The run's glyphs grouped by cluster, in logical order.
QList<Cluster> clustersOf(const ShapedRun &shaped)
{
    QList<ShapedGlyph> glyphs = shaped.glyphs;
    // Right-to-left glyphs come in visual order with falling clusters. Reversing them makes the
    // starts rise, which alignedClusters relies on when it compares them.
    if (shaped.run.rightToLeft())
        std::reverse(glyphs.begin(), glyphs.end());
    QList<Cluster> clusters;
    for (const ShapedGlyph &glyph : glyphs) {
        if (clusters.isEmpty() || clusters.last().start != glyph.cluster)
            clusters.append(Cluster{glyph.cluster, {}});
        clusters.last().glyphs.append(glyph);
    }
    return clusters;
}

// Joins clusters until both fonts' clusters start and end together: a ligature in one font
// meets the several glyphs of the other as one stretch.
using Aligned = QList<std::pair<Cluster, Cluster>>;

// With starts 0, 1, 2 in one font and 0, 2 in the other, where the first two characters are a
// ligature, the first pair begins at 0 on both sides. The next starts are 1 and 2, so the left
// side takes in its cluster at 1; then both are 2 and the pair is complete.
Aligned alignedClusters(const QList<Cluster> &a, const QList<Cluster> &b)
{
    Aligned aligned;
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        Cluster left = a[i++];
        Cluster right = b[j++];
        while (true) {
            // Here -1 means that a side has no clusters left; when both are -1 they match, and the
            // last pair ends.
            const qsizetype nextA = i < a.size() ? a[i].start : -1;
            const qsizetype nextB = j < b.size() ? b[j].start : -1;
            if (nextA == nextB)
                break;
            // The side whose next cluster starts earlier takes it in. A side that has run out
            // cannot grow, so the other takes all it has left.
            if (nextB < 0 || (nextA >= 0 && nextA < nextB))
                left.glyphs += a[i++].glyphs;
            else
                right.glyphs += b[j++].glyphs;
        }
        aligned.append({left, right});
    }
    return aligned;
}

// Advance taken or given by positioning (kerning, mostly) beyond the glyphs' own widths.
int adjustmentOf(const Cluster &cluster, const UnitFont &font)
{
    // A glyph 600 wide that was shaped with an advance of 582 contributes -18.
    int adjustment = 0;
    for (const ShapedGlyph &glyph : cluster.glyphs)
        adjustment += glyph.xAdvance - font.advance(glyph.glyph);
    return adjustment;
}

class Comparison {
public:
    Comparison(const StyledFont &first, const StyledFont &second) : m_a(first), m_b(second) {}

    void compareParagraph(const QString &paragraph, qsizetype offset)
    {
        // Runs depend on the paragraph alone, so both fonts shape the same stretches and clusters
        // are never joined across runs.
        for (const TextRun &run : paragraphRuns(paragraph).runs) {
            const auto aligned = alignedClusters(clustersOf(shapeRun(m_a.font(), paragraph, run)),
                                                 clustersOf(shapeRun(m_b.font(), paragraph, run)));
            for (qsizetype k = 0; k < aligned.size(); ++k)
                compareAt(paragraph, offset, run, aligned, k);
        }
    }
    QList<ClusterDifference> found() const { return m_found; }

private:
    // Compares stretch k; its kerning is with the stretch after it.
    void compareAt(const QString &paragraph, qsizetype offset, const TextRun &run,
                   const Aligned &aligned, qsizetype k)
    {
        // Past the last stretch this gives the run's end, which bounds the final length. For a run
        // "AVA" in single letters, stretch 0 has the characters "A" and the pair "AV", while
        // stretch 2 has no follower and its pair is just "A".
        const auto startOf = [&](qsizetype at) {
            return at < aligned.size() ? aligned[at].first.start : run.start + run.length;
        };
        const qsizetype start = startOf(k);
        ClusterDifference difference{offset + start,
                                     startOf(k + 1) - start,
                                     paragraph.mid(start, startOf(k + 1) - start),
                                     {}};
        const QString pair = paragraph.mid(start, startOf(k + 2) - start);
        compare(aligned[k].first, aligned[k].second, pair, difference);
        if (!difference.items.isEmpty())
            m_found.append(difference);
    }

    void compare(const Cluster &a, const Cluster &b, const QString &pair,
                 ClusterDifference &difference)
    {
        const QString label = labelOf(difference.characters);
        // With unequal counts the glyphs cannot be matched one to one, so the substitution is the
        // only thing reported.
        if (a.glyphs.size() != b.glyphs.size()) {
            difference.items << substitution(label, a.glyphs.size(), b.glyphs.size());
            return;
        }
        bool outline = false;
        int advanceA = 0;
        int advanceB = 0;
        bool placement = false;
        for (qsizetype g = 0; g < a.glyphs.size(); ++g) {
            const ShapedGlyph &x = a.glyphs[g];
            const ShapedGlyph &y = b.glyphs[g];
            // Once one outline differs, the short circuit spares building the rest.
            outline = outline || !sameOutline(m_a.outline(x.glyph), m_b.outline(y.glyph));
            // Widths are summed over the stretch, so differences that cancel out within it are not
            // reported.
            advanceA += m_a.advance(x.glyph);
            advanceB += m_b.advance(y.glyph);
            placement = placement || x.xOffset != y.xOffset || x.yOffset != y.yOffset;
        }
        if (outline)
            difference.items << item(label, QCoreApplication::translate("Differences", "outline"));
        if (advanceA != advanceB)
            difference.items << item(label,
                                     QCoreApplication::translate("Differences", "advance width %1")
                                         .arg(change(advanceA, advanceB)));
        // Kerning is measured against each font's own widths, so a wider glyph alone does not show
        // up here. Widths 600 and 620, both kerned by -12, give an advance item but no kerning
        // item.
        const int kernA = adjustmentOf(a, m_a);
        const int kernB = adjustmentOf(b, m_b);
        if (kernA != kernB)
            difference.items << item(
                pair,
                QCoreApplication::translate("Differences", "kerning %1").arg(change(kernA, kernB)));
        if (placement)
            difference.items << item(label,
                                     QCoreApplication::translate("Differences", "placement"));
    }

    static QString substitution(const QString &label, qsizetype a, qsizetype b)
    {
        if (label.size() > 1 && std::min(a, b) == 1)
            return item(label,
                        QCoreApplication::translate("Differences", "ligature in one build only"));
        return item(label, QCoreApplication::translate(
                               "Differences", "substituted differently (%1 glyphs \u2192 %2)")
                               .arg(a)
                               .arg(b));
    }

    UnitFont m_a;
    UnitFont m_b;
    QList<ClusterDifference> m_found;
};

} // namespace

QList<ClusterDifference> findDifferences(const StyledFont &first, const StyledFont &second,
                                         const QString &text)
{
    Comparison comparison(first, second);
    qsizetype offset = 0;
    for (const QString &paragraph : text.split(u'\n')) {
        comparison.compareParagraph(paragraph, offset);
        // Skips the newline as well: in "ab\ncd" the second paragraph starts at 3.
        offset += paragraph.size() + 1;
    }
    QList<ClusterDifference> found = comparison.found();
    // Runs need not come in text order when directions mix, while the lookup for the marks
    // searches by position and needs them sorted.
    std::stable_sort(found.begin(), found.end(),
                     [](const ClusterDifference &a, const ClusterDifference &b) {
                         return a.position < b.position;
                     });
    return found;
}
