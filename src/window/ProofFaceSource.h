#pragma once

#include "ProofFace.h"

#include <QString>
#include <QStringList>

#include <memory>

// The face a pane's proof draws for its face name and style: a face opened from a file under
// that family, or else the file fontconfig gives; with what the proof says of it.
struct ProofSource {
    std::shared_ptr<const ProofFace> face;
    // "DejaVu Serif Bold, DejaVuSerif-Bold.ttf"
    QString description;
    // What differs from what was asked for: a family not installed, a style it lacks.
    QStringList notes;
    // Why there is no face, when there is none.
    QString error;
    // The face's file and its face in it.
    QString path;
    unsigned index = 0;
};

ProofSource proofSourceFor(const QString &family, bool bold, bool italic);
// Starts looking the installed face up and reading its file on another thread, for a proof
// whose face is wanted a little later: the next proofSourceFor or faceFileFor for it takes the
// answer.
void lookUpAhead(const QString &family, bool bold, bool italic);
// Forgets the lookups started ahead that nothing took: the fonts may change after.
void dropLookupsAhead();
// The same face and file, without the checks for damaged tables that only a proof needs.
ProofSource faceFileFor(const QString &family, bool bold, bool italic);
