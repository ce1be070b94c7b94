#pragma once

#include <QIcon>

// The program's icon: the drawn 16, 32 and 48 px images, plus a large rendering
// of the scalable drawing when Qt can read SVG.
QIcon appIcon();

// Gives every window the program's icon and ties the windows to the installed
// desktop entry, so that docks and task bars show the same name and icon.
void setUpAppIcon();
