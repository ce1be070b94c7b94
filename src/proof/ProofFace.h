#pragma once

#include <QByteArray>
#include <QString>

#include <hb-ot.h>
#include <hb.h>

#include <memory>

// One face of a font file, held by HarfBuzz from bytes that live as long as the face.
class ProofFace {
public:
    // Larger files are refused: no font is that large, and HarfBuzz counts bytes in 32 bits.
    static constexpr qint64 maxBytes = qint64(1) << 30;
    // Null with a message in *error when the file cannot be read or holds no such face; only
    // regular files are read, so a pipe or device in the font's place never blocks.
    static std::shared_ptr<const ProofFace> fromFile(const QString &path, unsigned index,
                                                     QString *error = nullptr);
    // Null also when a table it needs to draw at all lies past the end: a file cut short.
    static std::shared_ptr<const ProofFace> fromData(const QByteArray &bytes, unsigned index,
                                                     QString *error = nullptr);
    ~ProofFace();
    ProofFace(const ProofFace &) = delete;
    ProofFace &operator=(const ProofFace &) = delete;

    hb_face_t *face() const { return m_face; }
    // A font at the face's own units (scale = units per em), with no variations set.
    hb_font_t *font() const { return m_font; }
    unsigned unitsPerEm() const { return m_unitsPerEm; }
    // Unique to this face for the whole run: a cache keyed by it never mistakes a face that
    // took a closed one's memory for the closed one.
    quint64 serial() const { return m_serial; }
    bool hasCharacter(char32_t character) const;
    // A name table string in English (or the first one), empty when absent.
    QString name(hb_ot_name_id_t id) const;

private:
    ProofFace(const QByteArray &bytes, hb_face_t *face);

    QByteArray m_bytes;
    hb_face_t *m_face = nullptr;
    hb_font_t *m_font = nullptr;
    unsigned m_unitsPerEm = 1000;
    quint64 m_serial = 0;
};
