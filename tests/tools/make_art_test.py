#!/usr/bin/env python3
"""tools/make_art.py: a run writes exactly the pictures the repository holds, whatever Python's
hash seed, and its checks stop a picture that breaks what the painters rely on before any file
is written.

    make_art_test.py [CASE]    (MakeArtOutput, MakeArtChecks; all by default)
"""

import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TOOLS = ROOT / "tools"
sys.path.insert(0, str(TOOLS))

import make_art  # noqa: E402
from art.catalogue import board_pictures  # noqa: E402
from art.checks import check  # noqa: E402
from art.raster import Picture  # noqa: E402

# Every folder the program writes, relative to the folder it is given.
FOLDERS = ("resources/art", "resources/data/help", "resources/icons")


def files_under(folder):
    """{name relative to `folder`: bytes} of every file below it."""
    return {str(path.relative_to(folder)): path.read_bytes()
            for path in sorted(folder.rglob("*")) if path.is_file()}


class MakeArtOutput(unittest.TestCase):
    def test_a_run_writes_the_repositorys_pictures_byte_for_byte(self):
        with tempfile.TemporaryDirectory() as folder:
            # Another hash seed than the last run's: nothing may depend on the order of a set.
            environment = dict(os.environ, PYTHONHASHSEED="12345")
            subprocess.run([sys.executable, str(TOOLS / "make_art.py"), folder], check=True,
                           env=environment)
            for part in FOLDERS:
                made = files_under(Path(folder) / part)
                kept = files_under(ROOT / part)
                self.assertEqual(sorted(made), sorted(kept), part)
                for name, data in made.items():
                    self.assertTrue(data == kept[name], f"{part}/{name} differs")

    def test_anything_but_one_folder_is_refused(self):
        for arguments in (["--help"], ["a", "b"]):
            run = subprocess.run([sys.executable, str(TOOLS / "make_art.py")] + arguments,
                                 capture_output=True, text=True)
            self.assertEqual(run.returncode, 2, arguments)
            self.assertIn("usage", run.stderr)


def changed(pics, number, x, y, colour):
    """`pics` with pixel (x, y) of picture `number` set to `colour`, the others as they are."""
    picture = Picture(pics[number].width, pics[number].height)
    picture.pixels = list(pics[number].pixels)
    picture.put(x, y, tuple(colour) + (255,))
    out = dict(pics)
    out[number] = picture
    return out


def first_beside(picture, key, wanted):
    """The first pixel for which wanted(colour) holds that has a `key` pixel beside it."""
    for y in range(picture.height):
        for x in range(picture.width):
            colour = picture.get(x, y)[:3]
            if colour == key or not wanted(colour):
                continue
            for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                if (0 <= nx < picture.width and 0 <= ny < picture.height and
                        picture.get(nx, ny)[:3] == key):
                    return x, y
    raise AssertionError("no such pixel")


class MakeArtChecks(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.pics = board_pictures()

    def test_the_pictures_drawn_pass_the_checks(self):
        check(self.pics)

    def test_each_broken_rule_stops_the_program_before_it_writes(self):
        white = (255, 255, 255)
        logo_x, logo_y = first_beside(self.pics[119], white, lambda c: True)
        disc_x, disc_y = first_beside(self.pics[151], white, lambda c: True)
        cases = [
            ("a large tile's inside one step off 192", changed(self.pics, 143, 5, 5, (191,) * 3)),
            ("a small tile's upper frame black", changed(self.pics, 400, 3, 0, (0, 0, 0))),
            ("the grey screens' tile not white inside", changed(self.pics, 431, 9, 9, (192,) * 3)),
            ("a grow mask's hole edge blended", changed(self.pics, 311, 20, 20, (96, 224, 96))),
            ("a ball's corner not on the tile's grey", changed(self.pics, 145, 0, 0, white)),
            ("a near-white pixel beside the selection's hole",
             changed(self.pics, 151, disc_x, disc_y, (252, 252, 252))),
            ("a light pixel on the logo's edge",
             changed(self.pics, 119, logo_x, logo_y, (200, 200, 200))),
            ("a grey pixel in a shape on the balls", changed(self.pics, 162, 10, 10, (128,) * 3)),
        ]
        real = make_art.board_pictures
        try:
            for what, broken in cases:
                with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                    make_art.board_pictures = lambda broken=broken: broken
                    with self.assertRaises(AssertionError):
                        make_art.main([folder])
                    self.assertEqual(list(Path(folder).iterdir()), [], "nothing is written")
        finally:
            make_art.board_pictures = real


if __name__ == "__main__":
    unittest.main()
