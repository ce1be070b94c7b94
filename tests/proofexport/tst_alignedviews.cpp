#include "AlignedPages.h"

#include <QBuffer>
#include <QImage>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTest>

namespace {

std::shared_ptr<const ProofFace> dejaVu(const char *name)
{
    QString error;
    auto face = ProofFace::fromFile(QStringLiteral("/usr/share/fonts/truetype/dejavu/") +
                                        QLatin1String(name) + QStringLiteral(".ttf"),
                                    0, &error);
    if (!face)
        qFatal("%s", qPrintable(error));
    return face;
}

ComparedFace compared(const char *name)
{
    return {dejaVu(name), QLatin1String(name)};
}

StyledFonts fontsOf(const QList<ComparedFace> &faces, const QList<double> &sizes)
{
    StyledFonts fonts;
    for (qsizetype i = 0; i < faces.size(); ++i) {
        ProofStyle style;
        style.pixelSize = sizes.value(i, sizes.constLast());
        fonts << std::make_shared<const StyledFont>(faces[i].face, style);
    }
    return fonts;
}

QList<ComparedFace> threeFaces()
{
    return {compared("DejaVuSans"), compared("DejaVuSansMono"), compared("DejaVuSerif")};
}

const QString longText =
    QStringLiteral("The quick brown fox jumps over the lazy dog, again and again and again.\n\n"
                   "\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd \u05e9\u05dc\u05d5\u05dd "
                   "\u05e2\u05d5\u05dc\u05dd \u05e9\u05dc\u05d5\u05dd\nffi office AV Wa");

int colouredPixels(const QImage &image)
{
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p))
                ++coloured;
        }
    return coloured;
}

// The proofs alone, without the captions' colour swatches: painted straight into an image,
// or as SVG (which cannot multiply colours) read back into one.
QImage overlayImage(const QList<ComparedFace> &faces, const QString &text, bool vector)
{
    const OverlayLayout layout =
        layoutOverlay(fontsOf(faces, {30}), text, ComparisonPage::proofWidth);
    const QSize size(int(ComparisonPage::proofWidth * 1.5), int(layout.height) + 1);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QList<QColor> colours = OverlayPage::coloursFor(faces.size());
    if (!vector) {
        QPainter painter(&image);
        paintOverlay(painter, layout, QPointF(0, 0), colours, {});
        return image;
    }
    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&svg);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    {
        QPainter painter(&generator);
        paintOverlay(painter, layout, QPointF(0, 0), colours, {});
    }
    QSvgRenderer renderer(svg.data());
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

} // namespace

// The overlay and the aligned columns: the faces' proofs of one text drawn so that the same
// characters stand in the same place.
class TestAlignedViews : public QObject {
    Q_OBJECT

private slots:
    void overlayLines_data()
    {
        QTest::addColumn<QList<double>>("sizes");
        QTest::addColumn<double>("width");
        QTest::newRow("one size, narrow") << QList<double>{24} << 300.0;
        QTest::newRow("each face its own size") << QList<double>{20, 31, 26} << 420.0;
        QTest::newRow("no breaking") << QList<double>{24} << 0.0;
    }

    // Every face has the first face's lines, character for character, on the same baselines,
    // each line as tall as the tallest face needs.
    void overlayLines()
    {
        QFETCH(QList<double>, sizes);
        QFETCH(double, width);
        const StyledFonts fonts = fontsOf(threeFaces(), sizes);
        const OverlayLayout overlay = layoutOverlay(fonts, longText, width);
        QCOMPARE(overlay.faces.size(), 3);
        const ProofLayout &first = overlay.faces.constFirst();
        if (width > 0) {
            // The fixture is only worth it when the faces would break differently alone.
            QVERIFY(layoutProof(fonts[1], longText, width).lines.size() != first.lines.size());
        }
        double tallest = 0;
        for (const ProofLayout &face : overlay.faces)
            tallest = std::max(tallest, face.metrics.lineHeight());
        for (const ProofLayout &face : overlay.faces) {
            QCOMPARE(face.lines.size(), first.lines.size());
            for (qsizetype i = 0; i < face.lines.size(); ++i) {
                QCOMPARE(face.lines[i].start, first.lines[i].start);
                QCOMPARE(face.lines[i].end, first.lines[i].end);
                QCOMPARE(face.lines[i].baseline, first.lines[i].baseline);
                QCOMPARE(face.lines[i].runs.isEmpty(), first.lines[i].runs.isEmpty());
            }
            QCOMPARE(face.height, tallest * first.lines.size());
        }
    }

