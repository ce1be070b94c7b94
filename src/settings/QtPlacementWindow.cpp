#include "QtPlacementWindow.h"

#include "ScreenMetrics.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

// The atoms of the names, asked all at once: one round trip to the server.
template <size_t N>
std::array<xcb_atom_t, N> internAtoms(xcb_connection_t *connection,
                                      const std::array<const char *, N> &names)
{
    std::array<xcb_intern_atom_cookie_t, N> cookies{};
    for (size_t i = 0; i < N; ++i)
        cookies[i] = xcb_intern_atom(connection, 0, quint16(strlen(names[i])), names[i]);
    std::array<xcb_atom_t, N> atoms{};
    for (size_t i = 0; i < N; ++i) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
    }
    return atoms;
}

// The atoms the running window manager lists in _NET_SUPPORTED; nothing when
// no window manager announces itself.
std::optional<std::vector<xcb_atom_t>> supportedAtoms(xcb_connection_t *connection,
                                                      xcb_window_t root, xcb_atom_t supported)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096),
        nullptr);
    std::optional<std::vector<xcb_atom_t>> atoms;
    if (reply && reply->format == 32) {
        const auto *values = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        atoms.emplace(values, values + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return atoms;
}

QMargins scaledMargins(const QMargins &margins, qreal factor)
{
    return QMargins(qRound(margins.left() * factor), qRound(margins.top() * factor),
                    qRound(margins.right() * factor), qRound(margins.bottom() * factor));
}

} // namespace

struct QtPlacementWindow::X11 {
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t frameExtents = XCB_ATOM_NONE;
    xcb_atom_t requestFrameExtents = XCB_ATOM_NONE;
    xcb_atom_t wmState = XCB_ATOM_NONE;
    std::array<xcb_atom_t, 4> notNormal{}; // maximised either way, full screen, hidden
    bool windowManager = false;
    bool tellsExtents = false;
    bool answersRequests = false;
    bool maximises = false;
};

