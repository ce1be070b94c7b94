/*
 * Checks how a TPanel stores, reports, sizes and paints itself, with Qt Test running the private
 * slots as test functions. A slot whose name ends in _data fills a table first, and its partner
 * then runs once per row, fetching the columns by name. Tests build their own panel, so no state
 * passes from one to the next. Painting is judged from the pixels of a grabbed image, and
 * notification from signal counts. Clicks and some resizing need a window that is really on
 * screen, so those tests wait for it to be exposed.
 */
#include "Palettes.h"
#include "QtColor.h"
#include "TFont.h"
#include "TPanel.h"

#include <QMetaProperty>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

class TestTPanel : public QObject {
    Q_OBJECT

private slots:
    void defaults()
    {
        TPanel panel;
        QCOMPARE(panel.color(), clBtnFace);
        QCOMPARE(panel.tag(), 0);
        QVERIFY(panel.caption().isEmpty());
        QCOMPARE(panel.bevelOuter(), TPanel::bvRaised);
        QCOMPARE(panel.bevelInner(), TPanel::bvNone);
        // The Font property has to hand out the very object that fontObject() returns. Two null
        // pointers would also compare equal, so the next line rules that out.
        QCOMPARE(panel.property("Font").value<TFont *>(), panel.fontObject());
        QVERIFY(panel.fontObject());
        QCOMPARE(panel.focusPolicy(), Qt::NoFocus);
    }

