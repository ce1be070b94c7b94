#pragma once

#include <QMargins>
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

// The window's frame margins, none while the window system has not told them.
QMargins frameMarginsOf(const QWidget *window);

// The margins the window's frame has or, before the window is mapped, will
// have, as far as the window manager tells (none when it does not).
QMargins expectedFrameMargins(QWidget *window);

// Gives the window the outer frame rectangle (device pixels) of its normal
// state: the position where the window system allows it, and the size.
// False when the frame's margins were not known, so the size is that of the
// frame and wants applying again once the window is mapped.
bool applyNormalFrame(QWidget *window, const QRect &frame);

// The frame (device pixels) moved, and shrunk if need be, to lie within the
// primary screen's available area.
QRect keptOnScreen(const QRect &frame, const QWidget *window);

// The pixels per inch that new fonts take: the effective one of the primary
// screen.
int effectivePixelsPerInch();
