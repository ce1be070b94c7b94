#include "AlignedPages.h"
#include "DifferenceMarks.h"
#include "ProofPainter.h"

#include <QPaintEngine>

#include <cmath>

namespace {

constexpr double captionGap = 4;
constexpr double proofGap = 16;
constexpr double swatch = 10;

StyledFonts fontsOf(const QList<ComparedFace> &faces, const ComparedStyles &styles)
{
    StyledFonts fonts;
    for (qsizetype i = 0; i < faces.size(); ++i)
        fonts.append(
            std::make_shared<const StyledFont>(faces[i].face, styles.value(i, styles.value(0))));
    return fonts;
}

} // namespace

ComparedStyles sameStyle(const ProofStyle &style, qsizetype count)
{
    return ComparedStyles(count, style);
}

CaptionBlock::CaptionBlock(const QList<ComparedFace> &faces, const ComparedStyles &styles,
                           const QList<QColor> &colours,
                           std::shared_ptr<const ProofFace> captionFace)
    : m_colours(colours)
{
    ProofStyle captionStyle;
    captionStyle.pixelSize = ComparisonPage::captionSize;
    const auto font = std::make_shared<const StyledFont>(captionFace, captionStyle);
    for (qsizetype i = 0; i < faces.size(); ++i) {
        m_lines.append(layoutProof(font, ComparisonPage::captionOf(faces[i], styles.value(i)),
                                   ComparisonPage::proofWidth - 2 * swatch));
        m_height += m_lines.last().height + captionGap;
    }
}

void CaptionBlock::paint(QPainter &painter, QPointF origin) const
{
    double top = origin.y();
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const ProofLayout &line = m_lines[i];
        const double middle = top + line.metrics.ascent - swatch * 0.8;
        painter.fillRect(QRectF(origin.x(), middle, swatch, swatch), m_colours.value(i));
        paintProof(painter, line, QPointF(origin.x() + 2 * swatch, top),
                   {QColor(0x55, 0x55, 0x55)});
        top += line.height + captionGap;
    }
}

QList<QColor> OverlayPage::coloursFor(qsizetype count)
{
    if (count <= 1)
        return {Qt::black};
    if (count == 2)
        return {QColor(255, 0, 0), QColor(0, 255, 255)};
    QList<QColor> colours{QColor(0, 255, 255), QColor(255, 0, 255), QColor(255, 255, 0)};
    while (colours.size() < count)
        colours.append(Qt::black);
    return colours;
}

namespace {

// A face's ink on one line as one path, in the painter's coordinates.
QPainterPath lineInk(const ProofLayout &layout, const ProofLine &line, QPointF origin)
{
    const StyledFont &font = *layout.font;
    const double scale = font.scale();
    QPainterPath ink;
    ink.setFillRule(Qt::WindingFill);
    double x = origin.x() + line.x;
    for (const ShapedRun &run : line.runs)
        for (const ShapedGlyph &glyph : run.glyphs) {
            const QPainterPath path = GlyphOutlineCache::shared().outline(font, glyph.glyph);
            if (!path.isEmpty())
                ink.addPath(path.translated(x + glyph.xOffset * scale,
                                            origin.y() + line.baseline - glyph.yOffset * scale));
            x += glyph.xAdvance * scale;
        }
    return ink;
}

// What multiplying the colours of the faces in `faces` (a bit per face) over white gives.
QColor productOf(unsigned faces, const QList<QColor> &colours, const QList<double> &opacities)
{
    double rgb[3] = {1, 1, 1};
    for (qsizetype i = 0; i < colours.size(); ++i) {
        if (!(faces & (1u << i)))
            continue;
        const double a = opacities.value(i, 1.0);
        const QColor c = colours[i];
        rgb[0] *= 1 - a * (1 - c.redF());
        rgb[1] *= 1 - a * (1 - c.greenF());
        rgb[2] *= 1 - a * (1 - c.blueF());
    }
    return QColor::fromRgbF(float(rgb[0]), float(rgb[1]), float(rgb[2]));
}

// Vector devices cannot multiply: each region where one set of faces has ink is filled with
// the colour multiplying would give, so PDF and SVG look as the image does.
void paintOverlayRegions(QPainter &painter, const OverlayLayout &layout, QPointF origin,
                         const QList<QColor> &colours, const QList<double> &opacities)
{
    const qsizetype count = std::min<qsizetype>(layout.faces.size(), 8);
    for (qsizetype l = 0; l < layout.faces.constFirst().lines.size(); ++l) {
        QList<QPainterPath> inks;
        for (qsizetype f = 0; f < count; ++f)
            inks.append(lineInk(layout.faces[f], layout.faces[f].lines[l], origin).simplified());
        for (unsigned set = 1; set < (1u << count); ++set) {
            QPainterPath region;
            bool first = true;
            for (qsizetype f = 0; f < count; ++f) {
                if (!(set & (1u << f)))
                    continue;
                region = first ? inks[f] : region.intersected(inks[f]);
                first = false;
            }
            for (qsizetype f = 0; f < count && !region.isEmpty(); ++f)
                if (!(set & (1u << f)))
                    region = region.subtracted(inks[f]);
            if (!region.isEmpty())
                painter.fillPath(region, productOf(set, colours, opacities));
        }
    }
}

} // namespace

