#pragma once

#include "ComparedPanes.h"

#include <QWidget>

class DifferenceListModel;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListView;
class QModelIndex;
class QScrollArea;
class QSlider;
class QTimer;

// Paints one page at its own size, on the page's white, with the marks of one difference
// highlighted; a pointer resting on a mark tells what differs there.
class PageCanvas : public QWidget {
    Q_OBJECT

public:
    explicit PageCanvas(QWidget *parent = nullptr);
    // The differences the page marks, for the words of its marks.
    void setPage(std::unique_ptr<Page> page, const QList<ClusterDifference> &differences = {});
    const Page *page() const { return m_page.get(); }
    QSize sizeHint() const override;

    // An index into the differences; -1 for none.
    void setHighlighted(qsizetype difference);
    qsizetype highlighted() const { return m_highlighted; }
    // The areas of a difference's marks, those on one line joined.
    QList<QRectF> areasOf(qsizetype difference) const;
    // What differs at a point of the page: the words of the mark there, one a line.
    QString toolTipAt(QPointF point) const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<Page> m_page;
    QList<ClusterDifference> m_differences;
    QList<DifferenceMark> m_marks;
    qsizetype m_highlighted = -1;
};

// The panes compared in one window: their proofs over each other or in aligned columns (or
// one below the other), following every change to the panes, and exported as PNG, PDF or SVG.
class CompareWindow : public QWidget {
    Q_OBJECT

public:
    CompareWindow(const QList<ComparedPane> &panes, QWidget *parent = nullptr);

    CompareView view() const;
    void setView(CompareView view);
    // The page of the current view, as shown and as exported.
    const Page *page() const;
    Comparison comparison() const;
    // Asks for a file and writes the current view to it; the file name's suffix, or the
    // filter chosen, gives the format.
    void exportPage();

    QComboBox *viewBox() const { return m_view; }
    QSlider *opacitySlider(int pane) const { return m_opacities.value(pane - 1); }
    QCheckBox *commonSizeBox() const { return m_common; }
    QDoubleSpinBox *sizeBox() const { return m_size; }
    PageCanvas *canvas() const { return m_canvas; }
    QScrollArea *scrollArea() const { return m_scroll; }
    QListView *differenceList() const { return m_list; }
    QLabel *differenceSummary() const { return m_summary; }

public slots:
    void refresh();

private:
    QSize initialSize() const;
    void buildControls();
    QWidget *buildDifferenceList();
    void rebuild();
    void showDifferences(const Comparison &compared);
    void showDifference(const QModelIndex &current);

    QList<ComparedPane> m_panes;
    QComboBox *m_view = nullptr;
    QCheckBox *m_common = nullptr;
    QDoubleSpinBox *m_size = nullptr;
    QDoubleSpinBox *m_scale = nullptr;
    QList<QSlider *> m_opacities;
    QLabel *m_note = nullptr;
    QScrollArea *m_scroll = nullptr;
    PageCanvas *m_canvas = nullptr;
    DifferenceListModel *m_differences = nullptr;
    QListView *m_list = nullptr;
    QLabel *m_summary = nullptr;
    QTimer *m_pending = nullptr;
};

// Asks for a file (a non-native dialog) and writes the page to it, PNGs at scale; tells the
// user when the file cannot be written.
void exportPageWithDialog(QWidget *parent, const Page &page, double scale);
