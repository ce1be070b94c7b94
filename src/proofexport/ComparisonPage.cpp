/*
 * Stacks one block for each compared face down a white page, the face's caption above its proof of
 * the text. The constructor lays out every block and notes its top, so the size is known before
 * anything is painted. paint() and marks() then only read the blocks and both place a proof
 * through proofOrigin(), which keeps the reported marks where they are drawn. captionFaceOr looks
 * for a face to set the captions in that does not depend on the faces compared.
 */
#include "ComparisonPage.h"
#include "DifferenceMarks.h"
#include "FaceResolver.h"
#include "ProofPainter.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr double captionGap = 6;
constexpr double blockGap = 20;

// Fonts often leave out the typographic names when they would equal the plain ones, so the plain
// name stands in for an empty one.
QString nameOf(const ProofFace &face, hb_ot_name_id_t typographic, hb_ot_name_id_t plain)
{
    const QString name = face.name(typographic);
    return name.isEmpty() ? face.name(plain) : name;
}

} // namespace

QString ComparisonPage::captionOf(const ComparedFace &compared, const ProofStyle &style)
{
    const ProofFace &face = *compared.face;
    QStringList parts;
    // trimmed() removes the space that is left over when the family or the subfamily is missing.
    parts << (nameOf(face, HB_OT_NAME_ID_TYPOGRAPHIC_FAMILY, HB_OT_NAME_ID_FONT_FAMILY) + u' ' +
              nameOf(face, HB_OT_NAME_ID_TYPOGRAPHIC_SUBFAMILY, HB_OT_NAME_ID_FONT_SUBFAMILY))
                 .trimmed();
    parts << compared.fileName;
    const QString version = face.name(HB_OT_NAME_ID_VERSION_STRING);
    if (!version.isEmpty())
        parts << version;
    parts << QCoreApplication::translate("ComparisonPage", "%1 px").arg(style.pixelSize);
    if (!style.features.isEmpty())
        parts << QCoreApplication::translate("ComparisonPage", "features %1")
                     .arg(formatFeatures(style.features));
    if (!style.axes.isEmpty())
        parts
            << QCoreApplication::translate("ComparisonPage", "axes %1").arg(formatAxes(style.axes));
    // Parts without content were left out above, so no separator stands alone, as in "Example
    // Regular – example.ttf – 24 px" for a font with no version, features or axes.
    return parts.join(QStringLiteral(" \u2013 "));
}

std::shared_ptr<const ProofFace>
ComparisonPage::captionFaceOr(std::shared_ptr<const ProofFace> fallback)
{
    // Where Debian's fonts-dejavu-core puts it: read straight, it spares a program that needs
    // fontconfig for nothing else fontconfig's start (its whole configuration parsed).
    const QString packaged = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (auto face = ProofFace::fromFile(packaged, 0);
        face && face->name(HB_OT_NAME_ID_FONT_FAMILY) == u"DejaVu Sans")
        return face;
    // A font lookup may answer with a substitute, so the result counts only if the family really
    // matches.
    if (const std::optional<ResolvedFace> resolved =
            resolveFace(QStringLiteral("DejaVu Sans"), false, false);
        resolved && resolved->familyMatches)
        if (auto face = ProofFace::fromFile(resolved->file, resolved->index))
            return face;
    return fallback;
}

ComparisonPage::ComparisonPage(const QList<ComparedFace> &faces, const QString &text,
                               const ProofStyle &style,
                               std::shared_ptr<const ProofFace> captionFace)
    : ComparisonPage(faces, text, QList<ProofStyle>{style}, std::move(captionFace))
{
}

ComparisonPage::ComparisonPage(const QList<ComparedFace> &faces, const QString &text,
                               const QList<ProofStyle> &styles,
                               std::shared_ptr<const ProofFace> captionFace)
    : m_text(text)
{
    ProofStyle captionStyle;
    captionStyle.pixelSize = captionSize;
    const auto captionFont = std::make_shared<const StyledFont>(captionFace, captionStyle);
    double top = margin;
    for (qsizetype i = 0; i < faces.size(); ++i) {
        const ComparedFace &face = faces[i];
        // A face past the end of styles takes the last one; an empty list gives a default style.
        const ProofStyle &style = styles.value(i, styles.value(styles.size() - 1));
        Block block;
        block.top = top;
        block.caption = layoutProof(captionFont, captionOf(face, style), proofWidth);
        block.proof =
            layoutProof(std::make_shared<const StyledFont>(face.face, style), text, proofWidth);
        // Each block starts below the full height of the one before, however many lines its
        // caption or proof takes.
        top += block.caption.height + captionGap + block.proof.height + blockGap;
        m_blocks << block;
    }
    // top already includes a gap after the last block, which is taken off before the bottom margin
    // is added.
    m_size = QSizeF(proofWidth + 2 * margin, top - blockGap + margin);
}

void ComparisonPage::paint(QPainter &painter) const
{
    painter.fillRect(QRectF(QPointF(0, 0), m_size), Qt::white);
    for (qsizetype i = 0; i < m_blocks.size(); ++i) {
        const Block &block = m_blocks[i];
        paintProof(painter, block.caption, QPointF(margin, block.top), {QColor(0x55, 0x55, 0x55)});
        const QPointF origin = proofOrigin(block);
        // Differences are between the first two faces, so later blocks stay unmarked. The marks
        // come before the proof so that its ink lies over them.
        if (i < 2)
            paintDifferenceMarks(painter, block.proof, m_text, origin, m_differences);
        paintProof(painter, block.proof, origin);
    }
}

QList<DifferenceMark> ComparisonPage::marks() const
{
    QList<DifferenceMark> marks;
    for (qsizetype i = 0; i < std::min<qsizetype>(2, m_blocks.size()); ++i)
        marks << differenceMarks(m_blocks[i].proof, m_text, proofOrigin(m_blocks[i]),
                                 m_differences);
    return marks;
}

QPointF ComparisonPage::proofOrigin(const Block &block) const
{
    return QPointF(margin, block.top + block.caption.height + captionGap);
}
