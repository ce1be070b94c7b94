#include "SizeText.h"

#include "SettingKinds.h"

std::optional<qint32> parseIntegerText(const QString &text)
{
    // The settings file's Integer after the leading blanks, where "x" alone
    // also introduces a hexadecimal number.
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == u' ')
        ++start;
    QString number = text.sliced(start);
    const qsizetype afterSign = number.startsWith(u'+') || number.startsWith(u'-') ? 1 : 0;
    if (afterSign < number.size() && (number[afterSign] == u'x' || number[afterSign] == u'X'))
        number[afterSign] = u'$';
    return SettingKinds::parseInteger(number);
}

qint32 sizeFieldValue(const QString &text)
{
    return parseIntegerText(text).value_or(1);
}
