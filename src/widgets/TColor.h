#pragma once

#include <QtGlobal>

// A 32-bit colour value. An explicit colour holds red in the lowest byte, then
// green, then blue, with 0 in the top byte. A system colour has the top bit set
// and the system colour's number in the low byte; it is resolved when drawn.
using TColor = qint32;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

inline constexpr TColor systemColor(int index)
{
    return static_cast<TColor>(0x80000000u | static_cast<quint32>(index & 0xFF));
}
inline constexpr TColor clBtnFace = systemColor(15);   // -2147483633
inline constexpr TColor clWindow = systemColor(5);     // -2147483643
inline constexpr TColor clWindowText = systemColor(8); // -2147483640

inline constexpr bool isSystemColor(TColor color)
{
    return color < 0;
}

inline constexpr TColor rgbColor(int red, int green, int blue)
{
    return static_cast<TColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
inline constexpr int redOf(TColor color)
{
    return color & 0xFF;
}
inline constexpr int greenOf(TColor color)
{
    return (color >> 8) & 0xFF;
}
inline constexpr int blueOf(TColor color)
{
    return (color >> 16) & 0xFF;
}
