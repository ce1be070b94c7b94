// The proof view: what it lays out for a huge document, what it draws, and the marks on
// characters the face lacks.
#include "../proof/ProofTestFonts.h"
#include "ProofView.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolTip>

namespace {

std::shared_ptr<const StyledFont> dejaVuAt(double size)
{
    ProofStyle style;
    style.pixelSize = size;
    return std::make_shared<StyledFont>(openDejaVuSans(), style);
}

// No trailing newline, so count lines give exactly count paragraphs, numbered from 0, and the
// number in the text equals the block number that findBlockByNumber takes.
QString manyParagraphs(int count)
{
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("Paragraph %1: the quick brown fox jumps over the lazy dog").arg(i);
    return lines.join(QLatin1Char('\n'));
}

// A shown view of the document, painted once.
struct Shown {
    // Paints synchronously at the end, so the first frame is already in paragraphsLaidOut when a
    // test reads it. A failure here calls qFatal because QVERIFY only returns from the function it
    // is in and would not stop the test from a constructor.
    explicit Shown(const QString &text, QSize size = {300, 200}, double fontSize = 16)
    {
        document.setPlainText(text);
        view.setDocument(&document);
        view.setFont(dejaVuAt(fontSize));
        view.resize(size);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            qFatal("the proof view was not shown");
        view.viewport()->repaint();
    }
    // Declared before the view so that it is destroyed after it: the view is given a pointer to
    // it.
    QTextDocument document;
    ProofView view;
};

// Counts lines, a partly shown last one included: a 200-high viewport with 19-high lines would
// give 10 + 1 = 11. A paragraph takes at least one line, so this also bounds the paragraphs on a
// screen that starts at a paragraph's top.
int screenLines(const ProofView &view)
{
    return int(view.viewport()->height() / metricsOf(*view.font()).lineHeight()) + 1;
}

// Relative luminance as WCAG defines it: each channel is made linear, then weighted; 0 is black
// and 1 white.
double luminance(QColor colour)
{
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// Argument order does not matter. The result runs from 1 for equal luminance to 21 for black on
// white, (1 + 0.05) / (0 + 0.05).
double contrast(QColor a, QColor b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The painter's own drawing of the text laid out at the view's width, at its margin.
QImage reference(const ProofView &view, const QString &text, qreal ratio, const QColor &background,
                 const ProofPaint &paint)
{
    QImage image(view.viewport()->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(background);
    QPainter painter(&image);
    // The 8 is the 4 on the left, where the text is painted, plus 4 on the right; a different
    // width could break the lines elsewhere than the view does.
    const ProofLayout layout = layoutProof(view.font(), text, view.viewport()->width() - 8);
    paintProof(painter, layout, QPointF(4, 4), paint);
    return image;
}

QImage rendered(ProofView &view, qreal ratio)
{
    QImage image(view.viewport()->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    view.viewport()->render(&image);
    return image;
}

} // namespace

class tst_ProofView : public QObject {
    Q_OBJECT

private slots:
    void laysOutOnlyWhatIsShown_data();
    void laysOutOnlyWhatIsShown();
    void editsLayOutOnlyTheChangedParagraph_data();
    void editsLayOutOnlyTheChangedParagraph();
    void showPositionBringsItsParagraphIntoView_data();
    void showPositionBringsItsParagraphIntoView();
    void drawsAsThePainterAtEveryRatio_data();
    void drawsAsThePainterAtEveryRatio();
    void missingCharacterIsDrawnAsNotdefAndMarked_data();
    void missingCharacterIsDrawnAsNotdefAndMarked();
    void withoutAFontTheMessageIsShown();
    void aShownViewBreaksLinesAgainWhenWidened();
    void screenReadersGetTheText();
};

// NewFont and Narrower do not scroll; they make the existing line breaks out of date, which is why
// the test allows them two screens of layout.
enum class Move { None, CtrlEnd, PageDown, ScrollBarToEnd, WheelDown, NewFont, Narrower };

void tst_ProofView::laysOutOnlyWhatIsShown_data()
{
    QTest::addColumn<Move>("move");
    QTest::addColumn<int>("firstAtLeast");
    QTest::addColumn<int>("firstAtMost");
    const int last = 99999;
    QTest::newRow("first screen") << Move::None << 0 << 0;
    QTest::newRow("Ctrl+End") << Move::CtrlEnd << last - 12 << last;
    QTest::newRow("scroll bar to the end") << Move::ScrollBarToEnd << last - 12 << last;
    QTest::newRow("Page Down") << Move::PageDown << 2 << 12;
    QTest::newRow("wheel") << Move::WheelDown << 1 << 3;
    QTest::newRow("new font") << Move::NewFont << 0 << 0;
    QTest::newRow("narrower") << Move::Narrower << 0 << 0;
}

// A 100,000-paragraph document: the first frame lays out the first screen and the last one
// (to know how far the view scrolls); a move lays out at most the screen it shows.
void tst_ProofView::laysOutOnlyWhatIsShown()
{
    QFETCH(Move, move);
    QFETCH(int, firstAtLeast);
    QFETCH(int, firstAtMost);
    Shown shown(manyParagraphs(100000));
    ProofView &view = shown.view;
    const int screen = screenLines(view);
    QVERIFY2(view.paragraphsLaidOut() <= 2 * screen, qPrintable(QString::number(screen)));
    const qint64 before = view.paragraphsLaidOut();
    switch (move) {
    case Move::None:
        break;
    case Move::CtrlEnd:
        QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
        break;
    case Move::PageDown:
        QTest::keyClick(&view, Qt::Key_PageDown);
        break;
    case Move::ScrollBarToEnd:
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
        break;
    case Move::WheelDown: {
        QWheelEvent wheel(QPointF(50, 50), view.mapToGlobal(QPointF(50, 50)), {}, {0, -120},
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view.viewport(), &wheel);
        break;
    }
    case Move::NewFont:
        view.setFont(dejaVuAt(20));
        break;
    case Move::Narrower:
        view.resize(200, 200);
        break;
    }
    view.viewport()->repaint();
    QVERIFY2(view.firstVisibleParagraph() >= firstAtLeast &&
                 view.firstVisibleParagraph() <= firstAtMost,
             qPrintable(QString::number(view.firstVisibleParagraph())));
    // With a new font or width the last screen is measured again as well as the first. The screen
    // was counted at size 16; at 20 fewer lines fit, so the bound still holds.
    const int relaidOut = move == Move::NewFont || move == Move::Narrower ? 2 * screen : screen;
    QVERIFY2(view.paragraphsLaidOut() - before <= relaidOut,
             qPrintable(QString::number(view.paragraphsLaidOut() - before)));
}

void tst_ProofView::editsLayOutOnlyTheChangedParagraph_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("laidOut");
    QTest::newRow("a letter") << u"x"_qs << 1;
    QTest::newRow("a line break") << u"\n"_qs << 2; // both halves are new paragraphs
}

void tst_ProofView::editsLayOutOnlyTheChangedParagraph()
{
    QFETCH(QString, typed);
    QFETCH(int, laidOut);
    Shown shown(manyParagraphs(100000));
    // Grabbed before the count is read, so layouts that the grab itself might cause are not blamed
    // on the edit.
    const QImage before = shown.view.viewport()->grab().toImage();
    const qint64 count = shown.view.paragraphsLaidOut();
    QTextCursor cursor(shown.document.findBlockByNumber(2));
    // Ten characters in is just after "Paragraph ", before the 2, so a line break leaves
    // "Paragraph " and "2: the quick brown fox" with its rest as two paragraphs.
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, 10);
    cursor.insertText(typed);
    shown.view.viewport()->repaint();
    QCOMPARE(shown.view.paragraphsLaidOut() - count, laidOut);
    QVERIFY(shown.view.viewport()->grab().toImage() != before);
    QCOMPARE(shown.view.firstVisibleParagraph(), 0);
}

void tst_ProofView::showPositionBringsItsParagraphIntoView_data()
{
    QTest::addColumn<int>("paragraph");
    QTest::addColumn<int>("first");
    // Paragraph 3 is on the first screen, so the view must not move; 50000 is not, and comes to
    // the top.
    QTest::newRow("already in view") << 3 << 0;
    QTest::newRow("far down") << 50000 << 50000;
    QTest::newRow("last") << 99999 << -1; // the view's last position, which fills it
}

void tst_ProofView::showPositionBringsItsParagraphIntoView()
{
    QFETCH(int, paragraph);
    QFETCH(int, first);
    Shown shown(manyParagraphs(100000));
    shown.view.showPosition(shown.document.findBlockByNumber(paragraph).position() + 5);
    shown.view.viewport()->repaint();
    if (first >= 0) {
        QCOMPARE(shown.view.firstVisibleParagraph(), first);
    } else {
        // The scroll bar counts in paragraphs: its maximum is the first paragraph of the last
        // screen. The next check keeps the two from agreeing on a wrong value such as 0.
        QCOMPARE(shown.view.firstVisibleParagraph(), shown.view.verticalScrollBar()->maximum());
        QVERIFY(shown.view.firstVisibleParagraph() > 99980);
    }
}

void tst_ProofView::drawsAsThePainterAtEveryRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QString>("text");
    // The double newline makes an empty paragraph; the last line puts one combining mark on e and
    // two on a.
    const QString mixed =
        u"Lines broken at the width of the view, office AVA Wave\n\n"
        "\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd \u05d8\u05d5\u05d1 "
        "\u05de\u05d0\u05d5\u05d3 "
        "\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd\ne\u0301 a\u0308\u0323"_qs;
    QTest::newRow("1x") << qreal(1) << mixed;
    QTest::newRow("2x") << qreal(2) << mixed;
    QTest::newRow("3x") << qreal(3) << mixed;
}

// Wrapped, right-to-left and combining text, underlined, on a coloured background: the view
// draws exactly what the library's painter draws for the same text at the same width.
void tst_ProofView::drawsAsThePainterAtEveryRatio()
{
    QFETCH(qreal, ratio);
    QFETCH(QString, text);
    Shown shown(text, {220, 200}, 18);
    const ProofPaint paint{QColor(20, 40, 90), true, false};
    const QColor background(250, 240, 220);
    shown.view.setPaint(paint);
    shown.view.setBackground(background);
    // grab() follows the screen's ratio, so the other ratios are drawn into an image that carries
    // the wanted one.
    const QImage image =
        ratio == 1 ? shown.view.viewport()->grab().toImage() : rendered(shown.view, ratio);
    const QImage expected = reference(shown.view, text, ratio, background, paint);
    QCOMPARE(image.size(), expected.size());
    // Two images of different formats do not compare equal, so both are brought to RGB32 first.
    QCOMPARE(image.convertToFormat(QImage::Format_RGB32),
             expected.convertToFormat(QImage::Format_RGB32));
}

void tst_ProofView::missingCharacterIsDrawnAsNotdefAndMarked_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("ink");
    QTest::newRow("white") << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("black") << QColor(Qt::black) << QColor(Qt::white);
    QTest::newRow("pale red") << QColor(255, 175, 155) << QColor(Qt::black);
    QTest::newRow("dark red") << QColor(150, 30, 20) << QColor(Qt::white);
    // Black, because it reads at about 5.3 to 1 on this grey and white only at about 3.9. The box
    // must then be lighter than the grey: dark enough to differ by 1.5, it would leave black ink
    // at about 3.5, under the 4.5 asked below.
    QTest::newRow("mid grey") << QColor(128, 128, 128) << QColor(Qt::black);
}

