#!/usr/bin/env python3
"""Writes the game program's generated pictures into game/shell/app/res:
the program icon (large and small) and the two 9 x 11 list marks (a raised
and a lowered triangle on the mask colour RGB(0, 0, 128)).

Run it again after changing a picture here and commit its output."""

import os
import struct
import sys

MASK = (0, 0, 128)


def bmp24(width, height, pixel):
    """A bottom-up 24-bit BMP file of pixel(x, y) -> (r, g, b)."""
    stride = (width * 3 + 3) & ~3
    rows = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (stride - len(row))
        rows += row
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    file_header = struct.pack("<2sIHHI", b"BM", 14 + len(header) + len(rows), 0, 0, 14 + len(header))
    return file_header + header + rows


def triangle(up):
    """A 9 x 11 mark: a bevelled triangle, point up or down."""
    def pixel(x, y):
        row = y - 2 if up else 8 - y
        if row < 0 or row > 6:
            return MASK
        half = row * 4 // 6
        if abs(x - 4) > half:
            return MASK
        if abs(x - 4) == half or row == 6:
            return (64, 48, 32)
        return (236, 196, 96) if up else (120, 170, 235)
    return bmp24(9, 11, pixel)


def castle(size):
    """The program icon's picture at size x size: a keep under a night sky
    with a pale moon, as (r, g, b, a) rows top to bottom."""
    s = size / 32.0
    out = []
    for y in range(size):
        row = []
        for x in range(size):
            fx, fy = (x + 0.5) / s, (y + 0.5) / s
            # Rounded square background.
            cx, cy = min(max(fx, 4), 28), min(max(fy, 4), 28)
            if (fx - cx) ** 2 + (fy - cy) ** 2 > 16:
                row.append((0, 0, 0, 0))
                continue
            colour = (30 + int(fy * 2), 40 + int(fy * 2), 90 + int(fy * 2))
            if (fx - 23) ** 2 + (fy - 8) ** 2 < 12:
                colour = (240, 232, 190)
            # Stone base.
            if fy >= 24 and 5 <= fx <= 27:
                colour = (150, 140, 125) if int(fy) % 3 else (110, 102, 92)
            # Three storeys, each a white wall under a dark roof.
            for top, half in ((9, 5), (14, 7), (19, 9)):
                if top <= fy < top + 5 and abs(fx - 16) <= half:
                    colour = (35, 35, 45) if fy < top + 2 else (245, 245, 240)
                    if fy >= top + 2 and abs(fx - 16) <= 1 and fy < top + 4:
                        colour = (60, 60, 70)
            if 5 <= fy < 9 and abs(fx - 16) <= 1 + (fy - 5) * 0.5:
                colour = (35, 35, 45)
            row.append(colour + (255,))
        out.append(row)
    return out


def ico(sizes):
    """An icon file holding 32-bit pictures of the given sizes."""
    images = []
    for size in sizes:
        pixels = castle(size)
        xor = bytearray()
        for row in reversed(pixels):
            for r, g, b, a in row:
                xor += bytes((b, g, r, a))
        mask_stride = ((size + 31) // 32) * 4
        mask = bytearray()
        for row in reversed(pixels):
            bits = bytearray(mask_stride)
            for x, (_, _, _, a) in enumerate(row):
                if a == 0:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bits
        header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
        images.append((size, header + xor + mask))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for _, data in images:
        out += data
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    res = os.path.join(here, "..", "app", "res")
    os.makedirs(res, exist_ok=True)
    files = {
        "Valdrimore.ico": ico([32, 16]),
        "ValdrimoreSmall.ico": ico([16]),
        "MarkUp.bmp": triangle(True),
        "MarkDown.bmp": triangle(False),
    }
    for name, data in files.items():
        with open(os.path.join(res, name), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
