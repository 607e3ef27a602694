"""The title logo: "Dravik" in rounded strokes with a dark outline, the i dotted with a ball."""

import math

from .geometry import arc, bezier, polyline_distance
from .light import sphere_light, sphere_normal
from .palette import LOGO_OUTLINE, RED, WHITE
from .raster import Picture, mix, rasterise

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
