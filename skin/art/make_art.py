#!/usr/bin/env python3
"""Draws every picture of the Zolva Player skin, its tray icon and its information document.

Run ./make_art.sh (or this file) to regenerate skin/art/*.png, zolva.ico and info.rtf, and the
application icons in desktop/icons; give a folder as the one argument to write there instead
(the icons then go to its icons/ folder). Only the Python standard library is used.
Outline:
  1. A tiny raster kit: a canvas of RGB floats, shapes sampled 4x4 per pixel, masks with glow.
  2. The bare MainWindow body (frame, top bar, title well, display, meter and fader slots).
  3. Every control picture, drawn onto the patch of that body where its control sits, so each
     picture joins the window seamlessly in every state.
  4. The final MainWindow background: the bare body with every control's normal picture on it.
  5. The side window backgrounds, the tray icon and the document.
  6. The application icon for the desktop, drawn for each of its sizes.
Light comes from the top left: raised edges are light at the top and left, dark at the bottom
and right; hover pictures are lighter; pressed pictures sink and their symbol lights up.
"""

import math
import os
import re
import struct
import sys
import zlib

sys.dont_write_bytecode = True  # keep the art folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pixel_font  # noqa: E402

OUT = os.path.dirname(os.path.abspath(__file__))


def maker_address():
    """The maker's site as the program shows it, read from skin/maker_site.h, its one place."""
    header = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'maker_site.h')
    with open(header) as f:
        found = re.search(r'kMakerAddress\s*=\s*"([^"]*)"', f.read())
    if not found:
        sys.exit("kMakerAddress not found in " + header)
    return found.group(1)


MAKER_ADDRESS = maker_address()
# The document's last line drops the "www.": in bold Tahoma the whole address is wider than the
# information panel.
SHORT_MAKER_ADDRESS = MAKER_ADDRESS[4:] if MAKER_ADDRESS.startswith('www.') else MAKER_ADDRESS

# Palette
PANEL = (19, 70, 91)
STRIP = (65, 148, 175)
TEXT = (169, 188, 205)
OUTLINE = (169, 188, 195)
BODY_TOP = (40, 102, 128)
BODY_BOTTOM = (22, 66, 88)
BAR_TOP = (28, 80, 104)
BAR_BOTTOM = (16, 54, 74)
EDGE_DARK = (5, 24, 36)
BEVEL_LIGHT = (92, 160, 184)
BEVEL_DARK = (11, 40, 56)
DIGIT_BG = (6, 20, 38)
DIGIT_LIT = (255, 238, 158)
DIGIT_GLOW = (255, 196, 80)
DIGIT_GHOST = (16, 36, 56)
GOLD_TOP = (255, 232, 150)
GOLD_BOTTOM = (206, 148, 44)
SHADOW = (2, 14, 24)
METER_BG = (0, 73, 107)
METER_LINE = (20, 93, 127)


# --- 1. Raster kit -----------------------------------------------------------------------------

def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def lighter(c, amount):
    return tuple(min(255, v + amount) for v in c)


class Canvas:
    def __init__(self, w, h, colour=(0, 0, 0)):
        self.w, self.h = w, h
        self.px = [[tuple(colour) for _ in range(w)] for _ in range(h)]

    def copy(self):
        c = Canvas(self.w, self.h)
        c.px = [row[:] for row in self.px]
        return c

    def crop(self, x, y, w, h):
        c = Canvas(w, h)
        c.px = [self.px[y + j][x:x + w] for j in range(h)]
        return c

    def paste(self, other, x, y):
        for j in range(other.h):
            for i in range(other.w):
                if 0 <= x + i < self.w and 0 <= y + j < self.h:
                    self.px[y + j][x + i] = other.px[j][i]

    def put(self, x, y, colour, alpha=1.0):
        if 0 <= x < self.w and 0 <= y < self.h and alpha > 0:
            self.px[y][x] = mix(self.px[y][x], colour, min(alpha, 1.0))

    def rect(self, x, y, w, h, colour):
        paint = colour if callable(colour) else (lambda px, py, c=colour: c)
        for j in range(max(0, y), min(self.h, y + h)):
            for i in range(max(0, x), min(self.w, x + w)):
                self.px[j][i] = tuple(paint(i, j))

    def fill(self, shape, colour, alpha=1.0):
        """Fills a shape (inside(x, y), bbox) with a colour or a colour function of (x, y)."""
        inside, (x0, y0, x1, y1) = shape
        paint = colour if callable(colour) else (lambda px, py, c=colour: c)
        for py in range(max(0, math.floor(y0)), min(self.h, math.ceil(y1))):
            for px in range(max(0, math.floor(x0)), min(self.w, math.ceil(x1))):
                hits = 0
                for sy in range(4):
                    for sx in range(4):
                        if inside(px + (sx + 0.5) / 4, py + (sy + 0.5) / 4):
                            hits += 1
                if hits:
                    self.put(px, py, paint(px, py), alpha * hits / 16)

    def stamp(self, mask, x, y, colour, alpha=1.0):
        paint = colour if callable(colour) else (lambda px, py, c=colour: c)
        for j, row in enumerate(mask):
            for i, a in enumerate(row):
                if a > 0:
                    self.put(x + i, y + j, paint(i, j), alpha * a)


def vgrad(y0, y1, top, bottom):
    span = max(1, y1 - y0 - 1)
    return lambda x, y: mix(top, bottom, min(1, max(0, (y - y0) / span)))


def polygon(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]

    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit
    return inside, (min(xs), min(ys), max(xs), max(ys))


