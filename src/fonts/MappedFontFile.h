#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <optional>

// A font file's bytes mapped into memory for the rest of the run, so that Qt
// and FreeType read them in place instead of from a copy. The file stays open
// with a read lease on it: before another program may write to it or cut it
// short, the kernel tells this one, which then copies the bytes into memory in
// place of the mapping, so the faces keep what they read. Should a file change
// anyway (the lease broken by force after the system's wait), the pages lost
// from it read as zeros instead of stopping the program, and the log says so.
namespace MappedFontFile {

// Makes room in the process's table of descriptors for this many more mapped files,
// and lets the process have as many descriptors as the system allows. The kernel grows
// the table by doubling it, and in a process with threads each growth waits for a
// grace period of the kernel's (tens of milliseconds): before the threads start the
// table grows at no such cost, and later it grows once rather than at every doubling.
void reserveDescriptors(qsizetype files);

// The first size bytes of the open file, mapped; nothing when the file cannot be
// mapped or leased (it is then read into memory by the caller).
std::optional<QByteArray> map(int descriptor, qint64 size, const QByteArray &path);

// The paths of the mapped files that were being changed on disk and were copied
// into memory first, in the order they were mapped.
QByteArrayList copiedBeforeChange();

// The paths of the mapped files found cut short, in the order they were mapped.
QByteArrayList cutShort();

} // namespace MappedFontFile
