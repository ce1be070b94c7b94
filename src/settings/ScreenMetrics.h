#pragma once

#include <QRect>
#include <QSize>

class QWidget;

struct ScreenInfo {
    int pixelsPerInch = 96; // effective: logical dots per inch x device pixel ratio
    QSize sizeInPixels;     // the primary screen in device pixels
};

ScreenInfo currentScreenInfo(const QWidget *window);

// Between Qt's logical coordinates and device pixels of the window's screen.
QRect toDevicePixels(const QRect &logical, const QWidget *window);
QRect toLogicalPixels(const QRect &device, const QWidget *window);

// Whether the window system lets a program place its windows (not Wayland).
bool canPlaceWindows();

// The primary screen's area for windows, in device pixels; empty without a
// screen.
QRect availableScreenArea(const QWidget *window);

// The pixels per inch that new fonts take: the effective one of the primary
// screen.
int effectivePixelsPerInch();
