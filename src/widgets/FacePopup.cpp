/*
 * Shows a filter field over a list of faces in a popup window and reports the entry taken. The
 * list's rows are those of m_filtered, while m_openedRow, highlight() and picked() use rows of the
 * face model, so each crossing goes through rowOf() or sourceRow(). open() sizes and places the
 * window anew each time; typing then runs through onFilterEdited(), which filters and moves the
 * highlight. Keys of both children pass through eventFilter() to handleKey(), which hands them to
 * the child that should act on them.
 */
#include "FacePopup.h"

#include "FaceFilterModel.h"
#include "FontFamilyDelegate.h"

#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

FacePopup::FacePopup(QAbstractItemModel *faces, QWidget *chooser)
    : QFrame(chooser, Qt::Popup), m_chooser(chooser), m_filtered(new FaceFilterModel(faces, this)),
      m_filter(new QLineEdit(this)), m_list(new QListView(this))
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(m_filter);
    layout->addWidget(m_list);
    m_filter->setPlaceholderText(tr("Filter faces"));
    m_filter->installEventFilter(this);
    m_list->setModel(m_filtered);
    // Every entry has the same height, so the view can do without asking the delegate about each
    // of thousands of rows.
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The filter field keeps the focus; keys that reach the list go to the field.
    m_list->setFocusPolicy(Qt::NoFocus);
    // Without tracking, entered() would come only while a button is held; with it the highlight
    // follows the pointer.
    m_list->setMouseTracking(true);
    m_list->installEventFilter(this);
    setFocusProxy(m_filter);
    connect(m_filter, &QLineEdit::textChanged, this, &FacePopup::onFilterEdited);
    connect(m_list, &QAbstractItemView::entered, m_list, &QAbstractItemView::setCurrentIndex);
    // The clicked index is not used, since the press has already made it the current one.
    connect(m_list, &QAbstractItemView::clicked, this, &FacePopup::pickHighlighted);
    // The measured width is kept until the face model resets; a mere dataChanged() does not drop
    // it.
    connect(faces, &QAbstractItemModel::modelReset, this, [this] { m_longest = -1; });
}

void FacePopup::setItemDelegate(QAbstractItemDelegate *delegate)
{
    m_list->setItemDelegate(delegate);
}

void FacePopup::open(int sourceRow, int rows)
{
    // Set before clear(), because clearing a filled field runs onFilterEdited(), which highlights
    // m_openedRow. The clearing in turn comes before sizeFor(), which counts the filtered rows.
    m_openedRow = sourceRow;
    m_filter->clear();
    const QRect screen = m_chooser->screen()->availableGeometry();
    // A few rows may be less than a list view's usual least height.
    m_list->setMinimumHeight(FontFamilyDelegate::entryHeight(m_chooser->fontMetrics()) +
                             2 * m_list->frameWidth());
    setGeometry(placeFor(screen, sizeFor(screen, rows)));
    show();
    // Needed even after clear(), which emits nothing when the field was already empty. It follows
    // show() because centring the entry depends on the list's laid-out height.
    highlight(sourceRow);
    m_filter->setFocus(Qt::PopupFocusReason);
}

// Below the chooser where the list fits there, else on the side with more room, shortened to it.
QRect FacePopup::placeFor(const QRect &screen, QSize size) const
{
    const int top = m_chooser->mapToGlobal(QPoint(0, 0)).y();
    const int bottom = top + m_chooser->height();
    // QRect::bottom() is the last row inside, hence the 1. On a screen with rows 0 to 1079, a
    // chooser from 900 to 930 has 150 below and 900 above; a list 300 high then goes above, with
    // its top at 600.
    const int roomBelow = screen.bottom() + 1 - bottom;
    const int roomAbove = top - screen.top();
    // If neither side fits, the larger one wins, and equal room means below.
    const bool above = size.height() > roomBelow && roomAbove > roomBelow;
    size.setHeight(std::min(size.height(), above ? roomAbove : roomBelow));
    // Moves the popup left until its right edge is on the screen. The inner max keeps the upper
    // bound from falling below the lower one, as std::clamp requires, when the popup is wider than
    // the screen.
    const int x = std::clamp(m_chooser->mapToGlobal(QPoint(0, 0)).x(), screen.left(),
                             std::max(screen.left(), screen.right() + 1 - size.width()));
    return QRect(QPoint(x, above ? top - size.height() : bottom), size);
}

// The highlight stays on its entry while that entry is still listed; otherwise the best match
// is highlighted, and an empty filter goes back to the chooser's own face.
void FacePopup::onFilterEdited()
{
    // Taken as a source row before the filter changes, because the same entry may have another row
    // in the list afterwards.
    const int before = m_filtered->sourceRow(m_list->currentIndex().row());
    m_filtered->setFilterText(m_filter->text());
    if (m_filter->text().isEmpty())
        highlight(m_openedRow);
    else if (m_filtered->rowOf(before) >= 0)
        highlight(before);
    else
        highlight(m_filtered->sourceRow(m_filtered->bestRow()));
}

