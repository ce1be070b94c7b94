#pragma once

#include <QPointer>
#include <QWidget>

class SplitterTrack;

// A 5 pixel bar, aligned to the top or the bottom, that resizes its aligned
// neighbour (above it when at the top, below it when at the bottom). A drag
// shows a hatched line and resizes on release; Esc cancels. A pane dragged to
// MinSize or less collapses to 0; the pane that fills the rest keeps MinSize.
class TSplitter : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int MinSize READ minSize WRITE setMinSize)

public:
    static constexpr int barHeight = 5;

    explicit TSplitter(QWidget *parent = nullptr);
    ~TSplitter() override;

    int minSize() const { return m_minSize; }
    void setMinSize(int size) { m_minSize = std::max(0, size); }

    // The control this splitter resizes, or null.
    QWidget *neighbour() const;
    bool isDragging() const { return m_track != nullptr; }
    // The largest height a drag may give the neighbour now, 0 without one.
    int largestSize() const;

signals:
    void moved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool atTop() const;
    int freeSpace() const;
    int sizeFor(int parentY) const;
    int trackTop(int size) const;
    void startDrag(int parentY);
    void endDrag();
    void resizeNeighbour(QWidget *target, int size);

    int m_minSize = 30;
    QPointer<QWidget> m_target;
    SplitterTrack *m_track = nullptr;
    int m_startY = 0;
    int m_startSize = 0;
    int m_maxSize = 0;
    int m_newSize = 0;
    bool m_movedWhileDragging = false;
};
