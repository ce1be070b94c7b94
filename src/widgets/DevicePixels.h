#pragma once

#include <QPainterPath>

// A path in logical pixels with every point moved to the nearest device pixel boundary at the
// given device pixel ratio, so that its straight edges are drawn sharp, without grey fringes.
QPainterPath snappedToDevicePixels(QPainterPath path, qreal devicePixelRatio);
