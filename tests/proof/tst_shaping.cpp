// Shaping checked against HarfBuzz's own command-line shaper, not against our code.
#include "ProofLayout.h"
#include "ProofTestFonts.h"
#include "Shaper.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

// hb-shape's glyphs as "glyph@cluster:dx,dy+ax,ay" for an easy comparison on failure.
// With text before and after as context, clusters count from the text's start.
// The texts go as code points, so that the locale cannot change what hb-shape reads.
QString codePoints(const QString &text)
{
    // toUcs4 joins surrogate pairs, so hb-shape counts clusters in code points while ours count
    // UTF-16 units. The two agree only for texts within the BMP, which all compared texts are.
    QStringList hex;
    for (const char32_t c : text.toUcs4())
        hex << QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0'));
    return hex.join(u',');
}

QStringList referenceGlyphs(const QString &text, const QString &features,
                            const QString &before = {}, const QString &after = {})
{
    QProcess shaper;
    // Glyphs come as numbers to match ShapedGlyph::glyph. Without a font size hb-shape reports
    // font units, so the pixel size of our style plays no part in the comparison.
    QStringList arguments{QStringLiteral("--output-format=json"),
                          QStringLiteral("--no-glyph-names")};
    if (!features.isEmpty())
        arguments << QStringLiteral("--features=") + features;
    if (!before.isEmpty())
        arguments << QStringLiteral("--unicodes-before=") + codePoints(before);
    if (!after.isEmpty())
        arguments << QStringLiteral("--unicodes-after=") + codePoints(after);
    arguments << QStringLiteral("--unicodes=") + codePoints(text) << dejaVuSans();
    shaper.start(QStringLiteral("hb-shape"), arguments);
    // waitForFinished is also false when the program could not start. The error is returned as the
    // only item, so that it appears in the failed comparison.
    if (!shaper.waitForFinished(30000) || shaper.exitCode() != 0)
        return {QStringLiteral("hb-shape failed: ") +
                QString::fromLocal8Bit(shaper.readAllStandardError())};
    QStringList glyphs;
    for (const QJsonValue value : QJsonDocument::fromJson(shaper.readAllStandardOutput()).array()) {
        const QJsonObject g = value.toObject();
        glyphs << QStringLiteral("%1@%2:%3,%4+%5,%6")
                      .arg(g[u"g"].toInt())
                      .arg(g[u"cl"].toInt())
                      .arg(g[u"dx"].toInt())
                      .arg(g[u"dy"].toInt())
                      .arg(g[u"ax"].toInt())
                      .arg(g[u"ay"].toInt());
    }
    return glyphs;
}

// Reads just "tag" and "-tag": "-liga,-kern" gives liga 0 and kern 0. hb-shape gets the same
// string and reads it by its own rules.
QList<FeatureSetting> featuresFrom(const QString &list)
{
    QList<FeatureSetting> features;
    for (const QString &item : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const bool off = item.startsWith(QLatin1Char('-'));
        features.append({item.mid(off ? 1 : 0).toLatin1(), off ? 0u : 1u});
    }
    return features;
}

// Uses the same format as referenceGlyphs. Clusters count from the start of the paragraph, so for
// a broken line its start is subtracted to count from the line.
QStringList glyphsOf(const QList<ShapedRun> &runs, qsizetype start = 0)
{
    QStringList glyphs;
    for (const ShapedRun &run : runs) {
        for (const ShapedGlyph &g : run.glyphs) {
            glyphs << QStringLiteral("%1@%2:%3,%4+%5,%6")
                          .arg(g.glyph)
                          .arg(g.cluster - start)
                          .arg(g.xOffset)
                          .arg(g.yOffset)
                          .arg(g.xAdvance)
                          .arg(g.yAdvance);
        }
    }
    return glyphs;
}

QStringList ourGlyphs(const QString &text, const QString &features)
{
    ProofStyle style;
    style.features = featuresFrom(features);
    const StyledFont font(openDejaVuSans(), style);
    QList<ShapedRun> runs;
    // hb-shape lists right-to-left glyphs from left to right as they are drawn, so our runs are
    // put in visual order before they are joined.
    for (const TextRun &run : visualRuns(paragraphRuns(text).runs, 0, text.size()))
        runs.append(shapeRun(font, text, run));
    return glyphsOf(runs);
}

} // namespace

// The matching tests need hb-shape and are skipped without it; the others compare with values
// worked out by hand.
class tst_Shaping : public QObject {
    Q_OBJECT

private slots:
    void matchesHarfBuzzShaper_data();
    void matchesHarfBuzzShaper();
    void brokenLinesMatchHarfBuzzShaperInContext_data();
    void brokenLinesMatchHarfBuzzShaperInContext();
    void missingCharactersFallToNotdef();
    void runsSplitByDirectionAndScript();
    void rightToLeftParagraphKeepsItsDirection();
    void embeddingLevels_data();
    void embeddingLevels();
};

