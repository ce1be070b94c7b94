/*
 * Writes the settings of an untouched main window into an IniFile and compares the result byte for
 * byte with a golden file. writeFreshWindow() sets the values in a fixed order, building key names
 * through writeEach() and writeFont(), so the comparison covers the order of keys as well as their
 * values. The other tests run the same writer twice to show that the text stays stable, and check
 * where list sections end up.
 */
#include "IniFile.h"
#include "IniFixtures.h"
#include "SettingKeys.h"
#include "SettingKinds.h"
#include "SettingsLocation.h"
#include "TextList.h"
#include "WindowPlacement.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace SettingKinds;

namespace {

const QString mainSection = SettingKeys::mainSection(QStringLiteral("TfrmMain"));

// Filled by position in the calls below: {1, -2147483640, -11, "MS Sans Serif", 0, 8, 0} means
// charset 1, height -11, pitch 0 and size 8. Moving a field would silently shift these numbers.
struct FontValues {
    quint8 charset;
    qint32 colour;
    qint32 height;
    QString name;
    int pitch;
    qint32 size;
    quint32 style;
};

// The font's seven keys, its properties in alphabetical order.
void writeFont(IniFile &file, const QString &component, const FontValues &font)
{
    const QStringList properties{"Charset", "Color", "Height", "Name", "Pitch", "Size", "Style"};
    const QStringList pitchNames{"fpDefault", "fpVariable", "fpFixed"};
    const QStringList styleNames{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
    // Paired by index with properties, so both lists must keep the same order and length. Pitch is
    // an index into pitchNames: 0 gives fpDefault, and a value outside 0 to 2 gives an empty
    // string.
    const QStringList values{formatInteger(font.charset),      formatInteger(font.colour),
                             formatInteger(font.height),       font.name,
                             pitchNames.value(font.pitch),     formatInteger(font.size),
                             formatSet(font.style, styleNames)};
    for (qsizetype i = 0; i < properties.size(); ++i)
        file.writeString(mainSection, component + "_Font" + properties.at(i), values.at(i));
}

// Joins component and property with an underscore, so fontlist1 and FontName become the key
// fontlist1_FontName, with the same value for each component.
void writeEach(IniFile &file, const QStringList &components, const QString &property,
               const QString &value)
{
    for (const QString &component : components)
        file.writeString(mainSection, component + '_' + property, value);
}

// A save of a window the user has not changed, in the order of the stored-settings list.
void writeFreshWindow(IniFile &file)
{
    file.writeInteger(mainSection, SettingKeys::formVersion, 0);
    WindowPlacement placement;
    placement.flags = 0;
    placement.showCmd = 1;
    placement.pixelsPerInch = 96;
    placement.minMaxPosition = {-1, -1, -1, -1};
    placement.normalRect = {414, 107, 905, 558};
    writePlacement(file, mainSection, placement, QSize(1024, 768));
    file.writeBool(mainSection, SettingKeys::visible, false);

    writeEach(file, {"fontlist1", "fontlist2", "fontlist3"}, "FontName", QString());
    const QList<qint32> heights{113, 149, 152};
    // Panes count from 0 but keys from 1: pane 0 writes Panel1_Height as 113 and pane 2 writes
    // Panel3_Height as 152.
    for (int pane = 0; pane < 3; ++pane)
        file.writeString(mainSection, QStringLiteral("Panel%1_Height").arg(pane + 1),
                         formatInteger(heights[pane]));
    writeEach(file, {"Size1", "Size2", "Size3"}, "Value", formatReal(24.0));
    // Text3 comes before Text2 on purpose of the stored order, the same one that
    // listSectionsMoveToTheEndInSaveOrder() checks.
    for (const char *list : {"Text1_Lines", "Text3_Lines", "Text2_Lines"})
        writeTextList(file, SettingKeys::listSection(mainSection, list), {});
    writeEach(file, {"Background1", "Background2", "Background3"}, "Color",
              formatInteger(16777215));
    for (const char *swatch : {"Background1", "Background2", "Background3"})
        writeFont(file, swatch, {1, -2147483640, -11, "MS Sans Serif", 0, 8, 0});
    for (const char *swatch : {"Foreground1", "Foreground2", "Foregrounf3"})
        writeFont(file, swatch, {1, 16777215, -11, "MS Sans Serif", 0, 8, 0});
    // For the foregrounds the colour follows the fonts, while for the backgrounds it precedes
    // them; swapping either pair would change the order of keys in the file.
    writeEach(file, {"Foreground1", "Foreground2", "Foregrounf3"}, "Color", formatInteger(0));
    writeEach(file, {"Text1", "Text2", "Text3"}, "Color", formatInteger(-2147483643));
    for (const char *sample : {"Text1", "Text2", "Text3"})
        writeFont(file, sample, {1, -2147483640, -32, "MS Sans Serif", 0, 24, 0});
    writeEach(file, {"Panel4", "Panel5", "Panel6"}, "Width", formatInteger(483));
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestMainSection : public QObject {
    Q_OBJECT

private slots:
    // Any warning fails the test. Qt Test forgets the pattern after each test function, so it is
    // set again before every one.
    void init() { QTest::failOnWarning(QRegularExpression(".*")); }

    // Placement at 96 ppi on 1024x768: Flags 0, ShowCmd 1, MinMaxPos -1,-1,-1,-1,
    // NormPos 414,107,905,558; every stored setting at its layout value.
    void freshWindowMatchesGoldenFile()
    {
        QTemporaryDir home;
        // Must be set before the path is worked out, so that it falls in the temporary folder and
        // not in the user's own configuration.
        qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
        const QString path = settingsFilePathFor(QStringLiteral("/usr/bin/quillmere"));
        QCOMPARE(path, home.filePath("config/quillmere.INI"));

        IniFile file(path);
        writeFreshWindow(file);
        QVERIFY(file.commit());
        // The nine fonts with seven keys each account for 63 of these.
        QCOMPARE(file.keyNames(mainSection).size(), 93);
        // The three text lists are empty, and an empty list leaves no section of its own.
        QCOMPARE(file.sectionNames(), QStringList{mainSection});
        QCOMPARE(readAll(path), readAll(QFINDTESTDATA("data/fresh-main-section.INI")));
    }

    void secondSaveRewritesInPlace()
    {
        IniFile file;
        writeFreshWindow(file);
        const QByteArray first = file.toBytes();
        // Adds a list section that the first save did not have. The second save writes that list
        // as empty, which must remove the section again to give the same bytes.
        writeTextList(file, SettingKeys::listSection(mainSection, "Text2_Lines"), {"Hello"});
        writeFreshWindow(file);
        QCOMPARE(file.toBytes(), first);
    }

    void listSectionsMoveToTheEndInSaveOrder()
    {
        // Text2_Lines starts out ahead of the main section. Since it is written last, it has to
        // move behind the two new sections and not be updated where it stands.
        IniFile file = iniFrom("[TfrmMain.Text2_Lines]\r\nCount=1\r\nItem0=two\r\n"
                               "[TfrmMain]\r\nFlags=0\r\n");
        for (const char *list : {"Text1_Lines", "Text3_Lines", "Text2_Lines"})
            writeTextList(file, SettingKeys::listSection(mainSection, list), {list});
        QCOMPARE(file.sectionNames(),
                 QStringList({"TfrmMain", "TfrmMain.Text1_Lines", "TfrmMain.Text3_Lines",
                              "TfrmMain.Text2_Lines"}));
    }
};

QTEST_GUILESS_MAIN(TestMainSection)
#include "tst_mainsection.moc"
