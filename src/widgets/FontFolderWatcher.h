#pragma once

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>

// Watches the user's and the system's font folders and their subfolders, and
// reports once a burst of changes has settled and the folders really differ
// from what was seen before (a folder's entries, new or removed subfolders).
class FontFolderWatcher : public QObject {
    Q_OBJECT

public:
    explicit FontFolderWatcher(QObject *parent = nullptr);

    // The folders fontconfig reads by default on this system.
    static QStringList defaultFolders();

    // Replaces the watched folders; a folder that does not exist yet is
    // noticed when it appears.
    void setFolders(const QStringList &folders);
    QStringList folders() const { return m_folders; }

    // How long the folders must stay quiet before a change is reported.
    void setSettleTime(int msecs) { m_settle.setInterval(msecs); }

signals:
    void fontsChanged();

private:
    using Snapshot = QHash<QString, qint64>;

    Snapshot takeSnapshot() const;
    void watch(const Snapshot &snapshot);
    void onSettled();

    QStringList m_folders;
    Snapshot m_snapshot;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
};
