#!/usr/bin/env python3
"""Every text the player draws reads as its words, on Xvfb at the screen's own pixels and at twice
their size (QT_SCALE_FACTOR=2): the information panel's document, the title strip, the playlist's
rows and a tooltip are read back from the screen by OCR (Debian's tesseract), and each line must
give its words whole, none split in two ("form at") or run together.

The player starts in a folder of our own whose default playlist holds one quiet tone under titles
with letter pairs ("rm", "mp", "ol") that parted or touched while glyphs were placed off the
advances they were drawn for.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import wave

from x11_session import (INFO_PANEL, LIST_PANEL, ON_TOP, TITLE, check, run, skip_unless_tools,
                         topic_arguments, wait_for)

SECONDS = 60  # the tone's length: no song ends while the test runs
TITLES = ["Zolva format", "Warm example", "Multiple rooms"]
CAPTION = "Always on the top On/Off"  # the on-top button's tooltip, the longest caption
PANEL_TEXT = (169, 188, 205)  # the panels' text colour
STRIP_TEXT = (230, 230, 240)  # the title strip's light text (its shadow is left out)
TIP_GROUND, TIP_TEXT = (55, 126, 150), (255, 255, 255)
ENLARGEMENTS = (3, 4, 2.5, 3.5)  # the sizes the screen's text is read at, over the skin's pixels


def make_folder(folder):
    """The folder the player starts in: music/zolva.pls listing a quiet tone under each title."""
    music = os.path.join(folder, "music")
    os.makedirs(music)
    rate = 8000
    with wave.open(os.path.join(music, "tone.wav"), "wb") as tone:
        tone.setnchannels(1)
        tone.setsampwidth(2)
        tone.setframerate(rate)
        # A quiet square wave: the time digits must move for the session to see the start.
        period = b"\x00\x04" * 20 + b"\x00\xfc" * 20
        tone.writeframes(period * (rate * SECONDS // 40))
    lines = ["[playlist]", f"numberofentries={len(TITLES)}"]
    for n, title in enumerate(TITLES, 1):
        lines += [f"file{n}=tone.wav", f"title{n}={title}"]
    with open(os.path.join(music, "zolva.pls"), "w") as f:
        f.write("\n".join(lines) + "\n")


def document_lines(source):
    """The information document's lines with text, as its RTF gives them."""
    with open(os.path.join(source, "skin", "art", "info.rtf"), encoding="cp1252") as f:
        rtf = f.read()
    rtf = re.sub(r"\{\\(?:fonttbl|colortbl)(?:[^{}]|\{[^{}]*\})*\}", "", rtf)
    lines = []
    for paragraph in re.split(r"\\par(?![a-z])", rtf):
        text = re.sub(r"\\[a-z]+-?\d* ?", "", paragraph).replace("{", "").replace("}", "")
        if text.strip():
            lines.append(text.strip())
    return lines


def words(text):
    """The words of a text; marks of stray pixels (dots and dashes alone) are no words."""
    return [word for word in text.split() if any(c.isalnum() for c in word)]


def same_word(seen, wanted):
    """A word read as the one wanted: equal but for case, or, in a word of five letters or more,
    one letter misread in its place (the recogniser takes a pixel font's Z for a 7 at times).
    Numbers and brackets ("[1:00]", whose "[" reads as a 1) count as words but are not spelt out.
    A word split or run together never passes: the count or the length changes."""
    if not any(c.isalpha() for c in wanted):
        return True
    seen, wanted = seen.lower(), wanted.lower()
    if len(seen) != len(wanted):
        return False
    misread = sum(a != b for a, b in zip(seen, wanted))
    return misread == 0 or (misread == 1 and len(wanted) >= 5)


def reads_as(seen, wanted):
    return len(words(seen)) == len(words(wanted)) and all(map(same_word, words(seen),
                                                              words(wanted)))


def readings(s, shot, box, ink):
    """The lines read in a box, once for each enlargement: its pixels of the ink's colour (or of
    any of several inks) black on white, enlarged over the skin's own pixels with their steps
    smoothed (the recogniser misreads pixel letters differently at each size), read as a block of
    lines."""
    left, top, width, height = box
    pixels = shot.box(box)
    inks = {bytes(colour) for colour in (ink if isinstance(ink[0], tuple) else (ink,))}
    grey = bytes(0 if pixels[i:i + 3] in inks else 255 for i in range(0, len(pixels), 3))
    picture = b"P5\n%d %d\n255\n" % (width, height) + grey
    for size in ENLARGEMENTS:
        enlarged = subprocess.run(
            ["convert", "pgm:-", "-resize", f"{100 * size / s.scale:g}%", "-threshold", "50%",
             "-bordercolor", "white", "-border", "30", "png:-"],
            input=picture, capture_output=True, check=True).stdout
        text = subprocess.run(["tesseract", "-", "-", "--psm", "6"], input=enlarged,
                              capture_output=True, check=True).stdout.decode()
        yield [line for line in text.splitlines() if words(line)]


def check_lines(s, what, box, ink, wanted):
    """Checks that the box reads as the wanted lines, in order, in one of its readings."""
    seen = []
    for lines in readings(s, s.shot(), box, ink):
        seen.append(lines)
        if len(lines) == len(wanted) and all(map(reads_as, lines, wanted)):
            break
    return check(len(lines) == len(wanted) and all(map(reads_as, lines, wanted)),
                 f"{what} at {s.scale}x reads {wanted} (read {seen})")


def body(s, source):
    length = f"[{SECONDS // 60}:{SECONDS % 60:02d}]"
    check_lines(s, "the title strip", s.box_of(TITLE), STRIP_TEXT, [f"{TITLES[0]} {length}"])

    if check(s.slide_info_out(), f"the information panel slides out at {s.scale}x"):
        check_lines(s, "the information panel", s.box_of(INFO_PANEL), PANEL_TEXT,
                    document_lines(source))

    rows = s.box_of(LIST_PANEL)
    if check(s.slide_playlist_out(), f"the playlist slides out at {s.scale}x"):
        # The playing row is selected: its text is the title strip's light ink.
        check_lines(s, "the playlist", rows, (PANEL_TEXT, STRIP_TEXT),
                    [f"{n} {title} {length}" for n, title in enumerate(TITLES, 1)])

    s.come_onto(s.middle_of(ON_TOP))
    tip = wait_for(lambda: s.shot().find(TIP_GROUND), 4)
    if check(tip is not None, f"the on-top button's tooltip shows at {s.scale}x"):
        left, top, right, bottom = tip
        check_lines(s, "the tooltip", (left, top, right - left, bottom - top), TIP_TEXT,
                    [CAPTION])


def main():
    args = topic_arguments()
    skip_unless_tools("Xvfb", "xdotool", "import", "convert", "tesseract")
    source = os.path.abspath(args.source)
    folder = tempfile.mkdtemp(prefix="zolva-text-")
    try:
        make_folder(folder)
        codes = [run(lambda s: body(s, source), args.player, folder, scale=scale)
                 for scale in (1, 2)]
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return max(codes)


if __name__ == "__main__":
    sys.exit(main())