void paintOverlay(QPainter &painter, const OverlayLayout &layout, QPointF origin,
                  const QList<QColor> &colours, const QList<double> &opacities)
{
    if (layout.faces.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPaintEngine *engine = painter.paintEngine();
    if (engine && engine->type() != QPaintEngine::Raster) {
        paintOverlayRegions(painter, layout, origin, colours, opacities);
    } else {
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        for (qsizetype i = 0; i < layout.faces.size(); ++i) {
            painter.setOpacity(opacities.value(i, 1.0));
            paintProof(painter, layout.faces[i], origin, {colours.value(i, Qt::black)});
        }
    }
    painter.restore();
}

OverlayPage::OverlayPage(const QList<ComparedFace> &faces, const QString &text,
                         const ComparedStyles &styles, std::shared_ptr<const ProofFace> captionFace,
                         const QList<double> &opacities)
    : m_captions(faces, styles, coloursFor(faces.size()), captionFace),
      m_layout(layoutOverlay(fontsOf(faces, styles), text, ComparisonPage::proofWidth)),
      m_colours(coloursFor(faces.size())), m_opacities(opacities), m_text(text)
{
    // Faces after the first may run past the width on the first face's line breaks.
    double width = ComparisonPage::proofWidth;
    for (const ProofLayout &face : m_layout.faces)
        for (const ProofLine &line : face.lines)
            width = std::max(width, line.x + line.width);
    const double margin = ComparisonPage::margin;
    m_size = QSizeF(std::ceil(width) + 2 * margin,
                    margin + m_captions.height() + proofGap + m_layout.height + margin);
}

void OverlayPage::paint(QPainter &painter) const
{
    const double margin = ComparisonPage::margin;
    painter.fillRect(QRectF(QPointF(0, 0), m_size), Qt::white);
    m_captions.paint(painter, QPointF(margin, margin));
    const QPointF origin(margin, margin + m_captions.height() + proofGap);
    for (qsizetype face = 0; face < std::min<qsizetype>(2, m_layout.faces.size()); ++face)
        paintDifferenceMarks(painter, m_layout.faces[face], m_text, origin, m_differences);
    paintOverlay(painter, m_layout, origin, m_colours, m_opacities);
}

void paintColumns(QPainter &painter, const ColumnLayout &layout, QPointF origin, const QColor &ink,
                  const QColor &rule)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QTransform base = painter.worldTransform();
    for (const ColumnRow &row : layout.rows) {
        if (row.baselines.isEmpty())
            continue;
        const double top = origin.y() + row.baselines.constFirst() - layout.metrics[0].ascent;
        const double bottom =
            origin.y() + row.baselines.constLast() + layout.metrics.constLast().descent;
        for (const ColumnCell &cell : row.cells) {
            painter.setWorldTransform(base);
            painter.fillRect(QRectF(origin.x() + cell.x, top, 0.5, bottom - top), rule);
            for (qsizetype f = 0; f < layout.fonts.size(); ++f) {
                const StyledFont &font = *layout.fonts[f];
                double x = origin.x() + cell.x + (cell.width - cell.advances[f]) / 2;
                for (const ShapedGlyph &glyph : cell.glyphs[f]) {
                    const QPainterPath path =
                        GlyphOutlineCache::shared().outline(font, glyph.glyph);
                    if (!path.isEmpty()) {
                        painter.setWorldTransform(QTransform(base).translate(
                            x + glyph.xOffset * font.scale(),
                            origin.y() + row.baselines[f] - glyph.yOffset * font.scale()));
                        painter.fillPath(path, ink);
                    }
                    x += glyph.xAdvance * font.scale();
                }
            }
        }
    }
    painter.restore();
}

ColumnsPage::ColumnsPage(const QList<ComparedFace> &faces, const QString &text,
                         const ComparedStyles &styles, std::shared_ptr<const ProofFace> captionFace)
    : m_captions(faces, styles, QList<QColor>(faces.size(), Qt::transparent), captionFace),
      m_layout(layoutColumns(fontsOf(faces, styles), text, ComparisonPage::proofWidth))
{
    const double margin = ComparisonPage::margin;
    m_size = QSizeF(ComparisonPage::proofWidth + 2 * margin,
                    margin + m_captions.height() + proofGap + m_layout.height + margin);
}

void ColumnsPage::paint(QPainter &painter) const
{
    const double margin = ComparisonPage::margin;
    painter.fillRect(QRectF(QPointF(0, 0), m_size), Qt::white);
    m_captions.paint(painter, QPointF(margin, margin));
    const QPointF origin(margin, margin + m_captions.height() + proofGap);
    paintDifferenceMarks(painter, m_layout, origin, m_differences, {0, 1});
    paintColumns(painter, m_layout, origin);
}
