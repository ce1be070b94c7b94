#pragma once

#include "FontFacts.h"
#include "ProofStyle.h"

#include <QWidget>

class FeatureRow;
class QLabel;
class QPushButton;
class QScrollArea;
class ScrollWheelGuard;

// The OpenType features of a pane's face, one row each, every one left at its default, turned on
// or turned off; a change applies at once.
class FeaturePanel : public QWidget {
    Q_OBJECT

public:
    explicit FeaturePanel(QWidget *parent = nullptr);

    // The pane number that the accessible names carry ("Small capitals, pane 1").
    void setPane(int pane);
    // One row per feature of the face, each showing its tag's entry in settings; entries for
    // tags the face lacks are not shown. Emits nothing.
    void setFeatures(const QList<FeatureFact> &features, const QList<FeatureSetting> &settings);
    // The rows away from their default, sorted by tag.
    QList<FeatureSetting> settings() const;
    // Where the keyboard starts: the first feature's setting, else "Reset all".
    QWidget *firstControl() const;

signals:
    void settingsChanged();

private:
    void resetAll();
    void orderTabs();

    int m_pane = 1;
    QList<FeatureRow *> m_rows;
    QScrollArea *m_scroll = nullptr;
    ScrollWheelGuard *m_wheelGuard = nullptr;
    QLabel *m_empty = nullptr;
    QPushButton *m_reset = nullptr;
};
