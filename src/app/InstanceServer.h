#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>

class QSocketNotifier;

// The running program's end of the local socket through which a second start
// hands over its font files. Only requests from processes of the same user
// are taken; anything else, a malformed request, or one that takes too long
// to arrive is logged and dropped.
class InstanceServer : public QObject {
    Q_OBJECT

public:
    explicit InstanceServer(QObject *parent = nullptr);
    ~InstanceServer() override;

    // Replaces whatever file is at the path: the caller holds the lock that
    // makes it the only one to listen there.
    bool listen(const QByteArray &path);
    // Stops listening, removes the socket file and drops requests under way,
    // unanswered: their senders try again and find the next program to run.
    void close();
    bool isListening() const { return m_fd >= 0; }

    // How long a request may take to arrive.
    static constexpr int readingTimeoutMs = 5000;

signals:
    // After the sender has been answered.
    void requestReceived(const QList<QByteArray> &paths);

private:
    void acceptPending();

    QByteArray m_path;
    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
};

// The second start's end: sends the request and waits for the answer until
// the deadline.
namespace InstanceClient {

enum Outcome {
    Acknowledged,
    // Nobody listens at the path yet, or any longer.
    NoServer,
    // Connected, but the request was not answered.
    NoAnswer,
};

Outcome send(const QByteArray &socketPath, const QByteArray &request, int timeoutMs);

} // namespace InstanceClient
