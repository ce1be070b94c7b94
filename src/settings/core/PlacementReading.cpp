/*
 * Turns the stored placement keys into a PlacementReading without touching the window. Each value
 * falls back to the present placement or to a fixed default, and the flags beside them tell the
 * caller which parts to apply.
 */
#include "PlacementReading.h"

#include "IniFile.h"
#include "SettingKeys.h"

namespace {

QString positionText(const IniFile &file, const QString &section, const QString &key, QSize screen)
{
    const QString suffixed =
        file.readString(section, SettingKeys::screenSizeKey(key, screen), QString());
    // An empty suffixed value counts the same as a missing one.
    return suffixed.isEmpty() ? file.readString(section, key, QString()) : suffixed;
}

} // namespace

PlacementReading readPlacement(const IniFile &file, const QString &section,
                               const WindowPlacement &current, QSize screen)
{
    PlacementReading reading;
    reading.flags = file.readInteger(section, SettingKeys::flags, current.flags);
    const QString minMax = positionText(file, section, SettingKeys::minMaxPos, screen);
    const QString normal = positionText(file, section, SettingKeys::normPos, screen);
    reading.minMaxPosition = SettingKinds::readPosition(minMax, {0, 0, 0, 0});
    reading.normalRect = SettingKinds::readPosition(normal, current.normalRect);
    // Judged by the raw text, because after readPosition a default can't be told from a stored
    // number.
    reading.positionFound = !minMax.isEmpty() || !normal.isEmpty();
    // A file without this key yields the present value and so counts as a match.
    reading.pixelsPerInchMatches = file.readInteger(section, SettingKeys::pixelsPerInch,
                                                    current.pixelsPerInch) == current.pixelsPerInch;
    // A missing key reads as 0, which maps to no state.
    reading.state = stateForShowCmd(file.readInteger(section, SettingKeys::showCmd, 0));
    return reading;
}

std::optional<PlacementReading::State> stateForShowCmd(qint32 showCmd)
{
    switch (showCmd) {
    case 1:
    case 5:
    case 9:
        return PlacementReading::State::Normal;
    case 2:
    case 6:
    case 7:
        return PlacementReading::State::Minimised;
    case 3:
        return PlacementReading::State::Maximised;
    default:
        return std::nullopt;
    }
}
