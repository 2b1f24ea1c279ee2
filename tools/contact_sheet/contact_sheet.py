#!/usr/bin/env python3
"""Writes a contact sheet of the skin: every picture of skin/art at 1:1 and at 4x with its name
and size, then the application icon at each of its sizes, then the player's screenshots at 1:1
(the text the program draws: title strip, list rows, information panel, tooltip), for review;
and the MainWindow background at 2x for the README.

    tools/contact_sheet/contact_sheet.py [art folder] [sheet.png] [background_2x.png] [icons]
                                         [screenshots]

Defaults: skin/art, docs/contact_sheet.png, docs/main_background_2x.png, desktop/icons,
docs/screenshots (written by tests/x11_player/playback_test.py --shots docs/screenshots).
Standard library only.
"""

import os
import struct
import sys
import zlib

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
sys.dont_write_bytecode = True  # keep the art folder free of caches
sys.path.insert(0, os.path.join(ROOT, 'skin', 'art'))
import pixel_font  # noqa: E402

SHEET_BG = (30, 32, 36)
CELL_BG = (44, 47, 52)
LABEL = (220, 224, 230)
DIM = (150, 156, 166)


def read_png(path, backdrop=CELL_BG):
    """Reads an 8-bit RGB (colour type 2) or RGBA (6), non-interlaced PNG into rows of (r, g, b),
    with RGBA pixels laid over the backdrop."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError(path + ': not a PNG')
    pos, idat, header = 8, b'', None
    while pos < len(data):
        length, tag = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if tag == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif tag == b'IDAT':
            idat += body
        pos += 12 + length
    w, h, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError(path + ': not 8-bit RGB or RGBA non-interlaced')
    raw = zlib.decompress(idat)
    bpp = 3 if colour == 2 else 4
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xFF
        if bpp == 3:
            rows.append([tuple(line[i:i + 3]) for i in range(0, stride, 3)])
        else:
            rows.append([tuple((line[i + k] * line[i + 3] + backdrop[k] * (255 - line[i + 3])) //
                               255 for k in range(3)) for i in range(0, stride, 4)])
        prev = line
    return w, h, rows


def write_png(path, w, h, rows):
    raw = b''.join(b'\0' + bytes(v for px in row for v in px) for row in rows)

    def chunk(tag, body):
        return struct.pack('>I', len(body)) + tag + body + struct.pack(
            '>I', zlib.crc32(tag + body) & 0xFFFFFFFF)
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
                + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


class Sheet:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.rows = [[SHEET_BG] * w for _ in range(h)]

    def rect(self, x, y, w, h, colour):
        for j in range(max(0, y), min(self.h, y + h)):
            for i in range(max(0, x), min(self.w, x + w)):
                self.rows[j][i] = colour

    def image(self, x, y, picture, scale):
        w, h, rows = picture
        for j in range(h * scale):
            for i in range(w * scale):
                self.rows[y + j][x + i] = rows[j // scale][i // scale]

    def text(self, x, y, text, colour):
        points, _ = pixel_font.layout(text.lower())
        for px, py in points:
            if 0 <= x + px < self.w and 0 <= y + py < self.h:
                self.rows[y + py][x + px] = colour


ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)


def draw_icons(sheet, x, y, icons):
    """One cell with the application icon at each size, 1:1, bottoms aligned; the smallest three
    again at 4x."""
    tallest = max(n for n, _ in icons)
    zoomed = [(n, pic) for n, pic in icons if n <= 32]
    w = sum(n + 16 for n, _ in icons) + sum(4 * n + 16 for n, _ in zoomed) + 8
    sheet.rect(x, y, w, tallest + 32, CELL_BG)
    left = x + 8
    for n, pic in icons + [(4 * n, pic) for n, pic in zoomed]:
        sheet.image(left, y + 8 + tallest - n, pic, n // pic[0])
        left += n + 16
    label = 'org.zolva.player'
    sheet.text(x + 8, y + tallest + 16, label, LABEL)
    sheet.text(x + 14 + 6 * len(label), y + tallest + 16,
               ' '.join('%d' % n for n, _ in icons) + ' and 4x', DIM)


def layout_screens(screens, sheet_width, top):
    """Places each screenshot's cell (1:1, name below) in rows, left to right."""
    cells, x, y, row_height = [], 8, top, 0
    for name, pic in screens:
        cell_w, cell_h = pic[0] + 16, pic[1] + 32
        if x + cell_w > sheet_width - 8 and x > 8:
            x, y, row_height = 8, y + row_height + 8, 0
        cells.append((name, pic, x, y, cell_w, cell_h))
        x += cell_w + 8
        row_height = max(row_height, cell_h)
    return cells, (y + row_height + 8) if cells else top


