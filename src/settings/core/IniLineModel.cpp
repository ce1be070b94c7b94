/*
 * Keeps an INI text as spans of bytes rather than as strings. Parsing puts the file's bytes in the
 * first block of m_text and cuts them into a preamble and sections; a section's body can stay one
 * span until a key lookup or an edit splits it. Lookups go from the section index to a section,
 * then through its key index to a line. Edits append new text to later blocks and point the line
 * there. Splitting and indexing happen inside const methods, on mutable members, so even reads
 * from two threads at once must be kept apart.
 */
#include "IniLineModel.h"

#include "DurableCommit.h"
#include "IniBytes.h"
#include "IniOutput.h"
#include "TextEncoding.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

using IniBytes::isBlank;
using IniBytes::keyName;
using IniBytes::lineStop;
using IniBytes::needsQuoting;
using IniBytes::nextLine;
using IniBytes::trimmedBytes;
using IniBytes::trimmedFront;

namespace {

constexpr QByteArrayView byteOrderMark("\xEF\xBB\xBF");
// Spans leave out their line ends, so a save ends each line with these two bytes, whatever ended
// it in the file.
constexpr QByteArrayView lineEnd("\r\n");

// Keeps the first occurrence: of duplicate keys and sections, the first one counts.
void insertFirst(QHash<IniName, qsizetype> &index, const IniName &name, qsizetype position)
{
    if (!index.contains(name))
        index.insert(name, position);
}

// Each character is replaced by itself, so "a\r\nb" becomes "a", two blanks and "b".
QString withoutLineBreaks(QString value)
{
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

// The least capacity of a block for added text, 1 MiB; a longer line gets a block of its own size.
constexpr qsizetype textBlock = qsizetype(1) << 20;

const char *findByte(const char *from, const char *end, char byte)
{
    const void *found = std::memchr(from, byte, size_t(end - from));
    return found ? static_cast<const char *>(found) : end;
}

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// A line that may start a section: its first non-blank character is "[" and it holds a "]".
struct HeaderLine {
    const char *begin;
    const char *stop;
};

// The next such line that begins at or after from (itself the beginning of a line); lines begin
// at fileStart or after a line end. Found by its "[", which is rare elsewhere in a file.
std::optional<HeaderLine> nextHeader(const char *fileStart, const char *from, const char *end)
{
    for (const char *bracket = from; (bracket = findByte(bracket, end, '[')) != end; ++bracket) {
        const char *begin = bracket;
        // Walks back over the blanks before the bracket, but not across a line end into the line
        // above.
        while (begin > fileStart && isBlank(begin[-1]) && !isLineEnd(begin[-1]))
            --begin;
        // Something other than blanks stands before the bracket, as in "a=[1]", so this is no
        // header.
        if (begin > fileStart && !isLineEnd(begin[-1]))
            continue;
        const char *stop = lineStop(bracket, end);
        // Without a "]" on the same line the text stays an ordinary line, the same rule that
        // addLine applies.
        if (std::memchr(bracket, ']', size_t(stop - bracket)))
            return HeaderLine{begin, stop};
    }
    return std::nullopt;
}

} // namespace

// The model is const here, so isModified stays as it was until setSaved is called.
bool IniLineModel::save(QIODevice &device, int &error) const
{
    IniOutput output(device, error);
    write(output);
    return output.finish();
}

QByteArray IniLineModel::toBytes() const
{
    IniOutput output;
    write(output);
    output.finish();
    return output.bytes();
}

void IniLineModel::write(IniOutput &output) const
{
    const auto addLine = [&](const Line &line) {
        output.add(bytesOf(line));
        output.add(lineEnd);
    };
    if (m_hasByteOrderMark)
        output.add(byteOrderMark);
    for (const Line &line : m_preamble)
        addLine(line);
    // A section holds its content in one form at a time, as list, body or lines, so at most one of
    // the three steps below writes anything.
    for (const Section &section : m_sections) {
        addLine(section.header);
        if (section.list)
            writeList(output, *section.list);
        if (section.body) {
            // A body always lies in the first block, the one with the file's bytes, so its block
            // number is not looked at.
            const char *const text = m_text.front().constData() + section.body->offset;
            IniBytes::forEachLine(text, text + section.body->length,
                                  [&](const char *begin, const char *stop) {
                                      output.add(QByteArrayView(begin, stop));
                                      output.add(lineEnd);
                                  });
        }
        for (const Line &line : section.lines)
            addLine(line);
    }
}

QString IniLineModel::readString(const QString &section, const QString &key,
                                 const QString &defaultValue) const
{
    const Line *line = findLine(section, key);
    return line ? valueOf(*line) : defaultValue;
}

void IniLineModel::writeString(const QString &section, const QString &key, const QString &value)
{
    const QString text = withoutLineBreaks(value);
    // Line breaks are gone by now, so the value cannot spill into a second line of the file.
    setRawValue(section, key, needsQuoting(text) ? ('"' + text + '"').toUtf8() : text.toUtf8());
}

void IniLineModel::eraseSection(const QString &section)
{
    m_modified = true;
    const IniName name(section);
    // Every section of this name goes, not just the first; otherwise a later duplicate would
    // become the first and its old keys would turn up in reads.
    std::erase_if(m_sections, [&](const Section &s) { return IniName(s.name) == name; });
    rebuildSectionIndex();
}

void IniLineModel::eraseKey(const QString &section, const QString &key)
{
    const Section *found = findSection(section);
    if (!found)
        return;
    Section &target = m_sections[size_t(found - m_sections.data())];
    // Keys still inside an unsplit body or list would be missed without this.
    ensureLines(target);
    const IniName name = keyName(key.toUtf8());
    const size_t before = target.lines.size();
    std::erase_if(target.lines, [&](const Line &line) {
        // All duplicates of the key go: with "a=1" and "a=2", removing just the first would make 2
        // the value that is read. The test of equals comes first because keyOf needs a position.
        return line.equals >= 0 && keyName(keyOf(line)) == name;
    });
    if (target.lines.size() == before)
        return;
    m_modified = true;
    // The positions behind a removed line have shifted; keyIndexOf builds the index anew when it
    // is next needed.
    target.keyIndex.reset();
    target.lastKeyLine = -1;
    for (qsizetype i = 0; i < qsizetype(target.lines.size()); ++i) {
        if (target.lines[size_t(i)].equals >= 0)
            target.lastKeyLine = i;
    }
}

bool IniLineModel::hasSection(const QString &section) const
{
    return findSection(section) != nullptr;
}

QStringList IniLineModel::sectionNames() const
{
    QStringList names;
    for (const Section &section : m_sections) {
        // Duplicate sections stay in m_sections for saving, but the index leads to the first, so
        // comparing addresses lists each name once.
        if (findSection(section.name) == &section)
            names.append(section.name);
    }
    return names;
}

QStringList IniLineModel::keyNames(const QString &section) const
{
    QStringList names;
    const Section *found = findSection(section);
    if (!found)
        return names;
    // Must come before the loop: it splits the section, and until then lines may be empty.
    const QHash<IniName, qsizetype> &index = keyIndexOf(*found);
    for (qsizetype i = 0; i < qsizetype(found->lines.size()); ++i) {
        const Line &line = found->lines[size_t(i)];
        if (line.equals < 0)
            continue;
        const QByteArrayView key = keyOf(line);
        // Lists a key at its first line alone: "a=1", "b=2", "a=3" gives a, b.
        if (index.value(keyName(key), -1) == i)
            names.append(TextEncoding::fromUtf8(trimmedBytes(key)));
    }
    return names;
}

qsizetype IniLineModel::keyCount(const QString &section) const
{
    const Section *found = findSection(section);
    return found ? keyIndexOf(*found).size() : 0;
}

void IniLineModel::clear()
{
    m_hasByteOrderMark = false;
    m_modified = false;
    // One empty block remains, because the first block is reserved for the file's bytes and code
    // here calls front() on it.
    m_text.assign(1, QByteArray());
    m_preamble.clear();
    m_sections.clear();
    m_sectionIndex.clear();
}

// Replaces the blocks but adds to the preamble, the sections and their index, so these must be
// empty on entry, as clear leaves them.
void IniLineModel::parse(QByteArray bytes)
{
    // The mark of a UTF-16 file is gone in its UTF-8 text; a U+FEFF there is a character.
    qsizetype start = 0;
    if (std::optional<QByteArray> fromUtf16 = TextEncoding::utf16ToUtf8(bytes)) {
        // The text is kept as UTF-8 from here on, and a save writes it so, with a UTF-8 mark in
        // front.
        m_hasByteOrderMark = true;
        bytes = std::move(*fromUtf16);
    } else {
        m_hasByteOrderMark = bytes.startsWith(byteOrderMark);
        start = m_hasByteOrderMark ? byteOrderMark.size() : 0;
    }
    m_text.clear();
    m_text.push_back(std::move(bytes));
    // Offsets count from the start of the block, mark included, while lines begin at fileStart
    // behind it. The mark is thus part of no line, and write adds it separately.
    const char *const begin = m_text.front().constData();
    const char *const end = begin + m_text.front().size();
    const char *const fileStart = begin + start;
    if (!TextEncoding::isValidUtf8(m_text.front())) {
        parseLines(fileStart, end);
        return;
    }
    // Valid UTF-8 throughout: only the section headers are found now, and each section keeps its
    // lines as the file's bytes until they are needed (ensureLines).
    const char *body = fileStart;
    // Hands over what lies between the last header and stop: lines of the preamble while there is
    // no section, else one span for the last section. In "x=1\r\n[a]\r\nk=2\r\n" the header is at
    // offset 5 and the body of a is offset 10, length 5.
    const auto endBody = [&](const char *stop) {
        if (m_sections.empty())
            IniBytes::forEachLine(body, stop, [&](const char *line, const char *lineEnd) {
                addLine(Line{line - begin, lineEnd - line, -1, 0});
            });
        else if (stop > body)
            m_sections.back().body = Line{body - begin, stop - body, -1, 0};
    };
    while (const std::optional<HeaderLine> header = nextHeader(fileStart, body, end)) {
        // Must run before addLine, while the last section is still the one that this body belongs
        // to.
        endBody(header->begin);
        addLine(Line{header->begin - begin, header->stop - header->begin, -1, 0});
        body = nextLine(header->stop, end);
    }
    endBody(end);
}

// The lines of a file that is not all UTF-8: the line spans first, then the lines that are not
// UTF-8 are converted into blocks of their own. Where a line may start a section is noted on the
// way, so that each section's lines can be reserved at once.
void IniLineModel::parseLines(const char *at, const char *end)
{
    const char *const begin = m_text.front().constData();
    std::vector<Line> lines;
    std::vector<size_t> notUtf8;
    std::vector<size_t> headers;
    IniBytes::forEachLine(at, end, [&](const char *line, const char *stop) {
        lines.push_back(Line{line - begin, stop - line, -1, 0});
        if (trimmedFront(QByteArrayView(line, stop)).startsWith('['))
            headers.push_back(lines.size() - 1);
        // Tested line by line, so one bad line does not change how the others are read.
        if (!TextEncoding::isValidUtf8(QByteArrayView(line, stop)))
            notUtf8.push_back(lines.size() - 1);
    });
    // The converted text can be longer, so it cannot go back in place: "a=" and the byte E9 are
    // three bytes, and become four with C3 A9.
    for (const size_t index : notUtf8)
        lines[index] = appendLine(TextEncoding::windows1252ToUtf8(bytesOf(lines[index])), -1);
    addLines(lines, std::move(headers));
}

// Adds the lines in order; headers holds the lines that may start a section, in order.
void IniLineModel::addLines(const std::vector<Line> &lines, std::vector<size_t> headers)
{
    // An end mark, so that the last section reserves up to the end and the search below always
    // stops.
    headers.push_back(lines.size());
    auto nextHeader = headers.cbegin();
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t sections = m_sections.size();
        addLine(lines[i]);
        if (m_sections.size() == sections)
            continue;
        // Also passes noted lines that made no section, such as a "[" without "]".
        while (*nextHeader <= i)
            ++nextHeader;
        // With headers at 0 and 4 among 10 lines, the sections reserve 3 and 5 lines.
        m_sections.back().lines.reserve(*nextHeader - i - 1);
    }
}

