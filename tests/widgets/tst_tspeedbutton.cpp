/*
 * Tests the toggle button by sending mouse events to a real window and by reading back the pixels
 * it paints. Bar supplies the window, with a text field and two toggles at fixed places, and the
 * tests aim their points at those places. The glyph tests leave the mouse out and compare drawn
 * images pixel by pixel. A function ending in _data fills the table from which the test of the
 * same name fetches its values, one run for each row.
 */
#include "Palettes.h"
#include "StyleGlyphs.h"
#include "TPanel.h"
#include "TSpeedButton.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// A toolbar with a focused field and two toggles, as in a pane.
struct Bar {
    // Declared first because members are initialised in order and the three children need its
    // address. As their parent it also deletes them.
    QWidget window;
    QLineEdit *field = new QLineEdit(&window);
    TSpeedButton *bold = new TSpeedButton(&window);
    TSpeedButton *italic = new TSpeedButton(&window);

    Bar()
    {
        window.resize(200, 40);
        field->setGeometry(0, 3, 100, 21);
        bold->setGeometry(110, 3, 25, 22);
        italic->setGeometry(136, 3, 23, 22);
        bold->setGlyph(styleGlyph(StyleGlyph::Bold));
        italic->setGlyph(styleGlyph(StyleGlyph::Italic));
    }

    // Has to run before press, moveTo or release: windowHandle() is null until the window has been
    // created natively.
    bool show()
    {
        window.show();
        field->setFocus();
        return QTest::qWaitForWindowExposed(&window);
    }

    // Mouse events through the window, so that the press grabs the mouse.
    void press(QPoint at) { QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, at); }
    void moveTo(QPoint at) { QTest::mouseMove(window.windowHandle(), at); }
    void release(QPoint at) { QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, at); }
};

// The top-left black pixel of a drawing, or (-1, -1).
QPoint firstInk(const QImage &image)
{
    // Scans row by row, so the result is the leftmost black pixel of the topmost row that has one.
    // qRgb is opaque, so a transparent black pixel does not count.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(0, 0, 0))
                return QPoint(x, y);
        }
    }
    return QPoint(-1, -1);
}

} // namespace

class TestTSpeedButton : public QObject {
    Q_OBJECT

private slots:
    void clickFlipsDownThenReports_data()
    {
        QTest::addColumn<QList<QPoint>>("path");
        QTest::addColumn<bool>("clicked");
        // Pressed at (120, 10) inside bold; the path ends where it is released.
        QTest::newRow("released inside") << QList<QPoint>{QPoint(122, 12)} << true;
        // Bold covers x 110 to 134 and italic 136 to 158, so x 180 is on neither and x 140 is on
        // italic.
        QTest::newRow("released outside cancels") << QList<QPoint>{QPoint(180, 12)} << false;
        // Leaving the button does not end the press; what counts is where the mouse is let go.
        QTest::newRow("out and back in") << QList<QPoint>{QPoint(180, 12), QPoint(121, 11)} << true;
        QTest::newRow("released on the other toggle") << QList<QPoint>{QPoint(140, 12)} << false;
    }
    void clickFlipsDownThenReports()
    {
        QFETCH(QList<QPoint>, path);
        QFETCH(bool, clicked);
        Bar bar;
        QVERIFY(bar.show());
        QList<bool> downAtClick;
        // Reads down() inside the signal, so the list shows the state a handler would see: a true
        // entry means the flip came before clicked.
        connect(bar.bold, &TSpeedButton::clicked, this,
                [&] { downAtClick.append(bar.bold->down()); });
        QSignalSpy downChanges(bar.bold, &TSpeedButton::DownChanged);
        bar.press(QPoint(120, 10));
        for (const QPoint &point : path)
            bar.moveTo(point);
        bar.release(path.last());
        // Checks number and order together: a click gives exactly one entry, already down, and a
        // cancelled press gives none.
        QCOMPARE(downAtClick, clicked ? QList<bool>{true} : QList<bool>{});
        QCOMPARE(downChanges.count(), clicked ? 1 : 0);
        QCOMPARE(bar.bold->down(), clicked);
        // Holds for the row released at x 140 too: italic never got the press, so a release over
        // it must not flip it.
        QVERIFY(!bar.italic->down());
    }

