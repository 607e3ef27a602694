"""The board: tiles, grow masks and the selection."""

from .palette import FRAME_DARK, FRAME_LIGHT, GROW_KEY, INK, SELECTION_RED, TILE_GREY, WHITE
from .pieces import ball_radius
from .raster import Picture, clamp, flat, mix, rasterise


def tile(size, inside):
    """A cell: `inside` in a one-pixel frame, dark grey above and left, black below and right."""
    pic = flat(size, size, inside)
    for i in range(size):
        pic.put(i, 0, FRAME_LIGHT + (255,))
        pic.put(0, i, FRAME_LIGHT + (255,))
    for i in range(size):
        pic.put(i, size - 1, FRAME_DARK + (255,))
        pic.put(size - 1, i, FRAME_DARK + (255,))
    return pic


def grow_mask(size, phase):
    """The tile with a hole of transparent green in the middle that grows with the phase; the
    hole's edge is hard, since only exact green lets the piece through."""
    pic = tile(size, TILE_GREY)
    radius = (size / 2 - 1.5) * (0.36, 0.70)[phase] if phase < 2 else None
    c = size / 2
    for y in range(1, size - 1):
        for x in range(1, size - 1):
            if radius is None:
                hit = True
            else:
                hit = sum(1 for oy in range(4) for ox in range(4)
                          if (x + (ox + 0.5) / 4 - c) ** 2 + (y + (oy + 0.5) / 4 - c) ** 2
                          <= radius * radius) >= 8
            if hit:
                pic.put(x, y, GROW_KEY + (255,))
    return pic


def selection_colour(size):
    """A red square with a white (transparent) disc a little larger than a ball. The disc's edge
    is smoothed towards the tile's grey, which is what lies under it, never towards white."""
    c = size / 2
    r = ball_radius(size) + 0.9
    cover = rasterise(size, size, lambda x, y: (0, 0, 0) if (x - c) ** 2 + (y - c) ** 2 <= r * r
                      else None)
    pic = Picture(size, size)
    for i, p in enumerate(cover.pixels):
        t = p[3] / 255.0
        pic.pixels[i] = WHITE + (255,) if p[3] == 255 else \
            tuple(clamp(v) for v in mix(SELECTION_RED, TILE_GREY, t)) + (255,)
    return pic


def selection_shapes(size):
    """A black frame whose inside, with rounded corners, is white (transparent). Its edge is hard:
    a grey step would show as a light fringe over the black shapes."""
    inset, corner = 2.0, 4.0
    lo, hi = inset + corner, size - inset - corner

    def inside(x, y):
        qx = min(max(x, lo), hi)
        qy = min(max(y, lo), hi)
        return (x - qx) ** 2 + (y - qy) ** 2 <= corner * corner
    cover = rasterise(size, size, lambda x, y: (0, 0, 0) if inside(x, y) else None)
    pic = Picture(size, size)
    for i, p in enumerate(cover.pixels):
        pic.pixels[i] = WHITE + (255,) if p[3] >= 128 else INK + (255,)
    return pic
