/*
 * Converts setting values to text and back. Integers, reals, sets and positions each have a strict
 * grammar, and parsing either consumes the whole text or fails. Callers then see nothing, zero or
 * a default, depending on the kind. Sets and positions are first cut into words, and position
 * words go through the same integer parser as single values.
 */
#include "SettingKinds.h"

#include <charconv>
#include <cmath>
#include <string>

namespace SettingKinds {

namespace {

// Bounds on the decimal exponent in formatReal: from -5 to 17 a number is written in fixed
// notation, outside that in scientific.
constexpr int generalPrecision = 18;
constexpr int smallestFixedExponent = -5;

bool isBlank(QChar c)
{
    return c.unicode() <= 32;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

std::optional<quint32> parseHex(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (QChar c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + digit;
        // Checked after every digit, so the 64-bit value can't overflow however long the text is.
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
    }
    return quint32(value);
}

// The magnitude of a decimal number, up to 2^31 (the magnitude of the smallest Integer).
std::optional<qint64> parseDecimal(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
        // 2^31 itself passes here because it is valid with a minus sign; parseUnsigned refuses it
        // without one.
        if (value > qint64(1) << 31)
            return std::nullopt;
    }
    return value;
}

std::optional<qint32> parseUnsigned(QStringView text, bool negative)
{
    // The sign has already been removed by parseInteger, so it stands before the prefix, as in
    // "-$1F".
    const qsizetype prefix = text.startsWith(u'$')                              ? 1
                             : text.startsWith(u"0x") || text.startsWith(u"0X") ? 2
                                                                                : 0;
    if (prefix > 0) {
        const std::optional<quint32> bits = parseHex(text.sliced(prefix));
        if (!bits)
            return std::nullopt;
        // Negation is done unsigned and wraps: "-$1" becomes 0xFFFFFFFF, which is -1.
        return qint32(negative ? 0u - *bits : *bits);
    }
    const std::optional<qint64> magnitude = parseDecimal(text);
    if (!magnitude)
        return std::nullopt;
    const qint64 value = negative ? -*magnitude : *magnitude;
    // Only the upper limit needs a test, since parseDecimal caps the magnitude: "-2147483648"
    // passes and "2147483648" does not.
    if (value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(value);
}

// The words are views into text, which must outlive them. Neighbouring separators make no empty
// word, so "10,,20" gives two words and 20 becomes the second.
QList<QStringView> words(QStringView text, QStringView separators)
{
    QList<QStringView> result;
    qsizetype start = -1;
    // Runs one step past the end, so that a word reaching the end of the text is closed too.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool separator = i == text.size() || isBlank(text[i]) || separators.contains(text[i]);
        if (separator && start >= 0)
            result.append(text.sliced(start, i - start));
        if (separator)
            start = -1;
        else if (start < 0)
            start = i;
    }
    return result;
}

// The digits of a decimal number written out at the given decimal exponent (value =
// d.ddd * 10^exponent) in fixed notation.
QString fixedNotation(const QString &digits, int exponent)
{
    // For 0.05 the digits are "5" and the exponent is -2, giving "0." plus one zero plus "5".
    if (exponent < 0)
        return QStringLiteral("0.") + QString(-exponent - 1, u'0') + digits;
    const qsizetype whole = exponent + 1;
    // Digits "24" with exponent 3 are padded to "2400"; "245" with exponent 1 is split into "24.5"
    // below.
    if (digits.size() <= whole)
        return digits + QString(whole - digits.size(), u'0');
    return digits.left(whole) + u'.' + digits.sliced(whole);
}

QString scientificNotation(const QString &digits, int exponent)
{
    // Digits "15" with exponent 20 give "1.5E20"; a single digit gets no point, as in "1E-7".
    QString mantissa = digits.left(1);
    if (digits.size() > 1)
        mantissa += u'.' + digits.sliced(1);
    return mantissa + u'E' + QString::number(exponent);
}

// Whether text is sign, digits, at most one decimal point, then an optional exponent; with at
// least one digit before the exponent.
bool isDecimalNumber(QStringView text, QChar point)
{
    // Digits may stand on either side of the point, so "5." and ".5" pass, while "." and "1E"
    // fail.
    qsizetype i = 0;
    const auto skipDigits = [&] {
        const qsizetype from = i;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
            ++i;
        return i - from;
    };
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype mantissaDigits = skipDigits();
    if (i < text.size() && text[i] == point) {
        ++i;
        mantissaDigits += skipDigits();
    }
    if (mantissaDigits == 0)
        return false;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        if (skipDigits() == 0)
            return false;
    }
    return i == text.size();
}

} // namespace

