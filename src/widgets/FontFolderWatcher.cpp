/*
 * Reports changes in a set of font folders by comparing snapshots of folder modification times.
 * setFolders() takes the first snapshot; later directory signals start a timer, and onSettled()
 * takes another and emits fontsChanged() only if it differs. The set of watched paths is worked
 * out anew from each differing snapshot, so folders that appear or vanish are followed.
 */
#include "FontFolderWatcher.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

namespace {

// The nearest existing folder at or above path, so that creating a missing
// font folder is noticed.
QString existingAncestor(const QString &path)
{
    QString current = QDir::cleanPath(path);
    // Climbs one level at a time: for /a/b/c with only /a present the result is /a. A path that is
    // its own parent ends the climb with an empty result.
    while (!current.isEmpty() && !QFileInfo(current).isDir()) {
        const QString parent = QFileInfo(current).path();
        if (parent == current)
            return {};
        current = parent;
    }
    return current;
}

qint64 modificationTime(const QFileInfo &info)
{
    return info.lastModified().toMSecsSinceEpoch();
}

} // namespace

FontFolderWatcher::FontFolderWatcher(QObject *parent) : QObject(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(300);
    connect(&m_settle, &QTimer::timeout, this, &FontFolderWatcher::onSettled);
    // Each signal restarts the 300 ms, so copying many files leads to one check after the last
    // change.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_settle,
            qOverload<>(&QTimer::start));
}

QStringList FontFolderWatcher::defaultFolders()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return {data + QStringLiteral("/fonts"), QDir::homePath() + QStringLiteral("/.fonts"),
            QStringLiteral("/usr/share/fonts"), QStringLiteral("/usr/local/share/fonts")};
}

void FontFolderWatcher::setFolders(const QStringList &folders)
{
    m_folders = folders;
    // The starting state to compare with; nothing is emitted for it.
    m_snapshot = takeSnapshot();
    watch(m_snapshot);
}

// Each font folder and subfolder with its modification time, which changes
// whenever an entry is added, removed or renamed; missing folders count as -1.
FontFolderWatcher::Snapshot FontFolderWatcher::takeSnapshot() const
{
    Snapshot snapshot;
    for (const QString &folder : m_folders) {
        const QFileInfo root(folder);
        if (!root.isDir()) {
            snapshot.insert(folder, -1);
            continue;
        }
        snapshot.insert(folder, modificationTime(root));
        // QFileSystemWatcher does not look into subfolders, so each one, hidden or linked, needs
        // its own entry.
        QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (it.hasNext()) {
            it.next();
            snapshot.insert(it.filePath(), modificationTime(it.fileInfo()));
        }
    }
    return snapshot;
}

void FontFolderWatcher::watch(const Snapshot &snapshot)
{
    QSet<QString> wanted;
    for (auto it = snapshot.cbegin(); it != snapshot.cend(); ++it) {
        // A missing folder cannot be watched itself, so its nearest existing ancestor stands in
        // until it is created.
        const QString path = it.value() < 0 ? existingAncestor(it.key()) : it.key();
        if (!path.isEmpty())
            wanted.insert(path);
    }
    const QStringList directories = m_watcher.directories();
    const QSet<QString> watched(directories.cbegin(), directories.cend());
    // Only the differences are applied, so paths that stay are watched without a break. The checks
    // for emptiness avoid Qt's warning about an empty list.
    if (const QSet<QString> gone = watched - wanted; !gone.isEmpty())
        m_watcher.removePaths(gone.values());
    if (const QSet<QString> added = wanted - watched; !added.isEmpty())
        m_watcher.addPaths(added.values());
}

void FontFolderWatcher::onSettled()
{
    Snapshot snapshot = takeSnapshot();
    // An unrelated change in a watched ancestor ends here, as it alters no font folder's entry.
    if (snapshot == m_snapshot)
        return;
    // Stored and watched before the signal, so the next check compares with the state reported
    // here.
    m_snapshot = std::move(snapshot);
    watch(m_snapshot);
    emit fontsChanged();
}
