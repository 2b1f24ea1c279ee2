#!/usr/bin/env python3
"""The main window's tooltips on Xvfb with real pointer moves: a tip shows below the resting
pointer, goes when the pointer leaves for the desktop, times out while the pointer rests (and
stays away until the pointer leaves its button), and stays whole on the screen when its button
is at the screen's bottom-right corner.
"""
import sys
import time

from x11_session import (MAIN_H, MAIN_W, RANDOM, SCREEN_H, SCREEN_W, check, stays, topic_main,
                         wait_for)

TEAL = (55, 126, 150)  # the tips' background
WHITE = (255, 255, 255)  # their text
NAVY = (5, 24, 36)  # their frame: the skin's dark edge


def tip(s):
    """The tip's box on the screen (left, top, right, bottom), or None."""
    return s.shot().find(TEAL)


def size(box):
    return box[2] - box[0], box[3] - box[1]


def look(s, teal):
    """The tip as the skin draws it: white unsmoothed text on teal inside a one-pixel navy
    frame, nothing of a white box frame."""
    shot = s.shot()
    left, top, right, bottom = teal
    inside = shot.box((left, top, right - left, bottom - top))
    colours = {inside[i:i + 3] for i in range(0, len(inside), 3)}
    check(colours == {bytes(TEAL), bytes(WHITE)},
          f"the tip's text is white and unsmoothed on teal ({len(colours)} colours inside)")
    frame = shot.box((left - 1, top - 1, right - left + 2, 1))
    frame += shot.box((left - 1, bottom, right - left + 2, 1))
    for y in range(top, bottom):
        frame += shot.box((left - 1, y, 1, 1)) + shot.box((right, y, 1, 1))
    check({frame[i:i + 3] for i in range(0, len(frame), 3)} == {bytes(NAVY)},
          "the tip is framed by one line of the skin's dark navy")


def hover_and_leave(s):
    check(tip(s) is None, "no tip shows before the pointer rests on a button")
    pointer = s.middle_of(RANDOM)
    s.come_onto(pointer)
    shown = wait_for(lambda: tip(s), 4)
    if not check(shown is not None, "a tip shows when the pointer rests on a button"):
        return None
    check(shown[1] > pointer[1] and abs(shown[0] - pointer[0]) < 20,
          f"the tip shows just below the pointer (tip {shown}, pointer {pointer})")
    look(s, shown)
    s.move(SCREEN_W - 20, 20)  # the bare desktop
    check(wait_for(lambda: tip(s) is None, 3),
          "the tip goes when the pointer leaves for the desktop")
    return size(shown)


def time_out(s):
    s.come_onto(s.middle_of(RANDOM))
    if not wait_for(lambda: tip(s), 4):
        check(False, "the tip shows again when the pointer comes back")
        return
    shown_at = time.monotonic()
    check(stays(lambda: tip(s) is not None, 2.5), "the tip stays while the pointer rests")
    gone = wait_for(lambda: tip(s) is None, 6)
    check(gone, f"the tip times out while the pointer rests (after "
                f"{time.monotonic() - shown_at:.1f} s)")
    pointer = s.middle_of(RANDOM)
    s.move(pointer[0] + 2, pointer[1] + 1)
    check(stays(lambda: tip(s) is None, 1.5),
          "a small move on the button after the time-out does not bring the tip back")


def at_the_corner(s, full):
    # Drag the window by its banner until its bottom-right corner is the screen's. The move
    # follows the pointer from where it is when the move begins, so a drag may fall short: the
    # rest is dragged again.
    target = (SCREEN_W - MAIN_W, SCREEN_H - MAIN_H)
    for _ in range(3):
        origin = s.origin()
        if origin == target:
            break
        grab = (origin[0] + 30, origin[1] + 7)
        s.move(*grab)
        s.x("xdotool", "mousedown", "1")
        time.sleep(0.1)
        for i in range(1, 11):
            s.move(grab[0] + (target[0] - origin[0]) * i // 10,
                   grab[1] + (target[1] - origin[1]) * i // 10)
            time.sleep(0.03)
        s.x("xdotool", "mouseup", "1")
        wait_for(lambda: s.origin() != origin, 2)
    moved = wait_for(lambda: s.origin() == target, 5)
    if not check(moved, f"the window was dragged to the bottom-right corner ({s.origin()})"):
        return
    s.main_origin = target
    s.move(SCREEN_W // 2, 20)
    wait_for(lambda: tip(s) is None, 3)
    pointer = s.middle_of(RANDOM)
    s.come_onto(pointer)
    shown = wait_for(lambda: tip(s), 4)
    if not check(shown is not None, "a tip shows at the screen's corner"):
        return
    check(size(shown) == full and shown[2] <= SCREEN_W and shown[3] <= SCREEN_H,
          f"the whole tip is on the screen ({shown}, {full[0]}x{full[1]} in full)")
    check(shown[3] <= pointer[1], "with no room below the pointer the tip shows above it")


def body(s):
    full = hover_and_leave(s)
    time_out(s)
    if full is not None:
        at_the_corner(s, full)


def main():
    return topic_main(body, ("Xvfb", "xdotool", "import"))


if __name__ == "__main__":
    sys.exit(main())
