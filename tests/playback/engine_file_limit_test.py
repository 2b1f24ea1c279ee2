#!/usr/bin/env python3
"""The built player on Xvfb under a file-size limit too small for its engine file (`ulimit -f 64`).

Once with the limit's signal left to end the process and once with it ignored (a parent may pass
that on), the player must come up, write the engine file no further than the limit, stay up
without a sound (no engine loaded: the audio driver's file is never written) and end with exit
code 0 when its close button is clicked. Exit code 77: Xvfb or xdotool is missing.
"""
import argparse
import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SCREEN_W, SCREEN_H = 1024, 768
LIMIT = 64 * 1024
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from xvfb import start_xvfb  # noqa: E402

FAILURES = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        FAILURES.append(what)


def x(env, *args):
    return subprocess.run(list(args), env=env, capture_output=True, text=True).stdout.strip()


def wait_for(condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.02)
    return condition()


def limited(ignore_signal):
    def setup():
        hard = resource.getrlimit(resource.RLIMIT_FSIZE)[1]
        resource.setrlimit(resource.RLIMIT_FSIZE, (LIMIT, hard))
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN if ignore_signal else signal.SIG_DFL)
    return setup


def signal_ignored(pid, number):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("SigIgn:"):
                return bool(int(line.split()[1], 16) >> (number - 1) & 1)
    return False


def engine_files(folder):
    return [os.path.join(root, "bass.dll") for root, _, names in os.walk(folder)
            if "bass.dll" in names]


def run_case(player, source, display, work, ignore_signal):
    name = "signal ignored" if ignore_signal else "signal at its default"
    temp = os.path.join(work, "ignored" if ignore_signal else "default")
    os.makedirs(temp)
    audio = os.path.join(temp, "audio.raw")
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", TMPDIR=temp,
               SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=audio)
    process = subprocess.Popen([player], cwd=source, env=env, preexec_fn=limited(ignore_signal),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        check(signal_ignored(process.pid, signal.SIGXFSZ) == ignore_signal,
              f"{name}: the player starts with that disposition")
        window = wait_for(lambda: x(env, "xdotool", "search", "--onlyvisible", "--name",
                                    "^Zolva Player$"), 10)
        check(bool(window), f"{name}: the main window is mapped")
        written = wait_for(lambda: [f for f in engine_files(temp)
                                    if os.path.getsize(f) == LIMIT], 10)
        check(bool(written), f"{name}: the engine file is cut short at the limit")
        # The demo playlist's entries are passed over one per tick; the loop goes on after them.
        stayed = not wait_for(lambda: process.poll() is not None, 3)
        check(stayed, f"{name}: the player stays up (exit status {process.poll()})")
        check(not os.path.exists(audio) or not any(open(audio, "rb").read()),
              f"{name}: nothing is heard")
        if stayed and window:
            geometry = x(env, "xdotool", "getwindowgeometry", "--shell", window.split()[0])
            values = dict(line.split("=") for line in geometry.splitlines())
            x(env, "xdotool", "mousemove", str(int(values["X"]) + 231), str(int(values["Y"]) + 7))
            time.sleep(0.1)
            x(env, "xdotool", "click", "1")
            try:
                code = process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                code = None
            check(code == 0,
                  f"{name}: the close button ends the player with exit code 0 (got {code})")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--player", required=True)
    parser.add_argument("--source", required=True)
    args = parser.parse_args()
    missing = [tool for tool in ("Xvfb", "xdotool") if shutil.which(tool) is None]
    if missing:
        print("skipped: missing " + ", ".join(missing))
        return 77
    work = tempfile.mkdtemp(prefix="zolva-limit-")
    xvfb, display = start_xvfb(SCREEN_W, SCREEN_H)
    try:
        for ignore_signal in (False, True):
            run_case(os.path.abspath(args.player), args.source, display, work, ignore_signal)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
