#pragma once

#include <QRect>

class QPainter;
class QPalette;

// A one-pixel bevel along the edges of rect: raised is light at the top and
// left and dark at the bottom and right, sunken the other way round.
// Returns the area inside it.
QRect drawBevel(QPainter &painter, const QRect &rect, bool raised, const QPalette &palette);
