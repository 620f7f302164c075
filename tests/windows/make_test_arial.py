#!/usr/bin/python3
"""Makes the Arial of the Windows tests' Wine prefix: Liberation Sans, Arial's metric twin, with
the Persian letters (and their joining forms and rules) of FreeFarsi added, as Windows' Arial
has Latin and Persian letters in one font. The dialog unit then has the size Windows gives it,
and Persian text is shaped by the font that draws it.

    make_test_arial.py LATIN.ttf PERSIAN.ttf OUT.ttf
"""
import sys

from fontTools import subset
from fontTools.merge import Merger
from fontTools.ttLib import TTFont
from fontTools.ttLib.scaleUpem import scale_upem


def main():
    latin_path, persian_path, out_path = sys.argv[1:4]
    latin = TTFont(latin_path)
    persian = TTFont(persian_path)
    # Only the Persian font's Arabic letters and forms, with every rule that joins them: its
    # Latin letters and punctuation are Arial's.
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.glyph_names = True
    arabic = subset.Subsetter(options)
    arabic.populate(unicodes=list(range(0x0600, 0x0700)) + list(range(0xFB50, 0xFE00)) +
                    list(range(0xFE70, 0xFF00)) + [0x200C, 0x200D])
    arabic.subset(persian)
    units = latin["head"].unitsPerEm
    if persian["head"].unitsPerEm != units:
        scale_upem(persian, units)
    # The merger takes fonts as files; the first font's letters win where both have one.
    scaled_path = out_path + ".persian.ttf"
    persian.save(scaled_path)
    # Tables the merger cannot join; none of them matters for drawing text.
    for tag in ("kern", "gasp", "hdmx", "VDMX", "LTSH", "PCLT", "prep", "fpgm", "cvt "):
        if tag in latin:
            del latin[tag]
    latin_clean = out_path + ".latin.ttf"
    latin.save(latin_clean)
    merged = Merger().merge([latin_clean, scaled_path])
    # The merger keeps the larger of the two fonts' heights; the line height, and with it the
    # dialog unit, is Arial's.
    reference = TTFont(latin_path)
    for field in ("ascent", "descent", "lineGap"):
        setattr(merged["hhea"], field, getattr(reference["hhea"], field))
    for field in ("usWinAscent", "usWinDescent", "sTypoAscender", "sTypoDescender",
                  "sTypoLineGap", "xAvgCharWidth"):
        setattr(merged["OS/2"], field, getattr(reference["OS/2"], field))
    names = merged["name"]
    for record in list(names.names):
        if record.nameID in (1, 4, 16):
            names.setName("Arial", record.nameID, record.platformID, record.platEncID,
                          record.langID)
        elif record.nameID == 6:
            names.setName("ArialMT", record.nameID, record.platformID, record.platEncID,
                          record.langID)
    # The Arabic code page among the font's code pages, so that a font of the Arabic character
    # set is this one.
    merged["OS/2"].ulCodePageRange1 |= (1 << 6)
    merged.save(out_path)
    # The names the merger made unique ("slash#1") would be read as escapes in a PDF made from
    # a printed page: they are renamed, in the font as saved (its tables refer to glyphs by
    # number, the glyph names table by name).
    renamed = TTFont(out_path)
    renamed["post"]
    renamed.setGlyphOrder([name.replace("#", ".merged") for name in renamed.getGlyphOrder()])
    renamed.save(out_path)


if __name__ == "__main__":
    main()
