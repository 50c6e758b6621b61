"""Pixel pictures in the resource script's 16-colour palette, shared by the picture generators.

A picture is a Canvas of palette characters ("0"-"9", "a"-"f", "." for clear), drawn with a few
primitives, a small pixel font given as a glyph table, and the 3-D frame of a button face. It is
written into a resource script as text rows, or into a PNG for looking at.
"""

import struct
import zlib
from pathlib import Path

BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = "01234567"
GREY, RED, LIME, YELLOW, BLUE, MAGENTA, CYAN, WHITE = "89abcdef"
CLEAR = "."

PALETTE = {
    "0": (0, 0, 0), "1": (128, 0, 0), "2": (0, 128, 0), "3": (128, 128, 0),
    "4": (0, 0, 128), "5": (128, 0, 128), "6": (0, 128, 128), "7": (192, 192, 192),
    "8": (128, 128, 128), "9": (255, 0, 0), "a": (0, 255, 0), "b": (255, 255, 0),
    "c": (0, 0, 255), "d": (255, 0, 255), "e": (0, 255, 255), "f": (255, 255, 255),
}

LETTER_GAP = 1


class Canvas:
    def __init__(self, width, height, fill=CLEAR):
        self.width = width
        self.height = height
        self.rows = [[fill] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rows[y][x] = colour

    def get(self, x, y):
        return self.rows[y][x]

    def rect(self, x0, y0, x1, y1, colour):
        """Fills from (x0, y0) to (x1, y1), both corners included."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        self.hline(x0, x1, y0, colour)
        self.hline(x0, x1, y1, colour)
        self.vline(x0, y0, y1, colour)
        self.vline(x1, y0, y1, colour)

    def hline(self, x0, x1, y, colour):
        self.rect(min(x0, x1), y, max(x0, x1), y, colour)

    def vline(self, x, y0, y1, colour):
        self.rect(x, min(y0, y1), x, max(y0, y1), colour)

    def line(self, x0, y0, x1, y1, colour):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.put(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def ellipse(self, cx, cy, rx, ry, colour, outline=None):
        """A filled ellipse centred on (cx, cy) (half-pixel centres allowed), optional outline."""
        inside = set()
        for y in range(self.height):
            for x in range(self.width):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                    inside.add((x, y))
        for (x, y) in inside:
            edge = any((x + dx, y + dy) not in inside for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            self.put(x, y, outline if (outline and edge) else colour)
        return inside

    def polygon(self, points, colour):
        """Fills a polygon by the even-odd rule at pixel centres."""
        ys = [p[1] for p in points]
        for y in range(max(0, int(min(ys))), min(self.height, int(max(ys)) + 1)):
            yc = y + 0.5
            xs = []
            for i in range(len(points)):
                (x0, y0), (x1, y1) = points[i], points[(i + 1) % len(points)]
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(int(round(a)), int(round(b))):
                    self.put(x, y, colour)

    def outline(self, region_colours, colour):
        """Draws `colour` on every clear pixel next to a pixel of the given colours."""
        marks = []
        for y in range(self.height):
            for x in range(self.width):
                if self.rows[y][x] != CLEAR:
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    nx, ny = x + dx, y + dy
                    if 0 <= nx < self.width and 0 <= ny < self.height and self.rows[ny][nx] in region_colours:
                        marks.append((x, y))
                        break
        for (x, y) in marks:
            self.put(x, y, colour)

    def text_lines(self):
        return ["".join(row) for row in self.rows]


# ---- Text in a glyph table: each glyph is rows of '#' (ink) and '.', all of one width ----------


def text_width(glyphs, text):
    return sum(len(glyphs[c][0]) for c in text) + LETTER_GAP * (len(text) - 1)


def draw_text(canvas, glyphs, x, y, text, colour=BLACK, bold=False):
    for c in text:
        glyph = glyphs[c]
        for row, bits in enumerate(glyph):
            for col, bit in enumerate(bits):
                if bit == "#":
                    canvas.put(x + col, y + row, colour)
                    if bold:
                        canvas.put(x + col + 1, y + row, colour)
        x += len(glyph[0]) + LETTER_GAP + (1 if bold else 0)


# ---- Button faces ---------------------------------------------------------------------------


def bevel(canvas, pressed):
    """A black outline with a two-pixel raised bevel, or the one-pixel shadow of a pressed face."""
    w, h = canvas.width, canvas.height
    canvas.frame(0, 0, w - 1, h - 1, BLACK)
    if pressed:
        # Pushed in: the shadow falls on the top and left edges, no highlight.
        canvas.hline(1, w - 2, 1, GREY)
        canvas.vline(1, 1, h - 2, GREY)
        return
    for i in (1, 2):
        canvas.hline(i, w - 1 - i, i, WHITE)
        canvas.vline(i, i, h - 1 - i, WHITE)
        canvas.hline(i, w - 1 - i, h - 1 - i, GREY)
        canvas.vline(w - 1 - i, i, h - 1 - i, GREY)


def focus_frame(canvas):
    """The dotted frame of a focused face, four pixels inside its edge."""
    w, h = canvas.width, canvas.height
    for x in range(4, w - 4):
        if x % 2 == 0:
            canvas.put(x, 4, BLACK)
            canvas.put(x, h - 5, BLACK)
    for y in range(4, h - 4):
        if y % 2 == 0:
            canvas.put(4, y, BLACK)
            canvas.put(w - 5, y, BLACK)


# ---- Writing ----------------------------------------------------------------------------------


def replace_generated(path, begin_mark, end_mark, generated):
    """Puts `generated` (which starts with `begin_mark` and ends with `end_mark` and a newline)
    in place of the generated part of the file, or appends it when there is none yet."""
    path = Path(path)
    text = path.read_text(encoding="utf-8")
    start = text.find(begin_mark)
    end = text.find(end_mark)
    if start < 0 or end < 0:
        text = text.rstrip("\n") + "\n\n" + generated
    else:
        text = text[:start] + generated + text[end + len(end_mark) + 1:]
    path.write_text(text, encoding="utf-8")


def write_png(path, pixels):
    """Writes rows of (r, g, b) tuples as a PNG."""
    width, height = len(pixels[0]), len(pixels)
    raw = bytearray()
    for row in pixels:
        raw += b"\x00" + bytes(b for rgb in row for b in rgb)

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                           chunk(b"IDAT", zlib.compress(bytes(raw))) + chunk(b"IEND", b""))


def scaled_pixels(canvas, scale, clear=PALETTE["7"]):
    """The canvas as rows of (r, g, b), each pixel `scale` times larger; clear shows as silver."""
    rows = []
    for row in canvas.rows:
        line = [clear if c == CLEAR else PALETTE[c.lower()] for c in row for _ in range(scale)]
        rows.extend([line] * scale)
    return rows
