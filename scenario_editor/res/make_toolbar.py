#!/usr/bin/env python3
"""Draws the scenario editor's toolbar bitmap (toolbar.bmp: 20 buttons of
16 x 15 pixels, 24-bit). Run from this folder; the output is checked in."""
import struct

W, H, N = 16, 15, 20
GREY = (192, 192, 192)
img = [[GREY] * (W * N) for _ in range(H)]


def px(b, x, y, c):
    if 0 <= x < W and 0 <= y < H:
        img[y][b * W + x] = c


def rect(b, x0, y0, x1, y1, c, fill=None):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            edge = x in (x0, x1) or y in (y0, y1)
            if edge:
                px(b, x, y, c)
            elif fill:
                px(b, x, y, fill)


def line(b, x0, y0, x1, y1, c):
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(n + 1):
        px(b, round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)


def pattern(b, rows, colours, ox=0, oy=0):
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch in colours:
                px(b, ox + x, oy + y, colours[ch])


K, Wt, B, R, G, Y, O, N_ = (0, 0, 0), (255, 255, 255), (0, 0, 160), (200, 0, 0), (0, 150, 0), (240, 220, 0), (230, 130, 0), (0, 0, 96)

def page(b, ox=3, oy=1):
    rect(b, ox, oy, ox + 8, oy + 11, K, Wt)

# 0 new, 1 open, 2 save
page(0)
rect(1, 1, 5, 13, 12, K, Y); line(1, 1, 5, 5, 2, K); line(1, 5, 2, 7, 4, K)
rect(2, 2, 1, 13, 13, K, B); rect(2, 4, 2, 11, 6, K, Wt); rect(2, 5, 9, 10, 13, K, GREY)
# 3 cut, 4 copy, 5 paste
line(3, 4, 1, 9, 9, K); line(3, 11, 1, 6, 9, K); rect(3, 3, 9, 6, 12, K); rect(3, 9, 9, 12, 12, K)
page(4, 2, 1); page(4, 6, 3)
rect(5, 2, 2, 12, 13, K, O); rect(5, 5, 1, 9, 3, K, GREY); page(5, 6, 5)
# 6 find, 7 find down, 8 find up: a magnifier, with an arrow
for b in (6, 7, 8):
    rect(b, 2, 1, 8, 7, K, (200, 230, 255)); line(b, 8, 8, 11, 11, K); line(b, 9, 8, 12, 11, K)
pattern(7, ["#####", " ### ", "  #  "], {"#": B}, 10, 10)
pattern(8, ["  #  ", " ### ", "#####"], {"#": B}, 10, 10)
# 9 zoom up, 10 zoom down
for b in (9, 10):
    rect(b, 2, 2, 10, 10, K, Wt); line(b, 10, 10, 13, 13, K)
    line(b, 4, 6, 8, 6, K)
line(9, 6, 4, 6, 8, K)
# 11-14 seasons
for b, c in ((11, (255, 170, 200)), (12, (0, 170, 60)), (13, (220, 110, 0)), (14, (240, 240, 255))):
    rect(b, 2, 2, 13, 12, K, c)
# 15 labels: "A"
pattern(15, ["  #  ", " # # ", "#   #", "#####", "#   #", "#   #"], {"#": K}, 5, 4)
# 16 row up, 17 row down
pattern(16, ["    #    ", "   ###   ", "  #####  ", " ####### ", "   ###   ", "   ###   ", "   ###   "], {"#": G}, 3, 3)
pattern(17, ["   ###   ", "   ###   ", "   ###   ", " ####### ", "  #####  ", "   ###   ", "    #    "], {"#": G}, 3, 4)
# 18 help "?", 19 about "i"
pattern(18, [" ### ", "#   #", "    #", "   # ", "  #  ", "  #  ", "     ", "  #  "], {"#": B}, 5, 3)
pattern(19, ["  #  ", "     ", " ##  ", "  #  ", "  #  ", "  #  ", " ### "], {"#": B}, 5, 4)

row = (W * N * 3 + 3) & ~3
data = bytearray()
for y in reversed(range(H)):
    line_bytes = bytearray()
    for r, g, b in img[y]:
        line_bytes += bytes((b, g, r))
    line_bytes += bytes(row - len(line_bytes))
    data += line_bytes
header = struct.pack('<IiiHHIIiiII', 40, W * N, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
with open('toolbar.bmp', 'wb') as f:
    f.write(b'BM' + struct.pack('<IHHI', 14 + len(header) + len(data), 0, 0, 14 + len(header)) + header + data)
