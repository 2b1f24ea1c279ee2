#!/usr/bin/env python3
"""The silence between one track and the next, as heard through SDL's disk driver: a playlist of
short generated tones played to its end by the built player on Xvfb under openbox, with its
windows in sight, hidden to a notification area (trayer) and minimized (Hide to SysTray with no
notification area), for this build and, with --baseline, another one, alternating run by run.

    python3 bench/shell/track_gap_bench.py [--player build/zolva-player]
                                           [--baseline <another build's zolva-player>]
                                           [--runs 3] [--tracks 5] [--seconds 2.5]

The disk driver writes the exact PCM at real-time pace; the file is followed while it grows (the
driver starts it again from nothing each time the device opens), and each gap is the silence
between the last non-silent frame of a tone and the first of the next, in milliseconds at 44.1
kHz (one frame is 0.023 ms). Every tone is non-silent from its first frame to its last.
"""
import argparse
import array
import math
import os
import shutil
import sys
import tempfile
import time
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "x11_player"))
from player_bench import music_folder  # noqa: E402
from x11_session import HIDE_TO_TRAY, MAIN_TITLE, Session, wait_for  # noqa: E402

RATE = 44100  # the tones' rate, which the engine keeps for its output
FRAME_BYTES = 4  # 16-bit stereo
CASES = ("in sight", "in the tray", "minimized")


def write_tone(path, seconds, frequency):
    """A 16-bit stereo tone at RATE of a whole number of Hz, whose every frame is non-silent: a
    cosine lifted off zero. One second is whole periods, written again for each second."""
    second = array.array("h")
    for n in range(RATE):
        value = int(8000 * math.cos(2 * math.pi * frequency * n / RATE)) or 1
        second.extend((value, value))
    whole, part = divmod(int(seconds * RATE), RATE)
    with wave.open(path, "wb") as f:
        f.setnchannels(2)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(second.tobytes() * whole + second[:2 * part].tobytes())


class PcmFollower:
    """What the disk driver has written to its file over a run, read as it grows; a file that
    shrank was started again (the device reopened), and its new frames follow the old ones."""

    def __init__(self, path):
        self.path, self.read_to, self.data, self.restarts = path, 0, bytearray(), 0

    def poll(self):
        try:
            size = os.stat(self.path).st_size
        except FileNotFoundError:
            return b""
        if size < self.read_to:
            self.read_to, self.restarts = 0, self.restarts + 1
        with open(self.path, "rb") as f:
            f.seek(self.read_to)
            new = f.read()
        new = new[:len(new) - len(new) % FRAME_BYTES]
        self.read_to += len(new)
        self.data += new
        return new


def sounding_runs(pcm):
    """(first, last) frame of each stretch of non-silent frames."""
    frames = array.array("i")  # one 32-bit word a frame: zero only when both samples are
    frames.frombytes(bytes(pcm))
    runs, start, last = [], None, None
    for n, frame in enumerate(frames):
        if frame:
            if start is None:
                start = n
            last = n
        elif start is not None:
            runs.append((start, last))
            start = None
    if start is not None:
        runs.append((start, last))
    return runs


def hide(s):
    """Clicks Hide to SysTray; true once the main window is off the screen, minimized (as the
    window manager has it) where no notification area runs and withdrawn into the one that does."""
    window = s.main_id
    s.click(*s.middle_of(HIDE_TO_TRAY))
    if not wait_for(lambda: not s.find_window(MAIN_TITLE), 5):
        return False
    # The window manager marks a window minimized before it unmaps it.
    return ("Iconic" in s.x("xprop", "-id", window, "WM_STATE")) != s.tray


def play_through(player, folder, case, tracks, seconds):
    """Plays the folder's list to its end in one case; the gaps in ms, and how often the
    device was opened again in between."""
    s = Session(player, folder, window_manager=True, tray=case == "in the tray")
    try:
        s.open_display()
        if not s.wm_up or (s.tray and not s.tray_up) or not s.start():
            print("  the session did not start", flush=True)
            return [], 0
        pcm = PcmFollower(s.audio)
        if case != "in sight" and not hide(s):
            print("  Hide to SysTray did not hide the windows as expected", flush=True)
            return [], 0
        # After the last track the player stops and its device rests: the file stops growing.
        deadline = time.monotonic() + tracks * seconds + 10
        grew = time.monotonic()
        while time.monotonic() < deadline and time.monotonic() - grew < 1.0:
            if pcm.poll():
                grew = time.monotonic()
            time.sleep(0.05)
        runs = sounding_runs(pcm.data)
        return [1000 * (b[0] - a[1] - 1) / RATE for a, b in zip(runs, runs[1:])], pcm.restarts
    finally:
        s.close()


def percentile(values, p):
    """Nearest rank, NaNs left out; NaN when nothing is left."""
    ordered = sorted(v for v in values if v == v)
    if not ordered:
        return float("nan")
    return ordered[max(0, math.ceil(p * len(ordered)) - 1)]


def mean(values):
    return sum(values) / len(values) if values else float("nan")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--player", default=os.path.join(ROOT, "build", "zolva-player"))
    parser.add_argument("--baseline", help="another build of the player, in alternate runs")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--tracks", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=2.5, help="each tone's length")
    args = parser.parse_args()
    missing = [t for t in ("Xvfb", "xdotool", "openbox", "trayer") if shutil.which(t) is None]
    if missing:
        print("needs " + ", ".join(missing))
        return 1
    builds = {"new": os.path.abspath(args.player)}
    if args.baseline:
        builds["old"] = os.path.abspath(args.baseline)
    work = tempfile.mkdtemp(prefix="zolva-gap-")
    try:
        tones = []
        for n in range(args.tracks):
            tones.append(os.path.join(work, f"tone{n + 1}.wav"))
            write_tone(tones[-1], args.seconds, 330 + 110 * n)
        folder = music_folder(work, "tones", tones)
        gaps = {(build, case): [] for build in builds for case in CASES}
        for run in range(args.runs):
            order = list(builds) if run % 2 == 0 else list(reversed(builds))
            for case in CASES:
                for build in order:
                    found, opened = play_through(builds[build], folder, case, args.tracks,
                                                 args.seconds)
                    gaps[build, case] += found
                    print(f"run {run + 1} {build} {case:12} gaps ms: "
                          + " ".join(f"{g:.1f}" for g in found)
                          + (f" (the device opened again {opened}x: a gap over it is"
                             " short by the device's rest)" if opened else ""), flush=True)
        print(f"\nSilence between tracks, ms ({args.tracks} tones of {args.seconds:g} s, "
              f"{args.runs} runs): p50 / p95 / mean (count); new/old of the means, as the "
              "gaps come in steps of one device buffer (46 ms)")
        for case in CASES:
            row = f"  {case:12}"
            for build in builds:
                found = gaps[build, case]
                row += (f"  {build} {percentile(found, 0.5):6.1f} / {percentile(found, 0.95):6.1f}"
                        f" / {mean(found):6.1f} ({len(found)})")
            if len(builds) == 2:
                ratio = mean(gaps["new", case]) / max(mean(gaps["old", case]), 0.1)
                row += f"  new/old mean {ratio:.2f}x"
            print(row)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
