#!/usr/bin/env python3
"""Draws the province-map editor's program icon (Mapwright.ico) and its grab
cursor (grab.cur). Run from this folder; the outputs are checked in."""
import struct


def icon_bytes(pixels, size=32):
    """pixels: rows top to bottom of (r, g, b, a)."""
    xor = bytearray()
    for row in reversed(pixels):
        for r, g, b, a in row:
            xor += bytes((b, g, r, a))
    mask_row = ((size + 31) // 32) * 4
    andm = bytearray()
    for row in reversed(pixels):
        bits = bytearray(mask_row)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        andm += bits
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, len(xor) + len(andm), 0, 0, 0, 0)
    image = header + xor + andm
    return struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(image), 22) + image


def cursor_bytes(shape, hotspot, size=32):
    """shape: rows of ' ' (transparent), '#' (black), '.' (white)."""
    mask_row = 4
    xor = bytearray()
    andm = bytearray()
    for row in reversed(shape):
        xb = bytearray(mask_row)
        ab = bytearray(mask_row)
        for x, c in enumerate(row.ljust(size)):
            bit = 0x80 >> (x % 8)
            if c == ' ':
                ab[x // 8] |= bit
            elif c == '.':
                xb[x // 8] |= bit
        xor += xb
        andm += ab
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 1, 0, len(xor) + len(andm), 0, 0, 2, 0)
    image = header + palette + xor + andm
    return (struct.pack('<HHH', 0, 2, 1)
            + struct.pack('<BBBBHHII', size, size, 0, 0, hotspot[0], hotspot[1], len(image), 22) + image)


def draw_icon():
    size = 32
    sea = (40, 96, 176, 255)
    land = (96, 160, 72, 255)
    high = (176, 144, 88, 255)
    border = (200, 32, 32, 255)
    frame = (24, 24, 24, 255)
    px = [[sea for _ in range(size)] for _ in range(size)]
    # An island: points inside two overlapping ellipses.
    for y in range(size):
        for x in range(size):
            a = ((x - 13) / 10.0) ** 2 + ((y - 17) / 12.0) ** 2
            b = ((x - 21) / 8.0) ** 2 + ((y - 10) / 7.0) ** 2
            if a <= 1.0 or b <= 1.0:
                px[y][x] = land
            if ((x - 15) / 5.0) ** 2 + ((y - 16) / 5.0) ** 2 <= 1.0:
                px[y][x] = high
    # A province border across the island.
    for y in range(4, 29):
        x = 9 + (y * 5) // 11
        if px[y][x] in (land, high):
            px[y][x] = border
    for i in range(size):
        px[0][i] = px[size - 1][i] = px[i][0] = px[i][size - 1] = frame
    return px


GRAB = [
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "           ## ## ##",
    "          #..#..#..##",
    "          #........#.#",
    "         ##.........#",
    "        #.#.........#",
    "        #...........#",
    "        #..........#",
    "         #.........#",
    "          #........#",
    "          #.......#",
    "           #......#",
    "           #......#",
    "           ########",
]

if __name__ == '__main__':
    with open('Mapwright.ico', 'wb') as f:
        f.write(icon_bytes(draw_icon()))
    shape = [r for r in GRAB] + [''] * (32 - len(GRAB))
    with open('grab.cur', 'wb') as f:
        f.write(cursor_bytes(shape, (15, 14)))
