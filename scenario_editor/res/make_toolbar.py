#!/usr/bin/env python3
"""Draws the scenario editor's toolbar bitmap (toolbar.bmp: 20 buttons of
16 x 15 pixels, 24-bit). Run from this folder; the output is checked in."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts'))
from toolbar_icons import B, G, K, Strip  # noqa: E402

s = Strip(20)
s.file_and_clipboard()
# 6 find, 7 find down, 8 find up: a magnifier, with an arrow
for b in (6, 7, 8):
    s.rect(b, 2, 1, 8, 7, K, (200, 230, 255)); s.line(b, 8, 8, 11, 11, K); s.line(b, 9, 8, 12, 11, K)
s.pattern(7, ["#####", " ### ", "  #  "], {"#": B}, 10, 10)
s.pattern(8, ["  #  ", " ### ", "#####"], {"#": B}, 10, 10)
# 9 zoom up, 10 zoom down
s.zoom(9, True)
s.zoom(10, False)
# 11-14 seasons
for b, c in ((11, (255, 170, 200)), (12, (0, 170, 60)), (13, (220, 110, 0)), (14, (240, 240, 255))):
    s.rect(b, 2, 2, 13, 12, K, c)
# 15 labels: "A"
s.pattern(15, ["  #  ", " # # ", "#   #", "#####", "#   #", "#   #"], {"#": K}, 5, 4)
# 16 row up, 17 row down
s.pattern(16, ["    #    ", "   ###   ", "  #####  ", " ####### ", "   ###   ", "   ###   ", "   ###   "], {"#": G}, 3, 3)
s.pattern(17, ["   ###   ", "   ###   ", "   ###   ", " ####### ", "  #####  ", "   ###   ", "    #    "], {"#": G}, 3, 4)
# 18 help "?", 19 about "i"
s.help(18)
s.about(19)
s.write('toolbar.bmp')