def ellipse(cx, cy, rx, ry):
    return (lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1,
            (cx - rx, cy - ry, cx + rx, cy + ry))


def rrect(x, y, w, h, r):
    def inside(px, py):
        if not (x <= px <= x + w and y <= py <= y + h):
            return False
        cx = min(max(px, x + r), x + w - r)
        cy = min(max(py, y + r), y + h - r)
        return (px - cx) ** 2 + (py - cy) ** 2 <= r * r
    return inside, (x, y, x + w, y + h)


def box(x, y, w, h):
    return (lambda px, py: x <= px < x + w and y <= py < y + h), (x, y, x + w, y + h)


def thick_line(x0, y0, x1, y1, width):
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    ox, oy = -dy / n * width / 2, dx / n * width / 2
    return polygon([(x0 + ox, y0 + oy), (x1 + ox, y1 + oy), (x1 - ox, y1 - oy), (x0 - ox, y0 - oy)])


def union(*shapes):
    return (lambda x, y: any(s[0](x, y) for s in shapes),
            (min(s[1][0] for s in shapes), min(s[1][1] for s in shapes),
             max(s[1][2] for s in shapes), max(s[1][3] for s in shapes)))


def shape_mask(shape, w, h):
    c = Canvas(w, h)
    c.fill(shape, (255, 0, 0))
    return [[c.px[j][i][0] / 255 for i in range(w)] for j in range(h)]


def pattern_mask(rows, w, h, x, y):
    mask = [[0.0] * w for _ in range(h)]
    for j, row in enumerate(rows):
        for i, cell in enumerate(row):
            if cell == '#' and 0 <= x + i < w and 0 <= y + j < h:
                mask[y + j][x + i] = 1.0
    return mask


def shift(mask, dx, dy):
    h, w = len(mask), len(mask[0])
    out = [[0.0] * w for _ in range(h)]
    for j in range(h):
        for i in range(w):
            if 0 <= i - dx < w and 0 <= j - dy < h:
                out[j][i] = mask[j - dy][i - dx]
    return out


def blur(mask, passes=2):
    h, w = len(mask), len(mask[0])
    for _ in range(passes):
        out = [[0.0] * w for _ in range(h)]
        for j in range(h):
            for i in range(w):
                total = 0.0
                for dj in (-1, 0, 1):
                    for di in (-1, 0, 1):
                        if 0 <= i + di < w and 0 <= j + dj < h:
                            total += mask[j + dj][i + di]
                out[j][i] = total / 9
        mask = out
    return mask


def write_png(canvas, name):
    """8-bit RGB, colour type 2, non-interlaced, no ancillary chunks."""
    raw = bytearray()
    for row in canvas.px:
        raw.append(0)
        for r, g, b in row:
            raw += bytes((round(r), round(g), round(b)))

    def chunk(tag, data):
        return (struct.pack('>I', len(data)) + tag + data +
                struct.pack('>I', zlib.crc32(tag + data) & 0xFFFFFFFF))
    png = (b'\x89PNG\r\n\x1a\n' +
           chunk(b'IHDR', struct.pack('>IIBBBBB', canvas.w, canvas.h, 8, 2, 0, 0, 0)) +
           chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))
    with open(os.path.join(OUT, name + '.png'), 'wb') as f:
        f.write(png)


def bevel(cv, x, y, w, h, raised=True, light=BEVEL_LIGHT, dark=BEVEL_DARK):
    top, bottom = (light, dark) if raised else (dark, light)
    cv.rect(x, y, w, 1, top)
    cv.rect(x, y, 1, h, top)
    cv.rect(x, y + h - 1, w, 1, bottom)
    cv.rect(x + w - 1, y, 1, h, bottom)


# --- 2. The bare MainWindow body ---------------------------------------------------------------

def fader_track(cv, x, y, w, h, offset, horizontal):
    """The fader as the program draws it at rest: a track with its knob at the given offset."""
    cv.rect(x, y, w, h, PANEL)
    cv.rect(x, y, w, 1, OUTLINE)
    cv.rect(x, y + h - 1, w, 1, OUTLINE)
    cv.rect(x, y, 1, h, OUTLINE)
    cv.rect(x + w - 1, y, 1, h, OUTLINE)
    kw, kh = (12, h - 2) if horizontal else (w - 2, 12)
    offset = max(offset, 1)
    kx, ky = (x + offset, y + 1) if horizontal else (x + 1, y + offset)
    m = (kh - 1) // 2
    k = {}
    for j in range(kh):
        for i in range(kw):
            k[i, j] = (184, 188, 195)
    for i in range(kw):
        k[i, 0] = (229, 231, 233)
    for j in range(kh):
        k[0, j] = k[kw - 1, j] = (170, 173, 180)
    for i in range(kw):
        k[i, kh - 1] = (46, 47, 49)
    for i in range(kw):
        k[i, m] = (200, 203, 209)
    k[0, 0] = k[kw - 1, 0] = (213, 216, 220)
    k[0, kh - 1] = k[kw - 1, kh - 1] = (86, 88, 91)
    k[0, m] = k[kw - 1, m] = (184, 187, 193)
    for row in range(1, m):
        c = tuple(min(255, v + 10 * (row - 1)) for v in (186, 190, 197))
        for i in range(1, kw - 1):
            k[i, row] = c
        k[0, row] = k[kw - 1, row] = tuple(v - 15 for v in c)
    for (i, j), c in k.items():
        cv.put(kx + i, ky + j, c)


def meter_grid(cv, x, y):
    for j in range(11):
        for i in range(99):
            cv.put(x + i, y + j, METER_LINE if (i % 2 == 0 or j % 2 == 0) else METER_BG)


