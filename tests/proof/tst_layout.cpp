// Lines of a proof: breaks at opportunities, widths that fit, the face's own metrics.
#include "ProofLayout.h"
#include "ProofTestFonts.h"

#include <QTest>
#include <QTextBoundaryFinder>

namespace {

// Lays out short texts in DejaVu Sans and checks the lines, runs and metrics that come back. Each
// test goes through layOut, which builds a fresh font and style for its call, so the tests share
// no state and run in any order. A width of 0 sets no limit, leaving newlines as the only breaks.
// Where wrapping is tested, Qt's own boundary finder says independently which offsets are allowed.
ProofLayout layOut(const QString &text, double width, double size = 20)
{
    ProofStyle style;
    style.pixelSize = size;
    return layoutProof(std::make_shared<StyledFont>(openDejaVuSans(), style), text, width);
}

bool isBreakOpportunity(const QString &text, qsizetype at)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    finder.setPosition(at);
    // A boundary can carry several reasons at once, so the flag is tested rather than compared.
    return finder.isAtBoundary() &&
           finder.boundaryReasons().testFlag(QTextBoundaryFinder::BreakOpportunity);
}

} // namespace

class tst_Layout : public QObject {
    Q_OBJECT

private slots:
    void linesFitAndBreakAtOpportunities_data();
    void linesFitAndBreakAtOpportunities();
    void longWordGetsLinesOfItsOwn();
    void paragraphsAndLineHeights();
    void metricsComeFromTheFace();
    void rightToLeftLinesAlignRight();
};

void tst_Layout::linesFitAndBreakAtOpportunities_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    const QString prose = u"The quick brown fox jumps over the lazy dog, then naps in the sun."_qs;
    QTest::newRow("prose at 120 px") << prose << 120.0;
    QTest::newRow("prose at 300 px") << prose << 300.0;
    QTest::newRow("hyphens and slashes")
        << u"well-known input/output co-operation re-entry"_qs << 160.0;
    QTest::newRow("Hebrew")
        << u"\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd \u05d8\u05d5\u05d1 \u05de\u05d0\u05d5\u05d3"_qs
        << 80.0;
}

void tst_Layout::linesFitAndBreakAtOpportunities()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    const ProofLayout layout = layOut(text, width);
    // A single line would skip every check under i > 0, and the row would pass without testing a
    // break.
    QVERIFY(layout.lines.size() > 1);
    QCOMPARE(layout.lines.first().start, 0);
    QCOMPARE(layout.lines.last().end, text.size());
    for (qsizetype i = 0; i < layout.lines.size(); ++i) {
        const ProofLine &line = layout.lines[i];
        QVERIFY2(line.width <= width + 1e-6,
                 qPrintable(QStringLiteral("line %1 is %2 px").arg(i).arg(line.width)));
        if (i > 0) {
            // With the first start at 0 and the last end at the text's size, this leaves no gap or
            // overlap: the space at a break belongs to the line before it.
            QCOMPARE(line.start, layout.lines[i - 1].end);
            QVERIFY2(isBreakOpportunity(text, line.start), qPrintable(text.mid(line.start)));
        }
    }
    // Greedy: the next line's first word would not have fitted on the line before.
    const ProofLayout whole = layOut(text, 0);
    QCOMPARE(whole.lines.size(), 1);
    QVERIFY(whole.lines[0].width > width);
}

void tst_Layout::longWordGetsLinesOfItsOwn()
{
    const QString text = u"a Donaudampfschifffahrtsgesellschaftskapit\u00e4n b"_qs;
    const ProofLayout layout = layOut(text, 100);
    QVERIFY(layout.lines.size() >= 3);
    QCOMPARE(layout.lines.first().end, 2); // "a " alone, the long word starts a new line
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    for (const ProofLine &line : layout.lines) {
        QVERIFY(line.width <= 100 + 1e-6);
        // Cuts inside the word are not line break opportunities, so here the rule is weaker: a
        // line may start only between graphemes.
        graphemes.setPosition(line.start);
        QVERIFY(graphemes.isAtBoundary());
    }
    QCOMPARE(layout.lines.last().end, text.size());
    // A width narrower than one character still advances one grapheme a line.
    const QString marks = u"e\u0301e\u0301"_qs;
    const ProofLayout narrow = layOut(marks, 1);
    // Each "e" with its accent is two UTF-16 units, so the lines are 0 to 2 and 2 to 4; cutting by
    // unit would part an accent from its letter.
    QCOMPARE(narrow.lines.size(), 2);
    QCOMPARE(narrow.lines[0].end, 2);
}

void tst_Layout::paragraphsAndLineHeights()
{
    const ProofLayout layout = layOut(u"one\n\nthree"_qs, 0);
    QCOMPARE(layout.lines.size(), 3);
    // "one" takes 0 to 2 and the newlines 3 and 4, so "three" starts at 5.
    QCOMPARE(layout.lines[2].start, 5);
    QVERIFY(layout.lines[1].runs.isEmpty());
    const double height = layout.metrics.lineHeight();
    QCOMPARE(layout.lines[2].baseline - layout.lines[0].baseline, 2 * height);
    QCOMPARE(layout.height, 3 * height);
}

void tst_Layout::metricsComeFromTheFace()
{
    // DejaVu Sans at 2048 px (its units per em): hhea ascender 1901, descender -483; the
    // underline's top 40 units below the baseline, 90 thick; strikeout's top 530 above, 102.
    const ProofMetrics metrics = layOut(u"x"_qs, 0, 2048).metrics;
    QCOMPARE(metrics.ascent, 1901.0);
    // Descent is a positive distance although the face stores -483.
    QCOMPARE(metrics.descent, 483.0);
    QCOMPARE(metrics.underlinePosition, 40.0);
    QCOMPARE(metrics.underlineThickness, 90.0);
    // Positions count downwards from the baseline, so a stroke above it is negative.
    QCOMPARE(metrics.strikeoutPosition, -530.0);
    QCOMPARE(metrics.strikeoutThickness, 102.0);
}

void tst_Layout::rightToLeftLinesAlignRight()
{
    const ProofLayout layout = layOut(u"\u05e9\u05dc\u05d5\u05dd"_qs, 300);
    QCOMPARE(layout.lines.size(), 1);
    // The text is far narrower than 300 px, so x has to take up the rest for the line to end at
    // the right edge.
    QCOMPARE(layout.lines[0].x + layout.lines[0].width, 300.0);
}

QTEST_GUILESS_MAIN(tst_Layout)
#include "tst_layout.moc"
