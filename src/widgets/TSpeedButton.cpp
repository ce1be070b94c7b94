/*
 * Holds a two-state button and derives its look, at each paint, from the Down state and three
 * passing mouse flags. A mouse release inside and the Space key both end in click(), which changes
 * Down before it emits clicked(). setDown() alone emits only DownChanged. Handlers that change a
 * mouse flag ask for a repaint themselves, while Down does so through its signal.
 */
#include "TSpeedButton.h"

#include "Bevel.h"
#include "ChangeValue.h"
#include "Contrast.h"
#include "FocusFrame.h"
#include "StyleGlyphs.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

TSpeedButton::TSpeedButton(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    connect(this, &TSpeedButton::DownChanged, this, qOverload<>(&QWidget::update));
}

void TSpeedButton::setDown(bool down)
{
    if (!changeValue(m_down, down))
        return;
    if (QAccessible::isActive()) {
        // The bits set here name the states that changed, not their new values. Both are set
        // because the accessible object reports Down as checked and as pressed.
        QAccessible::State changed;
        changed.checked = true;
        changed.pressed = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
    emit DownChanged();
}

void TSpeedButton::click()
{
    // Flipped first, so a receiver of clicked() reads the new state.
    setDown(!m_down);
    emit clicked();
}

void TSpeedButton::setGlyph(const QIcon &glyph)
{
    m_glyph = glyph;
    updateGeometry();
    update();
}

QSize TSpeedButton::sizeHint() const
{
    return glyphSize() + QSize(7, 6);
}

QSize TSpeedButton::glyphSize() const
{
    const QList<QSize> sizes = m_glyph.availableSizes();
    // An icon that lists no sizes, such as a null one, counts as 16 by 16, which makes the size
    // hint 23 by 22.
    return sizes.isEmpty() ? QSize(16, 16) : sizes.first();
}

bool TSpeedButton::sunken() const
{
    return m_down || (m_pressed && m_pressedInside);
}

void TSpeedButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Space || event->modifiers() != Qt::NoModifier)
        return QWidget::keyPressEvent(event);
    // Repeats of a held Space are swallowed, so one press flips the button once.
    if (!event->isAutoRepeat())
        click();
}

void TSpeedButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // Nothing flips yet: the release decides, so the user can still drag off the button to cancel.
    m_pressed = true;
    m_pressedInside = true;
    update();
}

void TSpeedButton::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return QWidget::mouseMoveEvent(event);
    const bool inside = rect().contains(event->position().toPoint());
    // Repaints only when the pointer crosses the edge, not at each move.
    if (inside != m_pressedInside) {
        m_pressedInside = inside;
        update();
    }
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return QWidget::mouseReleaseEvent(event);
    const bool releasedInside = rect().contains(event->position().toPoint());
    // Cleared before click(), so its receivers find the button already released.
    m_pressed = false;
    m_pressedInside = false;
    update();
    if (releasedInside)
        click();
}

void TSpeedButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void TSpeedButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

void TSpeedButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool isSunken = sunken();
    // While a down button is pressed again, the checkered face disappears and only the sunken
    // bevel stays.
    if (m_down && !(m_pressed && m_pressedInside)) {
        // A button left down shows a light checkered face, as such toggles do.
        painter.fillRect(rect().adjusted(1, 1, -1, -1),
                         QBrush(palette().color(QPalette::Light), Qt::Dense4Pattern));
    }
    if (isSunken || (m_hovered && isEnabled()))
        drawBevel(painter, rect(), !isSunken, palette());
    if (hasFocus())
        drawFocusFrame(painter, rect(), palette().color(QPalette::Highlight));
    if (m_glyph.isNull())
        return;
    const QSize size = glyphSize();
    // The size stays in logical pixels; the painter's scale is passed so that the pixmap has
    // enough device pixels.
    QPixmap glyph = m_glyph.pixmap(size, painter.deviceTransform().m11());
    // The glyph is black; on a face where black would not read (a dark palette) it takes the
    // palette's button text, or white.
    const QColor face = palette().color(QPalette::Button);
    // Recoloured before the disabled look is made, so that look is derived from the readable ink.
    if (contrastRatio(face, Qt::black) < readableContrast)
        glyph = inkedGlyph(glyph, readableOn(face, palette().color(QPalette::ButtonText)));
    if (!isEnabled())
        glyph = style()->generatedIconPixmap(QIcon::Disabled, glyph, nullptr);
    // The added 1 puts an odd spare pixel at the left or top: width 23 and glyph 16 give 4. A
    // sunken glyph moves one pixel right and down, to 5.
    QPoint origin((width() - size.width() + 1) / 2, (height() - size.height() + 1) / 2);
    if (isSunken)
        origin += QPoint(1, 1);
    painter.drawPixmap(origin, glyph);
}
