/*
 * Converts between a list of paths and the bytes of one request. decode() is meant to be called
 * again on the whole buffer as it grows: it keeps no state and reports an incomplete request until
 * the announced length is there.
 */
#include "InstanceRequest.h"

#include <QtEndian>

#include <algorithm>

namespace InstanceRequest {
namespace {

const QByteArray header = QByteArrayLiteral("QUILLMERE OPEN 1\n");
constexpr qsizetype lengthSize = 4;

InstanceRequest::Decoded malformed(const QString &error)
{
    Decoded decoded;
    decoded.status = Decoded::Malformed;
    decoded.error = error;
    return decoded;
}

} // namespace

QByteArray encode(const QList<QByteArray> &paths)
{
    QByteArray payload;
    for (const QByteArray &path : paths)
        payload += path + '\0';
    // The single path "/a.ttf" gives a payload of 7 bytes with its NUL, so the request is 17 + 4 +
    // 7 = 28 bytes long.
    char length[lengthSize];
    qToBigEndian(quint32(payload.size()), length);
    return header + QByteArray(length, lengthSize) + payload;
}

Decoded decode(const QByteArray &received)
{
    // Compares only what has arrived, so a wrong first byte is refused at once while a correct
    // beginning waits for more.
    const qsizetype known = std::min(received.size(), header.size());
    if (received.left(known) != header.left(known))
        return malformed(QStringLiteral("it does not start as a request does"));
    if (received.size() < header.size() + lengthSize)
        return {};
    const quint32 length = qFromBigEndian<quint32>(received.constData() + header.size());
    // Checked before the payload is awaited, which bounds how much a receiver collects.
    if (length > quint32(maxPayload))
        return malformed(
            QStringLiteral("it announces %1 bytes, more than %2").arg(length).arg(maxPayload));
    const qsizetype whole = header.size() + lengthSize + qsizetype(length);
    if (received.size() < whole)
        return {};
    if (received.size() > whole)
        return malformed(QStringLiteral("bytes follow its end"));
    const QByteArray payload = received.mid(header.size() + lengthSize);
    if (!payload.isEmpty() && !payload.endsWith('\0'))
        return malformed(QStringLiteral("its last path does not end"));
    Decoded decoded;
    decoded.status = Decoded::Complete;
    if (payload.isEmpty())
        return decoded;
    // The last NUL is dropped first, or split() would add an empty path at the end.
    decoded.paths = payload.first(payload.size() - 1).split('\0');
    const auto absolute = [](const QByteArray &path) { return path.startsWith('/'); };
    if (!std::all_of(decoded.paths.cbegin(), decoded.paths.cend(), absolute))
        return malformed(QStringLiteral("a path is empty or not absolute"));
    return decoded;
}

QByteArray acknowledgement()
{
    return QByteArrayLiteral("QUILLMERE OPENED 1\n");
}

} // namespace InstanceRequest
