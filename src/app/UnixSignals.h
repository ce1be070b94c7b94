#pragma once

#include <QObject>

#include <vector>

// Turns SIGTERM, SIGHUP and SIGINT, the ways a shutdown, a closed terminal and
// Ctrl+C end a program, into a call on the message loop, so the window can be
// asked to close (and save) instead of the program dying unsaved. A signal
// that the program was started with ignored stays ignored.
class UnixSignals : public QObject {
    Q_OBJECT

public:
    explicit UnixSignals(QObject *parent = nullptr);
    ~UnixSignals() override;

    // The status the program ends with: 130 after a SIGINT, as a shell
    // expects after Ctrl+C, otherwise normalStatus.
    int exitStatus(int normalStatus) const;

signals:
    void terminationRequested(int signalNumber);

private:
    void readSignal();

    std::vector<int> m_handled;
    int m_firstSignal = 0;
};
