#include "TMemo.h"

#include "QtColor.h"
#include "TFont.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace {

// No pane is wide enough for a run this long, so it is broken anywhere in
// either wrap mode; but breaking at word boundaries looks for a boundary up
// to the run's end on every row, which grows with the square of its length
// (minutes for a 1 MB line). Text holding such a run wraps anywhere.
constexpr qsizetype longestWrappedRun = 1000;

bool hasUnbrokenRun(QStringView text)
{
    if (text.size() <= longestWrappedRun)
        return false;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text.data(), text.size());
    qsizetype last = 0;
    for (qsizetype next = finder.toNextBoundary(); next >= 0; next = finder.toNextBoundary()) {
        if (next - last > longestWrappedRun)
            return true;
        last = next;
    }
    return text.size() - last > longestWrappedRun;
}

} // namespace

TMemo::TMemo(QWidget *parent) : QPlainTextEdit(parent), m_font(new TFont(this))
{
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
    connect(this, &QPlainTextEdit::textChanged, this, &TMemo::recheckWrap);
    // Fonts installed while the program runs: lay the text out again with them.
    connect(qApp, &QGuiApplication::fontDatabaseChanged, this,
            [this] { document()->markContentsDirty(0, document()->characterCount()); });
}

void TMemo::setColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    applyColors();
    emit ColorChanged();
}

QStringList TMemo::lines() const
{
    const QTextDocument *doc = document();
    if (doc->isEmpty())
        return {};
    QStringList result;
    result.reserve(doc->blockCount());
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        result.append(block.text());
    return result;
}

void TMemo::setLines(const QStringList &lines)
{
    if (lines == this->lines())
        return;
    fitWrapTo(std::any_of(lines.cbegin(), lines.cend(), hasUnbrokenRun));
    setPlainText(lines.join(u'\n'));
}

void TMemo::insertFromMimeData(const QMimeData *source)
{
    // Chosen before the text arrives, which lays it out at once.
    if (source && source->hasText() && hasUnbrokenRun(source->text()))
        fitWrapTo(true);
    QPlainTextEdit::insertFromMimeData(source);
}

void TMemo::fitWrapTo(bool unbrokenRun)
{
    const QTextOption::WrapMode mode =
        unbrokenRun ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (wordWrapMode() != mode)
        setWordWrapMode(mode);
}

// Typing or deleting may make or end a long run: looked at once the edit is
// done, over the paragraphs longer than such a run only.
void TMemo::recheckWrap()
{
    if (m_wrapCheckPending)
        return;
    m_wrapCheckPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_wrapCheckPending = false;
            bool unbrokenRun = false;
            for (QTextBlock block = document()->begin(); block.isValid() && !unbrokenRun;
                 block = block.next())
                unbrokenRun = block.length() > longestWrappedRun && hasUnbrokenRun(block.text());
            fitWrapTo(unbrokenRun);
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
    QPlainTextEdit::keyPressEvent(event);
}

void TMemo::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::ApplicationPaletteChange)
        applyColors();
}

void TMemo::applyFont()
{
    setFont(m_font->toQFont(devicePixelRatioF()));
}

// Colours go through the palette, so the text and its undo history stay.
void TMemo::applyColors()
{
    const QPalette system = QApplication::palette(this);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, toQColor(m_color, system));
    colours.setColor(QPalette::Text, toQColor(m_font->color(), system));
    setPalette(colours);
}
