#include "ScreenMetrics.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <xcb/xcb.h>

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
    return static_cast<int>(
        std::lround(primary->logicalDotsPerInch() * primary->devicePixelRatio()));
}

namespace {

// The primary screen in device pixels. Under X11 that is the root window's
// size; scaling Qt's rounded logical size back could be a pixel off.
QSize primaryScreenPixels()
{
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

namespace {

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, quint16(strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

std::optional<QMargins> frameExtentsProperty(xcb_connection_t *connection, xcb_window_t window,
                                             xcb_atom_t extents)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    std::optional<QMargins> margins;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto *values = static_cast<const quint32 *>(xcb_get_property_value(reply));
        margins = QMargins(int(values[0]), int(values[2]), int(values[1]), int(values[3]));
    }
    free(reply);
    return margins;
}

// Whether the running window manager lists the atom in _NET_SUPPORTED.
bool windowManagerSupports(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t atom)
{
    const xcb_atom_t supported = internAtom(connection, "_NET_SUPPORTED");
    if (supported == XCB_ATOM_NONE)
        return false;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096),
        nullptr);
    bool found = false;
    if (reply && reply->format == 32) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        found = std::find(atoms, atoms + count, atom) != atoms + count;
    }
    free(reply);
    return found;
}

} // namespace

QMargins expectedFrameMargins(QWidget *window)
{
    const QMargins known = frameMarginsOf(window);
    if (!known.isNull())
        return known;
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return known;
    // Ask the window manager which frame it will give the window before it is
    // mapped; it answers in _NET_FRAME_EXTENTS at once, or not at all.
    xcb_connection_t *connection = x11->connection();
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t request = internAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = internAtom(connection, "_NET_FRAME_EXTENTS");
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE ||
        !windowManagerSupports(connection, screen->root, request))
        return known;
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 100) {
        if (const auto margins = frameExtentsProperty(connection, id, extents)) {
            // The window manager counts device pixels.
            const qreal ratio = ratioOf(window);
            return QMargins(scaled(margins->left(), 1 / ratio), scaled(margins->top(), 1 / ratio),
                            scaled(margins->right(), 1 / ratio),
                            scaled(margins->bottom(), 1 / ratio));
        }
        QThread::msleep(5);
    }
    return known;
}

bool applyNormalFrame(QWidget *window, const QRect &frame)
{
    const QRect logical = toLogicalPixels(frame, window);
    const QMargins margins = expectedFrameMargins(window);
    window->resize((logical - margins).size().expandedTo(QSize(1, 1)));
    if (canPlaceWindows()) {
        // A window not yet created is placed by its frame; once it exists,
        // by its client area, which lies inside the frame's margins.
        if (window->windowHandle())
            window->move(logical.topLeft() + QPoint(margins.left(), margins.top()));
        else
            window->move(logical.topLeft());
    }
    return !margins.isNull();
}

QRect keptOnScreen(const QRect &frame, const QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return frame;
    const QRect available = toDevicePixels(screen->availableGeometry(), window)
                                .intersected(QRect(QPoint(0, 0), primaryScreenPixels()));
    QRect kept(frame.topLeft(), frame.size().boundedTo(available.size()));
    kept.moveLeft(std::clamp(kept.left(), available.left(), available.right() - kept.width() + 1));
    kept.moveTop(std::clamp(kept.top(), available.top(), available.bottom() - kept.height() + 1));
    return kept;
}
