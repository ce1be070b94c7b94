/*
 * Compares two styled fonts on one text and checks the result twice: as a list of differing
 * clusters and as marks painted from such a list. Each table row opens two fixtures, hands both to
 * findDifferences and flattens the answer into one string, so a missing, extra or misplaced
 * difference fails the same comparison. The painting test passes the same kind of result, with a
 * layout made from the first font, to paintDifferenceMarks and reads the marked columns back from
 * the image by their colour. The mark positions it expects depend on the pixel size that the
 * shared font helper sets.
 */
#include "DifferenceMarks.h"
#include "Differences.h"

#include <QImage>
#include <QTest>

namespace {

std::shared_ptr<const ProofFace> openFixture(const QString &name)
{
    // A fixture that cannot be opened ends the whole run through qFatal, so it can't pass for a
    // difference between fonts.
    QString error;
    auto face =
        ProofFace::fromFile(QFINDTESTDATA(QStringLiteral("../fonts/data/") + name), 0, &error);
    if (!face)
        qFatal("%s", qPrintable(error));
    return face;
}

// The size of 40 pixels fixes the geometry that marks() relies on: a glyph 0.6 em wide takes 24
// pixels. Omitted features and axes go through the parsers as empty strings.
std::shared_ptr<const StyledFont> styled(const QString &fixture, const QString &features = {},
                                         const QString &axes = {})
{
    ProofStyle style;
    style.pixelSize = 40;
    style.features = parseFeatures(features);
    style.axes = parseAxes(axes);
    return std::make_shared<const StyledFont>(openFixture(fixture), style);
}

// Gives "position items" for each cluster, with "; " between the items of one cluster and " | "
// between clusters. No differences give an empty string, which is what the rows expecting {}
// compare with.
QString listOf(const QList<ClusterDifference> &differences)
{
    QStringList lines;
    for (const ClusterDifference &difference : differences)
        lines << QString::number(difference.position) + u' ' + difference.items.join(u"; ");
    return lines.join(u" | ");
}

// Columns of the image that hold the mark colour, in the band below the baseline.
QList<int> markedColumns(const QImage &image)
{
    // The whole height of the given image is searched, so a caller that wants a single line must
    // crop first. The break adds a column once however many marked pixels it has, which leaves the
    // list ascending and comparable with a plain range.
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) == differenceMarkColour()) {
                columns << x;
                break;
            }
    return columns;
}

} // namespace

// Two fonts compared on one text, cluster by cluster; and the marks painted under a proof.
class TestDifferences : public QObject {
    Q_OBJECT

private slots:
    void differences_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("secondFeatures");
        QTest::addColumn<QString>("secondAxes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        // The second font's features and axes; the first keeps the defaults.
        const auto row = [](const char *name, const char *first, const char *second,
                            const char *features, const char *axes, const QString &text,
                            const QString &expected) {
            // The values are streamed in the order of the addColumn calls, so a new column has to
            // be added at the same place in both.
            QTest::newRow(name) << first << second << features << axes << text << expected;
        };
        row("the same file twice", "fixture-v1.ttf", "fixture-v1.ttf", "", "", u"ABC AB\nBB"_qs,
            {});
        row("another file that draws alike", "fixture-v1.ttf", "fixture-pair.ttc", "", "",
            u"AB C"_qs, {});
        // Positions count through the whole text, line break included: in "ABC\nB" the second B is
        // at 4, not at 0 of its own line.
        row("an outline, over paragraphs", "fixture-v1.ttf", "fixture-v2.ttf", "", "", u"ABC\nB"_qs,
            u"1 B: outline | 4 B: outline"_qs);
        // Only the pair BA, starting at 3, has changed; the AB at 0 is kerned alike in both files
        // and stays out of the list.
        row("a kerning pair", "fixture-kern-v1.ttf", "fixture-kern-v2.ttf", "", "", u"AB BA"_qs,
            u"3 BA: kerning \u221212 \u2192 \u221218 units"_qs);
        // The last A moves because B is wider, yet only the cluster whose own advance changed is
        // listed.
        row("an advance width", "fixture-kern-v1.ttf", "fixture-kern-wide.ttf", "", "", u"ABA"_qs,
            u"1 B: advance width 600 \u2192 640 units"_qs);
        row("a space, named by its code", "fixture-kern-v1.ttf", "fixture-kern-wide.ttf", "", "",
            u"A A"_qs, u"1 U+0020: advance width 600 \u2192 700 units"_qs);
        // The same file stands on both sides and only the second turns liga off. The two As are
        // reported as one cluster at the position of the first.
        row("a ligature in one build", "fixture-alternates.ttf", "fixture-alternates.ttf", "-liga",
            "", u"BAAB"_qs, u"1 AA: ligature in one build only"_qs);
        row("an outline after a feature", "fixture-features.ttf", "fixture-features.ttf", "ss01",
            "", u"AB"_qs, u"1 B: outline"_qs);
        // The first side stays at the axis default, so only the B, whose outline varies with the
        // weight, is listed.
        row("an outline at an axis position", "fixture-variable.ttf", "fixture-variable.ttf", "",
            "wght=900", u"BA"_qs, u"0 B: outline"_qs);
    }

    void differences()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, secondFeatures);
        QFETCH(QString, secondAxes);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const auto a = styled(first);
        const auto b = styled(second, secondFeatures, secondAxes);
        QCOMPARE(listOf(findDifferences(*a, *b, text)), expected);
    }

    // The mark lies under the differing cluster and nowhere else, on every line.
    void marks()
    {
        const QString text = u"ABA\nAB"_qs;
        const auto a = styled(u"fixture-v1.ttf"_qs);
        const auto b = styled(u"fixture-v2.ttf"_qs);
        const ProofLayout layout = layoutProof(a, text, 0);
        // The fonts' first difference in each line is at the B, and the ten extra rows leave space
        // beneath the laid-out text.
        QImage image(200, int(layout.height) + 10, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        paintDifferenceMarks(painter, layout, text, QPointF(10, 0), findDifferences(*a, *b, text));
        painter.end();
        // Each B is the second of 24-pixel glyphs: x 34 to 58 on both lines.
        QList<int> expected;
        // The origin of 10 plus the 24 pixels of the leading A gives 34, and the B's own 24 pixels
        // end before 58.
        for (int x = 34; x < 58; ++x)
            expected << x;
        QCOMPARE(markedColumns(image), expected);
        // The check above merges the columns of both lines, so the second line is also checked by
        // itself, from 20 pixels above its baseline. The crop may reach past the image; QImage
        // fills that part with transparent pixels, which don't count as marks.
        QCOMPARE(markedColumns(
                     image.copy(0, int(layout.lines[1].baseline) - 20, 200, int(layout.height))),
                 expected);
    }
};

QTEST_MAIN(TestDifferences)
#include "tst_differences.moc"
