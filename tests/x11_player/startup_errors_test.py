#!/usr/bin/env python3
"""The built player started where something it needs is missing, as a user would start it: with
no display it says in one line what is missing and how to run it, and ends with status 1 (no
abort, no core dump); so it does when the X server goes away while the player starts, before,
while or after Qt connects to it; with no audio device (ALSA asked for a card that does not
exist) it says in one line what the device said, none of ALSA's own lines, and runs silent on
Xvfb.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from x11_session import FAILURES, check, skip_unless_tools, topic_arguments, wait_for

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from xvfb import die_with_parent, start_xvfb  # noqa: E402


def lines(text):
    return [line for line in text.splitlines() if line.strip()]


# Delays after the start at which the server is killed: from before the player's display check,
# through Qt's connection (a few to a few dozen milliseconds, by the machine), to the running
# player; two rounds, the second between the first one's steps.
LOSS_DELAYS_MS = [offset + step for offset in (0, 3) for step in range(0, 151, 6)]


def display_lost_while_starting(player, source, base):
    kinds = {"check": 0, "lost": 0}
    wrong = []
    for delay in LOSS_DELAYS_MS:
        xvfb, display = start_xvfb()
        running = subprocess.Popen([player], cwd=source, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE, text=True, preexec_fn=die_with_parent,
                                   env=dict(base, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                                            SDL_AUDIODRIVER="dummy"))
        time.sleep(delay / 1000)
        xvfb.kill()
        xvfb.wait()
        try:
            said = lines(running.communicate(timeout=20)[1])
        except subprocess.TimeoutExpired:
            running.kill()
            said = lines(running.communicate()[1]) + ["(still running after 20 s)"]
        if len(said) == 1 and f'cannot open the X display "{display}"' in said[0]:
            kind = "check"
        elif len(said) == 1 and f'the X display "{display}" went away' in said[0]:
            kind = "lost"
        else:
            kind = None
        if running.returncode == 1 and kind is not None:
            kinds[kind] += 1
        else:
            wrong.append(f"{delay} ms: {running.returncode}, {said[:3]}")
    check(not wrong, f"the server killed at {len(LOSS_DELAYS_MS)} moments of the start: each "
                     f"time status 1 and one line that says so ({'; '.join(wrong[:4])})")
    print(f"     ended by the display check {kinds['check']} times, by the lost display "
          f"{kinds['lost']} times", flush=True)
    check(kinds["lost"] > 0, "the later kills found the player connected")


def main():
    args = topic_arguments()
    skip_unless_tools("Xvfb", "xdotool")
    player = os.path.abspath(args.player)
    work = tempfile.mkdtemp(prefix="zolva-startup-")
    runtime = os.path.join(work, "runtime")
    os.mkdir(runtime, 0o700)
    # A user's session, less what each case takes away; Qt finds its runtime folder.
    base = dict(os.environ, TMPDIR=work, XDG_RUNTIME_DIR=runtime)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE",
                 "SDL_AUDIODRIVER", "AUDIODEV", "DBUS_SESSION_BUS_ADDRESS"):
        base.pop(name, None)
    xvfb = None
    try:
        display_lost_while_starting(player, args.source, base)

        # No display at all.
        done = subprocess.run([player], cwd=args.source, env=base, capture_output=True,
                              text=True, timeout=30)
        said = lines(done.stderr)
        check(done.returncode == 1, f"with no display the player ends with status 1 "
                                    f"({done.returncode})")
        check(len(said) == 1 and "DISPLAY" in said[0] and "desktop session" in said[0],
              f"in one line that names what is missing and how to run it ({said})")

        # A display no server answers.
        free = 900
        while os.path.exists(f"/tmp/.X11-unix/X{free}"):
            free += 1
        done = subprocess.run([player], cwd=args.source, env=dict(base, DISPLAY=f":{free}"),
                              capture_output=True, text=True, timeout=30)
        said = lines(done.stderr)
        check(done.returncode == 1 and len(said) == 1 and f'":{free}"' in said[0],
              f"a display that refuses: status 1 and one line naming it ({done.returncode}, "
              f"{said})")
        # The same in a Wayland session, where that display is XWayland's.
        done = subprocess.run([player], cwd=args.source, capture_output=True, text=True,
                              timeout=30, env=dict(base, DISPLAY=f":{free}",
                                                   WAYLAND_DISPLAY="wayland-0",
                                                   XDG_SESSION_TYPE="wayland"))
        said = lines(done.stderr)
        check(done.returncode == 1 and len(said) == 1 and "XWayland is not answering" in said[0],
              f"in a Wayland session: status 1 and one line saying XWayland does not answer "
              f"({done.returncode}, {said})")

        # No audio device: ALSA asked for a card that no machine has.
        xvfb, display = start_xvfb()
        env = dict(base, DISPLAY=display, QT_QPA_PLATFORM="xcb", SDL_AUDIODRIVER="alsa",
                   AUDIODEV="hw:99")
        errors = os.path.join(work, "stderr.txt")
        with open(errors, "w") as err:
            running = subprocess.Popen([player], cwd=args.source, env=env, stderr=err,
                                       stdout=subprocess.DEVNULL, preexec_fn=die_with_parent)
        shown = wait_for(lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", "^Zolva Player$"], env=env,
            capture_output=True, text=True).stdout.strip(), 20, 0.1)
        time.sleep(1.5)  # past the fade-in and the first loads
        check(bool(shown) and running.poll() is None, "without sound the player still runs")
        # Killed, not closed: ALSA keeps its configuration after the device that did not open,
        # which a sanitizer build reports as a leak at a closing exit; how it ends is not the case.
        running.kill()
        running.wait()
        with open(errors) as f:
            said = lines(f.read())
        check(len(said) == 1 and "no audio output" in said[0],
              f"one line says that no audio output opened, and why ({said})")
        check(not any(line.startswith("ALSA lib") for line in said), "ALSA's own lines are gone")
    finally:
        if xvfb is not None:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
