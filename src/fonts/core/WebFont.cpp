/*
 * Unpacks a WOFF or WOFF2 font into plain sfnt bytes by letting FreeType open it and then hand
 * back the whole decoded font. Two small owners, one for the library and one for the face, release
 * FreeType's objects on every return. A wrong signature, or a step that FreeType fails, gives
 * nothing.
 */
#include "WebFont.h"

#include "SfntFile.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

namespace WebFont {
namespace {

// Larger than any font; a web font that claims more is damaged.
constexpr FT_ULong maxSfntSize = FT_ULong(1) << 30;

class Library {
public:
    Library() { m_ok = FT_Init_FreeType(&m_library) == 0; }
    ~Library()
    {
        if (m_ok)
            FT_Done_FreeType(m_library);
    }
    Library(const Library &) = delete;
    Library &operator=(const Library &) = delete;

    FT_Library get() const { return m_ok ? m_library : nullptr; }

private:
    FT_Library m_library = nullptr;
    bool m_ok = false;
};

class Face {
public:
    Face(FT_Library library, const QByteArray &data)
    {
        if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte *>(data.constData()),
                               FT_Long(data.size()), 0, &m_face) != 0)
            m_face = nullptr;
    }
    ~Face()
    {
        if (m_face)
            FT_Done_Face(m_face);
    }
    Face(const Face &) = delete;
    Face &operator=(const Face &) = delete;

    FT_Face get() const { return m_face; }

private:
    FT_Face m_face = nullptr;
};

} // namespace

std::optional<QByteArray> toSfnt(const QByteArray &webFont)
{
    const SfntFile::Format format = SfntFile::formatOf(webFont);
    if (format != SfntFile::Format::Woff && format != SfntFile::Format::Woff2)
        return std::nullopt;
    // Declared before the face so that it is destroyed after it: FT_Done_FreeType also frees the
    // library's faces, and FT_Done_Face must not follow it.
    Library library;
    if (!library.get())
        return std::nullopt;
    // FreeType reads from these bytes without copying them, so they must outlive the face.
    Face face(library.get(), webFont);
    if (!face.get())
        return std::nullopt;
    // Table tag 0 stands for the whole font, here the one FreeType decoded.
    FT_ULong length = 0;
    // With no buffer and a length of 0 the call only reports the size; the second one fills the
    // buffer.
    if (FT_Load_Sfnt_Table(face.get(), 0, 0, nullptr, &length) != 0 || length == 0 ||
        length > maxSfntSize)
        return std::nullopt;
    QByteArray sfnt(qsizetype(length), Qt::Uninitialized);
    if (FT_Load_Sfnt_Table(face.get(), 0, 0, reinterpret_cast<FT_Byte *>(sfnt.data()), &length) !=
        0)
        return std::nullopt;
    sfnt.truncate(qsizetype(length));
    const SfntFile::Format decoded = SfntFile::formatOf(sfnt);
    if (decoded != SfntFile::Format::Sfnt && decoded != SfntFile::Format::Collection)
        return std::nullopt;
    return sfnt;
}

} // namespace WebFont
