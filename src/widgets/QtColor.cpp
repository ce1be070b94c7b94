/*
 * Converts between packed colour values and Qt colours. A value with the top bit set is looked up
 * by its low byte in a table of palette roles; other values are unpacked channel by channel. The
 * way back gives an explicit colour, so a system colour does not survive a round trip.
 */
#include "QtColor.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>
#include <utility>

namespace {

// The system colours by number and the palette roles they stand for; any
// other number is the window's colour.
constexpr std::array<std::pair<int, QPalette::ColorRole>, 9> systemRoles{{
    {5, QPalette::Base},
    {8, QPalette::Text},
    {15, QPalette::Button},
    {18, QPalette::ButtonText},
    {13, QPalette::Highlight},
    {14, QPalette::HighlightedText},
    {16, QPalette::Dark},
    {20, QPalette::Light},
    {21, QPalette::Shadow},
}};

QColor systemQColor(int index, const QPalette &palette)
{
    for (const auto &[number, role] : systemRoles) {
        if (number == index)
            return palette.color(QPalette::Active, role);
    }
    return palette.color(QPalette::Active, QPalette::Window);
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
    // rgbColor() takes no alpha, so a translucent colour comes back opaque.
    const QColor rgb = color.toRgb();
    return rgbColor(rgb.red(), rgb.green(), rgb.blue());
}
