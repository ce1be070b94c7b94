#pragma once

#include "NativePath.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;
class QSaveFile;

// Replacing a whole file so that it either holds all of the new bytes or stays exactly as it
// was: through QSaveFile (a temporary file beside it, then a rename), with every write, the
// flush and the sync checked, and the old file's mode, owner and group kept. A failure comes
// back as the system's reason ("No space left on device", "Is a directory", ...).
namespace DurableCommit {

// Gives the whole new file to device; false on a failed write, with error the errno that the
// failing write left (writeFully does so).
using Writer = std::function<bool(QIODevice &device, int &error)>;

// Refuses a target reached through another user's symbolic link, and makes its folder and the
// folders above it when they are missing.
std::optional<QString> prepareTarget(const NativePath &target);

// Writes the file through file, whose name reaches target, with the mode, owner and group of
// the file it replaces.
std::optional<QString> write(QSaveFile &file, const NativePath &target, const Writer &writer);

// Copies the file at from to to, byte for byte, with its owner and mode, replacing what is at to
// in one step.
std::optional<QString> copyFile(const NativePath &from, const NativePath &to);

// Writes all of bytes, going on after a short write: the write that then fails is the one that
// tells why (a full disk first takes what fits, and only the next write reports ENOSPC). On a
// failure, error is errno as that write left it.
bool writeFully(QIODevice &device, QByteArrayView bytes, int &error);

} // namespace DurableCommit
