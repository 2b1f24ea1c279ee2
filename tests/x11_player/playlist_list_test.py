#!/usr/bin/env python3
"""The playlist panel's list under the wheel and the keyboard, on the built player on Xvfb with
real input: a playlist of 30 songs, more than the 11 rows the panel shows. A wheel notch scrolls
three rows and moves no selection, a click selects, and the arrows, Page Up/Down, Home and End
move the selection and scroll just enough to keep it shown. Neither scrolls the side faders'
knobs, and selecting plays nothing. Rows are told apart by their pictures on the screen, learnt
while the wheel walks the list down.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from x11_session import (PLAYLIST_TAB, check, run, skip_unless_tools, stays, topic_arguments,
                         wait_for)

SONGS = 30
SHOWN = 11  # whole rows the panel shows
LAST_TOP = SONGS - SHOWN
WHEEL_ROWS = 3
PAGE = SHOWN - 1
HIGHLIGHT = (65, 148, 175)  # the selected row's ground
ROW_HEIGHT, FIRST_ROW = 13, 23  # the list's rows, below the main window's top
LEFT_FADER, RIGHT_FADER = (250, 22, 7, 153), (402, 22, 7, 153)  # in the main window


def make_playlist(folder):
    """The default playlist the player reads from its working folder: one long quiet tone listed
    30 times under titles of its own, so no song ends while the test runs."""
    music = os.path.join(folder, "music")
    os.makedirs(music)
    subprocess.run(["sox", "-n", "-r", "8000", "-c", "1", "-b", "16",
                    os.path.join(music, "tone.wav"), "synth", "240", "sine", "440", "vol", "0.1"],
                   check=True)
    lines = ["[playlist]", f"numberofentries={SONGS}"]
    for n in range(1, SONGS + 1):
        lines += [f"file{n}=tone.wav", f"title{n}=Song {n}", f"length{n}=4:00"]
    with open(os.path.join(music, "zolva.pls"), "w") as f:
        f.write("\n".join(lines) + "\n")


def row_box(s, position):
    return s.at(262, FIRST_ROW + ROW_HEIGHT * position) + (134, ROW_HEIGHT)


def view(s):
    """The pictures of the shown rows, and the position of the highlighted one (or None)."""
    shot = s.shot()
    pictures = [shot.box(row_box(s, p)) for p in range(SHOWN)]
    lit = [p for p in range(SHOWN) if shot.find(HIGHLIGHT, row_box(s, p)) is not None]
    return pictures, (lit[0] if len(lit) == 1 else "several" if lit else None)


class Rows:
    """What the user sees of the list: which row is first shown and which one is highlighted,
    checked against the pictures of the rows seen before."""

    def __init__(self, s):
        self.s = s
        self.known = {}  # row -> its picture when not selected

    def shows(self, top, selected, learn=False):
        """True when the first shown row is top and the highlighted row is selected (None: no
        highlight in view). Rows not seen before must be learnt (learn: True for any, or the
        rows that may be) or the check fails; at least half the shown rows must be ones seen
        before, so that the order is checked."""
        pictures, lit = view(self.s)
        expected = selected - top if selected is not None and 0 <= selected - top < SHOWN else None
        if lit != expected:
            return False
        seen, new = 0, {}
        for p, picture in enumerate(pictures):
            if p == lit:
                continue
            row = top + p
            if row in self.known:
                if self.known[row] != picture:
                    return False
                seen += 1
            elif learn is True or (learn and row in learn):
                new[row] = picture
            else:
                return False
        if self.known and 2 * seen < SHOWN - 1:
            return False
        self.known.update(new)
        return True

    def comes_to(self, top, selected, learn=False):
        return wait_for(lambda: self.shows(top, selected, learn), 3, 0.1)


def wheel(s, button, notches=1):
    s.move(*s.at(320, 90))
    time.sleep(0.05)
    for _ in range(notches):
        s.x("xdotool", "click", str(button))
        time.sleep(0.15)


def faders(s):
    shot = s.shot()
    return [shot.box(s.at(*box[:2]) + box[2:]) for box in (LEFT_FADER, RIGHT_FADER)]


def body(s):
    s.click(*s.middle_of(PLAYLIST_TAB))
    list_box = s.at(262, FIRST_ROW) + (134, SHOWN * ROW_HEIGHT)
    wait_for(lambda: len(set(s.shot().box(list_box))) > 2, 5)
    settled = s.shot().box(list_box)
    wait_for(lambda: stays(lambda: s.shot().box(list_box) == settled, 0.3), 3)
    rows = Rows(s)
    _, lit = view(s)
    selected = lit  # the list starts at its first row, the playing one selected or none
    check(lit in (None, 0) and rows.shows(0, selected, learn=True),
          f"the panel shows the list from its first row (highlighted: {lit})")
    # A row selected from the start is first seen without its highlight once another is selected.
    unseen = {selected} if selected is not None else set()
    knobs = faders(s)
    title = s.shot().box(s.title_box())

    top = 0
    while top < LAST_TOP:
        top = min(top + WHEEL_ROWS, LAST_TOP)
        wheel(s, 5)
        if not check(rows.comes_to(top, selected, learn=True),
                     f"a notch of the wheel down shows row {top} first, the same rows in order "
                     "and the selection where it was"):
            return
    wheel(s, 5)
    check(stays(lambda: rows.shows(LAST_TOP, selected), 0.6),
          "at the end of the list the wheel scrolls no further: the last row stays at the bottom")
    wheel(s, 4, 2)
    top = LAST_TOP - 2 * WHEEL_ROWS
    check(rows.comes_to(top, selected), f"two notches up show row {top} first")
    check(faders(s) == knobs, "the wheel leaves the side faders' knobs where they were")

    s.click(*s.at(300, FIRST_ROW + 2 * ROW_HEIGHT + 6))  # the third shown row
    selected = top + 2
    check(rows.comes_to(top, selected), f"a click selects the row under it and scrolls nothing "
          f"(row {selected})")
    # From a row in view, each key's selected row and the first shown row that keeps it in view.
    steps = [("Down", selected + 1, top), ("Up", selected, top),
             ("Page_Down", selected + PAGE, selected + PAGE - SHOWN + 1),
             ("End", SONGS - 1, LAST_TOP), ("Down", SONGS - 1, LAST_TOP), ("Home", 0, 0),
             ("Up", 0, 0), ("Page_Down", PAGE, 0), ("Down", PAGE + 1, 1), ("Page_Up", 1, 1),
             ("Page_Up", 0, 0)]
    for key, selected, top in steps:
        s.key(key)
        check(rows.comes_to(top, selected, learn=unseen) and
              stays(lambda: rows.shows(top, selected), 0.3),
              f"{key} selects row {selected} and shows row {top} first")
    check(faders(s) == knobs, "the keys leave the side faders' knobs where they were")
    check(s.shot().box(s.title_box()) == title, "selecting rows plays none of them")


def main():
    args = topic_arguments()
    skip_unless_tools("Xvfb", "xdotool", "import", "sox")
    folder = tempfile.mkdtemp(prefix="zolva-list-")
    try:
        make_playlist(folder)
        return run(body, args.player, folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
