#!/usr/bin/env python3
"""Always on top under a window manager (openbox) on Xvfb, switched with real clicks on its
button: the main window and the playlist beside it are kept above other windows, also when
another window over them is activated; switched off, the other window comes over them again.
"""
import sys

from x11_session import ON_TOP, above, check, open_other_window, topic_main, wait_for

ABOVE = "_NET_WM_STATE_ABOVE"


def wm_state(s, window):
    return s.x("xprop", "-id", window, "_NET_WM_STATE")


def body(s):
    playlist = s.slide_playlist_out()
    if not check(playlist, "the playlist slides out"):
        return
    s.click(*s.middle_of(ON_TOP))
    check(wait_for(lambda: ABOVE in wm_state(s, s.main_id) and ABOVE in wm_state(s, playlist), 5),
          "a click on the always-on-top button puts the main window and the playlist above others")
    other, window = open_other_window(s)
    try:
        if not check(window, "another program's window opens"):
            return
        s.x("xdotool", "windowactivate", window)
        check(wait_for(lambda: s.active_window() == window, 5), "the other window is activated")
        check(wait_for(lambda: above(s, s.main_id, window) and above(s, playlist, window), 3),
              "the main window and the playlist stay above the activated window")
        s.click(*s.middle_of(ON_TOP))
        check(wait_for(lambda: ABOVE not in wm_state(s, s.main_id) and
                       ABOVE not in wm_state(s, playlist), 5),
              "a second click takes the main window and the playlist out of the top layer")
        s.x("xdotool", "windowactivate", window)
        check(wait_for(lambda: above(s, window, s.main_id), 5),
              "now the activated window comes over the main window")
    finally:
        other.kill()
        other.wait()


def main():
    return topic_main(body, ("Xvfb", "xdotool", "xprop", "import", "openbox", "xmessage"),
                      window_manager=True)


if __name__ == "__main__":
    sys.exit(main())
