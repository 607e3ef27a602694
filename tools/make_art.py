#!/usr/bin/env python3
"""Draws every picture of Dravik and writes it as a BMP, PNG or SVG file; takes no arguments."""

import math
import struct
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ART = ROOT / "resources" / "art"
HELP = ROOT / "resources" / "data" / "help"
ICONS = ROOT / "resources" / "icons"

SUPERSAMPLE = 8          # samples per pixel along each axis
TILE_GREY = (192, 192, 192)
WHITE = (255, 255, 255)
FRAME_LIGHT = (128, 128, 128)   # top and left line of a cell
FRAME_DARK = (0, 0, 0)          # bottom and right line: the cell's shadow
GROW_KEY = (0, 255, 0)          # transparent inside the grow masks
SELECTION_RED = (214, 24, 24)
BUTTON_KEY = (255, 0, 255)      # transparent in the command bar's pictures
LOGO_OUTLINE = (34, 18, 8)
INK = (0, 0, 0)                 # the grey screens' shapes


def _unit(x, y, z):
    n = math.sqrt(x * x + y * y + z * z)
    return (x / n, y / n, z / n)


# One light for everything: from the upper left, a little in front of the board.
LIGHT = _unit(-0.55, -0.65, 0.55)
HALF = _unit(LIGHT[0], LIGHT[1], LIGHT[2] + 1.0)  # half-way between light and eye

# Ball colours. A player with red-green colour blindness sees red, green and yellow as one
# yellowish family and blue, magenta and cyan as one bluish family, so within each family the
# lightness (77 R + 150 G + 29 B) / 256 lies far apart: red 87, green 159, yellow 210; blue 70,
# magenta 127, cyan 163; black 45.
RED = (222, 30, 24)
BLUE = (34, 60, 225)
GREEN = (76, 222, 56)
YELLOW = (255, 222, 30)
CYAN = (40, 214, 232)
MAGENTA = (222, 60, 222)
BLACK = (44, 44, 54)
MODE0_BALLS = [RED, BLUE, GREEN, YELLOW, CYAN, MAGENTA, BLACK]
MODE1_BALLS = [RED, BLUE, GREEN, MAGENTA, YELLOW, CYAN, BLACK]
RAINBOW = [(226, 30, 30), (250, 140, 20), (250, 226, 30), (46, 190, 50), (40, 96, 236),
           (176, 84, 236)]


# ---------------------------------------------------------------------------------------------
# Pictures as lists of pixels, and the files that hold them.

class Picture:
    """A width by height picture of (red, green, blue, alpha) pixels, 0 to 255, straight alpha."""

    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.width = width
        self.height = height
        self.pixels = [fill] * (width * height)

    def get(self, x, y):
        return self.pixels[y * self.width + x]

    def put(self, x, y, colour):
        self.pixels[y * self.width + x] = colour


def clamp(v):
    return 0 if v < 0 else 255 if v > 255 else int(round(v))


def rasterise(width, height, shade, ss=SUPERSAMPLE):
    """Samples shade(x, y) -> (r, g, b) or None at ss * ss points a pixel; coverage is alpha."""
    pic = Picture(width, height)
    offsets = [(i + 0.5) / ss for i in range(ss)]
    total = ss * ss
    for py in range(height):
        for px in range(width):
            r = g = b = 0.0
            n = 0
            for oy in offsets:
                y = py + oy
                for ox in offsets:
                    c = shade(px + ox, y)
                    if c is not None:
                        r += c[0]
                        g += c[1]
                        b += c[2]
                        n += 1
            if n:
                pic.put(px, py, (clamp(r / n), clamp(g / n), clamp(b / n),
                                 clamp(255.0 * n / total)))
    return pic


def over(top, bottom):
    """Lays `top` over `bottom` (same size) by top's alpha; the result is opaque where bottom is."""
    out = Picture(top.width, top.height)
    for i, (t, b) in enumerate(zip(top.pixels, bottom.pixels)):
        a = t[3] / 255.0
        out.pixels[i] = (clamp(t[0] * a + b[0] * (1 - a)), clamp(t[1] * a + b[1] * (1 - a)),
                         clamp(t[2] * a + b[2] * (1 - a)), max(t[3], b[3]))
    return out


def flat(width, height, colour):
    return Picture(width, height, (colour[0], colour[1], colour[2], 255))


