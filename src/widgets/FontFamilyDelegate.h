#pragma once

#include <QAbstractItemDelegate>

// Draws a face chooser's entry: a double-T mark before scalable outline
// families, nothing before bitmap ones, and the name in the chooser's own font.
class FontFamilyDelegate : public QAbstractItemDelegate {
    Q_OBJECT

public:
    static constexpr int markLeft = 2;
    static constexpr int markWidth = 20;
    static constexpr int markHeight = 12;
    static constexpr int textLeft = 26;
    static constexpr int minimumHeight = 11;

    explicit FontFamilyDelegate(QWidget *chooser);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The entry height for a chooser font: its text height plus 1, at least 11.
    static int entryHeight(const QFontMetrics &metrics);
    // The mark's rectangle within an entry's rectangle.
    static QRect markRect(const QRect &entry);
    static void paintMark(QPainter *painter, const QRect &mark);

private:
    QWidget *m_chooser;
};
