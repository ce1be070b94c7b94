#include "ScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cmath>

namespace {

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
    return static_cast<int>(std::lround(primary->logicalDotsPerInch() * primary->devicePixelRatio()));
}

ScreenInfo currentScreenInfo(const QWidget *)
{
    ScreenInfo info;
    info.pixelsPerInch = effectivePixelsPerInch();
    if (QScreen *primary = QGuiApplication::primaryScreen()) {
        const qreal ratio = primary->devicePixelRatio();
        const QSize logical = primary->geometry().size();
        info.sizeInPixels = QSize(scaled(logical.width(), ratio), scaled(logical.height(), ratio));
    }
    return info;
}

QRect toDevicePixels(const QRect &logical, const QWidget *window)
{
    const qreal ratio = ratioOf(window);
    return QRect(scaled(logical.x(), ratio), scaled(logical.y(), ratio),
                 scaled(logical.width(), ratio), scaled(logical.height(), ratio));
}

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

QMargins frameMarginsOf(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

void applyNormalFrame(QWidget *window, const QRect &frame)
{
    const QRect logical = toLogicalPixels(frame, window);
    const QSize client = (logical - frameMarginsOf(window)).size().expandedTo(QSize(1, 1));
    window->resize(client);
    if (!canPlaceWindows())
        return;
    // A window that exists already is placed by its frame; QWidget::move
    // would place its client area there.
    if (QWindow *handle = window->windowHandle())
        handle->setFramePosition(logical.topLeft());
    else
        window->move(logical.topLeft());
}
