#pragma once

#include <QColor>

// Relative luminance (0 for black, 1 for white) of a colour in sRGB, as the
// web's accessibility guidelines define it.
qreal relativeLuminance(const QColor &color);

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white).
qreal contrastRatio(const QColor &one, const QColor &other);

// The smallest ratio at which ordinary text reads well.
inline constexpr qreal readableContrast = 4.5;

// The preferred colour when it reads on the background; otherwise black or
// white, whichever stands out more.
QColor readableOn(const QColor &background, const QColor &preferred);
