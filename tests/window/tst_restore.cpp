/*
 * Runs the whole main window against a settings file in a temporary directory and checks both
 * directions, restore and save. A test writes its fixture before it builds the window, because
 * showing the window is what reads the file; results are then taken from properties and drawn
 * fonts, or from the file after a save or close. The fixtures and the windows share one file path,
 * so cleaning up between runs and ending a window's scope before the next step are part of how the
 * tests work. Small helpers at the end turn the file into lists of entries and sections, and a
 * dotted path into a property value.
 */
#include "CoverageMark.h"
#include "FontconfigFonts.h"
#include "SettingsFile.h"
#include "TFontComboBox.h"
#include "TFormStorage.h"
#include "TMemo.h"
#include "TRxSpinEdit.h"
#include "TSpeedButton.h"
#include "TfrmMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// What a settings file does to the window: written as a fixture, read while
// the window is first shown, checked through the components' properties.
class TestRestore : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        // Set before the first window is built, so that the settings are looked up in the
        // temporary directory and not in the user's own configuration.
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    }
    // Qt Test calls this after each test function and each data row. Windows save when they close,
    // so without it the next row could start from the settings of the one before.
    void cleanup() { QFile::remove(settingsPath()); }

    void storedValuesReachThePanes_data()
    {
        // A row holds the raw bytes of the file, the dotted path that valueAt() follows, and the
        // value expected there. QFETCH finds the columns by these names.
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariant>("expected");
        // The name is stored in lower case while the rows expect "DejaVu Sans", so the spelling of
        // the installed family replaces the stored one. The rows need that family on the test
        // machine.
        const QByteArray installed = "fontlist2_FontName=dejavu sans\r\n";
        QTest::newRow("installed face is selected, any case")
            << installed << "fontlist2.FontName" << QVariant("DejaVu Sans");
        QTest::newRow("installed face reaches the sample")
            << installed << "Text2.Font.Name" << QVariant("DejaVu Sans");
        // The list and the sample are stored separately. The list can only select a face it has,
        // hence index -1, while the sample's font keeps the name it was given.
        const QByteArray missing = "fontlist1_FontName=No Such Face\r\n"
                                   "Text1_FontName=No Such Face\r\n";
        QTest::newRow("missing face selects nothing")
            << missing << "fontlist1.currentIndex" << QVariant(-1);
        QTest::newRow("missing face is still asked for by name")
            << missing << "Text1.Font.Name" << QVariant("No Such Face");
        // Two keys compete for one sample. Size3_Value is limited from 500 to 120, and
        // Text3_FontSize, which is restored later, then sets the font to 24; the size box still
        // shows 120.
        const QByteArray huge = "Size3_Value=500\r\nText3_FontSize=24\r\n";
        QTest::newRow("size 500 shows 120") << huge << "Size3.text" << QVariant("120");
        QTest::newRow("the sample's own size has the last word")
            << huge << "Text3.Font.Size" << QVariant(24);
        QTest::newRow("size 36.0")
            << QByteArray("Size2_Value=36.0\r\n") << "Text2.Font.Size" << QVariant(36);
        // Text that is not a number leaves the box at 24, the value it also has when nothing is
        // restored.
        QTest::newRow("size letters keep 24")
            << QByteArray("Size2_Value=letters\r\n") << "Size2.text" << QVariant("24");
        // Blanks inside the brackets, lower case and an unknown style name are all tolerated: only
        // the italic flag comes out.
        QTest::newRow("style edited by hand")
            << QByteArray("Text1_FontStyle=[ fsitalic , nonsense ]\r\n") << "Text1.Font.Style"
            << QVariant(int(TFont::fsItalic));
        QTest::newRow("colour letters are black")
            << QByteArray("Text3_Color=abc\r\n") << "Text3.Color" << QVariant(0);
        QTest::newRow("swatch caption font colour") << QByteArray("Background1_FontColor=255\r\n")
                                                    << "Background1.Font.Color" << QVariant(255);
        // Count decides the length, not the items found. With Count=3 and no Item1, the gap
        // becomes an empty line, so "c" stays the third line.
        QTest::newRow("list with a missing item")
            << QByteArray("[TfrmMain.Text2_Lines]\r\nCount=3\r\nItem0=a\r\nItem2=c\r\n")
            << "Text2.Lines" << QVariant(QStringList{"a", "", "c"});
        // These bytes are not valid UTF-8, so they have to be read as Windows-1252, where FC, DF
        // and 80 are ü, ß and €. The literal is split before the "e" because the compiler would
        // otherwise take that letter as one more digit of the hex escape.
        QTest::newRow("Windows-1252 sample and face")
            << QByteArray("Text2_FontName=Caf\xE9\r\n[TfrmMain.Text2_Lines]\r\nCount=1\r\n"
                          "Item0=Gr\xFC\xDF"
                          "e \x80\r\n")
            << "Text2.Lines" << QVariant(QStringList{"Grüße €"});
        QTest::newRow("Windows-1252 face name")
            << QByteArray("Text2_FontName=Caf\xE9\r\n") << "Text2.Font.Name" << QVariant("Café");
        // A carriage return alone ends a line here, both between keys and before a section header.
        QTest::newRow("CR line ends")
            << QByteArray("Size1_Value=36\r[TfrmMain.Text1_Lines]\rCount=2\rItem0=a\rItem1=b\r")
            << "Text1.Lines" << QVariant(QStringList{"a", "b"});
        QTest::newRow("top pane height")
            << QByteArray("Panel1_Height=60\r\n") << "Panel1.Height" << QVariant(60);
        // The result is 201 and not the stored 5: the height is worked out from the window's 424,
        // less the restored 60 of Panel1 and the other fixed parts.
        QTest::newRow("middle pane takes what is left")
            << QByteArray("Panel1_Height=60\r\nPanel3_Height=5\r\n") << "Panel3.Height"
            << QVariant(424 - 60 - 5 - 149 - 5);
        // With version -1 in the file the stored 36 is ignored and the box keeps 24.
        const QByteArray old = "FormVersion=-1\r\nSize1_Value=36\r\n";
        QTest::newRow("older version restores nothing") << old << "Size1.text" << QVariant("24");
    }
    void storedValuesReachThePanes()
    {
        QFETCH(QByteArray, keys);
        QFETCH(QString, path);
        QFETCH(QVariant, expected);
        writeSettings(keys);
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QVariant actual = valueAt(window, path);
        // Lists are compared as lists because QVariant::toString() gives an empty string for a
        // list that does not have exactly one item, so two different lists would look equal. Other
        // values are compared as text, which lets an int match a number of another type.
        if (expected.userType() == QMetaType::QStringList)
            QCOMPARE(actual.toStringList(), expected.toStringList());
        else
            QCOMPARE(actual.toString(), expected.toString());
    }

    // Face, size and style, restored one after another, all reach what each sample draws; with
    // nothing restored the samples draw the fonts they were built with.
    void samplesDrawTheirFonts_data()
    {
        // The text put in front of the same keys: empty lets them through, while a FormVersion of
        // -1 makes the window ignore them all.
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<bool>("restored");
        QTest::newRow("restored") << QByteArray() << true;
        QTest::newRow("older version restores nothing")
            << QByteArray("FormVersion=-1\r\n") << false;
    }
    void samplesDrawTheirFonts()
    {
        QFETCH(QByteArray, version);
        QFETCH(bool, restored);
        writeSettings(version +
                      "fontlist2_FontName=DejaVu Serif\r\nSize2_Value=22\r\n"
                      "Text2_FontStyle=[fsItalic]\r\nfontlist3_FontName=DejaVu Sans Mono\r\n"
                      "[TfrmMain.Text2_Lines]\r\nCount=1\r\nItem0=Sample\r\n");
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (TMemo *text : {window.Text1, window.Text2, window.Text3}) {
            // The font object is the source. The widget's font and the document's default font
            // must both equal it at this screen's pixel ratio, since a change that reached only
            // one of them would leave the sample drawn wrongly.
            const QFont wanted = text->fontObject()->toQFont(text->devicePixelRatioF());
            QCOMPARE(text->font(), wanted);
            QCOMPARE(text->document()->defaultFont(), wanted);
            QCOMPARE(text->toPlainText(), text->lines().join(u'\n'));
        }
        QCOMPARE(window.Text2->font().italic(), restored);
        QCOMPARE(window.Text2->toPlainText(), restored ? QString("Sample") : QString());
        if (restored) {
            QCOMPARE(window.Text2->font().families().value(0), QString("DejaVu Serif"));
            QCOMPARE(window.Text3->font().families().value(0), QString("DejaVu Sans Mono"));
        } else {
            // The unrestored size is 24 points, which at 96 pixels per inch is 24 * 96 / 72 = 32
            // pixels.
            QCOMPARE(window.Text1->font().pixelSize(), 32);
        }
        // A restore into the shown window reaches the samples at once.
        writeSettings("Size2_Value=36\r\n[TfrmMain.Text2_Lines]\r\nCount=1\r\nItem0=Again\r\n");
        window.FormStorage1->restore();
        // By the same sum, 36 * 96 / 72 = 48 pixels.
        QCOMPARE(window.Text2->font().pixelSize(), 48);
        QCOMPARE(window.Text2->toPlainText(), QString("Again"));
    }

    void olderVersionIsOverwrittenAtTheNextSave()
    {
        writeSettings("FormVersion=-1\r\n");
        {
            TfrmMain window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // Closing is what saves. The file is read only after the block has also destroyed the
            // window.
            window.close();
        }
        QVERIFY(readSettings().contains("FormVersion=0\r\n"));
    }

    void otherPixelsPerInchKeepsThePlacementOnly()
    {
        writeSettings("PixelsPerInch=120\r\nNormPos=10,20,310,220\r\nSize1_Value=36\r\n");
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The stored NormPos has no effect on the size when the file was written at another pixel
        // density, yet Size1 below is still restored.
        QCOMPARE(window.size(), QSize(483, 424));
        QCOMPARE(window.Size1->text(), QStringLiteral("36"));
    }

    void boldToggleStartsReleasedOverABoldSample()
    {
        writeSettings("Text2_FontStyle=[fsBold]\r\n");
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Restoring a bold font does not press the button. The first click therefore presses it
        // and leaves the sample bold, and it takes the second to remove the style.
        QVERIFY(!window.btnBold2->down());
        QTest::mouseClick(window.btnBold2, Qt::LeftButton);
        QVERIFY(window.btnBold2->down());
        QVERIFY(window.Text2->fontObject()->style() == TFont::fsBold);
        QTest::mouseClick(window.btnBold2, Qt::LeftButton);
        QVERIFY(window.Text2->fontObject()->style() == TFont::TFontStyles());
    }

    void textComesBackExactly()
    {
        // Lines that are easily damaged on the way through a settings file: outer blanks, matching
        // and unmatched quotes, a tab, characters outside Latin-1, and empty lines in the middle
        // and at the end.
        const QStringList text{"  leading and trailing  ",
                               "",
                               "\"quoted\"",
                               "'apostrophes'",
                               "tab\there",
                               "Ünïcödé ✓ 漢字",
                               "'mixed\"",
                               "\"",
                               ""};
        {
            TfrmMain window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.Text3->setLines(text);
            window.close();
        }
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.Text3->lines(), text);
    }

    // Faces that are not installed are drawn in an installed family, and their names are
    // written back exactly as they were read.
    void facesNotInstalledKeepTheirStoredNames()
    {
        const QByteArray names = "Background1_FontName=Gone Face 2\r\n"
                                 "Text1_FontName=No Such Face\r\n";
        writeSettings(names);
        {
            TfrmMain window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCOMPARE(window.Text1->fontObject()->name(), QString("No Such Face"));
            for (const QWidget *drawn :
                 QList<const QWidget *>{window.Text1, window.Text2, &window}) {
                // The first family is the one asked for when drawing, so it must be an installed
                // one even though fontObject() still reports the stored name.
                const QString family = drawn->font().families().value(0);
                QVERIFY2(FontconfigFonts::hasFamily(family), qPrintable(family));
            }
            QVERIFY(window.FormStorage1->save());
        }
        const QByteArray written = readSettings();
        // Splitting at the line feed keeps the carriage return on each piece, so the check covers
        // the whole line with its CR LF end.
        for (const QByteArray &line : names.split('\n'))
            QVERIFY2(written.contains(line + '\n'), line.constData());
    }

    void saveKeepsTheOrderOfTheEntries()
    {
        // The order of restore and of save that every settings file has.
        const QStringList entries{
            "fontlist1.FontName", "fontlist2.FontName", "fontlist3.FontName", "Panel1.Height",
            "Panel2.Height",      "Panel3.Height",      "Size1.Value",        "Size2.Value",
            "Size3.Value",        "Text1.Lines",        "Text3.Lines",        "Text2.Lines",
            "Background1.Color",  "Background2.Color",  "Background3.Color",  "Background1.Font",
            "Background2.Font",   "Background3.Font",   "Foreground1.Font",   "Foreground2.Font",
            "Foregrounf3.Font",   "Foreground1.Color",  "Foreground2.Color",  "Foregrounf3.Color",
            "Text1.Color",        "Text2.Color",        "Text3.Color",        "Text1.Font",
            "Text2.Font",         "Text3.Font",         "Panel4.Width",       "Panel5.Width",
            "Panel6.Width"};
        {
            TfrmMain window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            for (TMemo *text : {window.Text1, window.Text2, window.Text3})
                text->setLines({QStringLiteral("a line")});
            QVERIFY(window.FormStorage1->save());
        }
        QStringList inMain;
        QStringList sections;
        // Lines are stored in sections of their own, so the one order is checked as two:
        // "Text1.Lines" becomes "[TfrmMain.Text1_Lines]", and the rest are looked for as keys of
        // the main section.
        for (const QString &entry : entries) {
            if (entry.endsWith(".Lines"))
                sections << "[TfrmMain." + QString(entry).replace('.', '_') + ']';
            else
                inMain << entry;
        }
        QCOMPARE(writtenEntries(inMain), inMain);
        QCOMPARE(writtenSections(), sections);
    }

    // The choice to show missing characters as the face draws them has a
    // section of its own per pane, there only while the choice is on; the
    // main section is the same either way.
    void showMissingIsStoredApart()
    {
        QByteArray untouched;
        {
            TfrmMain window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(window.FormStorage1->save());
            // Read while the window is still open, as the reference for the two comparisons below.
            untouched = readSettings();
            QVERIFY(!untouched.contains("[Quillmere."));
            window.pane(2).coverage->setShowMissing(true);
            window.close();
        }
        const QByteArray on = readSettings();
        // The pane's section comes last in the file, after everything that belongs to the form.
        QVERIFY(on.endsWith("[Quillmere.Pane2]\r\nShowMissing=1\r\n"));
        QCOMPARE(SettingsFile::mainSection(on), SettingsFile::mainSection(untouched));
        {
            TfrmMain window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(!window.pane(1).coverage->showMissing());
            QVERIFY(window.pane(2).coverage->showMissing());
            // NoFontMerging stops Qt from borrowing missing characters from other families, so the
            // face's own missing-character sign shows. The choice must reach Text2 and leave Text1
            // alone.
            QVERIFY(window.Text2->font().styleStrategy() & QFont::NoFontMerging);
            QVERIFY(!(window.Text1->font().styleStrategy() & QFont::NoFontMerging));
            window.pane(2).coverage->setShowMissing(false);
            window.close();
        }
        // Switching the choice off removes the section again, and the file is byte for byte what
        // it was.
        QCOMPARE(readSettings(), untouched);
    }

