#include "PaneSections.h"

#include "CoverageMark.h"
#include "IniFile.h"

namespace PaneSections {

QString sectionName(int pane)
{
    return QStringLiteral("Quillmere.Pane%1").arg(pane);
}

void restore(const IniFile &file, int pane, CoverageMark &coverage)
{
    const QString key = QString::fromLatin1(showMissingKey);
    coverage.setShowMissing(file.readInteger(sectionName(pane), key, 0) != 0);
}

// A key back at its default goes; so does the section once it holds nothing else.
void save(IniFile &file, int pane, const CoverageMark &coverage)
{
    const QString section = sectionName(pane);
    const QString key = QString::fromLatin1(showMissingKey);
    if (coverage.showMissing()) {
        file.writeBool(section, key, true);
        return;
    }
    if (!file.keyNames(section).contains(key, Qt::CaseInsensitive))
        return;
    if (file.keyCount(section) == 1)
        file.eraseSection(section);
    else
        file.writeBool(section, key, false);
}

} // namespace PaneSections
