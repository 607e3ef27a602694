#!/usr/bin/env python3
"""Draws every picture of Dravik and writes it as a BMP, PNG or SVG file.

    tools/make_art.py [FOLDER]

writes resources/art, resources/data/help and resources/icons under FOLDER (by default the
repository), each file only when its bytes changed."""

import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from art.catalogue import board_pictures, help_pictures  # noqa: E402
from art.checks import check  # noqa: E402
from art.formats import bmp_bytes, png_bytes  # noqa: E402
from art.icon import ICON_PLATE_RESOURCE, icon, icon_svg  # noqa: E402

ROOT = HERE.parent


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)


def main(arguments):
    if len(arguments) > 1 or (arguments and arguments[0].startswith("-")):
        sys.stderr.write("usage: make_art.py [FOLDER]\n")
        return 2
    root = Path(arguments[0]) if arguments else ROOT
    art = root / "resources" / "art"
    help_folder = root / "resources" / "data" / "help"
    icons = root / "resources" / "icons"
    pics = board_pictures()
    check(pics)
    for i, pic in sorted(pics.items()):
        write(art / f"{i}.bmp", bmp_bytes(pic))
    write(art / "icon-105.bmp", bmp_bytes(icon(32, ICON_PLATE_RESOURCE), alpha=True))
    for name, pic in help_pictures(pics).items():
        write(help_folder / name, png_bytes(pic))
    for size in (16, 32, 48, 64, 128, 256):
        write(icons / f"dravik-{size}.png", png_bytes(icon(size)))
    write(icons / "dravik.svg", icon_svg().encode("ascii"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
