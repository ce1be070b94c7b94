#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Why a path must not be followed: the first symbolic link met while resolving it, as the
// system does (the folders on the way, the file itself, and wherever each link leads), that
// belongs neither to the user running the program nor to root. Another user's link could send
// a write of ours to a file of their choosing. Nothing when every link on the way is trusted;
// the resolution stops, with nothing to say, where the path does not exist (yet).
std::optional<QString> untrustedLinkOn(const QByteArray &path);
