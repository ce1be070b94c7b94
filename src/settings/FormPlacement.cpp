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
        m_target = frame;
        apply(frame, margins);
    } else if (margins) {
        m_normal = frame;
    }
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

void FormPlacement::apply(const QRect &frame, const std::optional<QMargins> &margins)
{
    m_appliedMargins = margins;
    m_appliedSpell = m_normalSpell;
    m_placedAt.reset();
    const QMargins known = margins.value_or(QMargins());
    m_window.setFrame(frame.topLeft(), frame.marginsRemoved(known).size().expandedTo(QSize(1, 1)));
}

void FormPlacement::windowChanged()
{
    const State state = m_window.state();
    if (m_window.isShown() && state != State::Normal && m_awaited == state)
        m_awaited.reset();
    // Margins told in another state are that state's frame, not the normal one.
    const bool normal = state == State::Normal && !m_awaited;
    const bool shownNormal = normal && m_window.isShown();
    if (shownNormal && !m_shownNormal)
        ++m_normalSpell;
    m_shownNormal = shownNormal;
    if (!normal || m_window.settling())
        return;
    const std::optional<QMargins> margins = m_window.frameMargins();
    if (m_target) {
        keepOnTarget(margins);
        if (m_target)
            return;
    }
    if (!shownNormal)
        return;
    if (const auto used = margins ? margins : m_assumedMargins)
        m_normal = framedClient(m_window.clientRect(), *used);
}

// The window is where the target says; or the window manager has placed it
// anew (margins told or changed, shown normal again) and it goes back there;
// or it is where the window system put it when asked to; or else the user has
// moved or resized it since.
void FormPlacement::keepOnTarget(const std::optional<QMargins> &margins)
{
    const QRect client = m_window.clientRect();
    const QRect wanted = m_window.placeable(m_target->marginsRemoved(margins.value_or(QMargins())));
    if (client == wanted) {
        m_appliedMargins = margins;
        m_appliedSpell = m_normalSpell;
        m_placedAt = client;
        return;
    }
    if (margins != m_appliedMargins || m_normalSpell != m_appliedSpell) {
        apply(*m_target, margins);
        return;
    }
    if (!m_placedAt || !m_window.isShown()) {
        m_placedAt = client;
        return;
    }
    if (client == *m_placedAt)
        return;
    m_target.reset();
    if (!margins)
        m_assumedMargins = m_appliedMargins.value_or(QMargins());
}

QRect FormPlacement::normalFrame()
{
    windowChanged();
    if (m_target)
        return *m_target;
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
