#pragma once

#include <QLocale>

// Puts the program's own translation for a locale, and Qt's for its dialogs'
// buttons where that is installed, in front of the application's texts. An
// English or C locale loads nothing: the source texts are English.
// Returns whether the program's own translation was found.
bool installTranslations(const QLocale &locale = QLocale::system());