    void togglesAreIndependentAndClicksLeaveTheFocus()
    {
        Bar bar;
        QVERIFY(bar.show());
        // Activation comes from the window system and may lag behind exposure, so the focus is
        // waited for, not read once.
        QTRY_VERIFY(bar.field->hasFocus());
        QTest::mouseClick(bar.window.windowHandle(), Qt::LeftButton, {}, QPoint(120, 10));
        QTest::mouseClick(bar.window.windowHandle(), Qt::LeftButton, {}, QPoint(145, 10));
        QVERIFY(bar.bold->down());
        QVERIFY(bar.italic->down());
        QTest::mouseClick(bar.window.windowHandle(), Qt::LeftButton, {}, QPoint(120, 10));
        QVERIFY(!bar.bold->down());
        QVERIFY(bar.italic->down());
        QVERIFY(bar.field->hasFocus());
        // TabFocus lets the keyboard reach the button while a mouse click leaves the focus in the
        // field.
        QCOMPARE(bar.bold->focusPolicy(), Qt::TabFocus);
    }

    void downIsDrawnSunken()
    {
        TSpeedButton button;
        button.resize(25, 22);
        button.setGlyph(styleGlyph(StyleGlyph::Bold));
        // grab() renders the widget without showing it, so no window has to be exposed here.
        const QPoint up = firstInk(button.grab().toImage());
        button.setDown(true);
        const QImage down = button.grab().toImage();
        QVERIFY(up != QPoint(-1, -1));
        // Down moves the glyph one pixel right and one down, so ink first met at (x, y) is now
        // first met at (x + 1, y + 1).
        QCOMPARE(firstInk(down), up + QPoint(1, 1));
        // The corner pixel belongs to the edge, which takes the Dark colour at the top left when
        // sunken.
        QCOMPARE(down.pixel(0, 0), button.palette().color(QPalette::Dark).rgb());
    }

