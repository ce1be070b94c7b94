#pragma once

#include "Align.h"
#include "Pane.h"
#include "PaneOperations.h"
#include "StyleGlyphs.h"
#include "TColor.h"
#include "TPanel.h"

#include <QRect>
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

// The window's layout as data: every component with its parent, design
// rectangle (96 pixels per inch, parent-relative), alignment, anchors and
// initial values. The window is built from it in table order. Everything a
// pane has is described once, in the pane table (paneParts); the rows of the
// layout, the stored entries and the wires of the panes are derived from it.
namespace layout {

inline constexpr int paneCount = panes::paneCount;

// One value for each pane, pane 1 first.
template <typename T> using PerPane = std::array<T, paneCount>;

enum class Kind {
    Panel,
    Splitter,
    FaceChooser,
    SizeField,
    StyleButton,
    Sample,
    CoverageNote,
    ColorDialog,
    FormStorage
};

// Which font a panel draws its caption in.
enum class FontKind {
    Window,    // inherited from the window
    Foreground // the window font in white
};

struct Component {
    const char *name;
    Kind kind;
    const char *parent; // nullptr: the window itself
    QRect rect;
    TAlign align = TAlign::alNone;
    TAnchors anchors = TAnchors(akLeft | akTop);
    const char *caption = "";
    int tag = 0;
    TColor color = clBtnFace;
    TPanel::TBevelCut bevelOuter = TPanel::bvNone;
    TPanel::TBevelCut bevelInner = TPanel::bvNone;
    StyleGlyph glyph = StyleGlyph::Bold;
    FontKind font = FontKind::Window;
};

inline constexpr const char *windowName = "frmMain";
inline constexpr const char *windowCaption = "Quillmere";
inline constexpr QRect windowFrame{414, 107, 491, 451};
inline constexpr QSize clientSize{483, 424};

// The texts that the table holds are translated where they are used, in the
// context "Layout" (layout::text).
inline constexpr const char *textContext = "Layout";
QString text(const char *source);

// What an empty sample and a chooser without a face show in their place, so
// that a first start says what to do. Neither is a value: nothing stores them.
inline constexpr const char *samplePlaceholder =
    QT_TRANSLATE_NOOP("Layout", "Type a sample here, then choose a face above");
inline constexpr const char *faceChooserPlaceholder = QT_TRANSLATE_NOOP("Layout", "Choose a face");

std::span<const Component> components();

// The member of Pane that a pane's component is bound to.
using PaneMember = std::variant<TPanel * Pane::*, TFontComboBox * Pane::*, TRxSpinEdit * Pane::*,
                                TSpeedButton * Pane::*, TMemo * Pane::*, CoverageMark * Pane::*>;

// The stored settings, in the order of restore and of save: each entry is a
// component name, ".", and one of its property names.
std::span<const char *const> storedProps();

// Event wiring: which component's event runs which kind of handler. The event
// is the component's own: a change for choosers and size fields, a click
// otherwise. A chooser, size field or style button serves the pane that has
// it in the pane table; a swatch finds its pane through its Tag.
enum class Handler {
    fontlistChange,
    SizeChange,
    btnBoldClick,
    btnItalicClick,
    btnUnderlineClick,
    btnStrikeoutClick,
    backgoundClick,
    ForegroundClick
};

struct Wire {
    const char *component;
    Handler handler;
};

// The swatches' handlers serve every pane.
constexpr bool isShared(Handler handler)
{
    return handler == Handler::backgoundClick || handler == Handler::ForegroundClick;
}

// The pane a wire's component serves: the pane whose component has that name,
// 0 for a swatch's shared handler and for a name that no pane has.
int paneOf(const Wire &wire);

std::span<const Wire> wiring();

// A component that every pane has: its name in each pane, where it sits and
// what it starts with, and what the window does with it. The rows come in the
// order the window builds them; a parent comes before its children.
struct PanePart {
    PaneMember member;
    PerPane<const char *> names;
    Kind kind;
    TPanel *Pane::*parent; // nullptr: the window itself
    PerPane<QRect> rect;
    PerPane<TAlign> align;
    TAnchors anchors = TAnchors(akLeft | akTop);
    const char *caption = "";
    bool tagIsPane = false; // its Tag is the pane's number
    TColor color = clBtnFace;
    TPanel::TBevelCut bevelOuter = TPanel::bvNone;
    TPanel::TBevelCut bevelInner = TPanel::bvNone;
    StyleGlyph glyph = StyleGlyph::Bold;
    FontKind font = FontKind::Window;
    std::optional<Handler> handler = std::nullopt;
    bool tabStop = false; // in the focus chain, pane by pane in row order
    // For assistive technology, %1 standing for the pane number; nullptr: none.
    const char *accessibleName = nullptr;
    const char *description = nullptr;
    bool tooltip = false; // the accessible name, and the key, are also the tooltip
    // A key for it, in the portable form of QKeySequence. With %1, each pane
    // has its own (the pane number in its place) and the key moves the focus to
    // that pane's component; without, the key works the component of the pane
    // that has the focus, as a click does. Listed in the tooltip.
    const char *shortcut = nullptr;
};

std::span<const PanePart> paneParts();

// The pane (1 to paneCount) that has a component of that name, 0 when none has.
int paneOfComponent(std::string_view name);

// The bars between the panes: the one after pane n comes before pane n + 1 in
// the layout, and drags the height of the pane it resizes.
struct SplitterPart {
    const char *name;
    QRect rect;
    TAlign align;
    int resizes;
};

std::span<const SplitterPart> splitters();

} // namespace layout
