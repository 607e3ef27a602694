#!/usr/bin/env python3
"""What the help page, the manual page and the README say alike: how the desktop window is
filled, F11 and --integer-scale; the registry file's values and the files kept aside; and the
help page's pairs of colours and shapes, which must follow the game's pictures.

    documents_test.py [CASE]    (WindowFilling, RegistryFile, ShapePairs)
"""

import html
import re
import sys
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))

from art import palette, shapes  # noqa: E402


def help_page():
    """The help page's text without its markup, in lower case, on one line."""
    text = (ROOT / "resources" / "data" / "Dravik.htc").read_text(encoding="utf-8")
    text = re.sub(r"<(style|script)\b.*?</\1>", " ", text, flags=re.S)
    # The pictures' descriptions are text too.
    text = re.sub(r'<img\b[^>]*\balt="([^"]*)"[^>]*>', r" \1 ", text)
    text = html.unescape(re.sub(r"<[^>]+>", "", text))
    return " ".join(text.split()).lower()


def manual_page():
    """The manual page's text without its macros, in lower case, on one line."""
    lines = []
    for line in (ROOT / "resources" / "desktop" / "dravik.6").read_text().splitlines():
        if line.startswith(".\\\""):
            continue
        line = re.sub(r"^\.[A-Z]+\s?", "", line)
        line = line.replace('"', "").replace("\\-", "-").replace("\\e", "\\")
        lines.append(re.sub(r"\\f[BIRP]", "", line))
    return " ".join(" ".join(lines).split()).lower()


def readme():
    text = (ROOT / "README.md").read_text(encoding="utf-8").replace("`", "")
    return " ".join(text.split()).lower()


DOCUMENTS = {"the help page": help_page, "the manual page": manual_page, "the README": readme}


class DocumentTest(unittest.TestCase):
    def assertSays(self, text, pattern, what):
        """Fails naming `what` (the text itself is too long to show)."""
        self.assertTrue(re.search(pattern, text), f"says nothing like {what!r}: /{pattern}/")


class WindowFilling(DocumentTest):
    def test_each_says_how_the_window_is_filled_and_what_f11_and_integer_scale_do(self):
        said = {
            "a larger window filled with whole scales as blocks":
                r"largest whole scale as exact blocks",
            "the last fraction smoothed": r"last fraction (is )?smoothed",
            "F11 for full screen": r"f11\W[^.]{0,30}full screen|full screen[^.]{0,10}\(f11\)",
            "--integer-scale keeping whole scales only":
                r"--integer-scale\W{0,6}(keeps |show )?whole(-number)? scales only",
        }
        for document, read in DOCUMENTS.items():
            text = read()
            for what, pattern in said.items():
                with self.subTest(document=document, what=what):
                    self.assertSays(text, pattern, what)


class RegistryFile(DocumentTest):
    def test_each_names_the_values_and_the_files_kept_aside(self):
        for document, read in DOCUMENTS.items():
            text = read()
            with self.subTest(document):
                for value in ("version", "state", "fullboardcounted", "shapes"):
                    self.assertSays(text, rf"\b{value}\b", f"the value {value}")
                self.assertSays(text,
                                r"hold(s|ing)? no (record|saved game) this (game|version) can load",
                                "a file holding no record the game can load")
                self.assertSays(text, r"registry\.reg\.bad\b", "registry.reg.bad")
                self.assertSays(text, r"registry\.reg\.bad\.1\W[^.]{0,20}\.bad\.9\b",
                                "registry.reg.bad.1 to .bad.9")


# The names of the ball colours, by their values in the art program's palette.
COLOUR_NAMES = {getattr(palette, name): name.lower()
                for name in ("RED", "BLUE", "GREEN", "YELLOW", "CYAN", "MAGENTA", "BLACK")}
# The shapes by piece code 1 to 7, as the art program draws them on grey screens and balls.
SHAPE_NAMES = [draw.__name__[len("shape_"):] for draw in shapes.SHAPES]


class ShapePairs(DocumentTest):
    def test_the_help_page_pairs_each_colour_with_its_shape_on_both_colour_screens(self):
        text = help_page()
        large = [COLOUR_NAMES[colour] for colour in palette.MODE0_BALLS]
        small = [COLOUR_NAMES[colour] for colour in palette.MODE1_BALLS]
        pairs = ", ".join(f"{c} {s}" for c, s in zip(large, SHAPE_NAMES))
        self.assertIn(pairs, text, "the large board's balls with their shapes")
        moved = [(c, s) for c, s, first in zip(small, SHAPE_NAMES, large) if c != first]
        self.assertGreater(len(moved), 0)
        said = r"\W+(and )?".join(rf"{c} (carries )?the {s}" for c, s in moved)
        self.assertSays(text, "on a small (or portrait )?colour screen[^<]*" + said,
                        "the small colour screen's colours with their shapes")

    def test_the_grey_screens_list_of_shapes_names_no_colour(self):
        page = (ROOT / "resources" / "data" / "Dravik.htc").read_text(encoding="utf-8")
        listing = re.search(r'<ul class="pieces shapes">(.*?)</ul>', page, flags=re.S)
        self.assertIsNotNone(listing)
        for colour in COLOUR_NAMES.values():
            if colour != "black":  # the grey screens' own "black ball"
                self.assertNotIn(colour, listing.group(1).lower())


if __name__ == "__main__":
    unittest.main()
