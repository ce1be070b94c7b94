/*
 * Checks how a window's placement is written to an INI section and read back. A position is stored
 * under two keys, one carrying the screen size and one plain, and the rows fix which of them a
 * read takes and what fills the gaps. Most reads get their text through iniFrom, take their
 * fallbacks from presentWindow and then compare fields of the resulting PlacementReading. Qt Test
 * runs the private slots and pairs a test with the slot of the same name plus _data, which
 * supplies its rows.
 */
#include "IniFile.h"
#include "PlacementReading.h"
#include "SettingKeys.h"
#include "WindowPlacement.h"

#include <QBuffer>
#include <QTest>

using State = PlacementReading::State;
using OptionalState = std::optional<State>;
using SettingKinds::Position;

// Test columns carry their values through Qt's metatype system, so the types given to addColumn
// and QFETCH below are declared to it here.
Q_DECLARE_METATYPE(OptionalState)
Q_DECLARE_METATYPE(SettingKinds::Position)

namespace {

// Most reads pass this size, so the key they look for first ends in (1024x768); another size here
// would break the rows that spell that key out.
const QSize small(1024, 768);
const QSize large(1280, 1024);

// Puts the section header in front, so callers pass key lines only, each with its own line break.
IniFile iniFrom(const QByteArray &text)
{
    IniFile file;
    QByteArray bytes = "[TfrmMain]\n" + text;
    // QBuffer keeps a pointer to the array instead of a copy, so bytes has to outlive the buffer.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    file.load(buffer);
    return file;
}

// Supplies the fallback values. The four numbers of normalRect all differ, so a result shows which
// word was filled in from here, and flags is 2 because flags_data stores 1.
WindowPlacement presentWindow()
{
    WindowPlacement present;
    present.flags = 2;
    present.pixelsPerInch = 96;
    present.normalRect = {10, 20, 510, 420};
    return present;
}

} // namespace

class TestPlacement : public QObject {
    Q_OBJECT

private slots:
    void writesKeysInOrder()
    {
        IniFile file;
        WindowPlacement placement;
        placement.flags = 1;
        placement.showCmd = 3;
        placement.pixelsPerInch = 120;
        placement.minMaxPosition = {-1, -1, -8, -30};
        placement.normalRect = {414, 107, 905, 558};
        // Each position goes out twice, first under the key with the screen size, then under the
        // plain one. Comparing the whole text fixes the order of the keys as well as their values.
        writePlacement(file, "TfrmMain", placement, small);
        QCOMPARE(file.toBytes(), QByteArray("[TfrmMain]\r\n"
                                            "Flags=1\r\n"
                                            "ShowCmd=3\r\n"
                                            "PixelsPerInch=120\r\n"
                                            "MinMaxPos(1024x768)=-1,-1,-8,-30\r\n"
                                            "MinMaxPos=-1,-1,-8,-30\r\n"
                                            "NormPos(1024x768)=414,107,905,558\r\n"
                                            "NormPos=414,107,905,558\r\n"));
    }

    // Closed at 1024x768, moved, closed at 1280x1024: three NormPos keys.
    void screenSizesCollect()
    {
        IniFile file;
        WindowPlacement placement = presentWindow();
        placement.normalRect = {1, 2, 3, 4};
        writePlacement(file, "TfrmMain", placement, small);
        placement.normalRect = {5, 6, 7, 8};
        // Replaces the plain NormPos but has to leave the 1024x768 key of the first write in
        // place.
        writePlacement(file, "TfrmMain", placement, large);
        QCOMPARE(file.readString("TfrmMain", "NormPos(1024x768)", ""), QString("1,2,3,4"));
        QCOMPARE(file.readString("TfrmMain", "NormPos(1280x1024)", ""), QString("5,6,7,8"));
        QCOMPARE(file.readString("TfrmMain", "NormPos", ""), QString("5,6,7,8"));
        QCOMPARE(readPlacement(file, "TfrmMain", presentWindow(), small).normalRect,
                 (Position{1, 2, 3, 4}));
        // Nothing was stored for 800x600, so the plain key answers with the position written last,
        // whatever screen it came from.
        QCOMPARE(readPlacement(file, "TfrmMain", presentWindow(), QSize(800, 600)).normalRect,
                 (Position{5, 6, 7, 8}));
    }

