/*
 * Ties the proof view to its bar and to two popups for features and axes. The setters store the
 * face, the size and the wanted settings, and applyStyle() turns them into a fresh StyledFont for
 * the view; an edit in a panel comes back through takeFeatures() or takeAxes(), takes the same
 * path and then emits settingsChanged(). Popups are built on first use, and m_panelsStale marks
 * that their rows may no longer match the face or settings, so fillPanels() has to run before a
 * panel is shown or handed out. describe() rewrites the bar when the face or the pane number
 * changes.
 */
#include "ProofPane.h"

#include "AxisPanel.h"
#include "FeaturePanel.h"
#include "ProofView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A panel that pops up under its button, closes on Escape or a click outside, and gives the
// focus back to the button.
class PopupFrame : public QFrame {
public:
    // The panels scroll their own rows.
    PopupFrame(QWidget *content, QWidget *parent) : QFrame(parent, Qt::Popup), m_content(content)
    {
        setFrameShape(QFrame::StyledPanel);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(2, 2, 2, 2);
        column->addWidget(content);
    }

    // As large as the rows want, within two thirds of the screen.
    QSize fittingSize(const QRect &screen) const
    {
        QSize wanted = m_content->sizeHint();
        // A scroll area's own size hint is bounded, so the hint of the rows inside is taken as
        // well, with some room added around them.
        for (auto *scroll : m_content->findChildren<QScrollArea *>()) {
            if (QWidget *rows = scroll->widget())
                wanted = wanted.expandedTo(rows->sizeHint() + QSize(32, 48));
        }
        // On an available area of 1920 by 1080 the limits are 1280 by 720; a narrow panel is still
        // given 460.
        return {std::clamp(wanted.width(), 460, screen.width() * 2 / 3),
                std::min(wanted.height() + 8, screen.height() * 2 / 3)};
    }

    // The keyboard starts at the content's first control.
    void focusFirst(QWidget *first)
    {
        if (first)
            first->setFocus(Qt::PopupFocusReason);
        else
            focusNextChild();
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape) {
            close();
            return;
        }
        QFrame::keyPressEvent(event);
    }

private:
    QWidget *m_content;
};

// A one-line label that gives way to its neighbours and shows what fits, with an ellipsis.
class ElidedLabel : public QLabel {
public:
    using QLabel::QLabel;
    // A minimum width of 0 lets the layout squeeze the label below the width of its text.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    // Only the drawing is shortened: text() keeps the whole string, which barText() relies on.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        const QRect area = contentsRect();
        painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft,
                         fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
    }
};

template <typename Setting> QSet<QByteArray> tagsOf(const QList<Setting> &facts)
{
    QSet<QByteArray> tags;
    for (const Setting &fact : facts)
        tags.insert(fact.tag);
    return tags;
}

// The kept settings the face does not take, then the panel's for those it does.
template <typename Setting, typename Fact>
QList<Setting> merged(const QList<Setting> &kept, const QList<Fact> &facts,
                      const QList<Setting> &fromPanel)
{
    const QSet<QByteArray> faceTags = tagsOf(facts);
    QList<Setting> settings;
    // Tags of the face come from the panel alone, so one set back to its default disappears from
    // the list. With smcp and ss05 kept, a face that has smcp and liga, and a panel giving liga,
    // the result is ss05 and liga.
    for (const Setting &setting : kept) {
        if (!faceTags.contains(setting.tag))
            settings.append(setting);
    }
    settings.append(fromPanel);
    return settings;
}

QToolButton *barButton(const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

} // namespace

ProofPane::ProofPane(QWidget *parent) : QWidget(parent), m_view(new ProofView(this))
{
    // Makes the labels and buttons that setPane() and describe() write to, so it comes first.
    buildBar();
    setPane(1);
}

void ProofPane::buildBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ProofBar"));
    bar->setAutoFillBackground(true);
    bar->setBackgroundRole(QPalette::AlternateBase);
    m_title = new ElidedLabel(bar);
    m_title->setTextFormat(Qt::PlainText);
    m_notesLabel = new ElidedLabel(bar);
    m_notesLabel->setTextFormat(Qt::PlainText);
    QFont emphasis = m_notesLabel->font();
    emphasis.setItalic(true);
    m_notesLabel->setFont(emphasis);
    m_featuresButton = barButton(tr("Features"), bar);
    m_axesButton = barButton(tr("Axes"), bar);
    m_editButton = barButton(tr("Edit text"), bar);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 0, 2, 0);
    row->setSpacing(2);
    row->addWidget(m_title, 3);
    row->addWidget(m_notesLabel, 2);
    row->addWidget(m_featuresButton);
    row->addWidget(m_axesButton);
    row->addWidget(m_editButton);
    m_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_notesLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addWidget(m_view, 1);
    connect(m_editButton, &QToolButton::clicked, this, &ProofPane::editRequested);
    connect(m_featuresButton, &QToolButton::clicked, this, [this] {
        // Built here as well as in fillPanels(), because m_featurePopup is read as an argument
        // before showPopup() runs.
        buildPopups();
        showPopup(m_featurePopup, m_featuresButton);
    });
    connect(m_axesButton, &QToolButton::clicked, this, [this] {
        buildPopups();
        showPopup(m_axisPopup, m_axesButton);
    });
}

