/*
 * Exercises a plain text editor whose content is also a list of lines, one per paragraph, and
 * whose font, colours, wrapping, placeholder and undo history follow rules of their own. The
 * helpers at the top measure colour contrast, count font changes and record how a paragraph is
 * laid out, so that tests can compare what is drawn and not just what is stored. Many tests show
 * the memo first, because its layout and scroll bars settle when it has its real size. Checks made
 * at once demand an immediate effect, while the QTRY ones allow for work that is done when events
 * are next processed.
 */
#include "FontconfigFonts.h"
#include "QtColor.h"
#include "TFont.h"
#include "TMemo.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <cmath>

// The relative luminance contrast of two colours, 1 (none) to 21.
double contrast(const QColor &a, const QColor &b)
{
    // Turns the gamma-coded channels into linear light before weighting them, since the sum of the
    // coded values would not follow perceived brightness. Green weighs most and blue least.
    const auto luminance = [](const QColor &colour) {
        const auto linear = [](double channel) {
            return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
               0.0722 * linear(colour.blueF());
    };
    // Sorting the two makes the result independent of the order of the arguments. The overload for
    // a braced list returns copies, so the two names do not refer to temporaries that are gone.
    const auto [dark, light] = std::minmax({luminance(a), luminance(b)});
    // White on black gives (1 + 0.05) / (0 + 0.05) = 21, and two equal colours give 1. The added
    // term also keeps black from dividing by zero.
    return (light + 0.05) / (dark + 0.05);
}

// The drawn colour that stands out most from the background.
QColor strongestInk(const QImage &image, const QColor &background)
{
    // Starts from the background itself, whose contrast is 1, and takes a pixel only if it is
    // strictly stronger. An image with nothing drawn therefore returns the background, which
    // callers use to tell that there is no ink.
    QColor strongest = background;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (contrast(pixel, background) > contrast(strongest, background))
                strongest = pixel;
        }
    }
    return strongest;
}

// Counts the font changes a widget takes.
class FontChanges : public QObject {
public:
    // Watches events sent to this widget itself and not those of its children. The filter is
    // dropped when either object is destroyed, so a local FontChanges declared after the widget
    // needs no clean-up.
    explicit FontChanges(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FontChange)
            ++count;
        // Returning false lets the event go on to the widget, so counting does not alter how it
        // reacts.
        return false;
    }
};

// What an edit must leave of a block's layout, line by line: where each line
// starts, how long it is, where it sits and how wide its text is.
QList<QList<qreal>> linesOf(const QPlainTextEdit &edit, int blockNumber)
{
    const QTextBlock block = edit.document()->findBlockByNumber(blockNumber);
    // Called for its effect: a plain text document lays its blocks out when asked, so without this
    // a block not yet drawn could have no lines to read.
    edit.document()->documentLayout()->blockBoundingRect(block);
    QList<QList<qreal>> lines;
    const QTextLayout *layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        lines.append({qreal(line.textStart()), qreal(line.textLength()), line.x(), line.y(),
                      line.width(), line.height(), line.naturalTextWidth()});
    }
    // A last entry holds the line count and height that the document reports for the block. Lines
    // laid out correctly but with stale totals, which scrolling relies on, would differ here.
    lines.append({qreal(block.lineCount()),
                  edit.document()->documentLayout()->blockBoundingRect(block).height()});
    return lines;
}

