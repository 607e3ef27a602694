#!/usr/bin/env python3
"""The game's pictures as resources/art holds them (what the program embeds): cells framed dark
grey above and left and black below and right, balls lit from the upper left and apart in
lightness within each colour family, no fringe where a picture meets its transparent colour,
and the grey screens' bomb spark and selection frame exact to the pixel.

    art_test.py [CASE]    (CellFrames, BallLightness, TransparentEdges, GreyPiecesExact)
"""

import struct
import sys
import unittest
from pathlib import Path

ART = Path(__file__).resolve().parents[2] / "resources" / "art"

TILE_GREY = (192, 192, 192)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
DARK_GREY = (128, 128, 128)
GROW_KEY = (0, 255, 0)
SELECTION_RED = (214, 24, 24)

# The balls by piece code 1 to 7: the large cells' pictures from 144, the small ones' from 401
# (the small colour screen orders its colours differently).
LARGE_BALLS = dict(zip(range(144, 151),
                       ["red", "blue", "green", "yellow", "cyan", "magenta", "black"]))
SMALL_BALLS = dict(zip(range(401, 408),
                       ["red", "blue", "green", "magenta", "yellow", "cyan", "black"]))
# What red-green colour blindness leaves of the colours: two families, each from dark to light.
FAMILIES = [["red", "green", "yellow"], ["blue", "magenta", "cyan"]]


class Bitmap:
    """A 24- or 32-bit BMP file's pixels as (red, green, blue)."""

    def __init__(self, number):
        data = (ART / f"{number}.bmp").read_bytes()
        assert data[:2] == b"BM", number
        offset = struct.unpack_from("<I", data, 10)[0]
        self.width, height = struct.unpack_from("<ii", data, 18)
        bits = struct.unpack_from("<H", data, 28)[0]
        assert bits in (24, 32), (number, bits)
        self.height = abs(height)
        step = bits // 8
        stride = (self.width * step + 3) // 4 * 4
        self.rows = []
        for y in range(self.height):
            start = offset + (self.height - 1 - y if height > 0 else y) * stride
            self.rows.append([tuple(data[start + x * step + 2 - k] for k in range(3))
                              for x in range(self.width)])

    def get(self, x, y):
        return self.rows[y][x]

    def pixels(self):
        return [(x, y, self.rows[y][x]) for y in range(self.height) for x in range(self.width)]


def lightness(colour):
    """The grey screens' lightness, (77 R + 150 G + 29 B) / 256."""
    return (77 * colour[0] + 150 * colour[1] + 29 * colour[2]) / 256


def beside(picture, key):
    """Every pixel that is not `key` but has a `key` pixel beside it (left, right, up, down)."""
    out = []
    for x, y, colour in picture.pixels():
        if colour == key:
            continue
        for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
            if 0 <= nx < picture.width and 0 <= ny < picture.height and \
                    picture.get(nx, ny) == key:
                out.append((x, y, colour))
                break
    return out


class CellFrames(unittest.TestCase):
    def test_cells_are_dark_grey_above_and_left_and_black_below_and_right(self):
        # The tiles of both colour sizes, the grey screens' white one and the grow masks.
        for number in (143, 400, 431, 300, 301, 302, 310, 311, 312):
            with self.subTest(number):
                tile = Bitmap(number)
                last = tile.width - 1
                for i in range(tile.width):
                    self.assertEqual(tile.get(i, last), BLACK, f"bottom {i}")
                    self.assertEqual(tile.get(last, i), BLACK, f"right {i}")
                for i in range(last):
                    self.assertEqual(tile.get(i, 0), DARK_GREY, f"top {i}")
                    self.assertEqual(tile.get(0, i), DARK_GREY, f"left {i}")

    def test_the_balls_are_lit_from_the_upper_left_as_the_frames_shade(self):
        for number in list(LARGE_BALLS) + list(SMALL_BALLS):
            with self.subTest(number):
                ball = Bitmap(number)
                half = ball.width // 2
                def mean(xs, ys):
                    values = [lightness(ball.get(x, y)) for y in ys for x in xs
                              if ball.get(x, y) != TILE_GREY]
                    return sum(values) / len(values)
                upper_left = mean(range(half), range(half))
                lower_right = mean(range(half, ball.width), range(half, ball.height))
                self.assertGreater(upper_left, lower_right + 10)


