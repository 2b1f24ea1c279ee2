#!/usr/bin/env python3
"""Where each thread of the player spends its time, beside the skinned Audacious in the same run:
for every thread, its share of one core and how many times a second it was scheduled, while the
program plays the long mp3 and the long module of player_bench.py and (the player alone) while
it is stopped, while the mp3 is paused (through the desktop's media interface on a private
session bus, measured once the audio device has rested), while the mp3 plays with its windows
hidden (its Hide to SysTray button clicked; with no notification area it minimizes) and while
the mp3 plays with no audio device to open (the engine plays it silently, at real pace). On Xvfb with SDL's dummy driver;
from /proc/<pid>/task/<tid>/schedstat (run time in nanoseconds, and the count of times the
thread was scheduled), read SETTLE seconds after the start (and the pause) and again --seconds
later, in --runs rounds.

    python3 bench/shell/thread_bench.py [--player build/zolva-player] [--seconds 12] [--runs 2]
                                        [--no-audacious]

A thread that wakes often costs a context switch each time, which on a virtual machine weighs
more than the work it wakes for: the wake-up counts say which thread to look at.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from player_bench import (SETTLE, audacious_home, long_module, long_mp3,  # noqa: E402
                          music_folder, peak_rss_mb, player_and_audacious_arguments,
                          private_desktop, started_and_settled, thread_counters)


# The engine closes the audio device once nothing has played for 1.5 s.
DEVICE_REST = 2.0


def pause_and_rest(env):
    """Pauses the player as the desktop's media controls do, and waits for its device to rest."""
    subprocess.run(["playerctl", "--player=zolva", "pause"], env=env, capture_output=True)
    time.sleep(DEVICE_REST)


def hide_to_tray(env):
    """Clicks the main window's Hide to SysTray button, as a user would; with no notification area
    on the private desktop, the player minimizes instead."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Zolva Player$"],
                           env=env, capture_output=True, text=True).stdout.split()
    if found:
        subprocess.run(["xdotool", "mousemove", "--window", found[0], "219", "8", "click", "1"],
                       env=env, capture_output=True)
        time.sleep(1.0)


def measure(command, cwd, env, seconds, measured=None, then=None):
    """Per thread that lived through the window: (share of one core in %, wake-ups a second,
    name), busiest first; and the peak resident MB. `then(env)`, if given, runs once the program
    has settled, before the window."""
    with started_and_settled([(command, cwd, measured)], env) as [(_, pid)]:
        if pid is None:
            return [], float("nan")
        if then is not None:
            then(env)
        before, t0 = thread_counters(pid), time.monotonic()
        time.sleep(seconds)
        after, elapsed = thread_counters(pid), time.monotonic() - t0
        rows = []
        for task, (name, run_ns, scheduled) in after.items():
            if task == str(pid):
                name = "main thread"  # the others inherit its name unless they set their own
            if task in before:
                rows.append((100 * (run_ns - before[task][1]) / 1e9 / elapsed,
                             (scheduled - before[task][2]) / elapsed, name))
        return sorted(rows, reverse=True), peak_rss_mb(pid)


def main():
    args = player_and_audacious_arguments(seconds=12, runs=2).parse_args()
    player = os.path.abspath(args.player)
    work = tempfile.mkdtemp(prefix="zolva-threads-")
    xvfb, env = private_desktop(work)
    bus = None
    try:
        mp3, _ = long_mp3(work, SETTLE + args.seconds + 10)
        module, _ = long_module(work, SETTLE + args.seconds + 10)
        cases = [(f"zolva {kind}", [player], music_folder(work, kind, files), env, None, None)
                 for kind, files in (("mp3", [mp3]), ("module", [module]), ("stopped", []))]
        if shutil.which("dbus-daemon") and shutil.which("playerctl"):
            bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                    "--print-address"], stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL, text=True)
            bus_env = dict(env, DBUS_SESSION_BUS_ADDRESS=bus.stdout.readline().strip())
            cases.append(("zolva paused", [player], music_folder(work, "paused", [mp3]), bus_env,
                          None, pause_and_rest))
        else:
            print("The paused player is not measured (install dbus-daemon and playerctl)")
        if shutil.which("xdotool"):
            cases.append(("zolva mp3 hidden", [player], music_folder(work, "hidden", [mp3]), env,
                          None, hide_to_tray))
        no_device = dict(env, SDL_AUDIODRIVER="disk",
                         SDL_DISKAUDIOFILE=os.path.join(work, "no-such-folder", "out.raw"))
        cases.append(("zolva mp3 unheard", [player], music_folder(work, "unheard", [mp3]),
                      no_device, None, None))
        home = None if args.no_audacious else audacious_home(work, args.audacious_home_script)
        if home is not None:
            aud_env = dict(env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
            cases += [(f"audacious {kind}", ["dbus-run-session", "--", "audacious", track], work,
                       aud_env, "audacious", None)
                      for kind, track in (("mp3", mp3), ("module", module))]
        elif not args.no_audacious:
            print("Audacious is not measured (install the audacious package and dbus-run-session)")
        print(f"Per thread: % of one core / wake-ups a second, over {args.seconds:g} s; "
              f"rounds: {args.runs}, each program once per round")
        for round_number in range(1, args.runs + 1):
            for name, command, folder, case_env, measured, then in cases:
                rows, peak = measure(command, folder, case_env, args.seconds, measured, then)
                total = sum(share for share, _, _ in rows)
                threads = "  ".join(f"{thread} {share:.2f}/{wakes:.0f}"
                                    for share, wakes, thread in rows if share >= 0.005)
                asleep = ", ".join(thread for _, wakes, thread in rows if wakes == 0)
                print(f"round {round_number}  {name:17} total {total:5.2f} %  peak {peak:5.1f} MB"
                      f"  {threads}" + (f"  (never woke: {asleep})" if asleep else ""),
                      flush=True)
    finally:
        if bus is not None:
            bus.terminate()
            bus.wait()
        xvfb.terminate()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
