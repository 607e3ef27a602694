"""The checks made on the game's pictures before any is written."""

from .marks import MARK_KEY, MARK_SIZES
from .palette import FRAME_DARK, FRAME_LIGHT, GROW_KEY, INK, TILE_GREY, WHITE


def check(pics):
    """What the painters rely on; a picture that breaks it stops the program."""
    sizes = {143: 40, 400: 20, 431: 20, 151: 38, 137: 18, 430: 18, 119: (137, 48), 121: (64, 16)}
    for i in list(range(144, 151)) + [158, 159]:
        sizes[i] = 38
    for i in list(range(401, 410)) + list(range(420, 429)):
        sizes[i] = 18
    for i in range(310, 313):
        sizes[i] = 40
    for i in range(300, 303):
        sizes[i] = 20
    for i, s in sizes.items():
        w, h = s if isinstance(s, tuple) else (s, s)
        assert (pics[i].width, pics[i].height) == (w, h), f"{i} size"
    for i, inside in ((143, TILE_GREY), (400, TILE_GREY), (431, WHITE), (310, None),
                      (300, None)):
        p = pics[i]
        for y in range(p.height):
            for x in range(p.width):
                c = p.get(x, y)[:3]
                if x == p.width - 1 or y == p.height - 1:
                    assert c == FRAME_DARK, f"{i} frame"
                elif x == 0 or y == 0:
                    assert c == FRAME_LIGHT, f"{i} frame"
                elif inside:
                    assert c == inside, f"{i} inside"
    for i in list(range(310, 313)) + list(range(300, 303)):
        for px in pics[i].pixels:
            c = px[:3]
            assert c in (GROW_KEY, TILE_GREY, FRAME_LIGHT, FRAME_DARK), f"{i} fringe {c}"
    for i in (312, 302):
        p = pics[i]
        assert all(p.get(x, y)[:3] == GROW_KEY for y in range(1, p.height - 1)
                   for x in range(1, p.width - 1)), f"{i} not open"
    # Every piece stands on its tile's colour at the corners.
    for i in list(range(144, 151)) + [158, 159] + list(range(401, 410)) + [427]:
        assert pics[i].get(0, 0)[:3] == TILE_GREY, f"{i} corner"
    for i in list(range(420, 427)) + [428]:
        assert pics[i].get(0, 0)[:3] == WHITE, f"{i} corner"
    # Near-white pixels in transparent-white pictures would show as a light fringe.
    for i in (151, 137, 430):
        for px in pics[i].pixels:
            assert px[:3] == WHITE or min(px[:3]) < 250, f"{i} fringe {px}"
        assert pics[i].get(0, 0)[:3] != WHITE and pics[i].get(9, 9)[:3] == WHITE, f"{i} hole"
    # The logo meets its transparent white only with its dark outline or shadow.
    lg = pics[119]
    for y in range(lg.height):
        for x in range(lg.width):
            c = lg.get(x, y)[:3]
            if c == WHITE:
                continue
            for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                if 0 <= nx < lg.width and 0 <= ny < lg.height and lg.get(nx, ny)[:3] == WHITE:
                    assert 77 * c[0] + 150 * c[1] + 29 * c[2] < 256 * 110, f"logo edge {x},{y}"
    assert sum(1 for px in lg.pixels if px[:3] != WHITE) > 1500, "logo empty"
    # The shapes on the balls: white inside a black outline on the key colour, nothing else,
    # the key all round their edge, and no two alike.
    for first, size in ((160, MARK_SIZES[0]), (410, MARK_SIZES[1])):
        ids = range(first, first + 7)
        for i in ids:
            p = pics[i]
            assert (p.width, p.height) == (size, size), f"{i} size"
            assert all(px[:3] in (WHITE, INK, MARK_KEY) for px in p.pixels), f"{i} blend"
            assert all(p.get(x, y)[:3] != WHITE for y in range(size) for x in range(size)
                       if x in (0, size - 1) or y in (0, size - 1)), f"{i} outline"
            assert sum(1 for px in p.pixels if px[:3] == WHITE) >= size, f"{i} empty"
        assert len({tuple(pics[i].pixels) for i in ids}) == 7, f"two shapes alike from {first}"
    for first, last in ((144, 150), (401, 409), (420, 428)):
        ids = list(range(first, last + 1)) + ([158, 159] if first == 144 else [])
        assert len({tuple(pics[i].pixels) for i in ids}) == len(ids), f"two alike from {first}"