class TestTMemo : public QObject {
    Q_OBJECT

private slots:
    // Line breaks separate paragraphs and do not end them, so "a\n" is two lines, the second
    // empty. Empty text is the exception: it gives no lines at all, although the document still
    // holds one empty block.
    void lines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("one line") << "abc" << QStringList{"abc"};
        QTest::newRow("paragraphs") << "a\nb" << QStringList{"a", "b"};
        QTest::newRow("trailing line break") << "a\n" << QStringList{"a", ""};
        QTest::newRow("line break only") << "\n" << QStringList{"", ""};
        QTest::newRow("empty lines between") << "a\n\n\nb" << QStringList{"a", "", "", "b"};
        QTest::newRow("empty text") << "" << QStringList{};
        QTest::newRow("leading and trailing blanks")
            << "  two before\nafter two  " << QStringList{"  two before", "after two  "};
        QTest::newRow("blanks only") << "   " << QStringList{"   "};
        QTest::newRow("tabs") << "\tcol\tcol\t" << QStringList{"\tcol\tcol\t"};
        // Reading the lines through toPlainText() would fail this row and the next, since it turns
        // no-break spaces into ordinary blanks and line separators into line breaks. The text has
        // to come from the blocks unchanged.
        QTest::newRow("no-break space kept")
            << QString::fromUtf8("10\u00a0pt") << QStringList{QString::fromUtf8("10\u00a0pt")};
        QTest::newRow("line separator stays within its line")
            << QString::fromUtf8("a\u2028b\nc") << QStringList{QString::fromUtf8("a\u2028b"), "c"};
        QTest::newRow("Unicode") << QString::fromUtf8("Zażółć gęślą jaźń\n日本語のテキスト\nשלום 😀")
                                 << QStringList{QString::fromUtf8("Zażółć gęślą jaźń"),
                                                QString::fromUtf8("日本語のテキスト"),
                                                QString::fromUtf8("שלום 😀")};
    }
    void lines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        TMemo memo;
        memo.setPlainText(text);
        QCOMPARE(memo.lines(), lines);

        // The way back goes through the Lines property of a second memo, so each row also proves
        // that what was read can be stored and restored without loss.
        TMemo restored;
        QSignalSpy spy(&restored, &TMemo::LinesChanged);
        QVERIFY(restored.setProperty("Lines", lines));
        QCOMPARE(restored.property("Lines").toStringList(), lines);
        // A document has at least one block, so an empty list is expected to give 1 and not 0.
        QCOMPARE(restored.document()->blockCount(), std::max<qsizetype>(1, lines.size()));
        // Restoring an empty list into a fresh memo changes nothing and must not be reported,
        // while any other row has to report.
        QCOMPARE(spy.isEmpty(), lines.isEmpty());
    }

    void setLinesReplacesTheText()
    {
        TMemo memo;
        memo.setPlainText("old\ntext");
        memo.setLines({"new"});
        QCOMPARE(memo.toPlainText(), QString("new"));
        // Setting no lines must read back as an empty list and not as one empty line.
        memo.setLines({});
        QCOMPARE(memo.lines(), QStringList());
    }

    // An edit within one block lays it out again exactly as a fresh layout of the
    // edited text does, whether its lines change or not.
    void editLaysTheBlockOutAfresh_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("typed");
        // The sentence with its final blank has 44 characters, so a block holds 264 and wraps
        // several times in a memo 300 pixels wide. That gives an edit lines before and after it
        // that must move or stay as they should.
        const QString words = QString("The quick brown fox jumps over the lazy dog ").repeated(6);
        const QStringList many(200, words);
        QTest::newRow("typed at the start") << many << 0 << 0 << 0 << "k";
        QTest::newRow("typed in the middle, wraps on") << many << 1 << 60 << 0 << QString(30, 'k');
        // Position 264 in block 199 is the very end of the document, so no text follows that could
        // be laid out again.
        QTest::newRow("typed at the end") << many << 199 << int(words.size()) << 0 << "k";
        QTest::newRow("deleted across lines") << many << 2 << 20 << 120 << "";
        // Replaces "quick", the five characters from position 4, with nine wide letters, which
        // pushes the words after it along.
        QTest::newRow("replaced by a wider word") << many << 0 << 4 << 5 << "WWWWWWWWW";
        QTest::newRow("character from another font") << many << 0 << 10 << 0 << "中ا";
        QTest::newRow("the only line") << QStringList{"short"} << 0 << 5 << 0 << " one";
    }

    void editLaysTheBlockOutAfresh()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, block);
        QFETCH(int, at);
        QFETCH(int, removed);
        QFETCH(QString, typed);
        TMemo memo;
        memo.resize(300, 200);
        memo.setLines(lines);
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo));
        memo.verticalScrollBar()->setValue(block);
        QCoreApplication::processEvents();
        const QList<QList<qreal>> before = linesOf(memo, block);
        // A cursor of its own edits the document directly, without the memo's visible cursor. With
        // 0 characters removed there is no selection and insertText() just inserts; with a
        // selection and empty text it just deletes.
        QTextCursor edit(memo.document()->findBlockByNumber(block));
        edit.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, at);
        edit.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, removed);
        edit.insertText(typed);
        QCoreApplication::processEvents();

        // The reference is an ordinary editor that receives the finished text in one go, so its
        // layout cannot carry anything over from before the edit. Whatever affects wrapping has to
        // match the memo: font, wrap mode, frame, size and scroll bar.
        QPlainTextEdit fresh;
        fresh.setFont(memo.font());
        fresh.setWordWrapMode(memo.wordWrapMode());
        fresh.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        fresh.setFrameStyle(memo.frameStyle());
        fresh.resize(memo.size());
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        fresh.setPlainText(memo.toPlainText());
        // Lines can be compared only if both wrap at the same width, so a difference here means
        // the set-up is off and not the layout.
        QCOMPARE(fresh.viewport()->width(), memo.viewport()->width());
        const QList<QList<qreal>> after = linesOf(memo, block);
        QCOMPARE(after, linesOf(fresh, block));
        // Guards against a row that passes because the edit did nothing to the layout.
        QVERIFY(after != before);
    }

    void wrappedParagraphIsOneLine()
    {
        TMemo memo;
        memo.resize(200, 150);
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo));
        const QString paragraph = QString("word ").repeated(60).trimmed();
        memo.setLines({paragraph, "second"});
        QTextBlock first = memo.document()->firstBlock();
        // Waits until the paragraph really is broken over several lines on screen. Without that,
        // the next check would prove nothing about wrapped text.
        QTRY_VERIFY(first.layout()->lineCount() > 3);
        QCOMPARE(memo.lines(), QStringList({paragraph, "second"}));
        QVERIFY(memo.verticalScrollBar()->isVisible());
        QVERIFY(!memo.horizontalScrollBar()->isVisible());
    }

    // A run without any break opportunity, longer than any pane is wide, is
    // broken anywhere; ordinary paragraphs keep breaking at word boundaries.
    void wrapModeFollowsUnbrokenRuns_data()
    {
        // What counts is the longest stretch without a break, not the length of the paragraph:
        // 2000 words, or five runs of 900 letters with blanks between, keep the word mode, while
        // one run of 1200 switches it. The run may stand in any line and after other words.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("anywhere");
        const QString run = QString("Zx9").repeated(400);
        QTest::newRow("words") << QStringList{QString("word ").repeated(2000)} << false;
        QTest::newRow("short runs between blanks")
            << QStringList{QString(QString("y").repeated(900) + ' ').repeated(5)} << false;
        QTest::newRow("one long run") << QStringList{run} << true;
        QTest::newRow("long run after ordinary lines")
            << QStringList{"a b", "", "c " + run} << true;
        QTest::newRow("empty") << QStringList{} << false;
    }
    void wrapModeFollowsUnbrokenRuns()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, anywhere);
        TMemo memo;
        memo.resize(200, 150);
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo));
        memo.setLines(lines);
        QCOMPARE(memo.wordWrapMode() == QTextOption::WrapAnywhere, anywhere);
        // Text must wrap in whichever mode was chosen, so the last paragraph needs at least two
        // lines. An empty memo still has one, for its empty block.
        QTRY_VERIFY(memo.document()->lastBlock().layout()->lineCount() > (lines.isEmpty() ? 0 : 1));
        QCOMPARE(memo.lines(), lines);
        // The mode settles after the change, so nothing flips back.
        QCoreApplication::processEvents();
        QCOMPARE(memo.wordWrapMode() == QTextOption::WrapAnywhere, anywhere);
    }

    // Every way a long run arrives switches the mode at once, before the text
    // is laid out; the way back waits until the edit is done.
    void typedPastedUndoneAndJoinedRunsChangeTheWrap()
    {
        TMemo memo;
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo));
        memo.setFocus();
        const QString pasted = QString("q").repeated(5000);
        QApplication::clipboard()->setText(pasted);
        memo.paste();
        // Checked without waiting, because the mode has to be switched by the time paste()
        // returns. The same holds for undo, typing and deleting further down.
        QCOMPARE(memo.wordWrapMode(), QTextOption::WrapAnywhere);
        QCOMPARE(memo.lines(), QStringList{pasted});
        QTest::keyClick(&memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&memo, Qt::Key_Delete);
        QTRY_COMPARE(memo.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        // Undo brings the 5000 letters back in one step after the mode had returned to word
        // wrapping, so the run has to be noticed here as well and not only for pasted or typed
        // text.
        memo.undo();
        QCOMPARE(memo.wordWrapMode(), QTextOption::WrapAnywhere);
        QCOMPARE(memo.lines(), QStringList{pasted});

        // A run of exactly 1000 letters still wraps by words, and the one typed next makes it 1001
        // and switches the mode. These lines pin down the limit.
        memo.setLines({QString("w").repeated(1000)});
        QTRY_COMPARE(memo.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        memo.moveCursor(QTextCursor::End);
        QTest::keyClick(&memo, Qt::Key_W);
        QCOMPARE(memo.wordWrapMode(), QTextOption::WrapAnywhere);
        memo.moveCursor(QTextCursor::Start);
        QTest::keyClick(&memo, Qt::Key_Right);
        // The blank goes in after the first letter and splits the 1001 into 1 and 1000, which is
        // back at the limit.
        QTest::keyClick(&memo, Qt::Key_Space);
        QTRY_COMPARE(memo.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

        const QString half = QString("j").repeated(600);
        memo.setLines({"a b " + half + " " + half});
        memo.moveCursor(QTextCursor::Start);
        // Steps over "a b " and the first 600 letters, to just before the blank between the
        // halves. Deleting that blank joins them into a run of 1200, though neither half is too
        // long by itself.
        for (int i = 0; i < 4 + 600; ++i)
            memo.moveCursor(QTextCursor::NextCharacter);
        QCOMPARE(memo.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        QTest::keyClick(&memo, Qt::Key_Delete);
        QCOMPARE(memo.wordWrapMode(), QTextOption::WrapAnywhere);
        QCOMPARE(memo.lines(), QStringList{"a b " + half + half});
    }

    void enterStartsALine_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Enter") << int(Qt::NoModifier);
        // Qt's plain text editor answers Shift+Enter with a line separator inside the same
        // paragraph. That would make "ab" and "c" one line of the memo, so the key has to start a
        // new paragraph instead.
        QTest::newRow("Shift+Enter") << int(Qt::ShiftModifier);
    }
    void enterStartsALine()
    {
        QFETCH(int, modifiers);
        TMemo memo;
        QTest::keyClicks(&memo, "ab");
        QTest::keyClick(&memo, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
        QTest::keyClicks(&memo, "c");
        QCOMPARE(memo.lines(), QStringList({"ab", "c"}));
    }

    void tabMovesTheFocusOn()
    {
        QWidget window;
        auto *memo = new TMemo(&window);
        auto *next = new TMemo(&window);
        window.show();
        window.activateWindow();
        // A widget has the focus only in an active window, so hasFocus() would fail below without
        // this wait.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_Tab);
        QVERIFY(next->hasFocus());
        // The Tab key must not leave a tab character behind on its way to the next widget.
        QCOMPARE(memo->lines(), QStringList());
    }

    void backgroundColor()
    {
        TMemo memo;
        // The default clWindow has to show as the application's own base colour, the one other
        // text fields use.
        QCOMPARE(memo.color(), clWindow);
        QCOMPARE(memo.palette().color(QPalette::Base),
                 QApplication::palette().color(QPalette::Base));
        QSignalSpy spy(&memo, &TMemo::ColorChanged);
        QVERIFY(memo.setProperty("Color", rgbColor(18, 52, 86)));
        QCOMPARE(memo.palette().color(QPalette::Base), QColor(18, 52, 86));
        // Setting the same colour again is not a change, so the count stays at 1 from the property
        // call.
        memo.setColor(rgbColor(18, 52, 86));
        QCOMPARE(spy.count(), 1);
    }

    void drawsInItsFont()
    {
        TMemo memo;
        TFont *font = memo.property("Font").value<TFont *>();
        // The property hands out the memo's own font object and not a copy, so the settings made
        // through it below reach the widget directly.
        QCOMPARE(font, memo.fontObject());
        font->setName("DejaVu Serif");
        font->setSize(24);
        font->setStyle(TFont::fsBold | TFont::fsItalic);
        QCOMPARE(memo.font().families().value(0), QString("DejaVu Serif"));
        // Sizes are drawn at 4/3 pixels per unit, as for points at 96 dots per inch: 24 × 4 / 3 =
        // 32.
        QCOMPARE(memo.font().pixelSize(), 32);
        QVERIFY(memo.font().bold() && memo.font().italic());
    }

    // Held, the face, size, lines and style set one after another reach the widget once, the
    // lines laid out in the font they are shown in; Lines tells the kept lines meanwhile.
    // Qt is only ever asked for an installed family; the face keeps the name it was given.
    void facesNotInstalledAreDrawnInAnInstalledFamily_data()
    {
        // An empty drawnIn leaves open which family stands in and asks only that it is an
        // installed one. The other rows need the DejaVu fonts on the machine, and the last needs
        // "monospace" to resolve to DejaVu Sans Mono there.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("drawnIn");
        QTest::newRow("installed") << "DejaVu Serif"
                                   << "DejaVu Serif";
        QTest::newRow("installed, other case") << "dejavu serif"
                                               << "dejavu serif";
        QTest::newRow("not installed") << "No Such Face Here" << QString();
        QTest::newRow("the default face") << "MS Sans Serif" << QString();
        QTest::newRow("an alias") << "monospace"
                                  << "DejaVu Sans Mono";
    }
    void facesNotInstalledAreDrawnInAnInstalledFamily()
    {
        QFETCH(QString, name);
        QFETCH(QString, drawnIn);
        TMemo memo;
        memo.fontObject()->setName(name);
        QCOMPARE(memo.fontObject()->name(), name);
        const QString family = memo.font().families().value(0);
        QVERIFY2(FontconfigFonts::hasFamily(family), qPrintable(family));
        // Letter case is ignored because a name given in another case is passed on as it is, as
        // the "dejavu serif" row expects.
        QVERIFY2(QFontDatabase::families().contains(family, Qt::CaseInsensitive),
                 qPrintable(family));
        if (!drawnIn.isEmpty())
            QCOMPARE(family, drawnIn);
        // QFontInfo tells the family Qt really uses. Equality shows that Qt found the requested
        // one and made no substitution of its own.
        QCOMPARE(QFontInfo(memo.font()).family().toCaseFolded(), family.toCaseFolded());
    }

    // A face installed or removed while the program runs is drawn, or stood in for, at once.
    void takesTheFaceInstalledWhileRunning()
    {
        const QString file = QFINDTESTDATA("../fonts/data/fixture-serif.otf");
        QVERIFY(!file.isEmpty());
        const QString name = QStringLiteral("Fixture Serif");
        TMemo memo;
        memo.fontObject()->setName(name);
        const QString standIn = memo.font().families().value(0);
        QCOMPARE_NE(standIn, name);
        const int handle = QFontDatabase::addApplicationFont(file);
        QVERIFY(handle >= 0);
        // The memo has to follow the change of the font database by itself; the name is not set a
        // second time.
        QTRY_COMPARE(memo.font().families().value(0), name);
        QVERIFY(QFontDatabase::removeApplicationFont(handle));
        QTRY_COMPARE(memo.font().families().value(0), standIn);
        QCOMPARE(memo.fontObject()->name(), name);
    }

    // An empty held list means that no lines are set during the hold, not that the text is
    // cleared.
    void heldLayoutTakesEffectOnce_data()
    {
        QTest::addColumn<QStringList>("held");
        QTest::newRow("font only") << QStringList();
        QTest::newRow("font and lines") << QStringList{"Held", "lines"};
        QTest::newRow("lines set back to the shown ones") << QStringList{"Shown"};
    }
    void heldLayoutTakesEffectOnce()
    {
        QFETCH(QStringList, held);
        TMemo memo;
        memo.setLines({"Shown"});
        const QFont before = memo.font();
        FontChanges changes(&memo);
        QSignalSpy linesChanged(&memo, &TMemo::LinesChanged);
        memo.holdLayout();
        memo.fontObject()->setName("DejaVu Serif");
        memo.fontObject()->setSize(30);
        if (!held.isEmpty()) {
            // Two settings in a row, of which the last one counts. "Other" must neither appear nor
            // be reported on release.
            memo.setLines({"Other"});
            memo.setLines(held);
        }
        memo.fontObject()->setStyle(TFont::fsItalic);
        QCOMPARE(changes.count, 0);
        QCOMPARE(memo.font(), before);
        QCOMPARE(memo.toPlainText(), QString("Shown"));
        // While held, lines() answers with the waiting lines although toPlainText() still gives
        // the shown ones, so code that reads back what it has set is not misled.
        QCOMPARE(memo.lines(), held.isEmpty() ? QStringList{"Shown"} : held);
        QCOMPARE(linesChanged.count(), 0);

        memo.document()->setModified(false);
        memo.releaseLayout();
        // Name, size and style were set separately but arrive as a single font change.
        QCOMPARE(changes.count, 1);
        QCOMPARE(memo.font().families().value(0), QString("DejaVu Serif"));
        QCOMPARE(memo.font().pixelSize(), 40);
        QVERIFY(memo.font().italic());
        // Going from "Shown" to "Other" and back to "Shown" ends where it began, so it must not be
        // reported. Only the row with "Held" and "lines" expects a report.
        const bool newLines = !held.isEmpty() && held != QStringList{"Shown"};
        QCOMPARE(memo.lines(), held.isEmpty() ? QStringList{"Shown"} : held);
        QCOMPARE(linesChanged.count(), newLines ? 1 : 0);
        QCOMPARE(memo.document()->defaultFont(), memo.font());

        // A release with no hold in force does nothing, and the next font setting goes straight to
        // the widget, which takes the count from 1 to 2.
        memo.releaseLayout();
        memo.fontObject()->setSize(20);
        QCOMPARE(changes.count, 2);
    }

    void textColourKeepsTextAndUndo()
    {
        TMemo memo;
        QTest::keyClicks(&memo, "abc");
        QVERIFY(memo.document()->isUndoAvailable());
        memo.fontObject()->setColor(rgbColor(255, 0, 0));
        QCOMPARE(memo.palette().color(QPalette::Text), QColor(255, 0, 0));
        memo.fontObject()->setSize(30);
        QCOMPARE(memo.toPlainText(), QString("abc"));
        QVERIFY(memo.document()->isUndoAvailable());
        // Typed letters merge into one undo step, so a single undo must empty the memo. Had the
        // colour or the size been stored as formatting of the text, that step would come off first
        // and "abc" would remain.
        memo.undo();
        QCOMPARE(memo.toPlainText(), QString());
    }

    // The placeholder is drawn while the sample is empty, and is no line of it.
    void placeholderIsNotText()
    {
        TMemo memo;
        memo.resize(300, 120);
        QSignalSpy linesChanged(&memo, &TMemo::LinesChanged);
        memo.setPlaceholderText("Type a sample here");
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo));
        QCOMPARE(memo.lines(), QStringList());
        QCOMPARE(memo.property("Lines").toStringList(), QStringList());
        QCOMPARE(linesChanged.count(), 0);
        const QColor background = memo.palette().color(QPalette::Base);
        // Something other than the background was drawn although there is no text, which is the
        // placeholder.
        QVERIFY(strongestInk(memo.viewport()->grab().toImage(), background) != background);

        QTest::keyClicks(&memo, "a");
        QCOMPARE(memo.lines(), QStringList{"a"});
        QTest::keyClick(&memo, Qt::Key_Backspace);
        QCOMPARE(memo.lines(), QStringList());
        // An extreme size with an empty memo makes the placeholder itself be drawn at the limit.
        // Grabbing the viewport forces that painting to happen now.
        memo.fontObject()->setSize(INT32_MAX);
        QVERIFY(!memo.viewport()->grab().isNull());
        QCOMPARE(memo.lines(), QStringList());
    }

    // Whatever the sample's colours, the placeholder reads on the background
    // about as the text does, and looks unlike typed text.
    void placeholderReadsOnItsBackground_data()
    {
        QTest::addColumn<TColor>("background");
        QTest::addColumn<TColor>("text");
        QTest::newRow("system colours") << clWindow << clWindowText;
        QTest::newRow("white text on black") << clBlack << clWhite;
        QTest::newRow("yellow on navy") << rgbColor(0, 0, 128) << rgbColor(255, 255, 0);
        QTest::newRow("dark red on white") << clWhite << rgbColor(128, 0, 0);
        QTest::newRow("black on mid grey") << rgbColor(160, 160, 160) << clBlack;
    }
    void placeholderReadsOnItsBackground()
    {
        QFETCH(TColor, background);
        QFETCH(TColor, text);
        TMemo memo;
        memo.resize(400, 120);
        memo.setPlaceholderText("Type a sample here");
        memo.setColor(background);
        memo.fontObject()->setColor(text);
        memo.setCursorWidth(0); // the text cursor is drawn in the text colour
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo));
        const QColor base = memo.palette().color(QPalette::Base);
        const QColor textColour = memo.palette().color(QPalette::Text);
        // The smoothed edges of letters blend into the background, so the strongest pixel is the
        // closest to the colour the placeholder is drawn in.
        const QColor ink = strongestInk(memo.viewport()->grab().toImage(), base);
        const double textContrast = contrast(textColour, base);
        // Half the contrast of the text is enough, and never more than 3 is asked. White on black
        // has 21, so 3 applies; text with a contrast of 4 would ask for 2, as a placeholder cannot
        // be expected to read better than faint text.
        QVERIFY2(contrast(ink, base) >= std::min(3.0, textContrast * 0.5),
                 qPrintable(ink.name() + " on " + base.name()));
        // The ink must also differ visibly from the text colour, or the placeholder would pass for
        // something typed.
        QVERIFY2(contrast(ink, textColour) >= 1.3, qPrintable(ink.name() + " as text"));
    }

    void extremeSizeDrawsLimited()
    {
        TMemo memo;
        memo.resize(300, 200);
        memo.setLines({"Extreme", "sizes"});
        memo.fontObject()->setSize(INT32_MAX);
        // The size is capped before drawing, since 4/3 of INT32_MAX no longer fits an int. The
        // negative extreme below must be drawable too, and neither may touch the lines.
        QCOMPARE(memo.font().pixelSize(), TFont::maxDrawnPixelSize);
        QVERIFY(!memo.grab().isNull());
        memo.fontObject()->setSize(-INT32_MAX);
        QVERIFY(!memo.grab().isNull());
        QCOMPARE(memo.lines(), QStringList({"Extreme", "sizes"}));
    }

    void undoStepsThroughTheHistorySet_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("keys") << false;
        QTest::newRow("context menu") << true;
    }
    // A memo given another document's history undoes and redoes there, not in its own text;
    // given none again, it steps through its own.
    void undoStepsThroughTheHistorySet()
    {
        QFETCH(bool, fromMenu);
        TMemo owner;
        TMemo memo;
        // setPlainText() clears the undo history and leaves the cursor at the start. The "A" typed
        // next is therefore the single step to undo, and it stands in front: "Akept".
        owner.setPlainText(QStringLiteral("kept"));
        QTest::keyClicks(&owner, "A");
        QTest::keyClicks(&memo, "B");
        memo.setHistory(owner.document());
        const auto step = [&](const char *entry, Qt::KeyboardModifiers keys) {
            if (!fromMenu) {
                QTest::keyClick(&memo, Qt::Key_Z, keys);
                return;
            }
            // Queued before the menu is opened, because a context menu runs an event loop of its
            // own and sendEvent() does not return until it closes. The timer fires inside that
            // loop, triggers the entry and closes the menu.
            QTimer::singleShot(0, &memo, [entry] {
                QWidget *popup = QApplication::activePopupWidget();
                for (QAction *action : popup ? popup->actions() : QList<QAction *>()) {
                    // Entries are found by object name, which does not depend on the language. A
                    // disabled entry is left alone, so a menu that wrongly thinks there is nothing
                    // to undo shows up as unchanged text.
                    if (action->objectName() == QLatin1String(entry) && action->isEnabled())
                        action->trigger();
                }
                if (popup)
                    popup->close();
            });
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                    memo.mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(memo.viewport(), &event);
        };
        step("edit-undo", Qt::ControlModifier);
        // The owner loses its "A" while the memo keeps its "B", although the key or menu was used
        // on the memo.
        QCOMPARE(owner.toPlainText(), QStringLiteral("kept"));
        QCOMPARE(memo.toPlainText(), QStringLiteral("B"));
        step("edit-redo", Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(owner.toPlainText(), QStringLiteral("Akept"));
        // The memo's own history must have survived the borrowing: its "B" can still be undone,
        // and the owner's text stays as the redo left it.
        memo.setHistory(nullptr);
        step("edit-undo", Qt::ControlModifier);
        QCOMPARE(memo.toPlainText(), QString());
        QCOMPARE(owner.toPlainText(), QStringLiteral("Akept"));
    }
};

// Supplies main() with an application object and runs the slots. No fonts are registered here, so
// tests that name a DejaVu family use the one installed on the machine.
QTEST_MAIN(TestTMemo)
#include "tst_tmemo.moc"
