#pragma once

#include "FontFacts.h"
#include "ProofStyle.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QSpinBox;

// One feature of a face: its name, its tag, and whether it is left at the shaper's default,
// turned on (with the number of an alternate, for features that offer numbered alternates) or
// turned off.
class FeatureRow : public QWidget {
    Q_OBJECT

public:
    enum State { Default, On, Off };

    FeatureRow(const FeatureFact &fact, QWidget *parent = nullptr);

    const QByteArray &tag() const { return m_fact.tag; }
    // "Stylistic set 1: Single-storey a", without the tag or the default.
    QString title() const;
    void setPane(int pane);
    // Shows a setting without emitting changed(); none is the default.
    void showSetting(const std::optional<FeatureSetting> &setting);
    std::optional<FeatureSetting> setting() const;
    QComboBox *stateBox() const { return m_state; }
    // Null for a feature without numbered alternates.
    QSpinBox *numberBox() const { return m_number; }

signals:
    void changed();

private:
    void buildControls();
    void enableNumber();

    FeatureFact m_fact;
    QComboBox *m_state = nullptr;
    QSpinBox *m_number = nullptr;
};
