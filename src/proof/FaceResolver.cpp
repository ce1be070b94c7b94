/*
 * Asks fontconfig for the font file of a family and style, then examines the answer. Fontconfig
 * gives its nearest font rather than failing when it lacks the one asked for, so resolveFace
 * compares family, weight and slant of the match with the request and reports each separately.
 */
#include "FaceResolver.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace {

struct PatternDeleter {
    void operator()(FcPattern *pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// Both substitutions must run before the pattern is matched: the first applies the user's
// configuration, the second fills in the properties still unset.
Pattern requestFor(const QString &family, bool bold, bool italic)
{
    Pattern request(FcPatternCreate());
    const QByteArray name = family.toUtf8();
    FcPatternAddString(request.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8 *>(name.constData()));
    FcPatternAddInteger(request.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(request.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, request.get(), FcMatchPattern);
    FcDefaultSubstitute(request.get());
    return request;
}

// A font can carry several family names, for instance in different languages, so each is compared,
// ignoring case, until fontconfig has no more.
bool hasFamily(FcPattern *match, const QString &family)
{
    FcChar8 *name = nullptr;
    for (int n = 0; FcPatternGetString(match, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
        if (QString::fromUtf8(reinterpret_cast<const char *>(name))
                .compare(family, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The fallback stays in place when the pattern lacks the property or holds another type.
int integerOf(FcPattern *match, const char *object, int fallback)
{
    int value = fallback;
    FcPatternGetInteger(match, object, 0, &value);
    return value;
}

} // namespace

std::optional<ResolvedFace> resolveFace(const QString &family, bool bold, bool italic)
{
    if (!FcInit())
        return std::nullopt;
    Pattern request = requestFor(family, bold, italic);
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, request.get(), &result));
    FcChar8 *file = nullptr;
    // The file name belongs to the match, so it is copied into the result before the match is
    // destroyed.
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    ResolvedFace resolved;
    resolved.file = QString::fromUtf8(reinterpret_cast<const char *>(file));
    // The low 16 bits are the face's place in its file; the high bits can number a named instance
    // of a variable font. 0x20001 gives face 1.
    resolved.index = unsigned(integerOf(match.get(), FC_INDEX, 0)) & 0xffff;
    FcChar8 *name = nullptr;
    if (FcPatternGetString(match.get(), FC_FAMILY, 0, &name) == FcResultMatch)
        resolved.family = QString::fromUtf8(reinterpret_cast<const char *>(name));
    resolved.familyMatches = hasFamily(match.get(), family);
    // Fontconfig's own synthesis rules embolden or slant a face that lacks the style, and
    // then report the style asked for: such a match is not the real style.
    FcBool embolden = FcFalse;
    FcPatternGetBool(match.get(), FC_EMBOLDEN, 0, &embolden);
    FcMatrix *matrix = nullptr;
    const bool slanted = FcPatternGetMatrix(match.get(), FC_MATRIX, 0, &matrix) == FcResultMatch;
    const int weight = integerOf(match.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
    // Demibold is the dividing line: a demibold face satisfies a request for bold, and a medium
    // one a request for regular.
    resolved.boldMatches =
        bold ? weight >= FC_WEIGHT_DEMIBOLD && !embolden : weight < FC_WEIGHT_DEMIBOLD;
    const int slant = integerOf(match.get(), FC_SLANT, FC_SLANT_ROMAN);
    // Any slant but roman satisfies a request for italic, so an oblique face does too, unless a
    // matrix slants it.
    resolved.italicMatches = italic ? slant != FC_SLANT_ROMAN && !slanted : slant == FC_SLANT_ROMAN;
    return resolved;
}