QString trimBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text.toString();
}

QString formatInteger(qint32 value)
{
    return QString::number(value);
}

std::optional<qint32> parseInteger(QStringView text)
{
    const bool negative = text.startsWith(u'-');
    // Just one sign is taken off; in "--5" the second reaches parseDecimal and is refused.
    if (negative || text.startsWith(u'+'))
        text = text.sliced(1);
    return parseUnsigned(text, negative);
}

qint32 readInteger(QStringView text)
{
    return parseInteger(trimBlanks(text)).value_or(0);
}

QString formatReal(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // Negative zero is also written as "0", so its sign is not kept.
    if (value == 0)
        return QStringLiteral("0");
    char buffer[64];
    // Without a precision, to_chars gives the shortest digits that read back exactly. 24.5 becomes
    // "2.45e+01", which is split into digits "245" and exponent 1. The sign is left out here and
    // put back at the end.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific);
    const QString scientific = QString::fromLatin1(buffer, result.ptr - buffer);
    const qsizetype e = scientific.indexOf(u'e');
    const QString digits = scientific.left(e).remove(u'.');
    const int exponent = scientific.sliced(e + 1).toInt();
    const bool fixed = exponent < generalPrecision && exponent >= smallestFixedExponent;
    const QString magnitude =
        fixed ? fixedNotation(digits, exponent) : scientificNotation(digits, exponent);
    return value < 0 ? u'-' + magnitude : magnitude;
}

std::optional<double> readReal(QStringView text, const QLocale &locale)
{
    const QString decimalPoint = locale.decimalPoint();
    // A locale whose decimal point is not a single character falls back to ".".
    const QChar point = decimalPoint.size() == 1 ? decimalPoint.front() : QChar(u'.');
    // With a comma locale "1.5" and "1,5" read alike, but "1.234,5" becomes "1,234,5" and fails
    // for its second point.
    QString number = trimBlanks(text).replace(u'.', point);
    if (!isDecimalNumber(number, point))
        return std::nullopt;
    // from_chars does not accept a leading plus.
    if (number.startsWith(u'+'))
        number.remove(0, 1);
    const std::string ascii = number.replace(point, u'.').toStdString();
    double value = 0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // A number outside the range of double, such as "1E999", also ends here.
    if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size())
        return std::nullopt;
    return value;
}

QString readText(QStringView text)
{
    return trimBlanks(text);
}

std::optional<int> readEnumeration(QStringView text, const QStringList &names)
{
    const QString name = trimBlanks(text);
    for (qsizetype i = 0; i < names.size(); ++i) {
        // The first match wins when names differ only in letter case.
        if (name.compare(names.at(i), Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return std::nullopt;
}

QString formatSet(quint32 members, const QStringList &names)
{
    QStringList present;
    // Names past the 32nd have no bit, and shifting by 32 or more would be undefined.
    for (qsizetype i = 0; i < names.size() && i < 32; ++i) {
        if (members & (1u << i))
            present.append(names.at(i));
    }
    return u'[' + present.join(u',') + u']';
}

quint32 readSet(QStringView text, const QStringList &names)
{
    quint32 members = 0;
    for (QStringView word : words(text, u",[]")) {
        for (qsizetype i = 0; i < names.size() && i < 32; ++i) {
            // No break, so a word sets the bit of every name it matches; repeated words change
            // nothing.
            if (word.compare(names.at(i), Qt::CaseInsensitive) == 0)
                members |= 1u << i;
        }
    }
    return members;
}

QString formatPosition(const Position &position)
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(position[0])
        .arg(position[1])
        .arg(position[2])
        .arg(position[3]);
}

Position readPosition(QStringView text, const Position &defaults)
{
    Position position = defaults;
    const QList<QStringView> found = words(text, u",");
    // Words after the fourth are ignored. With defaults 1,2,3,4 the text "10,x,30" gives
    // 10,2,30,4.
    for (qsizetype i = 0; i < found.size() && i < 4; ++i)
        position[i] = parseInteger(found.at(i)).value_or(defaults[i]);
    return position;
}

} // namespace SettingKinds
