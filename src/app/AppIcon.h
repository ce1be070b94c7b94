#pragma once

#include <QIcon>

// The program's icon at any size: the drawn 16, 32 and 48 px images at exactly those sizes, and
// every other size rendered from the SVG drawings (the small pixel-aligned ones below 40 px).
// Without Qt's SVG plugin the nearest drawn image is scaled.
QIcon appIcon();

// The drawn 16, 32 and 48 px images only.
QIcon appIconDrawnSizes();

// Gives every window the program's icon and ties the windows to the installed
// desktop entry, so that docks and task bars show the same name and icon.
// With DrawnSizesFirst the windows get the drawn images only, and
// completeAppIcon() later adds the sizes rendered from the drawings: handing
// all of them to the window system costs a start-up tens of milliseconds.
enum class AppIconSizes { All, DrawnSizesFirst };
void setUpAppIcon(AppIconSizes sizes = AppIconSizes::All);
void completeAppIcon();
