/*
 * Lays out and paints a text document with one styled font, one paragraph at a time and only where
 * the view needs it. The scroll position is a paragraph, m_first, and a wrapped line in it,
 * m_topLine; the scroll bar counts only paragraphs, and m_settingScrollBar keeps its signal from
 * overwriting the line. Layouts are found by paragraph text in m_cache or m_shown, so relayout()
 * has to empty both when the font or the width changes. A change of text or height sets
 * m_limitDirty, and updateLimit() then finds the last allowed position anew before painting or
 * scrolling.
 */
#include "ProofView.h"

#include "ProofViewAccessible.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolTip>
#include <QWheelEvent>

#include <climits>
#include <cmath>

namespace {

// The space around the text, as a plain-text editor's document margin.
constexpr int margin = 4;
// The laid-out glyphs the cache keeps, over all paragraphs: a few hundred screens.
constexpr qsizetype cacheGlyphs = 400000;

qsizetype costOf(const ProofLayout &layout)
{
    // Starts at 1 so that an empty paragraph still counts against the cache's limit.
    qsizetype glyphs = 1;
    for (const ProofLine &line : layout.lines) {
        for (const ShapedRun &run : line.runs)
            glyphs += run.glyphs.size();
    }
    return glyphs;
}

// How far, as a ratio of luminances, the mark on a missing character stands from the
// background: visible at a glance, while ink that reads on the background still reads on it.
constexpr double markContrast = 1.6;

// Relative luminance, as contrast ratios are reckoned.
double luminance(const QColor &colour)
{
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// A red-orange whose luminance is the target (luminance rises with HSL lightness).
QColor warmTintOf(double target)
{
    double low = 0;
    double high = 1;
    // Each step halves the range and moves the bound on the wrong side of the target; 24 steps
    // narrow it to under a ten-millionth.
    for (int i = 0; i < 24; ++i) {
        const double middle = (low + high) / 2;
        (luminance(QColor::fromHslF(10 / 360.0, 0.9, middle)) < target ? low : high) = middle;
    }
    return QColor::fromHslF(10 / 360.0, 0.9, (low + high) / 2).toRgb();
}

QString missingText(char32_t code)
{
    return QCoreApplication::translate("ProofView", "U+%1 %2 is not in this face")
        .arg(QString::number(uint(code), 16).toUpper().rightJustified(4, QLatin1Char('0')),
             QString::fromUcs4(&code, 1));
}

} // namespace

ProofView::ProofView(QWidget *parent) : QAbstractScrollArea(parent), m_cache(cacheGlyphs)
{
    installProofViewAccessible();
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    // Qt then does not clear the viewport first, so paintEvent() has to fill the whole exposed
    // area itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalScrollBar()->setRange(0, 0);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ProofView::onScrollBar);
}

ProofView::~ProofView() = default;

void ProofView::setDocument(QTextDocument *document)
{
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    m_first = 0;
    m_topLine = 0;
    m_blockCount = paragraphCount();
    if (document) {
        connect(document, &QTextDocument::contentsChange, this, &ProofView::onContentsChange);
        connect(document, &QObject::destroyed, this, &ProofView::relayout);
    }
    relayout();
}

void ProofView::setFont(std::shared_ptr<const StyledFont> font)
{
    if (font == m_font)
        return;
    m_font = std::move(font);
    // The height is a divisor in pageLines() and updateLimit(), so it is kept above zero.
    m_lineHeight = m_font ? std::max(1e-3, metricsOf(*m_font).lineHeight()) : 1;
    relayout();
}

void ProofView::setPaint(const ProofPaint &paint)
{
    m_paint = paint;
    viewport()->update();
}

void ProofView::setBackground(const QColor &colour)
{
    m_background = colour;
    viewport()->update();
}

void ProofView::setMessage(const QString &message)
{
    m_message = message;
    if (!m_font)
        viewport()->update();
}

void ProofView::showPosition(int position)
{
    if (!m_document || !m_font)
        return;
    const QTextBlock block = m_document->findBlock(position);
    if (!block.isValid())
        return;
    const int paragraph = block.blockNumber();
    // Already wholly in view: stay.
    double y = margin - m_topLine * m_lineHeight;
    // Walks down from the top of the view. A paragraph above m_first is never met, and one
    // scrolled past the top by more than the margin starts at a negative y, so both go on to the
    // scrolling below.
    for (int n = m_first; n <= paragraph && y < viewport()->height(); ++n) {
        const double bottom = y + linesOf(n) * m_lineHeight;
        if (n == paragraph && y >= 0 && bottom <= viewport()->height())
            return;
        y = bottom;
    }
    // Otherwise the paragraph at the top, from the line holding the position when it is
    // taller than the view.
    int line = 0;
    const Layout layout = layoutOf(block.text());
    const qsizetype offset = position - block.position();
    if (layout->lines.size() > pageLines()) {
        // With lines starting at 0, 40 and 80, offset 55 stops at the second line.
        while (line + 1 < layout->lines.size() && layout->lines[line + 1].start <= offset)
            ++line;
    }
    scrollTo(paragraph, line);
}

QColor ProofView::missingMarkColour(const QColor &background, const QColor &ink)
{
    // A warm tint whose luminance stands apart from the background's, moved away from the
    // ink's when there is room (so that the ink reads even better on it), else towards it.
    const double back = luminance(background);
    // A contrast ratio is (lighter + 0.05) / (darker + 0.05). For black ink on white the lighter
    // target would be 1.63, beyond 1, so the darker one, about 0.61, is taken; for white ink on
    // black the darker one is below 0 and 0.03 is taken.
    const double lighter = (back + 0.05) * markContrast - 0.05;
    const double darker = (back + 0.05) / markContrast - 0.05;
    const bool inkIsLighter = luminance(ink) > back;
    double target = inkIsLighter ? darker : lighter;
    if (target < 0 || target > 1)
        target = inkIsLighter ? lighter : darker;
    return warmTintOf(std::clamp(target, 0.0, 1.0));
}

void ProofView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), m_background);
    if (!m_font)
        paintMessage(painter);
    else if (m_document)
        paintParagraphs(painter);
    painter.end();
    emit painted();
}