    void overlayInk_data()
    {
        QTest::addColumn<QList<ComparedFace>>("faces");
        QTest::addColumn<bool>("coloured");
        QTest::addColumn<bool>("vector");
        for (const bool vector : {false, true}) {
            const char *kind = vector ? "vector" : "image";
            QTest::addRow("%s, two identical faces", kind)
                << QList<ComparedFace>{compared("DejaVuSans"), compared("DejaVuSans")} << false
                << vector;
            QTest::addRow("%s, three identical faces", kind)
                << QList<ComparedFace>{compared("DejaVuSerif"), compared("DejaVuSerif"),
                                       compared("DejaVuSerif")}
                << false << vector;
            QTest::addRow("%s, two different faces", kind)
                << QList<ComparedFace>{compared("DejaVuSans"), compared("DejaVuSerif")} << true
                << vector;
            QTest::addRow("%s, three different faces", kind) << threeFaces() << true << vector;
        }
    }

    // Where every face puts the same ink the overlay is grey to black, edges included; where
    // faces differ, colours show.
    void overlayInk()
    {
        QFETCH(QList<ComparedFace>, faces);
        QFETCH(bool, coloured);
        QFETCH(bool, vector);
        const QImage image = overlayImage(faces, longText, vector);
        QCOMPARE(colouredPixels(image) > 0, coloured);
        QImage white(image.size(), image.format());
        white.fill(Qt::white);
        QVERIFY(image != white);
    }

    void columns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<double>>("sizes");
        QTest::addColumn<double>("width");
        QTest::newRow("long text, narrow") << longText << QList<double>{24} << 300.0;
        QTest::newRow("own sizes") << longText << QList<double>{18, 40, 25} << 0.0;
        QTest::newRow("combining marks")
            << u"e\u0301a\u0308 Zo\u0308e"_qs << QList<double>{30} << 0.0;
    }

    // Cells cover the text in order, abut, and are at least as wide as every face draws
    // them; each face draws the cell's own characters in it; no row is wider than the width
    // unless it holds one cell.
    void columns()
    {
        QFETCH(QString, text);
        QFETCH(QList<double>, sizes);
        QFETCH(double, width);
        const ColumnLayout layout = layoutColumns(fontsOf(threeFaces(), sizes), text, width);
        qsizetype next = 0;
        QString covered;
        for (const ColumnRow &row : layout.rows) {
            QCOMPARE(row.baselines.size(), 3);
            double x = 0;
            for (const ColumnCell &cell : row.cells) {
                QVERIFY(cell.start >= next);
                QVERIFY(cell.end > cell.start);
                covered += text.mid(cell.start, cell.end - cell.start);
                next = cell.end;
                QCOMPARE(cell.x, x);
                x += cell.width;
                for (qsizetype f = 0; f < 3; ++f) {
                    QVERIFY(cell.width >= cell.advances[f]);
                    QVERIFY(!cell.glyphs[f].isEmpty());
                }
            }
            if (width > 0 && row.cells.size() > 1)
                QVERIFY(x <= width);
        }
        QCOMPARE(covered, QString(text).remove(u'\n'));
    }

    // A ligature in one face makes one cell of the characters it joins, for every face.
    void ligatureIsOneCell()
    {
        const ColumnLayout layout = layoutColumns(
            fontsOf({compared("DejaVuSans"), compared("DejaVuSansMono")}, {30}), u"office"_qs, 0);
        QStringList cells;
        for (const ColumnCell &cell : layout.rows.constFirst().cells)
            cells << u"office"_qs.mid(cell.start, cell.end - cell.start);
        QCOMPARE(cells, (QStringList{"o", "ffi", "c", "e"}));
    }
};

QTEST_MAIN(TestAlignedViews)
#include "tst_alignedviews.moc"
