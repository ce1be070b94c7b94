#pragma once

#include "ProofFace.h"

#include <QString>
#include <QTest>

// DejaVu Sans is always installed (fonts-dejavu-core) and covers Latin, Hebrew and Arabic.
inline QString dejaVuSans()
{
    return QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

inline std::shared_ptr<const ProofFace> openDejaVuSans()
{
    QString error;
    auto face = ProofFace::fromFile(dejaVuSans(), 0, &error);
    if (!face)
        qFatal("%s", qPrintable(error));
    return face;
}
