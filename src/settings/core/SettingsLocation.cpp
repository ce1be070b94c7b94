#include "SettingsLocation.h"

#include "SettingsFileName.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

// QDir::cleanPath on bytes: as Latin-1 every byte is one character, and the separators and
// dots it works on are ASCII, so the other bytes come back as they were.
QByteArray cleanNativePath(const QByteArray &path)
{
    return QDir::cleanPath(QString::fromLatin1(path)).toLatin1();
}

} // namespace

QByteArray nativeSettingsDirectory()
{
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    if (QDir::isAbsolutePath(QFile::decodeName(configHome)))
        return cleanNativePath(configHome);
    // As QDir::homePath(): $HOME, or the root folder when it is empty.
    const QByteArray home = qgetenv("HOME");
    return cleanNativePath(home.isEmpty() ? QByteArrayLiteral("/") : home) + "/.config";
}

QString settingsDirectory()
{
    return QFile::decodeName(nativeSettingsDirectory());
}

NativePath nativeSettingsFilePathFor(const QString &executablePath)
{
    return NativePath{nativeSettingsDirectory() + '/' +
                      QFile::encodeName(settingsFileNameFor(executablePath))};
}

QString settingsFilePathFor(const QString &executablePath)
{
    return nativeSettingsFilePathFor(executablePath).displayName();
}

NativePath nativeSettingsFilePath()
{
    return nativeSettingsFilePathFor(QCoreApplication::applicationFilePath());
}

QString settingsFilePath()
{
    return settingsFilePathFor(QCoreApplication::applicationFilePath());
}
