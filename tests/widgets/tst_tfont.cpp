/*
 * Checks the font object's arithmetic between point size and pixel height, its defaults and change
 * notices, what it hands to Qt for drawing, and the reading of a typed size. Size and height are
 * two views of one measure, tied by the pixels per inch and opposite in sign. The conversion tests
 * therefore set the resolution first, then write one and read the other.
 */
#include "FontconfigFonts.h"
#include "MulDiv.h"
#include "SizeText.h"
#include "TFont.h"

#include <QSignalSpy>
#include <QTest>

class TestTFont : public QObject {
    Q_OBJECT

private slots:
    // The height is -(points * ppi / 72), rounded to the nearest whole number with halves away
    // from zero. One point at 108 is 1.5, giving -2; 8 points at 120 are 13.33, giving -13.
    void heightFromSize_data()
    {
        QTest::addColumn<int>("ppi");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("height");
        QTest::newRow("24pt at 96") << 96 << 24 << -32;
        QTest::newRow("8pt at 96 rounds 10.67 up") << 96 << 8 << -11;
        QTest::newRow("24pt at 120") << 120 << 24 << -40;
        QTest::newRow("8pt at 120 rounds 13.33 down") << 120 << 8 << -13;
        QTest::newRow("1pt at 108 is a half, away from zero") << 108 << 1 << -2;
        QTest::newRow("0pt gives 0") << 96 << 0 << 0;
        QTest::newRow("0pt at 120 gives 0") << 120 << 0 << 0;
        QTest::newRow("-24pt gives a positive height") << 96 << -24 << 32;
        QTest::newRow("-1pt at 108, half away from zero") << 108 << -1 << 2;
        // 2147483647 * 96 / 72 is about 2863 million, more than an int holds, so the result stops
        // at the limit with its sign still turned.
        QTest::newRow("huge size saturates, never wraps") << 96 << INT32_MAX << -INT32_MAX;
        QTest::newRow("smallest size saturates too") << 96 << INT32_MIN << INT32_MAX;
    }
    void heightFromSize()
    {
        QFETCH(int, ppi);
        QFETCH(int, points);
        QFETCH(int, height);
        TFont font;
        font.setPixelsPerInch(ppi);
        font.setSize(points);
        QCOMPARE(font.height(), height);
    }

    // The way back is -(height * 72 / ppi), rounded too: -11 at 96 gives 8.25 and so 8, which lets
    // 8 points survive the trip through a height.
    void sizeFromHeight_data()
    {
        QTest::addColumn<int>("ppi");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("points");
        QTest::newRow("-11 at 96 is 8") << 96 << -11 << 8;
        QTest::newRow("-32 at 96 is 24") << 96 << -32 << 24;
        QTest::newRow("-40 at 120 is 24") << 120 << -40 << 24;
        QTest::newRow("-48 at 144 is 24") << 144 << -48 << 24;
        QTest::newRow("positive height reads negative") << 96 << 32 << -24;
    }
    void sizeFromHeight()
    {
        QFETCH(int, ppi);
        QFETCH(int, height);
        QFETCH(int, points);
        TFont font;
        font.setPixelsPerInch(ppi);
        font.setHeight(height);
        QCOMPARE(font.size(), points);
    }

    void defaultsAndNotification()
    {
        TFont font;
        QCOMPARE(font.name(), QStringLiteral("MS Sans Serif"));
        // The height that 8 points give at 96 pixels per inch.
        QCOMPARE(font.height(), -11);
        QCOMPARE(font.color(), clWindowText);
        QCOMPARE(font.charset(), TFont::DEFAULT_CHARSET);
        QCOMPARE(font.pitch(), TFont::fpDefault);
        QVERIFY(font.style() == TFont::TFontStyles());

        QSignalSpy spy(&font, &TFont::changed);
        font.setSize(8); // same height: no notice
        QCOMPARE(spy.count(), 0);
        font.setName(QString()); // empty name keeps the face
        QCOMPARE(font.name(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(spy.count(), 0);
        font.setStyle(TFont::fsBold | TFont::fsItalic);
        font.setCharset(0x1FF); // low eight bits
        QCOMPARE(font.charset(), 0xFF);
        // One notice each for the style and the charset; the calls that changed nothing added
        // none.
        QCOMPARE(spy.count(), 2);
    }

    void longFaceNamesAreKept()
    {
        TFont font;
        const QString name = QStringLiteral("Noto Sans Inscriptional Parthian");
        // A Windows LOGFONT holds 31 characters of a face name, so a cut to that length would lose
        // the last letter here.
        QCOMPARE(name.size(), 32);
        font.setName(name);
        QCOMPARE(font.name(), name);
        // Not installed here: drawn in the family that stands in for the whole name.
        QCOMPARE(font.toQFont().families().value(0), FontconfigFonts::installedFamily(name));
    }

    void extremeSizesDrawLimited()
    {
        TFont font;
        font.setSize(INT32_MAX);
        // The limit applies to the drawn font; heightFromSize shows that height() keeps the far
        // larger value.
        QCOMPARE(font.toQFont().pixelSize(), TFont::maxDrawnPixelSize);
        font.setSize(0);
        // Height 0 sets no pixel size, which QFont reports as -1.
        QCOMPARE(font.toQFont().pixelSize(), -1); // the default size
    }

    // The whole text has to be a number: blanks may lead but not follow, and a sign may come
    // before decimal or hex digits. Text that fails or does not fit in 32 bits gives 1 rather than
    // the part read so far, so "12abc" is not 12.
    void integerText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "24" << 24;
        QTest::newRow("leading blanks") << " 12" << 12;
        QTest::newRow("plus sign") << "+7" << 7;
        QTest::newRow("minus sign") << "-3" << -3;
        QTest::newRow("dollar hex") << "$20" << 32;
        QTest::newRow("0x hex") << "0x20" << 32;
        QTest::newRow("x hex") << "x20" << 32;
        QTest::newRow("upper-case hex") << "0XfF" << 255;
        QTest::newRow("negative hex") << "-$10" << -16;
        QTest::newRow("largest") << "2147483647" << INT32_MAX;
        QTest::newRow("smallest") << "-2147483648" << INT32_MIN;
        QTest::newRow("trailing letters") << "12abc" << 1;
        QTest::newRow("trailing blank") << "12 " << 1;
        QTest::newRow("empty") << "" << 1;
        QTest::newRow("blanks only") << "   " << 1;
        QTest::newRow("letters") << "abc" << 1;
        QTest::newRow("sign alone") << "-" << 1;
        QTest::newRow("dollar alone") << "$" << 1;
        QTest::newRow("one past the largest") << "2147483648" << 1;
        QTest::newRow("one below the smallest") << "-2147483649" << 1;
        QTest::newRow("many digits") << "99999999999999999999" << 1;
        // Hex 100000000 is 2 to the power of 32 and needs 33 bits.
        QTest::newRow("hex too long") << "$100000000" << 1;
    }
    void integerText()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(sizeFieldValue(text), value);
    }
};

QTEST_GUILESS_MAIN(TestTFont)
#include "tst_tfont.moc"
