#pragma once

#include "Contrast.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

// The palettes a user may run under: the light default, a dark one as styles
// and theme tools set it, and one generated from a mid-grey button face.
inline std::vector<std::pair<QString, QPalette>> testPalettes()
{
    QPalette dark = QApplication::palette();
    const QColor face(53, 53, 53);
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
        dark.setColor(role, face);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
        dark.setColor(role, Qt::white);
    dark.setColor(QPalette::Base, QColor(42, 42, 42));
    dark.setColor(QPalette::Light, QColor(90, 90, 90));
    dark.setColor(QPalette::Dark, QColor(35, 35, 35));
    return {{QStringLiteral("light"), QApplication::palette()},
            {QStringLiteral("dark"), dark},
            {QStringLiteral("mid grey"), QPalette(QColor(128, 128, 128))}};
}

// The greatest contrast of any pixel of the image with the background: that
// of the ink, which antialiasing only softens at the edges.
inline qreal strongestContrast(const QImage &image, const QColor &background)
{
    qreal strongest = 1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            strongest = std::max(strongest, contrastRatio(image.pixelColor(x, y), background));
    }
    return strongest;
}
