/*
 * Checks which characters of a sample text its chosen face lacks, and the note that reports them.
 * Each test builds a Pane, changes the text or the font of the sample, and reads the result from
 * the coverage object that the note holds; the sample is never told to recount. The tests also
 * watch how much work is done, through blocksCounted() and the changed signal, so that an edit or
 * a font change does not cost more than it must. Expected results rest on the characters that
 * DejaVu Sans and DejaVu Serif contain.
 */
#include "CoverageMark.h"
#include "FaceCoverage.h"
#include "TFont.h"
#include "TMemo.h"

#include <QAction>
#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

namespace {

using Codes = QList<uint>;
using Counts = QList<int>;

// A code point above U+FFFF becomes a surrogate pair, so the string can be two QChars long.
QString ucs4(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

// Keeps the order of missing(), which the tests expect to be by code point. In the surrogate pair
// row U+1F98A comes first in the text and occurs more often, yet U+10348 is expected first.
Codes codesOf(const FaceCoverage &coverage)
{
    Codes codes;
    for (const FaceCoverage::Missing &each : coverage.missing())
        codes << uint(each.codePoint);
    return codes;
}

// Uses the same order as codesOf(), so equal positions in the two lists belong to the same
// character.
Counts countsOf(const FaceCoverage &coverage)
{
    Counts counts;
    for (const FaceCoverage::Missing &each : coverage.missing())
        counts << each.occurrences;
    return counts;
}

// A sample in a face, with its note attached as the window attaches it.
struct Pane {
    // Declared before the mark, so that it is destroyed after it and the mark never outlives the
    // sample it is attached to.
    TMemo sample;
    CoverageMark mark;

    explicit Pane(const QString &family)
    {
        sample.fontObject()->setName(family);
        // The number 1 comes back in the note's accessible name as "pane 1".
        mark.attach(&sample, 1);
    }
    const FaceCoverage &coverage() const { return *mark.coverage(); }
};

} // namespace

class TestFaceCoverage : public QObject {
    Q_OBJECT

private slots:
    // A skip in initTestCase() skips every test of the class, because the expected counts hold
    // only for these two families.
    void initTestCase()
    {
        if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")) ||
            !QFontDatabase::families().contains(QStringLiteral("DejaVu Serif")))
            QSKIP("needs DejaVu Sans and DejaVu Serif (fonts-dejavu-core)");
    }

