#!/usr/bin/env python3
"""The built player in a Wayland session: weston on a private Xvfb (its X11 backend) with
XWayland, the player started with the session's variables and QT_QPA_PLATFORM asking for native
Wayland first, as some users' environments have it. It says in one line that it takes X11
through XWayland, and its windows are there. Weston's own X window manager keeps a mapped window
where it is, refusing the player's moves, so the player finds its windows where the server has
them: after a refused drag of the main window a button lights under the pointer where the window
really is; the playlist, which stays where it was first shown, slides back in from a click on
its own tab there; and the information panel, stacked over the main window, from a click on its
edge there. Input is xdotool's on the XWayland display; screenshots are of the Xvfb
weston draws on.
"""
import os
import re
import subprocess
import sys
import time

from x11_session import (INFO_BUTTON, INFO_TITLE, ON_TOP, PLAYLIST_TAB, PLAYLIST_TITLE, SCREEN_H,
                         SCREEN_W, Session, check, run, skip_unless_tools, topic_arguments,
                         wait_for)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from xvfb import die_with_parent  # noqa: E402

WESTON_INI = """[core]
idle-time=0
[shell]
panel-position=none
animation=none
close-animation=none
startup-animation=none
focus-animation=none
"""
SOCKET = "wayland-zolva"
BARE = (60, 110)  # a place on the main window's background, away from every control
HIDE_TAB_COLUMN = 179  # the playlist's own tab is its last 8 columns
SETTLE_S = 0.6  # a window the player placed and left alone has taken the server's place by then


class WestonSession(Session):
    """A Session whose X display is weston's XWayland on a private Xvfb."""

    def open_display(self):
        super().open_display()  # the Xvfb weston shows its output on, and the common variables
        self.host_env = self.screen_env = dict(self.env)  # weston draws its screen there
        runtime = os.path.join(self.work, "runtime")
        os.mkdir(runtime, 0o700)
        config = os.path.join(self.work, "weston.ini")
        with open(config, "w") as f:
            f.write(WESTON_INI)
        log = os.path.join(self.work, "weston.log")
        self.weston = subprocess.Popen(
            ["weston", "--backend=x11-backend.so", "--xwayland", "--use-pixman",
             f"--width={SCREEN_W}", f"--height={SCREEN_H}", f"--socket={SOCKET}",
             f"--config={config}", f"--log={log}"],
            env=dict(self.host_env, XDG_RUNTIME_DIR=runtime), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)

        def xwayland_display():
            if not os.path.exists(log):
                return None
            with open(log, errors="replace") as f:
                found = re.search(r"xserver listening on display (:\d+)", f.read())
            return found.group(1) if found else None

        display = wait_for(xwayland_display, 20, 0.1)
        self.weston_up = bool(display)
        if display:
            self.env.update(DISPLAY=display, WAYLAND_DISPLAY=SOCKET, XDG_SESSION_TYPE="wayland",
                            XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="wayland;xcb")

    def start(self):
        return check(self.weston_up, "weston runs with XWayland") and super().start()

    def close(self):
        if getattr(self, "weston", None) is not None:
            self.weston.terminate()
            self.weston.wait()
        super().close()


def drag(s, start, by, steps=10):
    """Presses the left button at start, carries the pointer by (dx, dy) in steps, releases."""
    s.move(*start)
    time.sleep(0.1)
    s.x("xdotool", "mousedown", "1")
    for step in range(1, steps + 1):
        s.move(start[0] + by[0] * step // steps, start[1] + by[1] * step // steps)
        time.sleep(0.03)
    s.x("xdotool", "mouseup", "1")


def body(s):
    with open(s.player_log) as log:  # the player's own lines; SDL's disk driver adds its own
        said = [line for line in log.read().splitlines() if line.startswith("zolva")]
    check(len(said) == 1 and "QT_QPA_PLATFORM asks for Wayland" in said[0] and
          "using X11 (XWayland)" in said[0],
          f"asked for native Wayland, the player says in one line that it takes X11 ({said})")

    before = s.origin()
    drag(s, s.at(*BARE), (120, 70))
    time.sleep(SETTLE_S)
    s.main_origin = s.origin()  # as the server has it: weston refuses the move
    print(f"     the main window was at {before}, is at {s.main_origin} after the drag",
          flush=True)
    check(s.lights_under_pointer(ON_TOP),
          "after the drag the always-on-top button lights under the pointer where the window is")

    s.click(*s.middle_of(PLAYLIST_TAB))
    playlist = wait_for(lambda: s.find_window(PLAYLIST_TITLE), 5)
    if not check(playlist, "the tab there slides the playlist out"):
        return
    time.sleep(SETTLE_S + 0.3)  # the slide
    place = s.geometry(playlist)
    print(f"     the playlist is at {place[:2]}, the main window at {s.main_origin}", flush=True)
    # Its tab at its right edge, in the last column, which the main window leaves free wherever
    # the manager put the panel beside or over it.
    s.click(place[0] + HIDE_TAB_COLUMN, place[1] + place[3] // 2)
    check(wait_for(lambda: not s.find_window(PLAYLIST_TITLE), 5),
          "a click on the playlist's own tab where the panel is slides it back in")

    s.click(*s.middle_of(INFO_BUTTON))
    info = wait_for(lambda: s.find_window(INFO_TITLE), 5)
    if not check(info, "the information button slides the information panel out"):
        return
    time.sleep(SETTLE_S + 0.3)
    place = s.geometry(info)
    print(f"     the information panel is at {place[:2]}", flush=True)
    # Its outer edge, where it is: over the main window, which weston stacked below it.
    s.click(place[0] + 3, place[1] + place[3] // 2)
    check(wait_for(lambda: not s.find_window(INFO_TITLE), 5),
          "a click on that panel's edge, where it lies over the main window, slides it back in")
    check(s.player.poll() is None, "the player still runs")


def main():
    args = topic_arguments()
    skip_unless_tools("Xvfb", "weston", "Xwayland", "xdotool", "xwininfo", "import")
    return run(body, args.player, args.source, session_class=WestonSession,
               started="the main window is mapped on XWayland and the first track plays")


if __name__ == "__main__":
    sys.exit(main())
