/*
 * Reads the faces of a TrueType/OpenType font or collection and renames their families by
 * appending to the file rather than rebuilding it. Both jobs start alike: faceOffsets() finds the
 * table directories, and directoryAt() checks each one and notes its name and OS/2 records.
 * Reading then decodes the name table and picks the best record for each name. Renaming edits the
 * decoded table, serialises it, appends it and points a table record at it. Offsets come straight
 * from the file, so fits() has to come before u16(), u32() or sliced().
 */
#include "SfntFile.h"

#include <QHash>
#include <QtEndian>

#include <algorithm>
#include <tuple>

namespace SfntFile {
namespace {

// Packs four characters into the number that u32() reads from the same bytes in a file, so tags
// compare as integers: "name" becomes 0x6E616D65. The array has five elements because of the
// literal's closing zero.
constexpr quint32 tag(const char (&name)[5])
{
    return quint32(quint8(name[0])) << 24 | quint32(quint8(name[1])) << 16 |
           quint32(quint8(name[2])) << 8 | quint32(quint8(name[3]));
}

constexpr quint32 trueTypeVersion = 0x00010000;
constexpr quint32 nameTag = tag("name");
constexpr quint32 os2Tag = tag("OS/2");
constexpr quint16 familyId = 1;
constexpr quint16 subfamilyId = 2;
constexpr quint16 typographicFamilyId = 16;
constexpr quint16 typographicSubfamilyId = 17;
constexpr quint16 wwsFamilyId = 21;
constexpr quint16 windowsPlatform = 3;
constexpr quint16 windowsUnicodeBmp = 1;
constexpr quint16 windowsEnglishUs = 0x409;
// More faces than any real collection holds; a larger count is damage.
constexpr quint32 maxFaces = 4096;

// Whether length bytes from offset lie within the data. The length is compared with what is left
// after the offset, as adding the two could wrap around: with 100 bytes, offset 96 and length 8,
// only 4 are left, so it does not fit.
bool fits(QByteArrayView data, quint64 offset, quint64 length)
{
    const auto size = quint64(data.size());
    return offset <= size && length <= size - offset;
}

// Reads without a bounds check: the caller must have shown with fits() that both bytes are there.
// The position need not be aligned.
quint16 u16(QByteArrayView data, quint64 at)
{
    return qFromBigEndian<quint16>(data.data() + at);
}

quint32 u32(QByteArrayView data, quint64 at)
{
    return qFromBigEndian<quint32>(data.data() + at);
}

void putU16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToBigEndian(value, bytes);
    out.append(bytes, 2);
}

struct TableRecord {
    quint32 offset = 0;
    quint32 length = 0;
    qsizetype recordAt = 0;
};

// Bytes [begin, end) of the file.
struct Span {
    quint64 begin = 0;
    quint64 end = 0;

