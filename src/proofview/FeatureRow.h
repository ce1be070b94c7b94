#pragma once

#include "FontFacts.h"
#include "ProofStyle.h"

#include <QObject>

#include <optional>

class QComboBox;
class QGridLayout;
class QSpinBox;

// One feature of a face: its name, its tag, and whether it is left at the shaper's default,
// turned on (with the number of an alternate, for features that offer numbered alternates) or
// turned off. Its controls take one line of the panel's grid, so that the columns line up.
class FeatureRow : public QObject {
    Q_OBJECT

public:
    enum State { Default, On, Off };

    // The controls are made as children of the grid's widget, in the given line.
    FeatureRow(const FeatureFact &fact, QGridLayout *grid, int line);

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
    void buildControls(QGridLayout *grid, int line);
    void enableNumber();

    FeatureFact m_fact;
    QComboBox *m_state = nullptr;
    QSpinBox *m_number = nullptr;
};
