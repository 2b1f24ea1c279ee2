#!/usr/bin/env python3
"""A close asked for by the window manager, as a taskbar's Close or Alt+F4 asks it, under openbox
on Xvfb: the manager sends the window its close message (wmctrl asks the manager for it), and the
player ends the way its close button ends it, with exit code 0, whether the request came to the
main window or to the playlist beside it.
"""
import sys

from x11_session import check, run, skip_unless_tools, topic_arguments


def ask_close(s, window):
    # _NET_CLOSE_WINDOW to the window manager, which sends WM_DELETE_WINDOW to the window.
    s.x("wmctrl", "-i", "-c", window)


def main_window_closed(s):
    ask_close(s, s.main_id)
    code = s.wait_exit(15)
    check(code == 0, f"the window manager's close of the main window ends the player with exit "
          f"code 0 (it ended with {code})")


def playlist_closed(s):
    playlist = s.slide_playlist_out()
    if not check(playlist, "the playlist slides out"):
        return
    ask_close(s, playlist)
    code = s.wait_exit(15)
    check(code == 0, f"the window manager's close of the playlist ends the player with exit "
          f"code 0 (it ended with {code})")


def main():
    args = topic_arguments()
    skip_unless_tools("Xvfb", "xdotool", "xprop", "import", "openbox", "wmctrl")
    codes = [run(case, args.player, args.source, window_manager=True)
             for case in (main_window_closed, playlist_closed)]
    return 1 if any(codes) else 0


if __name__ == "__main__":
    sys.exit(main())
