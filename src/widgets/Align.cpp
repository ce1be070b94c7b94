/*
 * Lays out a container's children: stacks at its top and bottom, clients in the space between, and
 * the others by their anchors. enableAlignment() gives the container an Aligner, which records the
 * children's geometry and from then on follows their events through an event filter. Alignment and
 * anchors are dynamic properties of the controls, so they can be set before the Aligner exists. A
 * child that a layout resizes is realigned itself, which carries a change down into nested
 * containers.
 */
#include "Align.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr char alignKey[] = "quillmereAlign";
constexpr char anchorsKey[] = "quillmereAnchors";
constexpr char alignerKey[] = "quillmereAligner";

// Where an unaligned child sits relative to its container's edges.
struct Placement {
    // The recorded geometry is the base of each anchored layout. Starting from the last result
    // instead would let rounding and clamping add up over many resizes.
    QRect geometry;
    // Distances from the child's far edges to the container's, negative where the child reaches
    // beyond them.
    int right = 0;
    int bottom = 0;
    // The container's size when the record was made, which proportional moves are measured
    // against.
    QSize container;
    // The geometry last recorded or worked out by a layout; movedFromOutside() compares the
    // present one with it.
    QRect given;
};

// Geometry is worked out in 64 bits and brought back within what a widget
// can have, so no size or position a child was given can overflow.
int bounded(qint64 value)
{
    // Half the range of int leaves room to add two bounded values, such as a position and a size.
    constexpr qint64 limit = std::numeric_limits<int>::max() / 2;
    return int(std::clamp<qint64>(value, -limit, limit));
}

int extentOf(int size)
{
    return std::clamp(size, 0, QWIDGETSIZE_MAX);
}

int anchoredStart(qint64 start, qint64 size, qint64 farDistance, qint64 extent, qint64 designExtent,
                  bool nearAnchor, bool farAnchor)
{
    // With an extent of 300, a size of 50 and a far distance of 10, the start is 240.
    if (farAnchor && !nearAnchor)
        return bounded(extent - farDistance - size);
    // With both anchors the start stays, as the caller has already stretched the size. A design
    // extent of 0 can't be divided by, so the start stays then too.
    if (nearAnchor || designExtent <= 0)
        return bounded(start);
    // Anchored to neither edge: the centre moves in proportion.
    const double half = double(size) / 2.0;
    // Start 40 and size 20 in a design extent of 100 put the centre at 50; at an extent of 200 it
    // moves to 100, and the start to 90.
    const double centre = (double(start) + half) * double(extent) / double(designExtent);
    // Clamped before rounding, because llround has no defined result for a value outside its
    // range.
    return bounded(
        std::llround(std::clamp(centre - half, -double(QWIDGETSIZE_MAX), double(QWIDGETSIZE_MAX))));
}

class Aligner : public QObject {
public:
    // The container is the parent, so it deletes the Aligner along with itself.
    explicit Aligner(QWidget *container) : QObject(container), m_container(container)
    {
        container->setProperty(alignerKey, QVariant::fromValue<QObject *>(this));
        container->installEventFilter(this);
    }

    static Aligner *of(const QWidget *container)
    {
        if (!container)
            return nullptr;
        // The cast relies on the constructor being the one place that sets this property.
        return static_cast<Aligner *>(container->property(alignerKey).value<QObject *>());
    }

    void recordAll()
    {
        m_placements.clear();
        for (QWidget *child : childWidgets())
            watch(child);
    }

    void record(QWidget *child)
    {
        Placement p;
        p.geometry = child->geometry();
        p.container = m_container->size();
        p.right = bounded(qint64(p.container.width()) - p.geometry.x() - p.geometry.width());
        p.bottom = bounded(qint64(p.container.height()) - p.geometry.y() - p.geometry.height());
        p.given = p.geometry;
        m_placements.insert(child, p);
    }

