#pragma once

#include "FontFacts.h"
#include "ProofFace.h"
#include "ProofPainter.h"
#include "ProofStyle.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class AxisPanel;
class FeaturePanel;
class ProofView;
class QFrame;
class QLabel;
class QTextDocument;
class QToolButton;

// What a pane shows in proof mode: a bar that says it is the exact proof and of which face, with
// the face's features and axes a click away, over the proof itself. It keeps every feature and
// axis setting it is given, also those the face lacks (another face may have them), and applies
// those the face has.
class ProofPane : public QWidget {
    Q_OBJECT

public:
    explicit ProofPane(QWidget *parent = nullptr);

    // The number accessible names carry.
    void setPane(int pane);
    void setDocument(QTextDocument *document);

    // The face, what the bar says of it ("DejaVu Serif Bold, DejaVuSerif-Bold.ttf") and what
    // the proof cannot show as asked (a style the family lacks, a damaged table); one line each.
    void setFace(std::shared_ptr<const ProofFace> face, const QString &description,
                 const QStringList &notes = {});
    // No face to show, and why.
    void setFaceError(const QString &message);
    void setPixelSize(double pixels);
    void setPaint(const ProofPaint &paint);
    void setBackground(const QColor &colour);

    QList<FeatureSetting> features() const { return m_features; }
    void setFeatures(const QList<FeatureSetting> &features);
    QList<AxisSetting> axes() const { return m_axes; }
    void setAxes(const QList<AxisSetting> &axes);
    // The settings of those the face has, as the proof applies them.
    QList<FeatureSetting> appliedFeatures() const;
    QList<AxisSetting> appliedAxes() const;

    ProofView *view() const { return m_view; }
    QToolButton *featuresButton() const { return m_featuresButton; }
    QToolButton *axesButton() const { return m_axesButton; }
    QToolButton *editButton() const { return m_editButton; }
    // The panels, filled for the face shown.
    FeaturePanel *featurePanel()
    {
        fillPanels();
        return m_featurePanel;
    }
    AxisPanel *axisPanel()
    {
        fillPanels();
        return m_axisPanel;
    }
    QString barText() const;

signals:
    // The user changed a feature or an axis.
    void settingsChanged();
    void editRequested();

private:
    void buildBar();
    void buildPopups();
    void namePopups();
    void fillPanels();
    void showPopup(QFrame *popup, QToolButton *under);
    void takeFeatures();
    void takeAxes();
    void applyStyle();
    void describe();

    int m_pane = 0;
    std::shared_ptr<const ProofFace> m_face;
    FontFacts m_facts;
    QString m_description;
    QStringList m_notes;
    double m_pixelSize = 16;
    QList<FeatureSetting> m_features;
    QList<AxisSetting> m_axes;
    bool m_panelsStale = true;

    QLabel *m_title = nullptr;
    QLabel *m_notesLabel = nullptr;
    QToolButton *m_featuresButton = nullptr;
    QToolButton *m_axesButton = nullptr;
    QToolButton *m_editButton = nullptr;
    ProofView *m_view = nullptr;
    QFrame *m_featurePopup = nullptr;
    QFrame *m_axisPopup = nullptr;
    FeaturePanel *m_featurePanel = nullptr;
    AxisPanel *m_axisPanel = nullptr;
};