void IniLineModel::addLine(const Line &span)
{
    const QByteArrayView text = bytesOf(span);
    const QByteArrayView content = trimmedFront(text);
    if (content.startsWith('[')) {
        const qsizetype close = content.indexOf(']');
        if (close > 0) {
            Section section;
            section.header = span;
            // For "[ a ] x" the name is "a"; the span still covers the whole line, so the rest is
            // saved too.
            section.name = TextEncoding::fromUtf8(trimmedBytes(content.sliced(1, close - 1)));
            insertFirst(m_sectionIndex, IniName(section.name), qsizetype(m_sections.size()));
            m_sections.push_back(std::move(section));
            return;
        }
    }
    // Lines before the first section are kept for saving; no lookup reaches them.
    if (m_sections.empty()) {
        Line line = span;
        line.equals = content.startsWith(';') ? -1 : text.indexOf('=');
        m_preamble.push_back(line);
        return;
    }
    addBodyLine(m_sections.back(), span);
}

void IniLineModel::addBodyLine(const Section &section, const Line &span) const
{
    const QByteArrayView text = bytesOf(span);
    Line line = span;
    // "; a=1" is a comment and no key, despite its "=". For "a=b=c" the first "=" counts, so the
    // value is "b=c".
    line.equals = trimmedFront(text).startsWith(';') ? -1 : text.indexOf('=');
    section.lines.push_back(line);
    if (line.equals >= 0)
        section.lastKeyLine = qsizetype(section.lines.size()) - 1;
}

