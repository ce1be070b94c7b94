#pragma once

#include <QByteArray>

#include <optional>

// Unwraps a WOFF or WOFF2 font into the plain font (or collection) it holds,
// as FreeType decodes it; nothing when it cannot be decoded.
namespace WebFont {

std::optional<QByteArray> toSfnt(const QByteArray &webFont);

} // namespace WebFont