def on(colour, pic):
    return over(pic, flat(pic.width, pic.height, colour))


def bmp_bytes(pic, alpha=False):
    """A bottom-up BMP with a BITMAPINFOHEADER: 24 bits, or 32 bits whose fourth byte is alpha."""
    bpp = 32 if alpha else 24
    stride = (pic.width * bpp // 8 + 3) // 4 * 4
    rows = []
    for y in range(pic.height - 1, -1, -1):
        row = bytearray()
        for x in range(pic.width):
            r, g, b, a = pic.get(x, y)
            row += bytes((b, g, r, a)) if alpha else bytes((b, g, r))
        row += bytes(stride - len(row))
        rows.append(bytes(row))
    data = b"".join(rows)
    header = struct.pack("<IiiHHIIiiII", 40, pic.width, pic.height, 1, bpp, 0, len(data),
                         2835, 2835, 0, 0)
    return struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 14 + 40) + header + data


def png_bytes(pic):
    """An 8-bit RGBA PNG, every row unfiltered, compressed the same way every run."""
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    raw = bytearray()
    for y in range(pic.height):
        raw.append(0)
        for x in range(pic.width):
            raw += bytes(pic.get(x, y))
    ihdr = struct.pack(">IIBBBBB", pic.width, pic.height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def scale_up(pic, k):
    out = Picture(pic.width * k, pic.height * k)
    for y in range(out.height):
        for x in range(out.width):
            out.put(x, y, pic.get(x // k, y // k))
    return out


# ---------------------------------------------------------------------------------------------
# Shapes: small geometry helpers in pixel coordinates.

def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    ex, ey = px - (ax + t * dx), py - (ay + t * dy)
    return math.sqrt(ex * ex + ey * ey)


def polyline_distance(px, py, points):
    return min(segment_distance(px, py, *points[i], *points[i + 1])
               for i in range(len(points) - 1))


def bezier(p0, p1, p2, p3, steps=16):
    """A cubic Bézier curve as a polyline."""
    out = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        w0, w1, w2, w3 = u * u * u, 3 * u * u * t, 3 * u * t * t, t ** 3
        out.append((w0 * p0[0] + w1 * p1[0] + w2 * p2[0] + w3 * p3[0],
                    w0 * p0[1] + w1 * p1[1] + w2 * p2[1] + w3 * p3[1]))
    return out


def arc(cx, cy, rx, ry, start, end, steps=24):
    """An elliptical arc from angle `start` to `end` (degrees, y downwards) as a polyline."""
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + ry * math.sin(math.radians(start + (end - start) * i / steps)))
            for i in range(steps + 1)]


def inside_polygon(px, py, points):
    inside = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def star_points(cx, cy, outer, inner, count=5, turn=-90.0):
    pts = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + 180.0 * i / count)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def mix(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t)


def sphere_light(nx, ny, nz, base, gloss=40, shine=0.85, ambient=0.25):
    """A lit sphere's colour at normal (nx, ny, nz): diffuse and ambient on `base`, a white
    highlight towards the light and a little light thrown back from the lower right."""
    facing = nx * LIGHT[0] + ny * LIGHT[1] + nz * LIGHT[2]
    diffuse = max(0.0, (facing + 0.45) / 1.45)  # wrapped: the shadow side stays coloured
    bounce = max(0.0, -nx * LIGHT[0] - ny * LIGHT[1]) * 0.30 * (1 - nz)
    half = max(0.0, nx * HALF[0] + ny * HALF[1] + nz * HALF[2])
    gleam = half ** gloss * shine + half ** 6 * 0.08
    k = ambient + 0.95 * diffuse + bounce
    rim = 0.86 + 0.14 * nz  # the edge turns away from the eye and darkens
    c = (base[0] * k * rim, base[1] * k * rim, base[2] * k * rim)
    return mix(c, (255, 255, 250), min(1.0, gleam))


def sphere_normal(x, y, cx, cy, r):
    dx, dy = (x - cx) / r, (y - cy) / r
    d2 = dx * dx + dy * dy
    if d2 > 1.0:
        return None
    return dx, dy, math.sqrt(1.0 - d2)


# ---------------------------------------------------------------------------------------------
# The board: tiles, grow masks and the selection.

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


