/*
 * Checks that the colour dialog starts from its current colour, takes over picked and custom
 * colours on confirmation alone, and leaves Qt's own stored settings untouched. Most tests put a
 * FakeUser in place of the person: it installs a runner that is handed the dialog during
 * execute(), and records each opening for the test to compare. Custom colours are shared by the
 * whole process, so a test sees what earlier ones left. main wraps all this in a temporary
 * configuration folder, whose files and inotify events it examines once the application is gone.
 */
#include "../TestInChild.h"
#include "TColorDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Qt's own store of the colour dialog's custom colours, as the user's
// configuration folder holds it from some other program: custom colour 0 is
// (1, 2, 3). Neither reading nor rewriting it is allowed.
const QByteArray storedCustomColors = "[Qt]\ncustomColors\\0=4278256131\n";

struct Opening {
    QColor start;
    QColor custom0;
};

// Runs each dialog without a person: notes how it opened, then picks a colour
// and a first custom colour and confirms or cancels.
struct FakeUser {
    QColor pick;
    // Left invalid, it makes the fake user leave the custom colours alone.
    QColor custom0;
    bool confirm = true;
    QList<Opening> openings;

    FakeUser()
    {
        TColorDialog::setRunner([this](QColorDialog &dialog) {
            openings.append({dialog.currentColor(), QColorDialog::customColor(0)});
            // Done before a cancel as well, so that cancelling has a changed colour to discard.
            dialog.setCurrentColor(pick);
            if (custom0.isValid())
                QColorDialog::setCustomColor(0, custom0);
            return confirm;
        });
    }
    // The runner holds a pointer to this object, so it must not outlive it; realDialog also relies
    // on no runner being left.
    ~FakeUser() { TColorDialog::setRunner({}); }
};

} // namespace

class TestTColorDialog : public QObject {
    Q_OBJECT

private slots:
    // Qt loads its custom colours once a process, at the first dialog: this
    // runs in a process of its own, so that it sees that first opening.
    void storedCustomColorsAreNotRead()
    {
        // The parent starts this same function by name in a child process and judges it by its
        // exit; the child takes this branch.
        if (TestInChild::isChild()) {
            FakeUser user;
            user.pick = Qt::red;
            TColorDialog dialog;
            QVERIFY(dialog.execute());
            QCOMPARE(user.openings.size(), 1);
            QCOMPARE(user.openings[0].custom0, QColor(Qt::white));
            return;
        }
        const TestInChild::Outcome child = TestInChild::run("storedCustomColorsAreNotRead");
        QVERIFY(child.finished);
        QVERIFY2(child.status == QProcess::NormalExit && child.exitCode == 0, child.output);
    }

    void startsBlack()
    {
        FakeUser user;
        TColorDialog dialog;
        QCOMPARE(dialog.color(), clBlack);
        dialog.execute();
        QCOMPARE(user.openings[0].start, QColor(Qt::black));
    }

