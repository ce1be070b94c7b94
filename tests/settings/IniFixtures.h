#pragma once

#include "IniFile.h"

#include <QBuffer>
#include <QByteArray>

// A settings file held in memory, read from the given text.
inline IniFile iniFrom(const QByteArray &text)
{
    IniFile file;
    QByteArray bytes = text;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    file.load(buffer);
    return file;
}