class BallLightness(unittest.TestCase):
    def test_each_colour_family_runs_from_dark_to_light_and_black_is_darkest(self):
        for balls in (LARGE_BALLS, SMALL_BALLS):
            shown = {}
            for number, colour in balls.items():
                ball = Bitmap(number)
                values = [lightness(c) for _, _, c in ball.pixels() if c != TILE_GREY]
                shown[colour] = sum(values) / len(values)
            with self.subTest(first=min(balls)):
                for family in FAMILIES:
                    for darker, lighter in zip(family, family[1:]):
                        # Far enough apart to tell without the hue.
                        self.assertGreater(shown[lighter], shown[darker] + 20,
                                           f"{darker} {shown[darker]:.0f}, "
                                           f"{lighter} {shown[lighter]:.0f}")
                for colour, value in shown.items():
                    if colour != "black":
                        self.assertGreater(value, shown["black"] + 10, colour)


class TransparentEdges(unittest.TestCase):
    def test_the_selection_disc_blends_only_towards_the_tiles_grey(self):
        # The white disc is transparent: beside it only mixes of the red and the grey below.
        for number in (151, 137):
            with self.subTest(number):
                edge = beside(Bitmap(number), WHITE)
                self.assertGreater(len(edge), 8)
                for x, y, colour in edge:
                    t = (colour[1] - SELECTION_RED[1]) / (TILE_GREY[1] - SELECTION_RED[1])
                    mixed = [s + (g - s) * t for s, g in zip(SELECTION_RED, TILE_GREY)]
                    self.assertTrue(-0.01 <= t <= 1.01, (x, y, colour))
                    for channel, wanted in zip(colour, mixed):
                        self.assertLessEqual(abs(channel - wanted), 2, (x, y, colour))

    def test_the_logo_meets_its_white_only_with_its_dark_outline(self):
        edge = beside(Bitmap(119), WHITE)
        self.assertGreater(len(edge), 100)
        for x, y, colour in edge:
            self.assertLess(lightness(colour), 110, (x, y, colour))

    def test_the_grow_discs_are_not_blended_at_all(self):
        for number in (300, 301, 302, 310, 311, 312):
            with self.subTest(number):
                mask = Bitmap(number)
                for x, y, colour in mask.pixels():
                    self.assertIn(colour, (GROW_KEY, TILE_GREY, DARK_GREY, BLACK), (x, y))
                for x, y, colour in beside(mask, GROW_KEY):
                    self.assertIn(colour, (TILE_GREY, DARK_GREY, BLACK), (x, y))


# The grey screens' bomb from column 11 of rows 0 to 4: its fuse and spark, '#' black.
BOMB_SPARK = ["..#...#",
              "....#..",
              "...###.",
              "..#.#..",
              ".#....#"]


class GreyPiecesExact(unittest.TestCase):
    def test_the_grey_bombs_fuse_and_spark_are_black_and_white_pixel_for_pixel(self):
        bomb = Bitmap(428)
        self.assertEqual((bomb.width, bomb.height), (18, 18))
        for row, signs in enumerate(BOMB_SPARK):
            for column, sign in enumerate(signs):
                wanted = BLACK if sign == "#" else WHITE
                self.assertEqual(bomb.get(11 + column, row), wanted, (11 + column, row))

    def test_the_grey_selection_frame_is_black_with_a_hard_inner_edge(self):
        frame = Bitmap(430)
        self.assertEqual((frame.width, frame.height), (18, 18))
        for x, y, colour in frame.pixels():
            self.assertIn(colour, (BLACK, WHITE), (x, y))
            if min(x, y, 17 - x, 17 - y) < 2:
                self.assertEqual(colour, BLACK, (x, y))
            if 3 <= x <= 14 and 3 <= y <= 14:
                self.assertEqual(colour, WHITE, (x, y))


if __name__ == "__main__":
    unittest.main()
