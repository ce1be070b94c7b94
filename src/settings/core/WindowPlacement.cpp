/*
 * Writes a window's placement record through IniFile, the integers first and then the two
 * positions.
 */
#include "WindowPlacement.h"

#include "IniFile.h"
#include "SettingKeys.h"

namespace {

// The screen size shapes only the first key. Both entries get the same formatted text, so the one
// for this screen and the plain one agree after each write.
void writeBothKeys(IniFile &file, const QString &section, const QString &key, QSize screen,
                   const SettingKinds::Position &position)
{
    const QString value = SettingKinds::formatPosition(position);
    file.writeString(section, SettingKeys::screenSizeKey(key, screen), value);
    file.writeString(section, key, value);
}

} // namespace

void writePlacement(IniFile &file, const QString &section, const WindowPlacement &placement,
                    QSize screen)
{
    file.writeInteger(section, SettingKeys::flags, placement.flags);
    file.writeInteger(section, SettingKeys::showCmd, placement.showCmd);
    file.writeInteger(section, SettingKeys::pixelsPerInch, placement.pixelsPerInch);
    writeBothKeys(file, section, SettingKeys::minMaxPos, screen, placement.minMaxPosition);
    writeBothKeys(file, section, SettingKeys::normPos, screen, placement.normalRect);
}