def small_caps(cv, text, x, y, colour, shadow=True):
    points, _ = pixel_font.layout(text, caps=True)
    for px, py in points:
        if shadow:
            cv.put(x + px + 1, y + py + 1, SHADOW, 0.7)
    for px, py in points:
        cv.put(x + px, y + py, colour)


LABEL = (98, 132, 156)
NOTE = ["..#..", "..##.", "..#.#", "..#.#", "..#..", "###..", "###..", ".#..."]


def title_row(cv):
    """The title strip at (15, 18), 204x16, set in a dark housing whose frame spans the same
    columns as the display panel below (9 to 230), so both rows end in one line; the wider right
    end cap carries a note."""
    bevel(cv, 9, 17, 222, 18, False, EDGE_DARK, (88, 156, 180))
    cv.rect(10, 18, 220, 16, DIGIT_BG)
    cv.rect(15, 18, 204, 16, STRIP)
    cv.stamp(pattern_mask(NOTE, cv.w, cv.h, 222, 22), 0, 0, LABEL)


def main_body():
    cv = Canvas(240, 180)
    cv.rect(0, 0, 240, 180, vgrad(16, 180, BODY_TOP, BODY_BOTTOM))
    # top bar, its edge and the frame
    cv.rect(0, 0, 240, 16, vgrad(0, 16, BAR_TOP, BAR_BOTTOM))
    cv.rect(0, 15, 240, 1, EDGE_DARK)
    cv.rect(0, 16, 240, 1, lighter(BODY_TOP, 30))
    bevel(cv, 0, 0, 240, 180, True, (74, 138, 162), EDGE_DARK)
    title_row(cv)
    # display window: digits on the left, mascot on the right
    bevel(cv, 9, 36, 222, 75, False, EDGE_DARK, (88, 156, 180))
    cv.rect(10, 37, 220, 73, DIGIT_BG)
    cv.rect(122, 37, 1, 73, (14, 40, 62))
    small_caps(cv, "ZOLVA PLAYER", 15, 42, LABEL, shadow=False)
    cv.rect(15, 49, 47, 1, (22, 48, 70))
    for i, label in enumerate(("MIN", "SEC")):
        pass
    # level meters with the L and R marks between them
    for x in (12, 129):
        bevel(cv, x - 1, 111, 101, 13, False, EDGE_DARK, (80, 148, 172))
        meter_grid(cv, x, 112)
    small_caps(cv, "L", 113, 115, TEXT)
    small_caps(cv, "R", 123, 115, TEXT)
    # fader slots with their knobs where the program starts them
    fader_track(cv, 32, 124, 176, 10, 0, True)
    fader_track(cv, 32, 137, 85, 7, 54, True)
    fader_track(cv, 123, 137, 85, 7, 36, True)
    # a tray under the transport buttons
    cv.fill(rrect(30.5, 147.5, 179, 31, 4), (10, 38, 54))
    return cv


# --- 3. Control pictures -----------------------------------------------------------------------

STATES = {
    'normal': dict(light=(98, 166, 190), dark=(14, 50, 68), top=(54, 122, 148),
                   bottom=(30, 84, 108), ink=(196, 214, 228), lit=False),
    'hover': dict(light=(140, 204, 224), dark=(22, 70, 92), top=(78, 152, 178),
                  bottom=(46, 108, 134), ink=(240, 248, 252), lit=False),
    'pressed': dict(light=(12, 42, 58), dark=(66, 132, 156), top=(20, 62, 82),
                    bottom=(36, 96, 120), ink=(168, 244, 255), lit=True),
    'lit_hover': dict(light=(18, 54, 72), dark=(90, 160, 184), top=(30, 84, 108),
                      bottom=(52, 116, 142), ink=(214, 252, 255), lit=True),
}
BORDER = (4, 22, 34)
GLOW = (70, 214, 245)


def button_face(cv, w, h, radius, state):
    s = STATES[state]
    cv.fill(rrect(0, 0, w, h, radius), BORDER)
    cv.fill(rrect(1, 1, w - 2, h - 2, max(radius - 1, 0.5)), s['light'])
    cv.fill(rrect(2, 2, w - 3, h - 3, max(radius - 1, 0.5)), s['dark'])
    cv.fill(rrect(2, 2, w - 4, h - 4, max(radius - 2, 0.5)), vgrad(2, h - 2, s['top'], s['bottom']))


def ink(cv, mask, state, ink_colour=None):
    s = STATES[state]
    colour = ink_colour or s['ink']
    if s['lit']:
        mask = shift(mask, 1, 1)
        cv.stamp(blur(mask), 0, 0, GLOW, 0.9)
    else:
        cv.stamp(shift(mask, 1, 1), 0, 0, SHADOW, 0.65)
    cv.stamp(mask, 0, 0, colour)


def draw_button(base, x, y, w, h, radius, state, mask, ink_colour=None):
    cv = base.crop(x, y, w, h)
    button_face(cv, w, h, radius, state)
    ink(cv, mask, state, ink_colour)
    return cv


def draw_round_button(base, x, y, size, state, mask):
    cv = base.crop(x, y, size, size)
    s = STATES[state]
    r = size / 2
    cv.fill(ellipse(r, r, r, r), BORDER)
    cv.fill(ellipse(r, r, r - 1, r - 1), s['light'])
    cv.fill(ellipse(r + 0.5, r + 0.5, r - 1.5, r - 1.5), s['dark'])
    cv.fill(ellipse(r, r, r - 2, r - 2), vgrad(2, size - 2, s['top'], s['bottom']))
    ink(cv, mask, state)
    return cv


