#!/usr/bin/env python3
"""The pointer's shape over the main window on Xvfb with real pointer moves: a hand over the
mascot (a click there opens the maker's page), the ordinary arrow on the rest of the window, each
time the pointer comes and goes."""
import sys
import time

from pointer_shape import PointerShapes, load
from x11_session import SCREEN_H, SCREEN_W, SKIP, check, run, skip_unless_tools, topic_arguments, wait_for

MASCOT = (125, 38, 100, 72)  # a picture control takes its picture's size
BARE = (100, 100)  # the window's own picture, between the time and the left meter


def body(s, shapes):
    bare = s.at(*BARE)
    middle = s.at(MASCOT[0] + MASCOT[2] // 2, MASCOT[1] + MASCOT[3] // 2)
    corner = s.at(MASCOT[0] + MASCOT[2] - 4, MASCOT[1] + MASCOT[3] - 4)
    s.move(SCREEN_W - 20, SCREEN_H - 20)
    time.sleep(0.3)
    desktop = shapes.now()
    s.come_onto(bare)
    arrow = wait_for(lambda: shapes.now() != desktop and shapes.now(), 3)
    if not check(bool(arrow), "the pointer changes from the desktop's shape over the window"):
        return
    # The far corner first: the widget keeps the hand once set, so only the first visit shows
    # that the tick found the mascot under the pointer.
    for where, mascot in (("its far corner", corner), ("its middle", middle)):
        s.come_onto(mascot)
        hand = wait_for(lambda: shapes.now() != arrow and shapes.now(), 3)
        check(bool(hand), f"the pointer turns into a hand over the mascot ({where})")
        check(hand != desktop, "the hand is not the bare desktop's pointer either")
        s.come_onto(bare)
        check(wait_for(lambda: shapes.now() == arrow, 3),
              f"the pointer is the arrow again off the mascot (after {where})")
    check(s.player.poll() is None, "the player still runs")


def main():
    args = topic_arguments()
    skip_unless_tools("Xvfb", "xdotool", "import")
    libraries = load()
    if libraries is None:
        print("SKIP: libX11 or libXfixes is not installed", flush=True)
        return SKIP

    def with_shapes(s):
        # Closed while the server still runs: Xlib ends the program on a lost connection.
        shapes = PointerShapes(libraries, s.display)
        try:
            body(s, shapes)
        finally:
            shapes.close()

    return run(with_shapes, args.player, args.source)


if __name__ == "__main__":
    sys.exit(main())
