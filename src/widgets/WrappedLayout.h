#pragma once

#include <QPlainTextDocumentLayout>

// The plain-text layout of a text that always wraps at its width. Qt's own
// layout keeps the width of the widest line for a horizontal scroll bar, and
// when an edit narrows the block holding it, it asks every block of the
// document for its width, making a layout object for each that has none: a
// keystroke in a text of 100,000 lines then takes tens of milliseconds. A
// wrapped text never scrolls sideways, so an edit within one block lays that
// block out again here, as Qt would, without that search.
class WrappedLayout : public QPlainTextDocumentLayout {
    Q_OBJECT

public:
    explicit WrappedLayout(QTextDocument *document);

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    bool relayoutBlock(const QTextBlock &block);

    int m_blockCount;
};