// The viewport has its new size by now: the cache is compared with the width it was laid out at.
void ProofView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A change of height alone keeps the layouts, but it still moves the last scroll position.
    if (layoutWidth() != m_laidOutWidth)
        relayout();
    m_limitDirty = true;
}

void ProofView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        scrollByLines(-1);
        break;
    case Qt::Key_Down:
        scrollByLines(1);
        break;
    case Qt::Key_PageUp:
        scrollByLines(-pageLines());
        break;
    case Qt::Key_PageDown:
        scrollByLines(pageLines());
        break;
    case Qt::Key_Home:
        scrollTo(0, 0);
        break;
    case Qt::Key_End:
        // scrollTo() cuts this back to the last allowed position.
        scrollTo(INT_MAX, INT_MAX);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ProofView::wheelEvent(QWheelEvent *event)
{
    // 120 eighths of a degree make one notch, which scrolls the desktop's wheel lines.
    m_wheelRemainder += event->angleDelta().y();
    // Parts of a line are carried over. At 3 lines a notch, a delta of 30 scrolls nothing and
    // leaves 30; another 30 makes 60, which scrolls one line and leaves 20.
    const int lines = m_wheelRemainder * QApplication::wheelScrollLines() / 120;
    m_wheelRemainder -= lines * 120 / std::max(1, QApplication::wheelScrollLines());
    if (lines != 0)
        scrollByLines(-lines);
    event->accept();
}

bool ProofView::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    // The boxes date from the last painting and are in viewport coordinates, as help->pos() is.
    // Passing the box to showText() hides the tip once the pointer leaves it.
    for (const Mark &mark : std::as_const(m_marks)) {
        if (mark.box.contains(help->pos())) {
            QToolTip::showText(help->globalPos(), mark.text, viewport(), mark.box.toAlignedRect());
            return true;
        }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}

