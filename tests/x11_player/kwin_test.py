#!/usr/bin/env python3
"""The built player in a KWin Wayland session (kwin_wayland on its virtual backend, with
XWayland): the playlist slides out to its docked place, and when another program's window is
activated both the panel and the main window stay shown, where KWin hides the utility windows of
a program that is not active. KWin's virtual screen cannot be photographed, so the windows' map
states are read back instead. Skipped where KWin is not installed.
"""
import os
import shutil
import subprocess
import sys
import time

from x11_session import (MAIN_TITLE, Session, check, run, skip_unless_tools, stays,
                         topic_arguments, wait_for)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from xvfb import die_with_parent  # noqa: E402

SOCKET = "wayland-zolva-kwin"


def children_of(pid):
    """(pid, argv) of the processes whose parent is pid."""
    found = []
    for entry in os.listdir("/proc"):
        try:
            with open(f"/proc/{entry}/stat") as f:
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
            if parent == pid:
                with open(f"/proc/{entry}/cmdline", "rb") as f:
                    found.append((int(entry), f.read().split(b"\0")))
        except (OSError, ValueError, IndexError):
            continue
    return found


class KWinSession(Session):
    """A Session whose X display is the XWayland of a KWin Wayland session."""

    def open_display(self):
        runtime = os.path.join(self.work, "runtime")
        os.mkdir(runtime, 0o700)
        # The installed binary carries a file capability that these machines do not grant; a copy
        # runs without it, and KWin takes the copy for itself only by that name.
        kwin = os.path.join(self.work, "kwin", "kwin_wayland")
        os.mkdir(os.path.dirname(kwin))
        shutil.copy(shutil.which("kwin_wayland"), kwin)
        env = {key: value for key, value in os.environ.items()
               if key not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS")}
        self.kwin = subprocess.Popen(
            [kwin, "--virtual", "--xwayland", "--socket", SOCKET, "--width", "1024", "--height",
             "768"], env=dict(env, XDG_RUNTIME_DIR=runtime), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)

        def xwayland_display():
            for _, argv in children_of(self.kwin.pid):
                if argv[0].endswith(b"Xwayland") and len(argv) > 1:
                    return argv[1].decode()
            return None

        display = wait_for(xwayland_display, 20, 0.1)
        self.kwin_up = bool(display)
        self.env = dict(env, DISPLAY=display or "", WAYLAND_DISPLAY=SOCKET,
                        XDG_SESSION_TYPE="wayland", XDG_RUNTIME_DIR=runtime,
                        SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=self.audio, TMPDIR=self.work)

    def start(self):
        """Started once the main window is mapped (no screenshot tells the first track here)."""
        if not check(self.kwin_up, "kwin_wayland runs with XWayland"):
            return False
        self.player_log = os.path.join(self.work, "player.log")
        with open(self.player_log, "w") as log:
            self.player = subprocess.Popen([self.player_path], cwd=self.source, env=self.env,
                                           stdout=log, stderr=log, preexec_fn=die_with_parent)
        self.main_id = wait_for(lambda: self.find_window(MAIN_TITLE), 20, 0.05)
        self.main_origin = self.main_id and wait_for(self.settled_origin, 5)
        time.sleep(1.5)  # past the fade-in, when the player takes input
        return bool(self.main_origin) and self.player.poll() is None

    def close(self):
        if getattr(self, "kwin", None) is not None:
            self.kwin.terminate()
            self.kwin.wait()
        super().close()


def viewable(s, window):
    return "IsViewable" in s.x("xwininfo", "-id", window)


def body(s):
    playlist = s.slide_playlist_out()
    if not check(playlist, "the playlist slides out to its docked place"):
        return
    other = subprocess.Popen(["xmessage", "-geometry", "+10+10", "another program"], env=s.env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             preexec_fn=die_with_parent)
    try:
        window = wait_for(lambda: s.find_window("^xmessage$"), 10)
        s.x("xdotool", "windowactivate", window)
        check(wait_for(lambda: s.active_window() == window, 5),
              "another program's window is active")
        time.sleep(0.3)
        check(stays(lambda: viewable(s, playlist) and viewable(s, s.main_id), 1.0),
              "the playlist and the main window stay shown while it is")
    finally:
        other.terminate()
        other.wait()


def main():
    args = topic_arguments()
    skip_unless_tools("kwin_wayland", "Xwayland", "xdotool", "xwininfo", "xmessage")
    return run(body, args.player, args.source, session_class=KWinSession,
               started="the main window is mapped on XWayland")


if __name__ == "__main__":
    sys.exit(main())
