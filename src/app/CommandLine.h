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

// The values given for --proof and the options that go with it, as text; checking them is
// the proof run's.
struct ProofOptions {
    QString output;
    std::optional<QString> text;
    std::optional<QString> textFile;
    std::optional<QString> size;
    std::optional<QString> scale;
    std::optional<QString> view;
    std::optional<QString> features;
    std::optional<QString> axes;
    bool failOnDifference = false;
};

struct Parsed {
    // The file arguments as the system gave them: bytes that need not be UTF-8.
    QByteArrayList files;
    // The one-line message for an unknown option or a missing value; empty
    // when the command line is good.
    QString error;
    // Set when --proof asks for a comparison written to a file instead of a window.
    std::optional<ProofOptions> proof;
};

// The arguments the application object left in argc and argv once it took
// Qt's own options out; those that it leaves in are stepped over.
Parsed parse(int argc, char **argv);

// The status with which a program ends on a wrong command line.
constexpr int usageErrorStatus = 2;

} // namespace CommandLine
