/*
 * Makes and runs the controls for one OpenType feature on one line of a shared grid. The combo box
 * holds the state and, for features with alternates, a spin box holds the number; neither is
 * stored elsewhere, so setting() reads its answer back from the controls. A choice by the user
 * emits changed(), while showSetting() writes the same controls silently, so that settings put
 * into a row are not reported back as edits.
 */
#include "FeatureRow.h"

#include "FeatureNames.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

FeatureRow::FeatureRow(const FeatureFact &fact, QGridLayout *grid, int line)
    : QObject(grid->parentWidget()), m_fact(fact)
{
    // The controls must exist before setPane(), which writes to m_state without a test.
    buildControls(grid, line);
    setPane(1);
}

QString FeatureRow::title() const
{
    const QString name = registeredFeatureName(m_fact.tag);
    return m_fact.label.isEmpty() ? name : name + u": "_qs + m_fact.label;
}

void FeatureRow::buildControls(QGridLayout *grid, int line)
{
    QWidget *parent = grid->parentWidget();
    const bool onByDefault = isOnByDefault(m_fact.tag);
    auto *name = new QLabel(QStringLiteral("%1%2 <small style=\"color: gray\">%3</small>")
                                .arg(title().toHtmlEscaped(),
                                     onByDefault ? u" (on by default)"_qs : QString(),
                                     QString::fromLatin1(m_fact.tag).toHtmlEscaped()),
                            parent);
    name->setTextFormat(Qt::RichText);
    name->setWordWrap(true);
    m_state = new QComboBox(parent);
    m_state->addItems({tr("Default"), tr("On"), tr("Off")});
    m_state->setToolTip(onByDefault
                            ? tr("%1: on unless turned off").arg(QLatin1String(m_fact.tag))
                            : tr("%1: off unless turned on").arg(QLatin1String(m_fact.tag)));
    name->setBuddy(m_state);
    grid->addWidget(name, line, 0);
    grid->addWidget(m_state, line, 1);
    connect(m_state, &QComboBox::currentIndexChanged, this, [this] {
        enableNumber();
        emit changed();
    });
    // Without alternates m_number stays null, and the other methods test for that before using it.
    if (m_fact.alternates > 0) {
        m_number = new QSpinBox(parent);
        m_number->setRange(1, int(m_fact.alternates));
        m_number->setToolTip(
            tr("Which of the %n alternates to use", nullptr, int(m_fact.alternates)));
        grid->addWidget(m_number, line, 2);
        connect(m_number, &QSpinBox::valueChanged, this, &FeatureRow::changed);
    }
    enableNumber();
}

void FeatureRow::setPane(int pane)
{
    const QString description = QStringLiteral("%1%2").arg(
        QLatin1String(m_fact.tag), isOnByDefault(m_fact.tag) ? u", on by default"_qs : QString());
    m_state->setAccessibleName(tr("%1, pane %2").arg(title()).arg(pane));
    m_state->setAccessibleDescription(description);
    if (m_number)
        m_number->setAccessibleName(tr("%1 alternate, pane %2").arg(title()).arg(pane));
}

void FeatureRow::enableNumber()
{
    if (m_number)
        m_number->setEnabled(m_state->currentIndex() == On);
}

void FeatureRow::showSetting(const std::optional<FeatureSetting> &setting)
{
    const QSignalBlocker blockState(m_state);
    // A value of 0 is Off and a larger one is On: 3 shows as On with the number 3.
    m_state->setCurrentIndex(!setting ? Default : setting->value == 0 ? Off : On);
    if (m_number) {
        const QSignalBlocker blockNumber(m_number);
        // A number past the face's alternates is kept as it is: the shaper then substitutes
        // nothing, and showing a smaller number would claim otherwise.
        const unsigned number = setting && setting->value > 0 ? setting->value : 1;
        // With 4 alternates, a setting of 7 raises the maximum to 7 and a later setting of 2
        // brings it back to 4. A number above 65535 counts as 65535 here. The maximum goes first
        // because setValue() clamps to it.
        m_number->setMaximum(int(std::max(m_fact.alternates, std::min(number, 0xffffu))));
        m_number->setValue(int(number));
    }
    // The blocked signal would have done this, so it is called by hand.
    enableNumber();
}

std::optional<FeatureSetting> FeatureRow::setting() const
{
    switch (m_state->currentIndex()) {
    case On:
        return FeatureSetting{m_fact.tag, m_number ? unsigned(m_number->value()) : 1u};
    case Off:
        return FeatureSetting{m_fact.tag, 0};
    default:
        return std::nullopt;
    }
}
