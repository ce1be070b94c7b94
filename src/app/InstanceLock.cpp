/*
 * Holds an flock() lock for as long as m_fd stays open. tryAcquire() locks the file and then makes
 * sure that the path still leads to it, trying again if a finishing holder removed it in between.
 */
#include "InstanceLock.h"

#include "AppLog.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

InstanceLock::InstanceLock(QByteArray path) : m_path(std::move(path)) {}

InstanceLock::~InstanceLock()
{
    release();
}

InstanceLock::Outcome InstanceLock::tryAcquire()
{
    if (isHeld())
        return Acquired;
    // The holder removes the file as it ends: a file locked just after that
    // is no longer the one that others find, so lock the file found anew.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // Close-on-exec matters for the lock: a program started from this one would otherwise
        // inherit the descriptor and keep the lock alive.
        const int fd =
            ::open(m_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
        if (fd < 0) {
            qCWarning(lcApp, "Cannot open the lock file %s: %s", m_path.constData(),
                      qUtf8Printable(qt_error_string(errno)));
            return Failed;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // Saved because close() may overwrite errno.
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK)
                return HeldElsewhere;
            qCWarning(lcApp, "Cannot lock %s: %s", m_path.constData(),
                      qUtf8Printable(qt_error_string(error)));
            return Failed;
        }
        // Set before the check, which reads m_fd.
        m_fd = fd;
        if (stillNamesLockedFile())
            return Acquired;
        ::close(m_fd);
        m_fd = -1;
    }
    qCWarning(lcApp, "The lock file %s keeps being replaced", m_path.constData());
    return Failed;
}

bool InstanceLock::stillNamesLockedFile() const
{
    struct stat locked = {};
    struct stat named = {};
    // An inode number is unique only within its device, so both are compared; a removed name fails
    // lstat() and counts as replaced.
    return ::fstat(m_fd, &locked) == 0 && ::lstat(m_path.constData(), &named) == 0 &&
           locked.st_dev == named.st_dev && locked.st_ino == named.st_ino;
}

void InstanceLock::release()
{
    if (!isHeld())
        return;
    ::unlink(m_path.constData());
    ::close(m_fd);
    m_fd = -1;
}