# ---------------------------------------------------------------------------------------------
# The coloured pieces.

def ball_radius(size):
    return size / 2 - (1.4 if size > 24 else 1.0)


def ball(size, base):
    c, r = size / 2, ball_radius(size)

    def shade(x, y):
        n = sphere_normal(x, y, c, c, r)
        return None if n is None else sphere_light(*n, base)
    return rasterise(size, size, shade)


def wild_ball(size):
    """A ball with rainbow stripes that follow its curve, running from upper right to lower left."""
    c, r = size / 2, ball_radius(size)
    axis = _unit(0.62, 0.62, 0.35)
    low = -math.hypot(axis[0], axis[1])  # the least n . axis on the visible half
    bands = len(RAINBOW)

    def shade(x, y):
        n = sphere_normal(x, y, c, c, r)
        if n is None:
            return None
        t = (n[0] * axis[0] + n[1] * axis[1] + n[2] * axis[2] - low) / (1.0 - low)
        band = max(0, min(bands - 1, int(t * bands)))
        return sphere_light(*n, RAINBOW[band])
    return rasterise(size, size, shade)


def bomb(size):
    """A dark round bomb with a metal cap, a fuse and a spark at its upper right."""
    s = size / 38.0
    bx, by, br = 16.0 * s, 22.3 * s, 13.6 * s
    cap_at = (25.4 * s, 12.6 * s)
    fuse = bezier((26.6 * s, 11.3 * s), (28.5 * s, 7.8 * s), (30.0 * s, 10.0 * s),
                  (31.0 * s, 7.0 * s))
    spark = (31.0 * s, 7.0 * s)
    cap_half_w, cap_half_h = 3.6 * s + 0.4, 2.6 * s + 0.4
    # The cap's axis points from the body's centre to the cap.
    ax, ay = cap_at[0] - bx, cap_at[1] - by
    al = math.hypot(ax, ay)
    ax, ay = ax / al, ay / al
    fuse_w = max(1.1, 1.5 * s)
    rays = star_points(spark[0], spark[1], 5.2 * s + 0.8, 1.8 * s + 0.4, count=8, turn=-90)

    def shade(x, y):
        d = math.hypot(x - spark[0], y - spark[1])
        if d < 1.6 * s + 0.5:
            return (255, 250, 200)
        if inside_polygon(x, y, rays):
            return mix((255, 214, 40), (240, 90, 10), min(1.0, d / (5.2 * s + 0.8)))
        if polyline_distance(x, y, fuse) <= fuse_w / 2:
            return (196, 160, 110)
        # The cap: a short cylinder standing on the body, seen from the side.
        u = (x - cap_at[0]) * ax + (y - cap_at[1]) * ay
        v = -(x - cap_at[0]) * ay + (y - cap_at[1]) * ax
        if abs(u) <= cap_half_h and abs(v) <= cap_half_w:
            t = (v / cap_half_w + 1) / 2
            grey = 70 + 120 * (1 - t) ** 1.5
            return (grey, grey, grey + 8)
        n = sphere_normal(x, y, bx, by, br)
        if n is None:
            return None
        return sphere_light(*n, (52, 52, 66), gloss=28, shine=0.75, ambient=0.32)
    return rasterise(size, size, shade)


# ---------------------------------------------------------------------------------------------
# The black-and-white pieces for grey screens, each a clear silhouette at 18 pixels.


def heart_inside(x, y, cx, cy, k):
    u, v = (x - cx) / k, -(y - cy) / k + 0.15
    return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0


def shape_star(x, y, s):
    return INK if inside_polygon(x, y, star_points(s / 2, s / 2 + 0.5 * s / 18, 0.43 * s,
                                                    0.19 * s)) else None


def shape_ball(x, y, s):
    n = sphere_normal(x, y, s / 2, s / 2, 0.41 * s)
    if n is None:
        return None
    v = sphere_light(*n, (40, 40, 40), gloss=14, shine=1.0, ambient=0.4)[0]
    return (v, v, v)


def shape_heart(x, y, s):
    return INK if heart_inside(x, y, s / 2, s / 2, 0.315 * s) else None


def shape_cross(x, y, s):
    c, arm, half = s / 2, 0.40 * s, 0.13 * s
    dx, dy = abs(x - c), abs(y - c)
    return INK if (dx <= half and dy <= arm) or (dy <= half and dx <= arm) else None


