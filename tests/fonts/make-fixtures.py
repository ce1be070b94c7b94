#!/usr/bin/python3
# Writes the tiny fixture fonts of the font file tests into data/ beside this
# script, and damaged fonts as seeds of the font file fuzz target into
# fuzz/corpus/font_file/ and fuzz/corpus/proof/. Needs Debian's python3-fonttools (and python3-brotli for WOFF2); the
# fonts are committed, so building and testing need neither. With --seeds it writes only the
# damaged fonts, which it derives from the committed fixtures and needs no fonttools for.
#
# Every letter and digit draws as one bar, except "B": a solid block in
# fixture-v1 and a hollow frame in fixture-v2, two builds of one family
# that differ in that one glyph (and likewise in the bold serif and the
# second web font and collection face).
import os
import struct
import sys

if "--seeds" not in sys.argv:
    from fontTools.fontBuilder import FontBuilder
    from fontTools.pens.t2CharStringPen import T2CharStringPen
    from fontTools.pens.ttGlyphPen import TTGlyphPen
    from fontTools.ttLib import TTCollection, newTable
    from fontTools.ttLib.tables.TupleVariation import TupleVariation

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data")
SEEDS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "fuzz", "corpus", "font_file")
PROOF_SEEDS = os.path.join(os.path.dirname(SEEDS), "proof")
UPM = 1000
ADVANCE = 600
SHAPED = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"


def rect(pen, x0, y0, x1, y1, clockwise=True):
    points = [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]
    if not clockwise:
        points.reverse()
    pen.moveTo(points[0])
    for point in points[1:]:
        pen.lineTo(point)
    pen.closePath()


def draw(name, pen, hollow_b):
    if name == ".notdef":
        rect(pen, 50, 0, 550, 700)
        rect(pen, 100, 50, 500, 650, clockwise=False)
    elif name == "bar":
        rect(pen, 250, 0, 350, 700)
    elif name == "bar.sc":
        rect(pen, 250, 0, 350, 450)
    elif name == "B":
        rect(pen, 100, 0, 500, 700)
        if hollow_b:
            rect(pen, 200, 100, 400, 600, clockwise=False)
    elif name == "B.ss01":
        draw("B", pen, True)
    elif name == "bar.left":
        rect(pen, 100, 0, 200, 700)


GLYPHS = [".notdef", "space", "bar", "B"]


def cmap():
    mapping = {ord(" "): "space"}
    for char in SHAPED:
        mapping[ord(char)] = "B" if char == "B" else "bar"
    return mapping


def build(family, style="Regular", hollow_b=False, cff=False, typographic=None):
    builder = FontBuilder(UPM, isTTF=not cff)
    builder.setupGlyphOrder(GLYPHS)
    builder.setupCharacterMap(cmap())
    if cff:
        charstrings = {}
        for name in GLYPHS:
            pen = T2CharStringPen(ADVANCE, None)
            draw(name, pen, hollow_b)
            charstrings[name] = pen.getCharString()
        builder.setupCFF(family.replace(" ", "") + "-" + style, {"FullName": family},
                         charstrings, {})
    else:
        glyphs = {}
        for name in GLYPHS:
            pen = TTGlyphPen(None)
            draw(name, pen, hollow_b)
            glyphs[name] = pen.glyph()
        builder.setupGlyf(glyphs)
    builder.setupHorizontalMetrics({name: (ADVANCE, 0) for name in GLYPHS})
    builder.setupHorizontalHeader(ascent=800, descent=-200)
    names = {"familyName": family, "styleName": style}
    if typographic:
        names["typographicFamily"] = typographic
        names["typographicSubfamily"] = style
    builder.setupNameTable(names)
    builder.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200,
                     usWeightClass=700 if style == "Bold" else 400)
    builder.setupPost()
    # A fixed date, so that the script writes the same bytes every time.
    builder.font.recalcTimestamp = False
    builder.font["head"].created = builder.font["head"].modified = 3_000_000_000
    if not cff:
        # The Mac Roman records too, so that every platform's names are covered.
        builder.font["name"].addMultilingualName({"en": family}, nameID=1, mac=True)
    return builder.font


# "Fixture Features": smcp makes every bar short, ss01 (named "Hollow B") makes B hollow.
FEATURES = """
languagesystem DFLT dflt;
languagesystem latn dflt;
feature smcp { sub bar by bar.sc; } smcp;
feature ss01 { featureNames { name "Hollow B"; }; sub B by B.ss01; } ss01;
"""


