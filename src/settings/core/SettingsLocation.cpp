#include "SettingsLocation.h"

#include "SettingsFileName.h"

#include <QCoreApplication>
#include <QDir>

QString settingsDirectory()
{
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (QDir::isAbsolutePath(configHome))
        return QDir::cleanPath(configHome);
    return QDir::homePath() + QStringLiteral("/.config");
}

QString settingsFilePathFor(const QString &executablePath)
{
    return settingsDirectory() + u'/' + settingsFileNameFor(executablePath);
}

QString settingsFilePath()
{
    return settingsFilePathFor(QCoreApplication::applicationFilePath());
}
