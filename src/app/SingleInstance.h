#pragma once

#include "InstanceLock.h"
#include "InstanceServer.h"

#include <QByteArray>
#include <QList>
#include <QObject>

// One running program per settings file. The first start takes a lock named
// after the settings file and listens on a local socket beside the lock; a
// later start with the same settings file hands its font files over through
// the socket and ends, so that two windows never save over each other's
// work. Different settings files are independent.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum Role {
        // This program holds the lock and takes the requests of later starts.
        First,
        // The running program took the files; this one should end.
        HandedOver,
        // Another holds the lock but did not answer: run without saving.
        ReadOnly,
        // No lock can be had here (logged): run as if alone.
        Uncoordinated,
    };

    explicit SingleInstance(const QString &settingsFile, QObject *parent = nullptr);

    // Takes the lock, or hands the files (raw paths, relative ones taken from
    // the working folder) to the program that holds it. Waits only when
    // another holds the lock.
    Role start(const QList<QByteArray> &files);

    // The first start stops taking requests as its window closes: a later
    // start then waits for it to end and runs on the saved settings.
    void stopWhenClosing(QObject *window);

    // How long a later start tries to reach the running program, and how long
    // it waits for each answer.
    static constexpr int reachTimeoutMs = 2500;
    static constexpr int answerTimeoutMs = 3000;

signals:
    // A later start's files, already answered for.
    void filesHandedOver(const QList<QByteArray> &paths);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Role handOver(const QByteArray &request);

    QString m_settingsFile;
    QByteArray m_socketPath;
    std::unique_ptr<InstanceLock> m_lock;
    InstanceServer m_server;
    QObject *m_window = nullptr;
};
