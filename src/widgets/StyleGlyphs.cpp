/*
 * Draws the style toggle glyphs in two ways and wraps them as icons. At a ratio of 1 or less, a
 * text bitmap becomes an opaque image whose background colour is then cleared; above 1, vector
 * outlines on the same 16 by 16 grid are filled at device resolution. The icon engine chooses by
 * the ratio it is asked for and keeps the last result. Recolouring works on either kind, since it
 * turns darkness and alpha into coverage.
 */
#include "StyleGlyphs.h"

#include "DevicePixels.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Rows = std::array<const char *, 16>;

// One character a pixel: '.' silver, '#' black, '+' grey.
constexpr Rows boldRows = {
    "................", "................", "................", "...#########....",
    "....###...###...", "....###...###...", "....###...###...", "....########....",
    "....###....###..", "....###....###..", "....###....###..", "...##########...",
    "................", "................", "................", "................",
};

constexpr Rows italicRows = {
    "................", "................", "................", "......######....",
    "........##+.....", ".......+##......", ".......##+......", "......+##.......",
    "......##+.......", ".....+##........", ".....##+........", "...######.......",
    "................", "................", "................", "................",
};

constexpr Rows underlineRows = {
    "................", "................", "................", "..####...####...",
    "...##.....##....", "...##.....##....", "...##.....##....", "...##.....##....",
    "...##.....##....", "...##.....##....", "...+##...##+....", "....+#####+.....",
    "................", "..##########....", "................", "................",
};

constexpr Rows strikeoutRows = {
    "................", "................", "................", "................",
    "...#...###...##.", "..#.#..#..#.#...", "..#.#..#..#.#...", ".#...#.###..#...",
    "################", ".#...#.#..#.#...", ".#...#.###...##.", "................",
    "................", "................", "................", "................",
};

const Rows &rowsOf(StyleGlyph glyph)
{
    switch (glyph) {
    case StyleGlyph::Bold:
        return boldRows;
    case StyleGlyph::Italic:
        return italicRows;
    case StyleGlyph::Underline:
        return underlineRows;
    // Leaves the switch so that the return below also covers a value outside the enumeration.
    case StyleGlyph::Strikeout:
        break;
    }
    return strikeoutRows;
}

QRgb pixelColor(char code)
{
    switch (code) {
    case '#':
        return qRgb(0, 0, 0);
    case '+':
        return qRgb(128, 128, 128);
    default:
        return qRgb(192, 192, 192);
    }
}

// The glyphs as outlines in the 16 by 16 grid of the image, a pixel (x, y) being the square
// from (x, y) to (x + 1, y + 1): the same letters, with curves where the image has steps.
QPainterPath rect(qreal left, qreal top, qreal right, qreal bottom)
{
    QPainterPath path;
    path.addRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
    return path;
}

// Each bowl is a rounded box with its counter cut out before the parts are joined. The stem, x
// from 4 to 7, squares off the bowls' rounded left corners, and the two small squares at x = 3 are
// the serifs.
QPainterPath boldOutline()
{
    QPainterPath upper;
    upper.addRoundedRect(QRectF(4, 3, 9, 5), 2, 2);
    QPainterPath lower;
    lower.addRoundedRect(QRectF(4, 7, 10, 5), 2.2, 2.2);
    return rect(4, 3, 7, 12)
        .united(upper.subtracted(rect(7, 4, 10, 7)))
        .united(lower.subtracted(rect(7, 8, 11, 11)))
        .united(rect(3, 3, 4, 4))
        .united(rect(3, 11, 4, 12));
}

QPainterPath italicOutline()
{
    // The slanted stem keeps a width of 2.2 while it moves 3 units left over 7 rows: 8.2 to 10.4
    // at the top, 5.2 to 7.4 at the bottom.
    QPainterPath stem;
    stem.moveTo(8.2, 4);
    stem.lineTo(10.4, 4);
    stem.lineTo(7.4, 11);
    stem.lineTo(5.2, 11);
    stem.closeSubpath();
    return stem.united(rect(6, 3, 12, 4)).united(rect(3, 11, 9, 12));
}

QPainterPath underlineOutline()
{
    QPainterPath letter;
    // One closed contour: down the inner side of the left stem, round the inside of the bowl and
    // up, then back along the outside. The stems start at 3.5, inside the serifs that cover 3 to
    // 4, so the union leaves no gap.
    letter.moveTo(3, 3.5);
    letter.lineTo(5, 3.5);
    letter.lineTo(5, 9);
    letter.cubicTo(5, 10.4, 6.2, 11, 7.5, 11);
    letter.cubicTo(8.8, 11, 10, 10.4, 10, 9);
    letter.lineTo(10, 3.5);
    letter.lineTo(12, 3.5);
    letter.lineTo(12, 9);
    letter.cubicTo(12, 11.1, 10.2, 12, 7.5, 12);
    letter.cubicTo(4.8, 12, 3, 11.1, 3, 9);
    letter.closeSubpath();
    return letter.united(rect(2, 3, 6, 4)).united(rect(9, 3, 13, 4)).united(rect(2, 13, 12, 14));
}

