#pragma once

#include "NativePath.h"

#include <QString>

// The folder of the settings file: $XDG_CONFIG_HOME when it holds an absolute path, otherwise
// ~/.config. It need not exist yet: IniFile::commit() creates it on the first write.
QString settingsDirectory();
// The same folder as the system's bytes, exactly as the environment gives them, also where
// they are not valid UTF-8.
QByteArray nativeSettingsDirectory();

// The settings file of the given executable: settingsDirectory() and settingsFileNameFor().
QString settingsFilePathFor(const QString &executablePath);
NativePath nativeSettingsFilePathFor(const QString &executablePath);

// The settings file of the running program (QCoreApplication::applicationFilePath()).
QString settingsFilePath();
NativePath nativeSettingsFilePath();
