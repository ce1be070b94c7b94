/*
 * Draws several faces' proofs of one text on one page, either over each other in multiplying
 * colours or in cells that line up, below a block of captions. Both pages do their layout and fix
 * their size in the constructor; paint() then fills the page white and draws captions, difference
 * marks and proofs in that order, and marks() works from the same origin. paintOverlay takes one
 * of two ways, filled path regions for vector devices or pixel layers for raster ones, and both
 * aim at the product of the faces' colours. Lists of faces, fonts, styles, colours and opacities
 * share one index throughout.
 */
#include "AlignedPages.h"
#include "DifferenceMarks.h"
#include "ProofPainter.h"

#include <QPaintEngine>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr double captionGap = 4;
constexpr double proofGap = 16;
// Caption text starts two swatches in, which leaves a gap of one swatch after the square; the
// constructor takes the same two off the line width.
constexpr double swatch = 10;

// A face past the end of styles takes the first style, and with no styles at all a default one.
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

// The captions are laid out here rather than in paint(), because the pages need height() for their
// own size.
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
        // The gap is counted after the last line too, so a page has captionGap plus proofGap, 4 +
        // 16 = 20, between its captions and its proof.
        m_height += m_lines.last().height + captionGap;
    }
}

void CaptionBlock::paint(QPainter &painter, QPointF origin) const
{
    double top = origin.y();
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const ProofLayout &line = m_lines[i];
        // Despite the name this is the top of the swatch: the square reaches from 8 above the
        // caption's first baseline to 2 below it.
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
    // Each channel is 0 in one of the two, so red times cyan is black.
    if (count == 2)
        return {QColor(255, 0, 0), QColor(0, 255, 255)};
    // Each colour takes out one channel: cyan and magenta together leave blue, and yellow over
    // that leaves black.
    QList<QColor> colours{QColor(0, 255, 255), QColor(255, 0, 255), QColor(255, 255, 0)};
    // Three faces use up the three channels, so further ones are black, which keeps the product of
    // all colours black.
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
    // Overlapping contours and glyphs count as ink once; with the odd-even rule their overlap
    // would turn into a hole.
    ink.setFillRule(Qt::WindingFill);
    double x = origin.x() + line.x;
    for (const ShapedRun &run : line.runs)
        for (const ShapedGlyph &glyph : run.glyphs) {
            // The outline is only moved, not scaled, because the cache gives it at the style's
            // size, while advances and offsets are in font units and need the scale. Font units
            // count upwards and the painter downwards, hence the subtracted yOffset. A glyph
            // without an outline, such as a space, still moves x on.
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
        // Opacity pulls each channel towards white: red at 0.5 gives (1, 0.5, 0.5), and cyan at
        // full opacity over that gives (0, 0.5, 0.5). A missing opacity counts as 1.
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
    // The number of sets doubles with each face, and eight faces already make 255 for every line.
    const qsizetype count = std::min<qsizetype>(layout.faces.size(), 8);
    // The first face's line count drives the loop and indexes the other faces' lines, so each of
    // them must have at least as many.
    for (qsizetype l = 0; l < layout.faces.constFirst().lines.size(); ++l) {
        QList<QPainterPath> inks;
        for (qsizetype f = 0; f < count; ++f)
            inks.append(lineInk(layout.faces[f], layout.faces[f].lines[l], origin).simplified());
        // With two faces, set 1 is ink of the first alone, 2 of the second alone and 3 of both. A
        // region is the intersection of the faces in the set minus the ink of the others, so the
        // regions do not overlap and no fill lands on top of another.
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

// From the painter's coordinates to the device's pixels, leaving out where Qt puts a widget
// inside its window (a painter's "logical" coordinates after resetTransform() still have it).
QTransform toPixels(const QPainter &painter)
{
    // Qt applies the left factor of a product first: the world transform, then the scale to
    // pixels.
    const double ratio = painter.device()->devicePixelRatio();
    return painter.worldTransform() * QTransform::fromScale(ratio, ratio);
}

// The part of the device, in its pixels, that the painter can change and the overlay covers.
QRect deviceAreaOf(const QPainter &painter, const OverlayLayout &layout, QPointF origin)
{
    double width = 0;
    for (const ProofLayout &face : layout.faces)
        for (const ProofLine &line : face.lines)
            width = std::max(width, line.x + line.width);
    const QTransform pixels = toPixels(painter);
    // An em more all round for antialiased edges and ink outside the advances.
    const double slack = layout.faces.constFirst().font->style().pixelSize;
    // toAlignedRect() rounds outwards, so pixels that are only partly covered stay in the area.
    QRect area =
        pixels
            .mapRect(
                QRectF(origin, QSizeF(width, layout.height)).adjusted(-slack, -slack, slack, slack))
            .toAlignedRect();
    const QPaintDevice *device = painter.device();
    const double ratio = device->devicePixelRatio();
    // At least the device (an image counts its width in pixels already, a widget does not).
    area &= QRect(0, 0, int(std::ceil(device->width() * ratio)),
                  int(std::ceil(device->height() * ratio)));
    // The clip is given in the painter's own coordinates, so it needs the same mapping. When only
    // a small part is repainted, this keeps the layers as small as that part.
    if (painter.hasClipping())
        area &= pixels.mapRect(painter.clipBoundingRect()).toAlignedRect();
    return area;
}

// Multiplies rows [top, bottom) of the page's colours (white where nothing is yet) by each
// face's layer at its opacity.
void multiplyRows(QImage &page, const std::vector<QImage> &layers, const QList<double> &opacities,
                  int top, int bottom)
{
    for (size_t i = 0; i < layers.size(); ++i) {
        // Opacity in 256ths: 1.0 becomes 256, which the shift by 8 below turns back into exactly
        // 1.
        const int a =
            int(std::lround(std::clamp(opacities.value(qsizetype(i), 1.0), 0.0, 1.0) * 256));
        for (int y = top; y < bottom; ++y) {
            auto *to = reinterpret_cast<QRgb *>(page.scanLine(y));
            const auto *from = reinterpret_cast<const QRgb *>(layers[i].constScanLine(y));
            for (int x = 0; x < page.width(); ++x) {
                const QRgb ink = from[x];
                const int coverage = qAlpha(ink);
                // Without coverage every factor would be 255 and the pixel would stay as it is.
                if (coverage == 0)
                    continue;
                // The premultiplied ink over white, weighed by the opacity: 255 - a(k - k c).
                const auto factor = [&](int channel) {
                    // A premultiplied channel is at most its coverage, so the factor stays within
                    // 0 to 255. Opaque red has coverage 255 and channels (255, 0, 0), which gives
                    // factors 255, 0 and 0; at half opacity, a = 128, the green factor is 255 -
                    // (255 * 128 >> 8) = 128.
                    return 255 - ((coverage - channel) * a >> 8);
                };
                const QRgb under = to[x];
                to[x] = qRgb(qRed(under) * factor(qRed(ink)) / 255,
                             qGreen(under) * factor(qGreen(ink)) / 255,
                             qBlue(under) * factor(qBlue(ink)) / 255);
            }
        }
    }
}

// Each face drawn in its colour on a layer of its own and multiplied into one image, which is
// multiplied over the page once: a blend for the overlay, not one a glyph, and a face's
// overlapping glyphs ink it once.
void paintOverlayLayers(QPainter &painter, const OverlayLayout &layout, QPointF origin,
                        const QList<QColor> &colours, const QList<double> &opacities)
{
    // The area is empty when the clip or the device's edge leaves nothing of the overlay, and a
    // layer of no size could not be painted on.
    const QRect area = deviceAreaOf(painter, layout, origin);
    if (area.isEmpty())
        return;
    const double ratio = painter.device()->devicePixelRatio();
    // The layer's own pixel ratio scales what it is given: undone here, the transform has it.
    const QTransform toLayer = toPixels(painter) * QTransform::fromTranslate(-area.x(), -area.y()) *
                               QTransform::fromScale(1 / ratio, 1 / ratio);
    QImage product(area.size(), QImage::Format_RGB32);
    // White is neutral when multiplying, so where no face has ink the page below keeps its colour.
    product.fill(Qt::white);
    // The faces' layers are painted side by side, each face with an outline cache of its own
    // (the shared one is not for threads), so a repaint takes about one face's time.
    struct Slot {
        // The slots outlive the call, which keeps the outlines for the next repaint; the lock lets
        // one thread at a time use a slot's cache if overlays are painted on several threads.
        std::mutex busy;
        GlyphOutlineCache outlines{100000};
    };
    static std::array<Slot, 3> faceSlots;
    const qsizetype count = std::min<qsizetype>(layout.faces.size(), qsizetype(faceSlots.size()));
    // Sized before any thread starts, so the vector never moves its elements and each thread
    // writes only its own.
    std::vector<QImage> layers(size_t(layout.faces.size()));
    const auto paintLayer = [&](qsizetype i) {
        QImage &layer = layers[size_t(i)];
        layer = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(ratio);
        layer.fill(Qt::transparent);
        QPainter ink(&layer);
        ink.setTransform(toLayer);
        if (i < count) {
            const std::lock_guard lock(faceSlots[size_t(i)].busy);
            paintProof(ink, layout.faces[i], origin, {colours.value(i, Qt::black)},
                       faceSlots[size_t(i)].outlines);
        } else {
            paintProof(ink, layout.faces[i], origin, {colours.value(i, Qt::black)});
        }
    };
    std::vector<std::thread> painters;
    // The calling thread paints face 0 itself, so three faces need two more threads. Faces beyond
    // the slots have no cache of their own and wait for the calling thread below.
    for (qsizetype i = 1; i < count; ++i)
        painters.emplace_back(paintLayer, i);
    paintLayer(0);
    for (qsizetype i = count; i < layout.faces.size(); ++i)
        paintLayer(i);
    // The multiplying reads every layer, so all of them must be finished. The threads also hold
    // references to this function's locals and may not outlast it.
    for (std::thread &thread : painters)
        thread.join();
    // Rows apart are independent: a band of them a thread.
    const int bands = int(faceSlots.size());
    // Rounded up so that the bands reach the last row: 10 rows make bands of 4, 4 and 2. The min()
    // calls cut off the last bands, which may be empty when there are few rows.
    const int rows = (product.height() + bands - 1) / bands;
    std::vector<std::thread> multipliers;
    // std::thread copies its arguments, so the image and the lists are wrapped as references; the
    // bands have to write into the one product.
    for (int band = 1; band < bands; ++band)
        multipliers.emplace_back(multiplyRows, std::ref(product), std::cref(layers),
                                 std::cref(opacities), std::min(band * rows, product.height()),
                                 std::min((band + 1) * rows, product.height()));
    multiplyRows(product, layers, opacities, 0, std::min(rows, product.height()));
    for (std::thread &thread : multipliers)
        thread.join();
    product.setDevicePixelRatio(ratio);
    // The product is already in device pixels, so the world transform must not act on it again;
    // dividing by the ratio gives the position in the units the painter then expects.
    painter.resetTransform();
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.drawImage(QPointF(area.topLeft()) / ratio, product);
}

} // namespace

void paintOverlay(QPainter &painter, const OverlayLayout &layout, QPointF origin,
                  const QList<QColor> &colours, const QList<double> &opacities)
{
    if (layout.faces.isEmpty())
        return;
    // The layer path resets the transform and changes the composition mode, so the caller's state
    // has to be kept.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPaintEngine *engine = painter.paintEngine();
    // Only the raster engine, or a painter with no engine, goes through pixel layers; every other
    // engine gets regions that plain fills can draw.
    if (engine && engine->type() != QPaintEngine::Raster) {
        paintOverlayRegions(painter, layout, origin, colours, opacities);
    } else {
        paintOverlayLayers(painter, layout, origin, colours, opacities);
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
    // The height adds up the same parts as layoutOrigin(), so a change to the spacing has to be
    // made in both.
    m_size = QSizeF(std::ceil(width) + 2 * margin,
                    margin + m_captions.height() + proofGap + m_layout.height + margin);
}

void OverlayPage::paint(QPainter &painter) const
{
    const double margin = ComparisonPage::margin;
    // The overlay multiplies with what is below it, so its colours come out right only over white.
    painter.fillRect(QRectF(QPointF(0, 0), m_size), Qt::white);
    m_captions.paint(painter, QPointF(margin, margin));
    const QPointF origin = layoutOrigin();
    // The marks go down before the overlay, so the ink multiplies over them and stays visible.
    // Each of the two faces is marked from its own layout, because the same cluster can lie at
    // different places in them.
    for (qsizetype face = 0; face < std::min<qsizetype>(2, m_layout.faces.size()); ++face)
        paintDifferenceMarks(painter, m_layout.faces[face], m_text, origin, m_differences);
    paintOverlay(painter, m_layout, origin, m_colours, m_opacities);
}

QList<DifferenceMark> OverlayPage::marks() const
{
    QList<DifferenceMark> marks;
    // The same two faces and the same origin as in paint(), so the marks returned lie where they
    // are drawn.
    for (qsizetype face = 0; face < std::min<qsizetype>(2, m_layout.faces.size()); ++face)
        marks << differenceMarks(m_layout.faces[face], m_text, layoutOrigin(), m_differences);
    return marks;
}

QPointF OverlayPage::layoutOrigin() const
{
    const double margin = ComparisonPage::margin;
    return QPointF(margin, margin + m_captions.height() + proofGap);
}

void paintColumns(QPainter &painter, const ColumnLayout &layout, QPointF origin, const QColor &ink,
                  const QColor &rule)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QTransform base = painter.worldTransform();
    for (const ColumnRow &row : layout.rows) {
        // The first and last baselines are read below, which an empty list does not have.
        if (row.baselines.isEmpty())
            continue;
        // The cell edge runs from the first face's ascent down to the last face's descent, across
        // all the faces' rows.
        const double top = origin.y() + row.baselines.constFirst() - layout.metrics[0].ascent;
        const double bottom =
            origin.y() + row.baselines.constLast() + layout.metrics.constLast().descent;
        for (const ColumnCell &cell : row.cells) {
            // The glyphs of the cell before have left their own transform set, so the rule has to
            // start from the base again.
            painter.setWorldTransform(base);
            painter.fillRect(QRectF(origin.x() + cell.x, top, 0.5, bottom - top), rule);
            for (qsizetype f = 0; f < layout.fonts.size(); ++f) {
                const StyledFont &font = *layout.fonts[f];
                // Centres the face's glyphs in the cell: an advance of 12 in a cell 20 wide starts
                // 4 in.
                double x = origin.x() + cell.x + (cell.width - cell.advances[f]) / 2;
                for (const ShapedGlyph &glyph : cell.glyphs[f]) {
                    const QPainterPath path =
                        GlyphOutlineCache::shared().outline(font, glyph.glyph);
                    if (!path.isEmpty()) {
                        // Moves the painter instead of copying the cached path. It starts from
                        // base each time, so the shifts of earlier glyphs do not add up.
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

// The transparent colours leave the swatches unseen, as every face here is drawn in the same ink,
// but the captions keep their indent.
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
    const QPointF origin = layoutOrigin();
    // Drawn before the columns so that the glyphs lie over the marks; marks() passes the same rows
    // and origin.
    paintDifferenceMarks(painter, m_layout, origin, m_differences, {0, 1});
    paintColumns(painter, m_layout, origin);
}

QList<DifferenceMark> ColumnsPage::marks() const
{
    return differenceMarks(m_layout, layoutOrigin(), m_differences, {0, 1});
}

QPointF ColumnsPage::layoutOrigin() const
{
    const double margin = ComparisonPage::margin;
    return QPointF(margin, margin + m_captions.height() + proofGap);
}
