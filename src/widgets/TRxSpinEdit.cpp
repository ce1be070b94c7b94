/*
 * Keeps the text itself as the only store of the number: typing, steps and setValue all change the
 * text, and each reader parses it again. Every textChanged is passed on as changed(). Steps and
 * setValue limit the number at once, while typed text may lie outside the range until the focus
 * moves to another control.
 */
#include "TRxSpinEdit.h"

#include "SizeText.h"
#include "TSpinButton.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

TRxSpinEdit::TRxSpinEdit(QWidget *parent) : QLineEdit(parent), m_button(new TSpinButton(this))
{
    // Composed input would bypass the check of typed characters.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Set before the connections below, so construction reports no change.
    setText(QStringLiteral("24"));
    connect(this, &QLineEdit::textChanged, this, &TRxSpinEdit::changed);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!QAccessible::isActive())
            return;
        QAccessibleValueChangeEvent event(this, int(value()));
        QAccessible::updateAccessibility(&event);
    });
    // The button emits pressed before its first step, so the field already has the focus when the
    // number changes.
    connect(m_button, &TSpinButton::pressed, this, [this] { setFocus(Qt::MouseFocusReason); });
    connect(m_button, &TSpinButton::stepUp, this, &TRxSpinEdit::stepUp);
    connect(m_button, &TSpinButton::stepDown, this, &TRxSpinEdit::stepDown);
    placeButton();
}

qint32 TRxSpinEdit::asInteger() const
{
    return sizeFieldValue(text());
}

void TRxSpinEdit::setValue(double value)
{
    // NaN is replaced first, as clamp would let it through and its conversion to an integer is
    // undefined.
    double limited = std::isnan(value) ? m_minValue : value;
    // clamp needs an upper bound not below the lower one; with MinValue 10 and MaxValue 5, every
    // value becomes 10.
    limited = std::clamp(limited, double(m_minValue), double(std::max(m_minValue, m_maxValue)));
    // nearbyint rounds halves to even in the default rounding mode.
    const auto whole = static_cast<qint64>(std::nearbyint(limited));
    // With the range 1 to 120, 2.5 shows as 2, 3.5 as 4 and 500 as 120.
    setText(QString::number(whole));
}

void TRxSpinEdit::stepBy(int delta)
{
    // Added in 64 bits, so a step up from 2147483647 cannot overflow. The limit applies to the
    // result: from a typed 500, a step down gives 499 and then 120.
    const qint64 next = qint64(asInteger()) + delta;
    const qint64 limited = std::clamp<qint64>(next, m_minValue, std::max(m_minValue, m_maxValue));
    setText(QString::number(limited));
}

void TRxSpinEdit::limitToRange()
{
    // Unreadable text stays as typed.
    const std::optional<qint32> typed = parseIntegerText(text());
    if (!typed)
        return;
    if (*typed < m_minValue)
        setText(QString::number(m_minValue));
    else if (*typed > m_maxValue)
        setText(QString::number(m_maxValue));
}

bool TRxSpinEdit::isAccepted(QChar c)
{
    // Control characters pass because Backspace and similar keys carry one as their text.
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' ||
           c.category() == QChar::Other_Control;
}

void TRxSpinEdit::refuse()
{
    QApplication::beep();
    emit beeped();
}

void TRxSpinEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        stepUp();
        return;
    case Qt::Key_Down:
        stepDown();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Dialog keys belong to the window; they are never inserted.
        event->ignore();
        return;
    default:
        break;
    }
    // Keys without text, such as Home, pass the check below, as all_of is true for an empty range.
    // Ctrl combinations skip it, so copy and select all still work.
    const QString text = event->text();
    if (event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) {
        // Menu and window shortcuts type nothing here.
        if (!text.isEmpty() && text.at(0).isPrint()) {
            event->ignore();
            return;
        }
    } else if (!(event->modifiers() & Qt::ControlModifier) &&
               !std::all_of(text.begin(), text.end(), isAccepted)) {
        refuse();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TRxSpinEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        selectAll();
}

void TRxSpinEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Only a move to another control of the window checks the range, not a
    // switch to another window or an opening menu.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        limitToRange();
}

void TRxSpinEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    placeButton();
}

void TRxSpinEdit::placeButton()
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    // The button is a square as high as the inside of the frame: height 24 and frame 2 give a side
    // of 20. The same width becomes the right text margin, so text never runs under the button.
    const int side = std::max(0, height() - 2 * frame);
    m_button->setGeometry(width() - frame - side, frame, side, side);
    setTextMargins(0, 0, side, 0);
}