    // The values differ from what the panel holds when the test writes them: colour, caption and
    // tag from their defaults, height 18 and width 68 from the 100 by 30 set beforehand. A row
    // equal to the current value would give no signal on the first write and fail.
    void propertyNotifies_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("Color") << QByteArray("Color") << QVariant(clWhite);
        QTest::newRow("Caption") << QByteArray("Caption") << QVariant(QStringLiteral("Background"));
        QTest::newRow("Tag") << QByteArray("Tag") << QVariant(3);
        QTest::newRow("Height") << QByteArray("Height") << QVariant(18);
        QTest::newRow("Width") << QByteArray("Width") << QVariant(68);
    }
    void propertyNotifies()
    {
        QFETCH(QByteArray, name);
        QFETCH(QVariant, value);
        TPanel panel;
        panel.resize(100, 30);
        const QMetaProperty property =
            panel.metaObject()->property(panel.metaObject()->indexOfProperty(name));
        // indexOfProperty() gives -1 for an unknown name, which yields an invalid property.
        // Checking here makes a renamed or missing property fail plainly before the spy is built
        // on its signal.
        QVERIFY(property.isValid() && property.hasNotifySignal());
        QSignalSpy spy(&panel, property.notifySignal());
        QVERIFY(property.write(&panel, value));
        QCOMPARE(property.read(&panel), value);
        QCOMPARE(spy.count(), 1);
        // Writing the same value again must succeed but stay silent, so the count remains 1. This
        // is what keeps two objects bound to each other from signalling back and forth.
        QVERIFY(property.write(&panel, value));
        QCOMPARE(spy.count(), 1);
    }

    void sizeFollowsHeightAndWidth()
    {
        QWidget window;
        window.resize(200, 100);
        // The window owns the panel as its child and deletes it when the test returns.
        auto *panel = new TPanel(&window);
        panel->resize(100, 30);
        QSignalSpy heights(panel, &TPanel::HeightChanged);
        QSignalSpy widths(panel, &TPanel::WidthChanged);
        // A negative height is taken as 0 and leaves the width alone.
        panel->setHeight(-5);
        QCOMPARE(panel->size(), QSize(100, 0));
        panel->setWidth(40);
        QCOMPARE(panel->size(), QSize(40, 0));
        // Qt holds back resize events while a widget is hidden, so the plain resize() below is
        // tried on a shown window, where the event arrives at once.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        panel->resize(40, 12);
        // Height is reported twice, for 30 to 0 and for 0 to 12. Width is reported once, for 100
        // to 40, because the last resize() leaves it at 40. Showing the window must add no report
        // of its own.
        QCOMPARE(heights.count(), 2);
        QCOMPARE(widths.count(), 1);
    }

    // A pane taller than its window but within the screen is kept (restored
    // before the window is maximised); one beyond both is refused.
    void sizeNoWindowCouldShowIsRefused()
    {
        QWidget window;
        window.resize(200, 100);
        auto *panel = new TPanel(&window);
        panel->resize(100, 30);
        const QSize screen = window.screen()->availableGeometry().size();
        panel->setHeight(screen.height());
        QCOMPARE(panel->height(), screen.height());
        // A refused size leaves the previous one in place; it is not cut down to the largest
        // allowed. The height therefore stays at the screen's, and the width below stays at 100.
        panel->setHeight(INT_MAX);
        QCOMPARE(panel->height(), screen.height());
        panel->setWidth(screen.width() + 1);
        QCOMPARE(panel->width(), 100);
        // Once the window itself is taller than the screen, a panel as tall as that window is
        // accepted. The limit is thus the larger of window and screen.
        window.resize(200, screen.height() + 50);
        panel->setHeight(screen.height() + 50);
        QCOMPARE(panel->height(), screen.height() + 50);
    }

    // A click needs the left button, pressed and released over the panel. The panel covers x from
    // 0 to 67, so a release at x = 90 is off the panel yet still within the 100 pixel wide window.
    void click_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("releaseAt");
        QTest::addColumn<int>("clicks");
        QTest::newRow("left inside") << Qt::LeftButton << QPoint(10, 5) << 1;
        QTest::newRow("left released outside") << Qt::LeftButton << QPoint(90, 5) << 0;
        QTest::newRow("right inside") << Qt::RightButton << QPoint(10, 5) << 0;
    }
    void click()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, releaseAt);
        QFETCH(int, clicks);
        QWidget window;
        window.resize(100, 40);
        auto *panel = new TPanel(&window);
        panel->setGeometry(0, 0, 68, 18);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy spy(panel, &TPanel::clicked);
        // The events go to the window and not to the panel, so Qt itself routes them, including a
        // release outside the panel that pressed. The panel sits at 0, 0, which makes window and
        // panel coordinates the same.
        QTest::mousePress(window.windowHandle(), button, {}, QPoint(5, 5));
        QTest::mouseRelease(window.windowHandle(), button, {}, releaseAt);
        QCOMPARE(spy.count(), clicks);
    }

    void paintsFillBevelAndCaption()
    {
        TPanel panel;
        panel.resize(68, 18);
        QPalette palette = panel.palette();
        // The panel still has its default colour, clBtnFace, so its fill has to come from the
        // palette's Button role.
        palette.setColor(QPalette::Button, QColor(10, 120, 30));
        panel.setPalette(palette);
        panel.setCaption(QStringLiteral("HHHH"));
        panel.fontObject()->setColor(rgbColor(255, 255, 0));
        const QImage image = panel.grab().toImage();
        // Pixel 2, 2 lies inside the bevel and shows the fill. The corners 0, 0 and 67, 17 are the
        // first and last pixels of the 68 by 18 panel, light and dark for a raised edge.
        QCOMPARE(image.pixel(2, 2), qRgb(10, 120, 30));
        QCOMPARE(image.pixel(0, 0), palette.color(QPalette::Light).rgb());
        QCOMPARE(image.pixel(67, 17), palette.color(QPalette::Dark).rgb());
        QVERIFY(containsColor(image, QColor(255, 255, 0)));

        // The second pass changes a panel that has already been painted once, so nothing from the
        // first grab may linger. White replaces the palette's fill, and lowering the bevel turns
        // the top left corner dark.
        panel.setColor(clWhite);
        panel.fontObject()->setColor(clBlack);
        panel.setBevelOuter(TPanel::bvLowered);
        const QImage changed = panel.grab().toImage();
        QCOMPARE(changed.pixel(2, 2), qRgb(255, 255, 255));
        QCOMPARE(changed.pixel(0, 0), palette.color(QPalette::Dark).rgb());
        QVERIFY(!containsColor(changed, QColor(255, 255, 0)));
        QVERIFY(containsColor(changed, QColor(Qt::black)));
    }

    // A swatch's caption reads on any fill under any palette, whether its
    // font is the window's text colour or white; the stored colour stays.
    void captionReadsOnAnyFill_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<TColor>("fill");
        QTest::addColumn<TColor>("fontColor");
        const std::pair<const char *, TColor> fills[] = {
            {"white", clWhite},
            {"black", clBlack},
            {"#808080", rgbColor(0x80, 0x80, 0x80)},
            {"#767676", rgbColor(0x76, 0x76, 0x76)},
            {"red", rgbColor(255, 0, 0)},
            {"yellow", rgbColor(255, 255, 0)},
        };
        // Crosses the palettes, fills and font colours, giving 12 rows per palette. The hardest
        // ones include a white font on a white fill, where drawing the stored colour as it stands
        // would show nothing.
        for (const auto &[paletteName, palette] : testPalettes()) {
            for (const auto &[fillName, fill] : fills) {
                for (const TColor fontColor : {clWindowText, clWhite}) {
                    QTest::addRow("%s, %s, %s font", qPrintable(paletteName), fillName,
                                  fontColor == clWhite ? "white" : "text colour")
                        << palette << fill << fontColor;
                }
            }
        }
    }
    void captionReadsOnAnyFill()
    {
        QFETCH(QPalette, palette);
        QFETCH(TColor, fill);
        QFETCH(TColor, fontColor);
        TPanel panel;
        panel.resize(140, 40);
        panel.setPalette(palette);
        // A bevel would draw light and dark lines that could pass for a readable caption, so it is
        // switched off and the text alone has to supply the contrast.
        panel.setBevelOuter(TPanel::bvNone);
        panel.setColor(fill);
        panel.setCaption(QStringLiteral("Background"));
        // Thin antialiased strokes may blend into the fill throughout. Large bold ones contain
        // fully covered pixels that show the real text colour.
        panel.fontObject()->setSize(18);
        panel.fontObject()->setStyle(TFont::fsBold);
        panel.fontObject()->setColor(fontColor);
        const QImage image = panel.grab().toImage();
        QVERIFY(strongestContrast(image, toQColor(fill, palette)) >= readableContrast);
        // The adjustment belongs to painting only: the font object must still report the colour it
        // was given.
        QCOMPARE(panel.fontObject()->color(), fontColor);
    }

private:
    // Whether some pixel is close to the colour (text is antialiased).
    static bool containsColor(const QImage &image, const QColor &color)
    {
        // Channels are compared one by one with a difference of at most 39. For yellow, 255, 255,
        // 0, a pixel of 216, 216, 39 matches and one of 215, 255, 0 does not. Alpha is ignored.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (qAbs(pixel.red() - color.red()) < 40 &&
                    qAbs(pixel.green() - color.green()) < 40 &&
                    qAbs(pixel.blue() - color.blue()) < 40)
                    return true;
            }
        }
        return false;
    }
};

// The class is declared in a .cpp file, so its moc output has to be included after it, once the
// class is known.
QTEST_MAIN(TestTPanel)
#include "tst_tpanel.moc"