    void readsPosition_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("found");
        QTest::addColumn<Position>("minMax");
        QTest::addColumn<Position>("normal");
        const Position present{10, 20, 510, 420};
        QTest::newRow("no keys") << QByteArray() << false << Position{0, 0, 0, 0} << present;
        // The plain key stands first in the text, so this shows that the choice follows the key's
        // name and not its place in the file.
        QTest::newRow("suffixed first")
            << QByteArray("NormPos=1,1,1,1\nNormPos(1024x768)=2,2,2,2\n") << true
            << Position{0, 0, 0, 0} << Position{2, 2, 2, 2};
        // An empty value counts as a missing key, so the read goes on to the plain one.
        QTest::newRow("plain when suffixed empty")
            << QByteArray("NormPos(1024x768)=\nNormPos=1,1,1,1\n") << true << Position{0, 0, 0, 0}
            << Position{1, 1, 1, 1};
        QTest::newRow("other screen's key unused") << QByteArray("NormPos(1280x1024)=2,2,2,2\n")
                                                   << false << Position{0, 0, 0, 0} << present;
        // A missing or unreadable word is filled from the same place in the fallback: "1,x" gives
        // 1 from the text, then 20, 510 and 420 from presentWindow, while "7" is followed by
        // zeros.
        QTest::newRow("words default per key") << QByteArray("MinMaxPos=7\nNormPos=1,x\n") << true
                                               << Position{7, 0, 0, 0} << Position{1, 20, 510, 420};
        QTest::newRow("MinMaxPos alone counts as found")
            << QByteArray("MinMaxPos=-1,-1,-1,-1\n") << true << Position{-1, -1, -1, -1} << present;
        QTest::newRow("blank text is empty")
            << QByteArray("NormPos=   \n") << false << Position{0, 0, 0, 0} << present;
    }
    void readsPosition()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, found);
        QFETCH(Position, minMax);
        QFETCH(Position, normal);
        const PlacementReading reading =
            readPlacement(iniFrom(text), "TfrmMain", presentWindow(), small);
        QCOMPARE(reading.positionFound, found);
        QCOMPARE(reading.minMaxPosition, minMax);
        QCOMPARE(reading.normalRect, normal);
    }

    void pixelsPerInch_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("matches");
        QTest::addColumn<bool>("usePosition");
        QTest::newRow("same") << QByteArray("PixelsPerInch=96\nNormPos=1,2,3,4\n") << true << true;
        QTest::newRow("other") << QByteArray("PixelsPerInch=120\nNormPos=1,2,3,4\n") << false
                               << false;
        // Without a readable number the present window's 96 stands in, which then equals itself
        // and counts as a match.
        QTest::newRow("missing takes the screen's")
            << QByteArray("NormPos=1,2,3,4\n") << true << true;
        QTest::newRow("unreadable takes the screen's")
            << QByteArray("PixelsPerInch=x\nNormPos=1,2,3,4\n") << true << true;
        // The resolutions match, yet usePosition is false: it takes both a match and a position
        // that was found.
        QTest::newRow("nothing found") << QByteArray("PixelsPerInch=96\n") << true << false;
    }
    void pixelsPerInch()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, matches);
        QFETCH(bool, usePosition);
        const PlacementReading reading =
            readPlacement(iniFrom(text), "TfrmMain", presentWindow(), small);
        QCOMPARE(reading.pixelsPerInchMatches, matches);
        QCOMPARE(reading.usePosition(), usePosition);
    }

    void flags_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qint32>("flags");
        QTest::newRow("stored") << QByteArray("Flags=1\n") << 1;
        QTest::newRow("missing takes present") << QByteArray() << 2;
        QTest::newRow("unreadable takes present") << QByteArray("Flags=x\n") << 2;
    }
    void flags()
    {
        QFETCH(QByteArray, text);
        QFETCH(qint32, flags);
        QCOMPARE(readPlacement(iniFrom(text), "TfrmMain", presentWindow(), small).flags, flags);
    }

    void showCmd_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<OptionalState>("state");
        for (int cmd : {1, 5, 9})
            QTest::addRow("%d normal", cmd)
                << QByteArray::number(cmd) << OptionalState(State::Normal);
        for (int cmd : {2, 6, 7})
            QTest::addRow("%d minimised", cmd)
                << QByteArray::number(cmd) << OptionalState(State::Minimised);
        QTest::newRow("3 maximised") << QByteArray("3") << OptionalState(State::Maximised);
        // Numbers outside the three groups give an empty optional, which is different from
        // State::Normal: the caller's default state is left alone.
        for (int cmd : {0, 4, 8, 10, -1})
            QTest::addRow("%d leaves default", cmd) << QByteArray::number(cmd) << OptionalState();
        QTest::newRow("hex") << QByteArray("0x3") << OptionalState(State::Maximised);
        QTest::newRow("letters") << QByteArray("max") << OptionalState();
    }
    void showCmd()
    {
        QFETCH(QByteArray, value);
        QFETCH(OptionalState, state);
        const IniFile file = iniFrom("ShowCmd=" + value + "\n");
        QCOMPARE(readPlacement(file, "TfrmMain", presentWindow(), small).state, state);
    }

    void missingShowCmdLeavesDefault()
    {
        QCOMPARE(readPlacement(iniFrom(""), "TfrmMain", presentWindow(), small).state,
                 OptionalState());
    }
};

// Supplies a main with a QCoreApplication only, so no display is needed. The moc output is
// included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestPlacement)
#include "tst_placement.moc"