def simple_glyf(builder, names):
    glyphs = {}
    for name in names:
        pen = TTGlyphPen(None)
        draw(name, pen, False)
        glyphs[name] = pen.glyph()
    builder.setupGlyf(glyphs)
    # The left side bearing is the outline's left edge, as a shaper expects.
    glyf = builder.font["glyf"]
    builder.setupHorizontalMetrics({name: (ADVANCE, getattr(glyf[name], "xMin", 0)) for name in names})


def build_plain(family, names):
    builder = FontBuilder(UPM, isTTF=True)
    builder.setupGlyphOrder(names)
    builder.setupCharacterMap(cmap())
    simple_glyf(builder, names)
    builder.setupHorizontalHeader(ascent=800, descent=-200)
    builder.setupNameTable({"familyName": family, "styleName": "Regular"})
    builder.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
    builder.setupPost()
    builder.font.recalcTimestamp = False
    builder.font["head"].created = builder.font["head"].modified = 3_000_000_000
    return builder


def build_features():
    builder = build_plain("Fixture Features", GLYPHS + ["bar.sc", "B.ss01"])
    builder.addOpenTypeFeatures(FEATURES)
    return builder.font


# "Fixture Alternates": cv01 (named "Bar shapes") offers two alternates of the bar, a short one
# and one moved left; liga, on by default, joins two bars into a B.
ALTERNATES = """
languagesystem DFLT dflt;
languagesystem latn dflt;
feature cv01 {
    cvParameters { FeatUILabelNameID { name "Bar shapes"; }; };
    sub bar from [bar.sc bar.left];
} cv01;
feature liga { sub bar bar by B; } liga;
"""


def build_alternates():
    builder = build_plain("Fixture Alternates", GLYPHS + ["bar.sc", "bar.left"])
    builder.addOpenTypeFeatures(ALTERNATES)
    return builder.font


# "Fixture Variable": a weight axis 100..400..900 whose B's right edge moves from x 300
# (Thin) through 500 (Regular, the default) to 600 (Black); the bars stay.
def build_variable():
    builder = build_plain("Fixture Variable", GLYPHS)
    builder.setupFvar([("wght", 100, 400, 900, "Weight")],
                      [{"stylename": "Thin", "location": {"wght": 100}},
                       {"stylename": "Regular", "location": {"wght": 400}},
                       {"stylename": "Black", "location": {"wght": 900}}])
    # B's points: (100,0) (100,700) (500,700) (500,0), then four phantom points.
    heavier = [(0, 0), (0, 0), (100, 0), (100, 0)] + [(0, 0)] * 4
    lighter = [(0, 0), (0, 0), (-200, 0), (-200, 0)] + [(0, 0)] * 4
    builder.setupGvar({"B": [TupleVariation({"wght": (0, 1, 1)}, heavier),
                             TupleVariation({"wght": (-1, -1, 0)}, lighter)]})
    return builder.font


# "Fixture Details": a name table with every fact a face's details show, a licence of several
# sentences and an OS/2 vendor.
DETAILS = {
    "version": "Version 2.003; build 17",
    "designer": "Ada Quill",
    "manufacturer": "Quillmere Type Works",
    "licenseDescription": "This Font Software is licensed under the Fixture Licence, Version 1.1. "
                          "It may be used, studied and shared. No warranty is given.",
    "licenseInfoURL": "https://fixtures.example/licence",
}


def build_details():
    builder = build_plain("Fixture Details", GLYPHS)
    builder.setupNameTable(dict({"familyName": "Fixture Details", "styleName": "Regular"},
                                **DETAILS))
    builder.font["OS/2"].achVendID = "QMFX"
    return builder.font


# "Fixture Kerning": two builds that differ only in the kerning of the pair "B bar", and a
# third whose B and space are wider than the others' but which kerns as the first.
def build_kerning(kern, b_advance=ADVANCE, space_advance=ADVANCE):
    builder = build_plain("Fixture Kerning", GLYPHS)
    builder.addOpenTypeFeatures("""
languagesystem DFLT dflt;
languagesystem latn dflt;
feature kern { pos B bar %d; } kern;
""" % kern)
    builder.font["hmtx"]["B"] = (b_advance, builder.font["hmtx"]["B"][1])
    builder.font["hmtx"]["space"] = (space_advance, 0)
    return builder.font


def save(font, name, flavor=None):
    font.flavor = flavor
    font.save(os.path.join(HERE, name))


