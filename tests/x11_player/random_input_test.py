#!/usr/bin/env python3
"""Random real input over the built player's windows under openbox on Xvfb, with a notification
area and a private session bus, from fixed seeds (random_input.py tells the run): whatever the
input does, the player never ends but with status 0 after a close, leaves no sanitizer report,
always answers a property read on the bus, and comes up again after each close. The repository's
music folder is the same after the run: the player runs in a scratch copy with a home of its own.

    random_input_test.py --player P --source S [--seed N ...] [--actions M] [--seconds T]

--seed (repeatable) picks the seeds, --actions replays the first M actions of each, --seconds
gives each seed that much input (else until --actions), --verbose prints each action.
"""
import os
import shutil
import signal
import sys
import tempfile

from random_input import TOOLS, RandomRun, folder_digest, random_input_session
from x11_session import FAILURES, check, skip_unless_tools, topic_arguments

SEEDS = [11, 23]
SECONDS_PER_SEED = 24.0


def main():
    args = topic_arguments(seed=dict(type=int, action="append"), actions=dict(type=int),
                           seconds=dict(type=float), verbose=dict(action="store_true"))
    skip_unless_tools(*TOOLS)
    seconds = args.seconds if args.seconds or args.actions else SECONDS_PER_SEED
    music = os.path.join(os.path.abspath(args.source), "music")
    replay = f"{sys.argv[0]} --player {args.player} --source {args.source}"
    before = folder_digest(music)
    tree = tempfile.mkdtemp(prefix="zolva-random-")
    session = random_input_session(args.player, tree)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        session.open_display()
        if not (check(session.wm_up, "openbox runs") and
                check(session.tray_up, "the notification area (trayer) runs")):
            return 1
        for seed in args.seed or SEEDS:
            outcome = RandomRun(session, tree, music, seed, replay, verbose=args.verbose).run(
                seconds, args.actions)
            check(not outcome.failures,
                  f"seed {seed}: {outcome.actions} actions, {outcome.restarts} new starts after "
                  f"a close, peak {outcome.peak_kb / 1024:.1f} MB resident, and no crash, hang "
                  f"or sanitizer report")
    finally:
        session.close()
        shutil.rmtree(tree, ignore_errors=True)
    check(folder_digest(music) == before, "the repository's music folder is as it was")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
