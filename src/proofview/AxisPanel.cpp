/*
 * Builds a row of controls for each axis of a face and keeps the list of named instances in step
 * with them. setAxes makes the rows, then fills the instance list from them, then settles what is
 * visible and the tab order. After that a change comes from a row, from the instance list or from
 * the reset button, and each path updates the list through showInstance before it emits
 * positionsChanged. The rows alone hold the positions, so positions() reads them afresh at each
 * call.
 */
#include "AxisPanel.h"

#include "AxisRow.h"
#include "ScrollWheelGuard.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

AxisPanel::AxisPanel(QWidget *parent) : QWidget(parent)
{
    m_empty = new QLabel(tr("This face has no variable axes"), this);
    m_empty->setWordWrap(true);
    m_instance = new QComboBox(this);
    m_instance->setToolTip(tr("Set every axis to one of the face's named instances"));
    // activated comes only from the user's own choice, so the setCurrentIndex call in showInstance
    // does not lead back into pickInstance.
    connect(m_instance, &QComboBox::activated, this, &AxisPanel::pickInstance);
    m_instanceRow = new QWidget(this);
    auto *instanceForm = new QFormLayout(m_instanceRow);
    instanceForm->setContentsMargins(0, 0, 0, 0);
    instanceForm->addRow(tr("&Instance:"), m_instance);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Its rows take the focus and scroll into view; the area itself is no stop of its own.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_wheelGuard = new ScrollWheelGuard(m_scroll);
    m_reset = new QPushButton(tr("Reset"), this);
    m_reset->setToolTip(tr("Put every axis back at its default"));
    connect(m_reset, &QPushButton::clicked, this, &AxisPanel::resetAxes);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_empty);
    layout->addWidget(m_instanceRow);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_reset, 0, Qt::AlignRight);
    // Needs the scroll area, the wheel guard and the button made above; with no axes given, the
    // panel starts out showing the message alone.
    setAxes({}, {}, {});
    setPane(1);
}

void AxisPanel::setPane(int pane)
{
    m_pane = pane;
    m_instance->setAccessibleName(tr("Instance, pane %1").arg(pane));
    m_reset->setAccessibleName(tr("Reset axes, pane %1").arg(pane));
    m_scroll->setAccessibleName(tr("Axes, pane %1").arg(pane));
    for (AxisRow *row : std::as_const(m_rows))
        row->setPane(pane);
}

void AxisPanel::setAxes(const QList<AxisFact> &axes, const QList<InstanceFact> &instances,
                        const QList<AxisSetting> &positions)
{
    m_instances = instances;
    // The rows come before the instance list, because fillInstances ends by comparing the
    // instances with the values the rows hold.
    buildRows(axes, positions);
    fillInstances();
    const bool any = !m_rows.isEmpty();
    m_empty->setVisible(!any);
    m_scroll->setVisible(any);
    m_instanceRow->setVisible(any);
    m_instance->setEnabled(!m_instances.isEmpty());
    m_reset->setVisible(any);
    orderTabs();
}

void AxisPanel::buildRows(const QList<AxisFact> &axes, const QList<AxisSetting> &positions)
{
    // Deleted later, not now: this may run in answer to a row's own signal.
    if (QWidget *old = m_scroll->takeWidget())
        old->deleteLater();
    // The old rows are children of the widget just given up and die with it, so no pointer to them
    // may stay in the list.
    m_rows.clear();
    auto *rows = new QWidget;
    auto *grid = new QGridLayout(rows);
    grid->setColumnStretch(1, 1);
    for (const AxisFact &axis : axes) {
        auto *row = new AxisRow(axis, grid, 2 * int(m_rows.size()));
        row->setPane(m_pane);
        for (const AxisSetting &position : positions)
            if (position.tag == axis.tag)
                row->setValue(position.value);
        m_wheelGuard->guard(row->numberBox());
        m_wheelGuard->guard(row->slider());
        // The instance list is updated first, so whoever answers positionsChanged finds the panel
        // already consistent. A row's setValue does not emit changed(), so the starting positions
        // set above cause no signal.
        connect(row, &AxisRow::changed, this, [this] {
            showInstance();
            emit positionsChanged();
        });
        m_rows.append(row);
    }
    // The line below the last row takes the spare height, which keeps a few rows together at the
    // top.
    grid->setRowStretch(2 * int(m_rows.size()), 1);
    m_scroll->setWidget(rows);
}

