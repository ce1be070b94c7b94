// Bytes in as a font file, along the path an opened file takes before Qt sees it: a web font
// is unwrapped, the faces and their family names are read, every face is renamed, and the
// renamed font must read back with the same faces and each its own new name (a damaged
// collection may be refused instead); FreeType then opens each renamed face.

#include "SfntFile.h"
#include "WebFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>

namespace {

void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "font fuzz check failed: %s\n", what);
        std::abort();
    }
}

// The names a renamed face gets: beyond Latin-1, and long enough to need two bytes of length.
QString newFamily(const SfntFile::Face &face, qsizetype index)
{
    return QStringLiteral("Fuzz \u00e9\U0001F600 %1 (%2)").arg(index).arg(face.family);
}

void openWithFreeType(const QByteArray &font, qsizetype faces)
{
    static FT_Library library = [] {
        FT_Library created = nullptr;
        check(FT_Init_FreeType(&created) == 0, "FreeType starts");
        return created;
    }();
    for (qsizetype index = 0; index < faces && index < 8; ++index) {
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte *>(font.constData()),
                               FT_Long(font.size()), FT_Long(index), &face) != 0)
            continue;
        FT_Done_Face(face);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray font(reinterpret_cast<const char *>(data), qsizetype(size));
    const SfntFile::Format format = SfntFile::formatOf(font);
    if (format == SfntFile::Format::Woff || format == SfntFile::Format::Woff2) {
        const std::optional<QByteArray> sfnt = WebFont::toSfnt(font);
        if (!sfnt)
            return 0;
        font = *sfnt;
    }
    const std::optional<QList<SfntFile::Face>> faces = SfntFile::readFaces(font);
    if (!faces)
        return 0;
    QStringList families;
    for (qsizetype i = 0; i < faces->size(); ++i)
        families.append(faces->at(i).hasNameTable ? newFamily(faces->at(i), i) : QString());
    const std::optional<QByteArray> renamed = SfntFile::withFamilies(font, families);
    // Only a damaged collection, whose header overlaps its faces, may refuse.
    check(renamed || SfntFile::formatOf(font) == SfntFile::Format::Collection,
          "a font whose faces read can be renamed");
    if (!renamed)
        return 0;
    check(renamed->size() >= font.size(), "renaming only appends");
    const std::optional<QList<SfntFile::Face>> again = SfntFile::readFaces(*renamed);
    check(again && again->size() == faces->size(), "the renamed font has the same faces");
    for (qsizetype i = 0; i < faces->size(); ++i) {
        if (families.at(i).isEmpty()) {
            check(!again->at(i).hasNameTable, "a face without names stays so");
            continue;
        }
        check(again->at(i).family == families.at(i), "the new family reads back");
        check(again->at(i).familyNames == QStringList{families.at(i)}, "no old family name stays");
    }
    check(!SfntFile::withFamilies(font, families.mid(1)) || faces->size() == 0,
          "a wrong number of names is refused");
    openWithFreeType(*renamed, faces->size());
    return 0;
}
