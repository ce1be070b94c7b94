#include "Bevel.h"

#include <QPainter>
#include <QPalette>

// Filled one-pixel rectangles rather than lines: they cover whole device
// pixels at any device pixel ratio. The bottom and right edges are drawn last,
// so they own the top-right and bottom-left corners.
QRect drawBevel(QPainter &painter, const QRect &rect, bool raised, const QPalette &palette)
{
    if (rect.width() < 1 || rect.height() < 1)
        return rect;
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    const QColor &topLeft = raised ? light : dark;
    const QColor &bottomRight = raised ? dark : light;
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), topLeft);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), topLeft);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
    return rect.adjusted(1, 1, -1, -1);
}