private:
    QString settingsPath() const { return m_config.filePath(QStringLiteral("tst_restore.INI")); }

    // Replaces the whole file. Bare keys are put under the main section's header, while text that
    // begins with a section header is written as it is. The file is closed on return, so a window
    // built next sees all of it.
    void writeSettings(const QByteArray &keys)
    {
        QFile file(settingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(keys.startsWith('[') ? keys : "[TfrmMain]\r\n" + keys);
    }

    // A file that cannot be opened gives an empty array, which then fails the checks for expected
    // content.
    QByteArray readSettings() const
    {
        QFile file(settingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The entries whose keys the main section holds, in the order of the
    // file: a key is its entry's "Component_Property" and, for a font, more.
    QStringList writtenEntries(const QStringList &known) const
    {
        // Lines in a row that belong to one entry count once, so the several keys of a font give a
        // single "Text1.Font". Keys of one entry that are scattered would list it twice and fail
        // the comparison. Lines that match no known entry are passed over.
        QStringList written;
        bool inMain = false;
        for (const QByteArray &raw : readSettings().split('\n')) {
            const QString line = QString::fromUtf8(raw.trimmed());
            if (line.startsWith(u'[')) {
                inMain = line == QLatin1String("[TfrmMain]");
                continue;
            }
            QString match;
            for (const QString &entry : known) {
                const QString key = QString(entry).replace(u'.', u'_');
                // The longest matching key wins, so an entry whose name begins another's cannot
                // claim its lines.
                if (inMain && line.startsWith(key) && key.size() > match.size())
                    match = entry;
            }
            if (!match.isEmpty() && (written.isEmpty() || written.last() != match))
                written << match;
        }
        return written;
    }

    QStringList writtenSections() const
    {
        // Takes in all sections but the main one, so an unexpected section also makes the
        // comparison fail.
        QStringList sections;
        for (const QByteArray &raw : readSettings().split('\n')) {
            const QString line = QString::fromUtf8(raw.trimmed());
            if (line.startsWith(u'[') && line != QLatin1String("[TfrmMain]"))
                sections << line;
        }
        return sections;
    }

    // "Component.Property[.Property]": a component's property, through a
    // nested object such as a font.
    static QVariant valueAt(const QObject &window, const QString &path)
    {
        const QStringList parts = path.split(u'.');
        const QObject *object = window.findChild<QObject *>(parts.first());
        // The message is returned as the value, so a misspelt component shows up in the failed
        // comparison.
        if (!object)
            return QStringLiteral("no component %1").arg(parts.first());
        QVariant value;
        for (int i = 1; i < parts.size(); ++i) {
            // For "Text2.Font.Name" the first step yields the font object, which becomes the
            // object that the next step reads "Name" from. A plain value leaves the object
            // unchanged.
            value = object->property(parts[i].toLatin1().constData());
            if (auto *nested = value.value<QObject *>())
                object = nested;
        }
        // Style flags are turned into an int because the rows hold their expected style as one,
        // and the comparison is made on text.
        if (value.userType() == qMetaTypeId<TFont::TFontStyles>())
            return int(value.value<TFont::TFontStyles>());
        return value;
    }

    // Lives as long as the test object, so the directory outlasts the windows that save into it,
    // and is deleted with its contents at the end.
    QTemporaryDir m_config;
};

// Creates the QApplication that the widgets need and runs the private slots. The moc output is
// included below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestRestore)
#include "tst_restore.moc"