def shape_diamond(x, y, s):
    c = s / 2
    d = abs(x - c) / (0.32 * s) + abs(y - c) / (0.43 * s)
    return INK if d <= 1 else None


def shape_crescent(x, y, s):
    c = s / 2
    r1, r2 = 0.41 * s, 0.34 * s
    if (x - c) ** 2 + (y - c) ** 2 > r1 * r1:
        return None
    if (x - c - 0.20 * s) ** 2 + (y - c + 0.11 * s) ** 2 <= r2 * r2:
        return None
    return INK


def shape_cone(x, y, s):
    apex_y, base_y, half = 0.09 * s, 0.79 * s, 0.34 * s
    c = s / 2
    ry = 0.12 * s
    in_base = ((x - c) / half) ** 2 + ((y - base_y) / ry) ** 2 <= 1
    t = (y - apex_y) / (base_y - apex_y)
    in_side = 0 <= t <= 1 and abs(x - c) <= half * t
    if not (in_base or in_side):
        return None
    # Black, with one soft highlight down its left flank where the light falls.
    u = (x - c) / (half * max(0.05, min(1.0, t))) if in_side and not in_base else (x - c) / half
    return (140, 140, 140) if -0.78 <= u <= -0.32 and y < base_y else INK


def shape_face(x, y, s):
    c, r = s / 2, 0.46 * s
    d = math.hypot(x - c, y - c)
    if d > r:
        return None
    if d > r - max(1.1, 0.07 * s):
        return INK
    for ex in (c - 0.16 * s, c + 0.16 * s):
        if math.hypot(x - ex, y - (c - 0.12 * s)) <= 0.075 * s + 0.2:
            return INK
    smile = arc(c, c + 0.02 * s, 0.25 * s, 0.22 * s, 20, 160, steps=16)
    if polyline_distance(x, y, smile) <= max(0.65, 0.045 * s):
        return INK
    return (255, 255, 255)


FUSE_AND_SPARK = ["..#...#",   # the grey bomb's fuse and spark, from column 11, row 0
                  "....#..",
                  "...###.",
                  "..#.#..",
                  ".#....#"]


def shape_bomb(x, y, s):
    k = s / 18.0
    # Drawn smooth, the fuse and spark would melt into a grey smudge at this size: they are
    # placed pixel by pixel.
    col, row = int((x - 11 * k) / k), int(y / k)
    if 0 <= row < 5 and 0 <= col < 7 and x >= 11 * k:
        return INK if FUSE_AND_SPARK[row][col] == "#" else None
    if math.hypot(x - 11.4 * k, y - 6.9 * k) <= 1.7 * k:
        return (96, 96, 96)
    n = sphere_normal(x, y, 7.6 * k, 11.0 * k, 6.3 * k)
    if n is None:
        return None
    v = sphere_light(*n, (30, 30, 30), gloss=14, shine=0.9, ambient=0.4)[0]
    return (v, v, v)


SHAPES = [shape_star, shape_ball, shape_heart, shape_cross, shape_diamond, shape_crescent,
          shape_cone]


def shape(size, draw):
    return rasterise(size, size, lambda x, y: draw(x, y, size))


# ---------------------------------------------------------------------------------------------
# The title logo: "Dravik" in rounded strokes with a dark outline, the i dotted with a ball.

LOGO_W, LOGO_H = 137, 48
STROKE = 6.4
OUTLINE = 1.7
SLANT = 0.16   # italic: x moves right by this much per pixel upwards


def logo_strokes():
    top, xh, base = 8.0, 20.0, 39.0
    strokes = []
    # D
    x = 7.0
    strokes.append([(x, top), (x, base)])
    strokes.append([(x, top), (x + 8, top)] + arc(x + 8, (top + base) / 2, 13.5, (base - top) / 2,
                                                    -90, 90)[0:] + [(x, base)])
    # r
    x = 35.0
    strokes.append([(x, xh), (x, base)])
    strokes.append(bezier((x, 30.0), (x + 0.5, 21.5), (x + 6.0, xh), (x + 11.0, xh + 0.5)))
    # a
    x = 60.0
    strokes.append(arc(x, (xh + base) / 2, 9.0, (base - xh) / 2, 0, 360, steps=40))
    strokes.append([(x + 9.0, xh), (x + 9.0, base)])
    # v
    x = 78.0
    strokes.append([(x, xh), (x + 8.0, base), (x + 16.0, xh)])
    # i (its dot is the ball, drawn apart)
    x = 102.5
    strokes.append([(x, xh), (x, base)])
    # k
    x = 112.0
    strokes.append([(x, top - 1.0), (x, base)])
    strokes.append([(x + 13.0, xh), (x + 1.0, 31.0)])
    strokes.append([(x + 5.5, 27.5), (x + 13.5, base)])
    return strokes, (102.5, 11.5, 4.3), (top, base)


