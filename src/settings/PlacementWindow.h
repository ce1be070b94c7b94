#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>

// What the window placement needs of a window and of the window system it
// lives in. Every rectangle is in device pixels, in the screen's coordinates.
class PlacementWindow {
public:
    enum class State { Normal, Minimised, Maximised, FullScreen };

    virtual ~PlacementWindow() = default;

    // The window system has mapped the window at least once.
    virtual bool isShown() const = 0;
    virtual State state() const = 0;
    // The client area, as the window system last reported it.
    virtual QRect clientRect() const = 0;
    // Where the outer frame's top-left corner is, or will be once mapped.
    virtual QPoint framePosition() const = 0;
    // The frame's margins as the window manager reported them; nothing until
    // it has.
    virtual std::optional<QMargins> frameMargins() = 0;
    // Asks the window manager for the margins the frame will have and waits
    // for its answer, timeoutMs at most.
    virtual std::optional<QMargins> awaitFrameMargins(int timeoutMs) = 0;
    // Whether the window manager can put the window into that state.
    virtual bool supportsState(State state) const = 0;
    // Whether the window system lets a program place its windows.
    virtual bool canPlace() const = 0;
    // The primary screen's area for windows.
    virtual QRect availableArea() const = 0;
    // A request to place the window is still being carried out: until the
    // window system has answered it, what it reports may be an earlier step.
    virtual bool settling() const = 0;
    // The client area the window would really get when asked for this one
    // (rounded as the window system's coordinates are).
    virtual QRect placeable(const QRect &client) const = 0;

    // Puts the frame's top-left corner at framePosition (where the window
    // system allows) and gives the client area that size.
    virtual void setFrame(QPoint framePosition, QSize clientSize) = 0;
    // Minimised takes effect once the window has been shown normal.
    virtual void setState(State state) = 0;

    // Called after every change of the above: geometry, state, margins,
    // mapping.
    std::function<void()> changed;
};
