/*
 * Checks the conversions between setting values and their text: integers, reals, strings,
 * enumerations, sets and positions. For each kind the rows fix which spellings are accepted and
 * what unreadable text gives, which is an empty optional, 0 or a fallback depending on the
 * function. Reals and sets are also formatted and read again, so that both directions stay in
 * step. The tests share no state, except that the German locale test changes process-wide locale
 * settings and puts them back at its end.
 */
#include "SettingKinds.h"

#include <QTest>

#include <clocale>
#include <cmath>

using namespace SettingKinds;
using OptionalInt = std::optional<qint32>;
using OptionalReal = std::optional<double>;

Q_DECLARE_METATYPE(OptionalInt)
Q_DECLARE_METATYPE(OptionalReal)
Q_DECLARE_METATYPE(SettingKinds::Position)

namespace {

// The names of a font's pitch and style, as the store takes them from the font's type.
const QStringList pitchNames{"fpDefault", "fpVariable", "fpFixed"};
// A name's place in the list is its bit in a set: fsBold is 1, fsItalic 2, fsUnderline 4 and
// fsStrikeOut 8.
const QStringList styleNames{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

} // namespace

class TestSettingKinds : public QObject {
    Q_OBJECT

private slots:
    // Covers the strict parser, which gives an empty optional unless the whole text is one number
    // that fits; readInteger below is the lenient one.
    void parseInteger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<OptionalInt>("expected");
        QTest::newRow("zero") << "0" << OptionalInt(0);
        QTest::newRow("negative") << "-32" << OptionalInt(-32);
        QTest::newRow("plus sign") << "+7" << OptionalInt(7);
        QTest::newRow("leading zeros") << "007" << OptionalInt(7);
        QTest::newRow("largest") << "2147483647" << OptionalInt(2147483647);
        // Written as a subtraction because 2147483648 doesn't fit an int, so -2147483648 would be
        // a negated literal of a wider type.
        QTest::newRow("smallest") << "-2147483648" << OptionalInt(-2147483647 - 1);
        // One above the largest value is refused in decimal, although hex text may use the full 32
        // bits, as the system colour row shows.
        QTest::newRow("too large") << "2147483648" << OptionalInt();
        QTest::newRow("far too large") << "99999999999999999999" << OptionalInt();
        QTest::newRow("hex with $") << "$20" << OptionalInt(32);
        QTest::newRow("hex with 0x") << "0x20" << OptionalInt(32);
        QTest::newRow("negative hex") << "-$10" << OptionalInt(-16);
        // Hex digits fill the 32 bits and are then taken as signed: 0x80000005 is 2147483653, less
        // 4294967296 gives -2147483643.
        QTest::newRow("system colour in hex") << "$80000005" << OptionalInt(-2147483643);
        QTest::newRow("hex beyond 32 bits") << "$100000000" << OptionalInt();
        QTest::newRow("empty") << "" << OptionalInt();
        QTest::newRow("sign alone") << "-" << OptionalInt();
        QTest::newRow("$ alone") << "$" << OptionalInt();
        QTest::newRow("bad hex digit") << "$2G" << OptionalInt();
        QTest::newRow("blank inside") << "1 2" << OptionalInt();
        // Blanks are not trimmed at this level; readInteger does that before it parses.
        QTest::newRow("surrounding blank") << " 12" << OptionalInt();
        QTest::newRow("real number") << "24.0" << OptionalInt();
        // These are the Arabic-Indic digits for 1 and 2. Unicode counts them as digits, so a
        // parser built on QChar::isDigit would let them through.
        QTest::newRow("non-ASCII digits") << "\u0661\u0662" << OptionalInt();
    }
    void parseInteger()
    {
        QFETCH(QString, text);
        QFETCH(OptionalInt, expected);
        // The qualifier is needed because the slot has the same name and would hide the function
        // inside the class.
        QCOMPARE(SettingKinds::parseInteger(text), expected);
    }

