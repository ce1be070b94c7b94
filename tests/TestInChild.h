#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

// Runs one test function of this test executable again in a fresh process:
// for what ends a process, or for what only a new process shows. The test
// function checks isChild() to tell which of the two runs it is.
namespace TestInChild {

inline constexpr char marker[] = "QUILLMERE_TEST_IN_CHILD";

inline bool isChild()
{
    return qEnvironmentVariableIsSet(marker);
}

struct Outcome {
    bool finished = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int exitCode = -1;
    QByteArray output; // standard output and error together
};

inline Outcome run(const QString &testFunction)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(marker), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {testFunction});
    Outcome outcome;
    outcome.finished = child.waitForFinished(60000);
    outcome.status = child.exitStatus();
    outcome.exitCode = child.exitCode();
    outcome.output = child.readAll();
    return outcome;
}

} // namespace TestInChild