void FacePopup::highlight(int sourceRow)
{
    const int row = m_filtered->rowOf(sourceRow);
    // The face is not listed, so no entry stays highlighted that the caller did not ask for.
    if (row < 0) {
        m_list->setCurrentIndex(QModelIndex());
        m_list->scrollToTop();
        return;
    }
    const QModelIndex index = m_filtered->index(row);
    m_list->setCurrentIndex(index);
    m_list->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void FacePopup::pickHighlighted()
{
    const int row = m_filtered->sourceRow(m_list->currentIndex().row());
    // With no row to take, the popup stays open and nothing is emitted.
    if (row < 0)
        return;
    // Hidden first, so that whoever receives picked() finds the popup already closed.
    hide();
    emit picked(row);
}

bool FacePopup::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps the event from the child it was meant for.
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(event), watched))
        return true;
    return QFrame::eventFilter(watched, event);
}

// Returns whether the key is used up. A key sent on to the other child comes back here through
// that child's event filter, with the other value of watched, and then returns false so that the
// child handles it. Down in the field, for example, is sent to the list, passes here a second time
// and moves the highlight; there is no second forwarding.
bool FacePopup::handleKey(QKeyEvent *key, QObject *watched)
{
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Alt with an arrow closes the popup as F4 does, instead of moving the highlight.
        if (key->modifiers() & Qt::AltModifier) {
            hide();
            return true;
        }
        [[fallthrough]];
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (watched == m_filter) {
            QCoreApplication::sendEvent(m_list, key);
            return true;
        }
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Used up even when there was nothing to take, so Enter reaches neither child.
        pickHighlighted();
        return true;
    case Qt::Key_Escape:
    case Qt::Key_F4:
        hide();
        return true;
    default:
        if (watched == m_list) {
            QCoreApplication::sendEvent(m_filter, key);
            return true;
        }
        return false;
    }
}

// A press on the chooser closes the list without opening it again.
void FacePopup::mousePressEvent(QMouseEvent *event)
{
    const QPoint onChooser = m_chooser->mapFromGlobal(event->globalPosition().toPoint());
    // Qt replays the press that closes a popup to the widget beneath it, which would reach the
    // chooser.
    if (m_chooser->rect().contains(onChooser))
        setAttribute(Qt::WA_NoMouseReplay);
    // The base handler is what closes a popup when the press lies outside its rectangle.
    QFrame::mousePressEvent(event);
}

QSize FacePopup::sizeFor(const QRect &screen, int rows) const
{
    const int rowHeight = FontFamilyDelegate::entryHeight(m_chooser->fontMetrics());
    // At least one row is shown even for an empty list: 3 faces with rows at 20 give 3, and no
    // faces give 1. The inner max keeps the clamp's bounds in order when rows is below 1.
    const int listed = std::clamp(m_filtered->rowCount(), 1, std::max(1, rows));
    const int listFrame = 2 * m_list->frameWidth();
    const int frame = 2 * frameWidth();
    const int scrollBar = m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list);
    // The scroll bar's width is always reserved, so names are not cut when it appears. The
    // delegate ends its text 2 pixels before the right edge, so the 6 leaves the longest name 4 to
    // spare.
    const int width =
        FontFamilyDelegate::textLeft + longestNameWidth() + 6 + scrollBar + listFrame + frame;
    // The 1 is the layout spacing set in the constructor; the two must change together.
    const int height = m_filter->sizeHint().height() + 1 + listed * rowHeight + listFrame + frame;
    // The chooser's width is the lower limit even if it exceeds the screen's, and the inner max
    // keeps the bounds valid then.
    return QSize(
        std::clamp(width, m_chooser->width(), std::max(m_chooser->width(), screen.width())),
        std::min(height, screen.height()));
}

// Laying out thousands of names would take most of a frame, so each name's width is first
// estimated from its letters' own advances; only the widest few are laid out, which kerning and
// shaping can change by a little, far less than the differences between names.
int FacePopup::longestNameWidth() const
{
    // Zero is a valid result, for a model without faces, so only a negative value means not yet
    // measured.
    if (m_longest >= 0)
        return m_longest;
    const QAbstractItemModel *faces = m_filtered->sourceModel();
    const QFontMetrics metrics(m_chooser->font());
    // Filled as characters turn up, so each UTF-16 unit is measured once however many names
    // contain it.
    QHash<char16_t, int> advances;
    QList<std::pair<int, QString>> estimates;
    estimates.reserve(faces->rowCount());
    for (int row = 0; row < faces->rowCount(); ++row) {
        QString name = faces->index(row, 0).data().toString();
        int estimate = 0;
        for (const QChar c : std::as_const(name)) {
            auto known = advances.find(c.unicode());
            if (known == advances.end())
                known = advances.insert(c.unicode(), metrics.horizontalAdvance(c));
            estimate += *known;
        }
        estimates.append({estimate, std::move(name)});
    }
    // At most 16 names are laid out, and all of them when there are fewer; the rest need not be
    // sorted.
    const auto widest = estimates.begin() + std::min<qsizetype>(estimates.size(), 16);
    std::partial_sort(estimates.begin(), widest, estimates.end(),
                      [](const auto &a, const auto &b) { return a.first > b.first; });
    m_longest = 0;
    for (auto it = estimates.begin(); it != widest; ++it)
        m_longest = std::max(m_longest, metrics.horizontalAdvance(it->second));
    return m_longest;
}
