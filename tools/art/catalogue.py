"""Everything the game and its help use, by file: bitmap ids and help picture names."""

from .board import grow_mask, selection_colour, selection_shapes, tile
from .buttons import button, buttons
from .logo import logo
from .marks import MARK_SIZES, mark, on_ball
from .palette import BUTTON_KEY, MODE0_BALLS, MODE1_BALLS, TILE_GREY, WHITE
from .pieces import ball, bomb, wild_ball
from .raster import Picture, on, scale_up
from .shapes import SHAPES, shape, shape_bomb, shape_face


def board_pictures():
    """{bitmap id: opaque picture} for the three display modes and the shared pictures."""
    out = {}
    for mode, (size, first, tile_id, sel_id, wild_id, bomb_id, colours) in enumerate([
            (40, 144, 143, 151, 158, 159, MODE0_BALLS),
            (20, 401, 400, 137, 408, 409, MODE1_BALLS)]):
        piece = size - 2
        out[tile_id] = tile(size, TILE_GREY)
        out[sel_id] = selection_colour(piece)
        for n, colour in enumerate(colours):
            out[first + n] = on(TILE_GREY, ball(piece, colour))
        out[wild_id] = on(TILE_GREY, wild_ball(piece))
        out[bomb_id] = on(TILE_GREY, bomb(piece))
    out[431] = tile(20, WHITE)
    out[430] = selection_shapes(18)
    for n, draw in enumerate(SHAPES):
        out[420 + n] = on(WHITE, shape(18, draw))
    out[427] = on(TILE_GREY, shape(18, shape_face))
    out[428] = on(WHITE, shape(18, shape_bomb))
    for phase in range(3):
        out[310 + phase] = grow_mask(40, phase)
        out[300 + phase] = grow_mask(20, phase)
    out[119] = logo()
    out[121] = buttons()
    # The shapes on the balls, for piece codes 1 to 7 as on the grey screens: 160 to 166 for
    # the large cells, 410 to 416 for the small colour ones.
    for first, size in ((160, MARK_SIZES[0]), (410, MARK_SIZES[1])):
        for n, draw in enumerate(SHAPES):
            out[first + n] = mark(size, draw)
    return out


def cursor_strip(pics):
    """Three cells of the large board with the keys' cursor on the middle one, as the game draws
    it: white over the tile's frame and on the pixel inside it where the picture is plain."""
    strip = Picture(3 * 40, 40)
    for n, piece_id in enumerate((144, 146, 145)):
        cell = Picture(40, 40)
        cell.pixels = list(pics[143].pixels)
        piece = pics[piece_id]
        for y in range(38):
            for x in range(38):
                cell.put(x + 1, y + 1, piece.get(x, y))
        if n == 1:
            corner = piece.get(0, 0)
            for y in range(40):
                for x in range(40):
                    outer = x in (0, 39) or y in (0, 39)
                    inner = not outer and (x in (1, 38) or y in (1, 38))
                    if outer or (inner and piece.get(x - 1, y - 1) == corner):
                        cell.put(x, y, WHITE + (255,))
        for y in range(40):
            for x in range(40):
                strip.put(n * 40 + x, y, cell.get(x, y))
    return strip


def help_pictures(pics):
    out = {}
    for n, colour in enumerate(MODE0_BALLS):
        out[f"ball-{n + 1}.png"] = ball(38, colour)
    shapes_row = Picture(7 * 40, 38, TILE_GREY + (255,))
    for n, colour in enumerate(MODE0_BALLS):
        marked = on_ball(on(TILE_GREY, ball(38, colour)), pics[160 + n])
        for y in range(38):
            for x in range(38):
                shapes_row.put(n * 40 + x, y, marked.get(x, y))
    out["shapes-on-balls.png"] = shapes_row
    out["cursor.png"] = cursor_strip(pics)
    out["wild.png"] = wild_ball(38)
    out["bomb.png"] = bomb(38)
    selected = Picture(38, 38)
    sel, red = pics[151], pics[144]
    for i, (s, b) in enumerate(zip(sel.pixels, red.pixels)):
        selected.pixels[i] = b if s[:3] == WHITE else s
    out["selected.png"] = selected
    for n, draw in enumerate(SHAPES):
        out[f"shape-{n + 1}.png"] = shape(18, draw)
    out["shape-wild.png"] = pics[427]
    out["shape-bomb.png"] = shape(18, shape_bomb)
    bar = pics[121]
    for i, name in enumerate(("new", "statistics", "highscores", "options")):
        b = button(bar, i)
        b.pixels = [TILE_GREY + (255,) if p[:3] == BUTTON_KEY else p for p in b.pixels]
        out[f"button-{name}.png"] = scale_up(b, 2)
    logo_pic = pics[119]
    transparent = Picture(logo_pic.width, logo_pic.height)
    transparent.pixels = [(0, 0, 0, 0) if p[:3] == WHITE else p for p in logo_pic.pixels]
    out["logo.png"] = transparent
    return out
