#pragma once

#include "SettingKinds.h"

#include <QSize>
#include <QString>

class IniFile;

// A window's placement record, as the settings file stores it under Flags to NormPos.
struct WindowPlacement {
    qint32 flags = 0;   // 1: place the minimised window at minPosition; 2: restore to maximised
    qint32 showCmd = 0; // 1 normal, 2 minimised, 3 maximised
    qint32 pixelsPerInch = 96;
    SettingKinds::Position minMaxPosition{-1, -1, -1, -1}; // minimised X, Y, maximised X, Y
    SettingKinds::Position normalRect{0, 0, 0, 0};         // left, top, left+width, top+height
};

// Writes Flags, ShowCmd, PixelsPerInch, then MinMaxPos and NormPos each with the screen-size
// suffix first and plain second. FormVersion before and Visible after are the caller's.
void writePlacement(IniFile &file, const QString &section, const WindowPlacement &placement,
                    QSize screen);
