#include "CompareWindow.h"

#include "PageWriter.h"
#include "PaneProof.h"
#include "TMemo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

PageCanvas::PageCanvas(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void PageCanvas::setPage(std::unique_ptr<Page> page)
{
    m_page = std::move(page);
    resize(sizeHint());
    update();
}

QSize PageCanvas::sizeHint() const
{
    return m_page ? m_page->size().toSize() + QSize(1, 1) : QSize(200, 100);
}

void PageCanvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The scroll area shows a part of the page: lines outside the clip are not drawn.
    painter.setClipRegion(event->region());
    if (m_page)
        m_page->paint(painter);
}

CompareWindow::CompareWindow(const QList<ComparedPane> &panes, QWidget *parent)
    : QWidget(parent, Qt::Window), m_panes(panes), m_pending(new QTimer(this))
{
    setObjectName(QStringLiteral("ComparePanes"));
    setWindowTitle(tr("Compare panes"));
    // Changes come in bursts (a keystroke changes text and maybe font): one rebuild each.
    m_pending->setSingleShot(true);
    m_pending->setInterval(0);
    connect(m_pending, &QTimer::timeout, this, &CompareWindow::rebuild);
    buildControls();
    for (const ComparedPane &pane : m_panes) {
        connect(pane.proof, &PaneProof::fontChanged, this, &CompareWindow::refresh);
        connect(pane.proof, &PaneProof::settingsChanged, this, &CompareWindow::refresh);
        connect(pane.sample->document(), &QTextDocument::contentsChanged, this,
                &CompareWindow::refresh);
    }
    resize(1100, 700);
    rebuild();
}

void CompareWindow::buildControls()
{
    auto *bar = new QHBoxLayout;
    auto *viewLabel = new QLabel(tr("&View:"), this);
    m_view = new QComboBox(this);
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
    m_size->setRange(4, 400);
    m_size->setValue(36);
    m_size->setSuffix(tr(" px"));
    m_size->setAccessibleName(tr("Common size"));
    bar->addWidget(m_common);
    bar->addWidget(m_size);
    connect(m_common, &QCheckBox::toggled, m_size, &QWidget::setEnabled);
    connect(m_common, &QCheckBox::toggled, this, &CompareWindow::refresh);
    connect(m_size, &QDoubleSpinBox::valueChanged, this, &CompareWindow::refresh);

    for (int pane = 1; pane <= m_panes.size(); ++pane) {
        auto *label = new QLabel(tr("Pane &%1:").arg(pane), this);
        auto *slider = new QSlider(Qt::Horizontal, this);
        slider->setRange(0, 100);
        slider->setValue(100);
        slider->setMaximumWidth(100);
        slider->setAccessibleName(tr("Opacity of pane %1").arg(pane));
        slider->setToolTip(tr("Opacity of pane %1 in the overlay").arg(pane));
        label->setBuddy(slider);
        bar->addWidget(label);
        bar->addWidget(slider);
        connect(slider, &QSlider::valueChanged, this, &CompareWindow::refresh);
        m_opacities << slider;
    }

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

    m_note = new QLabel(this);
    m_note->setWordWrap(true);
    m_note->hide();
    m_canvas = new PageCanvas;
    m_canvas->setAccessibleName(tr("Comparison of the panes"));
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_canvas);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_note);
    layout->addWidget(m_scroll, 1);
}

CompareView CompareWindow::view() const
{
    return CompareView(m_view->currentData().toInt());
}

void CompareWindow::setView(CompareView view)
{
    m_view->setCurrentIndex(m_view->findData(int(view)));
}

const Page *CompareWindow::page() const
{
    if (m_pending->isActive())
        const_cast<CompareWindow *>(this)->rebuild();
    return m_canvas->page();
}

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
    m_pending->stop();
    const Comparison compared = comparison();
    m_note->setText(compared.notes.join(u'\n'));
    m_note->setVisible(!compared.notes.isEmpty());
    m_canvas->setPage(pageOf(compared, view()));
}

void CompareWindow::exportPage()
{
    if (const Page *shown = page())
        exportPageWithDialog(this, *shown, m_scale->value());
}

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
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, filters](const QString &f) {
                         const QStringList suffixes{QStringLiteral("png"), QStringLiteral("pdf"),
                                                    QStringLiteral("svg")};
                         dialog.setDefaultSuffix(suffixes.value(filters.indexOf(f)));
                     });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString path = dialog.selectedFiles().constFirst();
    if (!pageFormatOf(path))
        path += u'.' + dialog.defaultSuffix();
    const QString problem = writePage(page, path, scale);
    if (!problem.isEmpty())
        QMessageBox::warning(
            parent, QCoreApplication::translate("CompareWindow", "Export"),
            QCoreApplication::translate("CompareWindow", "Cannot write %1: %2").arg(path, problem));
}
