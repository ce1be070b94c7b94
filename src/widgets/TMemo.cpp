#include "TMemo.h"

#include "ChangeValue.h"
#include "QtColor.h"
#include "TFont.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextBlock>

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
    // Fonts installed while the program runs: lay the text out again with them.
    connect(qApp, &QGuiApplication::fontDatabaseChanged, this,
            [this] { document()->markContentsDirty(0, document()->characterCount()); });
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
    setPlainText(lines.join(u'\n'));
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