def table_record(font, tag):
    count = struct.unpack(">H", font[4:6])[0]
    for at in range(12, 12 + 16 * count, 16):
        if font[at:at + 4] == tag:
            return at
    raise KeyError(tag)


def damaged_seeds():
    with open(os.path.join(HERE, "fixture-v1.ttf"), "rb") as source:
        font = bytearray(source.read())
    record = table_record(font, b"name")
    offset, length = struct.unpack(">II", font[record + 8:record + 16])
    seeds = {}
    broken = bytearray(font)
    broken[offset + 2:offset + 4] = b"\xff\xff"
    seeds["name-count-too-large.ttf"] = broken
    broken = bytearray(font)
    broken[record + 8:record + 12] = struct.pack(">I", len(font) - 4)
    seeds["name-table-past-the-end.ttf"] = broken
    broken = bytearray(font)
    broken[offset + 4:offset + 6] = struct.pack(">H", 0xfff0)
    seeds["name-strings-past-the-end.ttf"] = broken
    # Format 1 with one language tag record pointing into the strings.
    broken = bytearray(font)
    count = struct.unpack(">H", font[offset + 2:offset + 4])[0]
    broken[offset:offset + 2] = b"\x00\x01"
    tags_at = offset + 6 + 12 * count
    broken[tags_at:tags_at + 6] = struct.pack(">HHH", 1, 4, 0)
    seeds["name-format-1.ttf"] = broken
    seeds["cut-in-the-tables.ttf"] = font[:400]
    with open(os.path.join(HERE, "fixture-pair.ttc"), "rb") as source:
        collection = bytearray(source.read())
    broken = bytearray(collection)
    broken[16:20] = struct.pack(">I", len(collection) + 100)
    seeds["collection-face-past-the-end.ttc"] = broken
    seeds.update(damaged_collections(collection))
    seeds.update(damaged_layout_tables())
    write_seeds(SEEDS, seeds)
    write_seeds(PROOF_SEEDS, damaged_proof_tables())


def write_seeds(folder, seeds):
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as seed:
            seed.write(data)


def damage_table(font, tag, how):
    record = table_record(font, tag)
    offset, length = struct.unpack(">II", font[record + 8:record + 16])
    if how == "zeroed":
        font[offset:offset + length] = bytes(length)
    elif how == "random":
        # A fixed generator, so that the seeds come out the same every time.
        state = 0x2545F491 ^ struct.unpack(">I", tag)[0]
        for at in range(offset, offset + length):
            state = (state * 1103515245 + 12345) & 0x7FFFFFFF
            font[at] = state >> 16 & 0xFF
    elif how == "cut":
        font[record + 12:record + 16] = struct.pack(">I", 3)
    elif how == "past-the-end":
        font[record + 8:record + 12] = struct.pack(">I", len(font) + 16)
    return font


# Whole tables damaged as a proof meets them: zeroed, random, cut to 3 bytes, moved past the end.
def damaged_proof_tables():
    seeds = {}
    for fixture, tag, how in [
            ("fixture-features.ttf", b"GSUB", "zeroed"), ("fixture-features.ttf", b"GSUB", "random"),
            ("fixture-features.ttf", b"cmap", "zeroed"), ("fixture-features.ttf", b"name", "random"),
            ("fixture-features.ttf", b"loca", "zeroed"), ("fixture-features.ttf", b"maxp", "zeroed"),
            ("fixture-features.ttf", b"glyf", "random"), ("fixture-features.ttf", b"glyf", "past-the-end"),
            ("fixture-variable.ttf", b"fvar", "cut"), ("fixture-variable.ttf", b"gvar", "zeroed"),
            ("fixture-variable.ttf", b"gvar", "random"), ("fixture-variable.ttf", b"hmtx", "cut"),
            ("fixture-variable.ttf", b"head", "random"), ("fixture-variable.ttf", b"hhea", "zeroed"),
            ("fixture-serif.otf", b"CFF ", "random"), ("fixture-serif.otf", b"CFF ", "cut")]:
        with open(os.path.join(HERE, fixture), "rb") as source:
            font = damage_table(bytearray(source.read()), tag, how)
        stem, extension = os.path.splitext(fixture)
        name = "%s-%s-%s%s" % (stem[len("fixture-"):], tag.decode().strip().lower(), how, extension)
        seeds[name] = font
    return seeds


