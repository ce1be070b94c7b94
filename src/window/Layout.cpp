#include "Layout.h"

#include <array>
#include <string_view>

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
    {.name = "Text1", .kind = Sample, .parent = "Panel7", .rect = {0, 0, 483, 87}, .align = TAlign::alClient, .color = clWindow},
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
    {.name = "Text2", .kind = Sample, .parent = "Panel8", .rect = {0, 0, 483, 126}, .align = TAlign::alClient, .color = clWindow},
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
    {.name = "Text3", .kind = Sample, .parent = "Panel9", .rect = {0, 0, 483, 123}, .align = TAlign::alClient, .color = clWindow},
    {.name = "ColorDialog", .kind = ColorDialog, .parent = nullptr, .rect = {}},
    {.name = "FormStorage1", .kind = FormStorage, .parent = nullptr, .rect = {}},
}};
// clang-format on

constexpr std::array<const char *, storedEntryCount> stored{
    "fontlist1.FontName", "fontlist2.FontName", "fontlist3.FontName", "Panel1.Height",
    "Panel2.Height",      "Panel3.Height",      "Size1.Value",        "Size2.Value",
    "Size3.Value",        "Text1.Lines",        "Text3.Lines",        "Text2.Lines",
    "Background1.Color",  "Background2.Color",  "Background3.Color",  "Background1.Font",
    "Background2.Font",   "Background3.Font",   "Foreground1.Font",   "Foreground2.Font",
    "Foregrounf3.Font",   "Foreground1.Color",  "Foreground2.Color",  "Foregrounf3.Color",
    "Text1.Color",        "Text2.Color",        "Text3.Color",        "Text1.Font",
    "Text2.Font",         "Text3.Font",         "Panel4.Width",       "Panel5.Width",
    "Panel6.Width",
};

constexpr std::array wires{
    Wire{"fontlist1", Handler::fontlistChange},
    Wire{"fontlist2", Handler::fontlistChange},
    Wire{"fontlist3", Handler::fontlistChange},
    Wire{"Size1", Handler::SizeChange},
    Wire{"Size2", Handler::SizeChange},
    Wire{"Size3", Handler::SizeChange},
    Wire{"btnBold1", Handler::btnBoldClick},
    Wire{"btnBold2", Handler::btnBoldClick},
    Wire{"btnBold3", Handler::btnBoldClick},
    Wire{"btnItalic1", Handler::btnItalicClick},
    Wire{"btnItalic2", Handler::btnItalicClick},
    Wire{"btnItalic3", Handler::btnItalicClick},
    Wire{"btnUnderline1", Handler::btnUnderlineClick},
    Wire{"btnUnderline2", Handler::btnUnderlineClick},
    Wire{"btnUnderline3", Handler::btnUnderlineClick},
    Wire{"btnStrikeout1", Handler::btnStrikeoutClick},
    Wire{"btnStrikeout2", Handler::btnStrikeoutClick},
    Wire{"btnStrikeout3", Handler::btnStrikeoutClick},
    Wire{"Background1", Handler::backgoundClick},
    Wire{"Background2", Handler::backgoundClick},
    Wire{"Background3", Handler::backgoundClick},
    Wire{"Foreground1", Handler::ForegroundClick},
    Wire{"Foreground2", Handler::ForegroundClick},
    Wire{"Foregrounf3", Handler::ForegroundClick},
};
static_assert(wires.size() == 24,
              "each pane's chooser, size field, four style buttons and two swatches");

// The tables name components of the layout; a misspelt name fails the build.
constexpr bool inTable(std::string_view name, size_t before = table.size())
{
    for (size_t i = 0; i < before; ++i) {
        if (table[i].name && name == table[i].name)
            return true;
    }
    return false;
}

constexpr bool parentsComeFirst()
{
    for (size_t i = 0; i < table.size(); ++i) {
        if (!table[i].name || (table[i].parent && !inTable(table[i].parent, i)))
            return false;
    }
    return true;
}
static_assert(parentsComeFirst(), "every component is named and follows its parent");

constexpr bool storedEntriesNameComponents()
{
    for (const char *entry : stored) {
        const std::string_view text = entry ? entry : "";
        const size_t dot = text.find('.');
        if (dot == std::string_view::npos || dot + 1 == text.size() ||
            !inTable(text.substr(0, dot)))
            return false;
    }
    return true;
}
static_assert(storedEntriesNameComponents(), "each stored entry is component.property");

constexpr bool wiresNameComponents()
{
    for (const Wire &wire : wires) {
        if (!wire.component || !inTable(wire.component))
            return false;
    }
    return true;
}
static_assert(wiresNameComponents(), "each wire names a component of the layout");

} // namespace

std::span<const Component> components()
{
    return table;
}

std::span<const char *const> storedProps()
{
    return stored;
}

std::span<const Wire> wiring()
{
    return wires;
}

int paneOf(const Wire &wire)
{
    const std::string_view name = wire.component;
    if (isShared(wire.handler) || name.empty())
        return 0;
    const char last = name.back();
    return last >= '1' && last <= '3' ? last - '0' : 0;
}

} // namespace layout
