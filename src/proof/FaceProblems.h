#pragma once

#include "ProofFace.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A table the face lists but that cannot be used, and what the proof therefore cannot show.
struct FaceProblem {
    QByteArray table;
    QString message; // one sentence for the user
};

// The face's damaged tables, in a fixed order; empty for a sound face.
QList<FaceProblem> problemsOf(const ProofFace &face);
