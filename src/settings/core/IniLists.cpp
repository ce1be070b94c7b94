#include "IniLineModel.h"

#include "IniBytes.h"
#include "IniOutput.h"
#include "SettingKeys.h"
#include "SettingKinds.h"
#include "SettingsLog.h"
#include "TextArena.h"
#include "TextEncoding.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

// The list sections' fast paths: a list is read in one pass over its section, and written as a
// new section at the end of the file without looking a key up; its lines are encoded only when
// the file is saved, straight into the output.

using IniBytes::keyName;
using IniBytes::needsQuoting;
using IniBytes::trimmedBytes;

namespace {

constexpr qsizetype missingItemsAllowed = 1024;

bool equalsIgnoringAsciiCase(QByteArrayView text, QByteArrayView lowerCase)
{
    if (text.size() != lowerCase.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != lowerCase[i])
            return false;
    }
    return true;
}

// The number n of a key named Item<n> (any letter case, decimal without leading zeros), or -1.
qsizetype itemNumber(QByteArrayView key)
{
    constexpr QByteArrayView item("item");
    if (key.size() <= item.size() || !equalsIgnoringAsciiCase(key.first(item.size()), item))
        return -1;
    const QByteArrayView digits = key.sliced(item.size());
    if (digits.size() > 12 || (digits.size() > 1 && digits.front() == '0'))
        return -1;
    qsizetype number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

constexpr QByteArrayView lineEnd("\r\n");

QByteArray countLine(qsizetype count)
{
    return SettingKeys::count.toUtf8() + '=' + QByteArray::number(count);
}

// The most bytes that encodeItem writes for value: UTF-8 takes at most three bytes for each
// UTF-16 code unit.
qsizetype itemRoom(const QString &value)
{
    return 32 + 3 * value.size();
}

// An item's number in decimal, counted up as the items are written in order: cheaper than
// converting each number anew.
class ItemNumber {
public:
    QByteArrayView digits() const
    {
        return QByteArrayView(m_digits.data() + m_first, qsizetype(m_digits.size()) - m_first);
    }
    void next()
    {
        qsizetype at = qsizetype(m_digits.size()) - 1;
        for (; at >= m_first && m_digits[size_t(at)] == '9'; --at)
            m_digits[size_t(at)] = '0';
        if (at < m_first)
            m_digits[size_t(m_first = at)] = '1';
        else
            ++m_digits[size_t(at)];
    }

private:
    std::array<char, 20> m_digits{'0', '0', '0', '0', '0', '0', '0', '0', '0', '0',
                                  '0', '0', '0', '0', '0', '0', '0', '0', '0', '0'};
    qsizetype m_first = 19;
};

// Writes Item<number>=, then value as UTF-8 (in quotation marks if needed, line breaks as
// blanks) at out, which has itemRoom() bytes; returns the end, and where the "=" went.
char *encodeItem(char *out, const ItemNumber &number, const QString &value, qsizetype &equals)
{
    char *const start = out;
    // NOLINTNEXTLINE(bugprone-not-null-terminated-result): the key's first bytes, no C string
    std::memcpy(out, "Item", 4);
    const QByteArrayView digits = number.digits();
    std::memcpy(out + 4, digits.data(), size_t(digits.size()));
    out += 4 + digits.size();
    equals = out - start;
    *out++ = '=';
    const bool quoted = needsQuoting(value);
    if (quoted)
        *out++ = '"';
    char *const valueStart = out;
    out = TextEncoding::appendAsciiLine(out, value);
    if (!out) {
        // Not ASCII: toUtf8 decides, as for every other write (a lone surrogate gives "?").
        const QByteArray utf8 = value.toUtf8();
        std::memcpy(valueStart, utf8.constData(), size_t(utf8.size()));
        out = valueStart + utf8.size();
        std::replace_if(
            valueStart, out, [](char c) { return c == '\r' || c == '\n'; }, ' ');
    }
    if (quoted)
        *out++ = '"';
    return out;
}

// Where the "=" is on a line that begins with the key Item<number> exactly as the writer writes
// it, with nothing around the key; -1 on any other line.
qsizetype writtenItemEquals(QByteArrayView text, const ItemNumber &number)
{
    const QByteArrayView digits = number.digits();
    const qsizetype equals = 4 + digits.size();
    if (text.size() <= equals || text[equals] != '=' || std::memcmp(text.data(), "Item", 4) != 0 ||
        std::memcmp(text.data() + 4, digits.data(), size_t(digits.size())) != 0)
        return -1;
    return equals;
}

// How many lines a list has whose Count reads countText and whose section holds distinctKeys
// keys; nothing when the list is not to be read.
std::optional<qsizetype> listLength(const QString &section, const QString &countText,
                                    qsizetype distinctKeys)
{
    const qsizetype stored = SettingKinds::readInteger(countText);
    if (!SettingKinds::parseInteger(SettingKinds::trimBlanks(countText)))
        qCWarning(lcSettings, "Could not restore setting [%s] %s from \"%s\" (not a valid int)",
                  qUtf8Printable(section), qUtf8Printable(SettingKeys::count),
                  qUtf8Printable(countText.left(60)));
    if (stored <= 0)
        return std::nullopt;
    return std::min(stored, distinctKeys + missingItemsAllowed);
}

} // namespace

