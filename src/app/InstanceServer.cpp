/*
 * Carries requests over a local stream socket, with both ends non-blocking. On the server side,
 * acceptPending() checks the sender's user and gives each connection to an IncomingRequest, which
 * collects bytes until they decode, acknowledges them and emits the server's signal. These objects
 * and the listening notifier are children of the server, so close() ends them all by deleting its
 * children. The client end waits with poll() under a single deadline instead of using the event
 * loop.
 */
#include "InstanceServer.h"

#include "AppLog.h"
#include "InstanceRequest.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

sockaddr_un addressOf(const QByteArray &path)
{
    // Zeroed first, and the copy leaves the last byte alone, so the path in it stays
    // NUL-terminated.
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(),
                std::min(size_t(path.size()), sizeof(address.sun_path) - 1));
    return address;
}

// Sends what the socket takes now; false when the peer is gone. MSG_NOSIGNAL:
// a peer that went away must not end this program with SIGPIPE.
bool sendSome(int fd, QByteArray &pending)
{
    const ssize_t sent = ::send(fd, pending.constData(), size_t(pending.size()), MSG_NOSIGNAL);
    // A full buffer or an interrupted call returns true with pending unchanged; callers must look
    // at pending to see whether everything went out.
    if (sent < 0)
        return errno == EAGAIN || errno == EINTR;
    pending.remove(0, qsizetype(sent));
    return true;
}

// An interrupted poll() starts again with just the time that is left. An error or hang-up on the
// socket also counts as ready, and the send or receive that follows reports it.
bool waitFor(int fd, short events, const QDeadlineTimer &deadline)
{
    pollfd watched{fd, events, 0};
    int ready = 0;
    do {
        ready = ::poll(&watched, 1, int(deadline.remainingTime()));
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

// One request on its way in, on a connection of its own.
class IncomingRequest : public QObject {
public:
    // Takes ownership of fd, which the destructor closes. The object deletes itself when done,
    // unless the server's close() deletes it earlier.
    IncomingRequest(int fd, InstanceServer *server) : QObject(server), m_fd(fd), m_server(server)
    {
        auto *notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &IncomingRequest::readAvailable);
        // Started once, so the limit covers the whole request and a slow trickle of bytes does not
        // extend it. With this object as context, the timer's call is dropped if the object goes
        // first.
        QTimer::singleShot(InstanceServer::readingTimeoutMs, this, [this] {
            qCWarning(lcApp, "Dropped a request from another start: it did not arrive in time");
            deleteLater();
        });
    }
    ~IncomingRequest() override { ::close(m_fd); }

private:
    void readAvailable()
    {
        char chunk[65536];
        // One chunk per activation is enough: the notifier fires again while unread data remains.
        const ssize_t count = ::recv(m_fd, chunk, sizeof chunk, 0);
        if (count < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (count <= 0) {
            qCWarning(lcApp, "Dropped a request from another start: it ended unfinished");
            finish();
            return;
        }
        m_received.append(chunk, qsizetype(count));
        // An incomplete result matches neither branch below and leaves the notifier waiting for
        // more.
        const InstanceRequest::Decoded decoded = InstanceRequest::decode(m_received);
        if (decoded.status == InstanceRequest::Decoded::Malformed) {
            qCWarning(lcApp, "Dropped a malformed request from another start: %s",
                      qUtf8Printable(decoded.error));
            finish();
        } else if (decoded.status == InstanceRequest::Decoded::Complete) {
            answer(decoded.paths);
        }
    }

    void answer(const QList<QByteArray> &paths)
    {
        QByteArray reply = InstanceRequest::acknowledgement();
        // A short answer on a fresh connection fits the socket's buffer at once.
        if (!sendSome(m_fd, reply) || !reply.isEmpty()) {
            qCWarning(lcApp, "Could not answer a request from another start");
            finish();
            return;
        }
        // Finishing first turns the notifier off, so that no further read can start if a receiver
        // of the signal runs an event loop. The deletion is deferred, so m_server can still be
        // read here.
        finish();
        emit m_server->requestReceived(paths);
    }

    void finish()
    {
        // A connection carries one request.
        for (QSocketNotifier *notifier : findChildren<QSocketNotifier *>())
            notifier->setEnabled(false);
        ::shutdown(m_fd, SHUT_RDWR);
        deleteLater();
    }

    int m_fd;
    InstanceServer *m_server;
    QByteArray m_received;
};

// The kernel supplies these credentials for the connected peer, so they do not depend on anything
// the request says.
bool fromSameUser(int fd)
{
    ucred peer = {};
    socklen_t size = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) {
        qCWarning(lcApp, "Dropped a request from another start: its sender is unknown (%s)",
                  qUtf8Printable(qt_error_string(errno)));
        return false;
    }
    if (peer.uid != ::geteuid()) {
        qCWarning(lcApp, "Dropped a request from process %d of user %u", int(peer.pid),
                  unsigned(peer.uid));
        return false;
    }
    return true;
}

} // namespace

