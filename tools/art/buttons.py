"""The four command bar pictures, 16 by 16 each, drawn pixel by pixel."""

from .palette import BUTTON_KEY
from .raster import Picture

# At this size every pixel is placed by hand. '.' is the transparent magenta.

BUTTON_COLOURS = {
    ".": BUTTON_KEY, "k": (0, 0, 0), "d": (128, 128, 128), "g": (192, 192, 192),
    "w": (255, 255, 255), "r": (205, 22, 22), "b": (38, 72, 235), "y": (255, 222, 30),
    "o": (240, 140, 20), "G": (0, 127, 0), "n": (0, 0, 128), "m": (128, 0, 0),
}

BUTTON_ART = [
    # New game: the board's grid with a burst of light at its corner.
    ["............o...",
     ".........o..y..o",
     "..........y.y.y.",
     "...........yyy..",
     "........oyyywyyo",
     "...........yyy..",
     "kkkkkkkkkky.y.y.",
     "kwwkwwkwwk..y..o",
     "kwwkwwkwwk..o...",
     "kkkkkkkkkk......",
     "kwwkrrkwwk......",
     "kwwkrrkwwk......",
     "kkkkkkkkkk......",
     "kbbkwwkwwk......",
     "kbbkwwkwwk......",
     "kkkkkkkkkk......"],
    # Statistics: the numbers 2, 4 and 6.
    ["................",
     "................",
     "................",
     "................",
     ".nnn..m..m..bbb.",
     "n...n.m..m.b....",
     "....n.m..m.b....",
     "...n..mmmmmbbbb.",
     "..n......m.b...b",
     ".n.......m.b...b",
     "nnnnn....m..bbb.",
     "................",
     "................",
     "................",
     "................",
     "................"],
    # High scores: the words TOP 10.
    ["................",
     "................",
     "kkk.kkk.kkk.....",
     ".k..k.k.k.k.....",
     ".k..k.k.kkk.....",
     ".k..k.k.k.......",
     ".k..kkk.k.......",
     "................",
     "......rr...rrr..",
     ".....rrr..rr.rr.",
     "......rr..rr.rr.",
     "......rr..rr.rr.",
     "......rr..rr.rr.",
     ".....rrrr..rrr..",
     "................",
     "................"],
    # Options: a form with two ticked boxes and a field.
    ["................",
     ".kkkkkkkkkkkkk..",
     ".kwwwwwwwwwwwkd.",
     ".kwkkkwwwwwwwkd.",
     ".kwkwkwdddddwkd.",
     ".kwkkkwwwwwwwkd.",
     ".kwwwwwwwwwwwkd.",
     ".kwkkkwwwwwwwkd.",
     ".kwkbkwdddddwkd.",
     ".kwkkkwwwwwwwkd.",
     ".kwwwwwwwwwwwkd.",
     ".kwddddddddwwkd.",
     ".kwdwwwwwwdwwkd.",
     ".kwddddddddwwkd.",
     ".kkkkkkkkkkkkkd.",
     "..dddddddddddddd"],
]


def buttons():
    pic = Picture(64, 16)
    for i, art in enumerate(BUTTON_ART):
        assert len(art) == 16 and all(len(row) == 16 for row in art), f"button {i}"
        for y, row in enumerate(art):
            for x, ch in enumerate(row):
                pic.put(i * 16 + x, y, BUTTON_COLOURS[ch] + (255,))
    return pic


def button(pics, i):
    out = Picture(16, 16)
    for y in range(16):
        for x in range(16):
            out.put(x, y, pics.get(i * 16 + x, y))
    return out
