#pragma once

#include "IniName.h"
#include "TextEncoding.h"

#include <QByteArrayView>
#include <QString>

// The rules for a line's bytes that the parts of the line model share. "Blanks" are the blank
// and the control characters, codes up to 32.
namespace IniBytes {

inline bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

inline QByteArrayView trimmedBytes(QByteArrayView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

inline IniName keyName(QByteArrayView name)
{
    return IniName(TextEncoding::fromUtf8(trimmedBytes(name)));
}

inline bool beginsAndEndsWith(const QString &value, QChar mark)
{
    return value.startsWith(mark) && value.endsWith(mark);
}

inline bool needsQuoting(const QString &value)
{
    if (value.isEmpty())
        return false;
    return beginsAndEndsWith(value, u'"') || beginsAndEndsWith(value, u'\'') ||
           value.front().unicode() <= 32 || value.back().unicode() <= 32;
}

} // namespace IniBytes
