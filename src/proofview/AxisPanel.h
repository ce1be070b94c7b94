#pragma once

#include "FontFacts.h"
#include "ProofStyle.h"

#include <QWidget>

class AxisRow;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class ScrollWheelGuard;

// The variation axes of a pane's face, a slider and a number each, and its named instances; the
// proof follows every step.
class AxisPanel : public QWidget {
    Q_OBJECT

public:
    explicit AxisPanel(QWidget *parent = nullptr);

    // The pane number that the accessible names carry ("Weight, pane 1").
    void setPane(int pane);
    // One row per axis, hidden ones too, at its entry in positions (clamped to the axis) or at its
    // default. Emits nothing.
    void setAxes(const QList<AxisFact> &axes, const QList<InstanceFact> &instances,
                 const QList<AxisSetting> &positions);
    // The axes away from their default, in the face's axis order.
    QList<AxisSetting> positions() const;
    // Where the keyboard starts: the instances, else the first axis, else nothing.
    QWidget *firstControl() const;

signals:
    void positionsChanged();

private:
    void buildRows(const QList<AxisFact> &axes, const QList<AxisSetting> &positions);
    void fillInstances();
    void pickInstance(int index);
    void showInstance();
    void resetAxes();
    void orderTabs();

    int m_pane = 1;
    QList<AxisRow *> m_rows;
    QList<InstanceFact> m_instances;
    QWidget *m_instanceRow = nullptr;
    QComboBox *m_instance = nullptr;
    QScrollArea *m_scroll = nullptr;
    ScrollWheelGuard *m_wheelGuard = nullptr;
    QLabel *m_empty = nullptr;
    QPushButton *m_reset = nullptr;
};
