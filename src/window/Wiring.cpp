/*
 * Finds a wire's component by object name and accepts it only if its class and pane number suit
 * the wire's handler; names that fail are collected for a fatal message.
 */
#include "Wiring.h"

#include "TFontComboBox.h"
#include "TPanel.h"
#include "TRxSpinEdit.h"
#include "TSpeedButton.h"

#include <QtGlobal>

namespace {

// The default stands for the style buttons' handlers, so a new handler for another class needs its
// own case here.
bool hasKindFor(const QObject *component, layout::Handler handler)
{
    using layout::Handler;
    switch (handler) {
    case Handler::fontlistChange:
        return qobject_cast<const TFontComboBox *>(component);
    case Handler::SizeChange:
        return qobject_cast<const TRxSpinEdit *>(component);
    case Handler::backgoundClick:
    case Handler::ForegroundClick:
        return qobject_cast<const TPanel *>(component);
    default:
        return qobject_cast<const TSpeedButton *>(component);
    }
}

} // namespace

QObject *wiredComponent(const QObject &window, const layout::Wire &wire)
{
    auto *component = window.findChild<QObject *>(QString::fromLatin1(wire.component));
    if (!component || !hasKindFor(component, wire.handler))
        return nullptr;
    // A shared handler works without a pane number; for the others 0 means none, as panes count
    // from 1.
    if (!layout::isShared(wire.handler) && layout::paneOf(wire) == 0)
        return nullptr;
    return component;
}

QStringList missingWiredComponents(const QObject &window, std::span<const layout::Wire> wires)
{
    // A component with two failing wires is listed twice; the window's missingComponents() drops
    // such repeats.
    QStringList missing;
    for (const layout::Wire &wire : wires) {
        if (!wiredComponent(window, wire))
            missing << QString::fromLatin1(wire.component);
    }
    return missing;
}

void failMissingComponents(const QStringList &names)
{
    qFatal("The main window lacks the component(s) %s",
           qPrintable(names.join(QStringLiteral(", "))));
}