def layout_cells(pictures, sheet_width):
    """Places each picture's cell (1:1 and 4x side by side, name below) in rows, left to right."""
    cells, x, y, row_height = [], 8, 8, 0
    for name, pic in pictures:
        w, h = pic[0], pic[1]
        cell_w = max(w + 8 + w * 4, 6 * len(name) + 40) + 16
        cell_h = h * 4 + 32
        if x + cell_w > sheet_width - 8 and x > 8:
            x, y, row_height = 8, y + row_height + 8, 0
        cells.append((name, pic, x, y, cell_w, cell_h))
        x += cell_w + 8
        row_height = max(row_height, cell_h)
    return cells, y + row_height + 8


def main():
    art = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'skin', 'art')
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, 'docs', 'contact_sheet.png')
    big = sys.argv[3] if len(sys.argv) > 3 else os.path.join(ROOT, 'docs', 'main_background_2x.png')
    icons = sys.argv[4] if len(sys.argv) > 4 else os.path.join(ROOT, 'desktop', 'icons')
    shots = sys.argv[5] if len(sys.argv) > 5 else os.path.join(ROOT, 'docs', 'screenshots')
    names = sorted(n[:-4] for n in os.listdir(art) if n.endswith('.png'))
    pictures = [(n, read_png(os.path.join(art, n + '.png'))) for n in names]
    # Tall pictures last, so the small ones pack together at the top; each button's states in
    # the order normal, hover, pressed.
    states = {'normal': 0, 'off': 0, 'hover': 1, 'lit': 2, 'pressed': 2, 'on': 2}

    def order(item):
        name, (w, h, _) = item
        stem, _, state = name.rpartition('_')
        if name.startswith('play_lit'):
            stem, state = 'play', 'lit' if name == 'play_lit' else 'pressed'
        key = (stem, states[state]) if stem and state in states else (name, 0)
        return (h > 40, w * h > 20000, key)
    pictures.sort(key=order)
    width = 1400
    cells, height = layout_cells(pictures, width)
    icon_files = [(n, os.path.join(icons, 'hicolor', '%dx%d' % (n, n), 'apps',
                                   'org.zolva.Player.png')) for n in ICON_SIZES]
    icon_files = [(n, path) for n, path in icon_files if os.path.exists(path)]
    icon_height = (max(n for n, _ in icon_files) + 40) if icon_files else 0
    shot_names = sorted(n for n in os.listdir(shots) if n.endswith('.png')) \
        if os.path.isdir(shots) else []
    screens = [(n[:-4], read_png(os.path.join(shots, n))) for n in shot_names]
    screen_cells, bottom = layout_screens(screens, width, height + icon_height)
    sheet = Sheet(width, bottom)
    for name, pic, x, y, w, h in cells:
        sheet.rect(x, y, w, h, CELL_BG)
        sheet.image(x + 8, y + 8, pic, 1)
        sheet.image(x + 16 + pic[0], y + 8, pic, 4)
        sheet.text(x + 8, y + h - 16, name, LABEL)
        sheet.text(x + 16 + 6 * len(name), y + h - 16, '%dx%d' % (pic[0], pic[1]), DIM)
    if icon_files:
        draw_icons(sheet, 8, height, [(n, read_png(path)) for n, path in icon_files])
    for name, pic, x, y, w, h in screen_cells:
        sheet.rect(x, y, w, h, CELL_BG)
        sheet.image(x + 8, y + 8, pic, 1)
        sheet.text(x + 8, y + h - 16, name, LABEL)
        sheet.text(x + 14 + 6 * len(name), y + h - 16, '%dx%d' % (pic[0], pic[1]), DIM)
    write_png(out, sheet.w, sheet.h, sheet.rows)
    bg = dict(pictures)['main_background']
    w, h, rows = bg
    write_png(big, w * 2, h * 2, [[rows[j // 2][i // 2] for i in range(w * 2)] for j in range(h * 2)])
    print('%d pictures on %s; %s' % (len(pictures), out, big))


if __name__ == '__main__':
    main()
