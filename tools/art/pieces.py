"""The coloured pieces: the balls, the wild ball and the bomb."""

import math

from .geometry import bezier, inside_polygon, polyline_distance, star_points
from .light import sphere_light, sphere_normal, unit
from .palette import RAINBOW
from .raster import mix, rasterise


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
    axis = unit(0.62, 0.62, 0.35)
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
