#include "WrappedLayout.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QWidget>
#include <cmath>

WrappedLayout::WrappedLayout(QTextDocument *document)
    : QPlainTextDocumentLayout(document), m_blockCount(document->blockCount())
{
}

void WrappedLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    const QTextDocument *doc = document();
    const QTextBlock block = doc->findBlock(from);
    const QTextBlock end = doc->findBlock(std::max(0, from + charsRemoved + charsAdded - 1));
    const bool oneBlock = block == end && doc->blockCount() == m_blockCount;
    m_blockCount = doc->blockCount();
    if (!oneBlock || !relayoutBlock(block))
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
}

// Lays the block out as Qt's layout does, at the width it was laid out at,
// and asks for the same repaints; false where that width is not known (never
// laid out, not wrapped, hidden, or drawn with marks for its separators),
// which Qt's own layout handles.
bool WrappedLayout::relayoutBlock(const QTextBlock &block)
{
    QTextLayout *layout = block.isValid() && block.length() > 0 ? block.layout() : nullptr;
    const QTextOption option = document()->defaultTextOption();
    if (!layout || layout->lineCount() == 0 || !block.isVisible() ||
        option.wrapMode() == QTextOption::NoWrap ||
        option.flags().testFlag(QTextOption::AddSpaceForLineAndParagraphSeparators))
        return false;
    // Every row of a wrapped block is laid out at the width available for text;
    // a width no widget has is that of a text that is not wrapped.
    const qreal width = layout->lineAt(0).width();
    if (width > QWIDGETSIZE_MAX)
        return false;
    const qreal before = blockBoundingRect(block).height();
    const qreal margin = document()->documentMargin();
    layout->setTextOption(option);
    layout->beginLayout();
    qreal height = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        line.setPosition(QPointF(margin, height));
        height += line.height();
        if (line.leading() < 0)
            height += std::ceil(line.leading());
    }
    layout->endLayout();
    const int lines = layout->lineCount();
    const bool sameLines = lines == block.lineCount();
    const_cast<QTextBlock &>(block).setLineCount(lines);
    if (blockBoundingRect(block).height() == before) {
        emit updateBlock(block);
        return true;
    }
    if (!sameLines)
        emit documentSizeChanged(documentSize());
    emit update(QRectF(0., -margin, 1e9, 1e9));
    return true;
}
