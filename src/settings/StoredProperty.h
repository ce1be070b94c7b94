#pragma once

#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QString>

class IniFile;

// One stored setting bound to a component's property, found through the
// meta-object system. The kind of value follows from the property's type:
// int (Integer, Colour, Character set), double (Real number), QString (Text),
// an enumeration, a set of flags, QStringList (Text list), or an object such
// as a font whose own properties are stored in turn. Any other kind (bool,
// QColor...) would be neither saved nor restored, so it is a binding error.
class StoredProperty {
public:
    // Finds the property by name, exact case first, then ignoring case.
    StoredProperty(QObject *component, const QString &propertyName);

    // Why the entry cannot be stored: the component has no such property, or
    // the property (or one of its object's) is of a kind the store cannot
    // write. Empty when it can be stored.
    QString bindingError() const { return m_bindingError; }
    QObject *component() const { return m_component; }

    // Writes the property's present value under its key or keys.
    void save(IniFile &file, const QString &section) const;
    // Reads the key or keys back and sets the property; a missing key leaves
    // the property untouched (it is not written, so it reports no change).
    void restore(const IniFile &file, const QString &section) const;

private:
    QPointer<QObject> m_component;
    QMetaProperty m_property;
    QString m_bindingError;
};
