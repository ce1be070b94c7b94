#pragma once

#include <QString>
#include <optional>

// Reads a size field's text as a signed 32-bit integer: leading blanks, an
// optional sign and decimal digits, or a hexadecimal number after "$", "x" or
// "0x". Anything else gives no value.
std::optional<qint32> parseIntegerText(const QString &text);

// The size field's integer value: the text read as above, 1 when unreadable.
qint32 sizeFieldValue(const QString &text);