// The popups and their panels are made when first asked for: a start makes none, and the
// window they belong to is polished and shown without them.
void ProofPane::buildPopups()
{
    // Both popups and both panels are made together, so one pointer stands for all four.
    if (m_featurePopup)
        return;
    m_featurePanel = new FeaturePanel;
    m_axisPanel = new AxisPanel;
    // Adding the panel to the frame's layout makes it the frame's child, and the frame is a child
    // of the pane, so neither needs deleting by hand.
    m_featurePopup = new PopupFrame(m_featurePanel, this);
    m_axisPopup = new PopupFrame(m_axisPanel, this);
    connect(m_featurePanel, &FeaturePanel::settingsChanged, this, &ProofPane::takeFeatures);
    connect(m_axisPanel, &AxisPanel::positionsChanged, this, &ProofPane::takeAxes);
    m_panelsStale = true;
    namePopups();
}

void ProofPane::namePopups()
{
    // setPane() runs in the constructor, before there are popups; buildPopups() calls this again
    // once they exist.
    if (!m_featurePopup)
        return;
    m_featurePanel->setPane(m_pane);
    m_axisPanel->setPane(m_pane);
    m_featurePopup->setAccessibleName(tr("Features, pane %1").arg(m_pane));
    m_axisPopup->setAccessibleName(tr("Axes, pane %1").arg(m_pane));
}

// The panels' rows are made when first shown for a face: a start with proofs on makes none.
void ProofPane::fillPanels()
{
    buildPopups();
    if (!m_panelsStale)
        return;
    // Several changes of face or settings before the next opening cost one filling of the rows.
    m_panelsStale = false;
    m_featurePanel->setFeatures(m_facts.features, m_features);
    m_axisPanel->setAxes(m_facts.axes, m_facts.instances, m_axes);
}

void ProofPane::showPopup(QFrame *popup, QToolButton *under)
{
    // The rows have to be there before fittingSize() measures them.
    fillPanels();
    const QRect screen = under->screen()->availableGeometry();
    const QSize size = static_cast<PopupFrame *>(popup)->fittingSize(screen);
    // The popup's right edge lines up with the button's: for a button 80 wide and a popup 500 wide
    // it starts 420 to the left of the button.
    QPoint at = under->mapToGlobal(QPoint(under->width() - size.width(), under->height()));
    at.setX(std::clamp(at.x(), screen.left(), screen.right() - size.width()));
    if (at.y() + size.height() > screen.bottom())
        at.setY(under->mapToGlobal(QPoint(0, 0)).y() - size.height());
    popup->setGeometry(QRect(at, size));
    popup->show();
    popup->activateWindow();
    static_cast<PopupFrame *>(popup)->focusFirst(
        popup == m_featurePopup ? m_featurePanel->firstControl() : m_axisPanel->firstControl());
}

void ProofPane::setPane(int pane)
{
    m_pane = pane;
    namePopups();
    m_view->setAccessibleName(tr("Exact proof, pane %1").arg(pane));
    m_featuresButton->setAccessibleName(tr("Features, pane %1").arg(pane));
    m_featuresButton->setToolTip(
        tr("Turn the OpenType features of the face in pane %1 on or off").arg(pane));
    m_axesButton->setAccessibleName(tr("Axes, pane %1").arg(pane));
    m_editButton->setAccessibleName(tr("Edit text, pane %1").arg(pane));
    m_editButton->setToolTip(tr("Back to the editable sample of pane %1 (Ctrl+E)").arg(pane));
    describe();
}

void ProofPane::setDocument(QTextDocument *document)
{
    m_view->setDocument(document);
}

void ProofPane::setFace(std::shared_ptr<const ProofFace> face, const QString &description,
                        const QStringList &notes)
{
    // The comparison comes before m_face is replaced. For the same face the facts and the filled
    // panels stay valid, and only the texts and the styled font are renewed.
    const bool sameFace = face == m_face;
    m_face = std::move(face);
    m_description = description;
    m_notes = notes;
    if (!sameFace) {
        m_facts = m_face ? factsOf(*m_face) : FontFacts{};
        m_panelsStale = true;
    }
    m_view->setMessage(QString());
    applyStyle();
    describe();
}

