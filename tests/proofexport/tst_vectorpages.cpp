// Exported pages: a PNG holds exactly the pixels painted, and PDF and SVG drawn back into
// pixels look as the PNG of the same page does: the same ink, colours and places.

#include "AlignedPages.h"
#include "DifferenceMarks.h"
#include "PageWriter.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

namespace {

std::shared_ptr<const ProofFace> openFace(const QString &path)
{
    QString error;
    auto face = ProofFace::fromFile(path, 0, &error);
    if (!face)
        qFatal("%s", qPrintable(error));
    return face;
}

ComparedFace fixture(const char *name)
{
    return {openFace(QFINDTESTDATA(QStringLiteral("../fonts/data/") + QLatin1String(name))),
            QLatin1String(name)};
}

ComparedFace dejaVuSerif()
{
    return {openFace(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf")),
            QStringLiteral("DejaVuSerif.ttf")};
}

enum class View { Panes, Overlay, Columns };

// Two builds that differ in one kerning pair, with their marks (or without), and a third face
// unlike them.
std::unique_ptr<Page> pageOf(View view, bool marked = true)
{
    const QList<ComparedFace> faces{fixture("fixture-kern-v1.ttf"), fixture("fixture-kern-v2.ttf"),
                                    dejaVuSerif()};
    const QString text = QStringLiteral("AB BA AAB\nBABA AB, \u00e9t\u00e9 office");
    ProofStyle style;
    style.pixelSize = 40;
    const auto differences =
        findDifferences(StyledFont(faces[0].face, style), StyledFont(faces[1].face, style), text);
    if (differences.isEmpty())
        qFatal("the fixture builds draw the text alike");
    const auto captions = ComparisonPage::captionFaceOr(faces[2].face);
    const ComparedStyles styles = sameStyle(style, faces.size());
    switch (view) {
    case View::Overlay: {
        auto page = std::make_unique<OverlayPage>(faces, text, styles, captions);
        page->markDifferences(marked ? differences : QList<ClusterDifference>());
        return page;
    }
    case View::Columns: {
        auto page = std::make_unique<ColumnsPage>(faces, text, styles, captions);
        page->markDifferences(marked ? differences : QList<ClusterDifference>());
        return page;
    }
    case View::Panes:
        break;
    }
    auto page = std::make_unique<ComparisonPage>(faces, text, styles, captions);
    page->markDifferences(marked ? differences : QList<ClusterDifference>());
    return page;
}

QImage svgImage(const QString &path, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QSvgRenderer renderer(path);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return image;
}

// pdftoppm at 72 dots per inch: a pixel per point, as the PNG has a pixel per page unit.
QImage pdfImage(const QString &path, const QString &pdftoppm)
{
    const QString stem = path + QStringLiteral(".render");
    QProcess process;
    process.start(pdftoppm, {"-r", "72", "-png", "-singlefile", path, stem});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qWarning("pdftoppm failed: %s", process.readAllStandardError().constData());
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

int distance(QRgb a, QRgb b)
{
    return std::max(
        {qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))});
}

// A pixel of `a` matches when each of its channels lies within the range that `b` has a
// pixel around the same place, give or take a little: antialiasing and rounding move an edge
// by a pixel and shade it differently, never more.
bool matchesNear(const QImage &a, const QImage &b, int x, int y)
{
    constexpr int tolerance = 40;
    const QRgb p = a.pixel(x, y);
    int low[3] = {255, 255, 255};
    int high[3] = {0, 0, 0};
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint at(x + dx, y + dy);
            if (!b.rect().contains(at))
                continue;
            const QRgb q = b.pixel(at);
            const int channels[3] = {qRed(q), qGreen(q), qBlue(q)};
            for (int c = 0; c < 3; ++c) {
                low[c] = std::min(low[c], channels[c]);
                high[c] = std::max(high[c], channels[c]);
            }
        }
    const int own[3] = {qRed(p), qGreen(p), qBlue(p)};
    for (int c = 0; c < 3; ++c)
        if (own[c] < low[c] - tolerance || own[c] > high[c] + tolerance)
            return false;
    return true;
}