// U+4E2D is not in DejaVu Sans: its cluster shows the face's .notdef (as the painter draws it)
// over a tinted box that stands out from the background and keeps the ink readable, and the
// box has a tooltip naming the character.
void tst_ProofView::missingCharacterIsDrawnAsNotdefAndMarked()
{
    QFETCH(QColor, background);
    QFETCH(QColor, ink);
    const QString text = u"A\u4e2dB"_qs;
    Shown shown(text, {300, 120}, 40);
    shown.view.setBackground(background);
    shown.view.setPaint({ink, false, false});
    const QImage image =
        shown.view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage plain = reference(shown.view, text, 1, background, {ink, false, false})
                             .convertToFormat(QImage::Format_RGB32);
    const ProofLayout layout = layoutProof(shown.view.font(), text, 292);
    const QList<ShapedRun> &runs = layout.lines[0].runs;
    // The missing character gets a run of its own between A and B, so that run's advance is the
    // box's width; glyph 0 is .notdef.
    QCOMPARE(runs.size(), 3);
    QCOMPARE(runs[1].glyphs[0].glyph, 0u);
    const double scale = shown.view.font()->scale();
    // Starts at the 4 margin plus A's advance, as wide as the missing run and as high as one
    // line's ascent and descent; the font's scale turns advances into pixels.
    const QRectF box(4 + runs[0].advance() * scale, 4, runs[1].advance() * scale,
                     layout.metrics.ascent + layout.metrics.descent);
    int tinted = 0;
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb want = plain.pixel(x, y);
            const QRgb got = image.pixel(x, y);
            // The box's edges can fall inside a pixel, so a band one pixel to each side of them is
            // left unchecked; the 0.5 tests pixel centres.
            if (!box.adjusted(-1, -1, 1, 1).contains(x + 0.5, y + 0.5)) {
                QCOMPARE(got, want); // the rest as the painter draws it
            } else if (box.adjusted(1, 1, -1, -1).contains(x + 0.5, y + 0.5)) {
                // The plain drawing tells which pixels are empty and which are solid ink. Smoothed
                // edges of the outline match neither colour and are passed over.
                if (want == background.rgb()) {
                    QVERIFY2(contrast(got, background) >= 1.5, qPrintable(QColor(got).name()));
                    QVERIFY2(contrast(got, ink) >= 4.5, qPrintable(QColor(got).name()));
                    ++tinted;
                } else if (want == ink.rgb()) {
                    QCOMPARE(got, ink.rgb()); // the .notdef's outline, on top
                    ++inked;
                }
            }
        }
    }
    // Without these counts the loop would also succeed if no pixel had matched either colour.
    QVERIFY(tinted > 100);
    QVERIFY(inked > 20);
    QHelpEvent help(QEvent::ToolTip, box.center().toPoint(),
                    shown.view.viewport()->mapToGlobal(box.center().toPoint()));
    QCoreApplication::sendEvent(shown.view.viewport(), &help);
    QTRY_COMPARE(QToolTip::text(), u"U+4E2D \u4e2d is not in this face"_qs);
}