    void layout()
    {
        // setGeometry() can deliver events at once and so lead back here; the inner call only asks
        // the running one for another pass.
        if (m_busy) {
            m_again = true;
            return;
        }
        QScopedValueRollback busy(m_busy, true);
        // A change made while laying out (say by a handler of a size signal)
        // gets one more pass, at most a few, instead of a recursive layout.
        for (int pass = 0; pass < 4; ++pass) {
            m_again = false;
            layoutOnce();
            if (!m_again)
                break;
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_container)
            containerEvent(event);
        else if (watched->isWidgetType() && watched->parent() == m_container)
            childWidgetEvent(static_cast<QWidget *>(watched), event->type());
        // The filter only observes; false lets the event go on to its widget.
        return false;
    }

private:
    void containerEvent(QEvent *event)
    {
        if (event->type() == QEvent::Resize) {
            layout();
        } else if (event->type() == QEvent::ChildAdded) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            // No geometry is recorded yet: placeAnchored() does that at the first layout that
            // places the child without alignment.
            if (child->isWidgetType())
                child->installEventFilter(this);
        } else if (event->type() == QEvent::ChildRemoved) {
            // The child may be in the middle of its destruction, so its pointer serves only as a
            // key here.
            QObject *child = static_cast<QChildEvent *>(event)->child();
            m_placements.remove(child);
            m_order.removeAll(child);
        }
    }

    void childWidgetEvent(QWidget *child, QEvent::Type type)
    {
        // During a layout these events come from our own placing. A child that is a window of its
        // own takes no part in the layout.
        if (m_busy || child->isWindow())
            return;
        if (type == QEvent::ShowToParent || type == QEvent::HideToParent) {
            layout();
        } else if (type == QEvent::Resize || type == QEvent::Move) {
            // An aligned child's new size or position shifts its neighbours. An unaligned one
            // affects no other child, so only its distances are taken anew.
            if (alignOf(child) != TAlign::alNone)
                layout();
            else if (movedFromOutside(child))
                record(child);
        }
    }

    // Events of our own placements may arrive late (a hidden widget gets them
    // when shown); only a geometry that someone else gave counts as a move.
    bool movedFromOutside(QWidget *child) const
    {
        const auto it = m_placements.constFind(child);
        // A child without a record doesn't count as moved; placeAnchored() tests for that case
        // separately.
        return it != m_placements.constEnd() && it->given != child->geometry();
    }

    void watch(QWidget *child)
    {
        child->removeEventFilter(this);
        child->installEventFilter(this);
        record(child);
    }

    QList<QWidget *> childWidgets() const
    {
        QList<QWidget *> result;
        for (QObject *object : m_container->children()) {
            // The Aligner is itself a child of the container and is left out here, as it is not a
            // widget.
            if (object->isWidgetType() && !static_cast<QWidget *>(object)->isWindow())
                result.append(static_cast<QWidget *>(object));
        }
        return result;
    }

    // Children in the order of the last layout, then any new ones: ties in
    // position keep that order (a pane collapsed to 0 stays before its splitter).
    QList<QWidget *> inLastOrder() const
    {
        QList<QWidget *> all = childWidgets();
        QList<QWidget *> result;
        for (const QPointer<QObject> &object : m_order) {
            QWidget *widget = static_cast<QWidget *>(object.data());
            // A destroyed child has left a null pointer. removeOne() also passes over one that has
            // since moved to another parent, and leaves in all just the new children.
            if (widget && all.removeOne(widget))
                result.append(widget);
        }
        return result + all;
    }

    void layoutOnce()
    {
        const QList<QWidget *> children = inLastOrder();
        // The shown children by alignment, in the order of TAlign's values.
        static_assert(static_cast<int>(TAlign::alClient) == 3);
        std::array<QList<QWidget *>, 4> byAlign;
        for (QWidget *child : children) {
            // isHidden() is false for a child that merely waits for its container to be shown, so
            // a layout also works before that.
            if (!child->isHidden())
                byAlign[static_cast<size_t>(alignOf(child))].append(child);
        }
        auto &[others, tops, bottoms, clients] = byAlign;
        // The present position decides the order in a stack, so moving a pane past its neighbour
        // swaps the two.
        std::stable_sort(tops.begin(), tops.end(),
                         [](QWidget *a, QWidget *b) { return a->y() < b->y(); });
        // The lowest bottom edge comes first, because this stack is built upwards from the
        // container's bottom.
        std::stable_sort(bottoms.begin(), bottoms.end(), [](QWidget *a, QWidget *b) {
            return qint64(a->y()) + a->height() > qint64(b->y()) + b->height();
        });
        placeStacks(tops, bottoms, clients);
        for (QWidget *child : others)
            placeAnchored(child);
        m_order.clear();
        for (QWidget *child : tops + bottoms + clients + others)
            m_order.append(child);
        // Hidden children go last but stay listed, so they keep their order among themselves until
        // they are shown.
        for (QWidget *child : children) {
            if (child->isHidden())
                m_order.append(child);
        }
    }

    void placeStacks(const QList<QWidget *> &tops, const QList<QWidget *> &bottoms,
                     const QList<QWidget *> &clients)
    {
        const int width = m_container->width();
        qint64 top = 0;
        for (QWidget *child : tops) {
            const int height = extentOf(child->height());
            place(child, QRect(0, bounded(top), width, height));
            top += height;
        }
        qint64 bottom = m_container->height();
        for (QWidget *child : bottoms) {
            const int height = extentOf(child->height());
            bottom -= height;
            place(child, QRect(0, bounded(bottom), width, height));
        }
        // With a container 300 high, a top stack of 40 and a bottom stack of 60, a client gets y
        // 40 and height 200. Stacks that meet or overlap leave it height 0, and several clients
        // share the same rectangle.
        for (QWidget *child : clients)
            place(child, QRect(0, bounded(top), width, bounded(std::max<qint64>(0, bottom - top))));
    }

    void placeAnchored(QWidget *child)
    {
        // A child that is new, or was moved without its event being handled, takes its present
        // geometry as the base; the old record would pull it back.
        if (!m_placements.contains(child) || movedFromOutside(child))
            record(child);
        // Taken after record(), whose insert may move the hash's entries.
        Placement &p = m_placements[child];
        const TAnchors anchors = anchorsOf(child);
        const QSize size = m_container->size();
        QRect r = p.geometry;
        r.setSize(QSize(extentOf(r.width()), extentOf(r.height())));
        // With x 10 and a right distance of 20, a container that grows from 200 to 300 widens the
        // child from 170 to 270.
        if ((anchors & akLeft) && (anchors & akRight))
            r.setWidth(
                bounded(std::max<qint64>(0, qint64(size.width()) - p.geometry.x() - p.right)));
        if ((anchors & akTop) && (anchors & akBottom))
            r.setHeight(
                bounded(std::max<qint64>(0, qint64(size.height()) - p.geometry.y() - p.bottom)));
        r.moveLeft(anchoredStart(r.x(), r.width(), p.right, size.width(), p.container.width(),
                                 anchors & akLeft, anchors & akRight));
        r.moveTop(anchoredStart(r.y(), r.height(), p.bottom, size.height(), p.container.height(),
                                anchors & akTop, anchors & akBottom));
        // Stored before placing, as p must not be used afterwards: a handler run by place() may
        // remove a child and so change the hash.
        p.given = r;
        place(child, r);
    }

    void place(QWidget *child, const QRect &rect)
    {
        // Leaving an unchanged child alone avoids needless work further down.
        if (child->geometry() == rect)
            return;
        const bool resized = child->size() != rect.size();
        child->setGeometry(rect);
        // Called directly because a hidden child gets its resize event only once it is shown, too
        // late for its own children.
        if (resized)
            realign(child);
    }

    QWidget *m_container;
    QHash<QObject *, Placement> m_placements;
    QList<QPointer<QObject>> m_order;
    bool m_busy = false;
    bool m_again = false;
};

} // namespace

