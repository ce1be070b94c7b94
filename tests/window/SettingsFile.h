#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The settings file as the window tests read and write it.
namespace SettingsFile {

// The file up to its second section: the main one.
inline QByteArray mainSection(const QByteArray &file)
{
    const qsizetype next = file.indexOf("\r\n[", 1);
    return next < 0 ? file : file.left(next + 2);
}

// The sections after the main one.
inline QByteArray ownSections(const QByteArray &file)
{
    return file.mid(mainSection(file).size());
}

// Empty when the file cannot be read.
inline QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace SettingsFile
