#!/usr/bin/env python3
"""The main window moved by the window manager (openbox on Xvfb), as a drag with its modifier key
or a keyboard move moves it: the panels that are out follow it to their docked places, and the
player finds its controls at the new place, so that a button lights under the pointer and the
information button slides the information panel in.
"""
import sys

from x11_session import (INFO_BUTTON, ON_TOP, check, run, skip_unless_tools, topic_arguments,
                         wait_for)

INFO = "^Zolva  List$"  # the information panel's title, two spaces


def body(s):
    playlist = s.slide_playlist_out()
    if not check(playlist, "the playlist slides out"):
        return
    s.click(*s.middle_of(INFO_BUTTON))
    info = wait_for(lambda: s.find_window(INFO), 5)
    if not check(info, "the information panel slides out"):
        return
    start = s.origin()
    wait_for(lambda: s.origin(info) == (start[0] - 180, start[1] + 16), 5)
    # The manager moves the window: a request to the manager, not a move of the player's own.
    s.x("xdotool", "windowmove", s.main_id, "150", "200")
    check(wait_for(lambda: s.origin() == (150, 200), 5), f"the main window moves ({s.origin()})")
    s.main_origin = s.origin()
    check(wait_for(lambda: s.origin(playlist) == (150 + 240, 200 + 16) and
                   s.origin(info) == (150 - 180, 200 + 16), 5),
          f"the panels follow it (playlist at {s.origin(playlist)}, "
          f"information panel at {s.origin(info)})")
    s.move(*s.at(60, 110))
    rest = wait_for(lambda: s.shot().box(s.box_of(ON_TOP)), 1)
    s.move(*s.middle_of(ON_TOP))
    check(wait_for(lambda: s.shot().box(s.box_of(ON_TOP)) != rest, 5),
          "the always-on-top button lights under the pointer at the new place")
    s.click(*s.middle_of(INFO_BUTTON))
    check(wait_for(lambda: not s.find_window(INFO), 5),
          "a click on the information button at the new place slides the panel in")


def main():
    args = topic_arguments()
    skip_unless_tools("Xvfb", "xdotool", "xprop", "import", "openbox")
    return run(body, args.player, args.source, window_manager=True)


if __name__ == "__main__":
    sys.exit(main())