// m_features and m_axes are left alone, so they apply again once a face arrives. Without a font
// the view draws the message, which also stands in the bar as the only note.
void ProofPane::setFaceError(const QString &message)
{
    m_face.reset();
    m_facts = {};
    m_description.clear();
    m_notes = QStringList(message);
    m_panelsStale = true;
    m_view->setFont(nullptr);
    m_view->setMessage(message);
    describe();
}

void ProofPane::setPixelSize(double pixels)
{
    // applyStyle() makes the view lay out everything again, so an unchanged size stops here.
    if (pixels == m_pixelSize)
        return;
    m_pixelSize = pixels;
    applyStyle();
}

void ProofPane::setPaint(const ProofPaint &paint)
{
    m_view->setPaint(paint);
}

void ProofPane::setBackground(const QColor &colour)
{
    m_view->setBackground(colour);
}

// Settings from the caller: the panel is marked stale and no settingsChanged() is emitted, unlike
// in takeFeatures().
void ProofPane::setFeatures(const QList<FeatureSetting> &features)
{
    m_features = features;
    m_panelsStale = true;
    applyStyle();
}

void ProofPane::setAxes(const QList<AxisSetting> &axes)
{
    m_axes = axes;
    m_panelsStale = true;
    applyStyle();
}

QList<FeatureSetting> ProofPane::appliedFeatures() const
{
    const QSet<QByteArray> faceTags = tagsOf(m_facts.features);
    QList<FeatureSetting> applied;
    std::copy_if(m_features.cbegin(), m_features.cend(), std::back_inserter(applied),
                 [&](const FeatureSetting &s) { return faceTags.contains(s.tag); });
    return applied;
}

// Positions outside an axis's range are drawn at its nearest end.
QList<AxisSetting> ProofPane::appliedAxes() const
{
    QList<AxisSetting> applied;
    // A wght of 950 on an axis from 100 to 900 is applied as 900, while m_axes keeps 950 for a
    // face that reaches further.
    for (const AxisSetting &setting : m_axes) {
        for (const AxisFact &axis : m_facts.axes) {
            if (axis.tag == setting.tag)
                applied.append(
                    {setting.tag, std::clamp(setting.value, axis.minimum, axis.maximum)});
        }
    }
    return applied;
}

void ProofPane::takeFeatures()
{
    // The panel already shows what was just chosen, so it is not marked stale. The merge reads the
    // old m_features for the tags this face lacks.
    m_features = merged(m_features, m_facts.features, m_featurePanel->settings());
    applyStyle();
    emit settingsChanged();
}

void ProofPane::takeAxes()
{
    m_axes = merged(m_axes, m_facts.axes, m_axisPanel->positions());
    applyStyle();
    emit settingsChanged();
}

void ProofPane::applyStyle()
{
    // The stored settings wait here until setFace() brings a face.
    if (!m_face)
        return;
    ProofStyle style;
    style.pixelSize = m_pixelSize;
    style.features = appliedFeatures();
    style.axes = appliedAxes();
    // ProofView::setFont() compares pointers, so a new object is what makes the view take up a
    // changed style.
    m_view->setFont(std::make_shared<StyledFont>(m_face, style));
}

QString ProofPane::barText() const
{
    return m_title->text() +
           (m_notes.isEmpty() ? QString() : QStringLiteral(" — ") + m_notes.join(u' '));
}

void ProofPane::describe()
{
    const QString title =
        m_description.isEmpty() ? tr("Exact proof") : tr("Exact proof: %1").arg(m_description);
    m_title->setText(title);
    // The tooltip gives the whole title when the label has to cut it.
    m_title->setToolTip(title);
    m_notesLabel->setText(m_notes.isEmpty() ? QString()
                                            : QStringLiteral("⚠ ") + m_notes.join(u' '));
    m_notesLabel->setToolTip(m_notes.join(u'\n'));
    // Hidden when empty, so that the title gets its share of the bar.
    m_notesLabel->setVisible(!m_notes.isEmpty());
    const bool hasFeatures = !m_facts.features.isEmpty();
    const bool hasAxes = !m_facts.axes.isEmpty();
    m_featuresButton->setText(hasFeatures ? tr("Features (%1)").arg(m_facts.features.size())
                                          : tr("Features"));
    m_axesButton->setText(hasAxes ? tr("Axes (%1)").arg(m_facts.axes.size()) : tr("Axes"));
    m_axesButton->setToolTip(hasAxes
                                 ? tr("Move the variable axes of the face in pane %1").arg(m_pane)
                                 : tr("The face in pane %1 has no variable axes").arg(m_pane));
    setAccessibleName(tr("Exact proof, pane %1").arg(m_pane));
    setAccessibleDescription(barText());
    m_view->setAccessibleDescription(barText());
}
