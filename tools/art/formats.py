"""The files that hold pictures: bottom-up BMP and 8-bit RGBA PNG, the same bytes every run."""

import struct
import zlib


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
