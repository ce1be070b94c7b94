#pragma once

#include <QString>

#include <optional>

// The file and face that fontconfig gives for a family and style, and whether that face
// really is the family and style asked for (when not, a proof says the style is synthesised).
struct ResolvedFace {
    QString file;
    unsigned index = 0;
    QString family;
    bool familyMatches = false;
    bool boldMatches = false;
    bool italicMatches = false;
};

// Empty when fontconfig has no font at all or the match is not a file.
std::optional<ResolvedFace> resolveFace(const QString &family, bool bold, bool italic);
