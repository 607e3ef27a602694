"""The icon, as a picture of any size and as SVG."""

from .light import sphere_light, sphere_normal
from .palette import BLUE, RED, WHITE, YELLOW
from .raster import clamp, mix, rasterise

# A corner of the board with three balls on a diagonal, one geometry for the BMP, the PNGs and
# the SVG, the plate centred in the square and the cells centred on the plate (18 units of plate
# around them). Units: a 256 by 256 square.

ICON_PLATE = (8, 8, 248, 248, 44)            # left, top, right, bottom, corner radius
# The game's own icon resource (the About box shows it) keeps the plate it always had, 8 units
# short on the right and below: what the handheld showed stays as it was.
ICON_PLATE_RESOURCE = (8, 8, 240, 240, 44)
ICON_PLATE_TOP, ICON_PLATE_BOTTOM = (40, 168, 40), (0, 100, 0)
ICON_CELLS = [(26 + 70 * i, 26 + 70 * j, 64) for j in range(3) for i in range(3)]
ICON_BALLS = [((58, 198), 31, RED), ((128, 128), 31, YELLOW), ((198, 58), 31, BLUE)]
ICON_CELL, ICON_CELL_EDGE = (200, 200, 200), (150, 150, 150)  # a cell and its lower right edge


def icon(size, plate=ICON_PLATE):
    """The icon at size x size; the plate centred, or as `plate` says."""
    k = size / 256.0
    left, top, right, bottom, corner = (v * k for v in plate)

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
