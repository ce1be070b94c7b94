#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <optional>

// A font file's bytes mapped into memory for the rest of the run, so that Qt
// and FreeType read them in place instead of from a copy. Reading a page of a
// file that was cut short on disk after it was mapped would stop the program
// (SIGBUS); such pages read as zeros instead, and the file is reported, once,
// in the log. The mapping keeps the file itself open while anything may read it.
namespace MappedFontFile {

// The first size bytes of the open file, mapped; nothing when it cannot be mapped.
std::optional<QByteArray> map(int descriptor, qint64 size, const QByteArray &path);

// The paths of the mapped files found cut short so far, in the order they were mapped.
QByteArrayList cutShort();

} // namespace MappedFontFile
