/*
 * Checks the names under which settings are kept: INI sections, the order of keys, the file name
 * derived from the executable and the folder it goes in. The folder is tested both as text and as
 * raw bytes, because a path on Unix need not be valid UTF-8. The folder rows work by changing
 * XDG_CONFIG_HOME in the test's own process.
 */
#include "SettingKeys.h"
#include "SettingsFileName.h"
#include "SettingsLocation.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TestSettingKeys : public QObject {
    Q_OBJECT

private slots:
    void sections()
    {
        QCOMPARE(SettingKeys::mainSection("TfrmMain"), QString("TfrmMain"));
        QCOMPARE(SettingKeys::mainSection("TfrmMain", "Custom"), QString("Custom"));
        QCOMPARE(SettingKeys::listSection("TfrmMain", "Text1_Lines"),
                 QString("TfrmMain.Text1_Lines"));
    }

    // Comparing by character code would put the capitals first: Charset, Name, Size, color,
    // height.
    void storingOrderIgnoresCase()
    {
        QCOMPARE(SettingKeys::inStoringOrder({"Size", "color", "Name", "Charset", "height"}),
                 QStringList({"Charset", "color", "height", "Name", "Size"}));
    }

    void fileName_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("name");
        QTest::newRow("no extension") << "/usr/bin/quillmere"
                                      << "quillmere.INI";
        QTest::newRow("extension replaced") << "C:/Tools/Quill.exe"
                                            << "Quill.INI";
        // Only the part after the last dot is replaced, so "my.tool.bin" keeps "my.tool".
        QTest::newRow("last extension only") << "/opt/my.tool.bin"
                                             << "my.tool.INI";
        QTest::newRow("leading dot is no extension") << "/opt/.hidden"
                                                     << ".hidden.INI";
    }
    void fileName()
    {
        QFETCH(QString, executable);
        QFETCH(QString, name);
        QCOMPARE(settingsFileNameFor(executable), name);
    }

    void folder_data()
    {
        QTest::addColumn<QByteArray>("configHome");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QByteArray>("native");
        const QString home = QDir::homePath() + "/.config";
        QTest::newRow("XDG_CONFIG_HOME")
            << QByteArray("/tmp/cfg/") << "/tmp/cfg" << QByteArray("/tmp/cfg");
        // A null array tells folder() to unset the variable; an empty but non-null one would set
        // it to an empty value.
        QTest::newRow("unset") << QByteArray() << home << QFile::encodeName(home);
        QTest::newRow("relative is ignored")
            << QByteArray("cfg") << home << QFile::encodeName(home);
        // The bytes E4 and FF are not valid UTF-8 here: the text form shows U+FFFD for each, while
        // the native form keeps them. The literal is split because the "d" would otherwise be read
        // as another hex digit.
        QTest::newRow("not UTF-8") << QByteArray("/tmp//b\xe4"
                                                 "d/./cfg\xff/")
                                   << QString::fromUtf16(u"/tmp/b\uFFFDd/cfg\uFFFD")
                                   << QByteArray("/tmp/b\xe4"
                                                 "d/cfg\xff");
    }
    void folder()
    {
        QFETCH(QByteArray, configHome);
        QFETCH(QString, folder);
        QFETCH(QByteArray, native);
        // The environment outlasts a row, so each row sets or unsets the variable itself and
        // doesn't depend on the one before.
        if (configHome.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", configHome);
        QCOMPARE(settingsDirectory(), folder);
        QCOMPARE(settingsFilePathFor("/usr/bin/quillmere"), folder + "/quillmere.INI");
        QCOMPARE(nativeSettingsDirectory(), native);
        QCOMPARE(nativeSettingsFilePathFor("/usr/bin/quillmere").bytes, native + "/quillmere.INI");
    }
};

QTEST_GUILESS_MAIN(TestSettingKeys)
#include "tst_settingkeys.moc"
