#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

// The names of the settings file's sections and keys.
namespace SettingKeys {

// The placement keys of the main section.
inline const QString formVersion = QStringLiteral("FormVersion");
inline const QString flags = QStringLiteral("Flags");
inline const QString showCmd = QStringLiteral("ShowCmd");
inline const QString pixelsPerInch = QStringLiteral("PixelsPerInch");
inline const QString minMaxPos = QStringLiteral("MinMaxPos");
inline const QString normPos = QStringLiteral("NormPos");
inline const QString visible = QStringLiteral("Visible");

// The keys of a list section.
inline const QString count = QStringLiteral("Count");
QString itemKey(qsizetype index); // "Item%d"

// The main section: iniSection, or the window's class name (TfrmMain) when that is empty.
QString mainSection(const QString &windowClassName, const QString &iniSection = QString());
// A list's own section: "%s.%s" from the main section and the list's key (TfrmMain.Text1_Lines).
QString listSection(const QString &mainSection, const QString &listKey);

// The key prefix of a component: its name and "_".
QString keyPrefix(const QString &componentName);
// The key of a simple property: the prefix and the property's name (Size1_Value).
QString propertyKey(const QString &componentName, const QString &propertyName);
// The nested properties of an object property are stored in this order: alphabetical,
// ignoring letter case.
QStringList inStoringOrder(QStringList propertyNames);
// The seven font properties in storing order: Charset, Color, Height, Name, Pitch, Size, Style.
const QStringList &fontPropertyNames();
// A font's seven keys: prefix (such as Text1_Font) followed by each font property.
QStringList fontKeys(const QString &prefix);

// The primary screen's size as a key suffix: "(%dx%d)", as in "(1024x768)".
QString screenSizeSuffix(QSize screen);
// key with the suffix appended directly: NormPos(1024x768).
QString screenSizeKey(const QString &key, QSize screen);
// The placement keys in writing order: FormVersion, Flags, ShowCmd, PixelsPerInch, suffixed and
// plain MinMaxPos, suffixed and plain NormPos, Visible.
QStringList placementKeys(QSize screen);

} // namespace SettingKeys
