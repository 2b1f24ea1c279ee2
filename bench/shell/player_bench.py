#!/usr/bin/env python3
"""Benchmarks of the running player under Xvfb: CPU of one core while stopped and while playing
an mp3, peak resident memory, the time until the main window is mapped and the time from start
to the first audio beyond the 1000 ms fade-in.

    python3 bench/shell/player_bench.py [--player build/zolva-player] [--seconds 20] [--runs 3]

CPU and memory run with SDL's dummy driver; the first-audio figure with its disk driver, whose
output file shows when the first non-silent sample was written. CPU is the time the scheduler
gave all of the process's threads (nanoseconds, /proc/<pid>/task/*/schedstat), as a share of one
core, the median of --runs runs; beside it the same figure for an empty Qt window polled every
5 ms (build/bench/shell/qt_poll_loop), the floor of such a loop on this machine.
"""
import argparse
import glob
import os
import statistics
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
from xvfb import start_xvfb  # noqa: E402


def cpu_seconds(pid):
    """CPU time of the process's live threads: their scheduler run time, exact to the ns."""
    total = 0
    for stat in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(stat) as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass  # a thread that ended meanwhile
    return total / 1e9


def peak_rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return 0.0


def music_folder(work, name, files):
    """A folder whose music/zolva.pls lists the given demo files (none: no default playlist)."""
    folder = os.path.join(work, name)
    os.makedirs(os.path.join(folder, "music"))
    if files:
        lines = ["[playlist]", f"numberofentries = {len(files)}"]
        for n, f in enumerate(files, 1):
            shutil.copy(os.path.join(ROOT, "music", f), os.path.join(folder, "music", f))
            lines.append(f"file{n} = {f}")
        with open(os.path.join(folder, "music", "zolva.pls"), "w") as out:
            out.write("\n".join(lines) + "\n")
    return folder


def run(player, folder, env, settle, seconds):
    p = subprocess.Popen(player if isinstance(player, list) else [player], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
    try:
        time.sleep(settle)
        c0, t0 = cpu_seconds(p.pid), time.monotonic()
        time.sleep(seconds)
        c1, t1 = cpu_seconds(p.pid), time.monotonic()
        return 100 * (c1 - c0) / (t1 - t0), peak_rss_mb(p.pid)
    finally:
        p.kill()
        p.wait()


def median_run(program, folder, env, args):
    """Median CPU share of several runs, the largest peak memory, and every run's CPU share."""
    runs = [run(program, folder, env, 3, args.seconds) for _ in range(args.runs)]
    shares = sorted(cpu for cpu, _ in runs)
    return statistics.median(shares), max(rss for _, rss in runs), shares


def each(values):
    return ", ".join(f"{v:.2f}" for v in values)


def time_to_map(player, folder, env):
    started = time.monotonic()
    p = subprocess.Popen([player], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
    try:
        while time.monotonic() - started < 10:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                    "^Zolva Player$"], env=env, capture_output=True).stdout
            if found.strip():
                return 1000 * (time.monotonic() - started)
            time.sleep(0.005)
        return float("nan")
    finally:
        p.kill()
        p.wait()


def time_to_audio(player, folder, env, work):
    audio = os.path.join(work, "first.raw")
    if os.path.exists(audio):
        os.remove(audio)
    env = dict(env, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=audio)
    started = time.monotonic()
    p = subprocess.Popen([player], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
    try:
        seen = 0
        while time.monotonic() - started < 10:
            if os.path.exists(audio):
                with open(audio, "rb") as f:
                    f.seek(seen)
                    data = f.read()
                if any(data):
                    return 1000 * (time.monotonic() - started)
                seen += len(data)
            time.sleep(0.002)
        return float("nan")
    finally:
        p.kill()
        p.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--player", default=os.path.join(ROOT, "build", "zolva-player"))
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    player = os.path.abspath(args.player)
    floor_loop = os.path.join(os.path.dirname(player), "bench", "shell", "qt_poll_loop")
    work = tempfile.mkdtemp(prefix="zolva-bench-")
    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", SDL_AUDIODRIVER="dummy",
               TMPDIR=work)
    try:
        mp3 = music_folder(work, "mp3", ["night_bus.mp3"])
        empty = music_folder(work, "stopped", [])
        cpu_stopped, rss_stopped, all_stopped = median_run(player, empty, env, args)
        cpu_mp3, rss_mp3, all_mp3 = median_run(player, mp3, env, args)
        floor = (median_run(floor_loop, empty, env, args) if os.path.exists(floor_loop)
                 else None)
        mapped = min(time_to_map(player, mp3, env) for _ in range(3))
        audio = min(time_to_audio(player, mp3, env, work) for _ in range(3))
        print(f"cpu stopped      {cpu_stopped:6.2f} % of one core (median of {args.runs} x "
              f"{args.seconds:.0f} s: {each(all_stopped)})")
        print(f"cpu playing mp3  {cpu_mp3:6.2f} % of one core (median of {args.runs} x "
              f"{args.seconds:.0f} s: {each(all_mp3)})")
        if floor is not None:
            print(f"empty Qt loop    {floor[0]:6.2f} % of one core (the same 5 ms poll, nothing "
                  f"else: {each(floor[2])})")
        print(f"peak resident    {max(rss_stopped, rss_mp3):6.1f} MB "
              f"(stopped {rss_stopped:.1f}, playing {rss_mp3:.1f})")
        print(f"window mapped    {mapped:6.0f} ms after start (best of 3)")
        print(f"first audio      {audio:6.0f} ms after start, {audio - 1000:.0f} ms after the "
              f"1000 ms fade-in (best of 3)")
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
