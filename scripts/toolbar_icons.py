"""The editors' toolbar bitmaps: a strip of 16 x 15 buttons, 24-bit, on the
button grey (192, 192, 192) that the toolbar shows transparent. The drawing
helpers and the icons the editors share (file, clipboard, zoom, help); each
editor's make_toolbar.py picks its buttons and adds its own."""
import struct

W, H = 16, 15
GREY = (192, 192, 192)
K, Wt, B, R, G, Y, O, N_ = ((0, 0, 0), (255, 255, 255), (0, 0, 160), (200, 0, 0), (0, 150, 0), (240, 220, 0),
                            (230, 130, 0), (0, 0, 96))


class Strip:
    def __init__(self, count):
        self.count = count
        self.img = [[GREY] * (W * count) for _ in range(H)]

    def px(self, b, x, y, c):
        if 0 <= x < W and 0 <= y < H:
            self.img[y][b * W + x] = c

    def rect(self, b, x0, y0, x1, y1, c, fill=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                if edge:
                    self.px(b, x, y, c)
                elif fill:
                    self.px(b, x, y, fill)

    def line(self, b, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.px(b, round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def pattern(self, b, rows, colours, ox=0, oy=0):
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch in colours:
                    self.px(b, ox + x, oy + y, colours[ch])

    # The shared icons.
    def page(self, b, ox=3, oy=1):
        self.rect(b, ox, oy, ox + 8, oy + 11, K, Wt)

    def new(self, b):
        self.page(b)

    def open(self, b):
        self.rect(b, 1, 5, 13, 12, K, Y)
        self.line(b, 1, 5, 5, 2, K)
        self.line(b, 5, 2, 7, 4, K)

    def save(self, b):
        self.rect(b, 2, 1, 13, 13, K, B)
        self.rect(b, 4, 2, 11, 6, K, Wt)
        self.rect(b, 5, 9, 10, 13, K, GREY)

    def cut(self, b):
        self.line(b, 4, 1, 9, 9, K)
        self.line(b, 11, 1, 6, 9, K)
        self.rect(b, 3, 9, 6, 12, K)
        self.rect(b, 9, 9, 12, 12, K)

    def copy(self, b):
        self.page(b, 2, 1)
        self.page(b, 6, 3)

    def paste(self, b):
        self.rect(b, 2, 2, 12, 13, K, O)
        self.rect(b, 5, 1, 9, 3, K, GREY)
        self.page(b, 6, 5)

    def zoom(self, b, up):
        self.rect(b, 2, 2, 10, 10, K, Wt)
        self.line(b, 10, 10, 13, 13, K)
        self.line(b, 4, 6, 8, 6, K)
        if up:
            self.line(b, 6, 4, 6, 8, K)

    def file_and_clipboard(self):
        """Buttons 0-5: new, open, save, cut, copy, paste."""
        for b, draw in enumerate((self.new, self.open, self.save, self.cut, self.copy, self.paste)):
            draw(b)

    def help(self, b):
        self.pattern(b, [" ### ", "#   #", "    #", "   # ", "  #  ", "  #  ", "     ", "  #  "], {"#": B}, 5, 3)

    def about(self, b):
        self.pattern(b, ["  #  ", "     ", " ##  ", "  #  ", "  #  ", "  #  ", " ### "], {"#": B}, 5, 4)

    def write(self, path):
        """A bottom-up 24-bit BMP file."""
        row = (W * self.count * 3 + 3) & ~3
        data = bytearray()
        for y in reversed(range(H)):
            line_bytes = bytearray()
            for r, g, b in self.img[y]:
                line_bytes += bytes((b, g, r))
            line_bytes += bytes(row - len(line_bytes))
            data += line_bytes
        header = struct.pack('<IiiHHIIiiII', 40, W * self.count, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        with open(path, 'wb') as f:
            f.write(b'BM' + struct.pack('<IHHI', 14 + len(header) + len(data), 0, 0, 14 + len(header)) + header
                    + data)
