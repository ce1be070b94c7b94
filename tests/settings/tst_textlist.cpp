/*
 * Checks lists of text lines stored as a section with a Count key and the keys Item0, Item1 and so
 * on. Lines have to survive writing, parsing and reading, and damaged or hand-edited sections have
 * to give a defined result. Several tests build the same section twice, once with writeTextList
 * and once key by key through IniFile, and compare the bytes, so the list path can't drift from
 * the ordinary one. Others check that the strings read back are independent of each other and of
 * the file, and that reading, editing and saving can follow one another.
 */
#include "IniFile.h"
#include "IniFixtures.h"
#include "TextArena.h"
#include "TextList.h"

#include <QBuffer>
#include <QTest>

using OptionalLines = std::optional<QStringList>;
Q_DECLARE_METATYPE(OptionalLines)

namespace {

const QString list = QStringLiteral("TfrmMain.Text1_Lines");

} // namespace

class TestTextList : public QObject {
    Q_OBJECT

private slots:
    void helloWorld()
    {
        IniFile file;
        writeTextList(file, list, {"Hello", "World"});
        QCOMPARE(file.toBytes(),
                 QByteArray("[TfrmMain.Text1_Lines]\r\nCount=2\r\nItem0=Hello\r\nItem1=World\r\n"));
        QCOMPARE(readTextList(file, list), OptionalLines(QStringList{"Hello", "World"}));
    }

