#pragma once

#include "TColor.h"

#include <QColor>

class QPalette;

// Turns a colour value into the colour to draw: explicit colours directly,
// system colours through the given palette.
QColor toQColor(TColor color, const QPalette &palette);
QColor toQColor(TColor color);

// The explicit colour value of a drawn colour (top byte 0).
TColor fromQColor(const QColor &color);
