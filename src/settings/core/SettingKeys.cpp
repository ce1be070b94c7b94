#include "SettingKeys.h"

#include <algorithm>

namespace SettingKeys {

QString itemKey(qsizetype index)
{
    return QStringLiteral("Item") + QString::number(index);
}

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

QString propertyKey(const QString &componentName, const QString &propertyName)
{
    return keyPrefix(componentName) + propertyName;
}

QStringList inStoringOrder(QStringList propertyNames)
{
    std::stable_sort(
        propertyNames.begin(), propertyNames.end(),
        [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return propertyNames;
}

const QStringList &fontPropertyNames()
{
    static const QStringList names =
        inStoringOrder({QStringLiteral("Charset"), QStringLiteral("Color"),
                        QStringLiteral("Height"), QStringLiteral("Name"), QStringLiteral("Pitch"),
                        QStringLiteral("Size"), QStringLiteral("Style")});
    return names;
}

QStringList fontKeys(const QString &prefix)
{
    QStringList keys;
    for (const QString &property : fontPropertyNames())
        keys.append(prefix + property);
    return keys;
}

QString screenSizeSuffix(QSize screen)
{
    return QStringLiteral("(%1x%2)").arg(screen.width()).arg(screen.height());
}

QString screenSizeKey(const QString &key, QSize screen)
{
    return key + screenSizeSuffix(screen);
}

QStringList placementKeys(QSize screen)
{
    return {formVersion,
            flags,
            showCmd,
            pixelsPerInch,
            screenSizeKey(minMaxPos, screen),
            minMaxPos,
            screenSizeKey(normPos, screen),
            normPos,
            visible};
}

} // namespace SettingKeys
