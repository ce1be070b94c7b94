#pragma once

#include "ProofFaceSource.h"
#include "ProofStyle.h"

#include <QObject>
#include <QString>

class ProofPane;
class QAction;
class QToolButton;
class TMemo;
struct Pane;

// A pane's proof mode: the exact proof of the sample's text, in place of the editable
// sample, drawn from the face file itself with the pane's features and axes. A toggle at the
// top of the sample's scroll bar, the sample's context menu and Ctrl+E switch it; switching
// back keeps the caret where it was. The face is looked up only while the proof is shown, and
// the proof's widgets are made when first asked for: a pane that stays editable makes none.
class PaneProof : public QObject {
    Q_OBJECT

public:
    PaneProof(const Pane &pane, int number, QObject *parent = nullptr);

    bool isOn() const { return m_on; }
    void setOn(bool on);
    void toggle() { setOn(!m_on); }
    // While the window restores its settings, a proof turned on only starts looking its face
    // up; the face and look follow the sample's font once released.
    void holdFace() { m_faceHeld = true; }
    void releaseFace();

    // The feature and axis settings in the settings file's text form. Text read from the file
    // comes back unchanged until the user changes a setting, so items this version cannot
    // read are kept.
    QString featuresText() const;
    void setFeaturesText(const QString &text);
    QString axesText() const;
    void setAxesText(const QString &text);

    // The face the proof draws for the sample's font, looked up when the font has changed
    // since, proof shown or not; and the style: the sample's size, the features and axes.
    ProofSource faceSource();
    ProofStyle proofStyle() const;

    ProofPane *proofPane();
    bool hasProofPane() const { return m_proof != nullptr; }
    // An entry of the proof's context menu, after those it has: kept until the proof is made.
    void addProofAction(QAction *action);
    QToolButton *sampleToggle() const { return m_sampleToggle; }
    // Sets up the font of the switch that the window shows first, before it is drawn.
    void prepareShownToggle();
    QToolButton *proofToggle();
    QAction *toggleAction() const { return m_action; }
    // The controls made so far in focus order, after the sample; the proof's, once made, follow
    // the sample's toggle.
    QList<QWidget *> focusChain() const;

signals:
    void modeChanged();
    void settingsChanged();
    // The sample's font or the fonts on record changed: faceSource() may differ.
    void fontChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildProof();
    QToolButton *makeToggle(QWidget *parent, bool checked);
    QString sourceKey() const;
    void lookFaceUpAhead();
    void refreshFace();
    void refreshLook();
    void describeToggles();

    TMemo *m_sample;
    QWidget *m_area;
    int m_number;
    bool m_on = false;
    bool m_faceStale = true;
    bool m_faceHeld = false;
    bool m_sourceStale = true;
    ProofSource m_source;
    // The face name and style m_source was looked up for.
    QString m_sourceKey;
    ProofPane *m_proof = nullptr;
    QToolButton *m_sampleToggle;
    QToolButton *m_proofToggle = nullptr;
    QAction *m_action;
    QList<QAction *> m_proofActions;
    QString m_storedFeatures;
    QString m_storedAxes;
    bool m_featuresChanged = false;
    bool m_axesChanged = false;
};
