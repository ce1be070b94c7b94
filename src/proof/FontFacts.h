#pragma once

#include "ProofFace.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct FeatureFact {
    QByteArray tag;
    bool substitutes = false; // in GSUB
    bool positions = false;   // in GPOS
    // The font's own name for a stylistic set or character variant, empty when it gives none.
    QString label;
    // How many numbered alternates a character variant names.
    unsigned parameters = 0;
    // The most alternates one glyph has in the feature's alternate-substitution lookups: the
    // numbers 1..alternates select one. 0 when the feature substitutes no alternates.
    unsigned alternates = 0;
};

struct AxisFact {
    QByteArray tag;
    QString name;
    float minimum = 0;
    float defaultValue = 0;
    float maximum = 0;
    bool hidden = false;
};

struct InstanceFact {
    QString name;
    QList<float> coordinates; // one per axis, in the axes' order
};

struct FontFacts {
    QList<FeatureFact> features; // sorted by tag
    QList<AxisFact> axes;
    QList<InstanceFact> instances;
};

FontFacts factsOf(const ProofFace &face);