    // Ranges that only touch do not overlap: [12, 16) and [16, 20) share no byte.
    bool overlaps(Span other) const { return begin < other.end && other.begin < end; }
};

struct FaceDirectory {
    // The directory itself: its header and its table records.
    Span span;
    // Every table it lists, whether or not it lies within the file.
    QList<Span> tables;
    std::optional<TableRecord> name;
    std::optional<TableRecord> os2;
};

// Where each face's table directory starts. A single font has one, at 0; a collection has a count
// at byte 8 and a 32-bit offset per face from byte 12, so two faces need 20 bytes. The offsets
// themselves are checked later, by directoryAt().
std::optional<QList<quint32>> faceOffsets(QByteArrayView font)
{
    switch (formatOf(font)) {
    case Format::Sfnt:
        return QList<quint32>{0};
    case Format::Collection: {
        if (!fits(font, 0, 12))
            return std::nullopt;
        const quint32 count = u32(font, 8);
        if (count == 0 || count > maxFaces || !fits(font, 12, quint64(count) * 4))
            return std::nullopt;
        QList<quint32> offsets;
        for (quint32 i = 0; i < count; ++i)
            offsets.append(u32(font, 12 + quint64(i) * 4));
        return offsets;
    }
    default:
        return std::nullopt;
    }
}

// Reads the directory at the offset: a 12-byte header, then 16 bytes per table, so 10 tables make
// a span of 172 bytes. A directory that does not fit in the file is refused, but the tables it
// lists are not checked here, so a font with one bad table can still be read.
std::optional<FaceDirectory> directoryAt(QByteArrayView font, quint32 at)
{
    if (!fits(font, at, 12))
        return std::nullopt;
    const quint32 version = u32(font, at);
    if (version != trueTypeVersion && version != tag("OTTO") && version != tag("true"))
        return std::nullopt;
    const quint16 count = u16(font, at + 4);
    if (!fits(font, at + 12, quint64(count) * 16))
        return std::nullopt;
    FaceDirectory directory;
    directory.span = {at, at + 12 + quint64(count) * 16};
    for (quint16 i = 0; i < count; ++i) {
        const quint64 record = at + 12 + quint64(i) * 16;
        const TableRecord table{u32(font, record + 8), u32(font, record + 12), qsizetype(record)};
        // The end is worked out in 64 bits, since a 32-bit offset plus a 32-bit length could wrap
        // and hide an overlap from entriesAreFree().
        directory.tables.append({table.offset, quint64(table.offset) + table.length});
        if (u32(font, record) == nameTag && !directory.name)
            directory.name = table;
        else if (u32(font, record) == os2Tag && !directory.os2)
            directory.os2 = table;
    }
    return directory;
}

struct NameRecord {
    quint16 platform = 0;
    quint16 encoding = 0;
    quint16 language = 0;
    quint16 nameId = 0;
    QByteArray bytes;
};

struct NameTable {
    quint16 format = 0;
    QList<NameRecord> records;
    QList<QByteArray> languageTags;
};

// Records whose text lies outside the table are left out; a table whose own
// header or record array does not fit is damaged.
std::optional<NameTable> parseNameTable(QByteArrayView table)
{
    if (!fits(table, 0, 6))
        return std::nullopt;
    NameTable parsed;
    parsed.format = u16(table, 0);
    const quint16 count = u16(table, 2);
    const quint16 storage = u16(table, 4);
    if (parsed.format > 1 || !fits(table, 6, quint64(count) * 12))
        return std::nullopt;
    // Text offsets count from the storage area, not from the table's start: with storage at 42,
    // offset 10 and length 8 it copies bytes 52 to 59.
    auto text = [&](quint64 offset, quint64 length) -> std::optional<QByteArray> {
        if (!fits(table, quint64(storage) + offset, length))
            return std::nullopt;
        return table.sliced(qsizetype(storage + offset), qsizetype(length)).toByteArray();
    };
    for (quint16 i = 0; i < count; ++i) {
        const quint64 at = 6 + quint64(i) * 12;
        NameRecord record{
            u16(table, at), u16(table, at + 2), u16(table, at + 4), u16(table, at + 6), {}};
        if (const auto bytes = text(u16(table, at + 10), u16(table, at + 8))) {
            record.bytes = *bytes;
            parsed.records.append(record);
        }
    }
    if (parsed.format == 1) {
        const quint64 tagsAt = 6 + quint64(count) * 12;
        if (!fits(table, tagsAt, 2))
            return std::nullopt;
        const quint16 tags = u16(table, tagsAt);
        if (!fits(table, tagsAt + 2, quint64(tags) * 4))
            return std::nullopt;
        for (quint16 i = 0; i < tags; ++i) {
            const quint64 at = tagsAt + 2 + quint64(i) * 4;
            // An unreadable tag still takes up its place, because records refer to language tags
            // by their position in this list.
            parsed.languageTags.append(text(u16(table, at + 2), u16(table, at)).value_or(""));
        }
    }
    return parsed;
}

// The text of a name record, empty for an encoding it cannot decode, which makes bestName() and
// faceFrom() pass the record over. Unicode and Windows names are read as UTF-16, two bytes a unit;
// an odd last byte is dropped.
QString decodeName(const NameRecord &record)
{
    if (record.platform == 0 || record.platform == windowsPlatform) {
        QString text;
        text.reserve(record.bytes.size() / 2);
        for (qsizetype i = 0; i + 1 < record.bytes.size(); i += 2)
            text.append(QChar(u16(record.bytes, quint64(i))));
        return text;
    }
    if (record.platform == 1 && record.encoding == 0) {
        QString text;
        // Mac Roman agrees with ASCII only below 0x80; a higher byte becomes the replacement
        // character, so 43 61 66 8E comes out as "Caf" and one such character.
        for (const char byte : record.bytes)
            text.append(quint8(byte) < 0x80 ? QChar(QLatin1Char(byte))
                                            : QChar(QChar::ReplacementCharacter));
        return text;
    }
    return {};
}

// Lower is better: English on Windows, then any Windows or Unicode name, then Mac.
int preference(const NameRecord &record)
{
    if (record.platform == windowsPlatform)
        return record.language == windowsEnglishUs ? 0 : 1;
    if (record.platform == 0)
        return 2;
    return record.language == 0 ? 3 : 4;
}

// The best-ranked readable name with this ID, or an empty string. bestRank starts above the worst
// rank, 4, and a record has to beat it strictly, so the earlier of two equals stays.
QString bestName(const NameTable &table, quint16 nameId)
{
    QString best;
    int bestRank = 100;
    for (const NameRecord &record : table.records) {
        if (record.nameId != nameId || preference(record) >= bestRank)
            continue;
        const QString name = decodeName(record).trimmed();
        // A record that decodes to nothing does not take the rank, so a worse-ranked but readable
        // one can still win.
        if (!name.isEmpty()) {
            best = name;
            bestRank = preference(record);
        }
    }
    return best;
}

Face faceFrom(const NameTable &table)
{
    Face face;
    face.hasNameTable = true;
    face.family = bestName(table, typographicFamilyId);
    if (face.family.isEmpty())
        face.family = bestName(table, familyId);
    for (const NameRecord &record : table.records) {
        if (record.nameId != familyId && record.nameId != typographicFamilyId)
            continue;
        const QString name = decodeName(record).trimmed();
        if (!name.isEmpty() && !face.familyNames.contains(name))
            face.familyNames.append(name);
    }
    return face;
}

// Weight, width and slope from the OS/2 table; without one, the subfamily name.
QString styleOf(QByteArrayView font, const FaceDirectory &directory, const NameTable *names)
{
    constexpr quint64 fsSelectionAt = 62;
    // The table must reach past the two selection bytes at 62, which takes at least 64 bytes, and
    // lie within the file; otherwise the names decide.
    if (const auto &os2 = directory.os2;
        os2 && os2->length >= fsSelectionAt + 2 && fits(font, os2->offset, os2->length)) {
        const quint16 selection = u16(font, os2->offset + fsSelectionAt);
        // Bit 0 marks italic and bit 9 oblique; either counts as sloped. Weight 700, width 5 and a
        // selection of 0x0021 give "weight 700, width 5, sloped".
        const bool sloped = selection & (1u << 0 | 1u << 9);
        return QStringLiteral("weight %1, width %2%3")
            .arg(u16(font, os2->offset + 4))
            .arg(u16(font, os2->offset + 6))
            .arg(sloped ? QStringLiteral(", sloped") : QString());
    }
    if (!names)
        return {};
    QString subfamily = bestName(*names, typographicSubfamilyId);
    if (subfamily.isEmpty())
        subfamily = bestName(*names, subfamilyId);
    return subfamily.toCaseFolded();
}

// A table that lies outside the file is treated like one that cannot be parsed: readFaces() then
// leaves the names empty, and renamed() builds a new table.
std::optional<NameTable> nameTableOf(QByteArrayView font, const TableRecord &record)
{
    if (!fits(font, record.offset, record.length))
        return std::nullopt;
    return parseNameTable(font.sliced(record.offset, record.length));
}

QByteArray utf16BigEndian(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text)
        putU16(bytes, c.unicode());
    return bytes;
}

