#!/usr/bin/env python3
"""Always on top under a window manager (openbox) on Xvfb, switched with real clicks on its
button: the main window and the playlist beside it are kept above other windows, also when
another window over them is activated; switched off, the other window comes over them again.
"""
import subprocess
import sys

from x11_session import ON_TOP, check, die_with_parent, topic_main, wait_for

ABOVE = "_NET_WM_STATE_ABOVE"


def wm_state(s, window):
    return s.x("xprop", "-id", window, "_NET_WM_STATE")


def stacking(s):
    """The managed windows from bottom to top, as the window manager stacks them (decimal ids)."""
    text = s.x("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
    return [str(int(word.strip(","), 16)) for word in text.split() if word.startswith("0x")]


def above(s, upper, lower):
    order = stacking(s)
    return upper in order and lower in order and order.index(upper) > order.index(lower)


def open_other_window(s):
    """Another program's window over the player's, and its id."""
    left, top = s.at(60, 40)
    other = subprocess.Popen(["xmessage", "-geometry", f"300x200+{left}+{top}", "another window"],
                             env=s.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             preexec_fn=die_with_parent)
    window = wait_for(lambda: s.x("xdotool", "search", "--onlyvisible", "--name", "^xmessage$"),
                      10)
    return other, window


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
