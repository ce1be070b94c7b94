#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstdint>

// number * numerator / denominator in 64 bits, rounded to the nearest whole
// number with halves away from zero. A result beyond 32 bits saturates (at
// +-INT32_MAX, so it can be negated), so a huge size stays a huge height
// instead of wrapping to a tiny one; a zero denominator gives 0.
inline qint32 mulDiv(qint32 number, qint32 numerator, qint32 denominator)
{
    if (denominator == 0)
        return 0;
    const qint64 product = static_cast<qint64>(number) * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    const qint64 magnitude = product < 0 ? -product : product;
    const qint64 divisor = denominator < 0 ? -static_cast<qint64>(denominator) : denominator;
    const qint64 rounded = (magnitude + divisor / 2) / divisor;
    const qint64 result = negative ? -rounded : rounded;
    return static_cast<qint32>(std::clamp<qint64>(result, -INT32_MAX, INT32_MAX));
}
