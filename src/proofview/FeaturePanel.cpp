/*
 * Lists a face's OpenType features as rows of controls and gathers the settings made in them.
 * setFeatures replaces all rows and passes each new row's changed() on as settingsChanged. The
 * signal carries no data: settings() asks the rows at each call, so a listener reads the new state
 * from there. A setting of nullopt stands for a feature left at its default, both when it is given
 * to a row and when a row returns it.
 */
#include "FeaturePanel.h"

#include "FeatureRow.h"
#include "ScrollWheelGuard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

FeaturePanel::FeaturePanel(QWidget *parent) : QWidget(parent)
{
    m_empty = new QLabel(tr("This face has no OpenType features"), this);
    m_empty->setWordWrap(true);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Its rows take the focus and scroll into view; the area itself is no stop of its own.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_wheelGuard = new ScrollWheelGuard(m_scroll);
    m_reset = new QPushButton(tr("Reset all"), this);
    m_reset->setToolTip(tr("Leave every feature at its default"));
    connect(m_reset, &QPushButton::clicked, this, &FeaturePanel::resetAll);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_empty);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_reset, 0, Qt::AlignRight);
    // Uses the scroll area, the wheel guard and the button, so it has to follow them; it leaves
    // the panel showing only its message until a face is given.
    setFeatures({}, {});
    setPane(1);
}

void FeaturePanel::setPane(int pane)
{
    m_pane = pane;
    m_reset->setAccessibleName(tr("Reset all features, pane %1").arg(pane));
    m_scroll->setAccessibleName(tr("Features, pane %1").arg(pane));
    for (FeatureRow *row : std::as_const(m_rows))
        row->setPane(pane);
}

void FeaturePanel::setFeatures(const QList<FeatureFact> &features,
                               const QList<FeatureSetting> &settings)
{
    // Deleted later, not now: this may run in answer to a row's own signal.
    if (QWidget *old = m_scroll->takeWidget())
        old->deleteLater();
    // The list has to let go of the old rows here, or settings() would go on reading rows of the
    // former face.
    m_rows.clear();
    auto *rows = new QWidget;
    auto *grid = new QGridLayout(rows);
    grid->setColumnStretch(0, 1);
    for (const FeatureFact &fact : features) {
        auto *row = new FeatureRow(fact, grid, int(m_rows.size()));
        row->setPane(m_pane);
        // Settings are matched by tag, and the first entry for a tag counts. One whose tag the
        // face does not have gets no row, so settings() will not return it either.
        const auto setting =
            std::find_if(settings.begin(), settings.end(),
                         [&](const FeatureSetting &s) { return s.tag == fact.tag; });
        row->showSetting(setting == settings.end() ? std::nullopt
                                                   : std::optional<FeatureSetting>(*setting));
        m_wheelGuard->guard(row->stateBox());
        // A row may have no number field, so numberBox() can be null; orderTabs makes the same
        // test.
        if (row->numberBox())
            m_wheelGuard->guard(row->numberBox());
        // Connected only after the row shows its setting, so filling the panel cannot reach
        // listeners as a change by the user.
        connect(row, &FeatureRow::changed, this, &FeaturePanel::settingsChanged);
        m_rows.append(row);
    }
    grid->setRowStretch(int(m_rows.size()), 1);
    m_scroll->setWidget(rows);
    m_empty->setVisible(m_rows.isEmpty());
    m_scroll->setVisible(!m_rows.isEmpty());
    m_reset->setVisible(!m_rows.isEmpty());
    orderTabs();
}

QList<FeatureSetting> FeaturePanel::settings() const
{
    QList<FeatureSetting> settings;
    for (const FeatureRow *row : m_rows)
        if (const auto setting = row->setting())
            settings.append(*setting);
    // Sorted by tag, so the result does not depend on the order in which the face lists its
    // features: rows for ss01 and kern give kern, then ss01.
    std::sort(settings.begin(), settings.end(),
              [](const FeatureSetting &a, const FeatureSetting &b) { return a.tag < b.tag; });
    return settings;
}

void FeaturePanel::resetAll()
{
    // With nothing set there is no change to report, so listeners are not made to redo their work.
    if (settings().isEmpty())
        return;
    for (FeatureRow *row : std::as_const(m_rows))
        row->showSetting(std::nullopt);
    emit settingsChanged();
}

// Rows made after the button would otherwise come after it in the focus chain.
void FeaturePanel::orderTabs()
{
    QWidget *previous = nullptr;
    // Links each control to the one before it; the first call has none and only remembers its
    // control. A row with a number field adds two stops and one without adds one, and the reset
    // button closes the chain.
    const auto chain = [&](QWidget *next) {
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    };
    for (FeatureRow *row : std::as_const(m_rows)) {
        chain(row->stateBox());
        if (row->numberBox())
            chain(row->numberBox());
    }
    chain(m_reset);
}

QWidget *FeaturePanel::firstControl() const
{
    return m_rows.isEmpty() ? static_cast<QWidget *>(m_reset) : m_rows.first()->stateBox();
}
