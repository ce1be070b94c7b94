#pragma once

class QPainter;
class QWidget;

// The style's focus frame just inside widget's edges. Drawn whether or not the
// window has seen a key change the focus: these controls take the focus by Tab only.
void drawFocusFrame(QPainter &painter, const QWidget &widget);
