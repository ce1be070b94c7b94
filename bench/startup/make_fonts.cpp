// Writes COUNT tiny TrueType fonts, each a family of its own ("Bench Face
// 0001" and so on), into FOLDER: a large installed font set for timing the
// start-up. Each font maps the space to an empty glyph and "A" and "a" to a
// box: enough for fontconfig and Qt to list it as a scalable Latin family.
// PREFIX names the families instead of "Bench Face" (the files are named after
// it, in lower case with dashes); PADDING_KIB adds a table of that many KiB
// that no program reads, so that each file has the size of a real font.
// Usage: make_fonts FOLDER COUNT [PREFIX [PADDING_KIB]]
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void u16(Bytes &out, unsigned value)
{
    out.push_back(std::uint8_t(value >> 8));
    out.push_back(std::uint8_t(value));
}

void u32(Bytes &out, std::uint32_t value)
{
    u16(out, value >> 16);
    u16(out, value & 0xffff);
}

void zeros(Bytes &out, std::size_t count)
{
    out.insert(out.end(), count, 0);
}

constexpr unsigned glyphCount = 4; // .notdef, space, A, a

Bytes head()
{
    Bytes t;
    u32(t, 0x00010000); // version
    u32(t, 0x00010000); // fontRevision
    u32(t, 0);          // checkSumAdjustment
    u32(t, 0x5F0F3CF5); // magicNumber
    u16(t, 0x000B);     // flags: baseline at 0, integer scaling
    u16(t, 1000);       // unitsPerEm
    zeros(t, 16);       // created, modified
    u16(t, 0);          // xMin
    u16(t, 0xFF38);     // yMin -200
    u16(t, 600);        // xMax
    u16(t, 800);        // yMax
    u16(t, 0);          // macStyle
    u16(t, 8);          // lowestRecPPEM
    u16(t, 2);          // fontDirectionHint
    u16(t, 0);          // indexToLocFormat: short offsets
    u16(t, 0);          // glyphDataFormat
    return t;
}

Bytes hhea()
{
    Bytes t;
    u32(t, 0x00010000);
    u16(t, 800);        // ascender
    u16(t, 0xFF38);     // descender -200
    u16(t, 0);          // lineGap
    u16(t, 600);        // advanceWidthMax
    zeros(t, 6);        // minLeftSideBearing, minRightSideBearing, xMaxExtent
    u16(t, 1);          // caretSlopeRise
    zeros(t, 4);        // caretSlopeRun, caretOffset
    zeros(t, 8);        // reserved
    u16(t, 0);          // metricDataFormat
    u16(t, glyphCount); // numberOfHMetrics
    return t;
}

Bytes maxp()
{
    Bytes t;
    u32(t, 0x00010000);
    u16(t, glyphCount);
    u16(t, 4);    // maxPoints
    u16(t, 1);    // maxContours
    zeros(t, 4);  // maxCompositePoints, maxCompositeContours
    u16(t, 2);    // maxZones
    zeros(t, 16); // twilight points to component depth
    return t;
}

// A box from (50, 0) to (550, 700): one contour of four on-curve points.
Bytes box()
{
    Bytes g;
    u16(g, 1); // numberOfContours
    u16(g, 50);
    u16(g, 0);
    u16(g, 550);
    u16(g, 700);
    u16(g, 3); // last point of the contour
    u16(g, 0); // no instructions
    for (int i = 0; i < 4; ++i)
        g.push_back(0x01); // on curve, coordinates as 16-bit deltas
    for (unsigned dx : {50u, 0u, 500u, 0u})
        u16(g, dx);
    for (unsigned dy : {0u, 700u, 0u, 0x10000u - 700u})
        u16(g, dy);
    return g;
}

Bytes hmtx()
{
    Bytes t;
    for (unsigned i = 0; i < glyphCount; ++i) {
        u16(t, 600);
        u16(t, 0);
    }
    return t;
}

// Format 4: space, "A" and "a" to glyphs 1 to 3, and the closing segment.
Bytes cmap()
{
    const std::vector<unsigned> codes{0x20, 0x41, 0x61, 0xFFFF};
    const unsigned segments = unsigned(codes.size());
    Bytes sub;
    u16(sub, 4);
    u16(sub, 16 + segments * 8); // length
    u16(sub, 0);                 // language
    u16(sub, segments * 2);
    u16(sub, 8);                // searchRange: 2 * 2^floor(log2(segments))
    u16(sub, 2);                // entrySelector
    u16(sub, segments * 2 - 8); // rangeShift
    for (unsigned code : codes)
        u16(sub, code); // endCode
    u16(sub, 0);        // reservedPad
    for (unsigned code : codes)
        u16(sub, code); // startCode
    for (unsigned i = 0; i < segments; ++i)
        u16(sub, i + 1 < segments ? (i + 1 - codes[i]) & 0xffff : 1); // idDelta
    for (unsigned i = 0; i < segments; ++i)
        u16(sub, 0); // idRangeOffset
    Bytes t;
    u16(t, 0); // version
    u16(t, 1); // one subtable
    u16(t, 3); // Windows
    u16(t, 1); // Unicode BMP
    u32(t, 12);
    t.insert(t.end(), sub.begin(), sub.end());
    return t;
}

