/*
 * Paints the rows of a face list by hand and gives their size. paint() has the style draw the
 * panel, then adds the mark and the shortened name on top. Text is measured and drawn in the
 * chooser's font, not the view's. FacePopup counts its height in entryHeight() too, so the rows
 * and the popup stay in step.
 */
#include "FontFamilyDelegate.h"

#include "FontFamilyModel.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QWidget>

FontFamilyDelegate::FontFamilyDelegate(QWidget *chooser)
    : QAbstractItemDelegate(chooser), m_chooser(chooser)
{
}

int FontFamilyDelegate::entryHeight(const QFontMetrics &metrics)
{
    return std::max(minimumHeight, metrics.height() + 1);
}

QRect FontFamilyDelegate::markRect(const QRect &entry)
{
    // Centres the mark: an entry 20 high has it 4 pixels down.
    const int top = entry.top() + (entry.height() - markHeight) / 2;
    return QRect(entry.left() + markLeft, top, markWidth, markHeight);
}

// Two overlapping serif capitals T, the back one grey and the front one black.
void FontFamilyDelegate::paintMark(QPainter *painter, const QRect &mark)
{
    painter->save();
    painter->setPen(Qt::NoPen);
    const auto paintT = [&](int left, int top, const QColor &colour) {
        painter->setBrush(colour);
        painter->drawRect(mark.left() + left, mark.top() + top, 9, 2);
        // The stem gets shorter as top grows, so both letters end on the same row: 10 high from 0,
        // or 7 high from 3.
        painter->drawRect(mark.left() + left + 3, mark.top() + top, 3, 10 - top);
        painter->drawRect(mark.left() + left + 2, mark.top() + 9, 5, 1);
    };
    // The grey letter goes first, since the black one covers it where they meet, at columns 8 to
    // 10.
    paintT(2, 0, QColor(128, 128, 128));
    paintT(8, 3, Qt::black);
    painter->restore();
}

void FontFamilyDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    // Text and features are taken out of a copy, so the style is asked for the background alone.
    QStyleOptionViewItem background = option;
    background.text.clear();
    background.features = QStyleOptionViewItem::None;
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &background, painter, option.widget);

    if (index.data(FontFamilyModel::ScalableRole).toBool())
        paintMark(painter, markRect(option.rect));

    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QFont font = m_chooser->font();
    const QFontMetrics metrics(font);
    QRect textRect = option.rect.adjusted(textLeft, 0, -2, 0);
    const QString name =
        metrics.elidedText(index.data().toString(), Qt::ElideRight, textRect.width());
    painter->save();
    painter->setFont(font);
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
    painter->restore();
}

QSize FontFamilyDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    const QFontMetrics metrics(m_chooser->font());
    // The width is only a nominal twelve characters, as FacePopup measures the longest name
    // itself. The height is the same for every index, which its uniform item sizes rely on.
    return QSize(textLeft + metrics.averageCharWidth() * 12, entryHeight(metrics));
}
