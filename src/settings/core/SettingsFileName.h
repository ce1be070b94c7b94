#pragma once

#include <QString>

// The settings file's bare name: the executable's file name with its extension
// replaced by ".INI", or ".INI" appended when it has none.
QString settingsFileNameFor(const QString &executablePath);
