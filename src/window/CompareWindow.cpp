/*
 * Shows several panes' proofs as one page beside a list of their differences, and writes that page
 * to a file. A change to a pane or a control calls refresh(), which only starts a timer; rebuild()
 * then gathers a Comparison from the panes and controls, makes a page of it, hands it to the
 * canvas and updates the list. Choosing a row goes the other way, from the list through
 * showDifference() to the canvas's highlight and the scroll position. Canvas and list refer to a
 * difference by its index in the same Comparison, so both have to be given the new one in the same
 * rebuild.
 */
#include "CompareWindow.h"

#include "DifferenceList.h"
#include "PageWriter.h"
#include "PaneProof.h"
#include "TMemo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

PageCanvas::PageCanvas(QWidget *parent) : QWidget(parent)
{
    // A plain QWidget takes no focus by default; the canvas has to, because the scroll area around
    // it is given none.
    setFocusPolicy(Qt::StrongFocus);
}

// Takes ownership of the page, which may be null, and drops the old one. A highlighted index
// survives while it is in range, though it may now stand for another difference, so the caller
// sets the highlight again afterwards, as showDifferences() does.
void PageCanvas::setPage(std::unique_ptr<Page> page, const QList<ClusterDifference> &differences)
{
    m_page = std::move(page);
    m_differences = differences;
    m_marks = m_page ? m_page->marks() : QList<DifferenceMark>{};
    if (m_highlighted >= m_differences.size())
        m_highlighted = -1;
    // The scroll area does not resize its widget, so the canvas takes on the page's size itself;
    // the scroll bars get their range from it.
    resize(sizeHint());
    update();
}

void PageCanvas::setHighlighted(qsizetype difference)
{
    m_highlighted = difference >= 0 && difference < m_differences.size() ? difference : -1;
    update();
}

QList<QRectF> PageCanvas::areasOf(qsizetype difference) const
{
    QList<QRectF> areas;
    // Only the last area is looked at, so joining relies on the marks coming in order along a
    // line. With equal tops, a right edge at 12 and a next left edge at 12.3 leave a gap of 0.3,
    // and the two become one; a gap of 0.5 or another top starts a new area.
    for (const DifferenceMark &mark : m_marks) {
        if (mark.difference != difference)
            continue;
        // A cluster's glyphs come one after the other on their line: one area for them all.
        if (!areas.isEmpty() && areas.last().top() == mark.area.top() &&
            qAbs(areas.last().right() - mark.area.left()) < 0.5)
            areas.last() = areas.last().united(mark.area);
        else
            areas << mark.area;
    }
    return areas;
}

QString PageCanvas::toolTipAt(QPointF point) const
{
    // The first mark that holds the point wins. The bound check matters when a page with marks was
    // set without its differences: such marks have no words to show.
    for (const DifferenceMark &mark : m_marks)
        if (mark.area.contains(point) && mark.difference < m_differences.size())
            return m_differences[mark.difference].items.join(u'\n');
    return {};
}

bool PageCanvas::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const QString tip = toolTipAt(help->pos());
    // Hiding the tip here removes one left over from a mark the pointer has just quit; ignoring
    // the event lets it go on to the parent widget.
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), tip, this);
    }
    return true;
}

// toSize() rounds to the nearest pixel, so a page 300.4 wide would be cut at 300; the added pixel
// makes it 301. Without a page the canvas keeps a small fixed size.
QSize PageCanvas::sizeHint() const
{
    return m_page ? m_page->size().toSize() + QSize(1, 1) : QSize(200, 100);
}

void PageCanvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The scroll area shows a part of the page: lines outside the clip are not drawn.
    painter.setClipRegion(event->region());
    if (!m_page)
        return;
    m_page->paint(painter);
    if (m_highlighted < 0)
        return;
    // Drawn over the page, never into it: an export stays as the page is.
    const QColor highlight = palette().color(QPalette::Highlight);
    painter.setPen(QPen(highlight, 2));
    painter.setBrush(Qt::NoBrush);
    // Each frame stands 2 pixels outside its area, so the 2-pixel pen, centred on that line, does
    // not cover the area itself.
    for (const QRectF &area : areasOf(m_highlighted))
        painter.drawRect(area.adjusted(-2, -2, 2, 2));
    for (const DifferenceMark &mark : m_marks)
        if (mark.difference == m_highlighted)
            painter.fillRect(mark.bar, highlight);
}

