/*
 * Keeps one axis position and shows it in a slider and a number field at once. m_value is the
 * position that counts, and the controls may show it rounded. A move of either control goes
 * through takeSlider or takeNumber, which store the clamped value, update the other control with
 * its signals blocked and emit changed(); setValue updates both silently. The slider counts whole
 * steps, so its number is the value times m_scale.
 */
#include "AxisRow.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include <cmath>

namespace {

// A damaged face may give a minimum above its maximum or a default outside them.
AxisFact ordered(AxisFact fact)
{
    // The swap must come first, since std::clamp is undefined when the lower bound exceeds the
    // upper. A minimum of 900, a maximum of 100 and a default of 50 become 100 to 900 with default
    // 100.
    if (fact.minimum > fact.maximum)
        std::swap(fact.minimum, fact.maximum);
    fact.defaultValue = std::clamp(fact.defaultValue, fact.minimum, fact.maximum);
    return fact;
}

QString numberText(float value)
{
    return QString::number(double(value), 'g', 6);
}

} // namespace

// An axis from 100 to 900 spans 800 and gets one step per unit; one from 8 to 12 gets 100, so its
// slider runs from 800 to 1200. Both m_scale and m_value read the ordered m_fact, which therefore
// has to be declared before them.
AxisRow::AxisRow(const AxisFact &fact, QGridLayout *grid, int line)
    : QObject(grid->parentWidget()), m_fact(ordered(fact)),
      m_scale(m_fact.maximum - m_fact.minimum >= 100 ? 1 : 100), m_value(m_fact.defaultValue)
{
    buildControls(grid, line);
    setPane(1);
    showValue();
}

void AxisRow::buildControls(QGridLayout *grid, int line)
{
    QWidget *parent = grid->parentWidget();
    const QString range = tr("%1 to %2, default %3")
                              .arg(numberText(m_fact.minimum), numberText(m_fact.maximum),
                                   numberText(m_fact.defaultValue));
    auto *name = new QLabel(
        QStringLiteral("%1 (%2)%3")
            .arg(m_fact.name.toHtmlEscaped(), QString::fromLatin1(m_fact.tag).toHtmlEscaped(),
                 m_fact.hidden ? tr(" <small style=\"color: gray\">hidden</small>") : QString()),
        parent);
    name->setTextFormat(Qt::RichText);
    name->setToolTip(m_fact.hidden ? tr("The face marks this axis as one that programs set, not "
                                        "users; it can still be moved here")
                                   : range);
    m_number = new QDoubleSpinBox(parent);
    m_number->setDecimals(m_scale == 1 ? 1 : 2);
    m_number->setRange(m_fact.minimum, m_fact.maximum);
    m_number->setSingleStep(m_scale == 1 ? 1 : 0.1);
    m_number->setToolTip(range);
    m_slider = new QSlider(Qt::Horizontal, parent);
    m_slider->setRange(int(std::lround(m_fact.minimum * m_scale)),
                       int(std::lround(m_fact.maximum * m_scale)));
    m_slider->setSingleStep(m_scale == 1 ? 1 : 10);
    // A tenth of the range, 80 steps for 100 to 900, and at least 1 for a range too short to
    // divide.
    m_slider->setPageStep(std::max(1, (m_slider->maximum() - m_slider->minimum()) / 10));
    m_slider->setToolTip(range);
    name->setBuddy(m_slider);
    grid->addWidget(name, line, 0, 1, 3);
    grid->addWidget(m_number, line, 3);
    grid->addWidget(new QLabel(numberText(m_fact.minimum), parent), line + 1, 0, Qt::AlignRight);
    grid->addWidget(m_slider, line + 1, 1, 1, 2);
    grid->addWidget(new QLabel(numberText(m_fact.maximum), parent), line + 1, 3);
    // Connected last: setting the ranges above can move a control off 0, which would otherwise
    // overwrite m_value and emit changed().
    connect(m_slider, &QSlider::valueChanged, this, &AxisRow::takeSlider);
    connect(m_number, &QDoubleSpinBox::valueChanged, this, &AxisRow::takeNumber);
}

void AxisRow::setPane(int pane)
{
    m_slider->setAccessibleName(tr("%1, pane %2").arg(m_fact.name).arg(pane));
    m_number->setAccessibleName(tr("%1 value, pane %2").arg(m_fact.name).arg(pane));
}

void AxisRow::setValue(float value)
{
    m_value = clamped(value);
    showValue();
}

bool AxisRow::isAtDefault() const
{
    // The allowance is 0.05 at one step per unit and 0.0005 at 100, so 400.1 no longer counts as a
    // default of 400.
    return std::abs(m_value - m_fact.defaultValue) < 0.5f / float(m_scale * 10);
}

void AxisRow::takeSlider(int step)
{
    // Rounding can put the slider's end just past the axis: a maximum of 8.337 becomes step 834,
    // or 8.34, and clamping brings it back to 8.337.
    m_value = clamped(float(step) / float(m_scale));
    const QSignalBlocker block(m_number);
    m_number->setValue(m_value);
    emit changed();
}

void AxisRow::takeNumber(double number)
{
    m_value = clamped(float(number));
    // Without the block the slider's rounding would come back through takeSlider: 400.5 typed at
    // one step per unit puts the slider at 401, while m_value has to stay 400.5.
    const QSignalBlocker block(m_slider);
    m_slider->setValue(int(std::lround(m_value * float(m_scale))));
    emit changed();
}

void AxisRow::showValue()
{
    const QSignalBlocker blockSlider(m_slider);
    const QSignalBlocker blockNumber(m_number);
    m_slider->setValue(int(std::lround(m_value * float(m_scale))));
    m_number->setValue(m_value);
}
