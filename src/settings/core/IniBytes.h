#pragma once

#include "IniName.h"
#include "TextEncoding.h"

#include <QByteArrayView>
#include <QString>

#include <bit>
#include <cstring>

// The rules for a line's bytes that the parts of the line model share. "Blanks" are the blank
// and the control characters, codes up to 32.
namespace IniBytes {

inline bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

inline QByteArrayView trimmedFront(QByteArrayView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    return text;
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

// The value of a key line's text after "=": blanks around it and one pair of equal quotation
// marks removed.
inline QByteArrayView unquotedValue(QByteArrayView value)
{
    value = trimmedBytes(value);
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == '"' || value.front() == '\''))
        value = value.sliced(1, value.size() - 2);
    return value;
}

inline QString valueText(QByteArrayView afterEquals)
{
    return TextEncoding::fromUtf8(unquotedValue(afterEquals));
}

// Where the line that starts at from ends: its first CR or LF, or end. Eight bytes at a time,
// since every line of a file passes through here.
inline const char *lineStop(const char *from, const char *end)
{
    if constexpr (std::endian::native == std::endian::little) {
        constexpr quint64 ones = 0x0101010101010101ull;
        constexpr quint64 highs = 0x8080808080808080ull;
        // The lowest flag marks the first zero byte exactly; flags above it may be false.
        const auto zeroBytes = [](quint64 word) { return (word - ones) & ~word & highs; };
        while (end - from >= 8) {
            quint64 word;
            std::memcpy(&word, from, sizeof word);
            const quint64 found = zeroBytes(word ^ (ones * '\r')) | zeroBytes(word ^ (ones * '\n'));
            if (found)
                return from + std::countr_zero(found) / 8;
            from += 8;
        }
    }
    while (from < end && *from != '\r' && *from != '\n')
        ++from;
    return from;
}

// Where the next line begins after a line that stops at stop: past its LF, CR LF or CR alone.
inline const char *nextLine(const char *stop, const char *end)
{
    if (stop == end)
        return end;
    const char *next = stop + 1;
    return *stop == '\r' && next < end && *next == '\n' ? next + 1 : next;
}

// Calls lineFound(begin, stop) for every line in [at, end); a line end at the very end starts no
// further line.
template <typename LineFound>
void forEachLine(const char *at, const char *end, LineFound &&lineFound)
{
    while (at < end) {
        const char *stop = lineStop(at, end);
        lineFound(at, stop);
        at = nextLine(stop, end);
    }
}

// For a value that is not empty; a lone mark counts.
inline bool beginsAndEndsWith(const QString &value, QChar mark)
{
    return value.front() == mark && value.back() == mark;
}

inline bool needsQuoting(const QString &value)
{
    if (value.isEmpty())
        return false;
    return beginsAndEndsWith(value, u'"') || beginsAndEndsWith(value, u'\'') ||
           value.front().unicode() <= 32 || value.back().unicode() <= 32;
}

} // namespace IniBytes
