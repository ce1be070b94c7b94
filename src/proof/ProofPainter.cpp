#include "ProofPainter.h"

namespace {

void paintLine(QPainter &painter, const ProofLayout &layout, const ProofLine &line, QPointF origin,
               GlyphOutlineCache &cache, const QColor &ink)
{
    const StyledFont &font = *layout.font;
    const double scale = font.scale();
    double x = origin.x() + line.x;
    const double baseline = origin.y() + line.baseline;
    for (const ShapedRun &run : line.runs) {
        for (const ShapedGlyph &glyph : run.glyphs) {
            const QPointF at(x + glyph.xOffset * scale, baseline - glyph.yOffset * scale);
            const QPainterPath path = cache.outline(font, glyph.glyph);
            if (!path.isEmpty())
                painter.fillPath(path.translated(at), ink);
            x += glyph.xAdvance * scale;
        }
    }
}

void paintRule(QPainter &painter, const ProofLine &line, QPointF origin, double position,
               double thickness, const QColor &ink)
{
    const double top = origin.y() + line.baseline + position;
    painter.fillRect(QRectF(origin.x() + line.x, top, line.width, thickness), ink);
}

} // namespace

void paintProof(QPainter &painter, const ProofLayout &layout, QPointF origin,
                const ProofPaint &paint, GlyphOutlineCache &cache)
{
    if (!layout.font)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const ProofMetrics &metrics = layout.metrics;
    for (const ProofLine &line : layout.lines) {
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
