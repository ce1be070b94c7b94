#include "StyleGlyphs.h"

#include <QImage>

#include <array>

namespace {

using Rows = std::array<const char *, 16>;

// One character a pixel: '.' silver, '#' black, '+' grey.
constexpr Rows boldRows = {
    "................", "................", "................", "...#########....",
    "....###...###...", "....###...###...", "....###...###...", "....########....",
    "....###....###..", "....###....###..", "....###....###..", "...##########...",
    "................", "................", "................", "................",
};

constexpr Rows italicRows = {
    "................", "................", "................", "......######....",
    "........##+.....", ".......+##......", ".......##+......", "......+##.......",
    "......##+.......", ".....+##........", ".....##+........", "...######.......",
    "................", "................", "................", "................",
};

constexpr Rows underlineRows = {
    "................", "................", "................", "..####...####...",
    "...##.....##....", "...##.....##....", "...##.....##....", "...##.....##....",
    "...##.....##....", "...##.....##....", "...+##...##+....", "....+#####+.....",
    "................", "..##########....", "................", "................",
};

constexpr Rows strikeoutRows = {
    "................", "................", "................", "................",
    "...#...###...##.", "..#.#..#..#.#...", "..#.#..#..#.#...", ".#...#.###..#...",
    "################", ".#...#.#..#.#...", ".#...#.###...##.", "................",
    "................", "................", "................", "................",
};

const Rows &rowsOf(StyleGlyph glyph)
{
    switch (glyph) {
    case StyleGlyph::Bold:
        return boldRows;
    case StyleGlyph::Italic:
        return italicRows;
    case StyleGlyph::Underline:
        return underlineRows;
    case StyleGlyph::Strikeout:
        break;
    }
    return strikeoutRows;
}

QRgb pixelColor(char code)
{
    switch (code) {
    case '#':
        return qRgb(0, 0, 0);
    case '+':
        return qRgb(128, 128, 128);
    default:
        return qRgb(192, 192, 192);
    }
}

} // namespace

QImage styleGlyphImage(StyleGlyph glyph)
{
    const Rows &rows = rowsOf(glyph);
    QImage image(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, pixelColor(rows[y][x]));
    }
    return image;
}

QPixmap styleGlyph(StyleGlyph glyph)
{
    // As with such glyphs, the colour of the bottom-left pixel is transparent.
    QImage image = styleGlyphImage(glyph).convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = image.pixel(0, 15);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (image.pixel(x, y) == transparent)
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
        }
    }
    return QPixmap::fromImage(image);
}
