#!/usr/bin/env python3
"""The built player on a real X server (Xvfb), started from the repository root as a user would.

Checks, in order: the main window appears centred with its pictures; the demo playlist's first
track plays (SDL's disk driver's output follows the tune rendered by openmpt123); the time digits
advance; a click on the playlist tab slides the playlist out; a double click on a row plays that
row; the close button ends the process with exit code 0. Screenshots of these moments go to
--shots (the README's pictures).
"""
import argparse
import array
import math
import os
import shutil
import subprocess
import sys
import tempfile
import time

SCREEN_W, SCREEN_H = 1024, 768
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from xvfb import start_xvfb  # noqa: E402
FAILURES = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        FAILURES.append(what)


def x(env, *args):
    return subprocess.run(list(args), env=env, capture_output=True, text=True).stdout.strip()


def shot(env, path, box=None):
    subprocess.run(["import", "-window", "root", path], env=env, check=True)
    if box is not None:
        left, top, width, height = box
        subprocess.run(["convert", path, "-crop", f"{width}x{height}+{left}+{top}", "+repage",
                        path], check=True)


def pixels(path, box):
    """The RGB bytes of a screen box, read back with ImageMagick."""
    left, top, width, height = box
    return subprocess.run(["convert", path, "-crop", f"{width}x{height}+{left}+{top}",
                           "+repage", "rgb:-"], capture_output=True, check=True).stdout


def envelope(samples, start, seconds, step=2205):
    """Loudness per 50 ms window of interleaved 16-bit stereo, from frame `start`."""
    out = []
    for frame in range(start, start + int(seconds * 44100) - step, step):
        chunk = samples[2 * frame:2 * (frame + step)]
        out.append(math.sqrt(sum(v * v for v in chunk) / max(1, len(chunk))))
    return out


def first_sound(samples):
    """The first frame with a sample beyond the quietest dither."""
    for i, v in enumerate(samples):
        if abs(v) > 64:
            return i // 2
    return 0


def correlation(a, b):
    n = min(len(a), len(b))
    a, b = a[:n], b[:n]
    ma, mb = sum(a) / n, sum(b) / n
    cov = sum((p - ma) * (q - mb) for p, q in zip(a, b))
    va = math.sqrt(sum((p - ma) ** 2 for p in a))
    vb = math.sqrt(sum((q - mb) ** 2 for q in b))
    return cov / (va * vb) if va and vb else 0.0


def read_s16(path):
    data = array.array("h")
    with open(path, "rb") as f:
        data.frombytes(f.read())
    return data


def click(env, px, py, repeat=1):
    x(env, "xdotool", "mousemove", str(px), str(py))
    time.sleep(0.1)
    x(env, "xdotool", "click", "--repeat", str(repeat), "--delay", "80", "1")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--player", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--shots", default="")
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="zolva-x11-")
    shots = args.shots or work
    os.makedirs(shots, exist_ok=True)
    xvfb, display = start_xvfb(SCREEN_W, SCREEN_H)
    audio = os.path.join(work, "audio.raw")
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=audio,
               TMPDIR=work, QT_QPA_PLATFORM="xcb")
    player = None
    try:
        started = time.monotonic()
        player = subprocess.Popen([os.path.abspath(args.player)], cwd=args.source, env=env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = ""
        while not window and time.monotonic() - started < 10:
            window = x(env, "xdotool", "search", "--onlyvisible", "--name", "^Zolva Player$")
            time.sleep(0.01)
        check(bool(window), "the main window is mapped")
        print(f"mapped after {1000 * (time.monotonic() - started):.0f} ms")
        time.sleep(2.5)  # the fade-in, then the first track starts
        geometry = x(env, "xdotool", "getwindowgeometry", "--shell", window.split()[0])
        values = dict(line.split("=") for line in geometry.splitlines())
        mx, my = int(values["X"]), int(values["Y"])
        check((mx, my) == ((SCREEN_W - 240) // 2, (SCREEN_H - 180) // 2),
              f"the main window is centred (at {mx},{my})")
        whole = os.path.join(work, "screen.png")
        shot(env, whole)
        main_box = (mx, my, 240, 180)
        main_pixels = pixels(whole, main_box)
        check(len(set(main_pixels[i:i + 3] for i in range(0, len(main_pixels), 3))) > 50,
              "the main window shows its pictures")
        shot(env, os.path.join(shots, "player_main.png"), main_box)

        digits_box = (mx + 12, my + 46, 110, 26)
        first = pixels(whole, digits_box)
        time.sleep(1.0)
        shot(env, whole)
        check(pixels(whole, digits_box) != first, "the time digits advance")

        click(env, mx + 236, my + 90)  # the playlist tab on the right edge
        time.sleep(1.5)
        shot(env, whole)
        panel = pixels(whole, (mx + 250, my + 30, 150, 120))
        check(len(set(panel[i:i + 3] for i in range(0, len(panel), 3))) > 5,
              "the playlist panel slid out beside the main window")
        shot(env, os.path.join(shots, "player_playlist.png"), (mx, my, 420, 180))

        title_box = (mx + 18, my + 17, 204, 16)
        title_before = pixels(whole, title_box)
        click(env, mx + 300, my + 16 + 8 + 2 * 11, repeat=2)  # the third row
        time.sleep(1.5)
        shot(env, whole)
        check(pixels(whole, title_box) != title_before, "a double click on a row plays that row")
        shot(env, os.path.join(shots, "player_row_playing.png"), (mx, my, 420, 180))

        click(env, mx + 231, my + 7)  # the close button
        try:
            code = player.wait(timeout=10)
        except subprocess.TimeoutExpired:
            code = None
        check(code == 0, f"the close button ends the player with exit code 0 (got {code})")

        # The first track's tune: the output's loudness follows openmpt123's rendering of it.
        raw = os.path.join(work, "theme.raw")
        with open(raw, "wb") as out:
            subprocess.run(["openmpt123", "--quiet", "--batch", "--stdout", "--no-float",
                            "--samplerate", "44100", "--channels", "2",
                            os.path.join(args.source, "music", "zolva_theme.xm")],
                           stdout=out, stderr=subprocess.DEVNULL, check=True)
        played, tune = read_s16(audio), read_s16(raw)
        check(len(played) > 2 * 44100 * 3, f"the disk driver wrote {len(played) // 88200} s")
        # Silence until the track starts: both are compared from their first sound on.
        r = correlation(envelope(played, first_sound(played), 3.0),
                        envelope(tune, first_sound(tune), 3.0))
        check(r > 0.9, f"the output follows the tune (correlation {r:.3f})")
    finally:
        if player is not None and player.poll() is None:
            player.kill()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
