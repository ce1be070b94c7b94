#include "UnixSignals.h"

#include "AppLog.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

// A shutdown, a closed terminal and Ctrl+C in the terminal.
constexpr int handledSignals[] = {SIGTERM, SIGHUP, SIGINT};

extern "C" void forwardSignal(int signalNumber)
{
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // Only async-signal-safe calls here; a full pipe just drops a repeat.
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
}

} // namespace

UnixSignals::UnixSignals(QObject *parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0) {
        const int error = errno;
        qCWarning(lcApp,
                  "Could not make the signal pipe (%s): SIGTERM, SIGHUP and SIGINT end "
                  "the program without saving the settings",
                  qUtf8Printable(qt_error_string(error)));
        return;
    }
    ::fcntl(g_signalPipe[1], F_SETFL, O_NONBLOCK);
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &UnixSignals::readSignal);

    struct sigaction action = {};
    action.sa_handler = forwardSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : handledSignals) {
        // A signal ignored at start stays ignored: a program started in the
        // background by a script, or under nohup, must not end on it.
        struct sigaction previous = {};
        if (::sigaction(signalNumber, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signalNumber, &action, nullptr);
        m_handled.push_back(signalNumber);
    }
}

UnixSignals::~UnixSignals()
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    for (const int signalNumber : m_handled)
        ::sigaction(signalNumber, &action, nullptr);
    for (int &fd : g_signalPipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void UnixSignals::readSignal()
{
    unsigned char byte = 0;
    if (::read(g_signalPipe[0], &byte, 1) == 1) {
        if (m_firstSignal == 0)
            m_firstSignal = byte;
        emit terminationRequested(byte);
    }
}

int UnixSignals::exitStatus(int normalStatus) const
{
    // A shell takes 128 + SIGINT as "stopped by Ctrl+C", and a script that
    // started the program may stop on it; a shutdown's SIGTERM and SIGHUP end
    // normally once saved.
    return m_firstSignal == SIGINT ? 128 + SIGINT : normalStatus;
}
