#pragma once

#include <QIcon>

// The program's icon at any size: the drawn 16, 32 and 48 px images at exactly those sizes, and
// every other size rendered from the SVG drawings (the small pixel-aligned ones below 40 px).
// Without Qt's SVG plugin the nearest drawn image is scaled.
QIcon appIcon();

// Gives every window the program's icon and ties the windows to the installed
// desktop entry, so that docks and task bars show the same name and icon.
void setUpAppIcon();
