#!/usr/bin/env python3
"""Benchmarks of the running player under Xvfb: CPU of one core while stopped and while playing
an mp3, peak resident memory, the time until the main window is mapped and the time from that
map to the first audio, beside the 1000 ms fade-in that comes first.

    python3 bench/shell/player_bench.py [--player build/zolva-player] [--seconds 20] [--runs 3]

CPU and memory run with SDL's dummy driver; the first-audio figure with its disk driver, whose
output file shows when the first non-silent sample was written. CPU is the user and system time
of the whole process from /proc/<pid>/stat (threads that ended inside the window included), as a
share of one core, the median of --runs runs; beside it the same figure for an empty Qt window
polled every 5 ms (build/bench/shell/qt_poll_loop), the floor of such a loop on this machine.
The playing runs play the demo mp3's music repeated into one track long enough for the whole
window, so that the player never reaches the end of it while it is measured.
"""
import argparse
import os
import statistics
import shutil
import subprocess
import sys
import tempfile
import time
import wave

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
from xvfb import start_xvfb  # noqa: E402


def cpu_seconds(pid):
    """User and system time of the whole process, ended threads included (clock ticks)."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # Fields 14 and 15 of the line, counted from 1 with the pid and the name as 1 and 2.
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def peak_rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return 0.0


def music_folder(work, name, files):
    """A folder whose music/zolva.pls lists the given files (none: no default playlist). A name
    is a demo file, or a path of a file made for the benchmark."""
    folder = os.path.join(work, name)
    os.makedirs(os.path.join(folder, "music"))
    if files:
        lines = ["[playlist]", f"numberofentries = {len(files)}"]
        for n, f in enumerate(files, 1):
            source = f if os.path.isabs(f) else os.path.join(ROOT, "music", f)
            shutil.copy(source, os.path.join(folder, "music", os.path.basename(f)))
            lines.append(f"file{n} = {os.path.basename(f)}")
        with open(os.path.join(folder, "music", "zolva.pls"), "w") as out:
            out.write("\n".join(lines) + "\n")
    return folder


def long_mp3(work, seconds):
    """The demo mp3's music repeated into one 128 kbit/s mp3 of at least `seconds`."""
    decoded = os.path.join(work, "night_bus.wav")
    subprocess.run(["mpg123", "--quiet", "-w", decoded,
                    os.path.join(ROOT, "music", "night_bus.mp3")], check=True)
    with wave.open(decoded, "rb") as f:
        params, frames = f.getparams(), f.readframes(f.getnframes())
    repeats = int(seconds // (params.nframes / params.framerate)) + 1
    looped = os.path.join(work, "long_night_bus.wav")
    with wave.open(looped, "wb") as f:
        f.setparams(params)
        f.writeframes(frames * repeats)
    target = os.path.join(work, "long_night_bus.mp3")
    subprocess.run(["lame", "--quiet", "--noreplaygain", "-b", "128", looped, target], check=True)
    return target, repeats * params.nframes / params.framerate


SETTLE = 3  # seconds after the start before the window: the fade-in and the first track's start


def run(player, folder, env, seconds):
    p = subprocess.Popen(player if isinstance(player, list) else [player], cwd=folder, env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(SETTLE)
        c0, t0 = cpu_seconds(p.pid), time.monotonic()
        time.sleep(seconds)
        c1, t1 = cpu_seconds(p.pid), time.monotonic()
        return 100 * (c1 - c0) / (t1 - t0), peak_rss_mb(p.pid)
    finally:
        p.kill()
        p.wait()


def median_run(program, folder, env, args):
    """Median CPU share of several runs, the largest peak memory, and every run's CPU share."""
    runs = [run(program, folder, env, args.seconds) for _ in range(args.runs)]
    shares = sorted(cpu for cpu, _ in runs)
    return statistics.median(shares), max(rss for _, rss in runs), shares


def each(values):
    return ", ".join(f"{v:.2f}" for v in values)


def mapped(env):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Zolva Player$"],
                          env=env, capture_output=True).stdout.strip()


def start_times(player, folder, env, work):
    """Milliseconds from the start to the main window's map, and from that map to the first
    non-silent sample the disk driver writes."""
    audio = os.path.join(work, "first.raw")
    if os.path.exists(audio):
        os.remove(audio)
    env = dict(env, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=audio)
    started = time.monotonic()
    p = subprocess.Popen([player], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
    try:
        shown = None
        while shown is None and time.monotonic() - started < 10:
            if mapped(env):
                shown = time.monotonic()
            else:
                time.sleep(0.002)
        if shown is None:
            return float("nan"), float("nan")
        seen = 0
        while time.monotonic() - shown < 10:
            if os.path.exists(audio):
                with open(audio, "rb") as f:
                    f.seek(seen)
                    data = f.read()
                if any(data):
                    return 1000 * (shown - started), 1000 * (time.monotonic() - shown)
                seen += len(data)
            time.sleep(0.002)
        return 1000 * (shown - started), float("nan")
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
        track, length = long_mp3(work, SETTLE + args.seconds + 10)
        mp3 = music_folder(work, "mp3", [track])
        demo = music_folder(work, "demo", ["night_bus.mp3"])
        empty = music_folder(work, "stopped", [])
        cpu_stopped, rss_stopped, all_stopped = median_run(player, empty, env, args)
        cpu_mp3, rss_mp3, all_mp3 = median_run(player, mp3, env, args)
        floor = (median_run(floor_loop, empty, env, args) if os.path.exists(floor_loop)
                 else None)
        times = [start_times(player, demo, env, work) for _ in range(3)]
        to_map = min(t[0] for t in times)
        to_audio = min(t[1] for t in times)
        print(f"cpu stopped      {cpu_stopped:6.2f} % of one core (median of {args.runs} x "
              f"{args.seconds:.0f} s: {each(all_stopped)})")
        print(f"cpu playing mp3  {cpu_mp3:6.2f} % of one core (median of {args.runs} x "
              f"{args.seconds:.0f} s of a {length:.0f} s track: {each(all_mp3)})")
        if floor is not None:
            print(f"empty Qt loop    {floor[0]:6.2f} % of one core (the same 5 ms poll, nothing "
                  f"else: {each(floor[2])})")
        print(f"peak resident    {max(rss_stopped, rss_mp3):6.1f} MB "
              f"(stopped {rss_stopped:.1f}, playing {rss_mp3:.1f})")
        print(f"window mapped    {to_map:6.0f} ms after start (best of 3)")
        print(f"first audio      {to_audio:6.0f} ms after the window is mapped, "
              f"{to_audio - 1000:.0f} ms after the 1000 ms fade-in (best of 3)")
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
