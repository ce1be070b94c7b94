/*
 * Checks how INI text is parsed, changed in memory and saved again as bytes. Most tests turn a
 * short text into an IniFile with iniFrom, or load a fixture from the data directory, then compare
 * what the read calls return or what toBytes() gives. A slot whose name ends in _data fills a
 * table, and QTest runs the slot of the same name once per row, which fetches the columns by name.
 * The tests share no state, so they can run alone or in any order. Several of them parse the saved
 * bytes again, because what is written has to read back as the same values.
 */
#include "IniFile.h"
#include "IniFixtures.h"
#include "TextList.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

class TestIniFile : public QObject {
    Q_OBJECT

private slots:
    void readsHandEditedText_data()
    {
        // The columns must exist before the first row, and a row has to stream its values in this
        // order and with these types. The names are those that QFETCH asks for.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        const QByteArray m = "[TfrmMain]\n";
        QTest::newRow("LF endings") << m + "a=1\nb=2\n"
                                    << "TfrmMain"
                                    << "b"
                                    << "2";
        // QTest stores a bare string literal in a row as a QString, so a text that does not start
        // from m is wrapped in QByteArray to fit the first column.
        QTest::newRow("CR LF endings") << QByteArray("[TfrmMain]\r\na=1\r\nb=2\r\n") << "TfrmMain"
                                       << "a"
                                       << "1";
        QTest::newRow("last line without end") << m + "a=1"
                                               << "TfrmMain"
                                               << "a"
                                               << "1";
        // The three bytes stand before the "[". Taken as text, they would keep the line from being
        // a section header and the key would not be found.
        QTest::newRow("byte order mark")
            << QByteArray("\xEF\xBB\xBF[TfrmMain]\r\na=1\r\n") << "TfrmMain"
            << "a"
            << "1";
        // Blanks go from both ends of the name and of the value, while the one between 1 and 2
        // stays.
        QTest::newRow("blanks around =") << m + "  a \t=  1 2  \n"
                                         << "TfrmMain"
                                         << "a"
                                         << "1 2";
        // The name ends at the "]" and is trimmed inside the brackets; whatever follows on the
        // line is ignored.
        QTest::newRow("blanks around section name")
            << QByteArray("  [ TfrmMain ] trailing\na=1\n") << "TfrmMain"
            << "a"
            << "1";
        QTest::newRow("names ignore case") << m + "FLAGS=3\n"
                                           << "tfrmmain"
                                           << "Flags"
                                           << "3";
        // Folding just A to Z would miss these names, so case has to be compared on characters,
        // not on bytes.
        QTest::newRow("non-ASCII names ignore case") << QByteArray("[Ü]\nÄ=1\n") << "ü"
                                                     << "ä"
                                                     << "1";
        // U+212A takes three bytes in UTF-8 and "k" takes one, so two names can be equal although
        // their byte lengths differ. A shortcut that compares lengths first would break this row.
        QTest::newRow("Kelvin sign folds to k") << m + "\u212A=1\n"
                                                << "TfrmMain"
                                                << "k"
                                                << "1";
        // The line is split at its first "=", so the value is "b=c".
        QTest::newRow("value keeps later =") << m + "a=b=c\n"
                                             << "TfrmMain"
                                             << "a"
                                             << "b=c";
        QTest::newRow("comment line is no key") << m + "; a=1\na=2\n"
                                                << "TfrmMain"
                                                << "a"
                                                << "2";
        QTest::newRow("line without = is no key") << m + "a\n"
                                                  << "TfrmMain"
                                                  << "a"
                                                  << "none";
        QTest::newRow("duplicate key: first counts") << m + "a=1\nA=2\n"
                                                     << "TfrmMain"
                                                     << "a"
                                                     << "1";
        // The key b stands in the second section alone. Getting the default shows that sections of
        // the same name are not merged: the first one hides the later one.
        QTest::newRow("duplicate section: first counts")
            << m + "a=1\n[Other]\n[TFRMMAIN]\na=2\nb=3\n"
            << "TfrmMain"
            << "b"
            << "none";
        // Asking for the empty section name does not reach the lines above the first header.
        QTest::newRow("key before any section is unreachable") << "a=1\n" + m << ""
                                                               << "a"
                                                               << "none";
        QTest::newRow("key of another section") << m + "[Next]\na=1\n"
                                                << "TfrmMain"
                                                << "a"
                                                << "none";
        QTest::newRow("missing section") << m << "Absent"
                                         << "a"
                                         << "none";
        // The default stands in for a missing key. A key with nothing after its "=" is present and
        // gives an empty string.
        QTest::newRow("empty value is not the default") << m + "a=\n"
                                                        << "TfrmMain"
                                                        << "a"
                                                        << "";
        // One outer pair is taken off and no more, which lets a value that has quotes of its own
        // survive a save.
        QTest::newRow("quoted word loses one pair") << m + "a=\"\"word\"\"\n"
                                                    << "TfrmMain"
                                                    << "a"
                                                    << "\"word\"";
        QTest::newRow("apostrophes removed") << m + "a='Courier New'\n"
                                             << "TfrmMain"
                                             << "a"
                                             << "Courier New";
        // A pair needs the same character at both ends.
        QTest::newRow("mixed quotes kept") << m + "a='mixed\"\n"
                                           << "TfrmMain"
                                           << "a"
                                           << "'mixed\"";
        // A single character cannot be the opening and the closing quote at once, so unquoting
        // needs at least two characters.
        QTest::newRow("lone double quote kept") << m + "a=\"\n"
                                                << "TfrmMain"
                                                << "a"
                                                << "\"";
        // Trimming has to come before unquoting. The outer blanks go first, then the quotes, and
        // the blanks that stood inside them remain. The other way round, the quotes would not be
        // at the ends when looked for.
        QTest::newRow("quotes keep inner blanks") << m + "a = \"  36 \" \n"
                                                  << "TfrmMain"
                                                  << "a"
                                                  << "  36 ";
        // The first CR already ends the line, as the "CR CR LF" row of lineEnds shows, so no CR
        // may turn up in the value.
        QTest::newRow("stray CR before LF trimmed") << m + "a=1\r\r\n"
                                                    << "TfrmMain"
                                                    << "a"
                                                    << "1";
        QTest::newRow("UTF-8 value") << m + "a=Grüße\n"
                                     << "TfrmMain"
                                     << "a"
                                     << "Grüße";
    }
    void readsHandEditedText()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // No row has "none" as a value in its text, so that result can come from the default alone
        // and tells a missing key from an empty value.
        QCOMPARE(iniFrom(text).readString(section, key, QStringLiteral("none")), expected);
    }

    void readsLongValuesWhole()
    {
        // Longer than a typical fixed line buffer, so a reader that cuts values at such a size
        // fails here.
        const QByteArray value(5000, 'x');
        QCOMPARE(iniFrom("[s]\nk=" + value + "\n").readString("s", "k", QString()).size(), 5000);
    }

    void readInteger_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<qint32>("expected");
        QTest::newRow("decimal") << QByteArray("-32") << -32;
        QTest::newRow("hex with 0x") << QByteArray("0x20") << 32;
        QTest::newRow("hex with 0X") << QByteArray("0X1f") << 31;
        QTest::newRow("hex with $") << QByteArray("$20") << 32;
        // Hex digits fill the 32 bits as they are: $FFFFFFFF is 4294967295 unsigned, which is -1
        // as a qint32. Decimal values are held to the signed range instead, see "too large".
        QTest::newRow("hex takes 32 bits") << QByteArray("$FFFFFFFF") << -1;
        // A prefix without digits is no number and gives the default 7, not 0.
        QTest::newRow("0x alone") << QByteArray("0x") << 7;
        QTest::newRow("$ alone") << QByteArray("$") << 7;
        QTest::newRow("empty") << QByteArray("") << 7;
        QTest::newRow("letters") << QByteArray("abc") << 7;
        QTest::newRow("blanks around") << QByteArray("  42 ") << 42;
        QTest::newRow("quoted") << QByteArray("'42'") << 42;
        // Written as a subtraction because 2147483648 does not fit an int, so the plain literal
        // with a minus sign would have a wider type.
        QTest::newRow("smallest") << QByteArray("-2147483648") << qint32(-2147483647 - 1);
        // One more than the largest qint32, 2147483647. It gives the default and does not wrap
        // round to a negative number.
        QTest::newRow("too large") << QByteArray("2147483648") << 7;
        // The whole value has to be a number; the leading 12 is not used.
        QTest::newRow("trailing letters") << QByteArray("12px") << 7;
    }
    void readInteger()
    {
        QFETCH(QByteArray, value);
        QFETCH(qint32, expected);
        // The default 7 is the result of no valid row, so a 7 means that the value was refused.
        QCOMPARE(iniFrom("[s]\nk=" + value + "\n").readInteger("s", "k", 7), expected);
    }

    void missingKeyGivesIntegerDefault()
    {
        QCOMPARE(iniFrom("[s]\n").readInteger("s", "k", -5), -5);
    }

    void writeString_data()
    {
        QTest::addColumn<QString>("value");
        // The key line as it should be saved, without its line end. The test adds the header and
        // the CR LF.
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("plain") << "Hello" << QByteArray("k=Hello");
        QTest::newRow("empty") << "" << QByteArray("k=");
        // Reading takes off one pair of quotes, so a value that already has a pair gets another:
        // "word" is saved as ""word"" and comes back as "word".
        QTest::newRow("quoted word") << "\"word\"" << QByteArray("k=\"\"word\"\"");
        // The added pair is made of double quotes even here. Reading removes just that outer pair
        // and leaves the apostrophes.
        QTest::newRow("apostrophes") << "'word'" << QByteArray("k=\"'word'\"");
        // The ends differ, so reading would not touch them and no pair is added.
        QTest::newRow("mixed quotes") << "'mixed\"" << QByteArray("k='mixed\"");
        // Gets a pair although the bare character would also read back as itself, so the saved
        // line has three quotes in a row.
        QTest::newRow("lone double quote") << "\"" << QByteArray("k=\"\"\"");
        QTest::newRow("lone apostrophe") << "'" << QByteArray("k=\"'\"");
        QTest::newRow("two double quotes") << "\"\"" << QByteArray("k=\"\"\"\"");
        QTest::newRow("inner quotes") << "say \"hi\" now" << QByteArray("k=say \"hi\" now");
        // Without quotes the blanks at the ends would be trimmed when the line is read.
        QTest::newRow("leading blanks") << "  word" << QByteArray("k=\"  word\"");
        QTest::newRow("trailing blank") << "word " << QByteArray("k=\"word \"");
        QTest::newRow("leading tab") << "\tword" << QByteArray("k=\"\tword\"");
        QTest::newRow("only blanks") << "   " << QByteArray("k=\"   \"");
        // The literal is split because a hex escape takes in as many hex digits as follow it:
        // "\x9Fe" would be read as one escape.
        QTest::newRow("UTF-8") << "Grüße"
                               << QByteArray("k=Gr\xC3\xBC\xC3\x9F"
                                             "e");
    }
    void writeString()
    {
        QFETCH(QString, value);
        QFETCH(QByteArray, line);
        IniFile file;
        file.writeString("s", "k", value);
        QCOMPARE(file.toBytes(), "[s]\r\n" + line + "\r\n");
        // The rule behind the quoting: whatever form the line takes, reading it must return the
        // value that was written.
        const IniFile reread = iniFrom(file.toBytes());
        QCOMPARE(reread.readString("s", "k", "none"), value);
    }

    void lineBreaksInValuesBecomeBlanks()
    {
        IniFile file;
        file.writeString("s", "k", "one\r\ntwo\nthree");
        // A line break in a value would start a new line of the file and cut the value short. CR
        // and LF are replaced one by one, so CR LF leaves two blanks and a lone LF leaves one.
        QCOMPARE(file.toBytes(), QByteArray("[s]\r\nk=one  two three\r\n"));
    }

    void writeIntegerAndBool()
    {
        IniFile file;
        file.writeInteger("s", "i", -2147483640);
        file.writeBool("s", "yes", true);
        file.writeBool("s", "no", false);
        // Keys are saved in the order in which they were first written, and a bool is saved as 1
        // or 0.
        QCOMPARE(file.toBytes(), QByteArray("[s]\r\ni=-2147483640\r\nyes=1\r\nno=0\r\n"));
    }

    // Every line the operations do not write survives, in its place; new keys go after the
    // last key of their section, new sections at the end; all lines end in CR LF.
    void rewriteKeepsUntouchedLines()
    {
        // QFINDTESTDATA gives an empty path when it finds no file; the open then fails and the
        // test stops here.
        QFile fixture(QFINDTESTDATA("data/hand-edited.INI"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        IniFile file;
        QVERIFY(file.load(fixture));
        // Found despite its case, and the line keeps the spelling it has in the file: ShowCmd=2.
        // The ShowCmd of the duplicate section stays 1.
        file.writeInteger("TfrmMain", "showcmd", 2);
        // Changes the first Flags line, the one that reads use. The commented line and the later
        // flags=9 stay as they are.
        file.writeInteger("TfrmMain", "Flags", 1);
        // Goes right after the Size1_Value line, before the blank line and the comment that
        // precede [Other].
        file.writeString("TfrmMain", "Added", "new");
        file.writeString("Other", "key", "  spaced");
        file.eraseSection("TfrmMain.Text1_Lines");
        file.writeString("Fresh", "k", "v");
        const QByteArray expected = "\xEF\xBB\xBF; written by hand\r\n"
                                    "stray=before any section\r\n"
                                    "[TfrmMain]\r\n"
                                    "Flags=1\r\n"
                                    "; Flags=7\r\n"
                                    "ShowCmd=2\r\n"
                                    "flags=9\r\n"
                                    "just some words\r\n"
                                    "Size1_Value  =  \"  36  \"\r\n"
                                    "Added=new\r\n"
                                    "\r\n"
                                    "; the other section\r\n"
                                    "[Other]\r\n"
                                    "key=\"  spaced\"\r\n"
                                    "[TFRMMAIN]\r\n"
                                    "ShowCmd=1\r\n"
                                    "Extra=in duplicate section\r\n"
                                    "[Fresh]\r\n"
                                    "k=v\r\n";
        QCOMPARE(file.toBytes(), expected);
    }

    // Files written by other programs: read whole, and saved again as UTF-8 with CR LF, the
    // values unchanged.
    void readsOtherProgramsFiles_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("face");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("saved");
        const QByteArray mainSection = "[TfrmMain]\r\nfontlist1_FontName=%1\r\nSize1_Value=36\r\n";
        // Builds the expected bytes for a face and a list. The list is stored as a count and
        // numbered items from 0: Hello and World give Count=2, Item0=Hello, Item1=World.
        const auto savedAs = [&](const QString &face, const QStringList &lines) {
            // Goes through QString because QByteArray has no arg() to fill in the %1.
            QByteArray text = QString::fromUtf8(mainSection).arg(face).toUtf8();
            text += "[TfrmMain.Text1_Lines]\r\nCount=" + QByteArray::number(lines.size()) + "\r\n";
            for (qsizetype i = 0; i < lines.size(); ++i)
                text += "Item" + QByteArray::number(i) + '=' + lines.at(i).toUtf8() + "\r\n";
            return text;
        };
        const QStringList helloWorld{"Hello", "World"};
        QTest::newRow("CR line ends")
            << "cr-line-ends.INI"
            << "DejaVu Sans" << helloWorld << savedAs("DejaVu Sans", helloWorld);
        // With two encodings in one file, decoding cannot be settled once for the whole text.
        // U+0081 is a code that Windows-1252 leaves unassigned; it is expected as that character
        // and not dropped or replaced.
        const QStringList western{"Grüße", "Grüße", "\u20AC \u201Equoted\u201C \u0081"};
        QTest::newRow("Windows-1252 lines among UTF-8 ones")
            << "windows-1252.INI"
            << "Café Sans" << western << savedAs("Café Sans", western);
        // U+1F600 is a surrogate pair in UTF-16, D83D DE00, and has to be saved as one UTF-8
        // sequence of four bytes, not as two of three.
        const QStringList wide{"Grüße", "\u20AC \U0001F600"};
        // Both byte orders must give the same saved bytes, with the mark now in its UTF-8 form.
        const QByteArray fromUtf16 = "\xEF\xBB\xBF" + savedAs("Café Sans", wide);
        QTest::newRow("UTF-16 little-endian") << "utf-16le.INI"
                                              << "Café Sans" << wide << fromUtf16;
        QTest::newRow("UTF-16 big-endian") << "utf-16be.INI"
                                           << "Café Sans" << wide << fromUtf16;
    }
    void readsOtherProgramsFiles()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, face);
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, saved);
        QFile source(QFINDTESTDATA("data/" + fixture));
        QVERIFY(source.open(QIODevice::ReadOnly));
        IniFile file;
        QVERIFY(file.load(source));
        QCOMPARE(file.readString("TfrmMain", "fontlist1_FontName", QString()), face);
        QCOMPARE(file.readInteger("TfrmMain", "Size1_Value", 0), 36);
        QCOMPARE(readTextList(file, "TfrmMain.Text1_Lines"), lines);

        // What a save writes: the same keys again.
        file.writeString("TfrmMain", "fontlist1_FontName", face);
        file.writeInteger("TfrmMain", "Size1_Value", 36);
        writeTextList(file, "TfrmMain.Text1_Lines", lines);
        QCOMPARE(file.toBytes(), saved);
        // The saved form is stable: loaded and saved again without a write, it gives the same
        // bytes.
        const IniFile reread = iniFrom(saved);
        QCOMPARE(readTextList(reread, "TfrmMain.Text1_Lines"), lines);
        QCOMPARE(reread.toBytes(), saved);
    }

    // Only the file's first three bytes can be a byte order mark: inside a value U+FEFF is a
    // character like any other.
    void byteOrderMarkInValuesIsKept()
    {
        QFile source(QFINDTESTDATA("data/mark-in-value.INI"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        IniFile file;
        QVERIFY(file.load(source));
        // The second item is the mark alone. Code that skips or trims U+FEFF would return it as an
        // empty string.
        const QStringList marked{QStringLiteral("\uFEFF\uFEFFmarked"), QStringLiteral("\uFEFF")};
        QCOMPARE(readTextList(file, "TfrmMain.Text1_Lines"), marked);
        QCOMPARE(file.readString("", "", QString()), QStringLiteral("\uFEFF\uFEFF"));
        writeTextList(file, "TfrmMain.Text1_Lines", marked);
        // Puts the mark in a key name too, where dropping it on save or load would make the lookup
        // below miss.
        file.writeString("TfrmMain", QStringLiteral("\uFEFFkey"), QStringLiteral("\uFEFF"));
        const IniFile reread = iniFrom(file.toBytes());
        QCOMPARE(readTextList(reread, "TfrmMain.Text1_Lines"), marked);
        QCOMPARE(reread.readString("", "", QString()), QStringLiteral("\uFEFF\uFEFF"));
        QCOMPARE(reread.readString("TfrmMain", QStringLiteral("\uFEFFkey"), QString()),
                 QStringLiteral("\uFEFF"));
        QCOMPARE(reread.keyNames("TfrmMain"), QStringList{QStringLiteral("\uFEFFkey")});

        // In a UTF-16 file the two bytes of its mark are the mark; a U+FEFF after it is text.
        QFile wide(QFINDTESTDATA("data/utf-16le-mark-twice.INI"));
        QVERIFY(wide.open(QIODevice::ReadOnly));
        IniFile fromUtf16;
        QVERIFY(fromUtf16.load(wide));
        // The second mark is text in front of the "[", so that line is not a header and the
        // section does not exist.
        QVERIFY(!fromUtf16.hasSection("TfrmMain.Text1_Lines"));
        // The first three bytes are the mark of the saved file, the next three the U+FEFF that
        // belongs to the text.
        QCOMPARE(
            fromUtf16.toBytes(),
            QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF[TfrmMain.Text1_Lines]\r\nCount=1\r\nItem0=x\r\n"));
    }

    void lineEnds_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("CR alone") << QByteArray("[s]\ra=1\rb=2")
                                  << QByteArray("[s]\r\na=1\r\nb=2\r\n");
        QTest::newRow("mixed") << QByteArray("[s]\r\na=1\nb=2\rc=3\r\n")
                               << QByteArray("[s]\r\na=1\r\nb=2\r\nc=3\r\n");
        // The first CR ends "a=1", then CR LF ends an empty line, which is kept.
        QTest::newRow("CR CR LF is two ends")
            << QByteArray("[s]\ra=1\r\r\n") << QByteArray("[s]\r\na=1\r\n\r\n");
        // CR and LF count as one end in that order alone. Here the LF ends the header and the CR
        // ends an empty line.
        QTest::newRow("LF CR is two ends")
            << QByteArray("[s]\n\ra=1") << QByteArray("[s]\r\n\r\na=1\r\n");
    }
    void lineEnds()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, saved);
        IniFile file = iniFrom(text);
        QCOMPARE(file.readString("s", "a", QString()), QString("1"));
        // Writes back the value already there, so the saved bytes differ from the input in nothing
        // but line ends.
        file.writeInteger("s", "a", 1);
        QCOMPARE(file.toBytes(), saved);
    }

    void eraseSection_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QByteArray>("expected");
        // The comment above [c] goes as well, since a section reaches from its header to the next
        // one.
        QTest::newRow("middle section") << QByteArray("[a]\nx=1\n[b]\ny=2\n; c\n[c]\nz=3\n") << "B"
                                        << QByteArray("[a]\r\nx=1\r\n[c]\r\nz=3\r\n");
        // The duplicate has to go too: left in place, [A] would become the first section of that
        // name and its keys would come into view.
        QTest::newRow("with its duplicates")
            << QByteArray("[a]\nx=1\n[b]\n[A]\ny=2\n") << "a" << QByteArray("[b]\r\n");
        QTest::newRow("missing section")
            << QByteArray("[a]\nx=1\n") << "b" << QByteArray("[a]\r\nx=1\r\n");
    }
    void eraseSection()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, section);
        QFETCH(QByteArray, expected);
        IniFile file = iniFrom(text);
        file.eraseSection(section);
        QCOMPARE(file.toBytes(), expected);
        QVERIFY(!file.hasSection(section));
    }

    void eraseKey_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        // A value to write after the erase; when empty, nothing more is written.
        QTest::addColumn<QString>("then");
        QTest::newRow("middle key, comments kept")
            << QByteArray("[s]\nx=1\n; note\nKey=2\ny=3\n[t]\nkey=4\n")
            << QByteArray("[s]\r\nx=1\r\n; note\r\ny=3\r\n[t]\r\nkey=4\r\n") << "";
        // Both key=1 and KEY=3 go, or the second would start to count. That leaves x=2 as the last
        // key, so key=5 follows it and stays above the empty line.
        QTest::newRow("duplicates too; a new one goes after the last key")
            << QByteArray("[s]\nkey=1\nx=2\nKEY=3\n\n[t]\n")
            << QByteArray("[s]\r\nx=2\r\nkey=5\r\n\r\n[t]\r\n") << "5";
        QTest::newRow("last key") << QByteArray("[s]\nx=1\nkey=2\n")
                                  << QByteArray("[s]\r\nx=1\r\nkey=5\r\n") << "5";
        QTest::newRow("missing key or section")
            << QByteArray("[s]\nx=1\n") << QByteArray("[s]\r\nx=1\r\n") << "";
    }
    void eraseKey()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        QFETCH(QString, then);
        IniFile file = iniFrom(text);
        file.eraseKey("S", "key");
        // Erasing from a section that does not exist must leave the text alone.
        file.eraseKey("none", "key");
        QVERIFY(!file.keyNames("s").contains("key", Qt::CaseInsensitive));
        QCOMPARE(file.readString("s", "key", "gone"), QString("gone"));
        if (!then.isEmpty())
            file.writeString("s", "key", then);
        QCOMPARE(file.toBytes(), expected);
    }

    void writingAfterEraseStartsAnew()
    {
        // Once both sections named a are gone, the write makes a new one at the end, after [b],
        // and old=2 does not return.
        IniFile file = iniFrom("[a]\nx=1\n[b]\n[A]\nold=2\n");
        file.eraseSection("a");
        file.writeString("a", "x", "3");
        QCOMPARE(file.toBytes(), QByteArray("[b]\r\n[a]\r\nx=3\r\n"));
    }

    // Sections are found by their "[" alone; the lines of a section that no operation touches
    // are saved line by line, and saved the same once they were read as keys.
    void sectionsOfUntouchedLines_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("sections");
        QTest::addColumn<QByteArray>("saved");
        // Without a "]" the line opens no section, so j=2 still belongs to [a].
        QTest::newRow("[ without ] is a line of its section")
            << QByteArray("[a]\nk=1\n[broken\nj=2\n") << QStringList{"a"}
            << QByteArray("[a]\r\nk=1\r\n[broken\r\nj=2\r\n");
        // Blanks before the "[" do not stop a header from counting, and the line is saved with its
        // blanks and trailing text. A "[" after other text opens nothing.
        QTest::newRow("[ in a value or a comment")
            << QByteArray("[a]\nk=[x]\n; [c]\nv [d]\n \t[b] x\nm=1") << QStringList{"a", "b"}
            << QByteArray("[a]\r\nk=[x]\r\n; [c]\r\nv [d]\r\n \t[b] x\r\nm=1\r\n");
        // The last line is a section even without a line end, and gets one when saved.
        QTest::newRow("CR alone, LF CR, no end at the end")
            << QByteArray("[a]\rk=1\n\rj=2\r\n\r\n[b]") << QStringList{"a", "b"}
            << QByteArray("[a]\r\nk=1\r\n\r\nj=2\r\n\r\n[b]\r\n");
        QTest::newRow("keys before the first section")
            << QByteArray("x=1\r\n;[no]\r\n\r[a]\r\n") << QStringList{"a"}
            << QByteArray("x=1\r\n;[no]\r\n\r\n[a]\r\n");
        QTest::newRow("byte order mark, then a section")
            << QByteArray("\xEF\xBB\xBF[a]\nk=1") << QStringList{"a"}
            << QByteArray("\xEF\xBB\xBF[a]\r\nk=1\r\n");
    }
    void sectionsOfUntouchedLines()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, sections);
        QFETCH(QByteArray, saved);
        IniFile file = iniFrom(text);
        QCOMPARE(file.sectionNames(), sections);
        QCOMPARE(file.toBytes(), saved);
        // Called to make the file look at its keys; the names are not needed. The bytes are
        // compared before and after it.
        for (const QString &section : sections)
            file.keyNames(section);
        QCOMPARE(file.toBytes(), saved);
    }

    void enumeratesNamesThatCount()
    {
        // X repeats x and [A] repeats [a], so neither is listed again, and w is left out because
        // it stands in the duplicate. Names are returned as first spelled in the text.
        const IniFile file = iniFrom("[a]\nx=1\n; y=0\nX=2\n z = 3\n[B]\n[A]\nw=4\n");
        QCOMPARE(file.sectionNames(), QStringList({"a", "B"}));
        QCOMPARE(file.keyNames("A"), QStringList({"x", "z"}));
        QCOMPARE(file.keyCount("a"), 2);
        QCOMPARE(file.keyCount("none"), 0);
    }

    void modifiedOnlyByWrites()
    {
        IniFile file = iniFrom("[a]\nx=1\n");
        file.readString("a", "x", QString());
        QVERIFY(!file.isModified());
        // The flag says that a writing operation was called, not that the text changed: erasing a
        // missing section sets it too.
        file.eraseSection("none");
        QVERIFY(file.isModified());
    }

    // A copy holds a text of its own: writing to one leaves the other as it was.
    void copiesAreIndependent()
    {
        const QByteArray text = "[a]\r\nx=1\r\n";
        IniFile original = iniFrom(text);
        IniFile copy(original);
        copy.writeString("a", "x", "2");
        // Declared first and assigned afterwards, so that this goes through the assignment
        // operator and not the copy constructor used above.
        IniFile assigned;
        assigned = original;
        assigned.writeList("list", {"line"});
        QCOMPARE(original.toBytes(), text);
        QVERIFY(!original.isModified());
        QCOMPARE(copy.readString("a", "x", QString()), "2");
        QVERIFY(copy.isModified());
        QCOMPARE(assigned.readString("a", "x", QString()), "1");
        QCOMPARE(assigned.readList("list"), QStringList({"line"}));
        // The move must carry the written value along. The source is not used again after this.
        const IniFile moved(std::move(copy));
        QCOMPARE(moved.toBytes(), QByteArray("[a]\r\nx=2\r\n"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file has to be
// included after the class because a Q_OBJECT class in a .cpp file has no header for moc to work
// from.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