def draw_tab(base, x, y, state, pointing_left):
    w, h = 8, 164
    cv = base.crop(x, y, w, h)
    s = STATES[state]
    cv.rect(0, 0, w, h, vgrad(0, h, s['top'], s['bottom']))
    bevel(cv, 0, 0, w, h, not s['lit'], s['light'], s['dark'])
    cv.rect(0, h - 1, w, 1, BORDER)
    cv.rect(0 if pointing_left else w - 1, 0, 1, h, BORDER)
    for gy in (14, 17, 20, 141, 144, 147):
        cv.rect(2, gy, 4, 1, s['dark'] if not s['lit'] else (10, 36, 50))
        cv.rect(2, gy + 1, 4, 1, s['light'] if not s['lit'] else (60, 120, 142))
    tip, back = (1.5, 6.0) if pointing_left else (6.5, 2.0)
    mask = shape_mask(polygon([(tip, 82), (back, 76.5), (back, 87.5)]), w, h)
    ink(cv, mask, state)
    return cv


SYMBOLS = {}


def symbol(name):
    def register(fn):
        SYMBOLS[name] = fn
        return fn
    return register


@symbol('play')
def _play(w, h):
    return shape_mask(polygon([(21, 7), (21, 21), (34, 14)]), w, h)


@symbol('pause')
def _pause(w, h):
    return shape_mask(union(box(20, 7, 4, 14), box(28, 7, 4, 14)), w, h)


@symbol('open')
def _open(w, h):
    return shape_mask(union(polygon([(8, 14), (22, 14), (15, 7)]), box(8, 16, 14, 3)), w, h)


@symbol('previous')
def _previous(w, h):
    return shape_mask(union(polygon([(7.5, 13), (15, 7.5), (15, 18.5)]),
                            polygon([(15, 13), (22.5, 7.5), (22.5, 18.5)])), w, h)


@symbol('next')
def _next(w, h):
    return shape_mask(union(polygon([(8.5, 7.5), (8.5, 18.5), (16, 13)]),
                            polygon([(16, 7.5), (16, 18.5), (23.5, 13)])), w, h)


@symbol('stop')
def _stop(w, h):
    return shape_mask(box(10, 8, 11, 10), w, h)


PATTERNS = {
    'info': (8, 6, [".##.", "....", "###.", ".##.", ".##.", ".##.", "####"]),
    'mute': (2, 3, ["...#.....#.", "..##..#...#", "####...#..#", "####...#..#",
                    "####...#..#", "..##..#...#", "...#.....#."]),
    'muted': (2, 3, ["...#.......", "..##.......", "####.......", "####.......",
                     "####.......", "..##.......", "...#......."]),
    'loop': (2, 3, ["..#......##", ".##......##", "###########", "###########",
                    ".##........", "..#........"]),
    'balance': (3, 2, ["#.......#", "##.....##", ".##...##.", "..##.##..", "...###...",
                       "....#....", "....#....", "....#...."]),
    'minimize': (3, 7, ["######", "######"]),
    'tray': (3, 2, ["..##..", "..##..", "######", ".####.", "..##..", "......", "######"]),
    'close': (3, 3, ["##..##", ".####.", "..##..", ".####.", "##..##"]),
}


def pattern_symbol(name, w, h):
    if name == 'random':
        mask = [[0.0] * w for _ in range(h)]
        points, _ = pixel_font.layout("RND", caps=True)
        for px, py in points:
            mask[7 + py][4 + px] = 1.0
        return mask
    x, y, rows = PATTERNS[name]
    return pattern_mask(rows, w, h, x, y)


# The mascot: Pim, a round little owl with headphones.
def draw_mascot(cv, ox, oy, scale, colourful=True, dim=0.0):
    def S(x, y):
        return ox + x * scale, oy + y * scale

    def E(cx, cy, rx, ry):
        x, y = S(cx, cy)
        return ellipse(x, y, rx * scale, ry * scale)

    def P(points):
        return polygon([S(x, y) for x, y in points])

    def tone(c):
        if colourful:
            return c
        grey = sum(c) / 3
        return lighter(mix((grey * 0.55, grey * 0.7, grey * 0.85), c, 0.15), int(dim))

    body_top, body_bottom = tone((255, 190, 84)), tone((212, 116, 36))
    cv.fill(P([(-16, -16), (-9, -30), (-4, -19)]), tone((214, 120, 40)))
    cv.fill(P([(16, -16), (9, -30), (4, -19)]), tone((214, 120, 40)))
    y0 = oy - 24 * scale
    cv.fill(E(0, 0, 22, 24), vgrad(y0, oy + 24 * scale, body_top, body_bottom))
    cv.fill(E(0, 9, 13, 12), tone((255, 228, 168)))
    for cx in (-9, 9):
        cv.fill(E(cx, -4, 8, 8), tone((250, 250, 246)))
        cv.fill(E(cx + 1.2, -3, 4, 4.2), tone((12, 30, 52)))
        cv.fill(E(cx - 0.3, -4.6, 1.4, 1.4), (255, 255, 255))
    cv.fill(P([(-3, 4), (3, 4), (0, 9)]), tone((176, 82, 24)))
    # headphones: band over the head and a cup on each side
    band = union(E(0, -6, 27, 25.5))
    inner = E(0, -6, 24, 22.5)
    cv.fill(((lambda x, y: band[0](x, y) and not inner[0](x, y) and y < oy - 2 * scale),
             band[1]), tone((42, 56, 70)))
    for cx in (-25, 25):
        x, y = S(cx - 4, -10)
        cv.fill(rrect(x, y, 8 * scale, 16 * scale, 3 * scale), tone((8, 34, 50)))
        x, y = S(cx - 3, -9)
        cv.fill(rrect(x, y, 6 * scale, 14 * scale, 2.5 * scale),
                vgrad(y, y + 14 * scale, tone((120, 200, 222)), tone((46, 128, 156))))
    for cx in (-7, 7):
        cv.fill(E(cx, 24, 5, 2.2), tone((176, 82, 24)))


