/*
 * Installs Qt's translator and then the program's own for a locale whose first UI language is
 * neither English nor C.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

bool wantsEnglish(const QLocale &locale)
{
    const QStringList languages = locale.uiLanguages();
    // A locale that lists no UI languages counts as English; the early return also keeps first()
    // below off an empty list.
    if (languages.isEmpty())
        return true;
    const QLocale first(languages.first());
    return first.language() == QLocale::English || first.language() == QLocale::C;
}

// A translator lives as long as the application, which holds it by pointer.
bool install(const QLocale &locale, const QString &name, const QString &folder)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(locale, name, QStringLiteral("_"), folder) &&
        QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

} // namespace

bool installTranslations(const QLocale &locale)
{
    if (wantsEnglish(locale))
        return false;
    // Qt asks the translator installed last first, so the program's texts must come second to win.
    // A missing Qt catalogue doesn't change the result.
    install(locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return install(locale, QStringLiteral("quillmere"), QStringLiteral(":/i18n"));
}
