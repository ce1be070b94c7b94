#pragma once

#include <QToolButton>

// The small switch at the top of a sample's scroll bar between the editable sample and its
// exact proof: a letter on a key, lit while the proof is shown, in the application's colours
// whatever the pane's own are.
class ProofToggle : public QToolButton {
    Q_OBJECT

public:
    explicit ProofToggle(QWidget *parent = nullptr);

    // Sets up the letter's font and glyph, drawn into an image thrown away: the first frame
    // then draws the letter from Qt's caches instead of loading a font for it.
    void prepareLetter();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont letterFont() const;
};
