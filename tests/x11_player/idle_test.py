#!/usr/bin/env python3
"""The player idle on Xvfb under openbox, with trayer as the notification area and a private session
bus: paused with the pointer away, its main thread sleeps (its context switches over a few seconds,
read from /proc, stay under a generous bound, so that a return of the busy wait is caught) and its
sound device is let go; after that, every input still acts at once: a hover lights a button and
leaving unlights it, a tooltip shows after its delay and goes when the pointer leaves, a click on
Play plays on from where it paused, the desktop's media requests act; a track that ends while the
windows are in the tray starts the next one; a click on the tray icon brings the window back; SIGTERM
ends the player with status 0.
"""
import os
import signal
import sys
import time

from x11_session import (HIDE_TO_TRAY, MAIN_TITLE, ON_TOP, RANDOM, check, run, skip_unless_tools,
                         start_bus, stays, topic_arguments, wait_for)

IDLE_SECONDS = 6
MOST_SWITCHES_A_SECOND = 20  # stopped, it wakes about once a second; the old loop, 200 times
PLAY_PAUSE = (94, 149, 52, 28)
TEAL = (55, 126, 150)  # the tooltips' background


def switches(pid):
    """The main thread's context switches so far, voluntary and not."""
    total = 0
    with open(f"/proc/{pid}/task/{pid}/status") as status:
        for line in status:
            if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                total += int(line.split()[1])
    return total


def thread_names(pid):
    names = []
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/comm") as comm:
                names.append(comm.read().strip())
        except OSError:
            pass
    return names


def body(s):
    ctl, position = s.playerctl, s.media_position

    def tray_icon():
        for window in s.x("xdotool", "search", "--onlyvisible", "--class", "^zolva-player$").split():
            box = s.geometry(window)
            if window != s.main_id and box and box[1] < 24 and box[2] <= 32 and box[3] <= 32:
                return box
        return None

    pid = s.player.pid
    check(wait_for(lambda: ctl("status") == "Playing", 5), "the first track plays")
    time.sleep(1.0)
    s.key("c")
    check(wait_for(lambda: ctl("status") == "Paused", 3), "C pauses")
    paused_at = position()
    s.move(900, 700)  # the bare desktop, away from the player's windows
    time.sleep(2.5)  # the sound device rests 1.5 s after the last sound
    before, t0 = switches(pid), time.monotonic()
    time.sleep(IDLE_SECONDS)
    rate = (switches(pid) - before) / (time.monotonic() - t0)
    check(rate <= MOST_SWITCHES_A_SECOND,
          f"paused, the main thread switches {rate:.1f} times a second (at most "
          f"{MOST_SWITCHES_A_SECOND})")
    check(not any(name.startswith("SDLAudio") for name in thread_names(pid)),
          f"paused, the sound device is let go (threads: {sorted(set(thread_names(pid)))})")

    # After the idle time, the pointer and the mouse act at once.
    rest = s.shot().box(s.box_of(ON_TOP))
    check(s.lights_under_pointer(ON_TOP), "a hover lights the owl")
    s.move(900, 700)
    check(wait_for(lambda: s.shot().box(s.box_of(ON_TOP)) == rest, 2), "and leaving unlights it")
    s.come_onto(s.middle_of(RANDOM))
    shown = wait_for(lambda: s.shot().find(TEAL), 4)
    check(shown is not None, "a tooltip shows after its delay")
    s.move(900, 700)
    check(wait_for(lambda: s.shot().find(TEAL) is None, 3), "and goes when the pointer leaves")
    s.click(*s.middle_of(PLAY_PAUSE))
    check(wait_for(lambda: ctl("status") == "Playing", 1.0), "a click on Play acts at once")
    resumed = position()
    check(paused_at - 0.2 <= resumed <= paused_at + 1.0,
          f"and plays on from where it paused ({paused_at:.2f} s, then {resumed:.2f} s)")
    grown = os.path.getsize(s.audio)
    time.sleep(1.0)
    check(os.path.getsize(s.audio) - grown > 100_000, "the sound is written again, at its pace")

    # The desktop's requests wake it too.
    ctl("pause")
    check(wait_for(lambda: ctl("status") == "Paused", 2), "a media request pauses it")
    time.sleep(2.0)
    ctl("play")
    check(wait_for(lambda: ctl("status") == "Playing", 2), "and one plays it on after a rest")

    # In the tray, a track that ends starts the next.
    s.click(*s.middle_of(HIDE_TO_TRAY))
    check(wait_for(lambda: not s.find_window(MAIN_TITLE), 5), "Hide to SysTray hides the player")
    title = ctl("metadata", "title")
    length = int(ctl("metadata", "mpris:length") or 0) / 1e6
    ctl("position", f"{max(length - 1.0, 0):.1f}")
    check(wait_for(lambda: ctl("metadata", "title") not in ("", title), 5),
          f"a track that ends in the tray starts the next ({title} -> {ctl('metadata', 'title')})")
    icon = wait_for(tray_icon, 5)
    if check(icon is not None, "the player's icon sits in the notification area"):
        s.click(icon[0] + icon[2] // 2, icon[1] + icon[3] // 2)
        check(wait_for(lambda: s.find_window(MAIN_TITLE), 5), "a click on it brings the window back")
    time.sleep(1.0)
    os.kill(pid, signal.SIGTERM)
    check(s.wait_exit(10) == 0, "SIGTERM ends it with status 0")


def main():
    args = topic_arguments()
    skip_unless_tools("Xvfb", "xdotool", "import", "openbox", "trayer", "dbus-daemon", "playerctl")
    daemon, address = start_bus()
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
    try:
        return run(lambda s: body(s), args.player, os.path.abspath(args.source),
                   window_manager=True, tray=True)
    finally:
        daemon.terminate()
        daemon.wait()


if __name__ == "__main__":
    sys.exit(main())
