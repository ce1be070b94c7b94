// A proof painted into images: ink where the glyphs are, at any device pixel ratio.
#include "ProofPainter.h"
#include "ProofTestFonts.h"

#include <QImage>
#include <QTest>

namespace {

ProofLayout layOut(const QString &text, const QList<FeatureSetting> &features = {})
{
    ProofStyle style;
    style.pixelSize = 40;
    style.features = features;
    return layoutProof(std::make_shared<StyledFont>(openDejaVuSans(), style), text, 0);
}

QImage paint(const ProofLayout &layout, qreal ratio, const ProofPaint &paint = {})
{
    QImage image(QSize(300, 80) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintProof(painter, layout, QPointF(10, 10), paint);
    return image;
}

// The bounding box of non-white pixels, in device-independent pixels.
QRectF inkOf(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
        }
    }
    const qreal ratio = image.devicePixelRatio();
    return QRectF(box.x() / ratio, box.y() / ratio, box.width() / ratio, box.height() / ratio);
}

} // namespace

class tst_Painting : public QObject {
    Q_OBJECT

private slots:
    void inkWhereTheGlyphsAre_data();
    void inkWhereTheGlyphsAre();
    void ligatureFeatureChangesTheImage();
    void underlineAndStrikeoutFromTheFace();
    void colourIsTheInk();
    void missingCharacterDrawsTheNotdef();
    void outlinesAreCachedPerSize();
    void closedFaceLeavesNoOutlines();
    void onlyVisibleLinesAreDrawn();
};

void tst_Painting::inkWhereTheGlyphsAre_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1x") << qreal(1);
    QTest::newRow("2x") << qreal(2);
    QTest::newRow("3x") << qreal(3);
}

void tst_Painting::inkWhereTheGlyphsAre()
{
    QFETCH(qreal, ratio);
    const ProofLayout layout = layOut(u"Hxg"_qs);
    const ProofLine &line = layout.lines[0];
    const QRectF ink = inkOf(paint(layout, ratio));
    QVERIFY(!ink.isEmpty());
    // Within the line box, the H's top at about the cap height, the g below the baseline.
    const double baseline = 10 + line.baseline;
    QVERIFY2(ink.left() >= 10 && ink.right() <= 10 + line.width + 1,
             qPrintable(QString::number(ink.right())));
    QVERIFY(ink.top() >= baseline - layout.metrics.ascent);
    QVERIFY(ink.top() < baseline - 0.6 * 40);
    QVERIFY(ink.bottom() > baseline + 5);
    QVERIFY(ink.bottom() <= baseline + layout.metrics.descent);
    // Antialiased: the outline's edges have grey pixels.
    const QImage image = paint(layout, ratio);
    bool grey = false;
    for (int x = 0; x < image.width() && !grey; ++x) {
        const QRgb pixel = image.pixel(x, int((baseline - 12) * ratio));
        grey = qGray(pixel) > 20 && qGray(pixel) < 235;
    }
    QVERIFY(grey);
}

void tst_Painting::ligatureFeatureChangesTheImage()
{
    // DejaVu Sans has "fi" as one glyph under liga; "ox" has no ligature.
    const QImage with = paint(layOut(u"fi ox"_qs), 1);
    const QImage without = paint(layOut(u"fi ox"_qs, {{"liga", 0}}), 1);
    QVERIFY(with != without);
    const ProofLayout plain = layOut(u"fi ox"_qs);
    QCOMPARE(plain.lines[0].runs[0].glyphs.size(), 4); // fi, space, o, x
    QCOMPARE(layOut(u"fi ox"_qs, {{"liga", 0}}).lines[0].runs[0].glyphs.size(), 5);
    // The "ox" part is drawn the same way, after the same advance of "fi" (ligature and the
    // two glyphs are equally wide in DejaVu Sans), so only the left part differs.
    const int split = int(10 + 0.5 * plain.lines[0].width);
    QCOMPARE(with.copy(split, 0, 300 - split, 80), without.copy(split, 0, 300 - split, 80));
}

