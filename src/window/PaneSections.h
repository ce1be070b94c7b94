#pragma once

#include <QString>

class CoverageMark;
class IniFile;

// Per-pane state beyond the main section, one section a pane
// ("[Quillmere.Pane1]"), each key written only while it differs from its
// default: a pane left as it starts adds nothing to the file.
namespace PaneSections {

QString sectionName(int pane);
inline constexpr const char *showMissingKey = "ShowMissing";

void restore(const IniFile &file, int pane, CoverageMark &coverage);
void save(IniFile &file, int pane, const CoverageMark &coverage);

} // namespace PaneSections
