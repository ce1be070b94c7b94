/*
 * Reads faces out of font bytes, renames them and decodes web fonts, checking the results against
 * small fixture fonts and damaged seed files. Most rename checks are round trips: the bytes from
 * withFamilies go through readFaces again, and the names found there are compared with the ones
 * asked for. Lists of families run in face order with one entry per face, and an empty entry given
 * to withFamilies leaves that face alone. Each _data slot supplies the rows that the slot of the
 * same name fetches.
 */
#include "SfntFile.h"
#include "WebFont.h"

#include <QFile>
#include <QTest>
#include <QtEndian>

using SfntFile::Format;

// QTest keeps column values in a QVariant, so Format needs a metatype before addColumn and QFETCH
// can carry it.
Q_DECLARE_METATYPE(SfntFile::Format)

namespace {

// A file that cannot be opened gives an empty array and not a failure here, so a missing fixture
// shows up only in the checks of the test that uses it.
QByteArray fixture(const char *name)
{
    QFile file(QFINDTESTDATA(QStringLiteral("data/") + QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A damaged font kept as a seed of the font file fuzz target.
QByteArray seed(const char *name)
{
    QFile file(QFINDTESTDATA(QStringLiteral("../../fuzz/corpus/font_file/") + QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keeps duplicates, so a collection with two faces of one family lists it twice. Bytes that cannot
// be read give an empty list.
QStringList familiesOf(const QByteArray &font)
{
    QStringList families;
    // value_or returns the list by value, so the loop keeps it alive. Looping over
    // *readFaces(font) would walk a list whose optional is already destroyed.
    for (const SfntFile::Face &face : SfntFile::readFaces(font).value_or(QList<SfntFile::Face>()))
        families.append(face.family);
    return families;
}

// The offset of the name table's record in the first face's directory.
qsizetype nameRecordAt(const QByteArray &font)
{
    // A single font starts with a 12-byte header with the big-endian table count at offset 4; the
    // records of 16 bytes each follow. With 10 tables the loop visits offsets 12 to 156.
    const quint16 tables = qFromBigEndian<quint16>(font.constData() + 4);
    for (qsizetype at = 12; at < 12 + tables * 16; at += 16) {
        if (font.mid(at, 4) == "name")
            return at;
    }
    return -1;
}

// The font must be a single face with a name table, because the record's offset is used without a
// check for -1. The array is taken by value, so the caller's bytes stay as they were.
QByteArray withNameTableCount(QByteArray font, quint16 count)
{
    const qsizetype record = nameRecordAt(font);
    // A record is tag, checksum, offset and length, four bytes each, so the table's offset sits at
    // byte 8.
    const quint32 table = qFromBigEndian<quint32>(font.constData() + record + 8);
    // The count is the second 16-bit field of the name table, after its version.
    qToBigEndian(count, font.data() + table + 2);
    return font;
}

} // namespace

class TestSfntFile : public QObject {
    Q_OBJECT

private slots:
    void formatOf_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<Format>("format");
        // The length must be given: the first byte is a NUL, at which the constructor would
        // otherwise stop and give an empty array.
        QTest::newRow("TrueType") << QByteArray("\0\1\0\0", 4) << Format::Sfnt;
        QTest::newRow("OpenType CFF") << QByteArray("OTTO") << Format::Sfnt;
        QTest::newRow("old Mac TrueType") << QByteArray("true") << Format::Sfnt;
        QTest::newRow("collection") << QByteArray("ttcf") << Format::Collection;
        QTest::newRow("WOFF") << QByteArray("wOFF") << Format::Woff;
        QTest::newRow("WOFF2") << QByteArray("wOF2") << Format::Woff2;
        QTest::newRow("text") << QByteArray("Hello") << Format::NotAFont;
        // Three bytes of a valid tag are one short of the four that decide the format.
        QTest::newRow("too short") << QByteArray("OTT") << Format::NotAFont;
        QTest::newRow("empty") << QByteArray() << Format::NotAFont;
    }
    void formatOf()
    {
        QFETCH(QByteArray, head);
        QFETCH(Format, format);
        QCOMPARE(SfntFile::formatOf(head), format);
    }

    void readsTheFamilies_data()
    {
        QTest::addColumn<QByteArray>("font");
        QTest::addColumn<QStringList>("families");
        QTest::addColumn<QStringList>("firstFaceNames");
        QTest::newRow("TrueType, Windows and Mac names")
            << fixture("fixture-v1.ttf") << QStringList{"Fixture Sans"}
            << QStringList{"Fixture Sans"};
        QTest::newRow("CFF") << fixture("fixture-serif.otf") << QStringList{"Fixture Serif"}
                             << QStringList{"Fixture Serif"};
        // The face carries both names. The typographic one must be reported as its family, while
        // familyNames still lists the two.
        QTest::newRow("typographic family first")
            << fixture("fixture-wide.ttf") << QStringList{"Fixture Wide"}
            << QStringList{"Fixture Wide Light", "Fixture Wide"};
        QTest::newRow("collection, tables shared between faces")
            << fixture("fixture-pair.ttc")
            << QStringList{"Fixture Pair", "Fixture Pair", "Fixture Second"}
            << QStringList{"Fixture Pair"};
    }
    void readsTheFamilies()
    {
        QFETCH(QByteArray, font);
        QFETCH(QStringList, families);
        QFETCH(QStringList, firstFaceNames);
        const auto faces = SfntFile::readFaces(font);
        QVERIFY(faces);
        QCOMPARE(familiesOf(font), families);
        QVERIFY(faces->first().hasNameTable);
        QStringList names = faces->first().familyNames;
        // Both lists are sorted because the order in which a face lists its names is not part of
        // what is checked.
        names.sort();
        firstFaceNames.sort();
        QCOMPARE(names, firstFaceNames);
    }

    // Renaming replaces every family name of the face, whatever the language or
    // platform, keeps the other faces and leaves the original bytes in place.
    void renames_data()
    {
        QTest::addColumn<QByteArray>("font");
        QTest::addColumn<QStringList>("newFamilies");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("TrueType") << fixture("fixture-v2.ttf")
                                  << QStringList{"Fixture Sans (fixture-v2.ttf)"}
                                  << QStringList{"Fixture Sans (fixture-v2.ttf)"};
        // ĳ and € lie beyond Latin-1 and 😀 takes two UTF-16 units, so a name written with one byte
        // per character, or with one unit per character, would not read back.
        QTest::newRow("beyond Latin-1")
            << fixture("fixture-v2.ttf") << QStringList{"Fixture Sans (ĳ€😀.ttf)"}
            << QStringList{"Fixture Sans (ĳ€😀.ttf)"};
        QTest::newRow("typographic and style-linked family")
            << fixture("fixture-wide.ttf") << QStringList{"Fixture Wide (w.ttf)"}
            << QStringList{"Fixture Wide (w.ttf)"};
        QTest::newRow("CFF") << fixture("fixture-serif.otf") << QStringList{"S (s.otf)"}
                             << QStringList{"S (s.otf)"};
        // Only the middle face is renamed. As the faces share tables, changing a shared name table
        // in place would show up in the families of its neighbours.
        QTest::newRow("one face of a collection whose faces share tables")
            << fixture("fixture-pair.ttc") << QStringList{"", "Pair (p.ttc)", ""}
            << QStringList{"Fixture Pair", "Pair (p.ttc)", "Fixture Second"};
    }
    void renames()
    {
        QFETCH(QByteArray, font);
        QFETCH(QStringList, newFamilies);
        QFETCH(QStringList, expected);
        const std::optional<QByteArray> renamed = SfntFile::withFamilies(font, newFamilies);
        QVERIFY(renamed);
        QCOMPARE(familiesOf(*renamed), expected);
        const auto faces = SfntFile::readFaces(*renamed);
        for (qsizetype i = 0; i < newFamilies.size(); ++i) {
            // Besides the reported family, no other family name may be left over, or an
            // application could still find the face under its old name.
            if (!newFamilies.at(i).isEmpty())
                QCOMPARE(faces->at(i).familyNames, QStringList{newFamilies.at(i)});
        }
        // Only the directory records of the name tables change in the old bytes.
        int changed = 0;
        // Covers just the length of the old font, since the new name tables come after it. The
        // result must therefore be at least as long as the input.
        for (qsizetype i = 0; i < font.size(); ++i)
            changed += font.at(i) != renamed->at(i);
        QVERIFY(changed > 0);
        // In a 16-byte record the tag stays and the checksum, offset and length may change: 12
        // bytes per face, so at most 36 for a collection of three.
        QVERIFY(changed <= 12 * newFamilies.size());
    }

    // Weight, width and slope tell the faces of one family apart.
    void styles()
    {
        const auto faces = SfntFile::readFaces(fixture("fixture-pair.ttc"));
        QVERIFY(faces);
        QStringList styles;
        for (const SfntFile::Face &face : *faces)
            styles.append(face.style);
        QCOMPARE(styles, (QStringList{"weight 400, width 5", "weight 700, width 5",
                                      "weight 400, width 5"}));
        QCOMPARE(SfntFile::readFaces(fixture("fixture-serif-bold.otf"))->first().style,
                 "weight 700, width 5");
    }

    void damagedNameTable()
    {
        // The table now claims 65535 records, which at 12 bytes each would take 786420 bytes.
        const QByteArray damaged = withNameTableCount(fixture("fixture-v1.ttf"), 0xFFFF);
        const auto faces = SfntFile::readFaces(damaged);
        QVERIFY(faces);
        QCOMPARE(faces->size(), 1);
        // The directory still lists the table, so the face counts as having one although no family
        // can be read from it. This is what lets the rename below replace it.
        QVERIFY(faces->first().hasNameTable);
        QCOMPARE(faces->first().family, QString());
        // A new name table takes the damaged one's place.
        const auto renamed = SfntFile::withFamilies(damaged, {"Named After File"});
        QVERIFY(renamed);
        QCOMPARE(familiesOf(*renamed), QStringList{"Named After File"});
    }

    // Collections whose header points two faces at one directory, or at
    // directories that overlap: each renamed face reads back with its own new
    // name and the other faces as they were. Where a face's directory lies on
    // the header's entries, the collection is not rewritten at all.
    void renamesDamagedCollections_data()
    {
        QTest::addColumn<QByteArray>("font");
        QTest::addColumn<QStringList>("newFamilies");
        QTest::addColumn<QStringList>("expected");
        const QByteArray shared = seed("collection-two-faces-one-directory.ttc");
        QTest::newRow("two faces, one directory, both renamed")
            << shared << QStringList{"Renamed 1", "Renamed 2", ""}
            << QStringList{"Renamed 1", "Renamed 2", "Fixture Second"};
        // The two faces reach their names through the same directory, so the second needs a
        // directory of its own before its record can change. Otherwise the first would be renamed
        // with it.
        QTest::newRow("two faces, one directory, one renamed")
            << shared << QStringList{"", "Renamed 2", ""}
            << QStringList{"Fixture Pair", "Renamed 2", "Fixture Second"};
        QTest::newRow("a directory inside another")
            << seed("collection-overlapping-directories.ttc")
            << QStringList{"Renamed 1", "Renamed 2", "Renamed 3"}
            << QStringList{"Renamed 1", "Renamed 2", "Renamed 3"};
        // The empty expected list stands for a refusal: withFamilies must return nothing.
        QTest::newRow("a face's directory on the header's entries")
            << seed("collection-face-in-the-header.ttc") << QStringList{"Renamed 1", "", ""}
            << QStringList();
    }
    void renamesDamagedCollections()
    {
        QFETCH(QByteArray, font);
        QFETCH(QStringList, newFamilies);
        QFETCH(QStringList, expected);
        const auto faces = SfntFile::readFaces(font);
        QVERIFY(faces);
        const std::optional<QByteArray> renamed = SfntFile::withFamilies(font, newFamilies);
        QCOMPARE(bool(renamed), !expected.isEmpty());
        if (!renamed)
            return;
        QCOMPARE(familiesOf(*renamed), expected);
        const auto again = SfntFile::readFaces(*renamed);
        for (qsizetype i = 0; i < faces->size(); ++i) {
            // The style is read from other tables than the names, so this shows that a face's
            // directory still leads to them after the rewrite.
            QCOMPARE(again->at(i).style, faces->at(i).style);
            if (newFamilies.at(i).isEmpty())
                QCOMPARE(again->at(i).familyNames, faces->at(i).familyNames);
        }
        // These 12 bytes are the collection's tag, version and face count, which a rename must not
        // touch.
        QVERIFY(renamed->startsWith(font.first(12)));
    }

    // A face count that runs the header's entries into the first directory.
    void collectionCountTooLarge()
    {
        QByteArray font = fixture("fixture-pair.ttc");
        // The fixture has three faces, whose offsets fill bytes 12 to 23. A count of 4 makes bytes
        // 24 to 27 look like a fourth offset.
        qToBigEndian(quint32(4), font.data() + 8);
        QVERIFY(!SfntFile::readFaces(font));
    }

    void wrongFamilyCount()
    {
        // The collection has three faces and gets one name. A list of the wrong length is refused,
        // not padded.
        QVERIFY(!SfntFile::withFamilies(fixture("fixture-pair.ttc"), {"One"}));
    }

    // Every prefix of a font is read and renamed without a fault; whatever is
    // read as faces can be renamed, and then reads back as renamed.
    void truncated_data()
    {
        QTest::addColumn<QByteArray>("font");
        QTest::newRow("TrueType") << fixture("fixture-wide.ttf");
        QTest::newRow("collection") << fixture("fixture-pair.ttc");
    }
    void truncated()
    {
        QFETCH(QByteArray, font);
        // With a missing fixture the loop would run zero times and check nothing.
        QVERIFY(!font.isEmpty());
        for (qsizetype size = 0; size < font.size(); ++size) {
            const QByteArray part = font.first(size);
            const auto faces = SfntFile::readFaces(part);
            if (!faces)
                continue;
            QStringList families;
            // A prefix can end before the name table's record is usable, and such a face gets an
            // empty entry so that it is left alone. The size in the name ties a result to its own
            // prefix.
            for (const SfntFile::Face &face : *faces)
                families.append(face.hasNameTable ? QStringLiteral("Cut %1").arg(size) : QString());
            const auto renamed = SfntFile::withFamilies(part, families);
            QVERIFY2(renamed, qPrintable(QString::number(size)));
            const auto again = SfntFile::readFaces(*renamed);
            QVERIFY(again);
            for (qsizetype i = 0; i < faces->size(); ++i) {
                if (!families.at(i).isEmpty())
                    QCOMPARE(again->at(i).family, families.at(i));
            }
        }
        // Both a font's header and a collection's fixed header take 12 bytes, so 11 can never hold
        // a face.
        QVERIFY(!SfntFile::readFaces(font.first(11)));
    }

    void webFonts_data()
    {
        QTest::addColumn<QByteArray>("font");
        QTest::addColumn<bool>("decodes");
        QTest::newRow("WOFF") << fixture("fixture-web.woff") << true;
        QTest::newRow("WOFF2") << fixture("fixture-web.woff2") << true;
        // first(100) needs a fixture of at least 100 bytes. The signature is intact here, so the
        // decoder must notice the missing data itself.
        QTest::newRow("WOFF2 cut short") << fixture("fixture-web.woff2").first(100) << false;
        // Bytes that are already a plain font are refused and not passed through, so a caller has
        // to tell the formats apart first.
        QTest::newRow("a plain font is no web font") << fixture("fixture-v1.ttf") << false;
        QTest::newRow("signature only") << QByteArray("wOF2") << false;
    }
    void webFonts()
    {
        QFETCH(QByteArray, font);
        QFETCH(bool, decodes);
        const std::optional<QByteArray> sfnt = WebFont::toSfnt(font);
        QCOMPARE(bool(sfnt), decodes);
        if (decodes)
            QCOMPARE(familiesOf(*sfnt), QStringList{"Fixture Web"});
    }
};

QTEST_GUILESS_MAIN(TestSfntFile)
#include "tst_sfntfile.moc"
