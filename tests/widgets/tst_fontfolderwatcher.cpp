#include "FontFolderWatcher.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool touch(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

} // namespace

// Each step changes the folders and waits for the one report it must cause;
// a later step sees its change only when the watch followed the earlier ones.
class TestFontFolderWatcher : public QObject {
    Q_OBJECT

private slots:
    void followsFoldersAsTheyComeAndGo()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString fonts = root.filePath("share/fonts");
        FontFolderWatcher watcher;
        watcher.setSettleTime(20);
        watcher.setFolders({fonts});
        QSignalSpy reports(&watcher, &FontFolderWatcher::fontsChanged);

        // A font folder that did not exist is created, then filled.
        QVERIFY(QDir().mkpath(fonts));
        QTRY_COMPARE(reports.count(), 1);
        QVERIFY(touch(fonts + "/a.ttf"));
        QTRY_COMPARE(reports.count(), 2);
        // A new subfolder, a font in it, then the subfolder goes again.
        QVERIFY(QDir(fonts).mkdir("sub"));
        QTRY_COMPARE(reports.count(), 3);
        QVERIFY(touch(fonts + "/sub/b.ttf"));
        QTRY_COMPARE(reports.count(), 4);
        QVERIFY(QDir(fonts + "/sub").removeRecursively());
        QTRY_COMPARE(reports.count(), 5);
        QVERIFY(QFile::remove(fonts + "/a.ttf"));
        QTRY_COMPARE(reports.count(), 6);
    }
};

QTEST_GUILESS_MAIN(TestFontFolderWatcher)
#include "tst_fontfolderwatcher.moc"