def music_note(cv, x, y, colour, alpha=1.0):
    cv.fill(ellipse(x, y, 3, 2.2), colour, alpha)
    cv.fill(box(x + 2, y - 11, 1.2, 11), colour, alpha)
    cv.fill(polygon([(x + 2, y - 11), (x + 7, y - 7), (x + 7, y - 5), (x + 3, y - 8)]), colour, alpha)


def mascot_picture():
    cv = Canvas(100, 72)
    cv.rect(0, 0, 100, 72, vgrad(0, 72, (20, 58, 96), (4, 16, 34)))
    for sx, sy in ((8, 8), (20, 15), (90, 10), (78, 26), (12, 40), (94, 46), (60, 5)):
        cv.put(sx, sy, (150, 190, 220), 0.7)
    cv.fill(ellipse(50, 66, 26, 3.5), (2, 10, 22), 0.8)
    draw_mascot(cv, 50, 38, 1.0)
    music_note(cv, 84, 30, (120, 214, 238))
    music_note(cv, 13, 26, (120, 214, 238), 0.75)
    return cv


# The always-on-top switch: the mascot's head as a flat 13x14 silhouette with a dark outline,
# asleep (grey, eyes shut) when off, waking (pale, eyes open) under the pointer, awake in its
# own colours when on. o outline, h lit top left, f fill, s shade, W eye, P pupil, b beak.
ON_TOP_OWL = [
    "oo.........oo",
    "ohoo.....oofo",
    "ohhhooooofffo",
    "ohhhhhhfffffo",
    "ohhWWWfWWWffo",
    "oWWWWWfWWWWWo",
    "oWWPPWfWPPWWo",
    "oWWPPWbWPPWWo",
    "ofWWWbbbWWWfo",
    "offfffbfffffo",
    ".offfffffffso",
    ".osffffffsso.",
    "..oosssssoo..",
    "....ooooo....",
]
ON_TOP_SHUT_EYES = {(6, 1): 'P', (6, 5): 'P', (7, 2): 'P', (7, 3): 'P', (7, 4): 'P'}  # and mirrored
ON_TOP_LOOKS = {
    'off': dict(o=BORDER, h=(128, 156, 174), f=(100, 128, 148), s=(74, 98, 118),
                P=(22, 44, 62), b=(62, 82, 98)),
    'hover': dict(o=BORDER, h=(196, 220, 232), f=(160, 190, 208), s=(120, 150, 170),
                  W=(240, 246, 250), P=(22, 44, 62), b=(96, 116, 130)),
    'on': dict(o=BORDER, h=(255, 200, 100), f=(246, 156, 54), s=(204, 110, 34),
               W=(255, 255, 250), P=(12, 30, 52), b=(150, 66, 18)),
}


def on_top_picture(base, state):
    cv = base.crop(0, 0, 16, 16)
    rows = [list(row) for row in ON_TOP_OWL]
    if state == 'off':
        rows = [['f' if cell in 'WP' else cell for cell in row] for row in rows]
        for (j, i), cell in ON_TOP_SHUT_EYES.items():
            rows[j][i] = rows[j][12 - i] = cell
    colours = ON_TOP_LOOKS[state]
    for j, row in enumerate(rows):
        for i, cell in enumerate(row):
            if cell != '.':
                cv.put(2 + i, 1 + j, colours[cell])
    return cv


def digit_cell(width, lit_segments, dots=()):
    cv = Canvas(width, 24, DIGIT_BG)
    L, R = 4.5, 13.5
    T, M, B = 3.5, 12.0, 20.5
    g = 0.6

    def horizontal(x0, x1, yc):
        return polygon([(x0, yc), (x0 + 1.5, yc - 1.5), (x1 - 1.5, yc - 1.5), (x1, yc),
                        (x1 - 1.5, yc + 1.5), (x0 + 1.5, yc + 1.5)])

    def vertical(xc, y0, y1):
        return polygon([(xc, y0), (xc + 1.5, y0 + 1.5), (xc + 1.5, y1 - 1.5), (xc, y1),
                        (xc - 1.5, y1 - 1.5), (xc - 1.5, y0 + 1.5)])

    segments = {
        'a': horizontal(L + g, R - g, T), 'g': horizontal(L + g, R - g, M),
        'd': horizontal(L + g, R - g, B), 'f': vertical(L, T + g, M - g),
        'b': vertical(R, T + g, M - g), 'e': vertical(L, M + g, B - g),
        'c': vertical(R, M + g, B - g),
    }
    if width == 18:
        for shape in segments.values():
            cv.fill(shape, DIGIT_GHOST)
    lit = [segments[s] for s in lit_segments] + [box(dx, dy, 3, 3) for dx, dy in dots]
    if lit:
        mask = shape_mask(union(*lit), width, 24)
        cv.stamp(blur(mask), 0, 0, DIGIT_GLOW, 0.28)
        cv.stamp(mask, 0, 0, lambda x, y: mix(DIGIT_LIT, (244, 206, 110), y / 24))
    return cv


DIGIT_SEGMENTS = ["abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg",
                  "abcdfg"]


