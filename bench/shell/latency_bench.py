#!/usr/bin/env python3
"""From input to effect on a real desktop, for this build and, with --baseline, another one, in
alternating rounds: each round starts the build on a private Xvfb under openbox with trayer as
the notification area and a private session bus, plays a generated tone, pauses it, and then
measures each latency once, every input coming after --idle seconds with nothing happening (the
player paused, the pointer still), so that what the input has to wake is the idle loop:

- Play pressed -> its picture changes on the screen, and -> the first sound after the pause;
- the pointer onto a button -> the button lit; resting there -> its tooltip shows; leaving for
  the desktop -> the tooltip goes;
- PlayPause asked over D-Bus (gdbus, as a panel applet asks) -> the Play/Pause picture changes,
  and -> the call's answer; beside it, gdbus asking the bus itself, the client's own cost;
- a left click on the tray icon after Hide to SysTray -> the main window on the screen again;
- SIGTERM -> the process has ended.

    python3 bench/shell/latency_bench.py [--player build/zolva-player]
                                         [--baseline <another build's zolva-player>]
                                         [--repeats 20] [--idle 2.0]

Pointer input goes in through XTest on the benchmark's own X connection (x_client.py), so the
moment the server has it is known; the screen is read back as small boxes through XGetImage,
polled every millisecond (a read takes under 0.1 ms). The sound is the disk driver's output file
(SDL_AUDIODRIVER=disk), polled every millisecond: it writes one device buffer (2,048 frames,
46 ms) at a time, so the time of the first sound is that of the write that holds it plus the
frame's place in that write. Figures are p50 and p95 over the rounds, and new/old their ratios.
"""
import argparse
import math
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "x11_player"))
from player_bench import music_folder  # noqa: E402
from track_gap_bench import (FRAME_BYTES, RATE, PcmFollower, percentile,  # noqa: E402
                             write_tone)
from tray_icon_test import tray_icon  # noqa: E402
from x11_session import (BANNER, HIDE_TO_TRAY, RANDOM, SCREEN_H, Session,  # noqa: E402
                         start_bus, wait_for)
from x_client import XClient, load  # noqa: E402

PLAY_PAUSE = (94, 149, 52, 28)  # in the main window, where the skin lays it out
TIP_TEAL = bytes((150, 126, 55))  # the tooltips' background as the server stores it (B, G, R)
NAME = "org.mpris.MediaPlayer2.zolva"
POLL = 0.001
TIMEOUT = 5.0
DOUBLE_CLICK = 0.6  # a second press on the same spot sooner than Qt's 400 ms is a double click
PLAY_PICTURE, PLAY_SOUND = "Play pressed -> its picture", "Play pressed -> first sound"
LIT, TIP_SHOWN, TIP_GONE = ("pointer onto a button -> lit", "resting there -> tooltip shows",
                            "leaving -> tooltip goes")
BUS_PICTURE, BUS_ANSWER, BUS_ALONE = ("D-Bus PlayPause -> picture", "D-Bus PlayPause -> answer",
                                      "  gdbus alone (the bus's GetId)")
TRAY, SIGTERM = "tray icon clicked -> main window shown", "SIGTERM -> process ended"
LATENCIES = (PLAY_PICTURE, PLAY_SOUND, LIT, TIP_SHOWN, TIP_GONE, BUS_PICTURE, BUS_ANSWER,
             BUS_ALONE, TRAY, SIGTERM)


def watch(since, **conditions):
    """Milliseconds from `since` until each condition first held ({name: ms}), all polled every
    POLL in one loop; NaN for one that had not held after TIMEOUT. A condition may give a time
    of its own (a moment it found), else it held at the moment it was asked."""
    found = {}
    while len(found) < len(conditions) and time.monotonic() - since < TIMEOUT:
        for name, condition in conditions.items():
            if name not in found:
                now = time.monotonic()
                held = condition()
                if held:
                    found[name] = 1000 * ((now if held is True else held) - since)
        time.sleep(POLL)
    return {name: found.get(name, float("nan")) for name in conditions}


def until(since, condition):
    return watch(since, it=condition)["it"]


def has_teal(pixels):
    at = pixels.find(TIP_TEAL)
    while at >= 0 and at % 4:
        at = pixels.find(TIP_TEAL, at + 1)
    return at >= 0


