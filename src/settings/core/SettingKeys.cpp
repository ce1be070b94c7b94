/*
 * Composes section and key names from their parts by plain joining, without checking or escaping
 * them. Code that writes and code that reads must build names through the same functions to meet
 * at the same key.
 */
#include "SettingKeys.h"

#include <algorithm>

namespace SettingKeys {

QString mainSection(const QString &windowClassName, const QString &iniSection)
{
    return iniSection.isEmpty() ? windowClassName : iniSection;
}

QString listSection(const QString &mainSection, const QString &listKey)
{
    return mainSection + u'.' + listKey;
}

QString keyPrefix(const QString &componentName)
{
    return componentName + u'_';
}

QStringList inStoringOrder(QStringList propertyNames)
{
    // Names that differ only in letter case keep their given order.
    std::stable_sort(
        propertyNames.begin(), propertyNames.end(),
        [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return propertyNames;
}

QString screenSizeKey(const QString &key, QSize screen)
{
    return key + QStringLiteral("(%1x%2)").arg(screen.width()).arg(screen.height());
}

} // namespace SettingKeys
