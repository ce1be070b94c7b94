/*
 * Handles file paths as raw bytes and converts them to text only where Qt needs it. OpenablePath
 * chooses between the plain text and a route through an open folder descriptor, and makeFolders
 * works directly on the bytes with system calls.
 */
#include "NativePath.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

NativePath NativePath::fromPath(const QString &path)
{
    return NativePath{QFile::encodeName(path)};
}

QString NativePath::displayName() const
{
    return QFile::decodeName(bytes);
}

QByteArray NativePath::folder() const
{
    const qsizetype slash = bytes.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    // "/a.ini" gives "/", as cutting at position 0 would leave an empty path.
    return slash == 0 ? QByteArrayLiteral("/") : bytes.first(slash);
}

QByteArray NativePath::fileName() const
{
    return bytes.mid(bytes.lastIndexOf('/') + 1);
}

NativePath NativePath::withSuffix(const char *suffix) const
{
    return NativePath{bytes + suffix};
}

OpenablePath::OpenablePath(const NativePath &path)
{
    const QString text = path.displayName();
    // Only a name that survives decoding and encoding unchanged can be handed to Qt as text.
    if (QFile::encodeName(text) == path.bytes) {
        m_path = text;
        return;
    }
    m_folder = ::open(path.folder().constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0) {
        m_error = errno;
        return;
    }
    m_path = QStringLiteral("/proc/self/fd/%1/").arg(m_folder) + QFile::decodeName(path.fileName());
}

OpenablePath::~OpenablePath()
{
    if (m_folder >= 0)
        ::close(m_folder);
}

bool makeFolders(const QByteArray &folder)
{
    struct stat info;
    if (::stat(folder.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return true;
        errno = ENOTDIR;
        return false;
    }
    if (errno != ENOENT)
        return false;
    const qsizetype slash = folder.lastIndexOf('/');
    // Parents come first. The recursion ends at a name without a slash or directly under the root.
    if (slash > 0 && !makeFolders(folder.first(slash)))
        return false;
    if (::mkdir(folder.constData(), 0777) == 0)
        return true;
    // Made meanwhile by someone else is as good.
    const int error = errno;
    // This also covers a trailing slash: for "a/b/" the recursion has already made "a/b", so mkdir
    // reports EEXIST. The stat call may change errno, hence the saved copy.
    if (error == EEXIST && ::stat(folder.constData(), &info) == 0 && S_ISDIR(info.st_mode))
        return true;
    errno = error;
    return false;
}
