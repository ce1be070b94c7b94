/*
 * Scans the text once from left to right: blanks, sign, base prefix, then digits up to the very
 * end, where one stray character rejects the whole text.
 */
#include "SizeText.h"

namespace {

int digitValue(QChar c, int base)
{
    int value = -1;
    if (c >= u'0' && c <= u'9')
        value = c.unicode() - u'0';
    else if (c >= u'a' && c <= u'f')
        value = c.unicode() - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        value = c.unicode() - u'A' + 10;
    // A letter is out of range in base 10: 'a' gives 10, which is not below 10, so the result is
    // -1.
    return value < base ? value : -1;
}

} // namespace

std::optional<qint32> parseIntegerText(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    int base = 10;
    if (i < n && text.at(i) == u'$') {
        base = 16;
        ++i;
    } else if (i < n && (text.at(i) == u'x' || text.at(i) == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text.at(i) == u'0' &&
               (text.at(i + 1) == u'x' || text.at(i + 1) == u'X')) {
        base = 16;
        i += 2;
    }
    // Catches an empty field and a bare sign or prefix such as "-" or "$", which would otherwise
    // read as 0.
    if (i >= n)
        return std::nullopt;
    qint64 value = 0;
    for (; i < n; ++i) {
        const int digit = digitValue(text.at(i), base);
        if (digit < 0)
            return std::nullopt;
        // The limit is tested after each digit, so value stays far inside 64 bits however long the
        // text is.
        value = value * base + digit;
        // A hexadecimal number may use all 32 bits ($FFFFFFFF is -1); a
        // decimal one must fit the signed range.
        const qint64 limit =
            base == 16 ? qint64(0xFFFFFFFF) : qint64(INT32_MAX) + (negative ? 1 : 0);
        if (value > limit)
            return std::nullopt;
    }
    if (base == 16)
        value = static_cast<qint32>(static_cast<quint32>(value));
    return static_cast<qint32>(negative ? -value : value);
}

qint32 sizeFieldValue(const QString &text)
{
    return parseIntegerText(text).value_or(1);
}