    // Blanks at the ends and enclosing quotes are what a plain INI value loses, so these rows
    // depend on the writer protecting them and the reader undoing just that.
    void linesComeBackUnchanged_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("two leading blanks") << "  word";
        QTest::newRow("trailing blanks") << "word   ";
        QTest::newRow("tab indented") << "\tindented";
        QTest::newRow("blank line") << "";
        QTest::newRow("only blanks") << "    ";
        QTest::newRow("quoted word") << "\"word\"";
        QTest::newRow("apostrophes") << "'word'";
        QTest::newRow("mixed quotes") << "'mixed\"";
        QTest::newRow("lone double quote") << "\"";
        QTest::newRow("quote and blank") << "\" ";
        QTest::newRow("longer than 2047") << QString(5000, u'x');
        QTest::newRow("non-Latin") << "Съешь же ещё этих 日本語";
    }
    void linesComeBackUnchanged()
    {
        QFETCH(QString, line);
        IniFile file;
        // Neighbours on both sides show when a line spills over or shifts the numbering.
        writeTextList(file, list, {"first", line, "last"});
        // Parses the written bytes into a second file, so the result can't come from anything the
        // first one still holds in memory.
        const IniFile reread = iniFrom(file.toBytes());
        QCOMPARE(readTextList(reread, list), OptionalLines(QStringList{"first", line, "last"}));
    }

    void emptyListRemovesSection()
    {
        IniFile file = iniFrom("[TfrmMain.Text1_Lines]\nCount=1\nItem0=old\n[TfrmMain]\nFlags=0\n");
        // An empty list is stored as no section at all, so it reads back just like a list that was
        // never written. Other sections stay.
        writeTextList(file, list, {});
        QCOMPARE(file.toBytes(), QByteArray("[TfrmMain]\r\nFlags=0\r\n"));
    }

    void shorterListLeavesNoOldItems()
    {
        IniFile file;
        writeTextList(file, list, {"a", "b", "c"});
        // The section is replaced as a whole; otherwise Item1 and Item2 of the longer list would
        // remain behind the new Count.
        writeTextList(file, list, {"z"});
        QCOMPARE(file.keyNames(list), QStringList({"Count", "Item0"}));
    }

    void reads_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<OptionalLines>("expected");
        QTest::newRow("missing section") << QByteArray("[TfrmMain]\n") << OptionalLines();
        QTest::newRow("count missing") << QByteArray("Item0=a\n") << OptionalLines();
        // A count of 0 gives no list, not an empty one, in line with writeTextList, which never
        // writes a section for an empty list.
        QTest::newRow("count 0") << QByteArray("Count=0\nItem0=a\n") << OptionalLines();
        QTest::newRow("count negative") << QByteArray("Count=-3\n") << OptionalLines();
        QTest::newRow("count letters") << QByteArray("Count=two\nItem0=a\n") << OptionalLines();
        QTest::newRow("count trimmed")
            << QByteArray("Count= 1 \nItem0=a\n") << OptionalLines(QStringList{"a"});
        QTest::newRow("count in hex")
            << QByteArray("Count=$2\nItem0=a\nItem1=b\n") << OptionalLines(QStringList{"a", "b"});
        // The gap is kept as an empty line, so that "c" stays the third line.
        QTest::newRow("missing item is empty line") << QByteArray("Count=3\nItem0=a\nItem2=c\n")
                                                    << OptionalLines(QStringList{"a", "", "c"});
        QTest::newRow("items beyond count ignored")
            << QByteArray("Count=1\nItem0=a\nItem1=b\n") << OptionalLines(QStringList{"a"});
        QTest::newRow("item keys ignore case and blanks")
            << QByteArray("count=2\n ITEM0 =a\nitem1=b\n") << OptionalLines(QStringList{"a", "b"});
        QTest::newRow("first of duplicate items counts")
            << QByteArray("Count=1\nItem0=a\nitem0=b\n") << OptionalLines(QStringList{"a"});
        QTest::newRow("first of duplicate items counts, keys alike")
            << QByteArray("Count=2\nItem0=a\nItem0=x\nItem1=b\nItem1=y\n")
            << OptionalLines(QStringList{"a", "b"});
        // Only the first Count is used; taking the second would add "b".
        QTest::newRow("first of duplicate counts counts")
            << QByteArray("Count=1\nItem0=a\nCOUNT=2\nItem1=b\n")
            << OptionalLines(QStringList{"a"});
        QTest::newRow("leading zero is another key")
            << QByteArray("Count=2\nItem00=a\nItem01=b\nItem1=c\n")
            << OptionalLines(QStringList{"", "c"});
        QTest::newRow("commented item is no key")
            << QByteArray("Count=1\n;Item0=a\n") << OptionalLines(QStringList{""});
        QTest::newRow("count after the items")
            << QByteArray("Item0=a\nItem1=b\nCount=2\n") << OptionalLines(QStringList{"a", "b"});
        // The last item has no line break after it and has to be read all the same.
        QTest::newRow("comments and blank lines between items")
            << QByteArray("Count=2\n\nItem0=a\n; Item1=x\n  \nItem1=b")
            << OptionalLines(QStringList{"a", "b"});
        QTest::newRow("items out of order") << QByteArray("Count=3\nItem1=b\nItem0=a\nItem2=c\n")
                                            << OptionalLines(QStringList{"a", "b", "c"});
        QTest::newRow("another key between items")
            << QByteArray("Count=2\nItem0=a\nName=x\nItem1=b\n")
            << OptionalLines(QStringList{"a", "b"});
        QStringList limited{"a"};
        // The limit is the number of keys in the section plus 1024: Count, Item0 and Name make 3,
        // so 1027 lines, of which resize leaves those after "a" empty.
        limited.resize(3 + 1024);
        QTest::newRow("other keys count toward the limit")
            << QByteArray("Count=99999\nItem0=a\nName=x\n") << OptionalLines(limited);
        // CR LF and a lone CR both end a line here.
        QTest::newRow("count above the items") << QByteArray("Count=3\r\nItem0=a\rItem1=b\r\n")
                                               << OptionalLines(QStringList{"a", "b", ""});
        // Shows why the writer has to quote: without quotes the leading blanks are gone after
        // reading.
        QTest::newRow("unquoted blanks are lost")
            << QByteArray("Count=1\nItem0=  word\n") << OptionalLines(QStringList{"word"});
    }
    void reads()
    {
        QFETCH(QByteArray, text);
        QFETCH(OptionalLines, expected);
        QCOMPARE(readTextList(iniFrom("[TfrmMain.Text1_Lines]\n" + text), list), expected);
    }

    // Written as a list or key by key, the file holds the same bytes.
    void listWriteMatchesKeyByKey()
    {
        const QStringList lines{"plain",      "  blanks  ",
                                "\"quoted\"", "line\r\nbreak",
                                "",           QString(QChar(0xD800)) + "lone surrogate",
                                "Grüße ✓"};
        // An old section with a comment and a section after it makes the comparison cover what is
        // dropped and where the new section lands.
        IniFile asList = iniFrom("[TfrmMain.Text1_Lines]\n; old\nCount=9\n[After]\nk=v\n");
        IniFile keyByKey = asList;
        writeTextList(asList, list, lines);
        // Writing a list replaces its section, so the key-by-key side has to erase first to start
        // from the same state.
        keyByKey.eraseSection(list);
        keyByKey.writeInteger(list, "Count", qint32(lines.size()));
        for (qsizetype i = 0; i < lines.size(); ++i)
            keyByKey.writeString(list, QStringLiteral("Item%1").arg(i), lines.at(i));
        QCOMPARE(asList.toBytes(), keyByKey.toBytes());
        // CR and LF become one blank each, so the pair leaves two.
        QCOMPARE(asList.readString(list, "Item3", QString()), QString("line  break"));
        QCOMPARE(asList.keyCount(list), lines.size() + 1);
    }

    // Lines long enough to be encoded and decoded many characters at a time: line breaks and
    // characters beyond ASCII at the edges of those runs are written as key by key, and read
    // back as written.
    void longLineMatchesKeyByKey_data()
    {
        QTest::addColumn<QString>("line");
        // The text is 32 characters long, two runs of 16, so positions 15 and 16 in the rows below
        // are the end of the first run and the start of the second.
        const QString run = QStringLiteral("0123456789abcdefghijklmnopqrstuv");
        const auto with = [&](qsizetype at, const QString &text) {
            // Overwrites as many characters as it puts in, so the line stays 32 long and what
            // follows keeps its place in the runs.
            return QString(run).replace(at, text.size(), text);
        };
        QTest::newRow("plain") << run;
        QTest::newRow("CR first") << with(0, "\r");
        QTest::newRow("LF ending a run") << with(15, "\n");
        QTest::newRow("CR LF across runs") << with(15, "\r\n");
        QTest::newRow("LF after the runs") << run + "x\n";
        QTest::newRow("not ASCII in a run") << with(3, "\u00e9");
        QTest::newRow("not ASCII after a run") << with(16, "\u20ac") + "tail";
        QTest::newRow("not ASCII after the runs") << run + "\u00fc";
        QTest::newRow("lone surrogate in a run") << with(7, QString(QChar(0xDC00)));
        QTest::newRow("blanks around") << " " + run + "\t";
    }
    void longLineMatchesKeyByKey()
    {
        QFETCH(QString, line);
        IniFile asList;
        IniFile keyByKey;
        // The line is stored twice, so the second copy shows whether the first one ended where it
        // should.
        writeTextList(asList, list, {line, line});
        keyByKey.writeInteger(list, "Count", 2);
        keyByKey.writeString(list, "Item0", line);
        keyByKey.writeString(list, "Item1", line);
        QCOMPARE(asList.toBytes(), keyByKey.toBytes());
        // Builds the expected line: each CR or LF turns into a blank, and the trip through UTF-8
        // replaces a lone surrogate, which UTF-8 can't represent, the way Qt does.
        const QString written =
            QString::fromUtf8(QString(line).replace(u'\r', u' ').replace(u'\n', u' ').toUtf8());
        QCOMPARE(readTextList(iniFrom(asList.toBytes()), list),
                 OptionalLines(QStringList{written, written}));
    }

    // The lines read back are strings of their own: changing one or keeping one alone leaves
    // every other line, and what the file reads, as it was; each ends in a 0, as Qt expects.
    void linesReadBackAreTheirOwn()
    {
        const QStringList stored{"first line of the list", "", "Grüße ✓ 𝄞", "\xEF\xBB\xBF mark"};
        IniFile file;
        writeTextList(file, list, stored);
        const IniFile reread = iniFrom(file.toBytes());
        QStringList lines = readTextList(reread, list).value_or(QStringList());
        // Also guards the indexing below: if the read gave nothing, value_or supplies an empty
        // list and the test stops here.
        QCOMPARE(lines, stored);
        for (const QString &line : lines)
            QCOMPARE(line.utf16()[line.size()], u'\0');
        // Changes a character in place and then lets another line grow; either would show in a
        // neighbour if the lines shared writable memory.
        lines[0][0] = u'F';
        lines[2].append(u'!');
        QCOMPARE(lines.at(3), stored.at(3));
        // The list this string comes from is a temporary, so the string has to stay valid and able
        // to grow after the list is gone.
        QString kept = readTextList(reread, list).value_or(QStringList()).at(0);
        kept.append(QStringLiteral(" and more"));
        QCOMPARE(readTextList(reread, list), OptionalLines(stored));
        QCOMPARE(kept, stored.at(0) + " and more");
        QCOMPARE(lines.at(0), "F" + stored.at(0).mid(1));
    }

    // A block asked for more text than it has room for gives the rest strings of their own.
    void arenaBeyondItsRoom()
    {
        // There is room for 6: "abc" fits, the 8 letters after it don't, and the 5 characters of
        // "Grüße" exceed what "abc" left. The text has to be right in each case.
        TextArena arena(6);
        QCOMPARE(arena.decode("abc"), QStringLiteral("abc"));
        QCOMPARE(arena.decode("defghijk"), QStringLiteral("defghijk"));
        QCOMPARE(arena.decode("Grüße"), QStringLiteral("Grüße"));
    }

    // A list saved through a device, in chunks, holds the bytes of the same list written key by
    // key, also when the list was first read back from the same file.
    void savedListMatchesKeyByKey_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("short") << QStringList{"a", " b ", "\"c\""};
        QStringList many;
        for (int i = 0; i < 30000; ++i)
            many.append(QStringLiteral("line %1 of a list longer than one chunk").arg(i));
        QTest::newRow("longer than a chunk") << many;
        // Each of the 1572864 characters takes two bytes in UTF-8, so this one line is 3 MiB.
        QTest::newRow("one line longer than a chunk")
            << QStringList{"before", QString(1536 * 1024, u'\u00e9'), "after"};
    }
    void savedListMatchesKeyByKey()
    {
        QFETCH(QStringList, lines);
        // Another section stands before the list, so the saved bytes include text that the list
        // write didn't produce.
        IniFile keyByKey = iniFrom("[TfrmMain]\nFlags=0\n");
        IniFile asList = keyByKey;
        keyByKey.writeInteger(list, "Count", qint32(lines.size()));
        for (qsizetype i = 0; i < lines.size(); ++i)
            keyByKey.writeString(list, QStringLiteral("Item%1").arg(i), lines.at(i));
        writeTextList(asList, list, lines);
        const auto saved = [](const IniFile &file) {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            // A failed save gives an empty array, which can't equal the expected bytes, so the
            // comparison reports it.
            return file.save(buffer) ? buffer.data() : QByteArray();
        };
        const QByteArray expected = keyByKey.toBytes();
        QCOMPARE(saved(asList), expected);
        QCOMPARE(readTextList(asList, list), OptionalLines(lines));
        // Saves again after the read, because reading must not change what the file writes. The
        // order save, read, save is what makes this visible.
        QCOMPARE(saved(asList), expected);
    }

    // A list read whole from the file's text, then edited key by key, keeps its other lines.
    void listReadThenEdited()
    {
        IniFile file = iniFrom("[TfrmMain.Text1_Lines]\nCount=2\n; note\nItem0=a\nItem1=b\n");
        QCOMPARE(readTextList(file, list), OptionalLines(QStringList{"a", "b"}));
        // Edits one key after the whole list was read. The comment and the other item have to
        // stay, and the next read has to give the new value and not the lines read before.
        file.writeString(list, "Item1", "c");
        QCOMPARE(
            file.toBytes(),
            QByteArray("[TfrmMain.Text1_Lines]\r\nCount=2\r\n; note\r\nItem0=a\r\nItem1=c\r\n"));
        QCOMPARE(readTextList(file, list), OptionalLines(QStringList{"a", "c"}));
    }

    void absurdCountIsLimited()
    {
        const IniFile file = iniFrom("[TfrmMain.Text1_Lines]\nCount=2147483647\nItem0=a\n");
        const OptionalLines lines = readTextList(file, list);
        // Stops the test here if there is no list, since the lines below dereference the optional.
        QVERIFY(lines);
        // Count and Item0 are 2 keys, plus 1024 gives 1026 lines. The limit follows from the
        // section's size, so a tiny file can't ask for two billion strings.
        QCOMPARE(lines->size(), 2 + 1024);
        QCOMPARE(lines->first(), QString("a"));
    }
};

QTEST_GUILESS_MAIN(TestTextList)
#include "tst_textlist.moc"
