"""The black-and-white pieces for grey screens, each a clear silhouette at 18 pixels."""

import math

from .geometry import arc, inside_polygon, polyline_distance, star_points
from .light import sphere_light, sphere_normal
from .palette import INK
from .raster import rasterise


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
