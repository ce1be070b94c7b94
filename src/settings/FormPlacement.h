#pragma once

#include "PlacementReading.h"
#include "PlacementWindow.h"
#include "WindowPlacement.h"

#include <QRect>
#include <QSize>
#include <optional>

// The window's placement: applies what the file's placement keys give as the
// window is first shown, follows the outer frame of its normal state while it
// is shown, and gives the record to save. The normal rectangle is always the
// outer frame. A restored frame holds until the user moves or resizes the
// window: whenever the window manager tells the frame's margins or shows the
// window normal again, the window is put back on it, and it is what is saved.
// The window system's reports count only while the window is mapped, normal,
// its frame margins are known and no request of ours is still under way.
class FormPlacement {
public:
    explicit FormPlacement(PlacementWindow &window);
    ~FormPlacement();
    FormPlacement(const FormPlacement &) = delete;
    FormPlacement &operator=(const FormPlacement &) = delete;

    // How long the restore waits for the window manager to tell the frame.
    static constexpr int frameWaitMs = 200;

    struct Restoring {
        bool position = true;
        bool state = true;
        QSize smallestClient{1, 1}; // a restored window is at least this large
    };
    // Before the window is first mapped.
    void restore(const PlacementReading &stored, const Restoring &what);

    // Flags, ShowCmd and NormPos as the window is now; PixelsPerInch and
    // MinMaxPos are the caller's.
    WindowPlacement placement();

    // The outer frame of the normal window, as far as known.
    QRect normalFrame();

private:
    void windowChanged();
    void keepOnTarget(const std::optional<QMargins> &margins);
    void apply(const QRect &frame, const std::optional<QMargins> &margins);

    PlacementWindow &m_window;
    std::optional<QRect> m_normal;
    // The restored frame, until the user moves or resizes the window.
    std::optional<QRect> m_target;
    // What the window was last put on the target with: the margins then
    // known, and in which spell of being shown normal.
    std::optional<QMargins> m_appliedMargins;
    int m_appliedSpell = 0;
    // Where the window system put the window when asked for the target.
    std::optional<QRect> m_placedAt;
    int m_normalSpell = 0; // counts the times the window came to be shown normal
    bool m_shownNormal = false;
    // Margins the user's frame is taken with while none are known.
    std::optional<QMargins> m_assumedMargins;
    std::optional<PlacementWindow::State> m_awaited;
};

// The stored rectangle (left, top, right, bottom) as a frame within the
// available area, at least `smallest` large where the area allows. Computed in
// 64 bits, so any four integers give a sound frame.
QRect frameWithin(const SettingKinds::Position &rect, const QRect &available, QSize smallest);

// A frame as the file stores it: left, top, left + width, top + height,
// each kept within the integer range.
SettingKinds::Position storedRectOf(const QRect &frame);