def logo():
    strokes, dot, (top, base) = logo_strokes()
    half = STROKE / 2
    dx, dy, dr = dot
    dx += SLANT * (base - dy)
    sheared = lambda x, y: (x + SLANT * (base - y), y)

    # Bounding boxes of the strokes, so that most samples test only a few of them.
    boxes = []
    for pts in strokes:
        xs = [sheared(*p)[0] for p in pts]
        ys = [p[1] for p in pts]
        m = half + OUTLINE + 1
        boxes.append((min(xs) - m, min(ys) - m, max(xs) + m, max(ys) + m))

    def stroke_distance(x, y):
        # Undo the slant: the letters are drawn upright and then leaned over.
        ux = x - SLANT * (base - y)
        best = 99.0
        for pts, (x0, y0, x1, y1) in zip(strokes, boxes):
            if x0 <= x <= x1 and y0 <= y <= y1:
                best = min(best, polyline_distance(ux, y, pts))
        return best

    def letter(x, y):
        d = stroke_distance(x, y)
        bd = math.hypot(x - dx, y - dy)
        if bd <= dr:
            n = sphere_normal(x, y, dx, dy, dr)
            return sphere_light(*n, RED, gloss=30)
        if bd <= dr + OUTLINE:
            return LOGO_OUTLINE
        if d <= half:
            # Gold, lighter at the top, with a bright band where the light catches the stroke.
            t = max(0.0, min(1.0, (y - top) / (base - top)))
            c = mix((255, 240, 120), (236, 128, 18), t)
            return c
        if d <= half + OUTLINE:
            return LOGO_OUTLINE
        return None

    def shadow(x, y):
        return letter(x - 1.6, y - 1.6) is not None

    def shade(x, y):
        c = letter(x, y)
        if c is not None:
            return c
        if shadow(x, y):
            return (0, 40, 0)
        return None

    cover = rasterise(LOGO_W, LOGO_H, shade)
    # White is transparent: a pixel is either opaque with the colour of the shape's samples or
    # pure white, so no light fringe blends into the transparent colour.
    pic = Picture(LOGO_W, LOGO_H)
    for i, p in enumerate(cover.pixels):
        if p[3] >= 128:
            rgb = (p[0], p[1], p[2])
            if rgb == WHITE:
                rgb = (254, 254, 254)
            pic.pixels[i] = rgb + (255,)
        else:
            pic.pixels[i] = WHITE + (255,)
    return pic


# ---------------------------------------------------------------------------------------------
# The four command bar pictures, 16 by 16 each, drawn pixel by pixel: at this size every pixel
# is placed by hand. '.' is the transparent magenta.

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


# ---------------------------------------------------------------------------------------------
# The icon: a corner of the board with three balls on a diagonal, one geometry for the BMP, the
# PNGs and the SVG. Units: a 256 by 256 square.

ICON_PLATE = (8, 8, 240, 240, 44)            # left, top, right, bottom, corner radius
ICON_PLATE_TOP, ICON_PLATE_BOTTOM = (40, 168, 40), (0, 100, 0)
ICON_CELLS = [(26 + 70 * i, 26 + 70 * j, 64) for j in range(3) for i in range(3)]
ICON_BALLS = [((58, 198), 31, RED), ((128, 128), 31, YELLOW), ((198, 58), 31, BLUE)]
ICON_CELL, ICON_CELL_EDGE = (200, 200, 200), (150, 150, 150)  # a cell and its lower right edge


