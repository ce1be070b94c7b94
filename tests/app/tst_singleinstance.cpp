/*
 * Tries out SingleInstance inside one process: the test's own thread holds the first instance,
 * while LaterStart runs a second one on another thread. The first answers from the event loop of
 * the test's thread, so the tests wait with the QTRY macros, which keep that loop running. Plain
 * sockets play the senders that break the rules or belong to another user. init() points
 * XDG_RUNTIME_DIR at a fresh folder, which has to happen before a test makes its first
 * SingleInstance.
 */
#include "InstanceRequest.h"
#include "PrivateFolder.h"
#include "SingleInstance.h"

#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <fcntl.h>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

Q_DECLARE_METATYPE(QList<QByteArray>)

namespace {

// A later start of the program, run on a thread of its own while this one
// serves its requests.
class LaterStart {
public:
    // The initializer list only creates the thread; it starts in the body, once both members
    // exist, because the lambda writes m_role through this.
    LaterStart(const QString &settingsFile, const QList<QByteArray> &files)
        : m_thread(QThread::create([this, settingsFile, files] {
              SingleInstance instance(settingsFile);
              m_role = instance.start(files);
          }))
    {
        m_thread->start();
    }
    // The wait keeps the lambda from outliving the object whose member it writes.
    ~LaterStart() { m_thread->wait(); }

    bool isFinished() const { return m_thread->isFinished(); }
    // Read this only after isFinished() has returned true; until then the other thread may still
    // be writing it.
    SingleInstance::Role role() const { return m_role; }

private:
    // No test expects this role, so a start that never reported its result fails the comparison.
    SingleInstance::Role m_role = SingleInstance::Uncoordinated;
    std::unique_ptr<QThread> m_thread;
};

// Returns a connected descriptor that the caller has to close, or -1.
int connectTo(const QByteArray &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // qstrncpy() cuts a path that does not fit and still ends it with a zero; on Linux 107 bytes
    // fit.
    qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether the other end has closed the connection without a word.
bool closedUnanswered(int fd)
{
    char byte = 0;
    // A result of 0 means end of stream. An open connection with nothing to read gives -1, and an
    // answer gives 1. MSG_DONTWAIT matters because the caller's thread also has to serve the other
    // end.
    return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

// In a child process: sends the request as user nobody and writes 'D' to
// the report when the connection is dropped unanswered.
int sendAsAnotherUser(const QByteArray &path, const QByteArray &request, int report)
{
    // The letter tells how far the child came: 'U' could not change user, 'C' changed but could
    // not connect, 'D' was dropped, 'A' got an answer.
    char outcome = 'U';
    // The group goes first, because after setuid() the process no longer has the right to change
    // it.
    if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
        outcome = 'C';
        if (const int fd = connectTo(path); fd >= 0) {
            ::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL);
            char byte = 0;
            // Blocking is fine here, as the server runs in the parent process. An error such as a
            // reset connection counts as dropped too.
            outcome = ::recv(fd, &byte, 1, 0) <= 0 ? 'D' : 'A';
        }
    }
    return ::write(report, &outcome, 1) == 1 ? 0 : 1;
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Assigning the new folder deletes the one of the previous test with all it holds.
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(m_root->isValid());
        QVERIFY(QDir(m_root->path()).mkpath(QStringLiteral("runtime")));
        QVERIFY(QFile::setPermissions(m_root->filePath(QStringLiteral("runtime")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_root->filePath(QStringLiteral("runtime"))));
        // This is just a path so far. Nothing is created there, which lets unsafeFolderIsNotUsed()
        // put something in its place first.
        m_folder = QDir(m_root->filePath(QStringLiteral("runtime/quillmere")));
    }

    void laterStartHandsOverItsFiles()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        SingleInstance first(settingsFile());
        QSignalSpy handedOver(&first, &SingleInstance::filesHandedOver);
        QCOMPARE(first.start({}), SingleInstance::First);

        const QByteArray notUtf8 = "/fonts/bad\xff\xfe.ttf";
        LaterStart later(settingsFile(), {notUtf8, "relative \x80.otf"});
        QTRY_VERIFY(later.isFinished());
        QCOMPARE(later.role(), SingleInstance::HandedOver);
        QTRY_COMPARE(handedOver.size(), 1);
        const auto paths = handedOver.at(0).at(0).value<QList<QByteArray>>();
        // The relative name arrives with the current folder in front, since a receiver may run in
        // another folder and decode() refuses relative paths. The bytes that are not UTF-8 stay as
        // they were.
        QCOMPARE(paths, (QList<QByteArray>{notUtf8, QFile::encodeName(QDir::currentPath()) +
                                                        "/relative \x80.otf"}));
    }

