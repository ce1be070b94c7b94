#include "StoredProperty.h"

#include "IniFile.h"
#include "SettingKeys.h"
#include "SettingKinds.h"
#include "SettingsLog.h"
#include "TextList.h"

#include <QMetaEnum>
#include <optional>

namespace {

QMetaProperty findProperty(const QObject *object, const QString &name)
{
    if (!object || name.isEmpty())
        return {};
    const QMetaObject *meta = object->metaObject();
    const int exact = meta->indexOfProperty(name.toLatin1().constData());
    if (exact >= 0)
        return meta->property(exact);
    for (int i = 0; i < meta->propertyCount(); ++i) {
        if (QString::fromLatin1(meta->property(i).name()).compare(name, Qt::CaseInsensitive) == 0)
            return meta->property(i);
    }
    return {};
}

QStringList enumNames(const QMetaEnum &metaEnum)
{
    QStringList names;
    for (int i = 0; i < metaEnum.keyCount(); ++i)
        names << QString::fromLatin1(metaEnum.key(i));
    return names;
}

// A set property's value as members of its names (bit i for the i-th name),
// and back.
quint32 membersOf(int value, const QMetaEnum &metaEnum)
{
    quint32 members = 0;
    for (int i = 0; i < metaEnum.keyCount() && i < 32; ++i) {
        if (metaEnum.value(i) != 0 && (value & metaEnum.value(i)) == metaEnum.value(i))
            members |= 1u << i;
    }
    return members;
}

int valueOf(quint32 members, const QMetaEnum &metaEnum)
{
    int value = 0;
    for (int i = 0; i < metaEnum.keyCount() && i < 32; ++i) {
        if (members & (1u << i))
            value |= metaEnum.value(i);
    }
    return value;
}

bool isIntegerKind(const QMetaProperty &property)
{
    switch (property.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isRealKind(const QMetaProperty &property)
{
    const int id = property.metaType().id();
    return id == QMetaType::Double || id == QMetaType::Float;
}

bool isObjectKind(const QMetaProperty &property)
{
    return property.metaType().flags() & QMetaType::PointerToQObject;
}

// The kinds of value the store writes and reads back; any other is refused when bound.
bool isStorableKind(const QMetaProperty &property)
{
    const int id = property.metaType().id();
    return property.isEnumType() || isIntegerKind(property) || isRealKind(property) ||
           id == QMetaType::QString || id == QMetaType::QStringList || isObjectKind(property);
}

QObject *nestedObject(const QObject *object, const QMetaProperty &property)
{
    if (!isObjectKind(property))
        return nullptr;
    return property.read(object).value<QObject *>();
}

// An object's own properties (not QObject's objectName), in storing order.
QList<QMetaProperty> ownPropertiesInStoringOrder(const QObject *object)
{
    const QMetaObject *meta = object->metaObject();
    QStringList names;
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        if (meta->property(i).isReadable())
            names << QString::fromLatin1(meta->property(i).name());
    }
    QList<QMetaProperty> properties;
    for (const QString &name : SettingKeys::inStoringOrder(names))
        properties << meta->property(meta->indexOfProperty(name.toLatin1().constData()));
    return properties;
}

// The written form of a simple property's present value; nothing for a kind
// that has none.
std::optional<QString> formatValue(const QObject *object, const QMetaProperty &property)
{
    const QVariant value = property.read(object);
    if (property.isFlagType()) {
        const QMetaEnum metaEnum = property.enumerator();
        return SettingKinds::formatSet(membersOf(value.toInt(), metaEnum), enumNames(metaEnum));
    }
    if (property.isEnumType())
        return QString::fromLatin1(property.enumerator().valueToKey(value.toInt()));
    if (isIntegerKind(property))
        return SettingKinds::formatInteger(static_cast<qint32>(value.toLongLong()));
    if (isRealKind(property))
        return SettingKinds::formatReal(value.toDouble());
    if (property.metaType().id() == QMetaType::QString)
        return value.toString();
    return std::nullopt;
}

// A stored text as a log message shows it: at most 60 characters.
QString shortened(const QString &text)
{
    constexpr qsizetype shown = 60;
    return text.size() <= shown ? text : text.left(shown) + QStringLiteral("...");
}

// Sets the property from its stored text; false when the text is not of the property's kind
// (an Integer that is not one is set to 0, a Real or an Enumeration keeps its value).
bool applyValue(QObject *object, const QMetaProperty &property, const QString &text)
{
    if (!property.isWritable())
        return true;
    if (property.isFlagType()) {
        const QMetaEnum metaEnum = property.enumerator();
        const quint32 members = SettingKinds::readSet(text, enumNames(metaEnum));
        property.write(object, valueOf(members, metaEnum));
        return true;
    }
    if (property.isEnumType()) {
        const QMetaEnum metaEnum = property.enumerator();
        const auto index = SettingKinds::readEnumeration(text, enumNames(metaEnum));
        if (index)
            property.write(object, metaEnum.value(*index));
        return index.has_value();
    }
    if (isIntegerKind(property)) {
        property.write(object, SettingKinds::readInteger(text));
        return SettingKinds::parseInteger(text).has_value();
    }
    if (isRealKind(property)) {
        const auto real = SettingKinds::readReal(text);
        if (real)
            property.write(object, *real);
        return real.has_value();
    }
    if (property.metaType().id() == QMetaType::QString)
        property.write(object, SettingKinds::readText(text));
    return true;
}

// Calls visit(key, object, property) for a simple property, or for each
// property of the object it holds (a font), with the key it is stored under.
template <typename Visit>
void forEachStoredValue(const QString &prefix, QObject *object, const QMetaProperty &property,
                        const Visit &visit)
{
    const QString key = prefix + QString::fromLatin1(property.name());
    if (QObject *nested = nestedObject(object, property)) {
        for (const QMetaProperty &inner : ownPropertiesInStoringOrder(nested))
            forEachStoredValue(key, nested, inner, visit);
        return;
    }
    visit(key, object, property);
}

void saveValue(IniFile &file, const QString &section, const QString &key, const QObject *object,
               const QMetaProperty &property)
{
    if (property.metaType().id() == QMetaType::QStringList) {
        writeTextList(file, SettingKeys::listSection(section, key),
                      property.read(object).toStringList());
        return;
    }
    if (const auto value = formatValue(object, property))
        file.writeString(section, key, SettingKinds::trimBlanks(*value));
}

void restoreValue(const IniFile &file, const QString &section, const QString &key, QObject *object,
                  const QMetaProperty &property)
{
    if (property.metaType().id() == QMetaType::QStringList) {
        if (const auto lines = readTextList(file, SettingKeys::listSection(section, key)))
            property.write(object, *lines);
        return;
    }
    if (!formatValue(object, property))
        return;
    // A value read from the file never holds a line break, so this default
    // tells a missing key, which leaves the property untouched.
    const QString missing = QStringLiteral("\n");
    const QString stored = file.readString(section, key, missing);
    if (stored == missing)
        return;
    const QString text = SettingKinds::trimBlanks(stored);
    if (!applyValue(object, property, text))
        qCWarning(lcSettings, "Could not restore setting %s from \"%s\" (not a valid %s)",
                  qUtf8Printable(key), qUtf8Printable(shortened(text)), property.typeName());
}

// Why the store cannot write the property, or of the object it holds the first own property it
// cannot write; empty when it can write them all.
QString unstorableReason(const QString &name, const QObject *object, const QMetaProperty &property)
{
    if (!isStorableKind(property))
        return QStringLiteral("%1 is of type %2, which the settings store cannot write")
            .arg(name, QString::fromLatin1(property.typeName()));
    if (const QObject *nested = nestedObject(object, property)) {
        for (const QMetaProperty &inner : ownPropertiesInStoringOrder(nested)) {
            const QString innerName = name + u'.' + QString::fromLatin1(inner.name());
            if (QString reason = unstorableReason(innerName, nested, inner); !reason.isEmpty())
                return reason;
        }
    }
    return {};
}

} // namespace

StoredProperty::StoredProperty(QObject *component, const QString &propertyName)
    : m_component(component), m_property(findProperty(component, propertyName))
{
    if (!m_component)
        return;
    const QString componentName = m_component->objectName();
    if (!m_property.isValid())
        m_bindingError = QStringLiteral("%1 has no property %2").arg(componentName, propertyName);
    else
        m_bindingError = unstorableReason(
            componentName + u'.' + QString::fromLatin1(m_property.name()), m_component, m_property);
}

void StoredProperty::save(IniFile &file, const QString &section) const
{
    if (!m_component || !m_property.isValid())
        return;
    forEachStoredValue(SettingKeys::keyPrefix(m_component->objectName()), m_component, m_property,
                       [&](const QString &key, QObject *object, const QMetaProperty &property) {
                           saveValue(file, section, key, object, property);
                       });
}

void StoredProperty::restore(const IniFile &file, const QString &section) const
{
    if (!m_component || !m_property.isValid())
        return;
    forEachStoredValue(SettingKeys::keyPrefix(m_component->objectName()), m_component, m_property,
                       [&](const QString &key, QObject *object, const QMetaProperty &property) {
                           restoreValue(file, section, key, object, property);
                       });
}