void setAlign(QWidget *control, TAlign align)
{
    if (!control || alignOf(control) == align)
        return;
    control->setProperty(alignKey, static_cast<int>(align));
    if (Aligner *aligner = Aligner::of(control->parentWidget())) {
        // The geometry the alignment left becomes the base for the anchors; without this the child
        // could jump back to an older record.
        if (align == TAlign::alNone)
            aligner->record(control);
        aligner->layout();
    }
}

TAlign alignOf(const QWidget *control)
{
    if (!control)
        return TAlign::alNone;
    const QVariant value = control->property(alignKey);
    return value.isValid() ? static_cast<TAlign>(value.toInt()) : TAlign::alNone;
}

void setAnchors(QWidget *control, TAnchors anchors)
{
    if (!control)
        return;
    control->setProperty(anchorsKey, static_cast<int>(anchors));
    if (Aligner *aligner = Aligner::of(control->parentWidget())) {
        // The distances are measured anew, so changing the anchors keeps the child where it is
        // now.
        aligner->record(control);
        aligner->layout();
    }
}

TAnchors anchorsOf(const QWidget *control)
{
    const QVariant value = control ? control->property(anchorsKey) : QVariant();
    return value.isValid() ? TAnchors(value.toInt()) : TAnchors(akLeft | akTop);
}

void enableAlignment(QWidget *container)
{
    if (!container)
        return;
    Aligner *aligner = Aligner::of(container);
    if (!aligner)
        aligner = new Aligner(container);
    // The records must come first, since the layout may move children and the distances would then
    // no longer be those of the design. A repeated call keeps the Aligner and measures again.
    aligner->recordAll();
    aligner->layout();
}

void realign(QWidget *container)
{
    if (Aligner *aligner = Aligner::of(container))
        aligner->layout();
}

namespace {

int largestExtent(int container, int screen)
{
    // Without a screen the size is invalid, with extents of -1, and the container's extent
    // decides.
    return std::clamp(std::max(container, screen), 0, QWIDGETSIZE_MAX);
}

QSize screenSizeOf(const QWidget *control)
{
    // A null control, or one without a screen, falls back to the primary screen, which may be
    // missing too.
    const QScreen *screen =
        control && control->screen() ? control->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize();
}

} // namespace

int largestShownHeight(const QWidget *control)
{
    const QWidget *container = control ? control->parentWidget() : nullptr;
    return largestExtent(container ? container->height() : 0, screenSizeOf(control).height());
}

int largestShownWidth(const QWidget *control)
{
    const QWidget *container = control ? control->parentWidget() : nullptr;
    return largestExtent(container ? container->width() : 0, screenSizeOf(control).width());
}
