#!/usr/bin/env python3
"""The built player on Xvfb (with openbox) and its desktop media controls, on a private session
bus started for the test: playerctl and gdbus, as a panel or the media keys would, see the
player's name, identity and the playing track's metadata, and drive it: play-pause, next,
previous, stop, seek, volume, loop and shuffle, raise (from minimized, and from under another
window) and quit (also with a dialog open). The screen follows as after a click (the time digits
stop and go, the title strip changes, the volume knob and the random button move), the bus
announces each change (PropertiesChanged, Seeked), and a write it cannot honour is refused.
"""
import os
import re
import subprocess
import sys
import time

from x11_session import (MINIMIZE, OPEN, RANDOM, VOLUME_FADER, above, check, open_other_window,
                         run, skip_unless_tools, start_bus, stays, topic_arguments, wait_for)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from xvfb import die_with_parent  # noqa: E402

NAME = "org.mpris.MediaPlayer2.zolva"
PATH = "/org/mpris/MediaPlayer2"
PLAYER = "org.mpris.MediaPlayer2.Player"


def body(s):
    def ctl(*args):
        return s.x("playerctl", "--player=zolva", *args)

    def gdbus_call(method, *args):
        return subprocess.run(["gdbus", "call", "--session", "--dest", NAME, "--object-path",
                               PATH, "--method", method, *args], env=s.env, capture_output=True,
                              text=True)

    def get(interface, prop):
        return gdbus_call("org.freedesktop.DBus.Properties.Get", interface, prop).stdout.strip()

    def set_property(prop, value):
        """Writes a player property; the error's name, or "" when the write was taken."""
        done = gdbus_call("org.freedesktop.DBus.Properties.Set", PLAYER, prop, value)
        found = re.search(r"GDBus\.Error:([\w.]+)", done.stderr)
        return found.group(1) if found else ("" if done.returncode == 0 else done.stderr)

    def position():
        text = ctl("position")
        return float(text) if text else -1.0

    def digits():
        return s.shot().box(s.digits_box())

    def moving():
        first = digits()
        return wait_for(lambda: digits() != first, 2.0, 0.1)

    def still():
        first = digits()
        return stays(lambda: digits() == first, 1.0, 0.1)

    # Everything the bus says about the player, kept from here on.
    monitor_log = os.path.join(s.work, "monitor.txt")
    with open(monitor_log, "w") as out:
        monitor = subprocess.Popen(["gdbus", "monitor", "--session", "--dest", NAME],
                                   env=s.env, stdout=out, stderr=subprocess.DEVNULL,
                                   preexec_fn=die_with_parent)

    def mark():
        """Where the monitor's log ends now, for announcements made after it."""
        return os.path.getsize(monitor_log)

    def announced(text, since=0):
        with open(monitor_log) as f:
            return text in f.read()[since:]

    def seeks_announced():
        with open(monitor_log) as f:
            return [int(m) / 1e6 for m in re.findall(r"\.Seeked \(int64 (-?\d+),\)", f.read())]

    try:
        check(wait_for(lambda: "zolva" in s.x("playerctl", "--list-all").split(), 5),
              "playerctl finds the player on the session bus")
        check(get("org.mpris.MediaPlayer2", "Identity") == "(<'Zolva Player'>,)",
              "its identity is Zolva Player")
        check(get("org.mpris.MediaPlayer2", "DesktopEntry") == "(<'org.zolva.Player'>,)",
              "its desktop entry is org.zolva.Player")
        check(wait_for(lambda: ctl("status") == "Playing", 5), "the first track is Playing")
        check(ctl("metadata", "title") == "Zolva Theme", "metadata: the playing row's title")
        url = ctl("metadata", "xesam:url")
        check(url == "file://" + os.path.join(s.source, "music", "zolva_theme.xm"),
              f"metadata: the file's address ({url})")
        length = int(ctl("metadata", "mpris:length") or 0)
        check(20_000_000 < length < 26_000_000, f"metadata: the track's length ({length} us)")
        check(ctl("metadata", "mpris:trackid").startswith("'/org/zolva/Player/Track/"),
              "metadata: a track id")

        ctl("stop")
        check(wait_for(lambda: ctl("status") == "Stopped", 3), "stop right after start-up stops")
        check(get(PLAYER, "CanPlay") == "(<true>,)", "and CanPlay says Play would start something")
        ctl("play")
        check(wait_for(lambda: ctl("status") == "Playing", 3) and
              ctl("metadata", "title") == "Zolva Theme",
              "play then plays the first row again, the row start-up started")

        ctl("play-pause")
        check(wait_for(lambda: ctl("status") == "Paused", 3), "play-pause pauses")
        check(still(), "the time digits stop while paused")
        check(wait_for(lambda: announced("'PlaybackStatus': <'Paused'>"), 3),
              "the pause is announced")
        ctl("play-pause")
        check(wait_for(lambda: ctl("status") == "Playing", 3), "play-pause plays on")
        check(moving(), "the time digits move again")

        check(set_property("Rate", "<0.5>") == "org.freedesktop.DBus.Error.InvalidArgs" and
              ctl("status") == "Playing", "a rate other than 1.0 is refused")
        check(set_property("Rate", "<0.0>") == "", "a rate of 0.0 is taken")
        check(wait_for(lambda: ctl("status") == "Paused", 3), "and pauses")
        ctl("stop")
        check(wait_for(lambda: ctl("status") == "Stopped", 3), "stop while paused stops")
        since = mark()
        ctl("next")
        check(wait_for(lambda: ctl("metadata", "title") == "Evening Walk", 3) and
              ctl("status") == "Stopped",
              "next while stopped shows the second row, the one play would start, still stopped")
        check(wait_for(lambda: announced("'xesam:title': <'Evening Walk'>", since), 3),
              "and announces it")
        check(position() == 0.0, f"at position 0 ({position()})")
        ctl("previous")
        check(wait_for(lambda: ctl("metadata", "title") == "Zolva Theme", 3),
              "previous while stopped shows the first row again")
        ctl("play")
        check(wait_for(lambda: ctl("status") == "Playing", 3) and
              ctl("metadata", "title") == "Zolva Theme", "and play plays it")

        title_before = s.shot().box(s.title_box())
        since = mark()
        ctl("next")
        check(wait_for(lambda: ctl("metadata", "title") == "Evening Walk", 3),
              "next plays the second row")
        check(wait_for(lambda: s.shot().box(s.title_box()) != title_before, 3),
              "the title strip shows the new track")
        check(wait_for(lambda: announced("'xesam:title': <'Evening Walk'>", since), 3),
              "the new metadata is announced")
        ctl("previous")
        check(wait_for(lambda: ctl("metadata", "title") == "Zolva Theme", 3),
              "previous goes back to the first row")
        check(wait_for(lambda: s.shot().box(s.title_box()) == title_before, 3),
              "and the title strip shows it again")

        ctl("position", "12")
        check(wait_for(lambda: 11.5 < position() < 13.5, 3),
              f"a seek to 12 s lands there ({position():.2f} s)")
        check(wait_for(lambda: any(11.5 < t < 13.5 for t in seeks_announced()), 3),
              f"Seeked is announced with the new position ({seeks_announced()})")
        before = position()
        ctl("position", "4-")
        check(wait_for(lambda: -0.5 < before - 4 - position() < 1.0, 3),
              f"a relative seek moves back 4 s ({before:.2f} -> {position():.2f} s)")
        gdbus_call(PLAYER + ".Seek", "9223372036854775807")
        check(wait_for(lambda: ctl("metadata", "title") == "Evening Walk", 3) and
              ctl("status") == "Playing", "a seek by the largest offset goes on with the next song")
        ctl("previous")
        check(wait_for(lambda: ctl("metadata", "title") == "Zolva Theme", 3), "previous again")

        knob_box = s.box_of(VOLUME_FADER)
        knob_before = s.shot().box(knob_box)
        ctl("volume", "0.25")
        check(wait_for(lambda: ctl("volume") == "0.250000", 3), "the volume is set to 0.25")
        check(wait_for(lambda: s.shot().box(knob_box) != knob_before, 3),
              "the volume knob moves")
        ctl("volume", "0.01+")
        check(wait_for(lambda: ctl("volume") == "0.260000", 3),
              "a small step up is taken exactly")
        check(set_property("Volume", "<int32 1>") == "org.freedesktop.DBus.Error.InvalidArgs",
              "a volume that is no double is refused")
        check(set_property("Shuffle", "<'no'>") == "org.freedesktop.DBus.Error.InvalidArgs",
              "a shuffle that is no boolean is refused")
        check(ctl("volume") == "0.260000" and ctl("shuffle") == "Off", "and neither changes")

        random_box = s.box_of(RANDOM)
        random_before = s.shot().box(random_box)
        ctl("shuffle", "On")
        check(wait_for(lambda: ctl("shuffle") == "On", 3), "shuffle turns random order on")
        check(wait_for(lambda: s.shot().box(random_box) != random_before, 3),
              "the random button shows it")
        ctl("shuffle", "Off")
        check(wait_for(lambda: s.shot().box(random_box) == random_before, 3),
              "and shows it off again")
        ctl("loop", "Playlist")
        check(wait_for(lambda: ctl("loop") == "Playlist", 3), "loop turns playlist loop on")
        ctl("loop", "None")
        check(wait_for(lambda: ctl("loop") == "None", 3), "and off")

        ctl("stop")
        check(wait_for(lambda: ctl("status") == "Stopped", 3), "stop stops")
        check(still(), "the time digits stand still once stopped")
        check(announced("'PlaybackStatus': <'Stopped'>"), "the stop is announced")
        ctl("play")
        check(wait_for(lambda: ctl("status") == "Playing", 3) and
              ctl("metadata", "title") == "Zolva Theme",
              "play when stopped plays the selected row, as the button does")
        check(moving(), "and the time digits move")

        other, window = open_other_window(s)
        try:
            check(window and wait_for(lambda: s.active_window() == window, 5) and
                  wait_for(lambda: above(s, window, s.main_id), 5),
                  "another program's window opens over the player and is active")
            gdbus_call("org.mpris.MediaPlayer2.Raise")
            check(wait_for(lambda: above(s, s.main_id, window), 3),
                  "Raise brings the player in front of it")
            check(wait_for(lambda: s.active_window() == s.main_id, 3), "and activates it")
        finally:
            other.kill()
            other.wait()
        s.click(*s.middle_of(MINIMIZE))
        check(wait_for(lambda: not s.find_window("^Zolva Player$"), 3), "the player minimizes")
        gdbus_call("org.mpris.MediaPlayer2.Raise")
        check(wait_for(lambda: s.find_window("^Zolva Player$"), 3), "Raise brings it back")

        s.click(*s.middle_of(OPEN))
        if check(wait_for(lambda: s.find_window("^Select audio files to add$"), 5),
                 "the Open button's dialog opens"):
            first = position()
            time.sleep(0.5)
            check(position() > first + 0.3 and ctl("status") == "Playing",
                  f"the position moves on while the dialog holds the player ({first:.2f} -> "
                  f"{position():.2f} s)")
        gdbus_call("org.mpris.MediaPlayer2.Quit")
        check(s.wait_exit(10) == 0,
              "Quit, with the dialog open, closes it and ends the player with exit code 0")
        check(wait_for(lambda: "zolva" not in s.x("playerctl", "--list-all").split(), 3),
              "and its name leaves the bus")
    finally:
        monitor.terminate()
        monitor.wait()


def main():
    args = topic_arguments()
    skip_unless_tools("Xvfb", "xdotool", "xprop", "import", "openbox", "xmessage", "dbus-daemon",
                      "playerctl", "gdbus")
    daemon, address = start_bus()
    # The session copies this environment for the player and every client.
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
    try:
        return run(body, args.player, os.path.abspath(args.source), window_manager=True)
    finally:
        daemon.terminate()
        daemon.wait()


if __name__ == "__main__":
    sys.exit(main())