void ProofView::scrollContentsBy(int, int)
{
    // The scroll bar counts paragraphs, not pixels: onScrollBar redraws.
}

double ProofView::layoutWidth() const
{
    return std::max(1, viewport()->width() - 2 * margin);
}

int ProofView::paragraphCount() const
{
    return m_document ? m_document->blockCount() : 0;
}

QString ProofView::paragraphText(int paragraph) const
{
    return m_document->findBlockByNumber(paragraph).text();
}

// Paragraphs with the same text share one layout. A font has to be set, and the width is not part
// of the key, which is why relayout() empties both stores.
ProofView::Layout ProofView::layoutOf(const QString &text)
{
    if (const Layout *cached = m_cache.object(text))
        return *cached;
    // What is on screen is found here even after the cache has dropped it.
    if (const auto shown = m_shown.constFind(text); shown != m_shown.cend())
        return *shown;
    Layout layout = std::make_shared<const ProofLayout>(layoutProof(m_font, text, layoutWidth()));
    ++m_laidOut;
    // The cache owns only a shared pointer, so the returned layout lives on whatever the cache
    // evicts, even this entry at once if its cost exceeds the limit.
    m_cache.insert(text, new Layout(layout), costOf(*layout));
    return layout;
}

int ProofView::linesOf(int paragraph)
{
    return int(layoutOf(paragraphText(paragraph))->lines.size());
}

int ProofView::pageLines() const
{
    return std::max(1, int((viewport()->height() - 2 * margin) / m_lineHeight));
}

void ProofView::paintParagraphs(QPainter &painter)
{
    // May move m_first and m_topLine, so it comes before they are read.
    updateLimit();
    m_marks.clear();
    QHash<QString, Layout> shown;
    const int count = paragraphCount();
    double y = margin - m_topLine * m_lineHeight;
    for (int n = m_first; n < count && y < viewport()->height(); ++n) {
        const QString text = paragraphText(n);
        const Layout layout = layoutOf(text);
        shown.insert(text, layout);
        const QPointF origin(margin, y);
        if (!layout->missing.isEmpty())
            paintMarks(painter, *layout, origin);
        paintProof(painter, *layout, origin, m_paint);
        y += layout->height;
    }
    // Replaced only after the loop, because layoutOf() still looks into the old m_shown during it.
    m_shown = std::move(shown);
}

void ProofView::paintMessage(QPainter &painter)
{
    if (m_message.isEmpty())
        return;
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(viewport()->rect().adjusted(margin, margin, -margin, -margin),
                     Qt::AlignCenter | Qt::TextWordWrap, m_message);
}

// A tinted box behind each cluster drawn as .notdef, remembered for its tooltip.
void ProofView::paintMarks(QPainter &painter, const ProofLayout &layout, QPointF origin)
{
    const double scale = layout.font->scale();
    const QColor tint = missingMarkColour(m_background, m_paint.ink);
    for (const ProofLine &line : layout.lines) {
        double x = origin.x() + line.x;
        const double top = origin.y() + line.baseline - layout.metrics.ascent;
        for (const ShapedRun &run : line.runs) {
            for (const ShapedGlyph &glyph : run.glyphs) {
                const double advance = glyph.xAdvance * scale;
                if (glyph.glyph == 0) {
                    // At least one pixel wide, so that a missing character with no advance still
                    // shows.
                    const QRectF box(x, top, std::max(1.0, advance),
                                     layout.metrics.ascent + layout.metrics.descent);
                    painter.fillRect(box, tint);
                    char32_t code = 0;
                    for (const MissingCharacter &missing : layout.missing) {
                        if (missing.position == glyph.cluster)
                            code = missing.code;
                    }
                    m_marks.append({box, missingText(code)});
                }
                x += advance;
            }
        }
    }
}