NameRecord windowsName(quint16 nameId, const QString &text)
{
    return {windowsPlatform, windowsUnicodeBmp, windowsEnglishUs, nameId, utf16BigEndian(text)};
}

bool isFamilyRecord(const NameRecord &record)
{
    return record.nameId == familyId || record.nameId == typographicFamilyId ||
           record.nameId == wwsFamilyId;
}

// The name table with every family name replaced: one English Windows record
// for each kind of family name the table had. A damaged table is replaced by
// a family and a subfamily name.
NameTable renamed(std::optional<NameTable> table, const QString &family)
{
    if (!table)
        return NameTable{
            0, {windowsName(familyId, family), windowsName(subfamilyId, "Regular")}, {}};
    bool had[3] = {false, false, false};
    QList<NameRecord> kept;
    for (NameRecord &record : table->records) {
        if (!isFamilyRecord(record)) {
            kept.append(std::move(record));
            continue;
        }
        had[record.nameId == familyId ? 0 : record.nameId == typographicFamilyId ? 1 : 2] = true;
    }
    // The plain family name is written even when the table had none, while the other two kinds are
    // only replaced, not introduced.
    kept.append(windowsName(familyId, family));
    if (had[1])
        kept.append(windowsName(typographicFamilyId, family));
    if (had[2])
        kept.append(windowsName(wwsFamilyId, family));
    table->records = std::move(kept);
    return std::move(*table);
}

