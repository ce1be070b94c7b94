#include "TextList.h"

#include "IniFile.h"
#include "SettingKeys.h"
#include "SettingKinds.h"
#include "SettingsLog.h"

namespace {

constexpr qsizetype missingItemsAllowed = 1024;

} // namespace

void writeTextList(IniFile &file, const QString &section, const QStringList &lines)
{
    file.eraseSection(section);
    if (lines.isEmpty())
        return;
    file.writeInteger(section, SettingKeys::count, qint32(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i)
        file.writeString(section, SettingKeys::itemKey(i), lines.at(i));
}

std::optional<QStringList> readTextList(const IniFile &file, const QString &section)
{
    const QString count = file.readString(section, SettingKeys::count, QStringLiteral("0"));
    const qsizetype stored = SettingKinds::readInteger(count);
    if (!SettingKinds::parseInteger(SettingKinds::trimBlanks(count)))
        qCWarning(lcSettings, "Could not restore setting [%s] %s from \"%s\" (not a valid int)",
                  qUtf8Printable(section), qUtf8Printable(SettingKeys::count),
                  qUtf8Printable(count.left(60)));
    if (stored <= 0)
        return std::nullopt;
    const qsizetype lineCount = std::min(stored, file.keyCount(section) + missingItemsAllowed);
    QStringList lines;
    lines.reserve(lineCount);
    for (qsizetype i = 0; i < lineCount; ++i)
        lines.append(file.readString(section, SettingKeys::itemKey(i), QString()));
    return lines;
}
