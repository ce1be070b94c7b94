/*
 * Turns the shortcut texts of the pane table into QShortcut objects on the main window. A text
 * with "%1" yields one shortcut per pane, with the pane number filled in; a text without it yields
 * a single shortcut that acts on the pane holding the focus. Either kind ends in work, which
 * clicks a speed button and gives the focus to other components.
 */
#include "PaneKeys.h"

#include "CoverageMark.h"
#include "TFontComboBox.h"
#include "TMemo.h"
#include "TRxSpinEdit.h"
#include "TSpeedButton.h"
#include "TfrmMain.h"

#include <QKeySequence>
#include <QShortcut>
#include <variant>

namespace {

bool isPanesOwn(const layout::PanePart &part)
{
    return QString::fromLatin1(part.shortcut).contains(QStringLiteral("%1"));
}

QKeySequence keyOf(const layout::PanePart &part, int pane)
{
    QString text = QString::fromLatin1(part.shortcut);
    // For example, "Alt+%1" with pane 2 becomes "Alt+2". A text without the placeholder skips arg,
    // and pane has no effect on it.
    if (isPanesOwn(part))
        text = text.arg(pane);
    return QKeySequence(text, QKeySequence::PortableText);
}

QWidget *partIn(const Pane &pane, const layout::PanePart &part)
{
    // The variant holds pointers to members of different component types; the stated return type
    // brings them all to QWidget *.
    return std::visit([&](auto member) -> QWidget * { return pane.*member; }, part.member);
}

// The pane whose components hold the focus, 0 when none does.
int focusedPane(const TfrmMain &window)
{
    const QWidget *focus = window.focusWidget();
    for (int number = 1; number <= layout::paneCount; ++number) {
        const QWidget *frame = window.pane(number).frame;
        if (focus && (focus == frame || frame->isAncestorOf(focus)))
            return number;
    }
    return 0;
}

void work(QWidget *component)
{
    if (auto *button = qobject_cast<TSpeedButton *>(component))
        button->click();
    else if (component)
        component->setFocus(Qt::ShortcutFocusReason);
}

} // namespace

QString paneKeyText(const layout::PanePart &part, int pane)
{
    return part.shortcut ? keyOf(part, pane).toString(QKeySequence::NativeText) : QString();
}

void installPaneKeys(TfrmMain &window)
{
    for (const layout::PanePart &part : layout::paneParts()) {
        if (!part.shortcut)
            continue;
        // The same key on several shortcuts of one window would be ambiguous and activate none of
        // them, so the panes share one. The 1 passed to keyOf is a mere filler.
        if (!isPanesOwn(part)) {
            // The handlers keep a reference to the table row, so the rows must outlive the window.
            QObject::connect(new QShortcut(keyOf(part, 1), &window), &QShortcut::activated, &window,
                             [&window, &part] {
                                 if (const int number = focusedPane(window))
                                     work(partIn(window.pane(number), part));
                             });
            continue;
        }
        for (int number = 1; number <= layout::paneCount; ++number) {
            QObject::connect(new QShortcut(keyOf(part, number), &window), &QShortcut::activated,
                             &window,
                             [&window, &part, number] { work(partIn(window.pane(number), part)); });
        }
    }
}