    void countsWhatTheFaceLacks_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Codes>("codes");
        QTest::addColumn<Counts>("counts");
        const QString sans = QStringLiteral("DejaVu Sans");
        const QString serif = QStringLiteral("DejaVu Serif");
        QTest::newRow("Latin, Greek, Cyrillic")
            << sans << QStringLiteral("Façade αβγ Жж ỗ") << Codes{} << Counts{};
        QTest::newRow("empty") << sans << QString() << Codes{} << Counts{};
        QTest::newRow("only line breaks and tabs")
            << sans << QStringLiteral("\n\n\t\n") << Codes{} << Counts{};
        // Joiners, direction marks, variation selectors and soft hyphens have no picture of their
        // own, so a face without them lacks nothing the reader could see.
        QTest::newRow("format and variation selector")
            << serif << QStringLiteral("a\u200Db\u200Ec\uFE0F\u00AD") << Codes{} << Counts{};
        // The occurrences are added up over both lines: two in the first and one in the second
        // make 3.
        QTest::newRow("CJK, each once however often")
            << sans << QStringLiteral("中文 and 中\n中") << Codes{0x4E2D, 0x6587} << Counts{3, 1};
        QTest::newRow("Arabic in a serif that lacks it")
            << serif << QStringLiteral("abc سلام") << Codes{0x0627, 0x0633, 0x0644, 0x0645}
            << Counts{1, 1, 1, 1};
        QTest::newRow("Arabic in a sans that has it")
            << sans << QStringLiteral("سلام") << Codes{} << Counts{};
        // The text holds U+1F600 too, which is not expected in the result because DejaVu Sans has
        // it. Each pair must count as one character, not as two halves.
        QTest::newRow("surrogate pairs")
            << sans << ucs4(0x1F98A) + ucs4(0x10348) + ucs4(0x1F98A) + ucs4(0x1F600)
            << Codes{0x10348, 0x1F98A} << Counts{1, 2};
        // A high surrogate without its low half forms no code point, so it must not be reported as
        // missing.
        QTest::newRow("lone surrogate is not a character")
            << sans << QStringLiteral("a") + QChar(0xD83E) + QStringLiteral("b") << Codes{}
            << Counts{};
    }
    void countsWhatTheFaceLacks()
    {
        QFETCH(QString, family);
        QFETCH(QString, text);
        QFETCH(Codes, codes);
        QFETCH(Counts, counts);
        Pane pane(family);
        pane.sample.setPlainText(text);
        QCOMPARE(codesOf(pane.coverage()), codes);
        QCOMPARE(countsOf(pane.coverage()), counts);
        QCOMPARE(pane.coverage().distinctMissing(), codes.size());
        // The pane is never shown, so isVisible() would be false in any case; isHidden() tells
        // whether the note itself was hidden.
        QCOMPARE(pane.mark.isHidden(), codes.isEmpty());
    }

    // The same four Arabic letters are missing in the serif face and present in the sans one, so
    // the result must change although the text does not.
    void followsTheFace()
    {
        Pane pane(QStringLiteral("DejaVu Serif"));
        pane.sample.setPlainText(QStringLiteral("سلام"));
        QCOMPARE(pane.coverage().distinctMissing(), 4);
        pane.sample.fontObject()->setName(QStringLiteral("DejaVu Sans"));
        QCOMPARE(pane.coverage().distinctMissing(), 0);
        QVERIFY(pane.mark.isHidden());
        QCOMPARE(pane.coverage().faceFamily(), QStringLiteral("DejaVu Sans"));
    }

    // A new size, style toggle or fallback choice keeps the face: nothing is
    // counted again. A new family is.
    void onlyAChangeOfFaceRecounts()
    {
        Pane pane(QStringLiteral("DejaVu Serif"));
        pane.sample.setLines(QStringList(50, QStringLiteral("سلام")));
        // The spy starts after the text is set, so the first count is not among its signals.
        QSignalSpy counted(pane.mark.coverage(), &FaceCoverage::changed);
        pane.sample.fontObject()->setSize(40);
        pane.sample.fontObject()->setStyle(TFont::TFontStyles(TFont::fsUnderline));
        pane.sample.setFontMerging(false);
        QCOMPARE(counted.size(), 0);
        QCOMPARE(pane.coverage().distinctMissing(), 4);
        pane.sample.fontObject()->setName(QStringLiteral("DejaVu Sans"));
        QCOMPARE(counted.size(), 1);
        // The figure has to start afresh with the new face: the 50 blocks already counted for
        // DejaVu Serif are not in it, or it would be 100.
        QCOMPARE(pane.coverage().blocksCounted(), 50);
        QCOMPARE(pane.coverage().distinctMissing(), 0);
    }

    // Typing one character recounts its block, not the whole sample; the
    // counts stay right through edits that join, split and remove blocks.
    void editsRecountOnlyTheirBlocks()
    {
        Pane pane(QStringLiteral("DejaVu Sans"));
        QStringList lines(500, QStringLiteral("plain line"));
        lines[10] = QStringLiteral("中 here");
        lines[400] = QStringLiteral("and 文 there");
        pane.sample.setLines(lines);
        QCOMPARE(pane.coverage().distinctMissing(), 2);
        // blocksCounted() is a running total, so the work of one edit is the difference before and
        // after it.
        const qint64 before = pane.coverage().blocksCounted();
        QTextCursor cursor(pane.sample.document()->findBlockByNumber(200));
        cursor.insertText(QStringLiteral("中"));
        QCOMPARE(pane.coverage().blocksCounted() - before, 1);
        // The first 中 is in block 10 and the second in block 200, while 文 still stands once in
        // block 400.
        QCOMPARE(countsOf(pane.coverage()), (Counts{2, 1}));

        // The selection ends at the end of the block, so the line stays as an empty block and only
        // its 文 goes.
        cursor = QTextCursor(pane.sample.document()->findBlockByNumber(400));
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        QCOMPARE(codesOf(pane.coverage()), Codes{0x4E2D});
        // Joining line 10 with the line before, then splitting it again.
        cursor = QTextCursor(pane.sample.document()->findBlockByNumber(10));
        cursor.deletePreviousChar();
        QCOMPARE(countsOf(pane.coverage()), Counts{2});
        cursor.insertBlock();
        QCOMPARE(countsOf(pane.coverage()), Counts{2});
        // Removing whole lines that hold missing characters.
        cursor.setPosition(0);
        // The selection spans the whole document, and the insertion replaces it with a single
        // block. One undo then brings back all the blocks, with 中 in two of them.
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.insertText(QStringLiteral("x"));
        QCOMPARE(pane.coverage().distinctMissing(), 0);
        pane.sample.undo();
        QCOMPARE(countsOf(pane.coverage()), Counts{2});
    }

    // A text too big to count at once is counted once the event loop is
    // free, edits made meanwhile included.
    void aBigSampleIsCountedSoonAfter()
    {
        Pane pane(QStringLiteral("DejaVu Sans"));
        QStringList lines(4000, QStringLiteral("The quick brown fox jumps over the lazy dog"));
        // The only missing character stands in the last line, so the result is right only when the
        // count has gone through the whole text.
        lines[3999] = QStringLiteral("中");
        pane.sample.setLines(lines);
        // The cursor starts at position 0, so this edits the first block before the event loop has
        // had a chance to run the pending count.
        QTextCursor(pane.sample.document()).insertText(QStringLiteral("文"));
        QTRY_COMPARE(pane.coverage().distinctMissing(), 2);
        const qint64 before = pane.coverage().blocksCounted();
        QTextCursor(pane.sample.document()).insertText(QStringLiteral("文"));
        // Once the full count is done, an edit is counted at once again, and only for its own
        // block.
        QCOMPARE(pane.coverage().blocksCounted() - before, 1);
        QCOMPARE(countsOf(pane.coverage()), (Counts{1, 2}));
        pane.sample.fontObject()->setName(QStringLiteral("DejaVu Serif"));
        // Both faces lack the two characters, so the counts look the same before and after.
        // Waiting for the family first keeps the next check from passing on the old result.
        QTRY_COMPARE(pane.coverage().faceFamily(), QStringLiteral("DejaVu Serif"));
        QTRY_COMPARE(countsOf(pane.coverage()), (Counts{1, 2}));
    }

    void aFaceNotInstalledIsSaidNotCounted()
    {
        Pane pane(QStringLiteral("No Such Face Here"));
        pane.sample.setPlainText(QStringLiteral("中文"));
        // Without the face there is nothing to count against, so the count stays 0 and the note
        // appears all the same to say why. An empty sample has nothing to report, and the note
        // hides.
        QVERIFY(!pane.coverage().faceInstalled());
        QCOMPARE(pane.coverage().distinctMissing(), 0);
        QVERIFY(!pane.mark.isHidden());
        QVERIFY(pane.mark.text().contains(QStringLiteral("No Such Face Here is not installed")));
        pane.sample.clear();
        QVERIFY(pane.mark.isHidden());
    }

    // The family drawn for a face that is not installed can be the next face chosen: the
    // note follows the name, not the font drawn.
    void theFaceStoodInForIsCountedWhenChosen()
    {
        Pane pane(QStringLiteral("No Such Face Here"));
        pane.sample.setPlainText(QStringLiteral("a中"));
        QVERIFY(!pane.coverage().faceInstalled());
        pane.sample.fontObject()->setName(pane.sample.font().families().value(0));
        QVERIFY(pane.coverage().faceInstalled());
        QCOMPARE(codesOf(pane.coverage()), (Codes{0x4E2D}));
        pane.sample.fontObject()->setName(QStringLiteral("Another Missing Face"));
        QVERIFY(!pane.coverage().faceInstalled());
        QVERIFY(pane.mark.text().contains(QStringLiteral("Another Missing Face is not installed")));
    }

    void tellsTheCharactersOnHoverAndToAssistiveTechnology_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("details");
        QTest::newRow("one") << QStringLiteral("a中b")
                             << QStringLiteral("1 character not in this face")
                             << QStringLiteral("Not in DejaVu Sans (1 occurrence):\nU+4E2D 中");
        // The heading of the note counts different characters, 2 here, and the details count all
        // their occurrences, 2 + 1 = 3.
        QTest::newRow("astral and repeated")
            << QStringLiteral("中") + ucs4(0x10348) + QStringLiteral("中")
            << QStringLiteral("2 characters not in this face")
            << QStringLiteral("Not in DejaVu Sans (3 occurrences):\nU+4E2D 中, U+10348 ") +
                   ucs4(0x10348);
        // The details list at most 12 characters, six to a line. Of the 15 from U+4E00 to U+4E0E
        // the last one named is U+4E0B, and "3 more" stands for the rest. The expected text starts
        // at the sixth, to include the line break.
        QString many;
        for (char32_t c = 0x4E00; c < 0x4E00 + 15; ++c)
            many += ucs4(c);
        QTest::newRow("capped") << many << QStringLiteral("15 characters not in this face")
                                << QStringLiteral("U+4E05 丅,\nU+4E06 丆, U+4E07 万, U+4E08 丈, "
                                                  "U+4E09 三, U+4E0A 上, U+4E0B 下, … and 3 more");
    }
    void tellsTheCharactersOnHoverAndToAssistiveTechnology()
    {
        QFETCH(QString, text);
        QFETCH(QString, mark);
        QFETCH(QString, details);
        Pane pane(QStringLiteral("DejaVu Sans"));
        pane.sample.setPlainText(text);
        QCOMPARE(pane.mark.text(), mark);
        auto *label = pane.mark.findChild<QLabel *>();
        // Only the end is compared, so a row may give just the tail of a long tooltip.
        QVERIFY(label->toolTip().endsWith(details));
        QCOMPARE(pane.mark.accessibleName(), mark + QStringLiteral(", pane 1"));
        QCOMPARE(pane.mark.accessibleDescription(), label->toolTip());
    }

    // The choice turns fallback off in the sample's own font, and back on.
    void showMissingTurnsFallbackOff()
    {
        Pane pane(QStringLiteral("DejaVu Sans"));
        pane.sample.setPlainText(QStringLiteral("中"));
        QVERIFY(!(pane.sample.font().styleStrategy() & QFont::NoFontMerging));
        QSignalSpy changed(&pane.mark, &CoverageMark::ShowMissingChanged);
        pane.mark.checkBox()->click();
        QVERIFY(pane.mark.showMissing());
        QVERIFY(pane.sample.font().styleStrategy() & QFont::NoFontMerging);
        // One click must give one signal, even though the check box and the menu entry are kept in
        // step.
        QCOMPARE(changed.count(), 1);
        // The face and the count stay; a new size keeps the choice.
        QCOMPARE(pane.coverage().distinctMissing(), 1);
        // The size change must carry the strategy over into the new font, or fallback would
        // silently come back.
        pane.sample.fontObject()->setSize(30);
        QVERIFY(pane.sample.font().styleStrategy() & QFont::NoFontMerging);
        // The context menu's entry is the same choice.
        auto *entry = pane.mark.findChild<QAction *>();
        QVERIFY(entry->isCheckable() && entry->isChecked());
        // Triggering a checkable action toggles it, so this turns the choice off again, and the
        // check box and the sample's font have to follow.
        entry->trigger();
        QVERIFY(!pane.mark.showMissing());
        QVERIFY(!pane.mark.checkBox()->isChecked());
        QVERIFY(!(pane.sample.font().styleStrategy() & QFont::NoFontMerging));
    }
};

QTEST_MAIN(TestFaceCoverage)
#include "tst_facecoverage.moc"
