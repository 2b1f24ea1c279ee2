#!/usr/bin/env python3
"""The main window moved by the window manager (openbox on Xvfb), as a drag with its modifier key
or a keyboard move moves it: the panels that are out follow it to their docked places, and the
player finds its controls at the new place, so that a button lights under the pointer and the
information button slides the information panel in.
"""
import sys

from x11_session import INFO_BUTTON, INFO_TITLE, ON_TOP, check, topic_main, wait_for



def body(s):
    playlist = s.slide_playlist_out()
    if not check(playlist, "the playlist slides out"):
        return
    s.click(*s.middle_of(INFO_BUTTON))
    info = wait_for(lambda: s.find_window(INFO_TITLE), 5)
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
    check(s.lights_under_pointer(ON_TOP),
          "the always-on-top button lights under the pointer at the new place")
    s.click(*s.middle_of(INFO_BUTTON))
    check(wait_for(lambda: not s.find_window(INFO_TITLE), 5),
          "a click on the information button at the new place slides the panel in")


def main():
    return topic_main(body, ("Xvfb", "xdotool", "xprop", "import", "openbox"), window_manager=True)


if __name__ == "__main__":
    sys.exit(main())
