#pragma once

#include "Align.h"
#include "StyleGlyphs.h"
#include "TColor.h"
#include "TPanel.h"

#include <QRect>
#include <span>

// The window's layout as data: every component with its parent, design
// rectangle (96 pixels per inch, parent-relative), alignment, anchors and
// initial values. The window is built from it in table order; the focus chain
// is the window's own (TfrmMain::setTabOrder).
namespace layout {

enum class Kind {
    Panel,
    Splitter,
    FaceChooser,
    SizeField,
    StyleButton,
    Sample,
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

// What an empty sample and a chooser without a face show in their place, so
// that a first start says what to do. Neither is a value: nothing stores them.
inline constexpr const char *samplePlaceholder = "Type a sample here, then choose a face above";
inline constexpr const char *faceChooserPlaceholder = "Choose a face";

std::span<const Component> components();

// The stored settings, in the order of restore and of save: each entry is a
// component name, ".", and one of its property names.
inline constexpr std::size_t storedEntryCount = 33;
std::span<const char *const> storedProps();

// Event wiring: which component's event runs which kind of handler. The event
// is the component's own: a change for choosers and size fields, a click
// otherwise. A chooser, size field or style button serves the pane whose
// number ends its name; a swatch finds its pane through its Tag.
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

// The swatches' handlers serve all three panes.
constexpr bool isShared(Handler handler)
{
    return handler == Handler::backgoundClick || handler == Handler::ForegroundClick;
}

// The pane a wire's component serves: the number that ends its name, 0 when
// the name ends in none.
int paneOf(const Wire &wire);

std::span<const Wire> wiring();

} // namespace layout