// The rows of the grab that have ink in them, top to bottom.
static int lowestInk(const QImage &image)
{
    // Stays -1 when no pixel is darker than mid grey, so it expects dark text on a light view.
    int lowest = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                lowest = y;
        }
    }
    return lowest;
}

void tst_ProofView::aShownViewBreaksLinesAgainWhenWidened()
{
    QTextDocument document(QStringLiteral("Office fi AVA 1234 Office"));
    ProofView view;
    view.setDocument(&document);
    view.setFont(dejaVuAt(20));
    view.resize(120, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const int narrow = lowestInk(view.viewport()->grab().toImage());
    view.resize(600, 200);
    // The new size may reach the viewport only after events are processed, so this waits before
    // the grab.
    QTRY_COMPARE(view.viewport()->width() > 500, true);
    const int wide = lowestInk(view.viewport()->grab().toImage());
    // One line of 20-pixel text from the 4 margin ends above row 30, while ink below row 50 means
    // the text was wrapped. Asking for wide > 0 refuses an empty grab, which gives -1.
    QVERIFY2(wide > 0 && wide < 30 && narrow > 50,
             qPrintable(QStringLiteral("%1 %2").arg(narrow).arg(wide)));
}

void tst_ProofView::withoutAFontTheMessageIsShown()
{
    Shown shown(manyParagraphs(10));
    shown.view.setFont(nullptr);
    shown.view.setMessage(u"This face cannot be read"_qs);
    shown.view.viewport()->repaint();
    QCOMPARE(shown.view.message(), u"This face cannot be read"_qs);
    const QImage image = shown.view.viewport()->grab().toImage();
    const QColor text = shown.view.palette().color(QPalette::Text);
    // Grows to the smallest rectangle around pixels of the exact text colour; smoothed ones are
    // left out, which the 10-pixel allowance below absorbs.
    QRect inked;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == text)
                inked |= QRect(x, y, 1, 1);
    // Centred: the ink's middle near the view's.
    QVERIFY(!inked.isEmpty());
    QVERIFY(qAbs(inked.center().x() - image.width() / 2) < 10);
    QVERIFY(qAbs(inked.center().y() - image.height() / 2) < 10);
}

void tst_ProofView::screenReadersGetTheText()
{
    Shown shown(u"First paragraph\nSecond paragraph"_qs);
    shown.view.setAccessibleName(u"Proof of pane 1"_qs);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&shown.view);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), u"Proof of pane 1"_qs);
    QCOMPARE(accessible->text(QAccessible::Value), shown.document.toPlainText());
    QAccessibleTextInterface *text = accessible->textInterface();
    QVERIFY(text);
    // 15 characters, the paragraph break counted as 1, and 16 more make 32. So the second
    // paragraph starts at 16, and the end offset 22 is exclusive.
    QCOMPARE(text->characterCount(), 32);
    QCOMPARE(text->text(16, 22), u"Second"_qs);
    QCOMPARE(shown.view.focusPolicy(), Qt::StrongFocus);
}

QTEST_MAIN(tst_ProofView)
#include "tst_proofview.moc"