def banner_picture(base):
    cv = base.crop(18, 1, 180, 14)
    cv.fill(rrect(0, 0, 180, 14, 3), (8, 32, 48))
    cv.fill(rrect(0.5, 1, 179, 13, 3), (54, 118, 142), 0.6)
    cv.fill(rrect(0.5, 0.5, 179, 12.5, 3), vgrad(0, 14, (6, 26, 40), (14, 46, 64)))
    points, width = pixel_font.layout(MAKER_ADDRESS, bold=True)
    x0 = (180 - width) // 2
    y0 = 2
    for px, py in points:
        cv.put(x0 + px + 1, y0 + py + 1, SHADOW, 0.9)
    for px, py in points:
        cv.put(x0 + px, y0 + py, mix(GOLD_TOP, GOLD_BOTTOM, py / 8))
    return cv


# --- 4. The MainWindow background and the control table ----------------------------------------

def main_pictures():
    body = main_body()
    pics = {}
    for state in ('normal', 'hover', 'pressed'):
        pics['on_top_' + ('off' if state == 'normal' else 'hover' if state == 'hover' else 'on')] = \
            on_top_picture(body, 'off' if state == 'normal' else state if state == 'hover' else 'on')
    play_states = [('play_normal', 'normal', 'play'), ('play_hover', 'hover', 'play'),
                   ('play_lit', 'pressed', 'play'), ('play_lit_hover', 'lit_hover', 'play'),
                   ('pause_normal', 'normal', 'pause'), ('pause_hover', 'hover', 'pause')]
    for name, state, sym in play_states:
        pics[name] = draw_button(body, 94, 149, 52, 28, 6, state, SYMBOLS[sym](52, 28))
    big = [('open', 177), ('previous', 32), ('next', 146), ('stop', 63)]
    small = [('mute', 12, 137), ('loop', 12, 123), ('balance', 213, 137)]
    top = [('minimize', 200), ('tray', 213), ('close', 226)]
    for state in ('normal', 'hover', 'pressed'):
        for name, x in big:
            pics[name + '_' + state] = draw_button(body, x, 151, 31, 26, 4, state,
                                                   SYMBOLS[name](31, 26))
        pics['info_tab_' + state] = draw_tab(body, 0, 16, state, True)
        pics['playlist_tab_' + state] = draw_tab(body, 232, 16, state, False)
        pics['info_button_' + state] = draw_round_button(body, 12, 157, 20, state,
                                                  pattern_symbol('info', 20, 20))
        pics['random_' + state] = draw_round_button(body, 208, 157, 20, state,
                                                    pattern_symbol('random', 20, 20))
        for name, x, y in small:
            sym = 'muted' if (name == 'mute' and state == 'pressed') else name
            pics[name + '_' + state] = draw_button(body, x, y, 15, 13, 3, state,
                                                   pattern_symbol(sym, 15, 13))
        for name, x in top:
            colour = (255, 178, 160) if (name == 'close' and state == 'hover') else None
            pics[name + '_' + state] = draw_button(body, x, 2, 12, 12, 2, state,
                                                   pattern_symbol(name, 12, 12), colour)
    pics['banner'] = banner_picture(body)
    pics['mascot'] = mascot_picture()
    for d in range(10):
        pics['digit_%d' % d] = digit_cell(18, DIGIT_SEGMENTS[d])
    pics['digit_colon'] = digit_cell(8, "", dots=((3, 8), (3, 15)))
    pics['digit_point'] = digit_cell(8, "", dots=((3, 19),))
    pics['digit_blank'] = digit_cell(18, "")

    bg = body.copy()
    places = [('play_normal', 94, 149), ('open_normal', 177, 151), ('previous_normal', 32, 151),
              ('next_normal', 146, 151), ('stop_normal', 63, 151),
              ('playlist_tab_normal', 232, 16), ('info_button_normal', 12, 157),
              ('info_tab_normal', 0, 16), ('random_normal', 208, 157), ('mute_normal', 12, 137),
              ('loop_normal', 12, 123), ('loop_normal', 213, 123), ('balance_normal', 213, 137),
              ('minimize_normal', 200, 2), ('tray_normal', 213, 2), ('close_normal', 226, 2),
              ('on_top_off', 0, 0), ('banner', 18, 1), ('mascot', 125, 38)]
    for name, x, y in places:
        bg.paste(pics[name], x, y)
    x = 13
    for ch in " 0:00.0":
        name = {' ': 'digit_blank', ':': 'digit_colon', '.': 'digit_point'}.get(ch, 'digit_' + ch)
        bg.paste(pics[name], x, 62)
        x += pics[name].w
    pics['main_background'] = bg
    return pics


# --- 5. Side windows, icon and document --------------------------------------------------------

def side_body():
    cv = Canvas(180, 164)
    cv.rect(0, 0, 180, 164, vgrad(0, 164, lighter(BODY_TOP, -2), BODY_BOTTOM))
    bevel(cv, 0, 0, 180, 164, True, (74, 138, 162), EDGE_DARK)
    bevel(cv, 19, 6, 141, 153, False, EDGE_DARK, (88, 156, 180))
    cv.rect(20, 7, 139, 151, PANEL)
    return cv


def playlist_background(info_tab):
    cv = side_body()
    for x in (10, 162):
        bevel(cv, x - 1, 5, 9, 155, False, EDGE_DARK, (88, 156, 180))
        fader_track(cv, x, 6, 7, 153, 0, False)
    cv.paste(info_tab, 172, 0)
    return cv


