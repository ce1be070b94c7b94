#include "TextList.h"

#include "IniFile.h"
#include "SettingKeys.h"
#include "SettingKinds.h"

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
    if (stored <= 0)
        return std::nullopt;
    const qsizetype lineCount = std::min(stored, file.keyCount(section) + missingItemsAllowed);
    QStringList lines;
    lines.reserve(lineCount);
    for (qsizetype i = 0; i < lineCount; ++i)
        lines.append(file.readString(section, SettingKeys::itemKey(i), QString()));
    return lines;
}
