#!/usr/bin/python3
"""Derives the player's caption fonts (assets/fonts/IRANSansX-*.ttf, IRANYekanX-*.ttf) from the
bundled Vazirmatn faces (OFL) by renaming them, so libass can find them by the names the player
asks for. Usage: make-caption-fonts.py FONT_DIR"""
import sys
from pathlib import Path

from fontTools.ttLib import TTFont

fonts = Path(sys.argv[1])
for family in ("IRANSansX", "IRANYekanX"):
    for weight in ("Regular", "Medium"):
        out = fonts / f"{family}-{weight}.ttf"
        if out.exists():
            continue
        font = TTFont(fonts / f"Vazirmatn-{weight}.ttf")
        full = family if weight == "Regular" else f"{family} {weight}"
        names = {1: full, 2: "Regular", 3: f"{family}-{weight};derived", 4: full, 6: f"{family}-{weight}",
                 16: family, 17: weight}
        table = font["name"]
        for record in list(table.names):
            if record.nameID in (1, 2, 3, 4, 6, 16, 17):
                table.removeNames(nameID=record.nameID)
        for name_id, text in names.items():
            table.setName(text, name_id, 3, 1, 0x409)
            table.setName(text, name_id, 1, 0, 0)
        font.save(out)