def info_background():
    cv = side_body()
    s = STATES['normal']
    cv.rect(0, 0, 9, 164, vgrad(0, 164, s['top'], s['bottom']))
    bevel(cv, 0, 0, 9, 164, True, s['light'], s['dark'])
    cv.rect(0, 0, 1, 164, BORDER)
    for gy in (14, 17, 20, 141, 144, 147):
        cv.rect(2, gy, 5, 1, s['dark'])
        cv.rect(2, gy + 1, 5, 1, s['light'])
    mask = shape_mask(polygon([(7.5, 82), (3, 76.5), (3, 87.5)]), 180, 164)
    ink(cv, mask, 'normal')
    for gy in range(20, 150, 4):
        cv.rect(166, gy, 6, 1, BEVEL_DARK)
        cv.rect(166, gy + 1, 6, 1, lighter(BODY_TOP, 24))
    return cv


def icon_picture():
    """A round grey emblem with a teal note, 16x16, and its mask (1 = transparent)."""
    cv = Canvas(16, 16, (0, 0, 0))
    disc = ellipse(8, 8, 7.6, 7.6)
    cv.fill(disc, (52, 56, 62))
    cv.fill(ellipse(8, 8, 6.9, 6.9), vgrad(1, 15, (226, 228, 232), (120, 124, 132)))
    cv.fill(ellipse(8, 8, 5.3, 5.3), vgrad(3, 13, (146, 150, 158), (196, 200, 206)))
    note = union(ellipse(6.6, 10.4, 2.1, 1.6), box(8.0, 4, 1.3, 6.6),
                 polygon([(8.0, 4), (11.6, 5.6), (11.6, 7.2), (9.3, 6.0)]))
    cv.fill(note, (20, 84, 108))
    mask = [[0 if disc[0](i + 0.5, j + 0.5) else 1 for i in range(16)] for j in range(16)]
    for j in range(16):
        for i in range(16):
            if mask[j][i]:
                cv.px[j][i] = (0, 0, 0)
    return cv, mask


def write_icon(cv, mask, name):
    colours = []
    index = []
    for j in range(16):
        row = []
        for i in range(16):
            c = tuple(round(v) for v in cv.px[j][i])
            if c not in colours:
                colours.append(c)
            row.append(colours.index(c))
        index.append(row)
    if len(colours) > 256:
        raise SystemExit("icon has more than 256 colours")
    palette = b''.join(bytes((b, g, r, 0)) for r, g, b in colours) + b'\0' * 4 * (256 - len(colours))
    xor = b''.join(bytes(index[j]) for j in range(15, -1, -1))
    and_rows = b''
    for j in range(15, -1, -1):
        bits = 0
        for i in range(16):
            bits = (bits << 1) | mask[j][i]
        and_rows += struct.pack('>H', bits) + b'\0\0'
    header = struct.pack('<IiiHHIIiiII', 40, 16, 32, 1, 8, 0, len(xor) + len(and_rows), 0, 0, 256, 0)
    image = header + palette + xor + and_rows
    ico = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', 16, 16, 0, 0, 1, 8, len(image), 22)
    with open(os.path.join(OUT, name), 'wb') as f:
        f.write(ico + image)


INFO_RTF = (
    r"{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Tahoma;}}" "\r\n"
    r"{\colortbl ;\red169\green188\blue205;}" "\r\n"
    r"\viewkind4\uc1\pard\qc\cf1\f0\b\fs10  \par" "\r\n"
    r"\fs28 Zolva Player\par" "\r\n"
    r"\fs20 Version 1.06\par" "\r\n"
    r"\b0\fs16\par" "\r\n"
    r"\b FREE\par" "\r\n"
    r"\b0 Multiple audio format player\par" "\r\n"
    r"\par" "\r\n"
    r"\b " + SHORT_MAKER_ADDRESS + r"\b0\par" "\r\n"
    "}\r\n")


# --- 6. The application icon -------------------------------------------------------------------
# Pim's head with headphones, drawn for each size as pixel art: every pixel is one flat colour or
# clear, shapes are sampled at pixel centres (round parts on whole pixels), rims light the top
# left and shade the bottom right, and a dark outline grows with the size. At 16x16 there is no
# room for the headphones: that size is the hand-drawn head of the always-on-top switch.

APP_ID = 'org.zolva.Player'  # the desktop entry's name and the icon's, in desktop/
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
ICON = dict(o=BORDER, head=(246, 156, 54), head_lit=(255, 204, 110), head_shade=(206, 112, 34),
            chest=(255, 226, 166), cup=(88, 176, 204), cup_lit=(150, 220, 238),
            cup_shade=(40, 120, 150), band=(74, 92, 110), eye=(255, 255, 250),
            pupil=(12, 30, 52), beak=(176, 82, 24), glint=(255, 255, 255))
ICON_HEAD_PARTS = {'head', 'chest', 'eye', 'pupil', 'beak', 'glint'}


def _in_ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


ICON_HEAD = (32, 37, 22, 21)
ICON_EAR = polygon([(11, 31), (13, 7), (27, 20)])[0]
ICON_CUP = rrect(2.5, 27, 9, 20, 3)[0]
ICON_BEAK = polygon([(28.5, 43), (35.5, 43), (32, 50)])[0]
# Parts of the left half of a 64-unit box, later ones on top; the right half mirrors it.
ICON_SHAPES = [
    ('band', lambda x, y: _in_ellipse(x, y, 32, 36, 25.5, 24.5) and y < 31),
    ('head', lambda x, y: _in_ellipse(x, y, *ICON_HEAD) or ICON_EAR(x, y)),
    ('chest', lambda x, y: _in_ellipse(x, y, 32, 57, 13, 8) and _in_ellipse(x, y, *ICON_HEAD)),
    ('cup', ICON_CUP),
    ('beak', ICON_BEAK),
]
# Round parts (centre x, centre y, radius in units), snapped to whole pixels at each size.
ICON_DISCS = [('eye', 22, 35, 8), ('pupil', 23, 36.5, 4.4)]
# A glint at the top left of each pupil (not mirrored: the light comes from one side).
ICON_GLINT = (-1.5, -2, 1.5)

