"""The small shapes drawn on the coloured balls when the player asks for them: crisp, in white
with a black outline, so each colour can be told by its shape as on the grey screens."""

from .palette import INK, WHITE
from .raster import Picture, rasterise

MARK_KEY = (255, 0, 255)   # transparent round every mark
MARK_SIZES = {0: 20, 1: 12}  # the mark of each colour display mode, a square of this side


def mark(size, draw):
    """The grey screen's shape `draw` filled white at size - 2, a one-pixel black outline round
    it (the eight neighbours of every white pixel), the key colour everywhere else. Pixels are
    in or out at half coverage: no blend could survive the exact-colour transparency."""
    inner = size - 2
    cover = rasterise(inner, inner, lambda x, y: draw(x, y, inner))
    inside = [[False] * size for _ in range(size)]
    for y in range(inner):
        for x in range(inner):
            inside[y + 1][x + 1] = cover.get(x, y)[3] >= 128
    pic = Picture(size, size)
    for y in range(size):
        for x in range(size):
            if inside[y][x]:
                colour = WHITE
            elif any(inside[ny][nx] for ny in range(max(0, y - 1), min(size, y + 2))
                     for nx in range(max(0, x - 1), min(size, x + 2))):
                colour = INK
            else:
                colour = MARK_KEY
            pic.put(x, y, colour + (255,))
    return pic


def on_ball(ball_pic, mark_pic):
    """The mark laid over the middle of a ball picture, as the game draws it (for the help)."""
    out = Picture(ball_pic.width, ball_pic.height)
    out.pixels = list(ball_pic.pixels)
    ox = (ball_pic.width - mark_pic.width) // 2
    oy = (ball_pic.height - mark_pic.height) // 2
    for y in range(mark_pic.height):
        for x in range(mark_pic.width):
            c = mark_pic.get(x, y)
            if c[:3] != MARK_KEY:
                out.put(ox + x, oy + y, c)
    return out
