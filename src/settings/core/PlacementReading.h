#pragma once

#include "WindowPlacement.h"

#include <optional>

// What the placement keys of a file give, for a window whose present placement is known.
struct PlacementReading {
    enum class State { Normal, Minimised, Maximised };

    qint32 flags = 0;
    SettingKinds::Position minMaxPosition{0, 0, 0, 0};
    SettingKinds::Position normalRect{0, 0, 0, 0};
    bool positionFound = false;        // MinMaxPos or NormPos gave a non-empty text
    bool pixelsPerInchMatches = false; // PixelsPerInch equals the present screen's
    std::optional<State> state;        // nothing: leave the window's default state

    // The position and size are applied only when found and stored at the same pixels per inch.
    bool usePosition() const { return positionFound && pixelsPerInchMatches; }
};

// Reads Flags (default: the present flags), MinMaxPos and NormPos (the suffixed key of this
// screen size first, the plain key when that is empty; words missing default to 0 for MinMaxPos
// and to the present normal rectangle for NormPos), PixelsPerInch (default: the present value)
// and ShowCmd (default 0). current.pixelsPerInch is the present screen's.
PlacementReading readPlacement(const IniFile &file, const QString &section,
                               const WindowPlacement &current, QSize screen);

// The window state for a stored show command: 1, 5, 9 normal; 2, 6, 7 minimised; 3 maximised;
// nothing for every other value.
std::optional<PlacementReading::State> stateForShowCmd(qint32 showCmd);
