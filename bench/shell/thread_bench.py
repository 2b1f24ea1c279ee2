#!/usr/bin/env python3
"""Where each thread of the player spends its time, beside the skinned Audacious in the same run:
for every thread, its share of one core and how many times a second it was scheduled, while the
program plays the long mp3 and the long module of player_bench.py and (the player alone) while
it is stopped. On Xvfb with SDL's dummy driver; from /proc/<pid>/task/<tid>/schedstat (run time
in nanoseconds, and the count of times the thread was scheduled), read SETTLE seconds after the
start and again --seconds later, in --runs rounds.

    python3 bench/shell/thread_bench.py [--player build/zolva-player] [--seconds 12] [--runs 2]
                                        [--no-audacious]

A thread that wakes often costs a context switch each time, which on a virtual machine weighs
more than the work it wakes for: the wake-up counts say which thread to look at.
"""
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from player_bench import (SETTLE, audacious_home, long_module, long_mp3,  # noqa: E402
                          music_folder, peak_rss_mb, player_and_audacious_arguments,
                          private_desktop, started_and_settled, thread_counters)


def measure(command, cwd, env, seconds, measured=None):
    """Per thread that lived through the window: (share of one core in %, wake-ups a second,
    name), busiest first; and the peak resident MB."""
    with started_and_settled([(command, cwd, measured)], env) as [(_, pid)]:
        if pid is None:
            return [], float("nan")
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
    try:
        mp3, _ = long_mp3(work, SETTLE + args.seconds + 10)
        module, _ = long_module(work, SETTLE + args.seconds + 10)
        cases = [(f"zolva {kind}", [player], music_folder(work, kind, files), env, None)
                 for kind, files in (("mp3", [mp3]), ("module", [module]), ("stopped", []))]
        home = None if args.no_audacious else audacious_home(work, args.audacious_home_script)
        if home is not None:
            aud_env = dict(env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
            cases += [(f"audacious {kind}", ["dbus-run-session", "--", "audacious", track], work,
                       aud_env, "audacious") for kind, track in (("mp3", mp3), ("module", module))]
        elif not args.no_audacious:
            print("Audacious is not measured (install the audacious package and dbus-run-session)")
        print(f"Per thread: % of one core / wake-ups a second, over {args.seconds:g} s; "
              f"rounds: {args.runs}, each program once per round")
        for round_number in range(1, args.runs + 1):
            for name, command, folder, case_env, measured in cases:
                rows, peak = measure(command, folder, case_env, args.seconds, measured)
                total = sum(share for share, _, _ in rows)
                threads = "  ".join(f"{thread} {share:.2f}/{wakes:.0f}"
                                    for share, wakes, thread in rows if share >= 0.005)
                print(f"round {round_number}  {name:17} total {total:5.2f} %  peak {peak:5.1f} MB"
                      f"  {threads}", flush=True)
    finally:
        xvfb.terminate()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
