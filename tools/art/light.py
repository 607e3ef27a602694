"""The one light that shines on every ball, and the colour of a lit sphere."""

import math

from .raster import mix


def unit(x, y, z):
    n = math.sqrt(x * x + y * y + z * z)
    return (x / n, y / n, z / n)


# One light for everything: from the upper left, a little in front of the board.
LIGHT = unit(-0.55, -0.65, 0.55)
HALF = unit(LIGHT[0], LIGHT[1], LIGHT[2] + 1.0)  # half-way between light and eye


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