def icon(size):
    k = size / 256.0
    left, top, right, bottom, corner = (v * k for v in ICON_PLATE)

    def in_rounded(x, y, l, t, r, b, c):
        qx = min(max(x, l + c), r - c)
        qy = min(max(y, t + c), b - c)
        return (x - qx) ** 2 + (y - qy) ** 2 <= c * c

    def shade(x, y):
        for (cx, cy), r, base in ICON_BALLS:
            n = sphere_normal(x, y, cx * k, cy * k, r * k)
            if n is not None:
                return sphere_light(*n, base)
        for cl, ct, cs in ICON_CELLS:
            if cl * k <= x <= (cl + cs) * k and ct * k <= y <= (ct + cs) * k:
                edge = 6 * k
                return ICON_CELL_EDGE if x > (cl + cs) * k - edge or y > (ct + cs) * k - edge \
                    else ICON_CELL
        if in_rounded(x, y, left, top, right, bottom, corner):
            return mix(ICON_PLATE_TOP, ICON_PLATE_BOTTOM, (y - top) / (bottom - top))
        return None
    return rasterise(size, size, shade, ss=8 if size <= 64 else 4)


def icon_svg():
    """The icon's geometry as SVG, the balls lit by radial gradients from the upper left."""
    l, t, r, b, c = ICON_PLATE
    hexc = lambda col: "#%02x%02x%02x" % tuple(clamp(v) for v in col)
    lines = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
        "  <title>Dravik</title>",
        "  <defs>",
        '    <linearGradient id="plate" x1="0" y1="0" x2="0" y2="1">',
        f'      <stop offset="0" stop-color="{hexc(ICON_PLATE_TOP)}"/>',
        f'      <stop offset="1" stop-color="{hexc(ICON_PLATE_BOTTOM)}"/>',
        "    </linearGradient>",
    ]
    for i, (_, _, base) in enumerate(ICON_BALLS):
        dark = tuple(v * 0.35 for v in base)
        lines += [
            f'    <radialGradient id="ball{i}" cx="0.5" cy="0.5" r="0.5" fx="0.3" fy="0.27">',
            '      <stop offset="0" stop-color="#fffffa"/>',
            f'      <stop offset="0.18" stop-color="{hexc(mix(base, WHITE, 0.25))}"/>',
            f'      <stop offset="0.6" stop-color="{hexc(base)}"/>',
            f'      <stop offset="1" stop-color="{hexc(dark)}"/>',
            "    </radialGradient>",
        ]
    lines.append("  </defs>")
    lines.append(f'  <rect x="{l}" y="{t}" width="{r - l}" height="{b - t}" rx="{c}" '
                 'fill="url(#plate)"/>')
    for cl, ct, cs in ICON_CELLS:
        lines.append(f'  <rect x="{cl}" y="{ct}" width="{cs}" height="{cs}" '
                     f'fill="{hexc(ICON_CELL_EDGE)}"/>')
        lines.append(f'  <rect x="{cl}" y="{ct}" width="{cs - 6}" height="{cs - 6}" '
                     f'fill="{hexc(ICON_CELL)}"/>')
    for i, ((cx, cy), rad, _) in enumerate(ICON_BALLS):
        lines.append(f'  <circle cx="{cx}" cy="{cy}" r="{rad}" fill="url(#ball{i})"/>')
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------------------------------------
# Everything the game and its help use, by file.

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
    return out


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
    for first, last in ((144, 150), (401, 409), (420, 428)):
        ids = list(range(first, last + 1)) + ([158, 159] if first == 144 else [])
        assert len({tuple(pics[i].pixels) for i in ids}) == len(ids), f"two alike from {first}"


def help_pictures(pics):
    out = {}
    for n, colour in enumerate(MODE0_BALLS):
        out[f"ball-{n + 1}.png"] = ball(38, colour)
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


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)


def main():
    pics = board_pictures()
    check(pics)
    for i, pic in sorted(pics.items()):
        write(ART / f"{i}.bmp", bmp_bytes(pic))
    write(ART / "icon-105.bmp", bmp_bytes(icon(32), alpha=True))
    for name, pic in help_pictures(pics).items():
        write(HELP / name, png_bytes(pic))
    for size in (16, 32, 48, 64, 128, 256):
        write(ICONS / f"dravik-{size}.png", png_bytes(icon(size)))
    write(ICONS / "dravik.svg", icon_svg().encode("ascii"))


if __name__ == "__main__":
    main()
