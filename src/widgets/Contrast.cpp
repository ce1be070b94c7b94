/*
 * Measures how far apart two colours are in luminance and swaps a text colour that is too close to
 * its background for black or white.
 */
#include "Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

qreal linear(qreal channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

qreal relativeLuminance(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

qreal contrastRatio(const QColor &one, const QColor &other)
{
    const qreal first = relativeLuminance(one);
    const qreal second = relativeLuminance(other);
    // Adding 0.05 keeps the divisor above zero: black and white give 1.05 / 0.05 = 21. Taking max
    // and min makes the order of the arguments irrelevant.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor readableOn(const QColor &background, const QColor &preferred)
{
    if (contrastRatio(background, preferred) >= readableContrast)
        return preferred;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrastRatio(background, black) >= contrastRatio(background, white) ? black : white;
}
