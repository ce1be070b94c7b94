/*
 * Passes text lists on to IniFile, whose writeList() and readList() do the work.
 */
#include "TextList.h"

#include "IniFile.h"

void writeTextList(IniFile &file, const QString &section, const QStringList &lines)
{
    file.writeList(section, lines);
}

std::optional<QStringList> readTextList(const IniFile &file, const QString &section)
{
    return file.readList(section);
}
