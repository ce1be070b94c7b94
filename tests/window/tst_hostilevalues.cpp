/*
 * Drives the main window through its settings file: a test puts raw keys in a temporary folder,
 * lets a window load them, closes it and reads back what was saved. The environment has to point
 * at that folder before the first window is built, and the file is deleted after each data row so
 * that none starts from another's values. The second test writes no file itself: its first window
 * saves on closing what its second one loads.
 */
#include "TMemo.h"
#include "TPanel.h"
#include "TfrmMain.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

// Values at the integer limits, as a hand-edited or damaged file may hold:
// the window still shows on the screen, usable, and saves sane values back.
// Under the sanitizer build this is also the check that nothing overflows.
class TestHostileValues : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    }
    // Runs after each data row, not just once per test function; on a missing file the removal
    // merely returns false.
    void cleanup() { QFile::remove(settingsPath()); }

    void windowShowsWithinTheScreen_data()
    {
        QTest::addColumn<QByteArray>("keys");
        // False only skips the toolbar check for the row; it does not demand that the toolbars be
        // hidden.
        QTest::addColumn<bool>("toolbarsShow");
        // Right minus left is 2147483647 + 2147483648 = 4294967295 here, more than an int holds,
        // and so is bottom minus top.
        QTest::newRow("NormPos at the limits")
            << QByteArray("NormPos=-2147483648,-2147483648,2147483647,2147483647\r\n") << true;
        // A window restored that small is a third of its design, too low for
        // the middle pane's toolbar.
        QTest::newRow("NormPos far beyond the bottom right")
            << QByteArray("NormPos=2147483600,2147483600,2147483647,2147483647\r\n") << false;
        // The size is 6 - 5 = 1 each way, so the window has to come up larger than its stored
        // rectangle.
        QTest::newRow("NormPos of one pixel") << QByteArray("NormPos=5,5,6,6\r\n") << false;
        QTest::newRow("largest sizes") << QByteArray("Panel1_Height=2147483647\r\n"
                                                     "Panel2_Height=2147483647\r\n"
                                                     "Panel3_Height=2147483647\r\n"
                                                     "Panel4_Width=2147483647\r\n"
                                                     "Panel5_Width=2147483647\r\n"
                                                     "Panel6_Width=2147483647\r\n")
                                       << true;
        // Collapsed panes, as a splitter leaves them.
        QTest::newRow("smallest sizes") << QByteArray("Panel1_Height=-2147483648\r\n"
                                                      "Panel2_Height=-2147483648\r\n"
                                                      "Panel4_Width=-2147483648\r\n")
                                        << false;
        QTest::newRow("all at once")
            << QByteArray("ShowCmd=3\r\n"
                          "NormPos=-2147483648,-2147483648,2147483647,2147483647\r\n"
                          "Panel1_Height=2147483647\r\nPanel2_Height=2147483647\r\n")
            << true;
    }
    void windowShowsWithinTheScreen()
    {
        QFETCH(QByteArray, keys);
        QFETCH(bool, toolbarsShow);
        writeSettings("[TfrmMain]\r\n" + keys);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        {
            TfrmMain window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // The frame counts the title bar and borders, so these too must lie within the area
            // that desktop panels leave free.
            QVERIFY2(screen.contains(window.frameGeometry()),
                     qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                    .arg(window.x())
                                    .arg(window.y())
                                    .arg(window.frameGeometry().width())
                                    .arg(window.frameGeometry().height())));
            // Whole-number division makes the least size 161 by 141.
            QVERIFY(window.width() >= 483 / 3 && window.height() >= 424 / 3);
            // Every pane shows its toolbar whole.
            for (const char *name : {"Panel4", "Panel5", "Panel6"}) {
                if (!toolbarsShow)
                    break;
                const auto *toolbar = window.findChild<TPanel *>(name);
                QVERIFY(toolbar);
                // The toolbar's position is relative to its parent, so it is mapped to the
                // window's coordinates before the two rectangles are compared.
                const QRect shown(toolbar->mapTo(&window, QPoint(0, 0)), toolbar->size());
                QVERIFY2(window.rect().contains(shown), name);
                // Lying inside the window is not enough: a toolbar hidden or wholly clipped by its
                // parents has an empty visible region.
                QVERIFY(!toolbar->visibleRegion().isEmpty());
            }
            window.close();
        }
        const QByteArray saved = readSettings();
        QVERIFY(!saved.contains("2147483647"));
        QVERIFY(!saved.contains("-2147483648"));
    }

    // One line of 1 MB without a blank, as a paste of encoded data gives:
    // it comes back whole, and an edit in it is kept.
    void unbrokenMegabyteLineComesBackWhole()
    {
        QString line(1 << 20, u'x');
        // Every seventh character becomes a letter: A at 0, H at 7, O at 14, V at 21, C at 28. A
        // piece lost or moved thus shows in the comparison, which a run of one character would
        // hide.
        for (qsizetype i = 0; i < line.size(); i += 7)
            line[i] = QChar(u'A' + int(i % 26));
        {
            TfrmMain window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.Text2->setLines({line});
            window.close();
        }
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.Text2->lines(), QStringList{line});
        window.Text2->setFocus();
        // Typing goes in at the cursor, so it must first be at the very end for the text to equal
        // the line plus "end".
        QTest::keyClick(window.Text2, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(window.Text2, "end");
        QCOMPARE(window.Text2->lines(), QStringList{line + "end"});
    }

private:
    QString settingsPath() const
    {
        return m_config.filePath(QStringLiteral("tst_hostilevalues.INI"));
    }
    void writeSettings(const QByteArray &bytes)
    {
        QFile file(settingsPath());
        // WriteOnly empties an existing file, and without the Text flag the \r\n endings are
        // written as given.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray readSettings() const
    {
        QFile file(settingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_config;
};

QTEST_MAIN(TestHostileValues)
#include "tst_hostilevalues.moc"
