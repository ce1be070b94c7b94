#pragma once

#include <QStringList>

#include <optional>

// The program's command line: quillmere [options] [FILE...].
namespace CommandLine {

// Answers --help and --version, before the application object exists, so
// that they need no display; the exit status when it answered.
std::optional<int> answerHelpOrVersion(int argc, char **argv);

struct Parsed {
    QStringList files;
    // The one-line message for an unknown option or a missing value; empty
    // when the command line is good.
    QString error;
};

// The arguments the application object left, Qt's own options taken out.
Parsed parse(const QStringList &arguments);

// The status with which a program ends on a wrong command line.
constexpr int usageErrorStatus = 2;

} // namespace CommandLine
