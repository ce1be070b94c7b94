#pragma once

#include <QByteArray>

// An exclusive lock on a file that only one process at a time holds. The
// kernel drops it when the holder ends in any way, a crash or kill -9
// included, so no lock is ever left behind.
class InstanceLock {
public:
    enum Outcome { Acquired, HeldElsewhere, Failed };

    explicit InstanceLock(QByteArray path);
    ~InstanceLock();

    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // Never waits. Failed (logged) when the file cannot be opened or locked.
    Outcome tryAcquire();
    bool isHeld() const { return m_fd >= 0; }
    // Removes the file while still holding it, then lets go.
    void release();

private:
    bool stillNamesLockedFile() const;

    QByteArray m_path;
    int m_fd = -1;
};
