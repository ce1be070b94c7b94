#pragma once

#include "ProofPainter.h"

#include <QAbstractScrollArea>
#include <QCache>
#include <QColor>
#include <QHash>
#include <QPointer>
#include <QTextDocument>

#include <memory>

// A document's exact proof, paragraph by paragraph: each block laid out by the proof library at
// the viewport's width when it comes into view, and kept in a bounded cache, so a huge text
// costs what is shown. The vertical scroll bar counts paragraphs, as a plain-text editor's does.
class ProofView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit ProofView(QWidget *parent = nullptr);
    ~ProofView() override;

    // The text shown is the document's, followed live as it changes; the view never edits it.
    void setDocument(QTextDocument *document);
    QTextDocument *document() const { return m_document; }
    // The face at its style. Null: message() is shown instead.
    void setFont(std::shared_ptr<const StyledFont> font);
    std::shared_ptr<const StyledFont> font() const { return m_font; }
    void setPaint(const ProofPaint &paint);
    ProofPaint paint() const { return m_paint; }
    void setBackground(const QColor &colour);
    QColor background() const { return m_background; }
    // Drawn centred and wrapped when there is no font.
    void setMessage(const QString &message);
    QString message() const { return m_message; }

    // Scrolls so that the paragraph holding this document position is in view.
    void showPosition(int position);
    int firstVisibleParagraph() const { return m_first; }
    // Paragraphs laid out (shaped and broken) since construction.
    qint64 paragraphsLaidOut() const { return m_laidOut; }
    // The colour behind a character the face lacks: it stands out from the background, and
    // the ink reads on it.
    static QColor missingMarkColour(const QColor &background, const QColor &ink);

signals:
    void painted();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    using Layout = std::shared_ptr<const ProofLayout>;
    struct Mark {
        QRectF box;
        QString text;
    };

    double layoutWidth() const;
    QString paragraphText(int paragraph) const;
    Layout layoutOf(const QString &text);
    int paragraphCount() const;
    int linesOf(int paragraph);
    void paintParagraphs(QPainter &painter);
    void paintMessage(QPainter &painter);
    void paintMarks(QPainter &painter, const ProofLayout &layout, QPointF origin);
    int pageLines() const;
    void scrollByLines(int lines);
    void scrollTo(int paragraph, int line);
    void updateLimit();
    void relayout();
    void onContentsChange(int position, int removed, int added);
    void onScrollBar(int value);

    // The width the cached layouts were broken at.
    double m_laidOutWidth = -1;
    QPointer<QTextDocument> m_document;
    std::shared_ptr<const StyledFont> m_font;
    ProofPaint m_paint;
    QColor m_background = Qt::white;
    QString m_message;

    // Laid-out paragraphs by text, all at the current font and width.
    QCache<QString, Layout> m_cache;
    // The paragraphs of the last frame, kept even when the cache has let them go.
    QHash<QString, Layout> m_shown;
    qint64 m_laidOut = 0;

    int m_first = 0;     // the first paragraph in view
    int m_topLine = 0;   // its first line in view
    int m_lastFirst = 0; // the furthest m_first/m_topLine that still fills the view
    int m_lastTopLine = 0;
    bool m_limitDirty = true;
    bool m_settingScrollBar = false;
    int m_blockCount = 0;
    double m_lineHeight = 1;
    int m_wheelRemainder = 0; // eighths of a degree not yet scrolled
    QList<Mark> m_marks;
};
