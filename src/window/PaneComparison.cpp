/*
 * Makes one pair of actions and adds that same pair to the menus of each listed pane's sample and
 * proof. Triggering them leads to openWindow, which keeps reusing a single window, or to
 * exportView. What exportView writes depends on whether that window is visible at that moment.
 */
#include "PaneComparison.h"

#include "CompareWindow.h"
#include "PaneProof.h"
#include "ProofPane.h"
#include "ProofView.h"
#include "TMemo.h"

#include <QAction>

PaneComparison::PaneComparison(const QList<ComparedPane> &panes, QWidget *window)
    : QObject(window), m_panes(panes), m_parent(window), m_compare(new QAction(this)),
      m_export(new QAction(this))
{
    m_compare->setObjectName(QStringLiteral("ComparePanesAction"));
    m_compare->setText(tr("Compare panes\u2026"));
    m_compare->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    m_compare->setShortcutContext(Qt::WindowShortcut);
    m_compare->setShortcutVisibleInContextMenu(true);
    window->addAction(m_compare);
    connect(m_compare, &QAction::triggered, this, &PaneComparison::openWindow);
    m_export->setObjectName(QStringLiteral("ExportAction"));
    m_export->setText(tr("Export\u2026"));
    connect(m_export, &QAction::triggered, this, &PaneComparison::exportView);
    for (const ComparedPane &pane : m_panes) {
        for (QAction *action : {m_compare, m_export}) {
            pane.sample->addContextAction(action);
            pane.proof->addProofAction(action);
        }
    }
}

CompareWindow *PaneComparison::compareWindow() const
{
    return m_window;
}

void PaneComparison::openWindow()
{
    // The QPointer turns null if the window is deleted, so a new one is then made instead of a
    // dead one shown.
    if (!m_window)
        m_window = new CompareWindow(m_panes, m_parent);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void PaneComparison::exportView()
{
    if (m_window && m_window->isVisible()) {
        m_window->exportPage();
        return;
    }
    // A hidden compare window counts as closed here. When pageOf gives no page, no export dialog
    // opens.
    if (const auto page = pageOf(comparisonOf(m_panes, 0), CompareView::Panes))
        exportPageWithDialog(m_parent, *page, 1);
}