void tst_Shaping::matchesHarfBuzzShaper_data()
{
    // Each text keeps to one script, because hb-shape shapes its whole input as a single segment
    // with one direction and script, while ours is first split into runs.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("features");
    QTest::newRow("Latin with ligatures and kerning") << u"office AVA Wave"_qs << QString();
    QTest::newRow("Latin, ligatures and kerning off") << u"office AVA Wave"_qs << u"-liga,-kern"_qs;
    QTest::newRow("Latin, discretionary ligatures on") << u"Th office"_qs << u"dlig"_qs;
    QTest::newRow("Hebrew right to left")
        << u"\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd"_qs << QString();
    QTest::newRow("Arabic joining forms")
        << u"\u0633\u0644\u0627\u0645 \u0639\u0644\u064a\u0643\u0645"_qs << QString();
    QTest::newRow("combining marks") << u"e\u0301 a\u0308\u0323 x\u0332"_qs << QString();
    QTest::newRow("Hebrew with points")
        << u"\u05e9\u05c1\u05b8\u05dc\u05d5\u05b9\u05dd"_qs << QString();
}

void tst_Shaping::matchesHarfBuzzShaper()
{
    QFETCH(QString, text);
    QFETCH(QString, features);
    if (QStandardPaths::findExecutable(QStringLiteral("hb-shape")).isEmpty())
        QSKIP("hb-shape is not installed (Debian package libharfbuzz-bin)");
    QCOMPARE(ourGlyphs(text, features), referenceGlyphs(text, features));
}

void tst_Shaping::brokenLinesMatchHarfBuzzShaperInContext_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    const QString latin = u"office affine AVA Wave officer offline"_qs;
    QTest::newRow("Latin between words") << latin << 60.0;
    // Hardly a letter fits into 5 px at this size, so breaks fall between graphemes, also inside
    // the "ffi" that would otherwise be a ligature.
    QTest::newRow("Latin inside ligatures") << u"office affluent"_qs << 5.0;
    QTest::newRow("Arabic joining across breaks") << u"سلام عليكم سلام"_qs << 40.0;
    // Without spaces the breaks fall between letters that may join; their forms then depend on the
    // neighbours across the break, which hb-shape gets as context.
    QTest::newRow("Arabic inside words") << u"عليكمعليكم"_qs << 20.0;
    QTest::newRow("combining marks") << u"ééé ạ̈ạ̈"_qs << 15.0;
}

// Each line of a broken paragraph is shaped as HarfBuzz shapes that line's text with the rest
// of the paragraph around it as context.
void tst_Shaping::brokenLinesMatchHarfBuzzShaperInContext()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    if (QStandardPaths::findExecutable(QStringLiteral("hb-shape")).isEmpty())
        QSKIP("hb-shape is not installed (Debian package libharfbuzz-bin)");
    ProofStyle style;
    style.pixelSize = 20;
    const auto layout =
        layoutProof(std::make_shared<StyledFont>(openDejaVuSans(), style), text, width);
    // With three lines or more, at least one has text on both sides.
    QVERIFY(layout.lines.size() > 2);
    for (const ProofLine &line : layout.lines) {
        // Spaces at a line's end belong to its range but have no glyphs in its runs, so they move
        // from the piece to the context after it. For "office " the piece is "office" and the
        // context starts with the space. The bound at line.start keeps a line of spaces from
        // reaching into the one before.
        qsizetype end = line.end;
        while (end > line.start && text.at(end - 1).isSpace())
            --end;
        const QString piece = text.mid(line.start, end - line.start);
        QCOMPARE(glyphsOf(line.runs, line.start),
                 referenceGlyphs(piece, {}, text.left(line.start), text.mid(end)));
    }
}

void tst_Shaping::missingCharactersFallToNotdef()
{
    // U+4E2D (CJK) and U+13000 (a hieroglyph, outside the BMP) are not in DejaVu Sans; the Latin
    // is.
    const QString text = u"A\u4e2dB\n\U00013000"_qs;
    const auto layout =
        layoutProof(std::make_shared<StyledFont>(openDejaVuSans(), ProofStyle{}), text, 0);
    // Missing characters are gathered over all lines, with positions in the whole text: A is 0,
    // the Han character 1, B 2, the newline 3 and the hieroglyph 4.
    QCOMPARE(layout.missing.size(), 2);
    QCOMPARE(layout.missing[0].code, U'\u4e2d');
    QCOMPARE(layout.missing[0].position, 1);
    QCOMPARE(layout.missing[1].code, U'\U00013000');
    QCOMPARE(layout.missing[1].position, 4);
    // The Han character is a run of its own between the Latin ones; only its glyph is 0.
    QList<unsigned> glyphs;
    for (const ShapedRun &run : layout.lines[0].runs)
        for (const ShapedGlyph &glyph : run.glyphs)
            glyphs.append(glyph.glyph);
    QCOMPARE(glyphs.size(), 3);
    QCOMPARE(glyphs[1], 0u);
    QVERIFY(glyphs[0] != 0 && glyphs[2] != 0);
}