// The table's bytes. Identical texts are stored once; a record whose text
// would start beyond what a 16-bit offset reaches is left out, family names
// first so that they are never the ones left out.
QByteArray serialise(NameTable table)
{
    std::stable_sort(table.records.begin(), table.records.end(),
                     [](const NameRecord &a, const NameRecord &b) {
                         return isFamilyRecord(a) && !isFamilyRecord(b);
                     });
    QByteArray storage;
    QHash<QByteArray, quint16> stored;
    auto store = [&](const QByteArray &bytes) -> std::optional<quint16> {
        if (bytes.size() > 0xFFFF)
            return std::nullopt;
        if (const auto found = stored.constFind(bytes); found != stored.cend())
            return *found;
        // Only a text's start has to fit in 16 bits: one that starts at 65,535 may run on beyond
        // it.
        if (storage.size() > 0xFFFF)
            return std::nullopt;
        const auto offset = quint16(storage.size());
        stored.insert(bytes, offset);
        storage.append(bytes);
        return offset;
    };
    struct Placed {
        NameRecord record;
        quint16 offset;
    };
    QList<Placed> placed;
    for (NameRecord &record : table.records) {
        if (const auto offset = store(record.bytes))
            placed.append({std::move(record), *offset});
    }
    QList<std::pair<quint16, quint16>> tags;
    for (const QByteArray &tagText : std::as_const(table.languageTags))
        tags.append({quint16(tagText.size()), store(tagText).value_or(0)});
    // The name table format wants its records in this order. Sorting now does not upset the
    // offsets, which were settled above and travel with their records.
    std::sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) {
        return std::tie(a.record.platform, a.record.encoding, a.record.language, a.record.nameId) <
               std::tie(b.record.platform, b.record.encoding, b.record.language, b.record.nameId);
    });
    const quint16 format = table.format == 1 ? 1 : 0;
    // Also the offset at which the strings begin: three records in format 0 give 6 + 36 = 42, and
    // format 1 with one language tag adds 2 + 4, making 48.
    const qsizetype header = 6 + placed.size() * 12 + (format == 1 ? 2 + tags.size() * 4 : 0);
    // The strings' offset is 16 bits wide too.
    if (header > 0xFFFF)
        return {};
    // With a header of at most 65,535 bytes there are at most 5,460 records, so their count fits
    // in 16 bits as well. withFamilies() takes the empty result above as failure.
    QByteArray out;
    out.reserve(header + storage.size());
    putU16(out, format);
    putU16(out, quint16(placed.size()));
    putU16(out, quint16(header));
    for (const Placed &entry : std::as_const(placed)) {
        for (quint16 field :
             {entry.record.platform, entry.record.encoding, entry.record.language,
              entry.record.nameId, quint16(entry.record.bytes.size()), entry.offset})
            putU16(out, field);
    }
    if (format == 1) {
        putU16(out, quint16(tags.size()));
        for (const auto &[length, offset] : std::as_const(tags)) {
            putU16(out, length);
            putU16(out, offset);
        }
    }
    out.append(storage);
    return out;
}

// Sum of the table's big-endian 32-bit words, wrapping on overflow. Left-over bytes fill a last
// word from its high end, as if the table were padded with zeros: 00 00 00 01 80 gives 1 +
// 0x80000000 = 0x80000001.
quint32 checksum(QByteArrayView table)
{
    quint32 sum = 0;
    qsizetype i = 0;
    for (; i + 4 <= table.size(); i += 4)
        sum += u32(table, quint64(i));
    quint32 last = 0;
    for (int shift = 24; i < table.size(); ++i, shift -= 8)
        last |= quint32(quint8(table[i])) << shift;
    return sum + last;
}

// Appends the bytes at a four-byte boundary; their offset, or nothing when
// the file would outgrow 32-bit offsets.
std::optional<quint32> appendAligned(QByteArray &out, const QByteArray &bytes)
{
    // The outer remainder keeps an aligned size from getting four needless bytes: size 10 gets 2
    // zeros, size 12 none.
    out.append((4 - out.size() % 4) % 4, '\0');
    if (quint64(out.size()) + quint64(bytes.size()) > 0xFFFFFFFFu)
        return std::nullopt;
    const auto offset = quint32(out.size());
    out.append(bytes);
    return offset;
}

// Points a table record at the table stored at the offset.
void pointAt(char *record, const QByteArray &table, quint32 offset)
{
    qToBigEndian(checksum(table), record + 4);
    qToBigEndian(offset, record + 8);
    qToBigEndian(quint32(table.size()), record + 12);
}

// A face's entry in a collection's header: the offset of its directory.
Span entryOf(qsizetype face)
{
    return {12 + quint64(face) * 4, 16 + quint64(face) * 4};
}