# The proof path reads GSUB, fvar, gvar and cmap: each damaged in a way a reader must check.
def damaged_layout_tables():
    seeds = {}
    for fixture, tag, at, value, name in [
            ("fixture-features.ttf", b"GSUB", 6, b"\xff\xf0", "gsub-feature-list-past-the-end.ttf"),
            ("fixture-features.ttf", b"GSUB", 8, b"\x00\x0a", "gsub-lookup-list-in-the-header.ttf"),
            ("fixture-variable.ttf", b"fvar", 8, b"\xff\xff", "fvar-axis-count-too-large.ttf"),
            ("fixture-variable.ttf", b"fvar", 12, b"\xff\xff", "fvar-instance-count-too-large.ttf"),
            ("fixture-variable.ttf", b"gvar", 12, b"\x7f\xff", "gvar-glyph-count-too-large.ttf"),
            ("fixture-variable.ttf", b"gvar", 22, b"\xff\xff", "gvar-offsets-past-the-end.ttf"),
            ("fixture-features.ttf", b"cmap", 2, b"\x7f\xff", "cmap-subtable-count-too-large.ttf")]:
        with open(os.path.join(HERE, fixture), "rb") as source:
            font = bytearray(source.read())
        record = table_record(font, tag)
        offset = struct.unpack(">I", font[record + 8:record + 12])[0]
        font[offset + at:offset + at + len(value)] = value
        seeds[name] = font
    return seeds


def entries(collection):
    count = struct.unpack(">I", collection[8:12])[0]
    return list(struct.unpack(">%dI" % count, collection[12:12 + 4 * count]))


def with_entries(collection, offsets):
    broken = bytearray(collection)
    broken[12:12 + 4 * len(offsets)] = struct.pack(">%dI" % len(offsets), *offsets)
    return broken


def overlapping_directories(collection):
    # A copy of the first face's directory at the end, led by one more table
    # record whose last twelve bytes read as a directory header. The second
    # face points there: its directory lies inside the first one's and lists
    # the same tables, the same name record included.
    first = entries(collection)[0]
    count = struct.unpack(">H", collection[first + 4:first + 6])[0]
    records = collection[first + 12:first + 12 + 16 * count]
    header = struct.pack(">IHHHH", 0x00010000, count + 1, 16 * 8, 3, 16 * (count + 1) - 128)
    inner = struct.pack(">IHHHH", 0x00010000, count, 16 * 8, 3, 16 * count - 128)
    broken = bytearray(collection) + bytes((4 - len(collection) % 4) % 4)
    at = len(broken)
    broken += header + b"zzzz" + inner + records
    return with_entries(broken, [at, at + 16] + entries(collection)[2:])


# Damaged collection headers: renaming a face must not rename, or move, another.
def damaged_collections(collection):
    first, second, third = entries(collection)
    return {
        "collection-two-faces-one-directory.ttc": with_entries(collection, [first, first, third]),
        "collection-overlapping-directories.ttc": overlapping_directories(collection),
        # The third face's directory starts inside the header, on the other faces' entries.
        "collection-face-in-the-header.ttc": with_entries(collection, [first, second, 4]),
    }


def main():
    if "--seeds" in sys.argv:
        damaged_seeds()
        return
    os.makedirs(HERE, exist_ok=True)
    save(build("Fixture Sans"), "fixture-v1.ttf")
    save(build("Fixture Sans", hollow_b=True), "fixture-v2.ttf")
    save(build("Fixture Serif", cff=True), "fixture-serif.otf")
    # Another style of the same family in a file of its own, with the hollow B.
    save(build("Fixture Serif", style="Bold", hollow_b=True, cff=True), "fixture-serif-bold.otf")
    save(build("Fixture Web"), "fixture-web.woff", flavor="woff")
    save(build("Fixture Web", hollow_b=True), "fixture-web.woff2", flavor="woff2")
    # A typographic family name above a style-linked one, as larger families have.
    save(build("Fixture Wide Light", typographic="Fixture Wide"), "fixture-wide.ttf")
    collection = TTCollection()
    collection.fonts = [build("Fixture Pair"), build("Fixture Pair", style="Bold"),
                        build("Fixture Second", hollow_b=True)]
    collection.save(os.path.join(HERE, "fixture-pair.ttc"))
    save(build_features(), "fixture-features.ttf")
    save(build_variable(), "fixture-variable.ttf")
    save(build_alternates(), "fixture-alternates.ttf")
    save(build_details(), "fixture-details.ttf")
    save(build_kerning(-12), "fixture-kern-v1.ttf")
    save(build_kerning(-18), "fixture-kern-v2.ttf")
    save(build_kerning(-12, b_advance=640, space_advance=700), "fixture-kern-wide.ttf")
    damaged_seeds()


main()
