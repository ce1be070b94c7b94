/*
 * Decides which of several starts with one settings file is the running program. start derives the
 * lock and socket names from the settings path, and handOver then alternates between taking the
 * lock and sending the request to its holder. Only a program that got the lock listens on the
 * socket. Requests that its server receives go out again as filesHandedOver.
 */
#include "SingleInstance.h"

#include "AppLog.h"
#include "InstanceRequest.h"
#include "PrivateFolder.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <climits>
#include <unistd.h>

namespace {

// The settings file's folder as the system resolves it, where it exists, so
// that two spellings of one folder share one lock.
QByteArray settingsKey(const QString &settingsFile)
{
    const QFileInfo file(settingsFile);
    // Only the folder is resolved, so the settings file need not exist yet. canonicalFilePath is
    // empty for a missing folder, hence the second choice.
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    const QString path =
        folder.isEmpty() ? file.absoluteFilePath() : folder + u'/' + file.fileName();
    // The hash gives names of a fixed length: 16 hex digits and ".socket" make 23 bytes, however
    // long the settings path is.
    return QCryptographicHash::hash(QFile::encodeName(path), QCryptographicHash::Sha256)
        .toHex()
        .left(16);
}

QByteArray workingFolder()
{
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? QByteArray(buffer) : QByteArray();
}

// The receiving program may have another working folder, so relative names are completed here:
// "b.ttf" in /home/a becomes "/home/a/b.ttf".
QList<QByteArray> absolutePaths(const QList<QByteArray> &paths)
{
    QList<QByteArray> absolute;
    QByteArray folder;
    for (const QByteArray &path : paths) {
        if (path.startsWith('/')) {
            absolute.append(path);
            continue;
        }
        if (folder.isEmpty())
            folder = workingFolder();
        absolute.append(folder + '/' + path);
    }
    return absolute;
}

const QByteArray socketSuffix = QByteArrayLiteral(".socket");

} // namespace

SingleInstance::SingleInstance(const QString &settingsFile, QObject *parent)
    : QObject(parent), m_settingsFile(settingsFile)
{
    connect(&m_server, &InstanceServer::requestReceived, this, &SingleInstance::filesHandedOver);
}

SingleInstance::Role SingleInstance::start(const QList<QByteArray> &files)
{
    const QByteArray key = settingsKey(m_settingsFile);
    // The socket's name is the longer of the two, so a folder with room for it has room for the
    // ".lock" name as well.
    const QByteArray folder = privateFolder(key.size() + socketSuffix.size());
    if (folder.isEmpty()) {
        qCWarning(lcApp, "Runs without checking for another start with the same settings");
        return Uncoordinated;
    }
    m_lock = std::make_unique<InstanceLock>(folder + '/' + key + ".lock");
    m_socketPath = folder + '/' + key + socketSuffix;
    return handOver(InstanceRequest::encode(absolutePaths(files)));
}

// The running program may be starting and not listen yet, or be ending and
// about to let go of the lock: try both until one works or time is up.
SingleInstance::Role SingleInstance::handOver(const QByteArray &request)
{
    // The deadline is looked at only after a try of both, so each is tried at least once; a send
    // begun just before it can run past it.
    const QDeadlineTimer deadline(reachTimeoutMs);
    for (;;) {
        switch (m_lock->tryAcquire()) {
        case InstanceLock::Acquired:
            m_server.listen(m_socketPath);
            return First;
        case InstanceLock::Failed:
            qCWarning(lcApp, "Runs without checking for another start with the same settings");
            return Uncoordinated;
        case InstanceLock::HeldElsewhere:
            // Leaves the switch only; the loop goes on to send the request to the holder.
            break;
        }
        if (InstanceClient::send(m_socketPath, request, answerTimeoutMs) ==
            InstanceClient::Acknowledged)
            return HandedOver;
        if (deadline.hasExpired()) {
            qCWarning(lcApp,
                      "Another Quillmere runs with the settings file %s and does not answer "
                      "at %s: this one does not save its settings",
                      qUtf8Printable(m_settingsFile), m_socketPath.constData());
            return ReadOnly;
        }
        QThread::msleep(50);
    }
}

void SingleInstance::stopWhenClosing(QObject *window)
{
    m_window = window;
    window->installEventFilter(this);
}

bool SingleInstance::eventFilter(QObject *watched, QEvent *event)
{
    // An event filter runs before the window's own handler, so the server is closed first. The
    // event is still passed on, and the window gets its close as usual.
    if (watched == m_window && event->type() == QEvent::Close)
        m_server.close();
    return QObject::eventFilter(watched, event);
}
