#include "Layout.h"

#include <array>

namespace layout {

namespace {

using enum Kind;

constexpr TAnchors topRight = TAnchors(akTop | akRight);
constexpr TAnchors leftTopRight = TAnchors(akLeft | akTop | akRight);

// Parents come before their children. Pane 2's swatch frame sits one pixel
// lower than the other two.
// clang-format off
constexpr std::array<Component, 43> table{{
    {.name = "Panel1", .kind = Panel, .parent = nullptr, .rect = {0, 0, 483, 113}, .align = TAlign::alTop},
    // pane 1
    {.name = "Panel4", .kind = Panel, .parent = "Panel1", .rect = {0, 0, 483, 26}, .align = TAlign::alTop},
    {.name = "fontlist1", .kind = FaceChooser, .parent = "Panel4", .rect = {2, 3, 167, 20}, .anchors = leftTopRight},
    {.name = "Size1", .kind = SizeField, .parent = "Panel4", .rect = {176, 3, 55, 21}, .anchors = topRight},
    {.name = "btnBold1", .kind = StyleButton, .parent = "Panel4", .rect = {234, 3, 25, 22}, .anchors = topRight, .glyph = StyleGlyph::Bold},
    {.name = "btnItalic1", .kind = StyleButton, .parent = "Panel4", .rect = {260, 3, 23, 22}, .anchors = topRight, .glyph = StyleGlyph::Italic},
    {.name = "btnUnderline1", .kind = StyleButton, .parent = "Panel4", .rect = {284, 3, 23, 22}, .anchors = topRight, .glyph = StyleGlyph::Underline},
    {.name = "btnStrikeout1", .kind = StyleButton, .parent = "Panel4", .rect = {308, 3, 23, 22}, .anchors = topRight, .glyph = StyleGlyph::Strikeout},
    {.name = "Panel10", .kind = Panel, .parent = "Panel4", .rect = {337, 3, 144, 22}, .anchors = topRight, .bevelOuter = TPanel::bvRaised, .bevelInner = TPanel::bvLowered},
    {.name = "Background1", .kind = Panel, .parent = "Panel10", .rect = {2, 2, 68, 18}, .caption = "Background", .tag = 1, .color = clWhite, .bevelOuter = TPanel::bvRaised},
    {.name = "Foreground1", .kind = Panel, .parent = "Panel10", .rect = {72, 2, 68, 18}, .caption = "Foreground", .tag = 1, .color = clBlack, .bevelOuter = TPanel::bvRaised, .font = FontKind::Foreground},
    {.name = "Panel7", .kind = Panel, .parent = "Panel1", .rect = {0, 26, 483, 87}, .align = TAlign::alClient},
    {.name = "Text1", .kind = Sample, .parent = "Panel7", .rect = {0, 0, 483, 87}, .align = TAlign::alClient, .color = clWindow, .font = FontKind::Sample},
    {.name = "Splitter1", .kind = Splitter, .parent = nullptr, .rect = {0, 113, 483, 5}, .align = TAlign::alTop},
    {.name = "Panel3", .kind = Panel, .parent = nullptr, .rect = {0, 118, 483, 152}, .align = TAlign::alClient},
    // pane 2
    {.name = "Panel5", .kind = Panel, .parent = "Panel3", .rect = {0, 0, 483, 26}, .align = TAlign::alTop},
    {.name = "fontlist2", .kind = FaceChooser, .parent = "Panel5", .rect = {2, 3, 167, 20}, .anchors = leftTopRight},
    {.name = "Size2", .kind = SizeField, .parent = "Panel5", .rect = {176, 3, 55, 21}, .anchors = topRight},
    {.name = "btnBold2", .kind = StyleButton, .parent = "Panel5", .rect = {234, 3, 25, 22}, .anchors = topRight, .glyph = StyleGlyph::Bold},
    {.name = "btnItalic2", .kind = StyleButton, .parent = "Panel5", .rect = {260, 3, 23, 22}, .anchors = topRight, .glyph = StyleGlyph::Italic},
    {.name = "btnUnderline2", .kind = StyleButton, .parent = "Panel5", .rect = {284, 3, 23, 22}, .anchors = topRight, .glyph = StyleGlyph::Underline},
    {.name = "btnStrikeout2", .kind = StyleButton, .parent = "Panel5", .rect = {308, 3, 23, 22}, .anchors = topRight, .glyph = StyleGlyph::Strikeout},
    {.name = "Panel11", .kind = Panel, .parent = "Panel5", .rect = {337, 4, 144, 22}, .anchors = topRight, .bevelOuter = TPanel::bvRaised, .bevelInner = TPanel::bvLowered},
    {.name = "Background2", .kind = Panel, .parent = "Panel11", .rect = {2, 2, 68, 18}, .caption = "Background", .tag = 2, .color = clWhite, .bevelOuter = TPanel::bvRaised},
    {.name = "Foreground2", .kind = Panel, .parent = "Panel11", .rect = {72, 2, 68, 18}, .caption = "Foreground", .tag = 2, .color = clBlack, .bevelOuter = TPanel::bvRaised, .font = FontKind::Foreground},
    {.name = "Panel8", .kind = Panel, .parent = "Panel3", .rect = {0, 26, 483, 126}, .align = TAlign::alClient},
    {.name = "Text2", .kind = Sample, .parent = "Panel8", .rect = {0, 0, 483, 126}, .align = TAlign::alClient, .color = clWindow, .font = FontKind::Sample},
    {.name = "Splitter2", .kind = Splitter, .parent = nullptr, .rect = {0, 270, 483, 5}, .align = TAlign::alBottom},
    {.name = "Panel2", .kind = Panel, .parent = nullptr, .rect = {0, 275, 483, 149}, .align = TAlign::alBottom},
    // pane 3
    {.name = "Panel6", .kind = Panel, .parent = "Panel2", .rect = {0, 0, 483, 26}, .align = TAlign::alTop},
    {.name = "fontlist3", .kind = FaceChooser, .parent = "Panel6", .rect = {2, 3, 167, 20}, .anchors = leftTopRight},
    {.name = "Size3", .kind = SizeField, .parent = "Panel6", .rect = {176, 3, 55, 21}, .anchors = topRight},
    {.name = "btnBold3", .kind = StyleButton, .parent = "Panel6", .rect = {234, 3, 25, 22}, .anchors = topRight, .glyph = StyleGlyph::Bold},
    {.name = "btnItalic3", .kind = StyleButton, .parent = "Panel6", .rect = {260, 3, 23, 22}, .anchors = topRight, .glyph = StyleGlyph::Italic},
    {.name = "btnUnderline3", .kind = StyleButton, .parent = "Panel6", .rect = {284, 3, 23, 22}, .anchors = topRight, .glyph = StyleGlyph::Underline},
    {.name = "btnStrikeout3", .kind = StyleButton, .parent = "Panel6", .rect = {308, 3, 23, 22}, .anchors = topRight, .glyph = StyleGlyph::Strikeout},
    {.name = "Panel14", .kind = Panel, .parent = "Panel6", .rect = {337, 3, 144, 22}, .anchors = topRight, .bevelOuter = TPanel::bvRaised, .bevelInner = TPanel::bvLowered},
    {.name = "Background3", .kind = Panel, .parent = "Panel14", .rect = {2, 2, 68, 18}, .caption = "Background", .tag = 3, .color = clWhite, .bevelOuter = TPanel::bvRaised},
    {.name = "Foregrounf3", .kind = Panel, .parent = "Panel14", .rect = {72, 2, 68, 18}, .caption = "Foreground", .tag = 3, .color = clBlack, .bevelOuter = TPanel::bvRaised, .font = FontKind::Foreground},
    {.name = "Panel9", .kind = Panel, .parent = "Panel2", .rect = {0, 26, 483, 123}, .align = TAlign::alClient},
    {.name = "Text3", .kind = Sample, .parent = "Panel9", .rect = {0, 0, 483, 123}, .align = TAlign::alClient, .color = clWindow, .font = FontKind::Sample},
    {.name = "ColorDialog", .kind = ColorDialog, .parent = nullptr, .rect = {}},
    {.name = "FormStorage1", .kind = FormStorage, .parent = nullptr, .rect = {}},
}};
// clang-format on

constexpr std::array wires{
    Wire{"fontlist1", Handler::fontlist1Change},
    Wire{"fontlist2", Handler::fontlist2Change},
    Wire{"fontlist3", Handler::fontlist3Change},
    Wire{"Size1", Handler::Size1Change},
    Wire{"Size2", Handler::Size2Change},
    Wire{"Size3", Handler::Size3Change},
    Wire{"btnBold1", Handler::btnBold1Click},
    Wire{"btnBold2", Handler::btnBold2Click},
    Wire{"btnBold3", Handler::btnBold3Click},
    Wire{"btnItalic1", Handler::btnItalic1Click},
    Wire{"btnItalic2", Handler::btnItalic2Click},
    Wire{"btnItalic3", Handler::btnItalic3Click},
    Wire{"btnUnderline1", Handler::btnUnderline1Click},
    Wire{"btnUnderline2", Handler::btnUnderline2Click},
    Wire{"btnUnderline3", Handler::btnUnderline3Click},
    Wire{"btnStrikeout1", Handler::btnStrikeout1Click},
    Wire{"btnStrikeout2", Handler::btnStrikeout2Click},
    Wire{"btnStrikeout3", Handler::btnStrikeout3Click},
    Wire{"Background1", Handler::backgoundClick},
    Wire{"Background2", Handler::backgoundClick},
    Wire{"Background3", Handler::backgoundClick},
    Wire{"Foreground1", Handler::ForegroundClick},
    Wire{"Foreground2", Handler::ForegroundClick},
    Wire{"Foregrounf3", Handler::ForegroundClick},
};

} // namespace

std::span<const Component> components()
{
    return table;
}

std::span<const Wire> wiring()
{
    return wires;
}

} // namespace layout
