#pragma once

#include <QByteArray>
#include <QString>

// The registered OpenType name of a feature tag ("smcp": "Small capitals"; "ss03": "Stylistic
// set 3"), or the tag itself when it is not a common registered one.
QString registeredFeatureName(const QByteArray &tag);

// Whether the shaper applies the feature without being asked (ligatures, kerning, marks, the
// forms a script needs), so that turning it off is what shows the raw glyphs.
bool isOnByDefault(const QByteArray &tag);