void IniLineModel::ensureLines(const Section &section) const
{
    encodeList(section);
    if (!section.body)
        return;
    const char *const begin = m_text.front().constData();
    const char *const text = begin + section.body->offset;
    IniBytes::forEachLine(text, text + section.body->length,
                          [&](const char *line, const char *stop) {
                              addBodyLine(section, Line{line - begin, stop - line, -1, 0});
                          });
    // write puts out both body and lines, so a body left here would be saved twice, and split
    // again at the next access.
    section.body.reset();
}

IniLineModel::Line IniLineModel::appendLine(QByteArrayView text, qsizetype equals) const
{
    Line line;
    char *out = reserveText(text.size(), line);
    // An empty view may have a null pointer, which memcpy must not get even for zero bytes.
    if (!text.isEmpty())
        std::memcpy(out, text.data(), size_t(text.size()));
    endText(line, out + text.size());
    line.equals = equals;
    return line;
}

// Room for size bytes at the end of the last block, or of a new one; line is placed there.
char *IniLineModel::reserveText(qsizetype size, Line &line) const
{
    // With fewer than two blocks there is just the file's own, which added text must not enter.
    // The capacity test keeps resize from moving bytes already placed.
    if (m_text.size() < 2 || m_text.back().capacity() - m_text.back().size() < size) {
        m_text.emplace_back();
        m_text.back().reserve(std::max(size, textBlock));
    }
    QByteArray &block = m_text.back();
    line.block = qsizetype(m_text.size()) - 1;
    line.offset = block.size();
    block.resize(line.offset + size);
    return block.data() + line.offset;
}

