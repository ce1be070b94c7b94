#pragma once

#include <QList>
#include <QString>

// One entry of the face list: a plain family name and whether the family has
// scalable outline faces (TrueType, OpenType, Type 1) rather than bitmaps only.
struct FontFamily {
    QString name;
    bool scalable = false;

    friend bool operator==(const FontFamily &, const FontFamily &) = default;
};

using FontFamilyList = QList<FontFamily>;
