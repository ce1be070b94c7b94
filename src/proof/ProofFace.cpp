/*
 * Turns a font file, or bytes already in memory, into an immutable HarfBuzz face and answers
 * simple questions about it. fromFile reads the bytes and passes them to fromData, which checks
 * size, face index and table bounds in that order; the first check that fails gives null and a
 * message. Only then does the private constructor run, taking over the HarfBuzz face and keeping
 * the byte array that its blob points into. The descriptor, the blob and the face each have one
 * owner at every step, so early returns must release what they hold.
 */
#include "ProofFace.h"

#include <QCoreApplication>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void say(QString *error, const QString &message)
{
    if (error)
        *error = message;
}

// Without these a face cannot map a character to a glyph, measure it or draw it.
constexpr hb_tag_t drawingTables[] = {
    HB_TAG('c', 'm', 'a', 'p'), HB_TAG('h', 'e', 'a', 'd'), HB_TAG('h', 'h', 'e', 'a'),
    HB_TAG('h', 'm', 't', 'x'), HB_TAG('m', 'a', 'x', 'p'), HB_TAG('l', 'o', 'c', 'a'),
    HB_TAG('g', 'l', 'y', 'f'), HB_TAG('C', 'F', 'F', ' '), HB_TAG('C', 'F', 'F', '2')};

// The caller must have checked that at + 4 lies within the bytes; nothing is checked here.
quint32 read32(const QByteArray &bytes, qint64 at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

// The offset of face index's table directory in an OpenType file or collection, -1 when the
// file is of another kind.
qint64 directoryOf(const QByteArray &bytes, unsigned index)
{
    if (bytes.size() < 12)
        return -1;
    const quint32 version = read32(bytes, 0);
    // A plain font file holds a single face, so any index but 0 has no directory here.
    if (version == 0x00010000 || version == HB_TAG('O', 'T', 'T', 'O') ||
        version == HB_TAG('t', 'r', 'u', 'e'))
        return index == 0 ? 0 : -1;
    if (version != HB_TAG('t', 't', 'c', 'f'))
        return -1;
    // A collection lists one 4-byte offset per face after a 12-byte header: the entry of face 2 is
    // at 12 + 4 * 2 = 20, so the file needs at least 24 bytes.
    const qint64 entry = 12 + 4 * qint64(index);
    return entry + 4 <= bytes.size() ? read32(bytes, entry) : -1;
}

// The first drawing table whose bytes the directory places past the end of the file, 0 for none.
hb_tag_t tablePastTheEnd(const QByteArray &bytes, unsigned index)
{
    const qint64 directory = directoryOf(bytes, index);
    // An unreadable directory also gives 0, so 0 means that no cut table was found, not that the
    // file is sound.
    if (directory < 0 || directory + 12 > bytes.size())
        return 0;
    const qint64 count = qFromBigEndian<quint16>(bytes.constData() + directory + 4);
    // Each table record is 16 bytes, with the table's offset at 8 and its length at 12. The second
    // condition stops the walk when the count promises more records than the file has.
    for (qint64 at = directory + 12; at < directory + 12 + 16 * count && at + 16 <= bytes.size();
         at += 16) {
        const hb_tag_t tag = read32(bytes, at);
        // Added in 64 bits, since two 32-bit values could wrap round to a small sum. A table at
        // 900 with length 200 ends at 1100, past the end of a 1000-byte file.
        const qint64 end = qint64(read32(bytes, at + 8)) + read32(bytes, at + 12);
        if (end > bytes.size() && std::find(std::begin(drawingTables), std::end(drawingTables),
                                            tag) != std::end(drawingTables))
            return tag;
    }
    return 0;
}

QString tagText(hb_tag_t tag)
{
    char text[4];
    // Writes four characters and no terminator, hence the explicit length below; trimming turns
    // "CFF " into "CFF".
    hb_tag_to_string(tag, text);
    return QString::fromLatin1(text, 4).trimmed();
}

// Why a file of this kind and size cannot be a font file; empty when it can be.
QString kindProblem(const struct stat &status)
{
    if (S_ISDIR(status.st_mode))
        return QCoreApplication::translate("ProofFace", "it is a folder");
    if (!S_ISREG(status.st_mode))
        return QCoreApplication::translate("ProofFace", "it is not a regular file");
    // A file of exactly maxBytes passes. The shift gives whole MiB, rounded down: 3221225472 bytes
    // are shown as 3072.
    if (status.st_size > ProofFace::maxBytes)
        return QCoreApplication::translate("ProofFace", "at %1 MiB it is too large for a font file")
            .arg(qint64(status.st_size) >> 20);
    return {};
}

// Opened without blocking and checked on the open file itself, so that a pipe or a device
// put in the font's place cannot stall the reader, and a check cannot race a rename.
QByteArray readRegularFile(const QString &path, QString *problem)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *problem = QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }
    struct stat status {};
    *problem = ::fstat(fd, &status) == 0 ? kindProblem(status)
                                         : QString::fromLocal8Bit(std::strerror(errno));
    QFile file;
    // Skipped when the checks above found a problem, so the first message is kept.
    if (problem->isEmpty() && !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        *problem = file.errorString();
    // Until the QFile is open the descriptor still belongs to this function; afterwards
    // AutoCloseHandle closes it with the QFile.
    if (!file.isOpen()) {
        ::close(fd);
        return {};
    }
    // Reads no more than the size that was checked, even if the file has grown since.
    const QByteArray bytes = file.read(status.st_size);
    if (file.error() != QFileDevice::NoError)
        *problem = file.errorString();
    return bytes;
}

} // namespace

