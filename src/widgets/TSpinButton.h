#pragma once

#include <QTimer>
#include <QWidget>

// A square spin button divided diagonally from its bottom-left to its
// top-right corner: the upper-left half steps up, the lower-right half down.
// Pressing a half steps at once; holding it steps again after 400 ms and then
// every 100 ms while the mouse stays on that half.
class TSpinButton : public QWidget {
    Q_OBJECT

public:
    enum Half { NoHalf, UpHalf, DownHalf };
    Q_ENUM(Half)

    static constexpr int firstRepeatMsecs = 400;
    static constexpr int repeatMsecs = 100;

    explicit TSpinButton(QWidget *parent = nullptr);

    // The half under a point of the button, NoHalf outside it.
    Half halfAt(const QPoint &point) const;

    // One tick of the repeat timer: steps when the mouse is on the pressed half.
    void repeat();

signals:
    void pressed();
    void stepUp();
    void stepDown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void step(Half half);
    void paintHalf(QPainter &painter, Half half) const;

    Half m_pressed = NoHalf;
    QPoint m_mouse;
    QTimer m_repeat;
};
