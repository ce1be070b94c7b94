#pragma once

#include <QByteArrayList>
#include <QStringList>

#include <optional>

// The program's command line: quillmere [options] [FILE...].
namespace CommandLine {

// Answers --help and --version, before the application object exists, so
// that they need no display; the exit status when it answered.
std::optional<int> answerHelpOrVersion(int argc, char **argv);

struct Parsed {
    // The file arguments as the system gave them: bytes that need not be UTF-8.
    QByteArrayList files;
    // The one-line message for an unknown option or a missing value; empty
    // when the command line is good.
    QString error;
};

// The arguments the application object left in argc and argv once it took
// Qt's own options out.
Parsed parse(int argc, char **argv);

// The status with which a program ends on a wrong command line.
constexpr int usageErrorStatus = 2;

} // namespace CommandLine