InstanceServer::InstanceServer(QObject *parent) : QObject(parent) {}

InstanceServer::~InstanceServer()
{
    close();
}

bool InstanceServer::listen(const QByteArray &path)
{
    close();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        qCWarning(lcApp, "Cannot make a local socket: %s", qUtf8Printable(qt_error_string(errno)));
        return false;
    }
    ::unlink(path.constData());
    const sockaddr_un address = addressOf(path);
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(fd, 16) != 0) {
        qCWarning(lcApp, "Cannot listen at %s: %s", path.constData(),
                  qUtf8Printable(qt_error_string(errno)));
        ::close(fd);
        return false;
    }
    // Stored only after success, so close() unlinks just a path that this object has bound.
    m_fd = fd;
    m_path = path;
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &InstanceServer::acceptPending);
    return true;
}

void InstanceServer::close()
{
    // Covers the notifier and the requests under way, whose destructors close their connections.
    // It comes before the listening descriptor is closed, so that no notifier watches a closed
    // one.
    qDeleteAll(findChildren<QObject *>(Qt::FindDirectChildrenOnly));
    m_notifier = nullptr;
    if (m_fd < 0)
        return;
    ::unlink(m_path.constData());
    ::close(m_fd);
    m_fd = -1;
}

void InstanceServer::acceptPending()
{
    // Takes every waiting connection in one go; the listening socket does not block, so accept4()
    // fails once the queue is empty.
    for (;;) {
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        if (fromSameUser(fd))
            new IncomingRequest(fd, this);
        else
            ::close(fd);
    }
}

namespace InstanceClient {

Outcome send(const QByteArray &socketPath, const QByteArray &request, int timeoutMs)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return NoServer;
    const auto closing = qScopeGuard([fd] { ::close(fd); });
    const sockaddr_un address = addressOf(socketPath);
    // A local connection is made at once or refused; a full backlog counts as no one there.
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return NoServer;
    // Sending and waiting for the answer share this one limit.
    const QDeadlineTimer deadline(timeoutMs);
    QByteArray pending = request;
    while (!pending.isEmpty()) {
        if (!waitFor(fd, POLLOUT, deadline) || !sendSome(fd, pending))
            return NoAnswer;
    }
    const QByteArray expected = InstanceRequest::acknowledgement();
    QByteArray answer;
    // The answer may come in pieces, so reading goes on until there are enough bytes to compare. A
    // peer that closes early gives a count of 0 and ends the wait at once.
    while (answer.size() < expected.size()) {
        if (!waitFor(fd, POLLIN, deadline))
            return NoAnswer;
        char chunk[64];
        const ssize_t count = ::recv(fd, chunk, sizeof chunk, 0);
        if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR))
            return NoAnswer;
        if (count > 0)
            answer.append(chunk, qsizetype(count));
    }
    return answer.startsWith(expected) ? Acknowledged : NoAnswer;
}

} // namespace InstanceClient