// The common case straight from the file's bytes, each value decoded once: the section's keys
// are Count and Item0, Item1, ... in this order, any of them perhaps repeated (the first
// counts). False for any other section, which is then read line by line.
bool IniLineModel::readItemsInOrder(const Line &body, QStringList &values,
                                    std::optional<QString> &countText) const
{
    const char *const end = bytesOf(body).data() + body.length;
    // Every item's value with its end mark fits in the section's bytes: its key has an "=".
    TextArena arena(body.length);
    ItemNumber next; // the number of the item that comes next, as the writer writes it
    const auto addItem = [&](QByteArrayView afterEquals) {
        values.append(arena.decode(IniBytes::unquotedValue(afterEquals)));
        next.next();
    };
    for (const char *line = bytesOf(body).data(); line < end;) {
        const char *const stop = IniBytes::lineStop(line, end);
        const QByteArrayView text(line, stop);
        line = IniBytes::nextLine(stop, end);
        if (const qsizetype equals = writtenItemEquals(text, next); equals > 0) {
            addItem(text.sliced(equals + 1));
            continue;
        }
        const qsizetype equals = text.indexOf('=');
        if (equals < 0 || IniBytes::trimmedFront(text).startsWith(';'))
            continue;
        const QByteArrayView key = trimmedBytes(text.first(equals));
        const qsizetype number = itemNumber(key);
        if (number == values.size()) {
            addItem(text.sliced(equals + 1));
        } else if (number < 0 && equalsIgnoringAsciiCase(key, "count")) {
            if (!countText) {
                countText = IniBytes::valueText(text.sliced(equals + 1));
                // Room for the lines that the rest of the section can hold at most.
                values.reserve(std::clamp<qsizetype>(SettingKinds::readInteger(*countText), 0,
                                                     (end - line) / 7 + 1));
            }
        } else if (number < 0 || number > values.size()) {
            return false;
        }
    }
    return true;
}

std::optional<QStringList> IniLineModel::readList(const QString &section) const
{
    const Section *found = findSection(section);
    if (!found)
        return std::nullopt;
    QStringList values;
    std::optional<QString> countText;
    if (found->body && readItemsInOrder(*found->body, values, countText)) {
        const std::optional<qsizetype> length = listLength(
            section, countText.value_or(QStringLiteral("0")), values.size() + bool(countText));
        if (!length)
            return std::nullopt;
        values.resize(*length);
        return values;
    }
    ensureLines(*found);
    // One pass finds the first line of Count and of each item, and counts the distinct keys.
    qsizetype keyLines = 0;
    for (const Line &line : found->lines)
        keyLines += line.equals >= 0;
    std::vector<qsizetype> items(size_t(keyLines + missingItemsAllowed), -1);
    const Line *count = nullptr;
    qsizetype distinctKeys = 0;
    QSet<IniName> otherKeys;
    for (const Line &line : found->lines) {
        if (line.equals < 0)
            continue;
        const QByteArrayView key = trimmedBytes(keyOf(line));
        const qsizetype number = itemNumber(key);
        if (number >= 0 && number < qsizetype(items.size())) {
            if (items[size_t(number)] < 0) {
                items[size_t(number)] = &line - found->lines.data();
                ++distinctKeys;
            }
        } else if (number < 0 && equalsIgnoringAsciiCase(key, "count")) {
            if (!count) {
                count = &line;
                ++distinctKeys;
            }
        } else {
            const qsizetype before = otherKeys.size();
            otherKeys.insert(keyName(key));
            distinctKeys += otherKeys.size() - before;
        }
    }
    const std::optional<qsizetype> lineCount =
        listLength(section, count ? valueOf(*count) : QStringLiteral("0"), distinctKeys);
    if (!lineCount)
        return std::nullopt;
    QStringList lines;
    lines.reserve(*lineCount);
    for (qsizetype i = 0; i < *lineCount; ++i) {
        const qsizetype at = items[size_t(i)];
        lines.append(at < 0 ? QString() : valueOf(found->lines[size_t(at)]));
    }
    return lines;
}

void IniLineModel::writeList(const QString &section, const QStringList &lines)
{
    eraseSection(section);
    if (lines.isEmpty())
        return;
    // The section is new and empty, so every line goes at its end and no key repeats.
    Section &target = sectionForWriting(section);
    target.keyIndex.reset();
    target.list = lines;
}

void IniLineModel::writeList(IniOutput &output, const QStringList &lines)
{
    output.add(countLine(lines.size()));
    output.add(lineEnd);
    qsizetype equals;
    ItemNumber number;
    for (qsizetype i = 0; i < lines.size(); ++i, number.next()) {
        const QString &value = lines.at(i);
        char *out =
            encodeItem(output.room(itemRoom(value) + lineEnd.size()), number, value, equals);
        *out++ = '\r';
        *out++ = '\n';
        output.advance(out);
    }
}

void IniLineModel::encodeList(const Section &section) const
{
    if (!section.list)
        return;
    const QStringList lines = std::move(*section.list);
    section.list.reset();
    section.lines.reserve(size_t(lines.size()) + 1);
    section.lines.push_back(appendLine(countLine(lines.size()), SettingKeys::count.size()));
    ItemNumber number;
    for (const QString &value : lines) {
        Line line;
        char *const start = reserveText(itemRoom(value), line);
        endText(line, encodeItem(start, number, value, line.equals));
        number.next();
        section.lines.push_back(line);
    }
    section.lastKeyLine = qsizetype(section.lines.size()) - 1;
}
