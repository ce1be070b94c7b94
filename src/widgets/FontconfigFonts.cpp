#include "FontconfigFonts.h"

#include "FontsLog.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>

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

bool namesFamily(FcPattern *font, const QString &name)
{
    FcChar8 *family = nullptr;
    for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &family) == FcResultMatch; ++n) {
        if (QString::fromUtf8(reinterpret_cast<const char *>(family))
                .compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The family of the font fontconfig matches to name, or name when it matches none.
QString matchedFamily(const QString &name)
{
    const QByteArray family = name.toUtf8();
    std::unique_ptr<FcPattern, PatternDeleter> pattern(
        FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, utf8(family), nullptr));
    if (!pattern)
        return name;
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, PatternDeleter> match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8 *matched = nullptr;
    if (!match || namesFamily(match.get(), name) ||
        FcPatternGetString(match.get(), FC_FAMILY, 0, &matched) != FcResultMatch)
        return name;
    return QString::fromUtf8(reinterpret_cast<const char *>(matched));
}

// Installed families by the names asked for; emptied whenever Qt's font database changes.
class InstalledFamilies {
public:
    QString of(const QString &name)
    {
        const QMutexLocker lock(&m_mutex);
        watchFontDatabase();
        return known(name);
    }

    // Touches no Qt object but strings: a thread may ask before the application object exists.
    void learn(const QString &name)
    {
        const QMutexLocker lock(&m_mutex);
        known(name);
    }

    void forget()
    {
        const QMutexLocker lock(&m_mutex);
        m_families.clear();
    }

private:
    QString known(const QString &name)
    {
        const auto found = m_families.constFind(name);
        if (found != m_families.cend())
            return *found;
        // Listing the fonts of one family costs less than matching every font to it.
        const QString family = FontconfigFonts::hasFamily(name) ? name : matchedFamily(name);
        m_families.insert(name, family);
        return family;
    }

    void watchFontDatabase()
    {
        // Only a GUI application tells when its fonts change; a rescan forgets in any case.
        auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
        if (m_watching || !app)
            return;
        m_watching = true;
        QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [this] { forget(); });
        QObject::connect(app, &QObject::destroyed, [this] {
            forget();
            m_watching = false;
        });
    }

    QMutex m_mutex;
    QHash<QString, QString> m_families;
    bool m_watching = false;
};

InstalledFamilies &installedFamilies()
{
    static InstalledFamilies families;
    return families;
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

QString installedFamily(const QString &name)
{
    return installedFamilies().of(name);
}

void findInstalledFamilies(const QStringList &names)
{
    for (const QString &name : names)
        installedFamilies().learn(name);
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
    installedFamilies().forget();
    repopulateQtFonts();
    return true;
}

} // namespace FontconfigFonts