struct Comparison {
    int ink = 0;        // pixels of the PNG that are not white
    int mismatched = 0; // 2 x 2 blocks of pixels that the other image has nowhere near
    int marks = 0;      // pixels of the mark colour in the rendering
};

// Edges that antialiasing shades differently leave lines a pixel thin without a match; ink
// in the wrong place or colour leaves areas, counted by the blocks of 2 x 2 pixels they hold.
Comparison compare(const QImage &png, const QImage &rendered)
{
    Comparison result;
    const int width = std::min(png.width(), rendered.width());
    const int height = std::min(png.height(), rendered.height());
    QList<QList<bool>> unmatched(height, QList<bool>(width));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            result.ink += png.pixel(x, y) != qRgb(255, 255, 255);
            unmatched[y][x] =
                !matchesNear(png, rendered, x, y) || !matchesNear(rendered, png, x, y);
            result.marks += distance(rendered.pixel(x, y), differenceMarkColour().rgb()) <= 8;
        }
    for (int y = 0; y + 1 < height; ++y)
        for (int x = 0; x + 1 < width; ++x)
            result.mismatched += unmatched[y][x] && unmatched[y][x + 1] && unmatched[y + 1][x] &&
                                 unmatched[y + 1][x + 1];
    return result;
}

} // namespace

class TestVectorPages : public QObject {
    Q_OBJECT

private slots:
    void pngHoldsThePaintedPixels_data()
    {
        QTest::addColumn<View>("view");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<bool>("grey");
        QTest::newRow("grey page") << View::Panes << false << true;
        QTest::newRow("grey page with coloured marks") << View::Panes << true << false;
        QTest::newRow("coloured overlay") << View::Overlay << false << false;
    }

    // A page without colour is stored as grey levels, one with colour in full; either way
    // every pixel reads back as painted.
    void pngHoldsThePaintedPixels()
    {
        QFETCH(View, view);
        QFETCH(bool, marked);
        QFETCH(bool, grey);
        const auto page = pageOf(view, marked);
        QImage painted(page->size().toSize(), QImage::Format_RGB32);
        QPainter painter(&painted);
        page->paint(painter);
        painter.end();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.png"));
        QCOMPARE(writePage(*page, path), QString());
        const QImage written(path);
        QCOMPARE(written.format() == QImage::Format_Grayscale8, grey);
        QCOMPARE(written.convertToFormat(QImage::Format_RGB32), painted);
    }

    void marksAreWhereThePageSays_data()
    {
        QTest::addColumn<View>("view");
        QTest::addColumn<bool>("marked");
        for (const auto &[name, view] :
             {std::pair{"panes", View::Panes}, std::pair{"overlay", View::Overlay},
              std::pair{"columns", View::Columns}}) {
            QTest::addRow("%s", name) << view << true;
            QTest::addRow("%s, unmarked", name) << view << false;
        }
    }

    // The marks a page reports are the ones it paints: every mark pixel lies in a reported bar,
    // every bar is painted, and each bar lies in its area, below the top of its line.
    void marksAreWhereThePageSays()
    {
        QFETCH(View, view);
        QFETCH(bool, marked);
        const auto page = pageOf(view, marked);
        QImage painted(page->size().toSize(), QImage::Format_RGB32);
        QPainter painter(&painted);
        page->paint(painter);
        painter.end();
        const QList<DifferenceMark> marks = page->marks();
        QCOMPARE(marks.isEmpty(), !marked);
        QRegion bars;
        for (const DifferenceMark &mark : marks) {
            QVERIFY(mark.difference >= 0);
            QVERIFY(mark.area.contains(mark.bar));
            QVERIFY(mark.area.height() > 2 * mark.bar.height());
            const QPoint middle = mark.bar.center().toPoint();
            QCOMPARE(painted.pixel(middle), differenceMarkColour().rgb());
            bars += mark.bar.toAlignedRect();
        }
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x)
                if (painted.pixel(x, y) == differenceMarkColour().rgb())
                    QVERIFY2(bars.contains(QPoint(x, y)),
                             qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }

