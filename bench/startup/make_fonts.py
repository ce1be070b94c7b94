#!/usr/bin/python3
# Writes COUNT small TrueType fonts, each a family of its own ("Bench Face
# 0001" and so on), into FOLDER: a large installed font set for timing the
# start-up. Usage: make_fonts.py FOLDER COUNT
import sys
from pathlib import Path

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen


def box(width, height):
    pen = TTGlyphPen(None)
    pen.moveTo((50, 0))
    pen.lineTo((50, height))
    pen.lineTo((width - 50, height))
    pen.lineTo((width - 50, 0))
    pen.closePath()
    return pen.glyph()


def template():
    builder = FontBuilder(1000, isTTF=True)
    names = [".notdef", "space", "A", "a"]
    builder.setupGlyphOrder(names)
    builder.setupCharacterMap({0x20: "space", 0x41: "A", 0x61: "a"})
    empty = TTGlyphPen(None).glyph()
    builder.setupGlyf({".notdef": box(500, 700), "space": empty, "A": box(600, 700),
                       "a": box(500, 500)})
    builder.setupHorizontalMetrics({name: (600, 50) for name in names})
    builder.setupHorizontalHeader(ascent=800, descent=-200)
    builder.setupNameTable({"familyName": "Bench Face", "styleName": "Regular"}, mac=False)
    builder.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
    builder.setupPost()
    return builder.font


def main():
    folder = Path(sys.argv[1])
    count = int(sys.argv[2])
    folder.mkdir(parents=True, exist_ok=True)
    font = template()
    name = font["name"]
    for i in range(1, count + 1):
        family = f"Bench Face {i:04d}"
        name.setName(family, 1, 3, 1, 0x409)
        name.setName(f"{family} Regular", 4, 3, 1, 0x409)
        name.setName(f"BenchFace{i:04d}-Regular", 6, 3, 1, 0x409)
        font.save(folder / f"bench-face-{i:04d}.ttf")


if __name__ == "__main__":
    main()