// The timer is made in the initialiser list because the controls and panes connected below reach
// it through refresh(). The panes' proofs and samples are read anew at each rebuild, so they have
// to live as long as the window is in use.
CompareWindow::CompareWindow(const QList<ComparedPane> &panes, QWidget *parent)
    : QWidget(parent, Qt::Window), m_panes(panes), m_pending(new QTimer(this))
{
    setObjectName(QStringLiteral("ComparePanes"));
    setWindowTitle(tr("Compare panes"));
    // Changes come in bursts (a keystroke changes text and maybe font): one rebuild each.
    m_pending->setSingleShot(true);
    // Zero means the next pass of the event loop. Starting a timer that already runs only restarts
    // it, so changes made in one go end in a single rebuild.
    m_pending->setInterval(0);
    connect(m_pending, &QTimer::timeout, this, &CompareWindow::rebuild);
    buildControls();
    for (const ComparedPane &pane : m_panes) {
        connect(pane.proof, &PaneProof::fontChanged, this, &CompareWindow::refresh);
        connect(pane.proof, &PaneProof::settingsChanged, this, &CompareWindow::refresh);
        connect(pane.sample->document(), &QTextDocument::contentsChanged, this,
                &CompareWindow::refresh);
    }
    resize(initialSize());
    // Called directly and not through the timer, so the window has its page as soon as it is
    // constructed; it needs the widgets made by buildControls().
    rebuild();
}

QSize CompareWindow::initialSize() const
{
    // Room for a whole page beside the list, but never more than the screen holds (at a
    // display scale of 2 a page's width is most of a screen).
    const QSize wanted(1420, 720);
    const QScreen *shownOn = screen();
    if (!shownOn)
        return wanted;
    // With 1280 by 800 available the limit is 1216 by 760, so the window opens at 1216 by 720:
    // each side is cut on its own.
    return wanted.boundedTo(shownOn->availableGeometry().size() * 0.95);
}

// Each control gets its starting value before its signal is connected, so that filling in the
// window asks for no rebuild.
void CompareWindow::buildControls()
{
    auto *bar = new QHBoxLayout;
    auto *viewLabel = new QLabel(tr("&View:"), this);
    m_view = new QComboBox(this);
    // The enum value travels as the item's data, so view() and setView() depend neither on the
    // order of the items nor on their translated text.
    m_view->addItem(tr("Overlay"), int(CompareView::Overlay));
    m_view->addItem(tr("Columns"), int(CompareView::Columns));
    m_view->addItem(tr("Panes"), int(CompareView::Panes));
    m_view->setAccessibleName(tr("View"));
    viewLabel->setBuddy(m_view);
    bar->addWidget(viewLabel);
    bar->addWidget(m_view);
    connect(m_view, &QComboBox::currentIndexChanged, this, &CompareWindow::refresh);

    m_common = new QCheckBox(tr("Common &size:"), this);
    m_common->setChecked(true);
    m_size = new QDoubleSpinBox(this);
    // The lower end must stay above 0, because comparisonOf() takes a common size of 0 to mean
    // that each pane keeps its own.
    m_size->setRange(4, 400);
    m_size->setValue(36);
    m_size->setSuffix(tr(" px"));
    m_size->setAccessibleName(tr("Common size"));
    bar->addWidget(m_common);
    bar->addWidget(m_size);
    connect(m_common, &QCheckBox::toggled, m_size, &QWidget::setEnabled);
    connect(m_common, &QCheckBox::toggled, this, &CompareWindow::refresh);
    connect(m_size, &QDoubleSpinBox::valueChanged, this, &CompareWindow::refresh);

    // The opacities have a row of their own, so that at large display scales the sliders
    // keep a width a pointer can use instead of being squeezed by the other controls.
    auto *opacities = new QHBoxLayout;
    opacities->addWidget(new QLabel(tr("Opacity in the overlay:"), this));
    for (int pane = 1; pane <= m_panes.size(); ++pane) {
        auto *label = new QLabel(tr("Pane &%1:").arg(pane), this);
        auto *slider = new QSlider(Qt::Horizontal, this);
        slider->setRange(0, 100);
        slider->setValue(100);
        slider->setMinimumWidth(80);
        slider->setMaximumWidth(160);
        slider->setAccessibleName(tr("Opacity of pane %1").arg(pane));
        slider->setToolTip(tr("Opacity of pane %1 in the overlay").arg(pane));
        label->setBuddy(slider);
        opacities->addWidget(label);
        opacities->addWidget(slider);
        connect(slider, &QSlider::valueChanged, this, &CompareWindow::refresh);
        // Appended in pane order: comparison() passes the values on by position, and
        // opacitySlider() finds pane 1 at index 0.
        m_opacities << slider;
    }
    opacities->addStretch();

    bar->addStretch();
    auto *scaleLabel = new QLabel(tr("PNG s&cale:"), this);
    m_scale = new QDoubleSpinBox(this);
    m_scale->setRange(0.25, 16);
    m_scale->setValue(1);
    m_scale->setAccessibleName(tr("Scale of an exported PNG"));
    scaleLabel->setBuddy(m_scale);
    auto *exportButton = new QPushButton(tr("&Export\u2026"), this);
    exportButton->setObjectName(QStringLiteral("CompareExport"));
    connect(exportButton, &QPushButton::clicked, this, &CompareWindow::exportPage);
    bar->addWidget(scaleLabel);
    bar->addWidget(m_scale);
    bar->addWidget(exportButton);
    // Tab goes along the first row, then along the opacities' row below it.
    setTabOrder(m_size, m_scale);
    setTabOrder(m_scale, exportButton);

    m_note = new QLabel(this);
    m_note->setWordWrap(true);
    m_note->hide();
    // Made without a parent, since setWidget() below hands it to the scroll area, which then owns
    // it.
    m_canvas = new PageCanvas;
    m_canvas->setAccessibleName(tr("Comparison of the panes"));
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_canvas);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // The page is the one Tab stop, and its keys still scroll: they go on to the scroll area.
    // A scroll area in the Tab order also made Tab into the page jump to its middle.
    m_scroll->setFocusPolicy(Qt::NoFocus);

    auto *split = new QSplitter(Qt::Horizontal, this);
    split->setChildrenCollapsible(false);
    split->addWidget(m_scroll);
    split->addWidget(buildDifferenceList());
    // Only the page's side has a stretch factor, so extra width goes to the page and the list
    // keeps its own.
    split->setStretchFactor(0, 1);
    split->setSizes({800, 280});

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(opacities);
    layout->addWidget(m_note);
    layout->addWidget(split, 1);
}

