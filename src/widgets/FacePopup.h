#pragma once

#include <QFrame>

class FaceFilterModel;
class QAbstractItemModel;
class QAbstractItemDelegate;
class QLineEdit;
class QListView;

// A face chooser's drop-down: a filter field above the list of faces. Typing narrows the list;
// the arrow and page keys move in it while the field keeps the focus, Enter or a click takes the
// highlighted entry and Escape closes it with nothing taken.
class FacePopup : public QFrame {
    Q_OBJECT

public:
    FacePopup(QAbstractItemModel *faces, QWidget *chooser);

    void setItemDelegate(QAbstractItemDelegate *delegate);
    // Opens below the chooser (above it where the screen has no room), rows entries high and as
    // wide as the longest name within the screen, with the filter empty and the entry of
    // sourceRow highlighted.
    void open(int sourceRow, int rows);

    QLineEdit *filterField() const { return m_filter; }
    QListView *list() const { return m_list; }

signals:
    // An entry was taken; the row is the face list's own.
    void picked(int sourceRow);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void onFilterEdited();
    void highlight(int sourceRow);
    void pickHighlighted();
    bool handleKey(QKeyEvent *key, QObject *watched);
    QSize sizeFor(const QRect &screen, int rows) const;
    QRect placeFor(const QRect &screen, QSize size) const;
    int longestNameWidth() const;

    QWidget *m_chooser;
    FaceFilterModel *m_filtered;
    QLineEdit *m_filter;
    QListView *m_list;
    int m_openedRow = -1;
    mutable int m_longest = -1;
};