std::shared_ptr<const ProofFace> ProofFace::fromFile(const QString &path, unsigned index,
                                                     QString *error)
{
    QString problem;
    const QByteArray bytes = readRegularFile(path, &problem);
    // The message decides, not the bytes: an empty file reads without a problem and is refused by
    // fromData.
    if (!problem.isEmpty()) {
        say(error,
            QCoreApplication::translate("ProofFace", "Cannot read %1: %2").arg(path, problem));
        return nullptr;
    }
    return fromData(bytes, index, error);
}

std::shared_ptr<const ProofFace> ProofFace::fromData(const QByteArray &bytes, unsigned index,
                                                     QString *error)
{
    if (bytes.isEmpty()) {
        say(error, QCoreApplication::translate("ProofFace", "The font file is empty"));
        return nullptr;
    }
    if (bytes.size() > maxBytes) {
        say(error, QCoreApplication::translate("ProofFace", "The font file is too large"));
        return nullptr;
    }
    // HB_MEMORY_MODE_READONLY: the blob points into m_bytes, which the face keeps.
    hb_blob_t *blob = hb_blob_create(bytes.constData(), unsigned(bytes.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    // A count of 0 means HarfBuzz does not recognise the data, which gets a message of its own
    // below.
    const unsigned count = hb_face_count(blob);
    if (index >= count) {
        hb_blob_destroy(blob);
        say(error,
            count == 0
                ? QCoreApplication::translate("ProofFace", "Not a font file HarfBuzz can read")
                : QCoreApplication::translate("ProofFace", "The file has no face %1").arg(index));
        return nullptr;
    }
    if (const hb_tag_t cut = tablePastTheEnd(bytes, index)) {
        hb_blob_destroy(blob);
        say(error, QCoreApplication::translate(
                       "ProofFace", "The font file is cut short or damaged: its %1 table runs "
                                    "past the end of the file")
                       .arg(tagText(cut)));
        return nullptr;
    }
    hb_face_t *face = hb_face_create(blob, index);
    // The face holds its own reference to the blob, so this drops only the local one.
    hb_blob_destroy(blob);
    return std::shared_ptr<const ProofFace>(new ProofFace(bytes, face));
}

ProofFace::ProofFace(const QByteArray &bytes, hb_face_t *face)
    : m_bytes(bytes), m_face(face), m_font(hb_font_create(face))
{
    // Atomic, so that faces made on different threads still get different serials; the first one
    // is 1.
    static std::atomic<quint64> made{0};
    m_serial = ++made;
    const unsigned upem = hb_face_get_upem(face);
    m_unitsPerEm = upem ? upem : 1000;
    // With the scale equal to the units per em, HarfBuzz reports positions in the font's own
    // units: an advance of 600 units comes back as 600.
    hb_font_set_scale(m_font, int(m_unitsPerEm), int(m_unitsPerEm));
    hb_face_make_immutable(m_face);
}

// The body runs before the members are destroyed, so m_bytes is still there while these references
// are dropped.
ProofFace::~ProofFace()
{
    hb_font_destroy(m_font);
    hb_face_destroy(m_face);
}

bool ProofFace::hasCharacter(char32_t character) const
{
    hb_codepoint_t glyph = 0;
    // Glyph 0 stands for a missing character, so a character mapped to it counts as absent.
    return hb_font_get_nominal_glyph(m_font, character, &glyph) && glyph != 0;
}

QString ProofFace::name(hb_ot_name_id_t id) const
{
    for (const char *language : {"en", ""}) {
        hb_language_t lang =
            *language ? hb_language_from_string(language, -1) : HB_LANGUAGE_INVALID;
        // Called without a buffer, this gives only the length. The second call takes the buffer's
        // size with room for a terminator and sets size to the units written without it.
        unsigned length = hb_ot_name_get_utf16(m_face, id, lang, nullptr, nullptr);
        if (length == 0)
            continue;
        QList<uint16_t> buffer(qsizetype(length) + 1);
        unsigned size = unsigned(buffer.size());
        hb_ot_name_get_utf16(m_face, id, lang, &size, buffer.data());
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer.constData()),
                                  qsizetype(size));
    }
    return {};
}
