#pragma once

#include <QIcon>
#include <QWidget>

// A flat two-state button showing only its glyph: framed while the mouse is
// over it, sunken while pressed or down. A press and release of the left button
// inside it, or Space while it has the focus, flips Down and then reports the
// click. It takes the focus by Tab only, so a click leaves the focus where it was.
// The glyph is black, or light on a dark face.
class TSpeedButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Down READ down WRITE setDown NOTIFY DownChanged)

public:
    explicit TSpeedButton(QWidget *parent = nullptr);

    bool down() const { return m_down; }
    void setDown(bool down);
    // Flips Down and reports the click, as a click of the mouse inside does.
    void click();
    // The glyph, drawn at its first size and at the screen's device pixel ratio.
    QIcon glyph() const { return m_glyph; }
    void setGlyph(const QIcon &glyph);

    QSize sizeHint() const override;

signals:
    void DownChanged();
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool sunken() const;

    QSize glyphSize() const;

    QIcon m_glyph;
    bool m_down = false;
    bool m_pressed = false;
    bool m_pressedInside = false;
    bool m_hovered = false;
};
