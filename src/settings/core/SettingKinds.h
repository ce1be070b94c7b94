#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The kinds of value of the settings file: how each is written as text and read back.
// Every function is pure. The read functions take the text as readString gives it and first
// remove the blanks around it ("blanks" being the characters with codes up to 32).
namespace SettingKinds {

// The four words of a position: minimised X, Y, maximised X, Y; or left, top, right, bottom.
using Position = std::array<qint32, 4>;

QString trimBlanks(QStringView text);

// Integer: signed decimal. Reading accepts an optional sign, then decimal digits or hexadecimal
// digits after "$", "0x" or "0X" (hexadecimal takes all 32 bits: "$FFFFFFFF" is -1).
QString formatInteger(qint32 value);
// The exact text as an Integer; nothing for empty text, blanks, other characters, overflow.
std::optional<qint32> parseInteger(QStringView text);
// A stored Integer setting: 0 when the text is not an Integer.
qint32 readInteger(QStringView text);

// Real number: the general format with up to 18 significant digits (the shortest that reads
// back as the same double), "." as decimal point whatever the locale, no trailing zeros or
// point ("24", "24.5"); scientific with "E" below 1E-5 or from 1E18 on.
QString formatReal(double value);
// "." stands for the locale's decimal point; then sign, digits, one decimal point, exponent.
// Nothing when the text cannot be read, so the setting stays as it was.
std::optional<double> readReal(QStringView text, const QLocale &locale = QLocale());

// Text: read without surrounding blanks.
QString readText(QStringView text);

// Enumeration: a value's name among names (in the order of the type). Reading compares ignoring
// letter case; nothing when no name matches.
std::optional<int> readEnumeration(QStringView text, const QStringList &names);

// Set: bit i of members stands for names[i]. Written "[a,b]" in the order of names, "[]" when
// empty. Reading cuts the text into words at blanks, commas and square brackets; every word that
// names a member (ignoring letter case) adds it, other words are skipped.
QString formatSet(quint32 members, const QStringList &names);
quint32 readSet(QStringView text, const QStringList &names);

// Position quadruple: "%d,%d,%d,%d". Reading cuts the text into words at blanks and commas and
// reads the first four as Integers; a word that is missing or not an Integer takes its default.
QString formatPosition(const Position &position);
Position readPosition(QStringView text, const Position &defaults);

} // namespace SettingKinds
