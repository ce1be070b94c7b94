#pragma once

#include "Align.h"
#include "StyleGlyphs.h"
#include "TColor.h"
#include "TPanel.h"

#include <QRect>
#include <span>

// The window's layout as data: every component with its parent, design
// rectangle (96 pixels per inch, parent-relative), alignment, anchors and
// initial values. The window is built from it in table order, which is also
// the order of the focus chain.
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

// Which font a component draws its text in.
enum class FontKind {
    Window,     // inherited from the window
    Foreground, // the window font in white
    Sample      // the 24-point sample font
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

std::span<const Component> components();

// Event wiring: which component's event runs which handler. The event is the
// component's own: a change for choosers and size fields, a click otherwise.
enum class Handler {
    fontlist1Change,
    fontlist2Change,
    fontlist3Change,
    Size1Change,
    Size2Change,
    Size3Change,
    btnBold1Click,
    btnBold2Click,
    btnBold3Click,
    btnItalic1Click,
    btnItalic2Click,
    btnItalic3Click,
    btnUnderline1Click,
    btnUnderline2Click,
    btnUnderline3Click,
    btnStrikeout1Click,
    btnStrikeout2Click,
    btnStrikeout3Click,
    backgoundClick,
    ForegroundClick
};

struct Wire {
    const char *component;
    Handler handler;
};

std::span<const Wire> wiring();

} // namespace layout
