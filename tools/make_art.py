#!/usr/bin/env python3
"""Draws every picture of Dravik and writes it as a BMP, PNG or SVG file; takes no arguments."""

import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from art.catalogue import board_pictures, help_pictures  # noqa: E402
from art.checks import check  # noqa: E402
from art.formats import bmp_bytes, png_bytes  # noqa: E402
from art.icon import ICON_PLATE_RESOURCE, icon, icon_svg  # noqa: E402

ROOT = HERE.parent
ART = ROOT / "resources" / "art"
HELP = ROOT / "resources" / "data" / "help"
ICONS = ROOT / "resources" / "icons"


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)


def main():
    pics = board_pictures()
    check(pics)
    for i, pic in sorted(pics.items()):
        write(ART / f"{i}.bmp", bmp_bytes(pic))
    write(ART / "icon-105.bmp", bmp_bytes(icon(32, ICON_PLATE_RESOURCE), alpha=True))
    for name, pic in help_pictures(pics).items():
        write(HELP / name, png_bytes(pic))
    for size in (16, 32, 48, 64, 128, 256):
        write(ICONS / f"dravik-{size}.png", png_bytes(icon(size)))
    write(ICONS / "dravik.svg", icon_svg().encode("ascii"))


if __name__ == "__main__":
    main()
