/*
 * Checks that the application icon gives the expected picture at each tested size and scale, by
 * rendering it and comparing it with the resource file it should come from. It also checks the
 * icon's two-step setup: the drawn sizes alone come first, and the completed window icon then
 * offers the same sizes as the full one.
 */
#include "AppIcon.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QTest>

class TestAppIcon : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failure in initTestCase makes Qt Test skip the remaining test functions, so a missing
        // plugin gives this one message instead of a failure in every SVG row.
        QVERIFY2(QImageReader::supportedImageFormats().contains("svg"),
                 "Qt's SVG image plugin (libqt6svg6) is not installed");
    }

    void everySize_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QString>("source");
        QTest::newRow("16 drawn") << 16 << 1.0 << ":/icons/quillmere-16.png";
        QTest::newRow("32 drawn") << 32 << 1.0 << ":/icons/quillmere-32.png";
        QTest::newRow("48 drawn") << 48 << 1.0 << ":/icons/quillmere-48.png";
        QTest::newRow("20 from the small drawing") << 20 << 1.0 << ":/icons/quillmere-16.svg";
        // The choice goes by device pixels, not by the nominal size: 16 at 2x needs 32 pixels and
        // takes the drawn 32, while 20 at 1.5x needs 30 and takes the 32 drawing's SVG.
        QTest::newRow("16 at 2x, the drawn 32") << 16 << 2.0 << ":/icons/quillmere-32.png";
        QTest::newRow("20 at 1.5x") << 20 << 1.5 << ":/icons/quillmere-32.svg";
        QTest::newRow("48 at 2x") << 48 << 2.0 << ":/icons/quillmere.svg";
        QTest::newRow("64") << 64 << 1.0 << ":/icons/quillmere.svg";
        QTest::newRow("256") << 256 << 1.0 << ":/icons/quillmere.svg";
        QTest::newRow("512") << 512 << 1.0 << ":/icons/quillmere.svg";
    }
    void everySize()
    {
        QFETCH(int, size);
        QFETCH(qreal, ratio);
        QFETCH(QString, source);
        const QImage shown = appIcon().pixmap(QSize(size, size), ratio).toImage();
        const int pixels = qRound(size * ratio);
        QCOMPARE(shown.size(), QSize(pixels, pixels));
        QImageReader reader(source);
        // An SVG is rendered straight at the target size, 30 by 30 pixels for 20 at 1.5x. The PNG
        // rows already match their pixel size and must not be scaled.
        if (source.endsWith(".svg"))
            reader.setScaledSize(QSize(pixels, pixels));
        // Through a pixmap as the icon's image went, so that both are premultiplied alike.
        QImage expected = QPixmap::fromImage(reader.read()).toImage();
        // QCOMPARE also compares the images' device pixel ratios, and an image fresh from the
        // reader has 1.
        expected.setDevicePixelRatio(ratio);
        QCOMPARE(shown, expected);
    }

    // The window system gets the drawn images first and the other sizes after
    // the first frame; at the drawn sizes both icons must be the same.
    void drawnSizesFirst_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("16") << 16;
        QTest::newRow("32") << 32;
        QTest::newRow("48") << 48;
    }
    void drawnSizesFirst()
    {
        QFETCH(int, size);
        const QSize side(size, size);
        QCOMPARE(appIconDrawnSizes().pixmap(side).toImage(), appIcon().pixmap(side).toImage());
    }
    void drawnSizesFirstThenAll()
    {
        // The window icon is state of the whole application, so the drawn sizes have to be checked
        // before completeAppIcon() changes it.
        setUpAppIcon(AppIconSizes::DrawnSizesFirst);
        QCOMPARE(QGuiApplication::windowIcon().availableSizes(),
                 QList<QSize>({QSize(16, 16), QSize(32, 32), QSize(48, 48)}));
        completeAppIcon();
        QCOMPARE(QGuiApplication::windowIcon().availableSizes(), appIcon().availableSizes());
    }

    void offersLargeSizesToTheWindowSystem()
    {
        const QList<QSize> sizes = appIcon().availableSizes();
        QVERIFY(sizes.contains(QSize(48, 48)));
        QVERIFY(sizes.contains(QSize(256, 256)));
    }
};

// Pixmaps need a GUI application object, which this macro creates before the tests run.
QTEST_MAIN(TestAppIcon)
#include "tst_appicon.moc"
