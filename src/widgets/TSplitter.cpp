/*
 * Lets the user resize a stacked pane by dragging a bar, with the layout untouched until the
 * release. A press picks the pane and shows a hatched track; moves only compute a size and shift
 * the track; the release applies the size and emits moved(). A non-null m_track is the dragging
 * state, so startDrag() and endDrag() keep it in step with the event filter on the application.
 * Positions are compared in the parent's coordinates.
 */
#include "TSplitter.h"

#include "Align.h"
#include "QtColor.h"
#include "TPanel.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

// The hatched line that shows where a dragged splitter would go.
class SplitterTrack : public QWidget {
public:
    explicit SplitterTrack(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QBrush(palette().color(QPalette::WindowText), Qt::Dense4Pattern));
    }
};

TSplitter::TSplitter(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::SplitVCursor);
    setFocusPolicy(Qt::NoFocus);
    resize(width(), barHeight);
}

TSplitter::~TSplitter()
{
    // The track is a child of the parent widget, not of the splitter, so a splitter destroyed
    // during a drag must remove it itself.
    delete m_track;
}

bool TSplitter::atTop() const
{
    // Every alignment other than alBottom is treated as the top.
    return alignOf(this) != TAlign::alBottom;
}

QWidget *TSplitter::neighbour() const
{
    QWidget *parent = parentWidget();
    if (!parent)
        return nullptr;
    const TAlign align = atTop() ? TAlign::alTop : TAlign::alBottom;
    QWidget *best = nullptr;
    for (QWidget *sibling : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (sibling == this || sibling->isHidden() || alignOf(sibling) != align)
            continue;
        // The nearest edge wins; on a tie the collapsed one, next to the bar.
        if (atTop()) {
            // With the bar at 105, a pane ending at 105 beats one ending at 100. If an open pane
            // and a collapsed one both end at 105, the collapsed one starts lower and wins, so it
            // can be dragged open again.
            const int edge = sibling->y() + sibling->height();
            if (edge <= y() && (!best || edge > best->y() + best->height() ||
                                (edge == best->y() + best->height() && sibling->y() > best->y())))
                best = sibling;
        } else {
            // The mirror case: the nearest top edge below the bar wins, and on a tie the lower
            // height.
            const int edge = sibling->y();
            if (edge >= y() + height() &&
                (!best || edge < best->y() ||
                 (edge == best->y() && sibling->height() < best->height())))
                best = sibling;
        }
    }
    return best;
}

// The height that the neighbour and the filling pane share beyond the neighbour.
int TSplitter::largestSize() const
{
    const QWidget *target = neighbour();
    // A pane of 100 with 80 free and MinSize 30 may grow to 150. With only 20 free the result
    // stays 100, never less than the present height.
    return target ? target->height() + std::max(0, freeSpace() - m_minSize) : 0;
}

int TSplitter::freeSpace() const
{
    // The parent is not checked here: largestSize() calls this only after finding a neighbour,
    // which needs a parent.
    QWidget *parent = parentWidget();
    int stacked = 0;
    for (QWidget *sibling : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (sibling->isHidden())
            continue;
        const TAlign align = alignOf(sibling);
        // The bar itself counts too if it is aligned; what remains is the height of the filling
        // pane.
        if (align == TAlign::alTop || align == TAlign::alBottom)
            stacked += sibling->height();
    }
    return std::max(0, parent->height() - stacked);
}

void TSplitter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(clBtnFace, palette()));
}

int TSplitter::sizeFor(int parentY) const
{
    const int delta = parentY - m_startY;
    // Moving down by 20 turns a top pane of 100 into 120, but a bottom one into 80.
    int size = atTop() ? m_startSize + delta : m_startSize - delta;
    size = std::min(size, m_maxSize);
    // Tested after the upper limit, so a limit at or below MinSize also collapses the pane. With
    // MinSize 30, 30 gives 0 and 31 stays.
    return size <= m_minSize ? 0 : size;
}

int TSplitter::trackTop(int size) const
{
    if (atTop())
        return m_target->y() + size;
    // The bottom pane's lower edge stays fixed: a pane from 200 to 300 given size 80, with a bar
    // of 5, puts the track at 215.
    return m_target->y() + m_target->height() - size - height();
}

void TSplitter::startDrag(int parentY)
{
    m_target = neighbour();
    // Without a pane no track is made, so isDragging() stays false and later moves go to the base
    // class.
    if (!m_target)
        return;
    m_startY = parentY;
    m_startSize = m_target->height();
    m_newSize = m_startSize;
    // A filling pane already below the minimum may not shrink further, but the
    // pane may still be made smaller.
    m_maxSize = largestSize();
    m_movedWhileDragging = false;
    m_track = new SplitterTrack(parentWidget());
    m_track->setGeometry(0, y(), parentWidget()->width(), height());
    m_track->show();
    m_track->raise();
    // The bar never has the focus: Esc is caught on its way to whichever has it.
    qApp->installEventFilter(this);
}

void TSplitter::endDrag()
{
    qApp->removeEventFilter(this);
    delete m_track;
    m_track = nullptr;
    m_target = nullptr;
}

void TSplitter::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || isDragging())
        return QWidget::mousePressEvent(event);
    startDrag(mapToParent(event->position().toPoint()).y());
}

void TSplitter::mouseMoveEvent(QMouseEvent *event)
{
    if (!isDragging())
        return QWidget::mouseMoveEvent(event);
    // The pane was destroyed during the drag; its QPointer is null, and the drag ends without
    // moved().
    if (!m_target)
        return endDrag();
    m_movedWhileDragging = true;
    m_newSize = sizeFor(mapToParent(event->position().toPoint()).y());
    m_track->move(0, trackTop(m_newSize));
}

void TSplitter::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isDragging())
        return QWidget::mouseReleaseEvent(event);
    // endDrag() clears m_target, so the pane is copied first, again as a QPointer.
    QPointer<QWidget> target = m_target;
    const bool resize = m_movedWhileDragging && m_newSize != m_startSize;
    const int size = m_newSize;
    endDrag();
    if (resize && target) {
        resizeNeighbour(target, size);
        if (QAccessible::isActive()) {
            // Reports the height the pane really has, as a panel may refuse the requested one.
            QAccessibleValueChangeEvent changed(this, target->height());
            QAccessible::updateAccessibility(&changed);
        }
        emit moved();
    }
}

bool TSplitter::eventFilter(QObject *watched, QEvent *event)
{
    if (isDragging() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        endDrag();
        // Consumed, so the same Esc does not also reach the focused control or close a dialog. The
        // later mouse release finds no drag and resizes nothing.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TSplitter::resizeNeighbour(QWidget *target, int size)
{
    // A panel's setHeight() has the container laid out again; other widgets need the explicit
    // realign() below.
    if (auto *panel = qobject_cast<TPanel *>(target)) {
        panel->setHeight(size);
        return;
    }
    target->resize(target->width(), size);
    realign(parentWidget());
}
