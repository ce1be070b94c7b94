// Features and axes drawn from the fixture fonts: "aBa" is a bar, a B and a bar, 60 px each.
#include "FontFacts.h"
#include "ProofPainter.h"

#include <QImage>
#include <QTest>

namespace {

// Opens face 0 and ends the run if that fails, so callers can use the pointer without a check.
std::shared_ptr<const ProofFace> fixture(const char *name)
{
    const QString path = QFINDTESTDATA(QStringLiteral("../fonts/data/") + QLatin1String(name));
    auto face = ProofFace::fromFile(path, 0);
    if (!face)
        qFatal("no fixture %s", name);
    return face;
}

// The size in the given settings is always replaced by 100, which is why callers write 0 for it.
// At that size three glyphs of 60 pixels fill the 180 pixels of the image exactly, and cell()
// depends on this.
QImage proofOf(const std::shared_ptr<const ProofFace> &face, const ProofStyle &settings)
{
    ProofStyle style = settings;
    style.pixelSize = 100;
    const ProofLayout layout = layoutProof(std::make_shared<StyledFont>(face, style), u"aBa"_qs, 0);
    QImage image(180, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintProof(painter, layout, QPointF(0, 0));
    return image;
}

// Cuts out one glyph of "aBa": index 0 and 2 are the bars, 1 is the B. The column numbers in the
// result start at 0 again.
QImage cell(const QImage &image, int index)
{
    return image.copy(60 * index, 0, 60, image.height());
}

// The rightmost inked column of a cell, -1 for none.
int rightInk(const QImage &cellImage)
{
    // Searching from the right makes the first hit the answer. On the white ground a pixel counts
    // as ink once it is darker than mid grey, so the faint edge of a smoothed outline is left out.
    for (int x = cellImage.width() - 1; x >= 0; --x)
        for (int y = 0; y < cellImage.height(); ++y)
            if (qGray(cellImage.pixel(x, y)) < 128)
                return x;
    return -1;
}

} // namespace

class tst_Fixtures : public QObject {
    Q_OBJECT

private slots:
    void featuresAreListedWithTheirNames();
    void featureChangesExactlyItsGlyphs_data();
    void featureChangesExactlyItsGlyphs();
    void axesAndInstancesAreListed();
    void axisPositionMovesTheOutline_data();
    void axisPositionMovesTheOutline();
    void namedInstanceDrawsAsItsCoordinates();
};

void tst_Fixtures::featuresAreListedWithTheirNames()
{
    const FontFacts facts = factsOf(*fixture("fixture-features.ttf"));
    QCOMPARE(facts.features.size(), 2);
    QCOMPARE(facts.features[0].tag, "smcp");
    // The facts hold only a label that the font itself gives. The registered name for smcp is not
    // filled in at this level.
    QVERIFY(facts.features[0].label.isEmpty());
    QCOMPARE(facts.features[1].tag, "ss01");
    QCOMPARE(facts.features[1].label, u"Hollow B"_qs);
    QVERIFY(facts.features[1].substitutes);
    QVERIFY(factsOf(*fixture("fixture-v1.ttf")).features.isEmpty());
}

// barsChange speaks for the first and last cell together, bChanges for the middle one. A tag the
// font doesn't have must leave all three as they were.
void tst_Fixtures::featureChangesExactlyItsGlyphs_data()
{
    QTest::addColumn<QByteArray>("feature");
    QTest::addColumn<bool>("barsChange");
    QTest::addColumn<bool>("bChanges");
    QTest::newRow("smcp: short bars") << QByteArray("smcp") << true << false;
    QTest::newRow("ss01: hollow B") << QByteArray("ss01") << false << true;
    QTest::newRow("absent feature") << QByteArray("onum") << false << false;
}

void tst_Fixtures::featureChangesExactlyItsGlyphs()
{
    QFETCH(QByteArray, feature);
    QFETCH(bool, barsChange);
    QFETCH(bool, bChanges);
    const auto face = fixture("fixture-features.ttf");
    const QImage off = proofOf(face, {});
    // The braces fill a ProofStyle in the order size, features, axes.
    const QImage on = proofOf(face, {0, {{feature, 1}}, {}});
    // The inequality is compared with the expected flag, so a glyph that changes when it shouldn't
    // fails just like one that stays the same when it should change.
    QCOMPARE(cell(on, 0) != cell(off, 0), barsChange);
    QCOMPARE(cell(on, 2) != cell(off, 2), barsChange);
    QCOMPARE(cell(on, 1) != cell(off, 1), bChanges);
    // Turning it off explicitly is the default here.
    QCOMPARE(proofOf(face, {0, {{feature, 0}}, {}}), off);
}

void tst_Fixtures::axesAndInstancesAreListed()
{
    const FontFacts facts = factsOf(*fixture("fixture-variable.ttf"));
    QCOMPARE(facts.axes.size(), 1);
    const AxisFact &axis = facts.axes[0];
    QCOMPARE(axis.tag, "wght");
    QCOMPARE(axis.name, u"Weight"_qs);
    QCOMPARE(axis.minimum, 100.0f);
    QCOMPARE(axis.defaultValue, 400.0f);
    QCOMPARE(axis.maximum, 900.0f);
    QCOMPARE(facts.instances.size(), 3);
    QCOMPARE(facts.instances[2].name, u"Black"_qs);
    // The instance has one coordinate because the font has one axis; a coordinate list follows the
    // order of the axes.
    QCOMPARE(facts.instances[2].coordinates, QList<float>{900});
    QVERIFY(factsOf(*fixture("fixture-v1.ttf")).axes.isEmpty());
}

void tst_Fixtures::axisPositionMovesTheOutline_data()
{
    QTest::addColumn<float>("weight");
    QTest::addColumn<int>("right"); // the B's rightmost inked pixel in its cell
    QTest::newRow("default") << 400.0f << 49;
    QTest::newRow("maximum") << 900.0f << 59;
    QTest::newRow("minimum") << 100.0f << 29;
    // 650 lies midway between the default 400 and the maximum 900, and 54 midway between their
    // edges at 49 and 59.
    QTest::newRow("halfway up") << 650.0f << 54;
    // A weight of 2000 has to give the same edge as 900, not one further out.
    QTest::newRow("beyond the maximum is clamped") << 2000.0f << 59;
}

void tst_Fixtures::axisPositionMovesTheOutline()
{
    QFETCH(float, weight);
    QFETCH(int, right);
    const auto face = fixture("fixture-variable.ttf");
    const QImage image = proofOf(face, {0, {}, {{"wght", weight}}});
    QCOMPARE(rightInk(cell(image, 1)), right);
    // The bars have no variations.
    const QImage regular = proofOf(face, {});
    // Equal bars on both sides of the B also show that its advance width stays put: a wider B
    // would push the last bar out of its place in cell 2.
    QCOMPARE(cell(image, 0), cell(regular, 0));
    QCOMPARE(cell(image, 2), cell(regular, 2));
}

void tst_Fixtures::namedInstanceDrawsAsItsCoordinates()
{
    // Each named instance draws as the axis at that position: Thin, Regular and Black.
    const auto face = fixture("fixture-variable.ttf");
    const FontFacts facts = factsOf(*face);
    // These weights are written out here and not read from the font, so the loop compares two
    // independent sources.
    const QMap<QString, float> weights{{u"Thin"_qs, 100}, {u"Regular"_qs, 400}, {u"Black"_qs, 900}};
    QCOMPARE(facts.instances.size(), weights.size());
    for (const InstanceFact &instance : facts.instances) {
        // Has to come before the lookup below: a const QMap returns 0 for a key it doesn't hold,
        // which would draw some other weight instead of naming the stray instance.
        QVERIFY2(weights.contains(instance.name), qPrintable(instance.name));
        const QImage named = proofOf(face, {0, {}, {{"wght", instance.coordinates[0]}}});
        QCOMPARE(named, proofOf(face, {0, {}, {{"wght", weights[instance.name]}}}));
    }
    // If the axis had no effect, every comparison in the loop would still hold. This line rules
    // that out by requiring the two ends of the axis to differ.
    QVERIFY(proofOf(face, {0, {}, {{"wght", 100}}}) != proofOf(face, {0, {}, {{"wght", 900}}}));
}

QTEST_MAIN(tst_Fixtures)
#include "tst_fixtures.moc"