void tst_Shaping::runsSplitByDirectionAndScript()
{
    // Latin, then Hebrew (the space between takes the script before it), then Greek.
    const QString text = u"ab \u05d0\u05d1 \u03b1\u03b2"_qs;
    const ParagraphRuns runs = paragraphRuns(text);
    QVERIFY(!runs.rightToLeft);
    // Four rather than three: the space at 5, between Hebrew and Greek, falls back to the
    // paragraph's level 0 and so leaves the Hebrew run, but keeps the Hebrew script and so does
    // not join the Greek.
    QCOMPARE(runs.runs.size(), 4);
    QCOMPARE(runs.runs[0].script, HB_SCRIPT_LATIN);
    QCOMPARE(runs.runs[1].script, HB_SCRIPT_HEBREW);
    QVERIFY(runs.runs[1].rightToLeft());
    QCOMPARE(runs.runs[1].start, 3);
    QCOMPARE(runs.runs.last().script, HB_SCRIPT_GREEK);
    qsizetype covered = 0;
    for (const TextRun &run : runs.runs)
        covered += run.length;
    // The lengths are 3, 2, 1 and 2, which make up the 8 units of the text.
    QCOMPARE(covered, text.size());
}

void tst_Shaping::rightToLeftParagraphKeepsItsDirection()
{
    // A right-to-left paragraph with a Latin word: the Latin comes out between the Hebrew words
    // in visual order, Hebrew word 2 on the left.
    const QString text = u"\u05d0\u05d1 abc \u05d2\u05d3"_qs;
    const ParagraphRuns runs = paragraphRuns(text);
    QVERIFY(runs.rightToLeft);
    const QList<TextRun> visual = visualRuns(runs.runs, 0, text.size());
    QVERIFY(visual.size() >= 3);
    // The space at 6 takes the Latin script before it, so the second Hebrew word is a run of its
    // own that starts at 7.
    QCOMPARE(visual.first().start, 7);
    QCOMPARE(visual.last().start, 0);
}

void tst_Shaping::embeddingLevels_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("levels"); // one digit a UTF-16 unit; '-' for formatting marks
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("Latin, numbers, brackets") << u"ab 12 (c)."_qs << u"0000000000"_qs << false;
    QTest::newRow("no strong character") << u"12 + 3"_qs << u"000000"_qs << false;
    // Arabic numbers rise two levels from an even one, so the digits get 2, yet they do not turn
    // the paragraph right to left.
    QTest::newRow("Arabic-Indic digits after Latin") << u"x \u0661\u0662"_qs << u"0022"_qs << false;
    QTest::newRow("Hebrew after Latin") << u"ab \u05d0\u05d1"_qs << u"00011"_qs << false;
    // The mark counts as a strong right-to-left character: the paragraph becomes level 1 and the
    // Latin letters go up to 2.
    QTest::newRow("right-to-left mark first") << u"\u200fabc"_qs << u"1222"_qs << true;
    QTest::newRow("right-to-left isolate") << u"a\u2067b\u2069c"_qs << u"0-2-0"_qs << false;
    // The override treats the letters as right-to-left, so they stay at 1; Latin merely embedded
    // there would rise to 2. The paragraph's own direction still comes from the "a".
    QTest::newRow("right-to-left override") << u"\u202eabc\u202c"_qs << u"-111-"_qs << false;
    QTest::newRow("left-to-right embedding") << u"a\u202ab\u202cc"_qs << u"0-2-0"_qs << false;
}

// Levels as the bidirectional algorithm gives them: a paragraph without right-to-left
// letters, Arabic numbers or explicit marks is all 0; any of those takes the whole algorithm.
void tst_Shaping::embeddingLevels()
{
    QFETCH(QString, text);
    QFETCH(QString, levels);
    QFETCH(bool, rightToLeft);
    const ParagraphRuns runs = paragraphRuns(text);
    QCOMPARE(runs.rightToLeft, rightToLeft);
    // A unit that no run covers keeps its '?' and fails the comparison.
    QString found(text.size(), u'?');
    for (const TextRun &run : runs.runs) {
        // For formatting marks the dash is taken over from the expected string, so they have to
        // lie in a run but may have any level. The expected string needs one character for each
        // UTF-16 unit, and levels have to stay below 10 to be one digit.
        for (qsizetype i = run.start; i < run.start + run.length; ++i)
            found[i] = levels.at(i) == u'-' ? u'-' : QChar(u'0' + run.level);
    }
    QCOMPARE(found, levels);
}

QTEST_GUILESS_MAIN(tst_Shaping)
#include "tst_shaping.moc"