void tst_Painting::underlineAndStrikeoutFromTheFace()
{
    const ProofLayout layout = layOut(u"ox"_qs);
    const QRectF plain = inkOf(paint(layout, 2));
    const QRectF underlined = inkOf(paint(layout, 2, {Qt::black, true, false}));
    const double baseline = 10 + layout.lines[0].baseline;
    const double ruleBottom =
        baseline + layout.metrics.underlinePosition + layout.metrics.underlineThickness;
    QVERIFY2(qAbs(underlined.bottom() - ruleBottom) <= 0.5,
             qPrintable(QString::number(underlined.bottom())));
    QVERIFY(underlined.bottom() > plain.bottom());
    QVERIFY(qAbs(underlined.width() - layout.lines[0].width) < 1);
    // Strikeout: a row through the x-height that is fully inked along the line.
    const QImage struck = paint(layout, 2, {Qt::black, false, true});
    const int row = int(
        (baseline + layout.metrics.strikeoutPosition + layout.metrics.strikeoutThickness / 2) * 2);
    for (int x = 2 * 11; x < int(2 * (10 + layout.lines[0].width - 1)); ++x)
        QCOMPARE(struck.pixel(x, row), qRgb(0, 0, 0));
}

void tst_Painting::colourIsTheInk()
{
    const QImage image = paint(layOut(u"\u25a0"_qs), 1, {QColor(200, 10, 30), false, false});
    QRgb darkest = qRgb(255, 255, 255);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < qGray(darkest))
                darkest = image.pixel(x, y);
    QCOMPARE(darkest, qRgb(200, 10, 30));
}

void tst_Painting::missingCharacterDrawsTheNotdef()
{
    const ProofLayout layout = layOut(u"\u4e2d"_qs);
    QCOMPARE(layout.missing.size(), 1);
    QCOMPARE(layout.lines[0].runs[0].glyphs[0].glyph, 0u);
    QVERIFY(!inkOf(paint(layout, 1)).isEmpty()); // DejaVu's .notdef is a box
}

void tst_Painting::outlinesAreCachedPerSize()
{
    GlyphOutlineCache cache;
    auto face = openDejaVuSans();
    const StyledFont small(face, ProofStyle{10, {}, {}});
    const StyledFont large(face, ProofStyle{20, {}, {}});
    const QPainterPath a = cache.outline(small, 36);
    QCOMPARE(cache.outline(small, 36), a);
    QCOMPARE(cache.size(), 1);
    const QPainterPath b = cache.outline(large, 36);
    QCOMPARE(cache.size(), 2);
    QVERIFY(qAbs(b.boundingRect().height() - 2 * a.boundingRect().height()) < 1e-6);
    // A bound of a few elements keeps only the latest glyph.
    GlyphOutlineCache tiny(a.elementCount());
    tiny.outline(small, 36);
    tiny.outline(small, 37);
    QCOMPARE(tiny.size(), 1);
}

// A face opened after another was closed may get the closed one's memory; it must still
// draw its own glyphs, never the outlines cached for the face that was there before.
void tst_Painting::closedFaceLeavesNoOutlines()
{
    GlyphOutlineCache cache;
    const QString serif = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");
    const ProofStyle style{20, {}, {}};
    for (int round = 0; round < 20; ++round) {
        const bool sans = round % 2 == 0;
        auto face = sans ? openDejaVuSans() : ProofFace::fromFile(serif, 0);
        QVERIFY(face);
        const StyledFont font(face, style);
        const unsigned glyph = 36; // "A" in both faces, drawn differently
        QCOMPARE(cache.outline(font, glyph), glyphOutline(font, glyph));
    }
}

void tst_Painting::onlyVisibleLinesAreDrawn()
{
    // Twenty-six lines of one letter each, 40 px apart, into an image two lines tall: the
    // letters further down are never asked for.
    QString text;
    for (char letter = 'a'; letter <= 'z'; ++letter)
        text += QString(QLatin1Char(letter)) + QLatin1Char('\n');
    const ProofLayout layout = layOut(text);
    GlyphOutlineCache cache;
    QImage image(100, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintProof(painter, layout, QPointF(0, 0), {}, cache);
    QVERIFY2(cache.size() >= 2 && cache.size() <= 3, qPrintable(QString::number(cache.size())));
    // Scrolled by a transform to the last lines, those are drawn.
    painter.translate(0, -(layout.height - 80));
    paintProof(painter, layout, QPointF(0, 0), {}, cache);
    QVERIFY(cache.size() <= 6);
    QVERIFY(inkOf(image).bottom() > 60);
}

QTEST_MAIN(tst_Painting)
#include "tst_painting.moc"