QWidget *CompareWindow::buildDifferenceList()
{
    auto *panel = new QWidget(this);
    m_summary = new QLabel(panel);
    m_summary->setObjectName(QStringLiteral("DifferenceSummary"));
    m_summary->setWordWrap(true);
    m_differences = new DifferenceListModel(this);
    m_list = new QListView(panel);
    m_list->setObjectName(QStringLiteral("DifferenceList"));
    m_list->setModel(m_differences);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets the view measure one row for all of them, which holds only while every row has the same
    // height.
    m_list->setUniformItemSizes(true);
    m_list->setAccessibleName(tr("Differences"));
    m_summary->setBuddy(m_list);
    // Has to come after setModel(), which gives the view a new selection model; a connection made
    // earlier would be to the old one.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CompareWindow::showDifference);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_summary);
    layout->addWidget(m_list, 1);
    return panel;
}

CompareView CompareWindow::view() const
{
    return CompareView(m_view->currentData().toInt());
}

// A change of index emits currentIndexChanged and so asks for a rebuild; setting the view already
// chosen does nothing.
void CompareWindow::setView(CompareView view)
{
    m_view->setCurrentIndex(m_view->findData(int(view)));
}

// Carries out a waiting rebuild first, so a caller that has just changed a control gets the page
// that goes with it. The canvas owns the result and replaces it at the next rebuild; it is null
// when there is no face to show.
const Page *CompareWindow::page() const
{
    if (m_pending->isActive())
        const_cast<CompareWindow *>(this)->rebuild();
    return m_canvas->page();
}

// Sliders count in percent, the comparison from 0 to 1: 45 becomes 0.45. With the common size
// switched off, 0 stands in for the field's value.
Comparison CompareWindow::comparison() const
{
    QList<double> opacities;
    for (const QSlider *slider : m_opacities)
        opacities << slider->value() / 100.0;
    return comparisonOf(m_panes, m_common->isChecked() ? m_size->value() : 0, opacities);
}

void CompareWindow::refresh()
{
    m_pending->start();
}

void CompareWindow::rebuild()
{
    // When page() gets here ahead of the timer, this drops the waiting call, which would only
    // build the same page again.
    m_pending->stop();
    const Comparison compared = comparison();
    m_note->setText(compared.notes.join(u'\n'));
    m_note->setVisible(!compared.notes.isEmpty());
    // The canvas comes before the list, because updating the list sets a highlight, which is
    // checked against the canvas's differences and scrolled to by its marks.
    m_canvas->setPage(pageOf(compared, view()), compared.differences);
    showDifferences(compared);
}