QtPlacementWindow::QtPlacementWindow(QWidget *window) : m_window(window)
{
    window->installEventFilter(this);
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    m_x11 = std::make_unique<X11>();
    m_x11->connection = x11->connection();
    m_x11->root = xcb_setup_roots_iterator(xcb_get_setup(m_x11->connection)).data->root;
    const auto atoms = internAtoms<8>(
        m_x11->connection,
        {"_NET_SUPPORTED", "_NET_FRAME_EXTENTS", "_NET_REQUEST_FRAME_EXTENTS", "_NET_WM_STATE",
         "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_FULLSCREEN",
         "_NET_WM_STATE_HIDDEN"});
    const xcb_atom_t supported = atoms[0];
    const xcb_atom_t maximised = atoms[4];
    m_x11->frameExtents = atoms[1];
    m_x11->requestFrameExtents = atoms[2];
    m_x11->wmState = atoms[3];
    std::copy(atoms.begin() + 4, atoms.end(), m_x11->notNormal.begin());
    if (const auto listed = supportedAtoms(m_x11->connection, m_x11->root, supported)) {
        const auto has = [&](xcb_atom_t atom) {
            return atom != XCB_ATOM_NONE &&
                   std::find(listed->begin(), listed->end(), atom) != listed->end();
        };
        m_x11->windowManager = true;
        m_x11->tellsExtents = has(m_x11->frameExtents);
        m_x11->answersRequests = m_x11->tellsExtents && has(m_x11->requestFrameExtents);
        m_x11->maximises = has(maximised);
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
}

QtPlacementWindow::~QtPlacementWindow()
{
    if (m_x11 && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool QtPlacementWindow::isShown() const
{
    return m_shown;
}

PlacementWindow::State QtPlacementWindow::state() const
{
    const Qt::WindowStates states = m_window ? m_window->windowState() : Qt::WindowNoState;
    if (states & Qt::WindowMinimized)
        return State::Minimised;
    if (states & Qt::WindowMaximized)
        return State::Maximised;
    if (states & Qt::WindowFullScreen)
        return State::FullScreen;
    return State::Normal;
}

QRect QtPlacementWindow::clientRect() const
{
    return m_window ? toDevicePixels(m_window->geometry(), m_window) : QRect();
}

QPoint QtPlacementWindow::framePosition() const
{
    return m_window ? toDevicePixels(QRect(m_window->pos(), QSize()), m_window).topLeft()
                    : QPoint();
}

std::optional<QMargins> QtPlacementWindow::readFrameExtents()
{
    const xcb_window_t id = m_window ? xcb_window_t(m_window->internalWinId()) : 0;
    if (!id)
        return std::nullopt;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        m_x11->connection,
        xcb_get_property(m_x11->connection, 0, id, m_x11->frameExtents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    std::optional<QMargins> margins;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        // Left, right, top, bottom, in device pixels.
        const auto *values = static_cast<const quint32 *>(xcb_get_property_value(reply));
        margins = QMargins(int(values[0]), int(values[2]), int(values[1]), int(values[3]));
    }
    free(reply);
    return margins;
}

bool QtPlacementWindow::readShownNormal()
{
    const xcb_window_t id = m_window ? xcb_window_t(m_window->internalWinId()) : 0;
    if (!id)
        return true;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        m_x11->connection,
        xcb_get_property(m_x11->connection, 0, id, m_x11->wmState, XCB_ATOM_ATOM, 0, 64), nullptr);
    bool normal = true;
    if (reply && reply->format == 32) {
        const auto *values = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        const auto end = values + xcb_get_property_value_length(reply) / 4;
        normal = std::none_of(values, end, [this](xcb_atom_t atom) {
            return std::find(m_x11->notNormal.begin(), m_x11->notNormal.end(), atom) !=
                   m_x11->notNormal.end();
        });
    }
    free(reply);
    return normal;
}

std::optional<QMargins> QtPlacementWindow::frameMargins()
{
    if (!m_window)
        return std::nullopt;
    if (m_x11 && m_x11->tellsExtents) {
        if (m_extentsChanged && m_window->internalWinId()) {
            m_extentsChanged = false;
            m_extents = readFrameExtents();
        }
        if (m_extents || !m_extentsOverdue)
            return m_extents;
    }
    if (m_x11 && !m_x11->windowManager)
        return QMargins(); // nothing frames the window
    // Elsewhere Qt's own view of the frame, once the window is mapped.
    if (m_x11 && !m_shown)
        return std::nullopt;
    const QWindow *handle = m_window->windowHandle();
    const QMargins logical = handle ? handle->frameMargins() : QMargins();
    return scaledMargins(logical, m_window->devicePixelRatioF());
}

std::optional<QMargins> QtPlacementWindow::awaitFrameMargins(int timeoutMs)
{
    if (const auto known = frameMargins())
        return known;
    if (!m_x11 || !m_x11->answersRequests || !m_window)
        return std::nullopt;
    // Ask the window manager which frame it will give the window; it answers
    // by setting _NET_FRAME_EXTENTS, whose change notification ends the wait.
    // Not asked earlier: until Qt has set the window's type and hints, the
    // window manager may answer for a frame the window will not get.
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(m_window->winId());
    message.type = m_x11->requestFrameExtents;
    xcb_send_event(m_x11->connection, 0, m_x11->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(m_x11->connection);
    m_extentsChanged = false;
    QEventLoop loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    m_waiting = &loop;
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    m_waiting = nullptr;
    return frameMargins();
}

bool QtPlacementWindow::supportsState(State state) const
{
    if (!m_x11)
        return true;
    return state == State::Maximised ? m_x11->maximises : m_x11->windowManager;
}

bool QtPlacementWindow::canPlace() const
{
    return canPlaceWindows();
}

QRect QtPlacementWindow::availableArea() const
{
    return availableScreenArea(m_window);
}

bool QtPlacementWindow::settling() const
{
    return m_requested || m_stateChanging;
}

QRect QtPlacementWindow::placeable(const QRect &client) const
{
    return m_window ? toDevicePixels(toLogicalPixels(client, m_window), m_window) : client;
}

void QtPlacementWindow::setFrame(QPoint framePosition, QSize clientSize)
{
    if (!m_window)
        return;
    const QWindow *handle = m_window->windowHandle();
    if (!handle) {
        // Not created yet: Qt places a new window by its frame.
        const QRect logical = toLogicalPixels(QRect(framePosition, clientSize), m_window);
        m_window->resize(logical.size().expandedTo(QSize(1, 1)));
        if (canPlaceWindows())
            m_window->move(logical.topLeft());
        return;
    }
    // The client area's place in device pixels, converted once, so that a
    // scaled screen rounds it the same way at every start.
    const QMargins ours = frameMargins().value_or(QMargins());
    const QRect client(framePosition + QPoint(ours.left(), ours.top()), clientSize);
    const QRect logical = toLogicalPixels(client, m_window);
    // Under X11 the window manager carries the request out later; what Qt
    // reports until then are the steps of this and earlier requests.
    const QRect before = m_window->geometry();
    if (m_x11)
        m_requested = QRect();
    const QSize size = logical.size().expandedTo(QSize(1, 1));
    // The client area itself, not the frame: Qt's own idea of the frame
    // lags behind the window manager's while the window changes state.
    if (canPlaceWindows())
        m_window->setGeometry(QRect(logical.topLeft(), size));
    else
        m_window->resize(size);
    if (m_x11 && m_window->geometry() != before)
        m_requested = clientRect();
    else
        m_requested.reset(); // nothing was asked for
}

// A report of the window's geometry from the window manager (synthetic, in
// root coordinates) or from the server (relative to the frame once the window
// is reparented; its place on the root is asked for then).
void QtPlacementWindow::configured(const xcb_configure_notify_event_t &event)
{
    QPoint position(event.x, event.y);
    if (!(event.response_type & 0x80)) {
        xcb_translate_coordinates_reply_t *reply = xcb_translate_coordinates_reply(
            m_x11->connection,
            xcb_translate_coordinates(m_x11->connection, event.window, m_x11->root, 0, 0), nullptr);
        if (reply)
            position = QPoint(reply->dst_x, reply->dst_y);
        free(reply);
    }
    const QRect reported(position, QSize(event.width, event.height));
    // A pixel either way: Qt rounds its logical coordinates on a scaled screen.
    const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    if (near(reported.x(), m_requested->x()) && near(reported.y(), m_requested->y()) &&
        near(reported.width(), m_requested->width()) &&
        near(reported.height(), m_requested->height()))
        m_requested.reset();
}

void QtPlacementWindow::setState(State state)
{
    if (!m_window)
        return;
    switch (state) {
    case State::Minimised:
        // Shown normal first, minimised at once after, so that restoring it
        // later gives the normal window.
        m_window->setWindowState(Qt::WindowNoState);
        QTimer::singleShot(0, m_window, [window = m_window] {
            if (window)
                window->showMinimized();
        });
        break;
    case State::Maximised:
        m_window->setWindowState(Qt::WindowMaximized);
        break;
    case State::Normal:
    case State::FullScreen:
        m_window->setWindowState(Qt::WindowNoState);
        break;
    }
}

void QtPlacementWindow::notifyChanged()
{
    if (changed)
        changed();
}

bool QtPlacementWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_window || (watched != m_window && watched != m_watchedHandle))
        return false;
    QWindow *handle = m_window->windowHandle();
    if (watched == handle) {
        // Off X11 the first exposure is the mapping; told at once, before
        // anything the user does to the window.
        if (!m_shown && event->type() == QEvent::Expose && handle->isExposed()) {
            m_shown = true;
            notifyChanged();
        }
        return false;
    }
    if (handle && !m_x11 && !m_shown && handle != m_watchedHandle) {
        m_watchedHandle = handle;
        handle->installEventFilter(this);
    }
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
    case QEvent::Show:
        notifyChanged();
        break;
    default:
        break;
    }
    return false;
}

