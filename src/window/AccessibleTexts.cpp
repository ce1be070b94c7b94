/*
 * Walks the tables of pane parts and splitters in Layout.h, finds each widget by its object name
 * under the window and writes its accessible name, description and tooltip. The text patterns
 * carry a %1 for the pane number, so one row of the table serves every pane. The window's children
 * must exist before the call, since a widget that is not found is passed over silently.
 */
#include "AccessibleTexts.h"

#include "Layout.h"
#include "PaneKeys.h"
#include "TFontComboBox.h"
#include "TSpinButton.h"
#include "TfrmMain.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QWidget>

namespace {

// Takes a null widget, so the result of a lookup can be passed straight in.
void describe(QWidget *widget, const QString &name, const QString &description)
{
    if (!widget)
        return;
    widget->setAccessibleName(name);
    widget->setAccessibleDescription(description);
}

// The name, and the key when there is one: "Bold, pane 1 (Ctrl+B)".
QString tooltipOf(const QString &name, const QString &key)
{
    return key.isEmpty() ? name
                         : QCoreApplication::translate("AccessibleTexts", "%1 (%2)").arg(name, key);
}

QWidget *child(QWidget *window, const char *name)
{
    return window->findChild<QWidget *>(QString::fromLatin1(name));
}

// A null pattern, as for a part without a description, gives an empty string.
QString paneText(const char *pattern, int pane)
{
    return pattern ? layout::text(pattern).arg(pane) : QString();
}

// A size field's steps are a button of their own for assistive technology.
void describeSteps(QWidget *size, int pane)
{
    if (!size)
        return;
    describe(
        size->findChild<TSpinButton *>(),
        QCoreApplication::translate("AccessibleTexts", "Size steps, pane %1").arg(pane),
        QCoreApplication::translate(
            "AccessibleTexts", "Its upper-left half steps the size up, its lower-right half down"));
}

void describePane(QWidget *window, int pane)
{
    for (const layout::PanePart &part : layout::paneParts()) {
        if (!part.accessibleName)
            continue;
        // Panes count from 1 and the names from 0: pane 2 reads names[1].
        QWidget *widget = child(window, part.names[size_t(pane - 1)]);
        const QString name = paneText(part.accessibleName, pane);
        describe(widget, name, paneText(part.description, pane));
        if (widget && part.tooltip)
            widget->setToolTip(tooltipOf(name, paneKeyText(part, pane)));
        if (part.kind == layout::Kind::SizeField)
            describeSteps(widget, pane);
        if (auto *chooser = qobject_cast<TFontComboBox *>(widget))
            chooser->setFilterAccessibleName(
                QCoreApplication::translate("AccessibleTexts", "Filter faces, pane %1").arg(pane));
    }
}

// The main window is a frame, named by its title.
QAccessibleInterface *windowInterface(const QString &, QObject *object)
{
    // Returning null for other objects lets Qt go on to the other installed factories.
    if (auto *window = qobject_cast<TfrmMain *>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

} // namespace

void describeForAssistiveTechnology(QWidget *window)
{
    // The static's initialiser runs once in the process, so describing a second window does not
    // install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(windowInterface);
        return true;
    }();
    Q_UNUSED(installed);
    for (int pane = 1; pane <= layout::paneCount; ++pane)
        describePane(window, pane);
    for (const layout::SplitterPart &bar : layout::splitters()) {
        describe(
            child(window, bar.name),
            QCoreApplication::translate("AccessibleTexts", "Splitter, pane %1").arg(bar.resizes),
            QCoreApplication::translate("AccessibleTexts", "Drag to change the height of pane %1")
                .arg(bar.resizes));
    }
}
