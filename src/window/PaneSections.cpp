/*
 * Carries each pane's coverage mark and proof settings between the live objects and the pane's own
 * section of the settings file. Both directions use the same keys and defaults, so a key absent
 * from the file reads back as the default that save() left out.
 */
#include "PaneSections.h"

#include "CoverageMark.h"
#include "IniFile.h"
#include "PaneProof.h"

namespace PaneSections {

namespace {

// A missing key counts as off, as does 0; any other number is on.
bool isOn(const IniFile &file, const QString &section, const char *key)
{
    return file.readInteger(section, QString::fromLatin1(key), 0) != 0;
}

QString textOf(const IniFile &file, const QString &section, const char *key)
{
    return file.readString(section, QString::fromLatin1(key), QString());
}

// A value at its default is not in the file; one that is there already is left alone.
void put(IniFile &file, const QString &section, const char *name, const QString &value,
         const QString &defaultValue)
{
    const QString key = QString::fromLatin1(name);
    // Presence is checked apart from the value, because a missing key and an empty one both read
    // as an empty string.
    const bool present = file.keyNames(section).contains(key, Qt::CaseInsensitive);
    if (value == defaultValue) {
        if (present)
            file.eraseKey(section, key);
    } else if (!present || file.readString(section, key, QString()) != value) {
        file.writeString(section, key, value);
    }
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString sectionName(int pane)
{
    return QStringLiteral("Quillmere.Pane%1").arg(pane);
}

void restore(const IniFile &file, int pane, const State &state)
{
    const QString section = sectionName(pane);
    state.coverage->setShowMissing(isOn(file, section, showMissingKey));
    state.proof->setFeaturesText(textOf(file, section, featuresKey));
    state.proof->setAxesText(textOf(file, section, axesKey));
    // Last, so that a proof built by turning it on starts with the features and axes just
    // restored.
    state.proof->setOn(isOn(file, section, proofKey));
}

// The section goes once it holds nothing.
void save(IniFile &file, int pane, const State &state)
{
    const QString section = sectionName(pane);
    // Noted before the writes: only a section that was there and has lost its last key needs
    // erasing.
    const bool hadSection = file.hasSection(section);
    const QString off = flag(false);
    put(file, section, showMissingKey, flag(state.coverage->showMissing()), off);
    put(file, section, proofKey, flag(state.proof->isOn()), off);
    put(file, section, featuresKey, state.proof->featuresText(), QString());
    put(file, section, axesKey, state.proof->axesText(), QString());
    if (hadSection && file.keyCount(section) == 0)
        file.eraseSection(section);
}

} // namespace PaneSections
