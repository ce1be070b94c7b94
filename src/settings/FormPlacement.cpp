#include "FormPlacement.h"

#include <algorithm>
#include <limits>

namespace {

using State = PlacementWindow::State;

qint32 saturated(qint64 value)
{
    return qint32(std::clamp<qint64>(value, std::numeric_limits<qint32>::min(),
                                     std::numeric_limits<qint32>::max()));
}

// One axis of frameWithin: the length first, then the start.
std::pair<qint64, qint64> fitted(qint64 start, qint64 length, qint64 areaStart, qint64 areaLength,
                                 qint64 least)
{
    length = std::clamp(length, std::min(least, areaLength), areaLength);
    start = std::clamp(start, areaStart, areaStart + areaLength - length);
    return {start, length};
}

QRect framedClient(const QRect &client, const QMargins &margins)
{
    return client.marginsAdded(margins);
}

} // namespace

QRect frameWithin(const SettingKinds::Position &rect, const QRect &available, QSize smallest)
{
    // Without a screen, anything a window can be.
    const QRect area = available.isValid() ? available : QRect(0, 0, 16777215, 16777215);
    const auto [left, width] =
        fitted(rect[0], qint64(rect[2]) - rect[0], area.left(), area.width(), smallest.width());
    const auto [top, height] =
        fitted(rect[1], qint64(rect[3]) - rect[1], area.top(), area.height(), smallest.height());
    return QRect(int(left), int(top), int(width), int(height));
}

SettingKinds::Position storedRectOf(const QRect &frame)
{
    return {frame.left(), frame.top(), saturated(qint64(frame.left()) + frame.width()),
            saturated(qint64(frame.top()) + frame.height())};
}

FormPlacement::FormPlacement(PlacementWindow &window) : m_window(window)
{
    m_window.changed = [this] { windowChanged(); };
}

FormPlacement::~FormPlacement()
{
    m_window.changed = nullptr;
}

void FormPlacement::restore(const PlacementReading &stored, const Restoring &what)
{
    std::optional<QMargins> margins = m_window.frameMargins();
    if (!margins)
        margins = m_window.awaitFrameMargins(frameWaitMs);
    const QMargins known = margins.value_or(QMargins());
    const QRect designed(m_window.framePosition(), m_window.clientRect().size().grownBy(known));
    const auto &rect = stored.normalRect;
    const bool useStored = what.position && stored.usePosition() && rect[2] > rect[0];
    // A window stored on a larger screen, or designed for one, is kept on this
    // one, and a stored size too small to use grows.
    const QSize smallest = what.smallestClient.grownBy(known);
    const QRect frame =
        frameWithin(useStored ? rect : storedRectOf(designed), m_window.availableArea(), smallest);
    // Where the window system places windows itself, only the size counts.
    if (useStored || frame != designed) {
        apply(frame, known);
        if (!margins)
            m_pending = frame;
    }
    if (margins || m_pending)
        m_normal = frame;
    if (!what.state || !stored.state)
        return;
    const State state = *stored.state == PlacementReading::State::Minimised   ? State::Minimised
                        : *stored.state == PlacementReading::State::Maximised ? State::Maximised
                                                                              : State::Normal;
    // Until the window manager shows the window in the restored state, what
    // it reports is no normal frame.
    if (state != State::Normal && m_window.supportsState(state))
        m_awaited = state;
    m_window.setState(state);
}

void FormPlacement::apply(const QRect &frame, const QMargins &margins)
{
    m_window.setFrame(frame.topLeft(),
                      frame.marginsRemoved(margins).size().expandedTo(QSize(1, 1)));
}

void FormPlacement::windowChanged()
{
    const State state = m_window.state();
    if (m_window.isShown() && state != State::Normal && m_awaited == state)
        m_awaited.reset();
    // Margins told in another state are that state's frame, not the normal one.
    const bool normal = state == State::Normal && !m_awaited;
    if (m_pending) {
        // The frame became known: give the restored rectangle its exact size.
        const auto margins = m_window.frameMargins();
        if (normal && margins) {
            const QRect frame = *m_pending;
            m_pending.reset();
            apply(frame, *margins);
        }
        return;
    }
    if (!m_window.isShown() || !normal)
        return;
    if (const auto margins = m_window.frameMargins())
        m_normal = framedClient(m_window.clientRect(), *margins);
}

QRect FormPlacement::normalFrame()
{
    windowChanged();
    if (m_normal)
        return *m_normal;
    // Never seen with its frame: the client area is the best there is.
    return QRect(m_window.framePosition(), m_window.clientRect().size().grownBy(
                                               m_window.frameMargins().value_or(QMargins())));
}

WindowPlacement FormPlacement::placement()
{
    WindowPlacement placement;
    placement.flags = 0;
    switch (m_window.state()) {
    case State::Minimised:
        placement.showCmd = 2;
        break;
    case State::Maximised:
        placement.showCmd = 3;
        break;
    case State::Normal:
    case State::FullScreen:
        placement.showCmd = 1;
        break;
    }
    QRect frame = normalFrame();
    if (!m_window.canPlace())
        frame.moveTopLeft(QPoint(-1, -1));
    placement.normalRect = storedRectOf(frame);
    return placement;
}
