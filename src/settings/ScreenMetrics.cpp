/*
 * Measures the primary screen and converts rectangles between Qt's logical coordinates and device
 * pixels. Conversions take the ratio of the window's own screen, while sizes, pixels per inch and
 * the available area come from the primary screen. Nothing is cached, so each call sees the
 * present screens.
 */
#include "ScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <xcb/xcb.h>

namespace {

// Falls back from the window's screen to the primary one, then to 1.0, which leaves coordinates
// unscaled.
qreal ratioOf(const QWidget *window)
{
    if (window && window->screen())
        return window->screen()->devicePixelRatio();
    if (QScreen *primary = QGuiApplication::primaryScreen())
        return primary->devicePixelRatio();
    return 1.0;
}

int scaled(int value, qreal ratio)
{
    return static_cast<int>(std::lround(value * ratio));
}

} // namespace

int effectivePixelsPerInch()
{
    QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return 96;
    // At 96 logical dots per inch and a ratio of 1.5 this gives 144.
    return static_cast<int>(
        std::lround(primary->logicalDotsPerInch() * primary->devicePixelRatio()));
}

namespace {

// The primary screen in device pixels. Under X11 that is the root window's
// size; scaling Qt's rounded logical size back could be a pixel off.
QSize primaryScreenPixels()
{
    // Off X11 the interface is null, and the scaled logical size below is used instead.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->connection()) {
        const xcb_screen_t *root = xcb_setup_roots_iterator(xcb_get_setup(x11->connection())).data;
        if (root)
            return QSize(root->width_in_pixels, root->height_in_pixels);
    }
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return {};
    const qreal ratio = primary->devicePixelRatio();
    const QSize logical = primary->geometry().size();
    return QSize(scaled(logical.width(), ratio), scaled(logical.height(), ratio));
}

} // namespace

ScreenInfo currentScreenInfo(const QWidget *)
{
    ScreenInfo info;
    info.pixelsPerInch = effectivePixelsPerInch();
    info.sizeInPixels = primaryScreenPixels();
    return info;
}

QRect toDevicePixels(const QRect &logical, const QWidget *window)
{
    const qreal ratio = ratioOf(window);
    return QRect(scaled(logical.x(), ratio), scaled(logical.y(), ratio),
                 scaled(logical.width(), ratio), scaled(logical.height(), ratio));
}

// Not an exact inverse of toDevicePixels: at ratio 1.5, device 100 becomes 67, which converts back
// to 101.
QRect toLogicalPixels(const QRect &device, const QWidget *window)
{
    const qreal ratio = ratioOf(window);
    return QRect(scaled(device.x(), 1 / ratio), scaled(device.y(), 1 / ratio),
                 scaled(device.width(), 1 / ratio), scaled(device.height(), 1 / ratio));
}

bool canPlaceWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QRect availableScreenArea(const QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    // Position and size are rounded separately, so the area can overshoot: at 1.5, x 1 and width
    // 99 give 2 + 149 = 151 on a screen 150 wide. The intersection trims that.
    return toDevicePixels(screen->availableGeometry(), window)
        .intersected(QRect(QPoint(0, 0), primaryScreenPixels()));
}
