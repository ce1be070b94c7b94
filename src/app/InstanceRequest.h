#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What a second start of the program sends to the one already running: the
// font files it was given, as the raw bytes of their absolute paths (a file
// name need not be valid in any encoding). One request per connection:
//   "QUILLMERE OPEN 1\n", the payload's length (4 bytes, big-endian), then
//   each path followed by a NUL byte.
// The running program answers with acknowledgement() once it has taken the
// request.
namespace InstanceRequest {

// The most a request may carry; far above any command line.
constexpr qsizetype maxPayload = 16 * 1024 * 1024;

// The paths must be absolute; a path cannot hold a NUL byte.
QByteArray encode(const QList<QByteArray> &paths);

struct Decoded {
    enum Status { Incomplete, Complete, Malformed };
    Status status = Incomplete;
    QList<QByteArray> paths;
    // Why a request is malformed, for the log.
    QString error;
};

// Judges what has arrived so far: more may still come, it is a whole
// request, or it can never become one.
Decoded decode(const QByteArray &received);

QByteArray acknowledgement();

} // namespace InstanceRequest
