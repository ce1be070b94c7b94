/*
 * Turns mouse presses on two triangular halves into step signals. halfAt() is the one test of
 * position, shared by the press, the repeat timer and the painting, so what looks pressed is what
 * steps. A press stores the half and the point and starts the timer; moves only update the point,
 * and the release stops the timer and clears the half.
 */
#include "TSpinButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

TSpinButton::TSpinButton(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Without its own cursor the button would show its parent's, which is a text beam over a line
    // edit.
    setCursor(Qt::ArrowCursor);
    connect(&m_repeat, &QTimer::timeout, this, &TSpinButton::repeat);
}

TSpinButton::Half TSpinButton::halfAt(const QPoint &point) const
{
    const int w = width();
    const int h = height();
    if (point.x() < 0 || point.y() < 0 || point.x() >= w || point.y() >= h)
        return NoHalf;
    // Above the line from (0, h) to (w, 0): x/w + y/h < 1, with pixel centres.
    const qint64 sum = qint64(2 * point.x() + 1) * h + qint64(2 * point.y() + 1) * w;
    // This is the inequality multiplied by 2wh, so no division rounds it. On a 20 by 20 button,
    // (9, 9) gives 760, below 800, and is up; (10, 9) gives exactly 800, so pixels on the diagonal
    // count as down.
    return sum < qint64(2) * w * h ? UpHalf : DownHalf;
}

void TSpinButton::step(Half half)
{
    if (half == UpHalf)
        emit stepUp();
    else if (half == DownHalf)
        emit stepDown();
}

void TSpinButton::repeat()
{
    // The press starts the timer with the longer first wait; from the first tick on, the short
    // interval holds.
    m_repeat.setInterval(repeatMsecs);
    // The timer keeps running while the mouse is off the pressed half, so stepping resumes when it
    // comes back.
    if (m_pressed != NoHalf && halfAt(m_mouse) == m_pressed)
        step(m_pressed);
}

void TSpinButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_mouse = event->position().toPoint();
    m_pressed = halfAt(m_mouse);
    // Emitted before the first step, so an owner can take the focus before its value changes.
    emit pressed();
    step(m_pressed);
    m_repeat.start(firstRepeatMsecs);
    update();
}

void TSpinButton::mouseMoveEvent(QMouseEvent *event)
{
    m_mouse = event->position().toPoint();
    update();
}

void TSpinButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing another button does not end a repeat held by the left one.
    if (event->button() != Qt::LeftButton)
        return;
    m_repeat.stop();
    m_pressed = NoHalf;
    update();
}

void TSpinButton::paintHalf(QPainter &painter, Half half) const
{
    const QRectF r = QRectF(rect());
    QPainterPath triangle;
    if (half == UpHalf) {
        triangle.moveTo(r.topLeft());
        triangle.lineTo(r.topRight());
        triangle.lineTo(r.bottomLeft());
    } else {
        triangle.moveTo(r.topRight());
        triangle.lineTo(r.bottomRight());
        triangle.lineTo(r.bottomLeft());
    }
    triangle.closeSubpath();
    const bool sunken = m_pressed == half && halfAt(m_mouse) == half;
    painter.fillPath(triangle, palette().color(sunken ? QPalette::Mid : QPalette::Button));

    // A small arrow near the half's outer corner.
    const qreal s = std::min(r.width(), r.height());
    // On a 20 by 20 button, s is 20 and a is 4, and the up arrow is centred on (6.4, 7.2). Small
    // buttons keep a at 2 or more.
    const qreal a = std::max<qreal>(2.0, s / 5);
    const QPointF c = half == UpHalf ? QPointF(r.left() + s * 0.32, r.top() + s * 0.36)
                                     : QPointF(r.right() - s * 0.32, r.bottom() - s * 0.30);
    // y grows downwards, so -1 puts the tip above the base.
    const qreal dir = half == UpHalf ? -1 : 1;
    const QColor ink = palette().color(isEnabled() ? QPalette::ButtonText : QPalette::Mid);
    const qreal ratio = painter.deviceTransform().m11();
    if (ratio == 1) {
        QPainterPath arrow;
        arrow.moveTo(c.x() - a, c.y() - dir * a / 2);
        arrow.lineTo(c.x() + a, c.y() - dir * a / 2);
        arrow.lineTo(c.x(), c.y() + dir * a / 2);
        arrow.closeSubpath();
        painter.fillPath(arrow, ink);
        return;
    }
    // On a scaled screen the arrow is laid out in device pixels: a whole number of them each
    // side of its tip, the base on a pixel edge, the slopes smoothed.
    const qreal side = std::round(a * ratio);
    // With the up arrow above and a ratio of 1.5, side is 6, tipX is 10 and baseY is 14, so the
    // tip lies at 8.
    const qreal tipX = std::round(c.x() * ratio);
    const qreal baseY = std::round((c.y() - dir * a / 2) * ratio);
    QPainterPath arrow;
    arrow.moveTo(tipX - side, baseY);
    arrow.lineTo(tipX + side, baseY);
    arrow.lineTo(tipX, baseY + dir * side);
    arrow.closeSubpath();
    // Saved and restored so that the scale and the smoothing do not reach the other half or the
    // border lines. The inverse scale makes one path unit one device pixel.
    painter.save();
    painter.scale(1 / ratio, 1 / ratio);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(arrow, ink);
    painter.restore();
}

void TSpinButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintHalf(painter, UpHalf);
    paintHalf(painter, DownHalf);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    // The border and the diagonal come last, as the filled halves would cover them.
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawLine(r.topRight(), r.bottomRight());
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(r.bottomLeft(), r.topRight());
}
