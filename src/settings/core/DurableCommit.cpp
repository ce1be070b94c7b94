#include "DurableCommit.h"

#include "TrustedLinks.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace DurableCommit {
namespace {

struct FileOwner {
    uid_t user;
    gid_t group;
    mode_t mode;
};

std::optional<FileOwner> ownerOf(const NativePath &path)
{
    struct stat info;
    if (::stat(path.bytes.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return FileOwner{info.st_uid, info.st_gid, info.st_mode & 07777};
}

// Gives the new file the old one's owner and group where the process may (as root); a change
// of owner can clear the set-id bits, so the mode is set again after it.
void keepOwner(const QSaveFile &file, const std::optional<FileOwner> &owner)
{
    struct stat info;
    const int descriptor = file.handle();
    if (!owner || descriptor < 0 || ::fstat(descriptor, &info) != 0)
        return;
    if (info.st_uid == owner->user && info.st_gid == owner->group)
        return;
    if (::fchown(descriptor, owner->user, owner->group) == 0)
        ::fchmod(descriptor, owner->mode);
}

// The data must be on the disk before the rename: a write-back error (EIO, or ENOSPC and
// EDQUOT on file systems that allocate late) shows only here. Files that cannot be synced at
// all (EINVAL, EROFS) are no failure.
bool syncToDisk(const QSaveFile &file)
{
    const int descriptor = file.handle();
    if (descriptor < 0)
        return false;
    int result;
    do
        result = ::fsync(descriptor);
    while (result != 0 && errno == EINTR);
    return result == 0 || errno == EINVAL || errno == EROFS;
}

// The system's reason for a failed write: the file's own error where it has one, otherwise the
// errno that the failing write left.
QString writeFailure(const QFileDevice &file, int error)
{
    if (file.error() != QFileDevice::NoError || error == 0)
        return file.errorString();
    return qt_error_string(error);
}

// QSaveFile refuses a folder, or a file the process may not write, in words of its own: the
// system's reason is given instead.
std::optional<QString> refusalOf(const QSaveFile &file)
{
    const QByteArray name = QFile::encodeName(file.fileName());
    struct stat info;
    if (::stat(name.constData(), &info) != 0)
        return std::nullopt;
    if (S_ISDIR(info.st_mode))
        return qt_error_string(EISDIR);
    if (::access(name.constData(), W_OK) != 0)
        return qt_error_string(errno);
    return std::nullopt;
}

// Writes the whole file through file and gives it owner where the process may. On a failure
// the old file is as it was and the system's reason is returned.
std::optional<QString> writeThrough(QSaveFile &file, const std::optional<FileOwner> &owner,
                                    const Writer &writer)
{
    if (std::optional<QString> refusal = refusalOf(file))
        return refusal;
    // Unbuffered: every write reaches the system at once, so the write that fails is the one
    // whose errno says why (a buffered write's failure is only seen at a flush, as
    // "Unknown error"). The writers write in large chunks anyway.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    // QSaveFile does not check its sync before it renames: it is checked here, as is every
    // write, so a full disk keeps the old file.
    QString writeError;
    int error = 0;
    if (!writer(file, error) || !file.flush() || file.error() != QFileDevice::NoError) {
        writeError = writeFailure(file, error);
        file.cancelWriting();
    } else {
        keepOwner(file, owner);
        if (!syncToDisk(file)) {
            writeError = qt_error_string(errno);
            file.cancelWriting();
        }
    }
    if (!file.commit())
        return writeError.isEmpty() ? file.errorString() : writeError;
    return std::nullopt;
}

} // namespace

std::optional<QString> prepareTarget(const NativePath &target)
{
    if (std::optional<QString> link = untrustedLinkOn(target.bytes))
        return link;
    if (!makeFolders(target.folder()))
        return qt_error_string(errno);
    return std::nullopt;
}

std::optional<QString> write(QSaveFile &file, const NativePath &target, const Writer &writer)
{
    return writeThrough(file, ownerOf(target), writer);
}

std::optional<QString> copyFile(const NativePath &from, const NativePath &to)
{
    if (std::optional<QString> link = untrustedLinkOn(to.bytes))
        return link;
    const OpenablePath source(from);
    const OpenablePath target(to);
    if (source.path().isEmpty() || target.path().isEmpty())
        return qt_error_string(source.error() ? source.error() : target.error());
    QFile input(source.path());
    if (!input.open(QIODevice::ReadOnly))
        return input.errorString();
    const QByteArray bytes = input.readAll();
    if (input.error() != QFileDevice::NoError)
        return input.errorString();
    const std::optional<FileOwner> owner = ownerOf(from);
    QSaveFile copy(target.path());
    return writeThrough(copy, owner, [&](QIODevice &device, int &error) {
        if (owner)
            ::fchmod(copy.handle(), owner->mode);
        return writeFully(device, bytes, error);
    });
}

bool writeFully(QIODevice &device, QByteArrayView bytes, int &error)
{
    while (!bytes.isEmpty()) {
        errno = 0;
        const qint64 written = device.write(bytes.data(), bytes.size());
        if (written <= 0) {
            error = errno;
            return false;
        }
        bytes = bytes.sliced(written);
    }
    return true;
}

} // namespace DurableCommit