bool QtPlacementWindow::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (!m_window || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const xcb_window_t id = xcb_window_t(m_window->internalWinId());
    switch (event->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (!id || notify->window != id)
            return false;
        if (notify->atom == m_x11->wmState) {
            // Shown normal again: the window manager tells the normal frame and
            // geometry next, and until then reports the old state's.
            const bool normal = readShownNormal();
            m_stateChanging = m_stateChanging || (normal && !m_wmShownNormal);
            m_wmShownNormal = normal;
            return false;
        }
        if (notify->atom != m_x11->frameExtents)
            return false;
        m_extentsChanged = true;
        if (m_waiting)
            m_waiting->quit();
        break;
    }
    case XCB_CONFIGURE_NOTIFY: {
        const auto *notify = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
        if (!id || notify->window != id || !(m_requested || m_stateChanging))
            return false;
        m_stateChanging = false;
        if (m_requested)
            configured(*notify);
        if (m_requested)
            return false;
        break;
    }
    case XCB_MAP_NOTIFY: {
        const auto *notify = reinterpret_cast<const xcb_map_notify_event_t *>(event);
        if (!id || notify->window != id)
            return false;
        if (!m_shown && m_x11->tellsExtents) {
            // A window manager that never sets the property: after a while,
            // Qt's own view of the frame stands in.
            QTimer::singleShot(extentsOverdueMs, this, [this] {
                m_extentsOverdue = true;
                notifyChanged();
            });
        }
        m_shown = true;
        break;
    }
    default:
        return false;
    }
    // After Qt has taken the event in.
    QMetaObject::invokeMethod(this, &QtPlacementWindow::notifyChanged, Qt::QueuedConnection);
    return false;
}
