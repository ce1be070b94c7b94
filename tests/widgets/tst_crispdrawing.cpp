/*
 * Draws small pictures at five device pixel ratios and checks their pixels. Two tests look at
 * exact properties, the solid strike line and the toggle's use of the glyph made for its ratio,
 * while matchesReference() compares each picture with a stored PNG and allows a small difference.
 * The helpers all return images in premultiplied ARGB that carry their device pixel ratio, so they
 * can be compared channel by channel. With the update variable set, the reference test writes the
 * PNGs and skips the comparison.
 */
#include "FontFamilyDelegate.h"
#include "StyleGlyphs.h"
#include "TSpeedButton.h"
#include "TSpinButton.h"

#include <QDir>
#include <QPainter>
#include <QTest>

#include <cmath>

// The style glyphs, the face list's scalable-font mark and the spin button drawn at each device
// pixel ratio, against reference images in data/crisp. QUILLMERE_UPDATE_REFERENCES=1 writes
// the images anew (look at them before committing).
namespace {

const QList<qreal> ratios{1, 1.25, 1.5, 2, 3};

QImage onCanvas(QSize logical, qreal ratio)
{
    QImage image(QSize(int(std::ceil(logical.width() * ratio - 0.01)),
                       int(std::ceil(logical.height() * ratio - 0.01))),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialized pixels, so it must be cleared before anything is painted
    // with transparency.
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(ratio);
    return image;
}

QImage glyphImage(StyleGlyph glyph, qreal ratio)
{
    return styleGlyph(glyph, ratio).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage markImage(qreal ratio)
{
    QImage image =
        onCanvas(QSize(FontFamilyDelegate::markWidth, FontFamilyDelegate::markHeight), ratio);
    QPainter painter(&image);
    FontFamilyDelegate::paintMark(
        &painter, QRect(0, 0, FontFamilyDelegate::markWidth, FontFamilyDelegate::markHeight));
    return image;
}

QImage spinButtonImage(qreal ratio)
{
    TSpinButton button;
    button.resize(17, 17);
    QImage image = onCanvas(button.size(), ratio);
    button.render(&image);
    return image;
}

QString referencePath(const QString &name, qreal ratio)
{
    return QStringLiteral(QT_TESTCASE_SOURCEDIR "/data/crisp/%1@%2x.png")
        .arg(name, QString::number(ratio));
}

// The largest difference of any channel of any pixel; -1 when the sizes differ.
int largestDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest =
                std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

// Any name not listed falls through to the spin button, so a new picture needs its own branch here
// as well as its name in matchesReference_data().
QImage drawing(const QString &name, qreal ratio)
{
    if (name == "bold")
        return glyphImage(StyleGlyph::Bold, ratio);
    if (name == "italic")
        return glyphImage(StyleGlyph::Italic, ratio);
    if (name == "underline")
        return glyphImage(StyleGlyph::Underline, ratio);
    if (name == "strikeout")
        return glyphImage(StyleGlyph::Strikeout, ratio);
    if (name == "mark")
        return markImage(ratio);
    return spinButtonImage(ratio);
}

} // namespace

class TestCrispDrawing : public QObject {
    Q_OBJECT

private slots:
    // Qt Test does not run a slot whose name ends in _data as a test of its own; the data slots
    // below call this one for their rows.
    void ratios_data()
    {
        QTest::addColumn<qreal>("ratio");
        for (const qreal ratio : ratios)
            QTest::addRow("%gx", ratio) << ratio;
    }

    // The strike line fills whole device rows, with nothing grey above or below it.
    void horizontalBarsLieOnDevicePixels_data() { ratios_data(); }
    void horizontalBarsLieOnDevicePixels()
    {
        QFETCH(qreal, ratio);
        const QImage glyph = glyphImage(StyleGlyph::Strikeout, ratio);
        // The line covers logical row 8, with each edge rounded to a device row. At 1.25 the edges
        // are 10 and 11.25, so only row 10 is filled; at 1.5 they are 12 and 13.5, which gives
        // rows 12 and 13.
        const int top = int(std::round(8 * ratio));
        const int bottom = int(std::round(9 * ratio));
        for (int x = 0; x < glyph.width(); ++x) {
            for (int y = top; y < bottom; ++y)
                QCOMPARE(qAlpha(glyph.pixel(x, y)), 255);
        }
        QCOMPARE(qAlpha(glyph.pixel(0, top - 1)), 0);
        QCOMPARE(qAlpha(glyph.pixel(0, bottom)), 0);
    }

    // At 1x the glyph is the 16 by 16 image itself; the toggle shows the glyph made for its
    // screen.
    void toggleShowsTheGlyphOfItsRatio_data() { ratios_data(); }
    void toggleShowsTheGlyphOfItsRatio()
    {
        QFETCH(qreal, ratio);
        QCOMPARE(styleGlyph(StyleGlyph::Italic, 1).toImage(),
                 styleGlyph(StyleGlyph::Italic).toImage());
        TSpeedButton button;
        button.resize(23, 22);
        button.setGlyph(styleGlyphIcon(StyleGlyph::Italic));
        QImage shown = onCanvas(button.size(), ratio);
        // Without render flags the window background is left out, which matches the transparent
        // canvas the expected glyph is drawn on.
        button.render(&shown, QPoint(), QRegion(), QWidget::RenderFlags());
        QImage expected = onCanvas(button.size(), ratio);
        QPainter painter(&expected);
        // A 16 by 16 glyph in a 23 by 22 button leaves 7 and 6 pixels over, so its centred place
        // is (4, 3), with the half pixel rounded up.
        painter.drawPixmap(QPoint(4, 3), styleGlyph(StyleGlyph::Italic, ratio));
        painter.end();
        // Only the glyph's own device pixels are compared, not the rest of the button. At 1.25 the
        // area starts at (5, 4), since 3.75 rounds to 4, and is 20 pixels wide and high.
        const QRect glyphArea(QPoint(int(std::round(4 * ratio)), int(std::round(3 * ratio))),
                              QSize(int(16 * ratio), int(16 * ratio)));
        QCOMPARE(shown.copy(glyphArea), expected.copy(glyphArea));
    }

    void matchesReference_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qreal>("ratio");
        for (const QString name : {"bold", "italic", "underline", "strikeout", "mark", "spin"}) {
            for (const qreal ratio : ratios)
                QTest::addRow("%s at %gx", qPrintable(name), ratio) << name << ratio;
        }
    }
    void matchesReference()
    {
        QFETCH(QString, name);
        QFETCH(qreal, ratio);
        const QImage actual = drawing(name, ratio);
        // This fails when the image does not carry the ratio: a 20 pixel wide glyph for 1.25 that
        // was marked as 1x would be expected to be 25 wide.
        QCOMPARE(actual.size(),
                 QSize(int(std::ceil(actual.deviceIndependentSize().width() * ratio - 0.01)),
                       int(std::ceil(actual.deviceIndependentSize().height() * ratio - 0.01))));
        const QString path = referencePath(name, ratio);
        if (qEnvironmentVariableIsSet("QUILLMERE_UPDATE_REFERENCES")) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QVERIFY(actual.save(path));
            // Skipping keeps an update run from being reported as a successful comparison.
            QSKIP("reference written");
        }
        const QImage reference(path);
        QVERIFY2(!reference.isNull(), qPrintable("no reference image " + path));
        // Antialiasing may differ by a shade between Qt builds; a shape may not.
        const int difference = largestDifference(
            actual, reference.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        QVERIFY2(difference >= 0 && difference <= 8,
                 qPrintable(QStringLiteral("largest difference %1").arg(difference)));
    }
};

QTEST_MAIN(TestCrispDrawing)
#include "tst_crispdrawing.moc"
