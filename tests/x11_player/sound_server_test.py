#!/usr/bin/env python3
"""The built player on Xvfb with a real sound server: PulseAudio with a null sink, in a runtime
folder of the test's own, reached through SDL's pulseaudio driver, as a desktop whose sound
server comes and goes (a headset that connects, a server restarted after a suspend or an
update). Started while no server runs, the player says so in one line and plays its first
track on at real pace, silently; once the server is up it plays into it: a stream appears in
the server. The server then killed under it for 3 s and started again: the player plays on,
its position running throughout, and its stream comes back within a few seconds. Positions are
read through the desktop's media interface (playerctl on a private session bus).
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from x11_session import check, run, skip_unless_tools, start_bus, topic_arguments, wait_for

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from xvfb import die_with_parent  # noqa: E402

# The engine tries a device every 2 s while it plays silently.
STREAM_WITHIN = 5.0
DOWN_FOR = 3.0
# How far the position may stray from the wall clock over a stretch.
PACE_SLACK = 1.0


class SoundServer:
    """PulseAudio with a null sink and its native socket in a private folder, and the
    environment that sends its clients (the player, pactl) there and nowhere else."""

    def __init__(self):
        self.work = work = tempfile.mkdtemp(prefix="zolva-sound-")
        runtime = os.path.join(work, "runtime")
        os.mkdir(runtime, 0o700)
        socket = os.path.join(runtime, "pulse", "native")
        config = os.path.join(work, "pulse-client.conf")
        with open(config, "w") as f:
            f.write("autospawn = no\n")  # a client must never start a server of its own
        self.log = os.path.join(work, "pulseaudio.log")
        self.client_env = {"XDG_RUNTIME_DIR": runtime,
                           "PULSE_RUNTIME_PATH": os.path.join(runtime, "pulse"),
                           "PULSE_SERVER": "unix:" + socket, "PULSE_CLIENTCONFIG": config,
                           "PULSE_COOKIE": os.path.join(work, "pulse-cookie")}
        self.env = dict(os.environ, HOME=work, **self.client_env)
        self.env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        self.process = None

    def start(self):
        """Starts the server; true once a client gets an answer from it."""
        with open(self.log, "a") as log:
            self.process = subprocess.Popen(
                ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                 "--load=module-null-sink",
                 "--load=module-native-protocol-unix auth-anonymous=1"],
                env=self.env, stdout=log, stderr=log, preexec_fn=die_with_parent)
        return wait_for(lambda: self.pactl("info") is not None, 10, 0.1)

    def kill(self):
        """Kills it as a crash would, leaving its socket behind."""
        self.process.send_signal(signal.SIGKILL)
        self.process.wait()

    def pactl(self, *args):
        """pactl's answer, or None when the server did not answer."""
        try:
            done = subprocess.run(["pactl", *args], env=self.env, capture_output=True, text=True,
                                  timeout=5)
        except subprocess.TimeoutExpired:
            return None
        return done.stdout if done.returncode == 0 else None

    def streams(self):
        """The playback streams in the server: -1 when it does not answer."""
        listed = self.pactl("list", "short", "sink-inputs")
        return -1 if listed is None else len(listed.splitlines())

    def close(self):
        if self.process is not None and self.process.poll() is None:
            self.kill()
        shutil.rmtree(self.work, ignore_errors=True)


def body(s, server):
    def ctl(*args):
        return s.x("playerctl", "--player=zolva", *args)

    def position():
        text = ctl("position")
        return float(text) if text else -1.0

    def lines_said():
        with open(s.player_log) as log:
            return [line for line in log.read().splitlines() if "playing silently" in line]

    def runs_on(since, was, what):
        """The position has moved on by the time passed since (when, position)."""
        now, at = time.monotonic(), position()
        check(abs((at - was) - (now - since)) < PACE_SLACK,
              f"{what}: the position ran on at real pace ({was:.2f} -> {at:.2f} s "
              f"in {now - since:.2f} s)")
        return now, at

    said = lines_said()
    check(len(said) == 1 and "no audio output" in said[0],
          f"started with no sound server, the player says so in one line ({said})")
    check(wait_for(lambda: "zolva" in s.x("playerctl", "--list-all").split(), 5),
          "playerctl finds the player on the session bus")
    since, was = time.monotonic(), position()
    time.sleep(1.5)
    check(ctl("status") == "Playing" and ctl("metadata", "title") == "Zolva Theme",
          f"with no one to hear it, the first track plays on ({ctl('status')}, "
          f"{ctl('metadata', 'title')})")
    since, was = runs_on(since, was, "with no sound server")

    if not check(server.start(), "the sound server starts"):
        return
    check(wait_for(lambda: server.streams() == 1, STREAM_WITHIN, 0.2),
          f"the player plays into it: one stream appears ({server.streams()})")
    since, was = runs_on(since, was, "as the server came up")

    server.kill()
    time.sleep(DOWN_FOR)
    check(s.player.poll() is None and ctl("status") == "Playing",
          f"with the server killed, the player plays on ({ctl('status')})")
    since, was = runs_on(since, was, f"for the {DOWN_FOR:.0f} s without a server")
    if not check(server.start(), "the sound server starts again"):
        return
    check(wait_for(lambda: server.streams() == 1, STREAM_WITHIN, 0.2),
          f"the player's stream comes back ({server.streams()})")
    runs_on(since, was, "as the server came back")
    check(len(lines_said()) == 1, f"the player said it once ({lines_said()})")

    s.player.send_signal(signal.SIGTERM)
    check(s.wait_exit(10) == 0, "SIGTERM still ends it with status 0, nothing hangs")


def main():
    args = topic_arguments()
    skip_unless_tools("Xvfb", "xdotool", "import", "pulseaudio", "pactl", "dbus-daemon",
                      "playerctl")
    daemon, address = start_bus()
    # The session copies this environment for the player and every client.
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
    server = SoundServer()
    try:
        return run(lambda s: body(s, server), args.player, os.path.abspath(args.source),
                   started="with no sound server, the main window is mapped and the first "
                           "track plays",
                   environment=dict(server.client_env, SDL_AUDIODRIVER="pulseaudio"))
    finally:
        server.close()
        daemon.terminate()
        daemon.wait()


if __name__ == "__main__":
    sys.exit(main())