// The line's text ends at end: the rest of the room reserved is given back.
void IniLineModel::endText(Line &line, const char *end) const
{
    QByteArray &block = m_text[size_t(line.block)];
    line.length = end - (block.constData() + line.offset);
    block.resize(line.offset + line.length);
}

QByteArrayView IniLineModel::bytesOf(const Line &line) const
{
    return QByteArrayView(m_text[size_t(line.block)].constData() + line.offset, line.length);
}

QByteArrayView IniLineModel::keyOf(const Line &line) const
{
    return bytesOf(line).first(line.equals);
}

QString IniLineModel::valueOf(const Line &line) const
{
    return IniBytes::valueText(bytesOf(line).sliced(line.equals + 1));
}

const QHash<IniName, qsizetype> &IniLineModel::keyIndexOf(const Section &section) const
{
    // Comes first because the index holds positions in lines, which splitting fills.
    ensureLines(section);
    if (!section.keyIndex) {
        QHash<IniName, qsizetype> index;
        for (qsizetype i = 0; i < qsizetype(section.lines.size()); ++i) {
            const Line &line = section.lines[size_t(i)];
            if (line.equals >= 0)
                insertFirst(index, keyName(keyOf(line)), i);
        }
        section.keyIndex = std::move(index);
    }
    return *section.keyIndex;
}

