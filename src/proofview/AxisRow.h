#pragma once

#include "FontFacts.h"

#include <QObject>

#include <algorithm>

class QDoubleSpinBox;
class QGridLayout;
class QSlider;

// One variation axis of a face: its name and tag, a slider from its minimum to its maximum and a
// number field, both showing one position. Its controls take two lines of the panel's grid, so
// that the sliders line up.
class AxisRow : public QObject {
    Q_OBJECT

public:
    // The controls are made as children of the grid's widget, from the given line on.
    AxisRow(const AxisFact &fact, QGridLayout *grid, int line);

    const AxisFact &fact() const { return m_fact; }
    void setPane(int pane);
    float value() const { return m_value; }
    // Shows a position, clamped to the axis, without emitting changed().
    void setValue(float value);
    float clamped(float value) const { return std::clamp(value, m_fact.minimum, m_fact.maximum); }
    bool isAtDefault() const;
    QSlider *slider() const { return m_slider; }
    QDoubleSpinBox *numberBox() const { return m_number; }

signals:
    // On every slider step while dragging and on each number typed.
    void changed();

private:
    void buildControls(QGridLayout *grid, int line);
    void takeSlider(int step);
    void takeNumber(double number);
    void showValue();

    AxisFact m_fact;
    // Slider steps per unit of the axis: fine steps for small ranges such as opsz 8..12.
    int m_scale = 1;
    float m_value = 0;
    QSlider *m_slider = nullptr;
    QDoubleSpinBox *m_number = nullptr;
};
