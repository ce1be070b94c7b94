#pragma once

#include <QObject>
#include <QPointer>

class FaceDetailsView;
class QAction;
class QWidget;
class TFontComboBox;
class TMemo;
struct FaceDetails;
struct Pane;

// A pane's face details: a "Face details…" entry in the sample's and the proof's context
// menus opens a window of them, and the chooser's tooltip sums them up. The face file is looked
// up only when they are asked for, never at a face change, so that start-up stays quick.
class PaneDetails : public QObject {
    Q_OBJECT

public:
    PaneDetails(const Pane &pane, int number, QObject *parent = nullptr);

    QAction *action() const { return m_action; }
    FaceDetailsView *view() const;
    void showView();
    // File, version and designer of the face the pane shows, or why there is none.
    QString summary() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // False with a message in *error when the pane's face has no file to tell of.
    bool currentDetails(FaceDetails *details, QString *error) const;
    void refreshView();

    TMemo *m_sample;
    TFontComboBox *m_chooser;
    int m_number;
    QAction *m_action;
    QPointer<FaceDetailsView> m_view;
};
