/*
 * Filters events of guarded controls, passing wheel turns to the area's vertical scroll bar unless
 * the control has focus.
 */
#include "ScrollWheelGuard.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QWidget>

ScrollWheelGuard::ScrollWheelGuard(QAbstractScrollArea *area) : QObject(area), m_area(area) {}

void ScrollWheelGuard::guard(QWidget *control)
{
    // StrongFocus leaves out wheel focus; otherwise the turn itself could focus the control.
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(this);
}

bool ScrollWheelGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel || static_cast<QWidget *>(watched)->hasFocus())
        return false;
    QCoreApplication::sendEvent(m_area->verticalScrollBar(), event);
    return true;
}