    void overlayAnywhere_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("moved") << "moved";
        QTest::newRow("scaled by the painter") << "scaled";
        QTest::newRow("device pixel ratio 2") << "ratio";
        QTest::newRow("clipped") << "clipped";
    }

    // The overlay is drawn through layers of the device's pixels: moved on the device, scaled
    // by the painter or by the device's pixel ratio, or clipped, it draws the same picture.
    void overlayAnywhere()
    {
        QFETCH(QString, how);
        const auto page = pageOf(View::Overlay);
        const QSize size = page->size().toSize();
        QImage plain(size, QImage::Format_RGB32);
        QPainter painter(&plain);
        page->paint(painter);
        painter.end();
        QImage image;
        if (how == u"moved") {
            image = QImage(size + QSize(50, 30), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter moved(&image);
            moved.translate(37, 11);
            page->paint(moved);
            moved.end();
            image = image.copy(QRect(QPoint(37, 11), size));
        } else if (how == u"clipped") {
            image = plain;
            image.fill(Qt::white);
            QPainter clipped(&image);
            clipped.setClipRect(QRect(0, size.height() / 2, size.width(), size.height()));
            page->paint(clipped);
            clipped.end();
            QPainter blank(&plain);
            blank.fillRect(QRect(0, 0, size.width(), size.height() / 2), Qt::white);
        } else {
            image = QImage(size * 2, QImage::Format_RGB32);
            if (how == u"ratio")
                image.setDevicePixelRatio(2);
            QPainter big(&image);
            if (how != u"ratio")
                big.scale(2, 2);
            page->paint(big);
            big.end();
            image.setDevicePixelRatio(1);
            image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        const Comparison result = compare(plain, image);
        QVERIFY(result.ink > 5000);
        QVERIFY2(result.mismatched * 500 < result.ink,
                 qPrintable(QStringLiteral("%1 blocks of %2 ink pixels without a match")
                                .arg(result.mismatched)
                                .arg(result.ink)));
    }

    void matchesThePng_data()
    {
        QTest::addColumn<View>("view");
        QTest::addColumn<QString>("suffix");
        for (const char *suffix : {"pdf", "svg"}) {
            QTest::addRow("panes, %s", suffix) << View::Panes << suffix;
            QTest::addRow("overlay, %s", suffix) << View::Overlay << suffix;
            QTest::addRow("columns, %s", suffix) << View::Columns << suffix;
        }
    }

    // Every view with its captions and difference marks, written as PDF and as SVG, draws
    // the ink of its PNG at the PNG's size; a missing glyph, a mark out of place or a wrong
    // colour would leave hundreds of pixels without their match.
    void matchesThePng()
    {
        QFETCH(View, view);
        QFETCH(QString, suffix);
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (suffix == u"pdf" && pdftoppm.isEmpty())
            QSKIP("pdftoppm is not installed (Debian package poppler-utils)");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const auto page = pageOf(view);
        const QString pngPath = dir.filePath(QStringLiteral("page.png"));
        const QString vectorPath = dir.filePath(QStringLiteral("page.") + suffix);
        QCOMPARE(writePage(*page, pngPath), QString());
        QCOMPARE(writePage(*page, vectorPath), QString());
        const QImage png = QImage(pngPath).convertToFormat(QImage::Format_RGB32);
        const QImage rendered =
            suffix == u"pdf" ? pdfImage(vectorPath, pdftoppm) : svgImage(vectorPath, png.size());
        QVERIFY(!rendered.isNull());
        QVERIFY2(qAbs(rendered.width() - png.width()) <= 1 &&
                     qAbs(rendered.height() - png.height()) <= 1,
                 qPrintable(QStringLiteral("%1x%2 against %3x%4")
                                .arg(rendered.width())
                                .arg(rendered.height())
                                .arg(png.width())
                                .arg(png.height())));
        const Comparison result = compare(png, rendered);
        QVERIFY(result.ink > 5000);
        QVERIFY(result.marks > 100);
        QVERIFY2(result.mismatched * 500 < result.ink,
                 qPrintable(QStringLiteral("%1 blocks of %2 ink pixels without a match")
                                .arg(result.mismatched)
                                .arg(result.ink)));
    }
};

QTEST_MAIN(TestVectorPages)
#include "tst_vectorpages.moc"