void ProofView::scrollByLines(int lines)
{
    if (!m_font || !m_document)
        return;
    updateLimit();
    int first = m_first;
    int topLine = m_topLine;
    const int count = paragraphCount();
    while (lines > 0 &&
           (first < m_lastFirst || (first == m_lastFirst && topLine < m_lastTopLine))) {
        const int available = linesOf(first) - topLine;
        if (lines < available) {
            topLine += lines;
            break;
        }
        lines -= available;
        if (++first >= count)
            break;
        topLine = 0;
    }
    while (lines < 0 && (first > 0 || topLine > 0)) {
        if (topLine + lines >= 0) {
            topLine += lines;
            break;
        }
        lines += topLine + 1;
        --first;
        topLine = linesOf(first) - 1;
    }
    scrollTo(first, topLine);
}

// Moves the view, kept between the top and the last position that still fills it.
void ProofView::scrollTo(int paragraph, int line)
{
    updateLimit();
    if (paragraph > m_lastFirst || (paragraph == m_lastFirst && line > m_lastTopLine)) {
        paragraph = m_lastFirst;
        line = m_lastTopLine;
    }
    paragraph = std::max(0, paragraph);
    line = std::max(0, line);
    if (paragraph == m_first && line == m_topLine)
        return;
    m_first = paragraph;
    m_topLine = line;
    // Without the flag, the signal from setValue() would reach onScrollBar() and reset m_topLine
    // to 0.
    m_settingScrollBar = true;
    verticalScrollBar()->setValue(m_first);
    m_settingScrollBar = false;
    viewport()->update();
}

// Finds, from the end, the furthest position that still fills the view: lays out only the
// last screen.
void ProofView::updateLimit()
{
    if (!m_limitDirty)
        return;
    m_limitDirty = false;
    // Stays at the top when the whole text is shorter than the view.
    m_lastFirst = 0;
    m_lastTopLine = 0;
    const double available = viewport()->height() - 2 * margin;
    double below = 0;
    for (int n = paragraphCount() - 1; m_font && n >= 0; --n) {
        below += linesOf(n) * m_lineHeight;
        if (below >= available) {
            m_lastFirst = n;
            // With 100 pixels to fill, 20 a line and 140 from here to the end, the first 2 lines
            // may go above the view. Part of a line rounds up, so that the end stays in view; the
            // small term keeps rounding errors from adding a line.
            m_lastTopLine = int(std::ceil((below - available) / m_lineHeight - 1e-6));
            break;
        }
    }
    m_settingScrollBar = true;
    verticalScrollBar()->setRange(0, m_lastFirst);
    verticalScrollBar()->setPageStep(pageLines());
    // Shorter text or a taller view can leave the position past the new end.
    if (m_first > m_lastFirst || (m_first == m_lastFirst && m_topLine > m_lastTopLine)) {
        m_first = m_lastFirst;
        m_topLine = m_lastTopLine;
    }
    verticalScrollBar()->setValue(m_first);
    m_settingScrollBar = false;
}

void ProofView::relayout()
{
    m_laidOutWidth = layoutWidth();
    m_cache.clear();
    m_shown.clear();
    m_marks.clear();
    m_limitDirty = true;
    viewport()->update();
}

void ProofView::onContentsChange(int position, int, int)
{
    // Changed paragraphs have new texts, so they miss the cache; the others stay laid out.
    // Paragraphs added or removed above the view keep the view on the same text.
    const int count = paragraphCount();
    const int added = count - m_blockCount;
    m_blockCount = count;
    if (added != 0 && m_document) {
        // The block is looked up after the change. With the view at paragraph 10, 2 added at 3
        // move it to 12; 9 removed there would give 1, which is raised to 3, where the change
        // began.
        const int changed = m_document->findBlock(position).blockNumber();
        if (changed < m_first)
            m_first = std::max(changed, m_first + added);
    }
    m_limitDirty = true;
    viewport()->update();
}

void ProofView::onScrollBar(int value)
{
    if (m_settingScrollBar)
        return;
    // A move of the bar by the user: it can name only a paragraph, so the view starts at its first
    // line.
    m_first = value;
    m_topLine = 0;
    viewport()->update();
}