# The on-top switch's awake head, its middle column doubled so that it centres in 16 pixels.
APP_ICON_16 = (['.' * 16] + ['.' + row[:7] + row[6:] + '.' for row in ON_TOP_OWL] + ['.' * 16])
APP_ICON_16_COLOURS = dict(o='o', h='head_lit', f='head', s='head_shade', W='eye', P='pupil',
                           b='beak')


def snapped_disc(n, cx, cy, r):
    """The pixels of a round part at size n: a whole number of pixels across, centred on a pixel
    or on a pixel corner so that it comes out round and the same in both eyes."""
    scale = n / 64
    across = max(1, round(2 * r * scale))
    px = math.floor(cx * scale) + 0.5 if across % 2 else round(cx * scale)
    py = math.floor(cy * scale) + 0.5 if across % 2 else round(cy * scale)
    limit = (across / 2) ** 2 + (0.3 if across > 2 else 0)
    return lambda i, j: (i + 0.5 - px) ** 2 + (j + 0.5 - py) ** 2 <= limit


def app_icon(n):
    """Rows of (r, g, b) or None (clear) for the icon at n x n pixels."""
    if n == 16:
        return [[None if c == '.' else ICON[APP_ICON_16_COLOURS[c]] for c in row]
                for row in APP_ICON_16]
    unit = 64 / n
    parts = [[None] * n for _ in range(n)]
    discs = [(name, snapped_disc(n, cx, cy, r)) for name, cx, cy, r in ICON_DISCS]
    for j in range(n):
        for i in range(n // 2):
            x, y = (i + 0.5) * unit, (j + 0.5) * unit
            for name, inside in ICON_SHAPES:
                if inside(x, y):
                    parts[j][i] = name
            for name, inside in discs:
                if inside(i, j):
                    parts[j][i] = name
            parts[j][n - 1 - i] = parts[j][i]
    if n >= 48:
        _, px, py, _ = ICON_DISCS[1]
        dx, dy, r = ICON_GLINT
        for cx in (px + dx, 64 - px + dx):
            glint = snapped_disc(n, cx, py + dy, r)
            for j in range(n):
                for i in range(n):
                    if parts[j][i] == 'pupil' and glint(i, j):
                        parts[j][i] = 'glint'

    rim = max(1, round(n / 24))

    def part_of(i, j, names):
        return 0 <= i < n and 0 <= j < n and parts[j][i] in names

    rows = [[None] * n for _ in range(n)]
    for j in range(n):
        for i in range(n):
            name = parts[j][i]
            if name in ('head', 'cup'):
                names = ICON_HEAD_PARTS if name == 'head' else {'cup'}
                if not part_of(i - rim, j - rim, names):
                    name += '_lit'
                elif not part_of(i + rim, j + rim, names):
                    name += '_shade'
            rows[j][i] = ICON[name] if name else None
    width = max(1, round(n / 40))
    reach = width * width + (1 if width > 1 else 0)
    outlined = [row[:] for row in rows]
    for j in range(n):
        for i in range(n):
            if rows[j][i] is None and any(
                    0 <= i + di < n and 0 <= j + dj < n and rows[j + dj][i + di] is not None
                    for dj in range(-width, width + 1) for di in range(-width, width + 1)
                    if di * di + dj * dj <= reach):
                outlined[j][i] = ICON['o']
    return outlined


def write_rgba_png(rows, path):
    """8-bit RGBA (colour type 6): clear pixels fully transparent, all others opaque."""
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for c in row:
            raw += bytes((0, 0, 0, 0)) if c is None else bytes((*c, 255))

    def chunk(tag, data):
        return (struct.pack('>I', len(data)) + tag + data +
                struct.pack('>I', zlib.crc32(tag + data) & 0xFFFFFFFF))
    png = (b'\x89PNG\r\n\x1a\n' +
           chunk(b'IHDR', struct.pack('>IIBBBBB', len(rows[0]), len(rows), 8, 6, 0, 0, 0)) +
           chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(png)


def main():
    global OUT
    icons = os.path.join(OUT, '..', '..', 'desktop', 'icons')
    if len(sys.argv) > 1:
        OUT = sys.argv[1]
        os.makedirs(OUT, exist_ok=True)
        icons = os.path.join(OUT, 'icons')
    pics = main_pictures()
    pics['playlist_background'] = playlist_background(pics['info_tab_normal'])
    pics['info_background'] = info_background()
    for name, cv in sorted(pics.items()):
        write_png(cv, name)
    icon, mask = icon_picture()
    write_icon(icon, mask, 'zolva.ico')
    for n in ICON_SIZES:
        write_rgba_png(app_icon(n), os.path.join(icons, 'hicolor', '%dx%d' % (n, n), 'apps',
                                                 APP_ID + '.png'))
    with open(os.path.join(OUT, 'info.rtf'), 'w', newline='') as f:
        f.write(INFO_RTF)
    print("%d pictures, zolva.ico and info.rtf written to %s; %d application icons to %s" %
          (len(pics), OUT, len(ICON_SIZES), os.path.normpath(icons)))


if __name__ == '__main__':
    main()
