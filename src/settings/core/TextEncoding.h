#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// The encodings a settings file may come in: UTF-8, lines of Windows-1252 from programs that
// wrote the classic code page, and UTF-16 with a byte order mark.
namespace TextEncoding {

// True when bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing above
// U+10FFFF, no cut-off sequence.
bool isValidUtf8(QByteArrayView bytes);

// Windows-1252 text as UTF-8. The five codes the code page leaves unassigned become the C1
// controls of the same number, so every byte keeps a character.
QByteArray windows1252ToUtf8(QByteArrayView bytes);

// Writes text at out as one byte a character, each CR and LF as a blank, and returns the end,
// when all of it is ASCII; nullptr (out written in part) when it is not. The common case of
// writing a value as UTF-8 on a line of its own, 16 characters at a time.
char *appendAsciiLine(char *out, QStringView text);

// Writes bytes at out as one UTF-16 code unit a byte and returns the end, when all of them are
// ASCII; nullptr (out written in part) when they are not. The common case of decoding UTF-8.
char16_t *widenAscii(char16_t *out, QByteArrayView bytes);

// UTF-8 text, a U+FEFF at its start kept as a character (QString::fromUtf8 drops it).
QString fromUtf8(QByteArrayView bytes);

// A whole file that begins with a UTF-16 byte order mark (either byte order), as UTF-8
// without that mark; nothing for any other file.
std::optional<QByteArray> utf16ToUtf8(QByteArrayView bytes);

} // namespace TextEncoding
