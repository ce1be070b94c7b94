#include "QtColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

QColor systemQColor(int index, const QPalette &palette)
{
    switch (index) {
    case 5:
        return palette.color(QPalette::Active, QPalette::Base);
    case 8:
        return palette.color(QPalette::Active, QPalette::Text);
    case 15:
        return palette.color(QPalette::Active, QPalette::Button);
    case 18:
        return palette.color(QPalette::Active, QPalette::ButtonText);
    case 13:
        return palette.color(QPalette::Active, QPalette::Highlight);
    case 14:
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    case 16:
        return palette.color(QPalette::Active, QPalette::Dark);
    case 20:
        return palette.color(QPalette::Active, QPalette::Light);
    case 21:
        return palette.color(QPalette::Active, QPalette::Shadow);
    default:
        return palette.color(QPalette::Active, QPalette::Window);
    }
}

} // namespace

QColor toQColor(TColor color, const QPalette &palette)
{
    if (isSystemColor(color))
        return systemQColor(color & 0xFF, palette);
    return QColor(redOf(color), greenOf(color), blueOf(color));
}

QColor toQColor(TColor color)
{
    return toQColor(color, QGuiApplication::palette());
}

TColor fromQColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return rgbColor(rgb.red(), rgb.green(), rgb.blue());
}
