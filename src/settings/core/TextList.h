#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class IniFile;

// A list of text lines stored in a section of its own: "Count", then Item0 to Item(Count-1).

// Erases section, then, unless lines is empty, writes Count and every line unchanged (blanks
// kept: writeString's quoting brings them back).
void writeTextList(IniFile &file, const QString &section, const QStringList &lines);

// The stored lines when Count is above 0; an item that is missing gives an empty line. Nothing
// when the section is missing or Count is 0, less or unreadable: the list stays as it was.
// A Count above the keys present can only come from editing by hand; so that it cannot make a
// reader build millions of empty lines, it is limited to the keys present plus 1024.
// The lines read share one block of memory, freed with the last of them; a line changed gets
// its own copy.
std::optional<QStringList> readTextList(const IniFile &file, const QString &section);