QPainterPath strikeoutOutline()
{
    // Letters one pixel thick: strokes along the pixel centres.
    QPainterPath strokes;
    // This letter has no crossbar of its own; the strikeout bar at y = 8 serves as one.
    strokes.moveTo(1.5, 11);
    strokes.lineTo(1.5, 7);
    strokes.lineTo(3.5, 4.5);
    strokes.lineTo(5.5, 7);
    strokes.lineTo(5.5, 11);
    strokes.moveTo(7.5, 4);
    strokes.lineTo(7.5, 11);
    // Starts at 7, the left edge of the one-pixel stem centred on 7.5, so the corner is filled.
    strokes.moveTo(7, 4.5);
    strokes.lineTo(9.3, 4.5);
    strokes.quadTo(10.5, 4.6, 10.5, 6);
    strokes.quadTo(10.5, 7.4, 9.3, 7.5);
    strokes.lineTo(7, 7.5);
    strokes.moveTo(9.3, 7.5);
    strokes.quadTo(10.5, 7.6, 10.5, 9);
    strokes.quadTo(10.5, 10.4, 9.3, 10.5);
    strokes.lineTo(7, 10.5);
    strokes.moveTo(15, 4.5);
    strokes.lineTo(13.8, 4.5);
    strokes.quadTo(12.5, 4.6, 12.5, 6);
    strokes.lineTo(12.5, 9);
    strokes.quadTo(12.5, 10.4, 13.8, 10.5);
    strokes.lineTo(15, 10.5);
    QPainterPathStroker stroker;
    stroker.setWidth(1);
    // Flat caps end a stroke exactly at its end point; square ones would add half a pixel to each
    // letter's ends.
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    return stroker.createStroke(strokes).united(rect(0, 8, 16, 9));
}

QPainterPath outlineOf(StyleGlyph glyph)
{
    switch (glyph) {
    case StyleGlyph::Bold:
        return boldOutline();
    case StyleGlyph::Italic:
        return italicOutline();
    case StyleGlyph::Underline:
        return underlineOutline();
    case StyleGlyph::Strikeout:
        break;
    }
    return strikeoutOutline();
}

QPixmap drawnOutline(StyleGlyph glyph, qreal devicePixelRatio)
{
    // The small deduction keeps a rounding error from adding a pixel: a product just over 24 at
    // ratio 1.5 still gives 24, while 17.6 at ratio 1.1 gives 18.
    const int side = int(std::ceil(16 * devicePixelRatio - 0.01));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Set before the painter opens, so that the outlines can be painted in their 16 by 16 units
    // and still fill the whole image.
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(snappedToDevicePixels(outlineOf(glyph).simplified(), devicePixelRatio),
                     Qt::black);
    painter.end();
    return QPixmap::fromImage(image);
}

// An icon engine with a fixed logical size of 16 by 16. It ignores the requested size, mode and
// state, so a disabled or checked icon gets the same pixmap as a normal one; only the ratio
// changes what is drawn.
class StyleGlyphEngine : public QIconEngine {
public:
    explicit StyleGlyphEngine(StyleGlyph glyph) : m_glyph(glyph) {}

    QIconEngine *clone() const override { return new StyleGlyphEngine(m_glyph); }
    QSize actualSize(const QSize &, QIcon::Mode, QIcon::State) override { return {16, 16}; }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {{16, 16}}; }
    QPixmap pixmap(const QSize &, QIcon::Mode, QIcon::State) override { return glyphAt(1); }
    QPixmap scaledPixmap(const QSize &, QIcon::Mode, QIcon::State, qreal scale) override
    {
        return glyphAt(scale);
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        // The ratio comes from the device being painted on, and the glyph sits unscaled at the
        // rectangle's top left, without centring.
        painter->drawPixmap(rect.topLeft(), glyphAt(painter->device()->devicePixelRatioF()));
    }

private:
    // A button draws its glyph at every paint; it is made once per ratio.
    QPixmap glyphAt(qreal ratio)
    {
        const qreal drawn = std::max<qreal>(ratio, 1);
        // The null test forces the first drawing, because m_madeRatio already starts at 1. Only
        // one pixmap is kept, so alternating between two ratios redraws it at each switch.
        if (m_made.isNull() || !qFuzzyCompare(m_madeRatio, drawn)) {
            m_made = styleGlyph(m_glyph, drawn);
            m_madeRatio = drawn;
        }
        return m_made;
    }

    StyleGlyph m_glyph;
    QPixmap m_made;
    qreal m_madeRatio = 1;
};

} // namespace

// Reads 16 characters from each of 16 rows, so a table string must not be shorter. The result has
// no alpha; styleGlyph() adds it.
QImage styleGlyphImage(StyleGlyph glyph)
{
    const Rows &rows = rowsOf(glyph);
    QImage image(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, pixelColor(rows[y][x]));
    }
    return image;
}

QPixmap styleGlyph(StyleGlyph glyph)
{
    // As with such glyphs, the colour of the bottom-left pixel is transparent.
    QImage image = styleGlyphImage(glyph).convertToFormat(QImage::Format_ARGB32);
    // Copied before the loop, which clears this very pixel when it reaches the last row. Each
    // table must therefore keep a background character there.
    const QRgb transparent = image.pixel(0, 15);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (image.pixel(x, y) == transparent)
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
        }
    }
    return QPixmap::fromImage(image);
}

QPixmap styleGlyph(StyleGlyph glyph, qreal devicePixelRatio)
{
    if (devicePixelRatio <= 1)
        return styleGlyph(glyph);
    return drawnOutline(glyph, devicePixelRatio);
}

QIcon styleGlyphIcon(StyleGlyph glyph)
{
    // The icon takes ownership of the engine.
    return QIcon(new StyleGlyphEngine(glyph));
}

QPixmap inkedGlyph(const QPixmap &glyph, const QColor &ink)
{
    // In this format the colours are not multiplied by alpha, so a half-covered black pixel still
    // has grey value 0 and keeps its alpha of 128 as coverage. An opaque grey pixel gives 255 * 64
    // / 192 = 85.
    QImage image = glyph.toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb rgb = ink.rgb();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Silver is no ink, black all of it: grey, two thirds of the way to silver, a third.
            const int coverage = qAlpha(pixel) * std::max(0, 192 - qGray(pixel)) / 192;
            image.setPixel(x, y, qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), coverage));
        }
    }
    return QPixmap::fromImage(image);
}
