/*
 * Outlines a rectangle just inside its edge and leaves the painter's state as it was.
 */
#include "FocusFrame.h"

#include <QPainter>
#include <QPen>

void drawFocusFrame(QPainter &painter, const QRect &rect, const QColor &color)
{
    painter.save();
    painter.setPen(QPen(color, 0));
    painter.setBrush(Qt::NoBrush);
    // An outline covers one pixel more than the size given, hence 3 at the right and bottom: a
    // rect 20 wide gets its lines at columns 2 and 17.
    painter.drawRect(rect.adjusted(2, 2, -3, -3));
    painter.restore();
}
