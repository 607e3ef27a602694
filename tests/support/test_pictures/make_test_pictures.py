# Writes the small BMP pictures of the test module (run by hand: python3 make_test_pictures.py).
"""The output files are kept beside this script.

The pixel rules here and in test_resources.h must agree: the tests decode these files and
compare every pixel with the rules.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def picture24_pixel(x, y):
    """(r, g, b) of pixel (x, y) of picture_24.bmp, 5 by 3; row 0 is the top."""
    return (50 * x + 5, 100 * y + 7, 255 - 30 * x - 40 * y)


PALETTE8 = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)]


def picture8_index(x, y):
    """Palette index of pixel (x, y) of picture_8.bmp, 6 by 4."""
    return (x + 2 * y) % 4


def icon32_pixel(x, y):
    """(r, g, b, a) of pixel (x, y) of icon_32.bmp, 16 by 16: blue, fading out to the right."""
    alpha = 255 if x < 8 else (128 if x < 12 else 0)
    return (0, 0, 255, alpha)


def icon24_pixel(x, y):
    """(r, g, b) of icon_24.bmp, 16 by 16: a red square inside a 4-pixel magenta border."""
    inside = 4 <= x < 12 and 4 <= y < 12
    return (255, 0, 0) if inside else (255, 0, 255)


def bmp(width, height, bits, rows, palette=(), top_down=False):
    """A BMP file image with a 40-byte info header; `rows` are byte strings, top row first."""
    stride = (width * bits + 31) // 32 * 4
    data = b"".join(r.ljust(stride, b"\0") for r in (rows if top_down else reversed(rows)))
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    offset = 14 + 40 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, -height if top_down else height, 1, bits, 0,
                       len(data), 2835, 2835, len(palette), 0)
    return header + info + table + data


def write(name, content):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(content)


def main():
    rows = [b"".join(struct.pack("<BBB", *reversed(picture24_pixel(x, y))) for x in range(5))
            for y in range(3)]
    picture24 = bmp(5, 3, 24, rows)
    write("picture_24.bmp", picture24)
    # The same file cut short inside its pixels: the loader must refuse it.
    write("broken.bmp", picture24[:60])

    rows = [bytes(picture8_index(x, y) for x in range(6)) for y in range(4)]
    write("picture_8.bmp", bmp(6, 4, 8, rows, PALETTE8))

    rows = []
    for y in range(16):
        row = b""
        for x in range(16):
            r, g, b, a = icon32_pixel(x, y)
            row += struct.pack("<BBBB", b, g, r, a)
        rows.append(row)
    write("icon_32.bmp", bmp(16, 16, 32, rows, top_down=True))

    rows = [b"".join(struct.pack("<BBB", *reversed(icon24_pixel(x, y))) for x in range(16))
            for y in range(16)]
    write("icon_24.bmp", bmp(16, 16, 24, rows))


if __name__ == "__main__":
    main()
