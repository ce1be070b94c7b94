#pragma once

#include "CommandLine.h"

// quillmere --proof OUT FONT...: the comparison of the fonts written to a file, without a window,
// a settings file or the instance lock. Needs a QGuiApplication (the offscreen platform does).
namespace ProofCommand {

// The text compared when none is given: letters, figures, accents, ligatures and punctuation.
QString defaultText();
constexpr double defaultSize = 36;

// Writes the file; its exit status: 0 when written, 1 when a font or the text file cannot be
// read or the output cannot be written, or when differences were asked for and found (they are
// listed on standard output), the usage error status for a wrong value; a message on standard
// error for the failures.
int run(const CommandLine::ProofOptions &options, const QByteArrayList &files);

} // namespace ProofCommand
