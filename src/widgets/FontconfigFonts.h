#pragma once

#include <QString>

#include <functional>

// Access to fontconfig beyond what Qt's font database offers: whether a family
// really exists there, and a rescan of the font folders while the program runs.
namespace FontconfigFonts {

// True when fontconfig lists a font whose family (in any language) is name.
bool hasFamily(const QString &name);

// Reloads fontconfig's configuration and font list, then makes Qt's font
// database read it again. Returns false when fontconfig could not reload.
bool rescan();
// rescan() with the given reload in place of fontconfig's; a failed reload is logged and
// leaves Qt's font database as it is.
bool rescanWith(const std::function<bool()> &reinitialise);

} // namespace FontconfigFonts