QList<AxisSetting> AxisPanel::positions() const
{
    // An empty result means that every axis is at its default; resetAxes relies on this.
    QList<AxisSetting> positions;
    for (const AxisRow *row : m_rows)
        if (!row->isAtDefault())
            positions.append({row->fact().tag, row->value()});
    return positions;
}

// The instances in the face's order, then "Custom" for positions that match none.
void AxisPanel::fillInstances()
{
    const QSignalBlocker block(m_instance);
    m_instance->clear();
    for (const InstanceFact &instance : std::as_const(m_instances))
        m_instance->addItem(instance.name.isEmpty() ? tr("(unnamed instance)") : instance.name);
    // Its index equals m_instances.size(), 3 after three instances; pickInstance and showInstance
    // both count on it coming last.
    m_instance->addItem(tr("Custom"));
    showInstance();
}

void AxisPanel::pickInstance(int index)
{
    // "Custom" stands for no position of its own, so choosing it moves nothing and the list
    // returns to the entry that fits the rows.
    if (index < 0 || index >= m_instances.size()) {
        showInstance();
        return;
    }
    const QList<float> &coordinates = m_instances[index].coordinates;
    bool moved = false;
    for (qsizetype axis = 0; axis < m_rows.size(); ++axis) {
        AxisRow *row = m_rows[axis];
        const float before = row->value();
        // Coordinates belong to rows by index, not by tag, so rows must stay in the face's axis
        // order. An instance with too few coordinates leaves the remaining axes at their defaults.
        row->setValue(axis < coordinates.size() ? coordinates[axis] : row->fact().defaultValue);
        // Compared after the row has clamped the value, so picking an instance that changes no
        // axis emits nothing.
        moved = moved || row->value() != before;
    }
    showInstance();
    if (moved)
        emit positionsChanged();
}

void AxisPanel::showInstance()
{
    // Starts at the index of "Custom", which also tells the loop that nothing has matched yet. The
    // first match ends the search, so of two instances at the same position the earlier one is
    // shown.
    qsizetype shown = m_instances.size();
    for (qsizetype index = 0; index < m_instances.size() && shown == m_instances.size(); ++index) {
        const QList<float> &coordinates = m_instances[index].coordinates;
        bool matches = true;
        for (qsizetype axis = 0; axis < m_rows.size() && matches; ++axis) {
            const AxisRow *row = m_rows[axis];
            // Clamped as setValue would clamp it: an instance at 950 on an axis that ends at 900
            // puts the row at 900, and must still match afterwards.
            const float at = row->clamped(axis < coordinates.size() ? coordinates[axis]
                                                                    : row->fact().defaultValue);
            // The allowance of 0.001 absorbs float rounding yet stays below 0.01, the finest step
            // the rows' controls make.
            matches = std::abs(at - row->value()) < 1e-3f;
        }
        if (matches)
            shown = index;
    }
    const QSignalBlocker block(m_instance);
    m_instance->setCurrentIndex(int(shown));
}

void AxisPanel::resetAxes()
{
    if (positions().isEmpty())
        return;
    for (AxisRow *row : std::as_const(m_rows))
        row->setValue(row->fact().defaultValue);
    showInstance();
    emit positionsChanged();
}

// Rows made after the button would otherwise come after it in the focus chain.
void AxisPanel::orderTabs()
{
    // The chain runs from the instance list through each row's number and slider to the reset
    // button; without rows the two ends are joined directly.
    QWidget *previous = m_instance;
    for (AxisRow *row : std::as_const(m_rows)) {
        setTabOrder(previous, row->numberBox());
        setTabOrder(row->numberBox(), row->slider());
        previous = row->slider();
    }
    setTabOrder(previous, m_reset);
}

QWidget *AxisPanel::firstControl() const
{
    if (m_instance->isVisibleTo(this))
        return m_instance;
    return m_rows.isEmpty() ? nullptr : m_rows.first()->numberBox();
}
