/*
 * Paints a finished layout by filling glyph outlines line by line. paintProof works out the
 * visible area once, skips lines outside it, and for the others draws the glyphs first and then
 * the rules over them. Positions come from the layout in pixels, while glyph advances and offsets
 * are in font units and are scaled here.
 */
#include "ProofPainter.h"

namespace {

void paintLine(QPainter &painter, const ProofLayout &layout, const ProofLine &line, QPointF origin,
               GlyphOutlineCache &cache, const QColor &ink)
{
    const StyledFont &font = *layout.font;
    const double scale = font.scale();
    double x = origin.x() + line.x;
    const double baseline = origin.y() + line.baseline;
    // Glyphs placed by moving the painter, not by copying each outline to its place.
    const QTransform base = painter.worldTransform();
    for (const ShapedRun &run : line.runs) {
        for (const ShapedGlyph &glyph : run.glyphs) {
            const QPainterPath path = cache.outline(font, glyph.glyph);
            if (!path.isEmpty()) {
                // Built from base each time, so offsets do not add up from glyph to glyph.
                // HarfBuzz's y offsets point up and the painter's y points down, hence the minus:
                // at scale 0.016 an offset of 500 moves the glyph 8 pixels up.
                painter.setWorldTransform(QTransform(base).translate(
                    x + glyph.xOffset * scale, baseline - glyph.yOffset * scale));
                painter.fillPath(path, ink);
            }
            // Outside the test above, because a glyph without an outline, such as a space, still
            // moves the pen.
            x += glyph.xAdvance * scale;
        }
    }
    // The rules drawn next use line coordinates and need the caller's transform back.
    painter.setWorldTransform(base);
}

void paintRule(QPainter &painter, const ProofLine &line, QPointF origin, double position,
               double thickness, const QColor &ink)
{
    const double top = origin.y() + line.baseline + position;
    // The width comes from shapeLine, which drops trailing spaces, so a rule ends with the last
    // visible glyph.
    painter.fillRect(QRectF(origin.x() + line.x, top, line.width, thickness), ink);
}

// The painter's visible area in its own coordinates; lines outside it are not drawn.
QRectF visibleArea(const QPainter &painter)
{
    QRectF area = QRectF(-1e9, -1e9, 2e9, 2e9);
    if (const QPaintDevice *device = painter.device())
        area = painter.worldTransform().inverted().mapRect(
            QRectF(0, 0, device->width(), device->height()));
    if (painter.hasClipping())
        area &= painter.clipBoundingRect();
    return area;
}

} // namespace

void paintProof(QPainter &painter, const ProofLayout &layout, QPointF origin,
                const ProofPaint &paint, GlyphOutlineCache &cache)
{
    // Checked before save(), so that this return leaves no unmatched state; paintLine dereferences
    // the font.
    if (!layout.font)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const ProofMetrics &metrics = layout.metrics;
    const QRectF visible = visibleArea(painter);
    for (const ProofLine &line : layout.lines) {
        const double baseline = origin.y() + line.baseline;
        if (baseline + metrics.descent + metrics.lineGap < visible.top() ||
            baseline - metrics.ascent - metrics.lineGap > visible.bottom())
            continue;
        paintLine(painter, layout, line, origin, cache, paint.ink);
        if (paint.underline)
            paintRule(painter, line, origin, metrics.underlinePosition, metrics.underlineThickness,
                      paint.ink);
        if (paint.strikeout)
            paintRule(painter, line, origin, metrics.strikeoutPosition, metrics.strikeoutThickness,
                      paint.ink);
    }
    painter.restore();
}