    void confirmOrCancel_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }
    void confirmOrCancel()
    {
        QFETCH(bool, confirm);
        TColorDialog dialog;
        dialog.setColor(rgbColor(10, 20, 30));
        // Custom colours outlast a dialog, so a cancelled run is compared with what was there
        // before it, not with a fixed default.
        const QColor customBefore = TColorDialog::customColor(0);
        FakeUser user;
        user.pick = QColor(200, 100, 50);
        // Differs between the rows: after the confirmed row leaves (7, 8, 9), a cancelled (4, 5,
        // 6) that slipped through would show.
        user.custom0 = confirm ? QColor(7, 8, 9) : QColor(4, 5, 6);
        user.confirm = confirm;
        QSignalSpy changed(&dialog, &TColorDialog::ColorChanged);

        QCOMPARE(dialog.execute(), confirm);
        QCOMPARE(user.openings[0].start, QColor(10, 20, 30));
        QCOMPARE(dialog.color(), confirm ? rgbColor(200, 100, 50) : rgbColor(10, 20, 30));
        QCOMPARE(changed.count(), confirm ? 1 : 0);
        const QColor kept = confirm ? user.custom0 : customBefore;
        QCOMPARE(TColorDialog::customColor(0), kept);

        // With no custom colour set this time, the second opening shows what the first one left,
        // including that a cancelled colour was taken back.
        user.custom0 = QColor();
        dialog.execute();
        QCOMPARE(user.openings[1].custom0, kept);
    }

    void colorCarriesToTheNextOpening()
    {
        TColorDialog dialog;
        FakeUser user;
        user.pick = Qt::red;
        dialog.execute();
        user.pick = Qt::blue;
        user.confirm = false;
        dialog.execute();
        dialog.execute();
        QCOMPARE(user.openings[1].start, QColor(Qt::red));
        QCOMPARE(user.openings[2].start, QColor(Qt::red));
        QCOMPARE(dialog.color(), rgbColor(255, 0, 0));
    }

    void systemColorStartsResolvedAndEndsExplicit()
    {
        TColorDialog dialog;
        dialog.setColor(clBtnFace);
        FakeUser user;
        user.pick = QColor(1, 2, 3);
        dialog.execute();
        // Compared as plain RGB values, since QColor's equality also looks at the colour model and
        // finer channel values.
        QCOMPARE(user.openings[0].start.rgb(), QApplication::palette().button().color().rgb());
        QCOMPARE(dialog.color(), rgbColor(1, 2, 3));
    }

    void realDialog_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("accepted") << true;
        QTest::newRow("rejected") << false;
    }
    void realDialog()
    {
        QFETCH(bool, accept);
        TColorDialog dialog;
        dialog.setColor(rgbColor(0, 0, 255));
        bool modal = false;
        QRect placed;
        // Queued before execute(), which blocks until the dialog closes; the timer fires inside
        // the dialog's own event loop.
        QTimer::singleShot(0, this, [&] {
            auto *open = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
            QVERIFY(open);
            modal = open->isModal() && open->isVisible();
            placed = open->frameGeometry();
            open->setCurrentColor(QColor(0, 128, 0));
            accept ? open->accept() : open->reject();
        });
        QCOMPARE(dialog.execute(), accept);
        QVERIFY(modal);
        QCOMPARE(dialog.color(), accept ? rgbColor(0, 128, 0) : rgbColor(0, 0, 255));
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(qAbs(placed.center().x() - area.center().x()) <= 1);
        // The space above is half the space below, give or take a pixel of rounding: of 468 free
        // rows, 156 lie above and 312 below.
        QVERIFY(qAbs((placed.top() - area.top()) - (area.bottom() - placed.bottom()) / 2) <= 1);
    }
};

namespace {

// Maps each full path to its content, so comparing two results shows added, removed and altered
// files, also in subfolders, whose contents the watch on the top folder does not report.
QMap<QString, QByteArray> filesUnder(const QString &path)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        file.open(QIODevice::ReadOnly);
        files.insert(file.fileName(), file.readAll());
    }
    return files;
}

// Whether a file named QtProject... was opened, created or changed since the
// watch began.
bool qtProjectFileTouched(int watch)
{
    alignas(inotify_event) char buffer[4096];
    ssize_t length;
    // The watch is non-blocking: read gives -1 once no events are queued, which ends the loop
    // instead of waiting.
    while ((length = read(watch, buffer, sizeof buffer)) > 0) {
        for (char *at = buffer; at < buffer + length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(at);
            if (event->len > 0 && QByteArray(event->name).startsWith("QtProject"))
                return true;
            // Each event is a fixed header plus len bytes of padded name, so the next one starts
            // after both.
            at += sizeof(inotify_event) + event->len;
        }
    }
    return false;
}

} // namespace

// The configuration folder is watched from before the application object
// exists until after it is gone, when Qt would have saved anything it keeps.
int main(int argc, char **argv)
{
    QTemporaryDir config;
    const QString stored = config.filePath(QStringLiteral("QtProject.conf"));
    QFile file(stored);
    if (!file.open(QIODevice::WriteOnly) || file.write(storedCustomColors) < 0)
        return 2;
    file.close();
    // Taken before the watch is added, since reading the files would itself raise open events.
    const QMap<QString, QByteArray> before = filesUnder(config.path());
    const int watch = inotify_init1(IN_NONBLOCK);
    if (watch < 0 || inotify_add_watch(watch, QFile::encodeName(config.path()).constData(),
                                       IN_OPEN | IN_CREATE | IN_MODIFY | IN_MOVED_TO) < 0)
        return 2;
    // Must be set before the application exists, so that Qt looks for its settings here.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    int result = 0;
    {
        QApplication app(argc, argv);
        TestTColorDialog test;
        result = QTest::qExec(&test, argc, argv);
    }
    // The events are examined first: filesUnder opens QtProject.conf itself, and that would be
    // taken for Qt's doing.
    if (qtProjectFileTouched(watch) || filesUnder(config.path()) != before) {
        std::fprintf(stderr, "FAIL: Qt's own settings file was read or written\n");
        return 1;
    }
    return result;
}

#include "tst_tcolordialog.moc"