std::string without(std::string text, char removed)
{
    std::erase(text, removed);
    return text;
}

Bytes name(const std::string &prefix, const std::string &number)
{
    const std::string family = prefix + " " + number;
    const std::map<unsigned, std::string> names{{1, family},
                                                {2, "Regular"},
                                                {4, family + " Regular"},
                                                {6, without(prefix, ' ') + "-" + number}};
    Bytes strings;
    Bytes t;
    u16(t, 0);
    u16(t, unsigned(names.size()));
    u16(t, unsigned(6 + 12 * names.size()));
    for (const auto &[id, text] : names) {
        Bytes utf16;
        for (char c : text)
            u16(utf16, unsigned(std::uint8_t(c)));
        u16(t, 3);     // Windows
        u16(t, 1);     // Unicode BMP
        u16(t, 0x409); // English (United States)
        u16(t, id);
        u16(t, unsigned(utf16.size()));
        u16(t, unsigned(strings.size()));
        strings.insert(strings.end(), utf16.begin(), utf16.end());
    }
    t.insert(t.end(), strings.begin(), strings.end());
    return t;
}

Bytes post()
{
    Bytes t;
    u32(t, 0x00030000); // no glyph names
    zeros(t, 28);
    return t;
}

std::uint32_t checksum(const Bytes &table)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < table.size(); i += 4) {
        std::uint32_t word = 0;
        for (std::size_t j = 0; j < 4; ++j)
            word = (word << 8) | (i + j < table.size() ? table[i + j] : 0);
        sum += word;
    }
    return sum;
}

Bytes font(const std::string &prefix, const std::string &number, std::size_t padding)
{
    // .notdef and the letters are boxes, the space is empty.
    const Bytes outline = box();
    Bytes glyf, loca;
    for (unsigned i = 0; i < glyphCount; ++i) {
        u16(loca, unsigned(glyf.size() / 2)); // short offsets count 16-bit words
        if (i != 1)
            glyf.insert(glyf.end(), outline.begin(), outline.end());
    }
    u16(loca, unsigned(glyf.size() / 2));
    // Tables in tag order, as the directory lists them.
    std::map<std::string, Bytes> tables{
        {"cmap", cmap()}, {"glyf", glyf},   {"head", head()},
        {"hhea", hhea()}, {"hmtx", hmtx()}, {"loca", loca},
        {"maxp", maxp()}, {"post", post()}, {"name", name(prefix, number)},
    };
    // Up to 15 tables keep the binary search fields below.
    if (padding > 0)
        tables.emplace("zpad", Bytes(padding, std::uint8_t(0x5a)));
    const unsigned count = unsigned(tables.size());
    Bytes out;
    u32(out, 0x00010000);
    u16(out, count);
    u16(out, 128); // searchRange: 16 * 2^floor(log2(9 or 10))
    u16(out, 3);   // entrySelector
    u16(out, count * 16 - 128);
    std::uint32_t offset = 12 + 16 * count;
    Bytes data;
    for (const auto &[tag, table] : tables) {
        out.insert(out.end(), tag.begin(), tag.end());
        u32(out, checksum(table));
        u32(out, offset + std::uint32_t(data.size()));
        u32(out, std::uint32_t(table.size()));
        data.insert(data.end(), table.begin(), table.end());
        data.resize((data.size() + 3) / 4 * 4, 0);
    }
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: %s FOLDER COUNT [PREFIX [PADDING_KIB]]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const int count = std::atoi(argv[2]);
    const std::string prefix = argc > 3 ? argv[3] : "Bench Face";
    const std::size_t padding = argc > 4 ? std::size_t(std::atol(argv[4])) * 1024 : 0;
    std::string fileStem;
    for (const char c : prefix)
        fileStem += c == ' ' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
    std::filesystem::create_directories(folder);
    for (int i = 1; i <= count; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%04d", i);
        const Bytes bytes = font(prefix, number, padding);
        std::ofstream file(folder / (fileStem + "-" + number + ".ttf"), std::ios::binary);
        file.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
        if (!file)
            return 1;
    }
    return 0;
}
