#pragma once

#include "ComparedPanes.h"

#include <QObject>
#include <QPointer>

class CompareWindow;
class QAction;
class QWidget;

// The main window's way to the comparison: "Compare panes" (Ctrl+Shift+C) opens the compare
// window, "Export…" writes the compare window's view when it is open and the panes one below
// the other otherwise; both in every sample's and proof's context menu.
class PaneComparison : public QObject {
    Q_OBJECT

public:
    PaneComparison(const QList<ComparedPane> &panes, QWidget *window);

    QAction *compareAction() const { return m_compare; }
    QAction *exportAction() const { return m_export; }
    // Null until first opened.
    CompareWindow *compareWindow() const;
    void openWindow();
    void exportView();

private:
    QList<ComparedPane> m_panes;
    QWidget *m_parent;
    QAction *m_compare;
    QAction *m_export;
    QPointer<CompareWindow> m_window;
};
