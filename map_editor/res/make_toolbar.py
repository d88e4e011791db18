#!/usr/bin/env python3
"""Draws the province-map editor's toolbar bitmap (toolbar.bmp: 14 buttons of
16 x 15 pixels, 24-bit), one for each command of the toolbar in order. Run
from this folder; the output is checked in."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts'))
from toolbar_icons import K, Strip, Wt  # noqa: E402

TRUNK = (128, 64, 0)

# A tree in the season's colours: its crown, and a few dots of blossom,
# fruit or snow on it.
CROWN = [
    "    #####   ",
    "  ##.....## ",
    " #........# ",
    "#..........#",
    "#..........#",
    "#..........#",
    " #........# ",
    "  ##....##  ",
    "    ####    ",
]


def tree(s, b, crown, dots=None, dot_colour=None):
    s.pattern(b, CROWN, {"#": K, ".": crown}, 2, 0)
    s.rect(b, 6, 8, 9, 14, K, TRUNK)
    s.line(b, 3, 14, 12, 14, K)
    for x, y in dots or ():
        s.px(b, x, y, dot_colour)


s = Strip(14)
s.file_and_clipboard()
s.zoom(6, True)
s.zoom(7, False)
# 8 spring: blossom, 9 summer: deep green, 10 autumn: red and orange leaves,
# 11 winter: snow on bare branches.
tree(s, 8, (255, 176, 208), [(5, 3), (9, 2), (11, 5), (6, 6), (9, 5)], (255, 255, 255))
tree(s, 9, (0, 160, 48), [(5, 3), (10, 4), (7, 6)], (0, 96, 0))
tree(s, 10, (232, 120, 0), [(5, 3), (9, 2), (11, 5), (6, 6), (9, 5)], (200, 0, 0))
tree(s, 11, Wt, [(5, 3), (9, 2), (11, 5), (6, 6), (9, 5)], (96, 160, 224))
s.help(12)
s.about(13)
s.write('toolbar.bmp')
