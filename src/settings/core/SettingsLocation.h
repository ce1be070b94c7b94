#pragma once

#include <QString>

// The folder of the settings file: $XDG_CONFIG_HOME when it holds an absolute path, otherwise
// ~/.config. It need not exist yet: IniFile::commit() creates it on the first write.
QString settingsDirectory();

// The settings file of the given executable: settingsDirectory() and settingsFileNameFor().
QString settingsFilePathFor(const QString &executablePath);

// The settings file of the running program (QCoreApplication::applicationFilePath()).
QString settingsFilePath();