void IniLineModel::rebuildSectionIndex()
{
    m_sectionIndex.clear();
    // Runs backwards so that the first occurrence is inserted last and wins: for a, b, a the index
    // ends with a at 0 and b at 1.
    for (qsizetype i = qsizetype(m_sections.size()) - 1; i >= 0; --i)
        m_sectionIndex.insert(IniName(m_sections[size_t(i)].name), i);
}

const IniLineModel::Section *IniLineModel::findSection(const QString &section) const
{
    const qsizetype index = m_sectionIndex.value(IniName(section), -1);
    // Points into m_sections, so it holds only until a section is added or erased.
    return index < 0 ? nullptr : &m_sections[size_t(index)];
}

const IniLineModel::Line *IniLineModel::findLine(const QString &section, const QString &key) const
{
    const Section *found = findSection(section);
    if (!found)
        return nullptr;
    const qsizetype index = keyIndexOf(*found).value(IniName(key), -1);
    return index < 0 ? nullptr : &found->lines[size_t(index)];
}

IniLineModel::Section &IniLineModel::sectionForWriting(const QString &section)
{
    if (const Section *found = findSection(section))
        return m_sections[size_t(found - m_sections.data())];
    Section created;
    created.name = section;
    created.header = appendLine('[' + withoutLineBreaks(section).toUtf8() + ']', -1);
    // A new section has no keys, so its empty index is already complete.
    created.keyIndex.emplace();
    m_sectionIndex.insert(IniName(section), qsizetype(m_sections.size()));
    m_sections.push_back(std::move(created));
    return m_sections.back();
}

void IniLineModel::setRawValue(const QString &section, const QString &key, const QByteArray &value)
{
    m_modified = true;
    Section &target = sectionForWriting(section);
    // Called for its effect: it splits the section and fills keyIndex, which is dereferenced next.
    keyIndexOf(target);
    QHash<IniName, qsizetype> &index = *target.keyIndex;
    const qsizetype existing = index.value(IniName(key), -1);
    if (existing >= 0) {
        Line &line = target.lines[size_t(existing)];
        const QByteArray name = trimmedBytes(keyOf(line)).toByteArray();
        // The key keeps its spelling but loses the blanks around it: " Size = 1" set to 2 becomes
        // "Size=2". Its position is unchanged, so the index stays right; the old bytes remain in
        // their block.
        line = appendLine(name + '=' + value, name.size());
        return;
    }
    const QString cleanKey = withoutLineBreaks(key);
    const QByteArray name = cleanKey.toUtf8();
    // Right below the last key, so comments and empty lines that end the section stay at its end.
    // Without any key, -1 + 1 gives 0, just below the header.
    const qsizetype at = target.lastKeyLine + 1;
    target.lines.insert(target.lines.begin() + at, appendLine(name + '=' + value, name.size()));
    // The lines that the insertion moved down hold no keys, so the other positions in the index
    // are still right.
    insertFirst(index, IniName(cleanKey), at);
    target.lastKeyLine = at;
}
