#pragma once

#include "PlacementWindow.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>

class QEventLoop;
struct xcb_configure_notify_event_t;
class QWidget;
class QWindow;

// A top-level widget as the placement sees it, through Qt and, under X11,
// the window manager's _NET_FRAME_EXTENTS, which is followed through the
// property's change notifications.
class QtPlacementWindow : public QObject,
                          public PlacementWindow,
                          public QAbstractNativeEventFilter {
public:
    explicit QtPlacementWindow(QWidget *window);
    ~QtPlacementWindow() override;

    bool isShown() const override;
    State state() const override;
    QRect clientRect() const override;
    QPoint framePosition() const override;
    std::optional<QMargins> frameMargins() override;
    std::optional<QMargins> awaitFrameMargins(int timeoutMs) override;
    bool supportsState(State state) const override;
    bool canPlace() const override;
    QRect availableArea() const override;
    bool settling() const override;
    QRect placeable(const QRect &client) const override;
    void setFrame(QPoint framePosition, QSize clientSize) override;
    void setState(State state) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override;

private:
    struct X11;
    void notifyChanged();
    std::optional<QMargins> readFrameExtents();
    void configured(const xcb_configure_notify_event_t &event);
    bool readShownNormal();

    QPointer<QWidget> m_window;
    QPointer<QWindow> m_watchedHandle; // off X11, for its first exposure
    std::unique_ptr<X11> m_x11;        // none off X11
    bool m_shown = false;
    static constexpr int extentsOverdueMs = 2000;
    bool m_extentsChanged = true; // read the property at the next ask
    bool m_extentsOverdue = false;
    std::optional<QMargins> m_extents;
    QEventLoop *m_waiting = nullptr;
    // The client area our last placing request asks for, until the window
    // system reports it; the reports before it are earlier steps.
    std::optional<QRect> m_requested;
    // Shown normal again: the window manager's reports before its next
    // geometry are the old state's frame and geometry.
    bool m_stateChanging = false;
    bool m_wmShownNormal = true; // as _NET_WM_STATE last said
};