void CompareWindow::showDifferences(const Comparison &compared)
{
    m_summary->setText(DifferenceListModel::summaryOf(compared));
    m_list->setAccessibleDescription(m_summary->text());
    // Text and position are read before setDifferences() replaces the rows they come from. The
    // index is a copy, so it still tells afterwards whether something had been chosen.
    const QModelIndex current = m_list->currentIndex();
    const QString text = current.data().toString();
    const qsizetype position = m_differences->positionAt(current.row());
    m_differences->setDifferences(compared.differences);
    if (!current.isValid() || m_list->currentIndex().isValid()) {
        // Nothing chosen, or the same rows: the highlight follows onto the new page.
        m_canvas->setHighlighted(m_differences->differenceAt(m_list->currentIndex().row()));
        return;
    }
    // The rows changed: the same difference stays chosen while it is still there.
    const int row = m_differences->rowOf(text, position);
    // Making the row current runs showDifference(), which sets the highlight and scrolls to it;
    // without a row the old highlight has to be cleared here.
    if (row >= 0)
        m_list->setCurrentIndex(m_differences->index(row));
    else
        m_canvas->setHighlighted(-1);
}

void CompareWindow::showDifference(const QModelIndex &current)
{
    const qsizetype difference =
        m_differences->differenceAt(current.isValid() ? current.row() : -1);
    m_canvas->setHighlighted(difference);
    const QList<QRectF> areas = m_canvas->areasOf(difference);
    if (areas.isEmpty())
        return;
    // Starts from the first area and adds others while the whole still fits, 40 being the two
    // margins of 20 used below. In a viewport 500 high the limit is 460: areas 30 high at 0, 400
    // and 900 give 430 with the second, which is taken, and 930 with the third, which is left out.
    QRectF shown = areas.constFirst();
    for (const QRectF &area : areas)
        if (shown.united(area).height() < m_scroll->viewport()->height() - 40)
            shown = shown.united(area);
    const QPointF centre = shown.center();
    m_scroll->ensureVisible(int(centre.x()), int(centre.y()), int(shown.width() / 2) + 20,
                            int(shown.height() / 2) + 20);
}

void CompareWindow::exportPage()
{
    if (const Page *shown = page())
        exportPageWithDialog(this, *shown, m_scale->value());
}

namespace {

// The folder of this session's last export, so that a series of exports lands together.
QString &lastExportFolder()
{
    // Returned by reference, so the exporter stores a new folder by assigning to the call; it is
    // empty until then.
    static QString folder;
    return folder;
}

// Where the export dialog opens: the last export's folder, else the user's pictures
// folder, else home; never the folder the program happened to be started in.
QString exportFolder()
{
    // The folder is checked each time, as it may have been removed since the last export.
    if (!lastExportFolder().isEmpty() && QFileInfo(lastExportFolder()).isDir())
        return lastExportFolder();
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

} // namespace

void exportPageWithDialog(QWidget *parent, const Page &page, double scale)
{
    QFileDialog dialog(parent, QCoreApplication::translate("CompareWindow", "Export comparison"));
    dialog.setObjectName(QStringLiteral("ExportDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList filters{QCoreApplication::translate("CompareWindow", "PNG image (*.png)"),
                              QCoreApplication::translate("CompareWindow", "PDF (*.pdf)"),
                              QCoreApplication::translate("CompareWindow", "SVG (*.svg)")};
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QStringLiteral("png"));
    dialog.setDirectory(exportFolder());
    // Without a suffix, so that the format chosen in the dialog gives it one.
    dialog.selectFile(QCoreApplication::translate("CompareWindow", "comparison"));
    // The suffixes stand in the same order as the filters: choosing the PDF filter, index 1, gives
    // "pdf". The new default then applies to a name typed without a suffix.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, filters](const QString &f) {
                         const QStringList suffixes{QStringLiteral("png"), QStringLiteral("pdf"),
                                                    QStringLiteral("svg")};
                         dialog.setDefaultSuffix(suffixes.value(filters.indexOf(f)));
                     });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString path = dialog.selectedFiles().constFirst();
    // The dialog adds its default suffix only to a name that has none. A name such as "faces.v2"
    // comes back as typed, and if its ending is no page format it becomes "faces.v2.png".
    if (!pageFormatOf(path))
        path += u'.' + dialog.defaultSuffix();
    // Stored before writing, so the next dialog opens here even when this export fails.
    lastExportFolder() = QFileInfo(path).absolutePath();
    const QString problem = writePage(page, path, scale);
    if (!problem.isEmpty())
        QMessageBox::warning(
            parent, QCoreApplication::translate("CompareWindow", "Export"),
            QCoreApplication::translate("CompareWindow", "Cannot write %1: %2").arg(path, problem));
}
