/*
 * Rounds each path element to the device pixel grid: at ratio 1.5, 1.2 becomes round(1.8) / 1.5,
 * about 1.33.
 */
#include "DevicePixels.h"

#include <cmath>

QPainterPath snappedToDevicePixels(QPainterPath path, qreal devicePixelRatio)
{
    const auto snap = [devicePixelRatio](qreal value) {
        return std::round(value * devicePixelRatio) / devicePixelRatio;
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        path.setElementPositionAt(i, snap(element.x), snap(element.y));
    }
    return path;
}
