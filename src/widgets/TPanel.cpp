/*
 * Paints a filled panel with up to two nested bevels and a centred one-line caption, and reports a
 * left click, Space or Enter as clicked(). Colour, caption and font changes repaint through
 * connections made in the constructor, while the bevel setters call update() themselves. Size
 * changes from the setters and from resize events meet in notifySize(), which compares with the
 * size last reported, so the second of two calls for the same size stays silent.
 */
#include "TPanel.h"

#include "Align.h"
#include "Bevel.h"
#include "ChangeValue.h"
#include "Contrast.h"
#include "FocusFrame.h"
#include "QtColor.h"
#include "TFont.h"
#include "WidgetAccessibility.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TPanel::TPanel(QWidget *parent) : QWidget(parent), m_font(new TFont(this))
{
    // What it draws changed: paint again.
    for (auto changed : {&TPanel::ColorChanged, &TPanel::CaptionChanged})
        connect(this, changed, this, qOverload<>(&QWidget::update));
    connect(m_font, &TFont::changed, this, qOverload<>(&QWidget::update));
    // The starting size counts as reported, so only departures from it are signalled.
    m_notifiedSize = size();
}

void TPanel::setColor(TColor color)
{
    if (!changeValue(m_color, color))
        return;
    // m_color is already the new one here, so the value read for assistive technology is current.
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent valueChanged(this, accessibleColourValue(*this));
        QAccessible::updateAccessibility(&valueChanged);
        QAccessibleEvent descriptionChanged(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&descriptionChanged);
    }
    emit ColorChanged();
}

void TPanel::setCaption(const QString &caption)
{
    if (changeValue(m_caption, caption))
        emit CaptionChanged();
}

void TPanel::setTag(int tag)
{
    if (changeValue(m_tag, tag))
        emit TagChanged();
}

void TPanel::setHeight(int height)
{
    // Too large a height is refused, not cut down: the old one stays. A negative one becomes 0.
    if (height > largestShownHeight(this))
        return;
    resizeTo(QSize(width(), std::max(0, height)));
}

void TPanel::setWidth(int width)
{
    if (width > largestShownWidth(this))
        return;
    resizeTo(QSize(std::max(0, width), height()));
}

void TPanel::resizeTo(const QSize &size)
{
    if (size == this->size())
        return;
    resize(size);
    // A hidden widget gets its resize event only when shown: align at once.
    realign(parentWidget());
    // For a visible panel resize() has already led here through resizeEvent(), and this call finds
    // no difference; for a hidden one it makes the report.
    notifySize();
}

void TPanel::notifySize()
{
    const QSize old = m_notifiedSize;
    // Stored before the signals go out, so a slot that resizes the panel is compared with this
    // size, not the older one.
    m_notifiedSize = size();
    if (old.height() != m_notifiedSize.height())
        emit HeightChanged();
    if (old.width() != m_notifiedSize.width())
        emit WidthChanged();
}

void TPanel::setBevelOuter(TBevelCut cut)
{
    m_bevelOuter = cut;
    update();
}

void TPanel::setBevelInner(TBevelCut cut)
{
    m_bevelInner = cut;
    update();
}

void TPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    notifySize();
}

void TPanel::keyPressEvent(QKeyEvent *event)
{
    const bool activates = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                           event->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, so that one is let through; Shift+Space goes to
    // the base class.
    if (!activates || event->modifiers() & ~Qt::KeypadModifier)
        return QWidget::keyPressEvent(event);
    // Repeats of a held key are consumed without another click.
    if (!event->isAutoRepeat())
        emit clicked();
}

void TPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    QWidget::mousePressEvent(event);
}

void TPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    // Dragging off the panel before letting go cancels the click.
    const bool click = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit clicked();
}

void TPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor fill = toQColor(m_color, palette());
    painter.fillRect(rect(), fill);
    QRect inner = rect();
    // Each bevel returns the rectangle left inside it, where the next bevel and then the caption
    // go.
    for (const TBevelCut cut : {m_bevelOuter, m_bevelInner}) {
        if (cut != bvNone)
            inner = drawBevel(painter, inner, cut == bvRaised, palette());
    }
    // In the caption's colour, which stands out from the fill.
    if (hasFocus())
        drawFocusFrame(painter, rect(), toQColor(m_font->color(), palette()));
    // Comes after the focus frame, so a panel without a caption still shows focus.
    if (m_caption.isEmpty() || inner.isEmpty())
        return;
    painter.setClipRect(inner);
    painter.setFont(m_font->toQFont(devicePixelRatioF()));
    // The font keeps its colour; only the drawing turns black or white where
    // that colour would not read on the fill (a light text under a dark palette).
    painter.setPen(readableOn(fill, toQColor(m_font->color(), palette())));
    painter.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, m_caption);
}
