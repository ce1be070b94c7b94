/*
 * Raises termination signals in its own process and checks that they come out as a Qt signal and
 * an exit status. A second case takes away the free descriptors, so that the pipe cannot be made
 * and a warning must appear. A scoped resource limit brings that shortage about and ends it.
 */
#include "UnixSignals.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// While it lives, the process may open no further file descriptor.
class NoFreeDescriptors {
public:
    NoFreeDescriptors()
    {
        ::getrlimit(RLIMIT_NOFILE, &m_old);
        // A new descriptor takes the lowest free number, which the limit then forbids.
        int lowestFree = 0;
        while (::fcntl(lowestFree, F_GETFD) != -1)
            ++lowestFree;
        // With 0, 1, 2 and 4 open the limit becomes 3, which forbids 3 and above. The hard limit
        // stays, so the destructor may raise the soft one again.
        const rlimit lowered{rlim_t(lowestFree), m_old.rlim_max};
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~NoFreeDescriptors() { ::setrlimit(RLIMIT_NOFILE, &m_old); }

private:
    rlimit m_old{};
};

} // namespace

class TestUnixSignals : public QObject {
    Q_OBJECT

private slots:
    void terminationReachesTheMessageLoop_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
    }
    void terminationReachesTheMessageLoop()
    {
        QFETCH(int, signalNumber);
        QTest::failOnWarning(QRegularExpression(".*"));
        UnixSignals forwarder;
        QSignalSpy requested(&forwarder, &UnixSignals::terminationRequested);
        QCOMPARE(::raise(signalNumber), 0);
        // Waits with the event loop running, which delivers the signal.
        QTRY_COMPARE(requested.size(), 1);
        QCOMPARE(requested.at(0).at(0).toInt(), signalNumber);
        // 130 is 128 + 2, the number of SIGINT.
        QCOMPARE(forwarder.exitStatus(0), signalNumber == SIGINT ? 130 : 0);
    }

    void missingPipeIsLogged()
    {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Could not make the signal pipe \\(Too many open "
                                                "files\\): SIGTERM, SIGHUP and SIGINT end the "
                                                "program without saving the settings$"));
        // Must precede the forwarder, whose constructor has to meet the shortage.
        const NoFreeDescriptors exhausted;
        UnixSignals forwarder;
    }
};

QTEST_GUILESS_MAIN(TestUnixSignals)
#include "tst_unixsignals.moc"