// A renamed face of a collection gets a directory of its own, so its entry in
// the header changes. That is safe when no directory that stays in use and no
// table of any face lies on those bytes, as none does in an undamaged file.
bool entriesAreFree(const QList<FaceDirectory> &directories, const QStringList &families)
{
    for (qsizetype renamedFace = 0; renamedFace < directories.size(); ++renamedFace) {
        if (families.at(renamedFace).isEmpty())
            continue;
        const Span entry = entryOf(renamedFace);
        for (qsizetype face = 0; face < directories.size(); ++face) {
            const FaceDirectory &directory = directories.at(face);
            // The old directory of a renamed face does not matter here, since its entry will point
            // at a copy; its tables do, because the copy still refers to them.
            if (families.at(face).isEmpty() && directory.span.overlaps(entry))
                return false;
            if (std::any_of(directory.tables.cbegin(), directory.tables.cend(),
                            [&](Span table) { return table.overlaps(entry); }))
                return false;
        }
    }
    return true;
}

} // namespace

Format formatOf(QByteArrayView head)
{
    if (head.size() < 4)
        return Format::NotAFont;
    const quint32 signature = u32(head, 0);
    if (signature == trueTypeVersion || signature == tag("OTTO") || signature == tag("true"))
        return Format::Sfnt;
    if (signature == tag("ttcf"))
        return Format::Collection;
    if (signature == tag("wOFF"))
        return Format::Woff;
    if (signature == tag("wOF2"))
        return Format::Woff2;
    return Format::NotAFont;
}

std::optional<QList<Face>> readFaces(const QByteArray &font)
{
    const std::optional<QList<quint32>> offsets = faceOffsets(font);
    if (!offsets)
        return std::nullopt;
    QList<Face> faces;
    for (const quint32 at : *offsets) {
        const std::optional<FaceDirectory> directory = directoryAt(font, at);
        if (!directory)
            return std::nullopt;
        Face face;
        std::optional<NameTable> table;
        if (directory->name) {
            // Set before parsing, so that a damaged table still counts as present and
            // withFamilies() can replace it.
            face.hasNameTable = true;
            table = nameTableOf(font, *directory->name);
            if (table)
                face = faceFrom(*table);
        }
        face.style = styleOf(font, *directory, table ? &*table : nullptr);
        faces.append(face);
    }
    return faces;
}

// The original bytes keep their places: new tables and directories go at the end, and only a table
// record (single font) or a header entry (collection) is overwritten. The list must have one entry
// per face.
std::optional<QByteArray> withFamilies(const QByteArray &font, const QStringList &families)
{
    const std::optional<QList<quint32>> offsets = faceOffsets(font);
    if (!offsets || offsets->size() != families.size())
        return std::nullopt;
    QList<FaceDirectory> directories;
    for (qsizetype i = 0; i < offsets->size(); ++i) {
        std::optional<FaceDirectory> directory = directoryAt(font, offsets->at(i));
        // A rename overwrites an existing name record and cannot add one, so a face without it
        // fails the whole call before anything is built.
        if (!directory || (!families.at(i).isEmpty() && !directory->name))
            return std::nullopt;
        directories.append(std::move(*directory));
    }
    const bool collection = formatOf(font) == Format::Collection;
    if (collection && !entriesAreFree(directories, families))
        return std::nullopt;
    QByteArray out = font;
    QHash<QByteArray, quint32> appended;
    for (qsizetype i = 0; i < directories.size(); ++i) {
        if (families.at(i).isEmpty())
            continue;
        const FaceDirectory &directory = directories.at(i);
        const QByteArray table =
            serialise(renamed(nameTableOf(font, *directory.name), families.at(i)));
        if (table.isEmpty())
            return std::nullopt;
        auto found = appended.constFind(table);
        if (found == appended.cend()) {
            const std::optional<quint32> at = appendAligned(out, table);
            if (!at)
                return std::nullopt;
            found = appended.insert(table, *at);
        }
        if (!collection) {
            // The data pointer is taken after the append, which may have moved the buffer.
            pointAt(out.data() + directory.name->recordAt, table, *found);
            continue;
        }
        // A directory of its own: other faces may share this one, or overlap it.
        QByteArray copy = font.sliced(qsizetype(directory.span.begin),
                                      qsizetype(directory.span.end - directory.span.begin));
        // recordAt counts from the start of the file, the copy from the directory's start: with a
        // directory at 1000, a record at 1028 is at 28 in the copy. The copied table offsets need
        // no change, as they count from the start of the file.
        pointAt(copy.data() + (quint64(directory.name->recordAt) - directory.span.begin), table,
                *found);
        const std::optional<quint32> at = appendAligned(out, copy);
        if (!at)
            return std::nullopt;
        qToBigEndian(*at, out.data() + entryOf(i).begin);
    }
    return out;
}

} // namespace SfntFile
