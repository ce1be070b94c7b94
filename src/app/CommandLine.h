#pragma once

#include <QByteArrayList>
#include <QStringList>

#include <optional>

// The program's command line: quillmere [options] [FILE...].
namespace CommandLine {

// Answers --help and --version and refuses a wrong command line with a one-line
// message, before the application object exists, so that none of them needs a
// display (nor lets Qt act on a wrong one); the exit status when it answered.
std::optional<int> answerBeforeApplication(int argc, char **argv);

struct Parsed {
    // The file arguments as the system gave them: bytes that need not be UTF-8.
    QByteArrayList files;
    // The one-line message for an unknown option or a missing value; empty
    // when the command line is good.
    QString error;
};

// The arguments the application object left in argc and argv once it took
// Qt's own options out; those that it leaves in are stepped over.
Parsed parse(int argc, char **argv);

// The status with which a program ends on a wrong command line.
constexpr int usageErrorStatus = 2;

} // namespace CommandLine
