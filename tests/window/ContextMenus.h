#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QWidget>

// Opens the widget's context menu as the menu key does and picks the entry with the text;
// false when the menu has no such entry.
inline bool pickFromContextMenu(QWidget *widget, const QString &entry)
{
    bool found = false;
    QTimer::singleShot(0, widget, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions())
            if (action->text() == entry) {
                found = true;
                menu->close();
                action->trigger();
                return;
            }
        menu->close();
    });
    const QPoint inside = widget->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, inside, widget->mapToGlobal(inside));
    QApplication::sendEvent(widget, &event);
    return found;
}
