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

// The key of a list section that holds its number of lines.
inline const QString count = QStringLiteral("Count");

// The main section: iniSection, or the window's class name (TfrmMain) when that is empty.
QString mainSection(const QString &windowClassName, const QString &iniSection = QString());
// A list's own section: "%s.%s" from the main section and the list's key (TfrmMain.Text1_Lines).
QString listSection(const QString &mainSection, const QString &listKey);

// The key prefix of a component: its name and "_".
QString keyPrefix(const QString &componentName);
// The nested properties of an object property are stored in this order: alphabetical,
// ignoring letter case.
QStringList inStoringOrder(QStringList propertyNames);

// key with the primary screen's size appended directly: NormPos(1024x768).
QString screenSizeKey(const QString &key, QSize screen);

} // namespace SettingKeys