def first_sound(pcm):
    """The moment the first non-silent frame the disk driver wrote since the last call would be
    heard: when its write appeared, plus the frame's place in it; None while all is silent."""
    new = pcm.poll()
    for at in range(0, len(new) if any(new) else 0, FRAME_BYTES):
        if any(new[at:at + FRAME_BYTES]):
            return time.monotonic() + at // FRAME_BYTES / RATE
    return None


def gdbus(env, dest, path, method, *args):
    return subprocess.Popen(["gdbus", "call", "--session", "--dest", dest, "--object-path", path,
                             "--method", method, *args], env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)


def play_pause_request(env):
    return gdbus(env, NAME, "/org/mpris/MediaPlayer2", "org.mpris.MediaPlayer2.Player.PlayPause")


def paused(env):
    """Whether the player says it is paused (asked before a rest, never inside a measurement)."""
    answer = gdbus(env, NAME, "/org/mpris/MediaPlayer2", "org.freedesktop.DBus.Properties.Get",
                   "org.mpris.MediaPlayer2.Player", "PlaybackStatus").communicate()[0]
    return "Paused" in answer


class Round:
    """One build's session and the figures of one round; each step starts paused and ends
    paused, true when it did."""

    def __init__(self, s, x, idle):
        self.s, self.x, self.idle = s, x, idle
        self.found = {}
        self.away = (40, SCREEN_H - 40)  # the bare desktop, off every window of the player

    def box(self, control):
        return self.x.box(self.s.box_of(control))

    def changed(self, control):
        """A condition: the control's picture is not what it is now."""
        before = self.box(control)
        return lambda: self.box(control) != before

    def pause_by_click(self):
        """Clicks Play/Pause, under the pointer, while playing; true once paused."""
        time.sleep(DOUBLE_CLICK)
        self.x.click()
        return wait_for(lambda: paused(self.s.env), TIMEOUT)

    def play_click(self):
        """The pointer resting on Play/Pause: the press, and the click that pauses again."""
        self.x.move(*self.s.middle_of(PLAY_PAUSE))
        self.rest()
        pcm = PcmFollower(self.s.audio)
        pcm.poll()
        picture = self.changed(PLAY_PAUSE)
        pressed = self.x.press()
        found = watch(pressed, picture=picture, sound=lambda: first_sound(pcm))
        self.x.release()
        self.found[PLAY_PICTURE], self.found[PLAY_SOUND] = found["picture"], found["sound"]
        return self.pause_by_click()

    def hover_and_tooltip(self):
        """From the bare desktop onto a button, three moves 50 ms apart as a hand comes to rest
        (the tooltip's timer starts at a move inside); then away again."""
        self.x.move(*self.away)
        self.rest()
        lit = self.changed(RANDOM)
        middle = self.s.middle_of(RANDOM)
        tip_area = (middle[0] - 40, middle[1] + 14, 140, 40)  # below the main window
        self.found[LIT] = until(self.x.move(middle[0] - 6, middle[1]), lit)
        for dx in (3, 0):
            time.sleep(0.05)
            rested = self.x.move(middle[0] - dx, middle[1])
        self.found[TIP_SHOWN] = until(rested, lambda: has_teal(self.x.box(tip_area)))
        time.sleep(min(self.idle, 3.0))  # the tip shows for 5 s
        self.found[TIP_GONE] = until(self.x.move(*self.away),
                                     lambda: not has_teal(self.x.box(tip_area)))
        return True

    def media_request(self):
        env = self.s.env
        self.rest()
        picture = self.changed(PLAY_PAUSE)
        asked = time.monotonic()
        call = play_pause_request(env)
        found = watch(asked, picture=picture, answer=lambda: call.poll() is not None)
        call.communicate()
        self.found[BUS_PICTURE], self.found[BUS_ANSWER] = found["picture"], found["answer"]
        asked = time.monotonic()
        gdbus(env, "org.freedesktop.DBus", "/org/freedesktop/DBus",
              "org.freedesktop.DBus.GetId").communicate()
        self.found[BUS_ALONE] = 1000 * (time.monotonic() - asked)
        play_pause_request(env).communicate()
        return wait_for(lambda: paused(env), TIMEOUT)

    def tray_click(self):
        """Hide to SysTray, the pointer resting on the tray icon: the click."""
        icon = wait_for(lambda: tray_icon(self.s), TIMEOUT)
        shown = self.changed(BANNER)
        self.x.move(*self.s.middle_of(HIDE_TO_TRAY))
        time.sleep(0.1)
        self.x.click()
        if not icon or not wait_for(shown, TIMEOUT, POLL):
            return False
        left, top, width, height = icon[1]
        self.x.move(left + width // 2, top + height // 2)
        self.rest()
        restored = self.changed(BANNER)
        self.found[TRAY] = until(self.x.click(), restored)
        return True

    def terminate(self):
        self.x.move(*self.away)
        self.rest()
        sent = time.monotonic()
        self.s.player.send_signal(signal.SIGTERM)
        try:
            self.s.player.wait(timeout=TIMEOUT)
            self.found[SIGTERM] = 1000 * (time.monotonic() - sent)
        except subprocess.TimeoutExpired:
            self.found[SIGTERM] = float("nan")
        return True

    def rest(self):
        time.sleep(self.idle)


def one_round(player, folder, idle, libraries):
    """The figures of one round of one build, {latency: ms}; {} when the session did not start."""
    bus, address = start_bus()
    s = Session(player, folder, window_manager=True, tray=True,
                environment={"DBUS_SESSION_BUS_ADDRESS": address})
    x = None
    try:
        s.open_display()
        if not s.wm_up or not s.tray_up or not s.start():
            return {}
        x = XClient(libraries, s.display)
        r = Round(s, x, idle)
        x.move(*s.middle_of(PLAY_PAUSE))
        # A step that does not end paused leaves out those after it.
        for step in (r.pause_by_click, r.play_click, r.hover_and_tooltip, r.media_request,
                     r.tray_click, r.terminate):
            if not step():
                break
        return r.found
    finally:
        if x is not None:
            x.close()
        s.close()
        bus.terminate()
        bus.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--player", default=os.path.join(ROOT, "build", "zolva-player"))
    parser.add_argument("--baseline", help="another build of the player, in alternate rounds")
    parser.add_argument("--repeats", type=int, default=20)
    parser.add_argument("--idle", type=float, default=2.0,
                        help="seconds with nothing happening before each input")
    args = parser.parse_args()
    missing = [t for t in ("Xvfb", "xdotool", "xprop", "openbox", "trayer", "dbus-daemon",
                           "gdbus") if shutil.which(t) is None]
    libraries = load()
    if missing or libraries is None:
        print("needs " + ", ".join(missing or ["libX11 and libXtst"]))
        return 1
    builds = {"new": os.path.abspath(args.player)}
    if args.baseline:
        builds["old"] = os.path.abspath(args.baseline)
    work = tempfile.mkdtemp(prefix="zolva-latency-")
    try:
        tone = os.path.join(work, "tone.wav")
        write_tone(tone, 60, 440)
        folder = music_folder(work, "tone", [tone])
        results = {build: {name: [] for name in LATENCIES} for build in builds}
        for round_number in range(args.repeats):
            order = list(builds) if round_number % 2 == 0 else list(reversed(builds))
            for build in order:
                found = one_round(builds[build], folder, args.idle, libraries)
                for name in LATENCIES:
                    results[build][name].append(found.get(name, float("nan")))
                print(f"round {round_number + 1} {build}, ms in the table's order: " + (", ".join(
                    f"{found[name]:.0f}" for name in LATENCIES if name in found) or
                    "the session did not start"), flush=True)
        header = f"{'ms, p50 / p95 (missed)':42}" + "".join(f"{build:>22}" for build in builds)
        print("\n" + header + (f"{'new/old p50, p95':>20}" if len(builds) == 2 else ""))
        for name in LATENCIES:
            row = f"{name:42}"
            for build in builds:
                values = results[build][name]
                missed = sum(1 for v in values if v != v)
                row += f"{percentile(values, 0.5):9.1f} / {percentile(values, 0.95):6.1f}" + \
                    (f" ({missed})" if missed else "    ")
            if len(builds) == 2:
                ratios = [percentile(results["new"][name], p) /
                          max(percentile(results["old"][name], p), 0.1) for p in (0.5, 0.95)]
                row += f"{ratios[0]:11.2f}, {ratios[1]:.2f}"
            print(row)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
