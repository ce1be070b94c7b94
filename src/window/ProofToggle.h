#pragma once

#include <QImage>
#include <QToolButton>

// The small switch at the top of a sample's scroll bar between the editable sample and its
// exact proof: a letter on a key, lit while the proof is shown, in the application's colours
// whatever the pane's own are.
class ProofToggle : public QToolButton {
    Q_OBJECT

public:
    explicit ProofToggle(QWidget *parent = nullptr);

    // Draws the switch once into an image, which the caller may throw away, so that the first
    // frame draws its letter from Qt's caches instead of loading a font and rasterising the glyph.
    QImage prepareLetter();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintKey(QPainter &painter) const;
};
