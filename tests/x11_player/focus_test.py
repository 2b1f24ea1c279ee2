#!/usr/bin/env python3
"""Which window is active, under a window manager (openbox) on Xvfb: after the player is
minimized with both panels out and restored as a taskbar restores it, the main window is the
active one, so its always-on-top button lights under the pointer and right clicks on its buttons
act at once.
"""
import sys

from x11_session import (INFO_BUTTON, INFO_TITLE, MAIN_TITLE, MINIMIZE, ON_TOP, PLAYLIST_TAB,
                         PLAYLIST_TITLE, RANDOM, check, stays, topic_main, wait_for)


def active_is_main(s):
    return s.active_window() == s.main_id


def minimize_and_restore(s):
    check(wait_for(lambda: active_is_main(s), 5), "the main window is active at start")
    s.click(*s.middle_of(PLAYLIST_TAB))
    check(wait_for(lambda: s.find_window(PLAYLIST_TITLE), 5), "the playlist slides out")
    s.click(*s.middle_of(INFO_BUTTON))
    check(wait_for(lambda: s.find_window(INFO_TITLE), 5), "the information panel slides out")
    s.click(*s.middle_of(MINIMIZE))
    check(wait_for(lambda: not s.find_window(MAIN_TITLE) and not s.find_window(PLAYLIST_TITLE), 5),
          "Minimize hides the main window and the list")
    check(s.find_window(INFO_TITLE), "the information panel stays on the screen")
    # A taskbar's restore: the window manager is asked to activate the minimized window.
    s.x("xdotool", "windowactivate", s.main_id)
    check(wait_for(lambda: s.find_window(PLAYLIST_TITLE), 5),
          "the restore brings the playlist back")
    check(wait_for(lambda: active_is_main(s), 5) and stays(lambda: active_is_main(s), 1.0),
          f"after the restore the main window is the active one "
          f"(active: {s.window_name(s.active_window())!r})")


def main_window_answers(s):
    check(s.lights_under_pointer(ON_TOP), "the always-on-top button lights under the pointer")
    before = s.shot().box(s.box_of(RANDOM))
    s.click(*s.middle_of(RANDOM), button=3)
    s.move(*s.at(60, 110))
    check(wait_for(lambda: s.shot().box(s.box_of(RANDOM)) != before, 5),
          "a right click on the random button turns random play on at once")


def body(s):
    minimize_and_restore(s)
    main_window_answers(s)


def main():
    return topic_main(body, ("Xvfb", "xdotool", "xprop", "import", "openbox"), window_manager=True)


if __name__ == "__main__":
    sys.exit(main())
