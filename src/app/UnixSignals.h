#pragma once

#include <QObject>

// Turns SIGTERM and SIGHUP, the way a shutdown or a closed terminal ends a
// program, into a call on the message loop, so the window can be asked to
// close (and save) instead of the program dying unsaved.
class UnixSignals : public QObject {
    Q_OBJECT

public:
    explicit UnixSignals(QObject *parent = nullptr);
    ~UnixSignals() override;

signals:
    void terminationRequested(int signalNumber);

private:
    void readSignal();
};
