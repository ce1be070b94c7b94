#pragma once

#include <QString>

class CoverageMark;
class IniFile;
class PaneProof;

// Per-pane state beyond the main section, one section a pane
// ("[Quillmere.Pane1]"), each key written only while it differs from its
// default: a pane left as it starts adds nothing to the file. Keys this
// version does not know stay as they are.
namespace PaneSections {

QString sectionName(int pane);
inline constexpr const char *showMissingKey = "ShowMissing";
inline constexpr const char *proofKey = "Proof";
inline constexpr const char *featuresKey = "Features";
inline constexpr const char *axesKey = "Axes";

struct State {
    CoverageMark *coverage = nullptr;
    PaneProof *proof = nullptr;
};

void restore(const IniFile &file, int pane, const State &state);
void save(IniFile &file, int pane, const State &state);

} // namespace PaneSections
