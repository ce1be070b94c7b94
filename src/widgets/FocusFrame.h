#pragma once

class QColor;
class QPainter;
class QRect;

// The focus frame of the controls drawn by hand: a one-pixel line two pixels
// inside rect, in a colour that stands out from what lies under it.
void drawFocusFrame(QPainter &painter, const QRect &rect, const QColor &color);
