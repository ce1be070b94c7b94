#include "FallbackFamilies.h"

#include "FaceCoverage.h"

#include <QGuiApplication>
#include <QRawFont>
#include <QSet>
#include <QtGui/private/qfont_p.h>
#include <QtGui/private/qfontdatabase_p.h>
#include <QtGui/private/qfontengine_p.h>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformfontdatabase.h>
#include <qpa/qplatformintegration.h>

#include <optional>

namespace {

bool builtAgainstThisQt()
{
    static const bool same = qstrcmp(qVersion(), QT_VERSION_STR) == 0;
    return same;
}

// Qt's fonts are created and looked up under the font cache of each engine's script:
// Common stands for Latin and the characters that belong to no script of their own.
QChar::Script engineScript(char32_t codePoint)
{
    const QChar::Script script = QChar::script(codePoint);
    return script <= QChar::Script_Latin ? QChar::Script_Common : script;
}

// The installed families' names and other names, case-folded, as Qt matches them. Built
// again whenever the database changes.
class InstalledNames {
public:
    bool contains(const QString &family)
    {
        refresh();
        // fontconfig mostly gives the names exactly as Qt has them; folding is the slow part.
        return m_exact.contains(family) || m_folded.contains(family.toCaseFolded());
    }

private:
    void refresh()
    {
        QFontDatabasePrivate *db = QFontDatabasePrivate::ensureFontDatabase();
        if (db->families == m_families && db->count == m_count)
            return;
        m_exact.clear();
        m_folded.clear();
        m_exact.reserve(db->count);
        m_folded.reserve(db->count);
        for (int i = 0; i < db->count; ++i) {
            const QtFontFamily *family = db->families[i];
            m_exact.insert(family->name);
            m_folded.insert(family->name.toCaseFolded());
            for (const QString &alias : family->aliases)
                m_folded.insert(alias.toCaseFolded());
        }
        m_families = db->families;
        m_count = db->count;
    }

    QSet<QString> m_exact;
    QSet<QString> m_folded;
    QtFontFamily **m_families = nullptr;
    int m_count = -1;
};

InstalledNames &installedNames()
{
    static InstalledNames names;
    static const QMetaObject::Connection watched = QObject::connect(
        qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] { names = InstalledNames(); });
    Q_UNUSED(watched);
    return names;
}

// The key Qt's engine for script asks its cache with, as the engine computes it: the
// face's own family and style, and a fixed-pitch face's hint for monospaced fallbacks.
std::optional<QtFontFallbacksCacheKey> keyFor(const QFont &font, QChar::Script script)
{
    if (!builtAgainstThisQt() || (font.styleStrategy() & QFont::NoFontMerging))
        return std::nullopt;
    QFontEngine *engine = QFontPrivate::get(font)->engineForScript(script);
    if (!engine || engine->type() != QFontEngine::Multi || engine->fontDef.families.isEmpty())
        return std::nullopt;
    const QFontDef &def = engine->fontDef;
    auto hint = QFont::StyleHint(def.styleHint);
    if (hint == QFont::AnyStyle && def.fixedPitch)
        hint = QFont::TypeWriter;
    return QtFontFallbacksCacheKey{def.families.constFirst(), QFont::Style(def.style), hint,
                                   script};
}

// What Qt would put in its cache: fontconfig's fallbacks for the key, less the families
// Qt does not have.
QStringList fallbacksFor(const QtFontFallbacksCacheKey &key)
{
    QPlatformFontDatabase *platform = QGuiApplicationPrivate::platformIntegration()->fontDatabase();
    QStringList list =
        platform->fallbacksForFamily(key.family, key.style, key.styleHint, key.script);
    InstalledNames &names = installedNames();
    list.removeIf([&names](const QString &family) { return !names.contains(family); });
    return list;
}

int listsBuilt = 0;

} // namespace

namespace FallbackFamilies {

void prepare(const QFont &font, const QList<char32_t> &missing)
{
    if (missing.isEmpty() || !builtAgainstThisQt() || !qGuiApp)
        return;
    QSet<int> scripts;
    for (char32_t codePoint : missing)
        scripts.insert(engineScript(codePoint));
    QFontDatabasePrivate *db = QFontDatabasePrivate::ensureFontDatabase();
    for (int script : std::as_const(scripts)) {
        const std::optional<QtFontFallbacksCacheKey> key = keyFor(font, QChar::Script(script));
        if (key && !db->fallbacksCache.contains(*key)) {
            db->fallbacksCache.insert(*key, new QStringList(fallbacksFor(*key)));
            ++listsBuilt;
        }
    }
}

void prepareFor(const QFont &font, QStringView text)
{
    if (text.isEmpty() || !builtAgainstThisQt() || !qGuiApp ||
        (font.styleStrategy() & QFont::NoFontMerging))
        return;
    // The face drawn first, the one whose missing characters fall back.
    const QRawFont face = QRawFont::fromFont(font);
    if (!face.isValid())
        return;
    QList<char32_t> missing;
    for (char32_t codePoint : text.toUcs4()) {
        if (!FaceCoverage::isIgnored(codePoint) && !face.supportsCharacter(codePoint) &&
            !missing.contains(codePoint))
            missing.append(codePoint);
    }
    prepare(font, missing);
}

int built()
{
    return listsBuilt;
}

QStringList cached(const QFont &font, QChar::Script script)
{
    const std::optional<QtFontFallbacksCacheKey> key = keyFor(font, script);
    if (!key)
        return {};
    const QStringList *list = QFontDatabasePrivate::ensureFontDatabase()->fallbacksCache[*key];
    return list ? *list : QStringList();
}

void forget(const QFont &font, QChar::Script script)
{
    if (const std::optional<QtFontFallbacksCacheKey> key = keyFor(font, script))
        QFontDatabasePrivate::ensureFontDatabase()->fallbacksCache.remove(*key);
}

} // namespace FallbackFamilies
