#include "ProofFace.h"

#include <QFile>

namespace {

void say(QString *error, const QString &message)
{
    if (error)
        *error = message;
}

} // namespace

std::shared_ptr<const ProofFace> ProofFace::fromFile(const QString &path, unsigned index,
                                                     QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        say(error, QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
        return nullptr;
    }
    return fromData(file.readAll(), index, error);
}

std::shared_ptr<const ProofFace> ProofFace::fromData(const QByteArray &bytes, unsigned index,
                                                     QString *error)
{
    if (bytes.isEmpty()) {
        say(error, QStringLiteral("The font file is empty"));
        return nullptr;
    }
    // HB_MEMORY_MODE_READONLY: the blob points into m_bytes, which the face keeps.
    hb_blob_t *blob = hb_blob_create(bytes.constData(), unsigned(bytes.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    const unsigned count = hb_face_count(blob);
    if (index >= count) {
        hb_blob_destroy(blob);
        say(error, count == 0 ? QStringLiteral("Not a font file HarfBuzz can read")
                              : QStringLiteral("The file has no face %1").arg(index));
        return nullptr;
    }
    hb_face_t *face = hb_face_create(blob, index);
    hb_blob_destroy(blob);
    return std::shared_ptr<const ProofFace>(new ProofFace(bytes, face));
}

ProofFace::ProofFace(const QByteArray &bytes, hb_face_t *face)
    : m_bytes(bytes), m_face(face), m_font(hb_font_create(face))
{
    const unsigned upem = hb_face_get_upem(face);
    m_unitsPerEm = upem ? upem : 1000;
    hb_font_set_scale(m_font, int(m_unitsPerEm), int(m_unitsPerEm));
    hb_face_make_immutable(m_face);
}

ProofFace::~ProofFace()
{
    hb_font_destroy(m_font);
    hb_face_destroy(m_face);
}

bool ProofFace::hasCharacter(char32_t character) const
{
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(m_font, character, &glyph) && glyph != 0;
}

QString ProofFace::name(hb_ot_name_id_t id) const
{
    for (const char *language : {"en", ""}) {
        hb_language_t lang =
            *language ? hb_language_from_string(language, -1) : HB_LANGUAGE_INVALID;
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
