#pragma once

#include "TColor.h"

#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <optional>

class QMenu;
class TFont;

// The multi-line sample text: wraps at its width, always shows its vertical
// scroll bar, Enter starts a new line and Tab moves the focus on. Its Lines are
// the text's logical lines (paragraphs), whatever the wrapping shows. A
// placeholder text, while the sample is empty, is drawn in a colour between
// the text colour and the background, and is never part of Lines.
class TMemo : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(TColor Color READ color WRITE setColor NOTIFY ColorChanged)
    Q_PROPERTY(TFont *Font READ fontObject CONSTANT)
    Q_PROPERTY(QStringList Lines READ lines WRITE setLines NOTIFY LinesChanged)

public:
    explicit TMemo(QWidget *parent = nullptr);

    TFont *fontObject() const { return m_font; }
    TColor color() const { return m_color; }
    void setColor(TColor color);

    // One entry per line, a last empty one when the text ends in a line
    // break; no entries for the empty text.
    QStringList lines() const;
    // Replaces the whole text by the lines joined with line breaks; the same
    // lines again change nothing.
    void setLines(const QStringList &lines);

    // While held, a new font and new lines are kept back and laid out once,
    // when released: a restore that sets the face, the size, the lines and
    // the style one after another makes Qt set up one font, not one a step,
    // and lay the text out in it once. Lines reads the kept lines meanwhile.
    void holdLayout();
    void releaseLayout();

    // Whether characters the face lacks are drawn from other fonts (the
    // default) or as the face's own missing-glyph shape.
    bool fontMerging() const { return m_fontMerging; }
    void setFontMerging(bool on);

    // An action shown, after a separator, at the end of the context menu.
    void addContextAction(QAction *action);

    // The document whose history the undo and redo keys and menu entries step through: the
    // sample's own unless another is set (samples whose texts are kept alike keep one history).
    void setHistory(QTextDocument *document);

signals:
    void ColorChanged();
    void LinesChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList documentLines() const;
    void applyLines(const QStringList &lines);
    void applyFont();
    void applyColors();
    void fitWrapToChange(int position, int removed, int added);
    void scheduleWrapCheck();
    QTextDocument *history() const;
    void routeHistory(QMenu &menu) const;

    TFont *m_font;
    TColor m_color = clWindow;
    bool m_wrapCheckPending = false;
    bool m_held = false;
    bool m_fontPending = false;
    bool m_fontMerging = true;
    QList<QAction *> m_contextActions;
    QPointer<QTextDocument> m_history;
    std::optional<QStringList> m_pendingLines;
    // The font and hint whose fallback lists were made ready, for an empty sample.
    QString m_hintPrepared;
};
