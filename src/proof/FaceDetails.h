#pragma once

#include "ProofFace.h"

#include <QString>
#include <QStringList>

// The facts about one face that tell which file and build it is and what it covers.
struct FaceDetails {
    QString path; // the face's file, as given
    QString
        format; // "TrueType", "CFF, face 2 of 3 in a collection", "TrueType, unpacked from WOFF2"
    QString version;
    QString designer;
    QString foundry;
    QByteArray vendor; // OS/2 vendor tag, empty when blank
    QString licence;   // shortened to its first sentence
    QString licenceUrl;
    unsigned glyphs = 0;
    QStringList scripts;       // by the characters the face maps, most characters first
    QStringList layoutScripts; // script tags of the substitution and positioning tables
    QStringList features;      // "smcp: Small capitals"
    QStringList axes;          // "wght: Weight 100 to 900, default 400"
    // The name table's facts it does not give ("designer", "licence"), and whether it is damaged.
    QStringList missing;
    bool namesDamaged = false;
};

// The longest licence text kept, in characters, when its first sentence is longer.
constexpr qsizetype licenceLength = 200;

// The first sentence of a licence, or its first licenceLength characters and an ellipsis.
QString shortLicence(const QString &text);

// packing is the web font format the face was unpacked from ("WOFF2"), empty for none.
FaceDetails detailsOf(const ProofFace &face, const QString &path, unsigned index,
                      const QString &packing = {});

// The web font format of a file's first bytes, empty for an OpenType file or collection.
QString packingOf(const QByteArray &head);
