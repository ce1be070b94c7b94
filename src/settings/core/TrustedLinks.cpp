/*
 * Resolves a path one name at a time and reports the first symbolic link owned by neither root nor
 * the effective user. The names still to visit form a stack, and resolved holds the part already
 * walked, with its links replaced by their targets. A link's target goes on top of the stack, so
 * its names are visited before the rest of the path.
 */
#include "TrustedLinks.h"

#include <QFile>
#include <QList>

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links as the system follows in one path before it gives up (ELOOP).
constexpr int linksFollowed = 40;

// The path's names, last first, so that the next one to resolve is at the back.
void pushNames(QList<QByteArray> &pending, const QByteArray &path)
{
    const QList<QByteArray> names = path.split('/');
    for (auto it = names.crbegin(); it != names.crend(); ++it)
        pending.append(*it);
}

QByteArray linkTarget(const QByteArray &link)
{
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlink(link.constData(), target.data(), size_t(target.size()));
    return length > 0 ? target.first(length) : QByteArray();
}

QByteArray currentFolder()
{
    QByteArray folder(PATH_MAX, Qt::Uninitialized);
    return ::getcwd(folder.data(), size_t(folder.size())) ? QByteArray(folder.constData())
                                                          : QByteArray();
}

bool isTrustedOwner(uid_t owner)
{
    return owner == 0 || owner == ::geteuid();
}

} // namespace

std::optional<QString> untrustedLinkOn(const QByteArray &path)
{
    // An empty resolved stands for the root, since each name is added with a slash before it.
    QByteArray resolved = path.startsWith('/') ? QByteArray() : currentFolder();
    QList<QByteArray> pending;
    pushNames(pending, path);
    int links = 0;
    while (!pending.isEmpty()) {
        const QByteArray name = pending.takeLast();
        if (name.isEmpty() || name == ".")
            continue;
        if (name == "..") {
            // "/a/b" becomes "/a" and "/a" the root; at the root lastIndexOf() gives -1, and qMax
            // keeps it there.
            resolved.truncate(qMax(resolved.lastIndexOf('/'), 0));
            continue;
        }
        const QByteArray next = resolved + '/' + name;
        struct stat info;
        // lstat describes the link itself, where stat would describe what it leads to.
        if (::lstat(next.constData(), &info) != 0)
            return std::nullopt;
        if (!S_ISLNK(info.st_mode)) {
            resolved = next;
            continue;
        }
        if (!isTrustedOwner(info.st_uid))
            return QStringLiteral(
                       "%1 is a symbolic link owned by user %2, not by this user or root")
                .arg(QFile::decodeName(next))
                .arg(info.st_uid);
        const QByteArray target = linkTarget(next);
        // The count also ends links that lead in a circle.
        if (target.isEmpty() || ++links > linksFollowed)
            return std::nullopt;
        // A relative target goes on from the link's own folder, which resolved still names.
        if (target.startsWith('/'))
            resolved.clear();
        pushNames(pending, target);
    }
    return std::nullopt;
}
