#!/usr/bin/env python3
"""Where the player's main thread spends its time while it plays: `perf` (Debian `linux-perf`)
samples the main thread alone of the player started on Xvfb with SDL's dummy driver, playing the
long mp3 or module of player_bench.py, and prints the functions that take the most of it, with
their callers folded in (children) and alone (self).

    python3 bench/shell/main_thread_profile.py [--player build/zolva-player] [--seconds 15]
                                               [--track mp3|module] [--top 25]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from player_bench import (ROOT, SETTLE, long_module, long_mp3, music_folder,  # noqa: E402
                          private_desktop)


def report(data, sort, children, top):
    out = subprocess.run(["perf", "report", "-i", data, "--stdio", "--sort", sort,
                          "--percent-limit", "0.5", "-g", "none"] +
                         (["--children"] if children else ["--no-children"]),
                         capture_output=True, text=True).stdout
    rows = [line for line in out.splitlines() if line.strip() and not line.startswith("#")]
    return rows[:top]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--player", default=os.path.join(ROOT, "build", "zolva-player"))
    parser.add_argument("--seconds", type=float, default=15)
    parser.add_argument("--track", choices=("mp3", "module", "stopped"), default="mp3")
    parser.add_argument("--top", type=int, default=25)
    parser.add_argument("--keep", help="copy the perf data to this file, for perf report")
    args = parser.parse_args()
    if shutil.which("perf") is None:
        print("perf is not installed (Debian package linux-perf)")
        return 1
    work = tempfile.mkdtemp(prefix="zolva-profile-")
    xvfb, env = private_desktop(work)
    try:
        tracks = []
        if args.track != "stopped":
            make = long_mp3 if args.track == "mp3" else long_module
            tracks = [make(work, SETTLE + args.seconds + 10)[0]]
        folder = music_folder(work, "play", tracks)
        player = subprocess.Popen([os.path.abspath(args.player)], cwd=folder, env=env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(SETTLE)
            data = os.path.join(work, "perf.data")
            # The main thread's id is the process id; the engine's threads are left out.
            subprocess.run(["perf", "record", "-q", "-o", data, "-F", "4999",
                            "--call-graph", "dwarf,16384",
                            "-t", str(player.pid), "--", "sleep", str(args.seconds)],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        finally:
            player.kill()
            player.wait()
        samples = subprocess.run(["perf", "report", "-i", data, "--stdio", "-n", "--no-children",
                                  "--sort", "pid", "-g", "none"],
                                 capture_output=True, text=True).stdout
        count = sum(next(int(word) for word in line.split() if word.isdigit())
                    for line in samples.splitlines() if line.strip() and line[0] != "#")
        doing = "stopped" if args.track == "stopped" else f"playing the {args.track}"
        print(f"main thread, {args.seconds:.0f} s {doing}: {count} samples of "
              f"0.2 ms, {100 * count / 4999 / args.seconds:.2f} % of one core")
        if args.keep:
            shutil.copy(data, args.keep)
        print("-- by library (self) --")
        print("\n".join(report(data, "dso", False, args.top)))
        print("-- by function, with what it calls (children) --")
        print("\n".join(report(data, "symbol", True, args.top)))
        print("-- by function (self) --")
        print("\n".join(report(data, "symbol", False, args.top)))
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
