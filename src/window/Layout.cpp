/*
 * Holds the window's layout as constant tables and derives the other tables from them while
 * compiling. The pane parts, the bars and the stored values are written by hand; from them come
 * the component rows in building order, the "component.property" entries and the event wires. Pane
 * numbers run from 1 and array indexes from 0, so the helpers subtract one at each crossing.
 * Static assertions check names, parents and pane orders, so a bad row stops the build. At run
 * time the functions at the end hand out views of the tables, look up panes by name and translate
 * texts.
 */
#include "Layout.h"

#include <QCoreApplication>
#include <algorithm>

namespace layout {

namespace {

using enum Kind;

// Parts anchored this way keep their size and their distance to the toolbar's right edge. The
// chooser, anchored left as well, takes up the change in width: it ends at 2 + 167 = 169 and the
// size field starts at 176, so the gap of 7 pixels stays.
constexpr TAnchors topRight = TAnchors(akTop | akRight);
constexpr TAnchors leftTopRight = TAnchors(akLeft | akTop | akRight);

// Gives every pane the same value, for the parts whose design does not differ from pane to pane.
template <typename T> constexpr PerPane<T> same(T value)
{
    PerPane<T> all{};
    all.fill(value);
    return all;
}

// The panes are numbered otherwise than their panels, and pane 3's text colour
// swatch has a name of its own: the stored file knows them by these names. Pane
// 2's swatch frame sits one pixel lower than the other two.
// clang-format off
constexpr std::array parts{
    PanePart{.member = &Pane::frame, .names = {"Panel1", "Panel3", "Panel2"}, .kind = Panel, .parent = nullptr,
             .rect = {{{0, 0, 483, 113}, {0, 118, 483, 152}, {0, 275, 483, 149}}},
             .align = {TAlign::alTop, TAlign::alClient, TAlign::alBottom},
             .accessibleName = QT_TRANSLATE_NOOP("Layout", "Pane %1")},
    PanePart{.member = &Pane::toolbar, .names = {"Panel4", "Panel5", "Panel6"}, .kind = Panel, .parent = &Pane::frame,
             .rect = same(QRect{0, 0, 483, 26}), .align = same(TAlign::alTop),
             .accessibleName = QT_TRANSLATE_NOOP("Layout", "Toolbar, pane %1")},
    PanePart{.member = &Pane::chooser, .names = {"fontlist1", "fontlist2", "fontlist3"}, .kind = FaceChooser, .parent = &Pane::toolbar,
             .rect = same(QRect{2, 3, 167, 20}), .align = same(TAlign::alNone), .anchors = leftTopRight,
             .handler = Handler::fontlistChange, .tabStop = true,
             .accessibleName = QT_TRANSLATE_NOOP("Layout", "Face, pane %1"), .description = QT_TRANSLATE_NOOP("Layout", "The font face of the sample in pane %1")},
    PanePart{.member = &Pane::size, .names = {"Size1", "Size2", "Size3"}, .kind = SizeField, .parent = &Pane::toolbar,
             .rect = same(QRect{176, 3, 55, 21}), .align = same(TAlign::alNone), .anchors = topRight,
             .handler = Handler::SizeChange, .tabStop = true,
             .accessibleName = QT_TRANSLATE_NOOP("Layout", "Size, pane %1"), .description = QT_TRANSLATE_NOOP("Layout", "The font size in points, 1 to 120, of the sample in pane %1")},
    PanePart{.member = &Pane::bold, .names = {"btnBold1", "btnBold2", "btnBold3"}, .kind = StyleButton, .parent = &Pane::toolbar,
             .rect = same(QRect{234, 3, 25, 22}), .align = same(TAlign::alNone), .anchors = topRight, .glyph = StyleGlyph::Bold,
             .handler = Handler::btnBoldClick, .tabStop = true,
             .accessibleName = QT_TRANSLATE_NOOP("Layout", "Bold, pane %1"), .description = QT_TRANSLATE_NOOP("Layout", "Turns bold on or off in the sample of pane %1"), .tooltip = true,
             .shortcut = "Ctrl+B"},
    PanePart{.member = &Pane::italic, .names = {"btnItalic1", "btnItalic2", "btnItalic3"}, .kind = StyleButton, .parent = &Pane::toolbar,
             .rect = same(QRect{260, 3, 23, 22}), .align = same(TAlign::alNone), .anchors = topRight, .glyph = StyleGlyph::Italic,
             .handler = Handler::btnItalicClick, .tabStop = true,
             .accessibleName = QT_TRANSLATE_NOOP("Layout", "Italic, pane %1"), .description = QT_TRANSLATE_NOOP("Layout", "Turns italic on or off in the sample of pane %1"), .tooltip = true,
             .shortcut = "Ctrl+I"},
    PanePart{.member = &Pane::underline, .names = {"btnUnderline1", "btnUnderline2", "btnUnderline3"}, .kind = StyleButton, .parent = &Pane::toolbar,
             .rect = same(QRect{284, 3, 23, 22}), .align = same(TAlign::alNone), .anchors = topRight, .glyph = StyleGlyph::Underline,
             .handler = Handler::btnUnderlineClick, .tabStop = true,
             .accessibleName = QT_TRANSLATE_NOOP("Layout", "Underline, pane %1"), .description = QT_TRANSLATE_NOOP("Layout", "Turns underline on or off in the sample of pane %1"), .tooltip = true,
             .shortcut = "Ctrl+U"},
    PanePart{.member = &Pane::strikeout, .names = {"btnStrikeout1", "btnStrikeout2", "btnStrikeout3"}, .kind = StyleButton, .parent = &Pane::toolbar,
             .rect = same(QRect{308, 3, 23, 22}), .align = same(TAlign::alNone), .anchors = topRight, .glyph = StyleGlyph::Strikeout,
             .handler = Handler::btnStrikeoutClick, .tabStop = true,
             .accessibleName = QT_TRANSLATE_NOOP("Layout", "Strikeout, pane %1"), .description = QT_TRANSLATE_NOOP("Layout", "Turns strikeout on or off in the sample of pane %1"), .tooltip = true,
             .shortcut = "Ctrl+Shift+X"},
    PanePart{.member = &Pane::colours, .names = {"Panel10", "Panel11", "Panel14"}, .kind = Panel, .parent = &Pane::toolbar,
             .rect = {{{337, 3, 144, 22}, {337, 4, 144, 22}, {337, 3, 144, 22}}}, .align = same(TAlign::alNone), .anchors = topRight,
             .bevelOuter = TPanel::bvRaised, .bevelInner = TPanel::bvLowered,
             .accessibleName = QT_TRANSLATE_NOOP("Layout", "Colours, pane %1")},
    PanePart{.member = &Pane::background, .names = {"Background1", "Background2", "Background3"}, .kind = Panel, .parent = &Pane::colours,
             .rect = same(QRect{2, 2, 68, 18}), .align = same(TAlign::alNone), .caption = QT_TRANSLATE_NOOP("Layout", "Background"), .tagIsPane = true,
             .color = clWhite, .bevelOuter = TPanel::bvRaised, .handler = Handler::backgoundClick, .tabStop = true,
             .accessibleName = QT_TRANSLATE_NOOP("Layout", "Background, pane %1"), .description = QT_TRANSLATE_NOOP("Layout", "Chooses the background colour of the sample in pane %1"), .tooltip = true},
    PanePart{.member = &Pane::foreground, .names = {"Foreground1", "Foreground2", "Foregrounf3"}, .kind = Panel, .parent = &Pane::colours,
             .rect = same(QRect{72, 2, 68, 18}), .align = same(TAlign::alNone), .caption = QT_TRANSLATE_NOOP("Layout", "Foreground"), .tagIsPane = true,
             .color = clBlack, .bevelOuter = TPanel::bvRaised, .font = FontKind::Foreground, .handler = Handler::ForegroundClick,
             .tabStop = true, .accessibleName = QT_TRANSLATE_NOOP("Layout", "Foreground, pane %1"), .description = QT_TRANSLATE_NOOP("Layout", "Chooses the text colour of the sample in pane %1"), .tooltip = true},
    PanePart{.member = &Pane::sampleArea, .names = {"Panel7", "Panel8", "Panel9"}, .kind = Panel, .parent = &Pane::frame,
             .rect = {{{0, 26, 483, 87}, {0, 26, 483, 126}, {0, 26, 483, 123}}}, .align = same(TAlign::alClient),
             .accessibleName = QT_TRANSLATE_NOOP("Layout", "Sample, pane %1")},
    PanePart{.member = &Pane::sample, .names = {"Text1", "Text2", "Text3"}, .kind = Sample, .parent = &Pane::sampleArea,
             .rect = {{{0, 0, 483, 87}, {0, 0, 483, 126}, {0, 0, 483, 123}}}, .align = same(TAlign::alClient), .color = clWindow,
             .tabStop = true,
             .accessibleName = QT_TRANSLATE_NOOP("Layout", "Sample text, pane %1"), .description = QT_TRANSLATE_NOOP("Layout", "The sample text of pane %1, drawn in its font"),
             .shortcut = "Alt+%1"},
    // Shown under the sample only while it has something to say, so the sample fills its holder otherwise.
    PanePart{.member = &Pane::coverage, .names = {"Coverage1", "Coverage2", "Coverage3"}, .kind = CoverageNote, .parent = &Pane::sampleArea,
             .rect = {{{0, 69, 483, 18}, {0, 108, 483, 18}, {0, 105, 483, 18}}}, .align = same(TAlign::alBottom)},
};
// clang-format on

// Splitter1 holds pane 1 above it, Splitter2 pane 3 below it; pane 2 takes the rest.
constexpr std::array<SplitterPart, paneCount - 1> bars{{
    {"Splitter1", {0, 113, 483, 5}, TAlign::alTop, 1},
    {"Splitter2", {0, 270, 483, 5}, TAlign::alBottom, 3},
}};

// A value every pane stores: the property of one of its components, pane by
// pane in the order the settings file has always had them.
struct StoredValue {
    // Must be the member of a row in the parts table, since the component's name is read from
    // there.
    PaneMember member;
    const char *property;
    // Pane numbers, not the digits in the names. The frame's {1, 3, 2} gives Panel1, Panel2,
    // Panel3, because pane 3's frame is called Panel2; the sample's {1, 3, 2} gives Text1, Text3,
    // Text2. Changing an order changes the order of restore and save.
    PerPane<int> paneOrder;
};

// Gives {1, 2, 3}. It serves both as the usual order of a stored value and as the sorted form that
// each order is checked against.
constexpr PerPane<int> inPaneOrder()
{
    PerPane<int> order{};
    for (int pane = 1; pane <= paneCount; ++pane)
        order[size_t(pane - 1)] = pane;
    return order;
}

// clang-format off
constexpr std::array storedValues{
    StoredValue{&Pane::chooser, "FontName", inPaneOrder()},
    StoredValue{&Pane::frame, "Height", {1, 3, 2}},
    StoredValue{&Pane::size, "Value", inPaneOrder()},
    StoredValue{&Pane::sample, "Lines", {1, 3, 2}},
    StoredValue{&Pane::background, "Color", inPaneOrder()},
    StoredValue{&Pane::background, "Font", inPaneOrder()},
    StoredValue{&Pane::foreground, "Font", inPaneOrder()},
    StoredValue{&Pane::foreground, "Color", inPaneOrder()},
    StoredValue{&Pane::sample, "Color", inPaneOrder()},
    StoredValue{&Pane::sample, "Font", inPaneOrder()},
    StoredValue{&Pane::toolbar, "Width", inPaneOrder()},
};
// clang-format on
constexpr size_t storedEntryCount = storedValues.size() * paneCount;

// The pane comes from the name's place in its row, not from its digit: "Panel3" gives 2 and
// "Panel2" gives 3. The match is exact and case-sensitive. Bars and the window's own components
// are not in the parts table, so they give 0.
constexpr int paneNamed(std::string_view name)
{
    for (const PanePart &part : parts) {
        for (size_t index = 0; index < part.names.size(); ++index) {
            if (name == part.names[index])
                return int(index) + 1;
        }
    }
    return 0;
}

// Finds the row by its member, so that other tables can refer to a part without repeating its
// names. The first match wins; partsAreWhole makes sure there is no second one.
constexpr const PanePart *partOf(const PaneMember &member)
{
    for (const PanePart &part : parts) {
        // Variants are equal only when they hold the same alternative and the same value, so
        // members of different types never match, and two panels are told apart by the member
        // pointer itself.
        if (part.member == member)
            return &part;
    }
    return nullptr;
}

// The parent is taken from the same pane as the part: the chooser of pane 3 has the toolbar of
// pane 3, "Panel6". A null result means the window itself.
constexpr const char *parentName(const PanePart &part, int pane)
{
    if (!part.parent)
        return nullptr;
    // The parent is a plain pointer to a panel member; wrapping it in the variant makes it
    // comparable with the rows' members.
    const PanePart *parent = partOf(PaneMember(part.parent));
    return parent ? parent->names[size_t(pane - 1)] : nullptr;
}

// Cuts one pane's component out of a part: the per-pane arrays are indexed, the shared values
// copied. The Tag is the pane number only where the part asks for it, as the swatches do, and 0
// otherwise.
constexpr Component rowOf(const PanePart &part, int pane)
{
    const auto index = size_t(pane - 1);
    return {.name = part.names[index],
            .kind = part.kind,
            .parent = parentName(part, pane),
            .rect = part.rect[index],
            .align = part.align[index],
            .anchors = part.anchors,
            .caption = part.caption,
            .tag = part.tagIsPane ? pane : 0,
            .color = part.color,
            .bevelOuter = part.bevelOuter,
            .bevelInner = part.bevelInner,
            .glyph = part.glyph,
            .font = part.font};
}

// Each pane's rows, the bar after it, then the window's own non-visual components.
constexpr auto table = [] {
    // Three panes of 14 parts, two bars and two non-visual components make 46 rows. A row too many
    // would write past the array, which a constant expression may not do, and a row too few would
    // leave a null name that parentsComeFirst rejects.
    std::array<Component, paneCount * parts.size() + bars.size() + 2> rows{};
    size_t row = 0;
    for (int pane = 1; pane <= paneCount; ++pane) {
        for (const PanePart &part : parts)
            rows[row++] = rowOf(part, pane);
        // There is one bar fewer than there are panes, so none follows the last. Pane 1 fills rows
        // 0 to 13, Splitter1 is row 14, pane 2 fills 15 to 28, Splitter2 is row 29 and pane 3
        // fills 30 to 43.
        if (pane < paneCount) {
            const SplitterPart &bar = bars[size_t(pane - 1)];
            rows[row++] = {.name = bar.name,
                           .kind = Splitter,
                           .parent = nullptr,
                           .rect = bar.rect,
                           .align = bar.align};
        }
    }
    rows[row++] = {.name = "ColorDialog", .kind = ColorDialog, .parent = nullptr, .rect = {}};
    rows[row++] = {.name = "FormStorage1", .kind = FormStorage, .parent = nullptr, .rect = {}};
    return rows;
}();

// "component.property", built while compiling so that start-up joins nothing.
constexpr size_t entryCapacity = 32;
using EntryText = std::array<char, entryCapacity>;

// Writes both names into a fixed array that starts zeroed. The capacity of 32 leaves 31 characters
// for the names and the dot, the last place being for the terminator; the checked at() is what
// turns an overflow into a build error.
constexpr EntryText joined(std::string_view component, std::string_view property)
{
    EntryText text{};
    size_t at = 0;
    for (const char c : component)
        text.at(at++) = c;
    text.at(at++) = '.';
    for (const char c : property)
        text.at(at++) = c;
    text.at(at) = '\0'; // a name too long for the capacity fails the build here
    return text;
}

// Runs through the values first and the panes second, so the entries start with the three FontName
// ones, followed by Panel1.Height, Panel2.Height and Panel3.Height. This is the order that
// storedProps promises, so moving a row of storedValues moves its three entries.
constexpr auto storedTexts = [] {
    std::array<EntryText, storedEntryCount> texts{};
    size_t entry = 0;
    for (const StoredValue &value : storedValues) {
        for (const int pane : value.paneOrder)
            texts[entry++] = joined(partOf(value.member)->names[size_t(pane - 1)], value.property);
    }
    return texts;
}();

// Holds pointers into storedTexts, which therefore has to be a constant at namespace scope: a
// local array would not outlive the initialiser. The two tables share their indexes.
constexpr auto stored = [] {
    std::array<const char *, storedEntryCount> entries{};
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i] = storedTexts[i].data();
    return entries;
}();

// Eight parts have a handler, so the wires number 8 × 3 = 24. Counting them here sizes the array
// exactly, with no empty wires at its end.
constexpr size_t wiredPartCount = size_t(std::count_if(
    parts.begin(), parts.end(), [](const PanePart &part) { return part.handler.has_value(); }));

// A wired part's wires, pane by pane, in the order of the parts.
constexpr auto wires = [] {
    std::array<Wire, wiredPartCount * paneCount> all{};
    size_t wire = 0;
    for (const PanePart &part : parts) {
        if (!part.handler)
            continue;
        for (const char *name : part.names)
            all[wire++] = {name, *part.handler};
    }
    return all;
}();

// The tables name components of the layout; a misspelt name fails the build.
constexpr bool inTable(std::string_view name, size_t before = table.size())
{
    // Looks only at the rows ahead of the limit, which lets the same search serve for duplicates
    // and for the order of parents.
    for (size_t i = 0; i < before; ++i) {
        // The null test has to come first, since comparing a string view with a null pointer is
        // undefined.
        if (table[i].name && name == table[i].name)
            return true;
    }
    return false;
}

constexpr bool parentsComeFirst()
{
    for (size_t i = 0; i < table.size(); ++i) {
        // Refuses a row without a name, a name already used by an earlier row, and a parent that
        // is not among the earlier rows. The window is built in table order, so a parent listed
        // later would not exist yet when its child needs it.
        if (!table[i].name || inTable(table[i].name, i) ||
            (table[i].parent && !inTable(table[i].parent, i)))
            return false;
    }
    return true;
}
static_assert(parentsComeFirst(), "every component has a name of its own and follows its parent");

constexpr bool partsAreWhole()
{
    for (const PanePart &part : parts) {
        // The lookup returns the first row with this member, so a different address means that two
        // rows share a member. The second test refuses a parent panel that has no row of its own.
        if (partOf(part.member) != &part || (part.parent && !partOf(PaneMember(part.parent))))
            return false;
        // An array given fewer names than there are panes is filled up with null pointers, which
        // this catches.
        for (const char *name : part.names) {
            if (!name)
                return false;
        }
    }
    return true;
}
static_assert(partsAreWhole(), "each part has its own member, a name in every pane and a parent");

constexpr bool storedEntriesNameComponents()
{
    for (const StoredValue &value : storedValues) {
        if (!partOf(value.member) || std::string_view(value.property).empty())
            return false;
        // Sorts a copy, because the order itself is what the table is for. {1, 3, 2} sorts to {1,
        // 2, 3} and passes; {1, 1, 3} would store one pane twice and another not at all, and
        // fails.
        PerPane<int> order = value.paneOrder;
        std::sort(order.begin(), order.end());
        if (order != inPaneOrder())
            return false;
    }
    return true;
}
static_assert(storedEntriesNameComponents(), "each stored value names a part, once for each pane");

} // namespace

// The span views a constant with static storage, so it and the name pointers in it stay valid for
// the whole run, as with the other tables handed out below.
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

std::span<const PanePart> paneParts()
{
    return parts;
}

// The bars fill the gaps between the frames: 113 + 5 + 152 + 5 + 149 = 424, the height of the
// client area. A change to one height has to be made up for in the others and in the positions
// below it.
std::span<const SplitterPart> splitters()
{
    return bars;
}

int paneOfComponent(std::string_view name)
{
    return paneNamed(name);
}

int paneOf(const Wire &wire)
{
    // The shared handlers are sorted out before the name is looked up: "Background2" is a name of
    // pane 2, yet its wire gives 0, since a swatch finds its pane through its Tag. A wire for
    // "btnBold2" gives 2. The null test protects the conversion to a string view.
    if (isShared(wire.handler) || !wire.component)
        return 0;
    return paneOfComponent(wire.component);
}

// A null or empty source gives a null string, so optional texts such as a missing description can
// be passed as they are. A "%1" in the source is still there in the result, for the caller to fill
// in with the pane number.
QString text(const char *source)
{
    return source && *source ? QCoreApplication::translate(textContext, source) : QString();
}

} // namespace layout
