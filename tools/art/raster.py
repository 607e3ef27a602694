"""Pictures as lists of pixels: the supersampled canvas, layering and colour mixing."""

SUPERSAMPLE = 8          # samples per pixel along each axis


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


def scale_up(pic, k):
    out = Picture(pic.width * k, pic.height * k)
    for y in range(out.height):
        for x in range(out.width):
            out.put(x, y, pic.get(x // k, y // k))
    return out


def mix(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t)
