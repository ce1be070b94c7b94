#include "FontconfigFonts.h"

#include "FontsLog.h"

#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

#include <memory>

namespace {

struct PatternDeleter {
    void operator()(FcPattern *pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetDeleter {
    void operator()(FcFontSet *set) const { FcFontSetDestroy(set); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet *set) const { FcObjectSetDestroy(set); }
};

const FcChar8 *utf8(const QByteArray &bytes)
{
    return reinterpret_cast<const FcChar8 *>(bytes.constData());
}

// A font file fontconfig knows, to make Qt's font database drop its contents.
QString anyFontFile()
{
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcNameParse(utf8("sans-serif")));
    if (!pattern)
        return {};
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, PatternDeleter> match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8 *file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(file));
}

// Qt reads the installed fonts again only after an application font has been
// removed, so add one that is installed anyway and remove it at once.
void repopulateQtFonts()
{
    const QString file = anyFontFile();
    if (file.isEmpty())
        return;
    const int handle = QFontDatabase::addApplicationFont(file);
    if (handle >= 0)
        QFontDatabase::removeApplicationFont(handle);
}

} // namespace

namespace FontconfigFonts {

bool hasFamily(const QString &name)
{
    const QByteArray family = name.toUtf8();
    std::unique_ptr<FcPattern, PatternDeleter> pattern(
        FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, utf8(family), nullptr));
    std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(FC_FAMILY, nullptr));
    if (!pattern || !objects)
        return false;
    std::unique_ptr<FcFontSet, FontSetDeleter> fonts(
        FcFontList(nullptr, pattern.get(), objects.get()));
    return fonts && fonts->nfont > 0;
}

bool rescan()
{
    return rescanWith([] { return FcInitReinitialize() == FcTrue; });
}

bool rescanWith(const std::function<bool()> &reinitialise)
{
    if (!reinitialise()) {
        qCWarning(lcFonts, "Could not reinitialise fontconfig: the face lists keep the fonts "
                           "installed before");
        return false;
    }
    qCDebug(lcFonts, "Read the installed fonts again");
    repopulateQtFonts();
    return true;
}

} // namespace FontconfigFonts
