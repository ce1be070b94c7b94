#pragma once

#include <QStringList>

#include <optional>

// The program's command line: quillmere [options] [FILE...].
namespace CommandLine {

// Answers --help and --version and refuses a wrong command line with a one-line
// message, before the application object exists, so that none of them needs a
// display (nor lets Qt act on a wrong one); the exit status when it answered.
std::optional<int> answerBeforeApplication(int argc, char **argv);

struct Parsed {
    QStringList files;
    // The one-line message for an unknown option or a missing value; empty
    // when the command line is good.
    QString error;
};

// The arguments the application object left; Qt's own options that it
// leaves in are stepped over.
Parsed parse(const QStringList &arguments);

// The status with which a program ends on a wrong command line.
constexpr int usageErrorStatus = 2;

} // namespace CommandLine
