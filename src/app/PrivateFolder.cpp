/*
 * Tries two candidate folders in turn and returns the first that passes the checks. Each path is
 * measured against the socket address limit before mkdir runs, so one that is too long creates
 * nothing.
 */
#include "PrivateFolder.h"

#include "AppLog.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Why the folder cannot be used; empty when it can.
QString unusableBecause(const QByteArray &folder)
{
    // A folder that already exists is not an error here: the checks below judge it just like a new
    // one.
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return qt_error_string(errno);
    struct stat status = {};
    // lstat looks at a symbolic link itself, so a link to a folder fails the S_ISDIR test.
    if (::lstat(folder.constData(), &status) != 0)
        return qt_error_string(errno);
    if (!S_ISDIR(status.st_mode))
        return QStringLiteral("it is not a folder");
    if (status.st_uid != ::geteuid())
        return QStringLiteral("it belongs to user %1").arg(status.st_uid);
    if ((status.st_mode & 077) != 0)
        return QStringLiteral("others may enter it (mode %1)").arg(status.st_mode & 0777, 3, 8);
    return {};
}

bool usable(const QByteArray &folder, qsizetype longestName)
{
    // The 1 taken off leaves room for the terminating zero; the 1 added below is the slash before
    // the name.
    const qsizetype room = qsizetype(sizeof(sockaddr_un::sun_path)) - 1;
    if (folder.size() + 1 + longestName > room) {
        qCDebug(lcApp, "%s is too long a path for a local socket", folder.constData());
        return false;
    }
    const QString reason = unusableBecause(folder);
    if (!reason.isEmpty())
        qCWarning(lcApp, "Cannot use %s: %s", folder.constData(), qUtf8Printable(reason));
    return reason.isEmpty();
}

} // namespace

QByteArray privateFolder(qsizetype longestName)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/')) {
        const QByteArray folder = runtime + "/quillmere";
        if (usable(folder, longestName))
            return folder;
    }
    const QByteArray fallback = "/tmp/quillmere-" + QByteArray::number(::geteuid());
    if (usable(fallback, longestName))
        return fallback;
    return {};
}
