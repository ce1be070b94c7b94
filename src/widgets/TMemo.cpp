#include "TMemo.h"

#include "ChangeValue.h"
#include "FallbackFamilies.h"
#include "QtColor.h"
#include "TFont.h"
#include "WrappedLayout.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {

// No pane is wide enough for a run this long, so it is broken anywhere in
// either wrap mode; but breaking at word boundaries looks for a boundary up
// to the run's end on every row, which grows with the square of its length
// (minutes for a 1 MB line). Text holding such a run wraps anywhere.
constexpr qsizetype longestWrappedRun = 1000;

// Runs are looked for in windows, so that a search ends at the first run
// found and an edit looks at its neighbourhood only. A window's edges can
// only cut a run short; the margin keeps what they see of it long enough.
constexpr qsizetype runMargin = 32;
constexpr qsizetype runWindow = 4 * longestWrappedRun;
constexpr qsizetype runOverlap = longestWrappedRun + 2 * runMargin;

bool windowHasRun(QStringView part)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, part.data(), part.size());
    qsizetype last = 0;
    for (qsizetype next = finder.toNextBoundary(); next >= 0; next = finder.toNextBoundary()) {
        if (next - last > longestWrappedRun)
            return true;
        last = next;
    }
    return part.size() - last > longestWrappedRun;
}

// Whether a run without a line-break opportunity, longer than any row, lies
// in the text or overlaps text[from, to).
bool hasUnbrokenRun(QStringView text, qsizetype from, qsizetype to)
{
    const qsizetype start = std::max<qsizetype>(0, from - longestWrappedRun - runMargin);
    const qsizetype end = std::min(text.size(), to + longestWrappedRun + runMargin);
    if (end - start <= longestWrappedRun)
        return false;
    for (qsizetype at = start;; at += runWindow - runOverlap) {
        const qsizetype length = std::min(runWindow, end - at);
        if (windowHasRun(text.sliced(at, length)))
            return true;
        if (at + length >= end)
            return false;
    }
}

// The placeholder's colour: the text colour moved partway towards the
// background, so it reads on any background the text reads on, and still
// looks unlike typed text.
QColor placeholderColour(const QColor &text, const QColor &background)
{
    constexpr double textShare = 0.6;
    const auto mix = [](double ofText, double ofBackground) {
        return static_cast<int>(std::lround(textShare * ofText + (1 - textShare) * ofBackground));
    };
    return QColor(mix(text.red(), background.red()), mix(text.green(), background.green()),
                  mix(text.blue(), background.blue()));
}

} // namespace

TMemo::TMemo(QWidget *parent) : QPlainTextEdit(parent), m_font(new TFont(this))
{
    auto *text = new QTextDocument(this);
    text->setDocumentLayout(new WrappedLayout(text));
    setDocument(text);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setTabChangesFocus(true);
    applyFont();
    applyColors();
    connect(m_font, &TFont::changed, this, [this] {
        applyFont();
        applyColors();
    });
    connect(this, &QPlainTextEdit::textChanged, this, &TMemo::LinesChanged);
    // Emitted before the changed text is laid out, so the wrap mode can
    // still be chosen for it, whatever brought it (typing, paste, drop,
    // undo, a restore).
    connect(document(), &QTextDocument::contentsChange, this, &TMemo::fitWrapToChange);
    // Fonts installed while the program runs: lay the text out again with them, and
    // once the installed families are known again, take the face that now stands in.
    connect(qApp, &QGuiApplication::fontDatabaseChanged, this,
            [this] { document()->markContentsDirty(0, document()->characterCount()); });
    connect(qApp, &QGuiApplication::fontDatabaseChanged, this, &TMemo::applyFont,
            Qt::QueuedConnection);
}

void TMemo::setColor(TColor color)
{
    if (!changeValue(m_color, color))
        return;
    applyColors();
    emit ColorChanged();
}

QStringList TMemo::lines() const
{
    return m_pendingLines ? *m_pendingLines : documentLines();
}

QStringList TMemo::documentLines() const
{
    const QTextDocument *doc = document();
    if (doc->isEmpty())
        return {};
    // The document keeps its lines apart with paragraph separators, which
    // cannot occur within a line: splitting its raw text gives each line's
    // text at a fraction of the cost of walking the blocks.
    return doc->toRawText().split(QChar::ParagraphSeparator);
}

void TMemo::setLines(const QStringList &lines)
{
    const bool shown = lines == documentLines();
    if (m_held)
        m_pendingLines = shown ? std::nullopt : std::optional(lines);
    else if (!shown)
        applyLines(lines);
}

void TMemo::applyLines(const QStringList &lines)
{
    // Chosen here already, the mode spares the change a second layout.
    const auto hasRun = [](const QString &line) { return hasUnbrokenRun(line, 0, line.size()); };
    if (std::any_of(lines.cbegin(), lines.cend(), hasRun))
        setWordWrapMode(QTextOption::WrapAnywhere);
    setPlainText(lines.join(u'\n'));
}

