#!/usr/bin/env python3
"""A long soak of random real input over the running player under openbox on Xvfb: the run of
the real-desktop test tests/x11_player/random_input_test.py, for --minutes in all, seed after
seed (--seed-minutes each, from --first-seed up). It prints each seed's actions, the player's new
starts after closes by the input, its peak resident memory (VmHWM) and every failure (a crash, a
hang, a sanitizer report, a start that did not come up), with the command that replays it; then
the totals. Status 1 when anything failed.

    python3 bench/shell/random_input_soak.py --player build-asan/zolva-player --minutes 30
                                             [--seed-minutes 5] [--first-seed 1000]

Under the sanitizer build the player's leak check at each end reads the suppressions of the
tests (tests/lsan.supp) for the system libraries' own caches; the peak memory then includes the
sanitizer's shadow memory and quarantine.
"""
import argparse
import os
import shutil
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "x11_player"))
from random_input import TOOLS, RandomRun, folder_digest, random_input_session  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--player", default=os.path.join(ROOT, "build-asan", "zolva-player"))
    parser.add_argument("--source", default=ROOT)
    parser.add_argument("--minutes", type=float, default=30.0)
    parser.add_argument("--seed-minutes", type=float, default=5.0)
    parser.add_argument("--first-seed", type=int, default=1000)
    args = parser.parse_args()
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        print("cannot run: missing " + ", ".join(missing))
        return 1
    os.environ.setdefault("LSAN_OPTIONS", "suppressions=" + os.path.join(
        ROOT, "tests", "lsan.supp") + ":print_suppressions=0")
    music = os.path.join(os.path.abspath(args.source), "music")
    replay = (f"tests/x11_player/random_input_test.py --player {args.player} --source "
              f"{args.source}")
    before = folder_digest(music)
    tree = tempfile.mkdtemp(prefix="zolva-soak-")
    session = random_input_session(args.player, tree)
    outcomes = []
    started = time.monotonic()
    end = started + args.minutes * 60
    try:
        session.open_display()
        if not (session.wm_up and session.tray_up):
            print("openbox or the notification area (trayer) did not start")
            return 1
        seed = args.first_seed
        while time.monotonic() < end - 10:
            seconds = min(args.seed_minutes * 60, end - time.monotonic())
            outcome = RandomRun(session, tree, music, seed, replay).run(seconds)
            outcomes.append(outcome)
            print(f"seed {seed}: {outcome.actions} actions, {outcome.restarts} new starts, peak "
                  f"{outcome.peak_kb / 1024:.1f} MB, {len(outcome.failures)} failures", flush=True)
            seed += 1
    finally:
        session.close()
        shutil.rmtree(tree, ignore_errors=True)
    minutes = (time.monotonic() - started) / 60
    actions = sum(o.actions for o in outcomes)
    failures = [text for o in outcomes for text in o.failures]
    reports = [text for text in failures if "sanitizer report" in text.split("\n")[0]]
    print(f"\n{args.player}: {minutes:.1f} minutes, {len(outcomes)} seeds "
          f"({outcomes[0].seed if outcomes else '-'} to {outcomes[-1].seed if outcomes else '-'})")
    print(f"actions: {actions} ({actions / max(minutes, 1e-9):.0f} a minute)")
    print(f"new starts after a close by the input: {sum(o.restarts for o in outcomes)}")
    lives = sorted(life for o in outcomes for life in o.lives)
    if lives:
        print(f"peak resident memory of a player (VmHWM): "
              f"{max(peak for _, peak in lives) / 1024:.1f} MB; by its life: "
              f"the shortest ({lives[0][0]} actions) {lives[0][1] / 1024:.1f} MB, the median "
              f"({lives[len(lives) // 2][0]}) {lives[len(lives) // 2][1] / 1024:.1f} MB, the "
              f"longest ({lives[-1][0]}) {lives[-1][1] / 1024:.1f} MB")
    print(f"failures: {len(failures)}, of them sanitizer reports: {len(reports)}")
    unchanged = folder_digest(music) == before
    print("the repository's music folder is " + ("as it was" if unchanged else "CHANGED"))
    for text in failures:
        print("\n" + text)
    return 1 if failures or not unchanged else 0


if __name__ == "__main__":
    sys.exit(main())