    void anotherSettingsFileRunsOnItsOwn()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        SingleInstance first(settingsFile());
        QCOMPARE(first.start({}), SingleInstance::First);
        // The file name is the same and only the folder differs, so it must be the whole path that
        // tells two programs apart.
        SingleInstance other(m_root->filePath(QStringLiteral("elsewhere/quillmere.INI")));
        QCOMPARE(other.start({}), SingleInstance::First);
    }

    void endLeavesNothingBehind()
    {
        {
            SingleInstance first(settingsFile());
            QCOMPARE(first.start({}), SingleInstance::First);
            // QDir lists sockets only when System is given. While the program runs there are two
            // entries, the socket among them.
            QCOMPARE(
                m_folder.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(),
                2);
        }
        QVERIFY(m_folder.isEmpty(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot));
        SingleInstance next(settingsFile());
        QCOMPARE(next.start({}), SingleInstance::First);
    }

    // A program whose window closes takes no more requests but holds the lock
    // while it saves; a start meanwhile waits for it and then runs first.
    void laterStartWaitsForAnEndingProgram()
    {
        auto first = std::make_unique<SingleInstance>(settingsFile());
        QCOMPARE(first->start({}), SingleInstance::First);
        closeWindowOf(*first);
        // With the socket gone a later start has nothing to connect to, although the lock is still
        // held.
        QVERIFY(socketPath().isEmpty());

        LaterStart later(settingsFile(), {});
        // Long enough for the later start to find the lock held.
        QTest::qWait(300);
        QVERIFY(!later.isFinished());
        // Destroying the instance gives up the lock, which is what the later start is waiting for.
        first.reset();
        QTRY_VERIFY_WITH_TIMEOUT(later.isFinished(), SingleInstance::reachTimeoutMs);
        QCOMPARE(later.role(), SingleInstance::First);
    }

    void laterStartRunsReadOnlyWhenNobodyAnswers()
    {
        SingleInstance first(settingsFile());
        QCOMPARE(first.start({}), SingleInstance::First);
        closeWindowOf(first);
        // ignoreMessage() also demands the message: the test fails if it is not logged.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "Another Quillmere runs with the settings file "
                                               ".*quillmere.INI and does not answer")));
        LaterStart later(settingsFile(), {});
        // The first instance keeps the lock to the end of the test, so the later start finishes
        // only by giving up. Twice the limit leaves it room to do so.
        QTRY_VERIFY_WITH_TIMEOUT(later.isFinished(), 2 * SingleInstance::reachTimeoutMs);
        QCOMPARE(later.role(), SingleInstance::ReadOnly);
    }

    void badRequestIsDroppedAndServingGoesOn_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QString>("logged");
        QTest::newRow("garbage") << QByteArray("GET / HTTP/1.1\r\n\r\n")
                                 << QStringLiteral("malformed request .*: it does not start");
        // The header's 17 bytes are kept and followed by an announced length of 0x7fffffff,
        // 2147483647 bytes. No payload is sent, so the length alone has to cause the refusal.
        QTest::newRow("oversized")
            << InstanceRequest::encode({}).first(17) + QByteArray("\x7f\xff\xff\xff", 4)
            << QStringLiteral("malformed request .*: it announces");
        // Without its last three bytes the payload stops at "/a.t", 4 of the 7 bytes announced.
        QTest::newRow("cut short")
            << InstanceRequest::encode({"/a.ttf"}).chopped(3) << QStringLiteral("ended unfinished");
    }
    void badRequestIsDroppedAndServingGoesOn()
    {
        QFETCH(QByteArray, sent);
        QFETCH(QString, logged);
        SingleInstance first(settingsFile());
        QSignalSpy handedOver(&first, &SingleInstance::filesHandedOver);
        QCOMPARE(first.start({}), SingleInstance::First);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(logged));
        // Connecting and sending work although the server shares this thread: the kernel queues
        // both until QTRY_VERIFY lets the event loop run.
        const int fd = connectTo(socketPath());
        QVERIFY(fd >= 0);
        // Ending the sending side afterwards is what turns the cut request from incomplete into
        // unfinished; the receiving side stays open to see the close.
        QCOMPARE(::send(fd, sent.constData(), size_t(sent.size()), MSG_NOSIGNAL), sent.size());
        ::shutdown(fd, SHUT_WR);
        QTRY_VERIFY(closedUnanswered(fd));
        ::close(fd);
        QVERIFY(handedOver.isEmpty());

        // A proper request after the bad one shows that the server still listens, and the count of
        // 1 that the bad one handed over nothing.
        LaterStart later(settingsFile(), {"/b.ttf"});
        QTRY_COMPARE(handedOver.size(), 1);
        QTRY_VERIFY(later.isFinished());
        QCOMPARE(later.role(), SingleInstance::HandedOver);
    }

    void requestOfAnotherUserIsDropped()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to send as another user");
        SingleInstance first(settingsFile());
        QSignalSpy handedOver(&first, &SingleInstance::filesHandedOver);
        QCOMPARE(first.start({}), SingleInstance::First);
        // Let the other user reach the socket, so that only its sender's user keeps it out.
        QCOMPARE(::chmod(QFile::encodeName(m_root->path()).constData(), 0711), 0);
        // The modes are opened only after start(), because a folder that others may enter is
        // refused when it is chosen. Mode 0711 lets the other user pass through without listing.
        QCOMPARE(::chmod(QFile::encodeName(m_root->filePath("runtime")).constData(), 0711), 0);
        QCOMPARE(::chmod(QFile::encodeName(m_folder.path()).constData(), 0711), 0);
        QCOMPARE(::chmod(socketPath().constData(), 0777), 0);

        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("Dropped a request from process "
                                                               "[0-9]+ of user 65534")));
        const QByteArray request = InstanceRequest::encode({"/a.ttf"});
        const QByteArray path = socketPath();
        // The child reports what it met through a pipe: someone else may reap it.
        int report[2];
        // The read end must not block, since this thread has to serve the child's connection while
        // it waits for the report.
        QCOMPARE(::pipe2(report, O_CLOEXEC | O_NONBLOCK), 0);
        // The child leaves through _exit() so that it runs no destructors or exit handlers, which
        // would act on the folder and sockets it shares with the parent.
        if (::fork() == 0)
            ::_exit(sendAsAnotherUser(path, request, report[1]));
        ::close(report[1]);
        char outcome = 0;
        // QTRY_VERIFY may evaluate this again after it has succeeded. The test of outcome comes
        // first so that a second read, finding the pipe empty, cannot undo the result.
        const auto reported = [&] { return outcome || ::read(report[0], &outcome, 1) == 1; };
        QTRY_VERIFY(reported());
        ::close(report[0]);
        QCOMPARE(outcome, 'D');
        QVERIFY(handedOver.isEmpty());
    }

    void unsafeFolderIsNotUsed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("logged");
        QTest::newRow("link") << QStringLiteral("link") << QStringLiteral("it is not a folder");
        QTest::newRow("open to others")
            << QStringLiteral("mode 0755") << QStringLiteral("others may enter it \\(mode 755\\)");
        QTest::newRow("a file") << QStringLiteral("file") << QStringLiteral("it is not a folder");
    }
    void unsafeFolderIsNotUsed()
    {
        QFETCH(QString, kind);
        QFETCH(QString, logged);
        const QByteArray planted = QFile::encodeName(m_folder.path());
        if (kind == u"link") {
            QVERIFY(QDir(m_root->path()).mkdir(QStringLiteral("target")));
            // The target itself has the private mode 0700, so the refusal has to come from the
            // link and not from where it leads.
            QCOMPARE(::chmod(QFile::encodeName(m_root->filePath("target")).constData(), 0700), 0);
            QCOMPARE(::symlink(QFile::encodeName(m_root->filePath("target")).constData(),
                               planted.constData()),
                     0);
        } else if (kind == u"file") {
            QFile file(m_folder.path());
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            QCOMPARE(::mkdir(planted.constData(), 0700), 0);
            // mkdir() applies the umask to its mode, so chmod() sets the exact one that the
            // expected message names.
            QCOMPARE(::chmod(planted.constData(), 0755), 0);
        }
        // The path is escaped because it may hold characters such as dots that mean something else
        // in a pattern.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("Cannot use ") +
                                                QRegularExpression::escape(m_folder.path()) + ": " +
                                                logged));
        const QByteArray folder = privateFolder(23);
        // The fallback carries the user's number, for example /tmp/quillmere-1000 for user 1000.
        QCOMPARE(folder, "/tmp/quillmere-" + QByteArray::number(::geteuid()));
    }

private:
    // No test creates this file or its folder; the path alone identifies the program's settings.
    QString settingsFile() const
    {
        return m_root->filePath(QStringLiteral("config/quillmere.INI"));
    }

    QByteArray socketPath() const
    {
        // The result is empty unless exactly one socket exists, so an empty one also serves to
        // show that the program has stopped listening.
        const QStringList sockets =
            m_folder.entryList({QStringLiteral("*.socket")}, QDir::System | QDir::Files);
        return sockets.size() == 1 ? QFile::encodeName(m_folder.filePath(sockets.first()))
                                   : QByteArray();
    }

    static void closeWindowOf(SingleInstance &instance)
    {
        // A plain QObject is enough for a window, as the close event is sent to it directly.
        // sendEvent() delivers at once, so the instance has handled the event before this returns.
        QObject window;
        instance.stopWhenClosing(&window);
        QEvent close(QEvent::Close);
        QCoreApplication::sendEvent(&window, &close);
    }

    std::unique_ptr<QTemporaryDir> m_root;
    QDir m_folder;
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