void TMemo::fitWrapToChange(int position, int, int added)
{
    if (wordWrapMode() == QTextOption::WrapAnywhere) {
        scheduleWrapCheck();
        return;
    }
    const QTextDocument *doc = document();
    const QTextBlock last = doc->findBlock(position + added);
    for (QTextBlock block = doc->findBlock(position); block.isValid(); block = block.next()) {
        const int from = std::max(0, position - block.position());
        const int to = std::min(block.length(), position + added - block.position());
        if (block.length() > longestWrappedRun && hasUnbrokenRun(block.text(), from, to)) {
            setWordWrapMode(QTextOption::WrapAnywhere);
            return;
        }
        if (block == last)
            break;
    }
}

// Once an edit is done: back to word boundaries when no long run is left.
void TMemo::scheduleWrapCheck()
{
    if (m_wrapCheckPending)
        return;
    m_wrapCheckPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_wrapCheckPending = false;
            for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
                const QString text = block.text();
                if (text.size() > longestWrappedRun && hasUnbrokenRun(text, 0, text.size()))
                    return;
            }
            setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        },
        Qt::QueuedConnection);
}

void TMemo::keyPressEvent(QKeyEvent *event)
{
    // Shift+Enter would insert a line separator inside the paragraph; every
    // Enter starts a new line of its own.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers().testFlag(Qt::ShiftModifier) && !isReadOnly()) {
        textCursor().insertBlock();
        ensureCursorVisible();
        return;
    }
    if (history() != document() && !isReadOnly()) {
        if (event->matches(QKeySequence::Undo)) {
            history()->undo();
            return;
        }
        if (event->matches(QKeySequence::Redo)) {
            history()->redo();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMemo::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::ApplicationPaletteChange)
        applyColors();
}

// An empty sample draws its hint in its face; a face that lacks the hint's characters would
// make Qt build its fallback lists slowly during this paint.
void TMemo::paintEvent(QPaintEvent *event)
{
    if (document()->isEmpty() && !placeholderText().isEmpty()) {
        QString prepared = font().key() + u'\n' + placeholderText();
        if (prepared != m_hintPrepared) {
            FallbackFamilies::prepareFor(font(), placeholderText());
            m_hintPrepared = std::move(prepared);
        }
    }
    QPlainTextEdit::paintEvent(event);
}

void TMemo::applyFont()
{
    if (m_held) {
        m_fontPending = true;
        return;
    }
    m_fontPending = false;
    QFont font = m_font->toQFont(devicePixelRatioF());
    if (!m_fontMerging)
        font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoFontMerging));
    setFont(font);
}

void TMemo::setFontMerging(bool on)
{
    if (changeValue(m_fontMerging, on))
        applyFont();
}

void TMemo::addContextAction(QAction *action)
{
    m_contextActions.append(action);
}

void TMemo::setHistory(QTextDocument *document)
{
    m_history = document;
}

QTextDocument *TMemo::history() const
{
    return m_history ? m_history.data() : document();
}

// The standard menu's Undo and Redo step through the history in use.
void TMemo::routeHistory(QMenu &menu) const
{
    QTextDocument *steps = history();
    if (steps == document())
        return;
    for (QAction *action : menu.actions()) {
        const bool undo = action->objectName() == QLatin1String("edit-undo");
        if (!undo && action->objectName() != QLatin1String("edit-redo"))
            continue;
        action->disconnect();
        action->setEnabled(!isReadOnly() &&
                           (undo ? steps->isUndoAvailable() : steps->isRedoAvailable()));
        connect(action, &QAction::triggered, steps, [steps, undo] {
            if (undo)
                steps->undo();
            else
                steps->redo();
        });
    }
}

void TMemo::contextMenuEvent(QContextMenuEvent *event)
{
    std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    routeHistory(*menu);
    if (!m_contextActions.isEmpty()) {
        menu->addSeparator();
        menu->addActions(m_contextActions);
    }
    menu->exec(event->globalPos());
}

void TMemo::holdLayout()
{
    m_held = true;
}

void TMemo::releaseLayout()
{
    m_held = false;
    if (m_fontPending)
        applyFont();
    if (m_pendingLines)
        applyLines(*std::exchange(m_pendingLines, std::nullopt));
}

// Colours go through the palette, so the text and its undo history stay.
void TMemo::applyColors()
{
    const QPalette system = QApplication::palette(this);
    QPalette colours = palette();
    const QColor background = toQColor(m_color, system);
    const QColor text = toQColor(m_font->color(), system);
    colours.setColor(QPalette::Base, background);
    colours.setColor(QPalette::Text, text);
    colours.setColor(QPalette::PlaceholderText, placeholderColour(text, background));
    setPalette(colours);
}
