/*
 * Derives the settings file's name from the executable's, ignoring its folder.
 */
#include "SettingsFileName.h"

#include <QFileInfo>

QString settingsFileNameFor(const QString &executablePath)
{
    const QString name = QFileInfo(executablePath).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last extension goes: "app.v2.exe" gives "app.v2.INI". A leading dot doesn't start
    // an extension.
    const QString base = dot > 0 ? name.left(dot) : name;
    return base + QStringLiteral(".INI");
}