    void glyphs_data()
    {
        QTest::addColumn<StyleGlyph>("glyph");
        QTest::addColumn<QList<int>>("inkRows");
        QTest::addColumn<bool>("grey");
        const QList<int> letterRows{3, 4, 5, 6, 7, 8, 9, 10, 11};
        QTest::newRow("bold") << StyleGlyph::Bold << letterRows << false;
        QTest::newRow("italic") << StyleGlyph::Italic << letterRows << true;
        // Row 12 stays empty between the letter, which ends at row 11, and the line at row 13.
        QTest::newRow("underline")
            << StyleGlyph::Underline << (letterRows + QList<int>{13}) << true;
        QTest::newRow("strikeout")
            << StyleGlyph::Strikeout << QList<int>{4, 5, 6, 7, 8, 9, 10} << false;
    }
    void glyphs()
    {
        QFETCH(StyleGlyph, glyph);
        QFETCH(QList<int>, inkRows);
        QFETCH(bool, grey);
        // Two forms of one glyph: the opaque drawing in black, mid grey and light grey ground, and
        // the pixmap for the button, where the ground is clear.
        const QImage drawn = styleGlyphImage(glyph);
        const QImage shown = styleGlyph(glyph).toImage();
        QCOMPARE(shown.size(), QSize(16, 16));
        QCOMPARE(drawn.pixel(0, 15), qRgb(192, 192, 192));
        QList<int> rows;
        bool hasGrey = false;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const QRgb pixel = drawn.pixel(x, y);
                QVERIFY(pixel == qRgb(0, 0, 0) || pixel == qRgb(128, 128, 128) ||
                        pixel == qRgb(192, 192, 192));
                // Holds both ways: ground must be clear, and black or mid grey must not be.
                QCOMPARE(qAlpha(shown.pixel(x, y)) == 0, pixel == qRgb(192, 192, 192));
                hasGrey |= pixel == qRgb(128, 128, 128);
                // The outer loop runs over y, so rows come out ascending and once each, ready to
                // compare with inkRows.
                if (pixel != qRgb(192, 192, 192) && !rows.contains(y))
                    rows.append(y);
            }
        }
        QCOMPARE(rows, inkRows);
        QCOMPARE(hasGrey, grey);
    }

    // On the toolbar's face of any palette, light, dark or mid grey, the
    // glyph's ink stands out as text would.
    void glyphsReadOnAnyPalette_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<StyleGlyph>("glyph");
        const std::pair<const char *, StyleGlyph> glyphs[] = {
            {"bold", StyleGlyph::Bold},
            {"italic", StyleGlyph::Italic},
            {"underline", StyleGlyph::Underline},
            {"strikeout", StyleGlyph::Strikeout},
        };
        // One row for each pair of palette and glyph, named after both so that a failure tells
        // which pair it was.
        for (const auto &[paletteName, palette] : testPalettes()) {
            for (const auto &[glyphName, glyph] : glyphs)
                QTest::addRow("%s, %s", qPrintable(paletteName), glyphName) << palette << glyph;
        }
    }
    void glyphsReadOnAnyPalette()
    {
        QFETCH(QPalette, palette);
        QFETCH(StyleGlyph, glyph);
        TPanel toolbar;
        // Without a bevel the panel adds no edge lines of its own, which could lend the image
        // contrast that the glyph lacks.
        toolbar.setBevelOuter(TPanel::bvNone);
        toolbar.setPalette(palette);
        toolbar.resize(25, 22);
        auto *button = new TSpeedButton(&toolbar);
        button->setGeometry(0, 0, 25, 22);
        button->setGlyph(styleGlyphIcon(glyph));
        // Grabs the toolbar and not the button, so the glyph is measured over the panel's face in
        // the palette under test.
        const QImage image = toolbar.grab().toImage();
        QVERIFY(strongestContrast(image, palette.color(QPalette::Button)) >= readableContrast);
    }

    // A glyph in another ink keeps its shape and its ratio: ink stays ink and
    // the ground stays clear.
    void inkedGlyphKeepsShape_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("16 by 16") << 1.0;
        QTest::newRow("drawn at twice the resolution") << 2.0;
    }
    void inkedGlyphKeepsShape()
    {
        QFETCH(qreal, ratio);
        const QPixmap black = styleGlyph(StyleGlyph::Underline, ratio);
        const QPixmap white = inkedGlyph(black, Qt::white);
        QCOMPARE(white.devicePixelRatio(), black.devicePixelRatio());
        const QImage before = black.toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage after = white.toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(after.size(), before.size());
        // The bounds come from the image and not from a fixed 16, so the loop covers the device
        // pixels at either ratio.
        for (int y = 0; y < before.height(); ++y) {
            for (int x = 0; x < before.width(); ++x) {
                const QRgb was = before.pixel(x, y);
                // Compares solid black and fully clear pixels; anything in between is left
                // unchecked.
                if (was == qRgba(0, 0, 0, 255))
                    QCOMPARE(after.pixel(x, y), qRgba(255, 255, 255, 255));
                else if (qAlpha(was) == 0)
                    QCOMPARE(qAlpha(after.pixel(x, y)), 0);
            }
        }
    }

    void strikeoutLineCrossesTheWholeWidth()
    {
        // The row list in glyphs() is satisfied by a single inked pixel in row 8; here all 16
        // columns must be black.
        const QImage drawn = styleGlyphImage(StyleGlyph::Strikeout);
        for (int x = 0; x < 16; ++x)
            QCOMPARE(drawn.pixel(x, 8), qRgb(0, 0, 0));
    }
};

QTEST_MAIN(TestTSpeedButton)
#include "tst_tspeedbutton.moc"
