#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The outline font container formats: a single TrueType/OpenType font (sfnt),
// a collection of them, and the two compressed web font wrappings.
namespace SfntFile {

enum class Format { NotAFont, Sfnt, Collection, Woff, Woff2 };

// The format the first four bytes announce.
Format formatOf(QByteArrayView head);

struct Face {
    // The family the face is listed under: its typographic family name when
    // it has one, else its family name; empty when neither can be read.
    QString family;
    // Every family and typographic family name it has, in any language.
    QStringList familyNames;
    // Its style, as far as telling faces of one family apart goes: weight,
    // width and slope, or its subfamily name where the font lacks the numbers.
    QString style;
    // Whether the face has a name table at all (one can be put in its place).
    bool hasNameTable = false;
};

// The faces of a font or collection, in order; nothing when the directory of
// tables is damaged. A damaged name table only leaves the face's names empty.
std::optional<QList<Face>> readFaces(const QByteArray &font);

// The same font with each face's family names replaced by the family given
// for it (an empty entry leaves that face as it is); nothing when the font
// cannot be rewritten, or not without changing what another face reads, as
// in a damaged collection whose header overlaps its faces. The other tables
// stay where they are; a renamed face of a collection gets a copy of its
// table directory, so faces that shared one keep their own names.
std::optional<QByteArray> withFamilies(const QByteArray &font, const QStringList &families);

} // namespace SfntFile
