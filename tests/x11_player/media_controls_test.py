#!/usr/bin/env python3
"""The built player on Xvfb (with openbox) and its desktop media controls, on a private session
bus started for the test: playerctl and gdbus, as a panel or the media keys would, see the
player's name, identity and the playing track's metadata, and drive it: play-pause, next,
previous, stop, seek, volume, loop and shuffle, raise and quit. The screen follows as after a
click (the time digits stop and go, the title strip changes, the volume knob and the random
button move), and the bus announces each change (PropertiesChanged, Seeked).
"""
import os
import re
import subprocess
import sys
import time

from x11_session import (MINIMIZE, RANDOM, VOLUME_FADER, check, run, skip_unless_tools, start_bus,
                         stays, topic_arguments, wait_for)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from xvfb import die_with_parent  # noqa: E402

NAME = "org.mpris.MediaPlayer2.zolva"
PATH = "/org/mpris/MediaPlayer2"


def body(s):
    def ctl(*args):
        return s.x("playerctl", "--player=zolva", *args)

    def gdbus_call(method, *args):
        return subprocess.run(["gdbus", "call", "--session", "--dest", NAME, "--object-path",
                               PATH, "--method", method, *args], env=s.env, capture_output=True,
                              text=True)

    def get(interface, prop):
        return gdbus_call("org.freedesktop.DBus.Properties.Get", interface, prop).stdout.strip()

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

    def announced(text):
        with open(monitor_log) as f:
            return text in f.read()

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

        ctl("play-pause")
        check(wait_for(lambda: ctl("status") == "Paused", 3), "play-pause pauses")
        check(still(), "the time digits stop while paused")
        check(wait_for(lambda: announced("'PlaybackStatus': <'Paused'>"), 3),
              "the pause is announced")
        ctl("play-pause")
        check(wait_for(lambda: ctl("status") == "Playing", 3), "play-pause plays on")
        check(moving(), "the time digits move again")

        title_before = s.shot().box(s.title_box())
        ctl("next")
        check(wait_for(lambda: ctl("metadata", "title") == "Evening Walk", 3),
              "next plays the second row")
        check(wait_for(lambda: s.shot().box(s.title_box()) != title_before, 3),
              "the title strip shows the new track")
        check(wait_for(lambda: announced("'xesam:title': <'Evening Walk'>"), 3),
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

        knob_box = s.box_of(VOLUME_FADER)
        knob_before = s.shot().box(knob_box)
        ctl("volume", "0.25")
        check(wait_for(lambda: ctl("volume") == "0.250000", 3), "the volume is set to 0.25")
        check(wait_for(lambda: s.shot().box(knob_box) != knob_before, 3),
              "the volume knob moves")
        ctl("volume", "0.01+")
        check(wait_for(lambda: ctl("volume") == "0.260000", 3),
              "a small step up is taken exactly")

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

        s.click(*s.middle_of(MINIMIZE))
        check(wait_for(lambda: not s.find_window("^Zolva Player$"), 3), "the player minimizes")
        gdbus_call("org.mpris.MediaPlayer2.Raise")
        check(wait_for(lambda: s.find_window("^Zolva Player$"), 3), "Raise brings it back")

        gdbus_call("org.mpris.MediaPlayer2.Quit")
        check(s.wait_exit(10) == 0, "Quit ends the player with exit code 0")
        check(wait_for(lambda: "zolva" not in s.x("playerctl", "--list-all").split(), 3),
              "and its name leaves the bus")
    finally:
        monitor.terminate()
        monitor.wait()


def main():
    args = topic_arguments()
    skip_unless_tools("Xvfb", "xdotool", "import", "openbox", "dbus-daemon", "playerctl",
                      "gdbus")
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
