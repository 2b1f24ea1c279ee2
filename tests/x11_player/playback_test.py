#!/usr/bin/env python3
"""The built player on Xvfb, started from the repository root as a user starts it: it appears
centred with its pictures; the demo playlist's first track plays (the output of SDL's disk driver
follows the tune rendered by openmpt123); the time digits advance; the playlist tab slides the
playlist out; a double click on a row plays that row; the info tab slides the information panel
out; a button shows its tooltip; the close button ends the process with exit code 0. Screenshots
of these moments go to --shots (the README's pictures and the contact sheet's).
"""
import array
import math
import os
import subprocess
import sys
import time

from x11_session import (CLOSE, INFO_TAB, MAIN_H, MAIN_W, PLAYLIST_TAB, RANDOM, SCREEN_H, SCREEN_W,
                         check, run, skip_unless_tools, topic_arguments, wait_for)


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


def colours(data):
    return len(set(data[i:i + 3] for i in range(0, len(data), 5)))


def body(s, shots, source):
    print(f"mapped after {1000 * s.mapped_after:.0f} ms")
    mx, my = s.main_origin
    check((mx, my) == ((SCREEN_W - MAIN_W) // 2, (SCREEN_H - MAIN_H) // 2),
          f"the main window is centred (at {mx},{my})")
    main_box = (mx, my, MAIN_W, MAIN_H)
    check(colours(s.shot().box(main_box)) > 50, "the main window shows its pictures")
    s.save_shot(os.path.join(shots, "player_main.png"), main_box)

    first = s.shot().box(s.digits_box())
    check(wait_for(lambda: s.shot().box(s.digits_box()) != first, 5, 0.1),
          "the time digits advance")

    s.click(*s.middle_of(PLAYLIST_TAB))
    panel = (mx + 250, my + 30, 150, 120)
    check(wait_for(lambda: colours(s.shot().box(panel)) > 5, 5),
          "the playlist panel slid out beside the main window")
    s.save_shot(os.path.join(shots, "player_playlist.png"), (mx, my, 420, 180))

    # The first track's sound is compared over 3 s below: let that much of it be written first.
    def first_track_heard():
        played = read_s16(s.audio) if os.path.exists(s.audio) else []
        return len(played) >= 2 * (first_sound(played) + int(3.2 * 44100))

    wait_for(first_track_heard, 10, 0.1)
    title_before = s.shot().box(s.title_box())
    s.click(*s.at(300, 23 + 2 * 13 + 6), repeat=2)  # the third row
    check(wait_for(lambda: s.shot().box(s.title_box()) != title_before, 5),
          "a double click on a row plays that row")
    s.save_shot(os.path.join(shots, "player_row_playing.png"), (mx, my, 420, 180))

    s.click(*s.middle_of(INFO_TAB))
    info = (mx - 160, my + 30, 140, 100)
    check(wait_for(lambda: colours(s.shot().box(info)) > 3, 5),
          "the information panel slid out on the left")
    random_button = s.middle_of(RANDOM)
    for dx in (6, 3, 0):  # a hand's move onto the button starts Qt's tooltip timer
        s.move(random_button[0] - dx, random_button[1])
        time.sleep(0.05)
    below = (mx + 150, my + 180, 200, 30)
    check(wait_for(lambda: s.shot().find((55, 126, 150), below) is not None, 4),
          "the button's tooltip shows below it")
    s.save_shot(os.path.join(shots, "player_panels.png"), (mx - 180, my, 600, 210))

    s.click(*s.middle_of(CLOSE))
    code = s.wait_exit()
    check(code == 0, f"the close button ends the player with exit code 0 (got {code})")

    # The first track's tune: the output's loudness follows openmpt123's rendering of it.
    raw = os.path.join(s.work, "theme.raw")
    with open(raw, "wb") as out:
        subprocess.run(["openmpt123", "--quiet", "--batch", "--stdout", "--no-float",
                        "--samplerate", "44100", "--channels", "2",
                        os.path.join(source, "music", "zolva_theme.xm")],
                       stdout=out, stderr=subprocess.DEVNULL, check=True)
    played, tune = read_s16(s.audio), read_s16(raw)
    check(len(played) > 2 * 44100 * 3, f"the disk driver wrote {len(played) // 88200} s")
    # Silence until the track starts: both are compared from their first sound on.
    r = correlation(envelope(played, first_sound(played), 3.0),
                    envelope(tune, first_sound(tune), 3.0))
    check(r > 0.9, f"the output follows the tune (correlation {r:.3f})")


def main():
    args = topic_arguments(shots=dict(default=""))
    skip_unless_tools("Xvfb", "xdotool", "import", "convert", "openmpt123")
    shots = args.shots
    if shots:
        os.makedirs(shots, exist_ok=True)

    def with_shots(s):
        body(s, shots or s.work, args.source)

    return run(with_shots, args.player, args.source)


if __name__ == "__main__":
    sys.exit(main())