    void readInteger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint32>("integer");
        QTest::newRow("height") << "-32" << -32;
        QTest::newRow("hex height 0x20") << "0x20" << 32;
        QTest::newRow("hex height $20") << "$20" << 32;
        // The result is a plain integer, so unreadable text can't be told from a stored 0.
        QTest::newRow("letters give 0") << "abc" << 0;
        QTest::newRow("empty gives 0") << "" << 0;
        QTest::newRow("blanks trimmed") << "\t 16777215 " << 16777215;
    }
    void readInteger()
    {
        QFETCH(QString, text);
        QFETCH(qint32, integer);
        QCOMPARE(SettingKinds::readInteger(text), integer);
    }

    void integerForm() { QCOMPARE(formatInteger(-32), QString("-32")); }

    // Fixes where the form changes: plain digits from 0.00001 up to below 1E18, and outside that a
    // capital E with neither a plus sign nor padding zeros in the exponent.
    void formatReal_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 24.0 << "24";
        QTest::newRow("half") << 24.5 << "24.5";
        QTest::newRow("negative") << -0.25 << "-0.25";
        QTest::newRow("zero") << 0.0 << "0";
        // The sign of zero is dropped in the text. Reading "0" back still passes, since -0.0 and
        // 0.0 compare equal.
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("shortest form") << 0.1 << "0.1";
        QTest::newRow("many digits") << 1.0 / 3 << "0.3333333333333333";
        QTest::newRow("large whole") << 1e17 << "100000000000000000";
        QTest::newRow("from 1E18 scientific") << 1e18 << "1E18";
        QTest::newRow("smallest fixed") << 0.00001 << "0.00001";
        QTest::newRow("below 1E-5 scientific") << 1.5e-6 << "1.5E-6";
        QTest::newRow("huge") << -2.5e300 << "-2.5E300";
    }
    void formatReal()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(SettingKinds::formatReal(value), text);
        // Each text has to read back to the same value, so a digit too few in formatReal would
        // show here, for instance with 1.0 / 3.
        QCOMPARE(SettingKinds::readReal(text, QLocale::c()), OptionalReal(value));
    }

    void readReal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<OptionalReal>("expected");
        QTest::newRow("36") << "36" << OptionalReal(36);
        QTest::newRow("36.0") << "36.0" << OptionalReal(36);
        QTest::newRow("letters") << "letters" << OptionalReal();
        QTest::newRow("empty") << "" << OptionalReal();
        QTest::newRow("blanks around") << " 36 " << OptionalReal(36);
        QTest::newRow("signs") << "+1.5" << OptionalReal(1.5);
        QTest::newRow("exponent") << "-2.5E-3" << OptionalReal(-0.0025);
        QTest::newRow("point without digits after") << "36." << OptionalReal(36);
        QTest::newRow("point without digits before") << ".5" << OptionalReal(0.5);
        QTest::newRow("point alone") << "." << OptionalReal();
        QTest::newRow("two points") << "1.2.3" << OptionalReal();
        QTest::newRow("exponent without digits") << "1E" << OptionalReal();
        // The comma is refused because the C locale is passed in; the German test below reads the
        // same form successfully.
        QTest::newRow("comma outside its locale") << "1,5" << OptionalReal();
        // Number parsers often accept "inf" and "nan", so these two rows keep such values from
        // coming in through a file.
        QTest::newRow("infinity is no number") << "inf" << OptionalReal();
        QTest::newRow("nan is no number") << "nan" << OptionalReal();
        QTest::newRow("hex is no real") << "0x10" << OptionalReal();
        // A number too large for a double gives nothing instead of infinity.
        QTest::newRow("overflow") << "1E999" << OptionalReal();
        QTest::newRow("trailing letters") << "24pt" << OptionalReal();
    }
    void readReal()
    {
        QFETCH(QString, text);
        QFETCH(OptionalReal, expected);
        QCOMPARE(SettingKinds::readReal(text, QLocale::c()), expected);
    }

    // "." is written and read whatever the locale; the locale's own decimal point reads too.
    void realUnderGermanLocale()
    {
        // A default-constructed QLocale takes the current default, so it has to be made before
        // setDefault in order to hold the one to restore.
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Changes the C library's decimal point too, which is separate from QLocale's. Where the
        // locale isn't installed the call returns null and changes nothing.
        std::setlocale(LC_ALL, "de_DE.UTF-8");
        QCOMPARE(SettingKinds::formatReal(1234.5), QString("1234.5"));
        // With no locale argument readReal follows the default one, which is why the comma form
        // below is accepted.
        QCOMPARE(SettingKinds::readReal(u"1234.5"), OptionalReal(1234.5));
        QCOMPARE(SettingKinds::readReal(u"1234,5"), OptionalReal(1234.5));
        // Grouping is not understood: a point and a comma in one number make it unreadable, not
        // 1234.5.
        QCOMPARE(SettingKinds::readReal(u"1.234,5"), OptionalReal());
        std::setlocale(LC_ALL, "C");
        QLocale::setDefault(previous);
    }

    void text()
    {
        // Trimming takes control characters such as \x01 along with blanks, but only at the ends.
        QCOMPARE(readText(u"\t MS Sans Serif \x01"), QString("MS Sans Serif"));
        QCOMPARE(readText(u"  inner  blanks stay  "), QString("inner  blanks stay"));
        QCOMPARE(readText(u" \r\n"), QString());
    }

    void enumeration_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<OptionalInt>("expected");
        QTest::newRow("exact") << "fpFixed" << OptionalInt(2);
        QTest::newRow("other case and blanks") << " FPVARIABLE " << OptionalInt(1);
        QTest::newRow("unknown name") << "fpWide" << OptionalInt();
        // Only names count. "1" is refused although 1 is a valid index into the list.
        QTest::newRow("number") << "1" << OptionalInt();
        QTest::newRow("empty") << "" << OptionalInt();
    }
    void enumeration()
    {
        QFETCH(QString, text);
        QFETCH(OptionalInt, expected);
        QCOMPARE(readEnumeration(text, pitchNames), expected);
    }

    void set_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("members");
        QTest::newRow("bold italic") << "[fsBold,fsItalic]" << 3u;
        QTest::newRow("empty set") << "[]" << 0u;
        QTest::newRow("all, out of order") << "[fsStrikeOut,fsUnderline,fsItalic,fsBold]" << 15u;
        // Unknown words are skipped and case is ignored, so only fsItalic remains, giving 2.
        QTest::newRow("hand-edited") << "[ fsitalic , nonsense ]" << 2u;
        QTest::newRow("no member names") << "letters" << 0u;
        // Brackets are optional and a blank separates as well as a comma: fsUnderline 4 plus
        // fsBold 1 gives 5.
        QTest::newRow("without brackets") << "fsUnderline fsBold" << 5u;
        QTest::newRow("twice") << "[fsBold,fsBold]" << 1u;
        QTest::newRow("empty text") << "" << 0u;
    }
    void set()
    {
        QFETCH(QString, text);
        QFETCH(quint32, members);
        QCOMPARE(readSet(text, styleNames), members);
        // Whatever the row's text looked like, the form written for its members has to read back
        // as the same bits.
        QCOMPARE(readSet(formatSet(members, styleNames), styleNames), members);
    }

    void setForms()
    {
        QCOMPARE(formatSet(0, styleNames), QString("[]"));
        QCOMPARE(formatSet(3, styleNames), QString("[fsBold,fsItalic]"));
        // 0xF0 | 8 sets bits 3 to 7. Only bit 3 has a name in the list, and the bits beyond the
        // last name are left out of the text.
        QCOMPARE(formatSet(0xF0 | 8, styleNames), QString("[fsStrikeOut]"));
    }

    void position_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Position>("expected");
        QTest::newRow("as written") << "414,107,905,558" << Position{414, 107, 905, 558};
        QTest::newRow("negative") << "-1,-1,-8,-30" << Position{-1, -1, -8, -30};
        // A run of blanks and commas is one separator, so ",," doesn't make an empty word that
        // would take a fallback.
        QTest::newRow("blanks and commas") << " 1 , 2,,3\t4 " << Position{1, 2, 3, 4};
        QTest::newRow("missing words") << "5,6" << Position{5, 6, 30, 40};
        // Words keep their places: "x" is replaced by the second fallback, 20, and the 7 and 8
        // after it are not moved up.
        QTest::newRow("bad word") << "5,x,7,8" << Position{5, 20, 7, 8};
        QTest::newRow("hex words") << "$10,0x10,3,4" << Position{16, 16, 3, 4};
        QTest::newRow("extra words ignored") << "1,2,3,4,5" << Position{1, 2, 3, 4};
        QTest::newRow("empty") << "" << Position{10, 20, 30, 40};
    }
    void position()
    {
        QFETCH(QString, text);
        QFETCH(Position, expected);
        QCOMPARE(readPosition(text, {10, 20, 30, 40}), expected);
    }

    void positionForm()
    {
        QCOMPARE(formatPosition({-1, -1, -1, -1}), QString("-1,-1,-1,-1"));
        QCOMPARE(formatPosition({414, 107, 905, 558}), QString("414,107,905,558"));
    }
};

QTEST_GUILESS_MAIN(TestSettingKinds)
#include "tst_settingkinds.moc"
