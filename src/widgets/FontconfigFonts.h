#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Access to fontconfig beyond what Qt's font database offers: whether a family
// really exists there, and a rescan of the font folders while the program runs.
namespace FontconfigFonts {

// True when fontconfig lists a font whose family (in any language) is name.
bool hasFamily(const QString &name);

// The installed family to draw name with: name itself when fontconfig lists it, else the
// family fontconfig's own matching picks for it. Asking Qt for a family that
// is not installed starts a search that grows with the square of the installed families. The
// answers are kept per name until the installed fonts change. Name when fontconfig has no font at
// all.
QString installedFamily(const QString &name);
// Finds and keeps installedFamily()'s answers for names ahead of their first use; safe on any
// thread, also before the application object exists.
void findInstalledFamilies(const QStringList &names);

// Reloads fontconfig's configuration and font list, then makes Qt's font
// database read it again. Returns false when fontconfig could not reload.
bool rescan();
// rescan() with the given reload in place of fontconfig's; a failed reload is logged and
// leaves Qt's font database as it is.
bool rescanWith(const std::function<bool()> &reinitialise);

} // namespace FontconfigFonts
