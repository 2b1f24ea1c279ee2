"""What the real-desktop tests share: a private Xvfb (with a window manager where one matters),
the built player started from the repository root as a user starts it, real input through
xdotool, screenshots read back as pixels, and checks that poll the screen against a deadline.

Each topic file starts one server and one player and runs several checks on it; a check that
fails is reported and the others still run. A tool that is missing makes the file exit with
SKIP (77), which CTest reports as a skipped test.
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from xvfb import die_with_parent, start_xvfb  # noqa: E402

SKIP = 77
SCREEN_W, SCREEN_H = 1024, 768
MAIN_W, MAIN_H = 240, 180
# The main window's controls the tests press or watch: (left, top, width, height) in the window,
# where skin/main_window_layout.h places them, at the size each shows.
BANNER = (18, 1, 180, 14)
TITLE = (15, 18, 204, 16)
ON_TOP = (0, 0, 16, 16)
MINIMIZE = (200, 2, 12, 12)
HIDE_TO_TRAY = (213, 2, 12, 12)
CLOSE = (226, 2, 12, 12)
PLAYLIST_TAB = (232, 16, 8, 164)
INFO_TAB = (0, 16, 8, 164)
INFO_BUTTON = (12, 157, 20, 20)
RANDOM = (208, 157, 20, 20)
OPEN = (177, 151, 31, 26)
PREVIOUS = (32, 151, 31, 26)
NEXT = (146, 151, 31, 26)
VOLUME_FADER = (32, 137, 85, 7)
# The side panels' text areas: 20, 7 inside each panel, which docks 180 pixels left (the
# information panel) or 240 right (the playlist) of the main window and 16 below its top.
INFO_PANEL = (-180 + 20, 16 + 7, 139, 151)
LIST_PANEL = (240 + 20, 16 + 7, 139, 151)
MAIN_TITLE = "^Zolva Player$"
PLAYLIST_TITLE = "^Zolva's List$"
INFO_TITLE = "^Zolva  List$"  # the information panel's title, two spaces
FAILURES = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        FAILURES.append(what)
    return condition


def start_bus():
    """A private session bus for the player and the desktop's clients (playerctl, gdbus);
    returns the daemon and its address."""
    daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                               "--print-address"], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True, preexec_fn=die_with_parent)
    return daemon, daemon.stdout.readline().strip()


def topic_arguments(**extra):
    """The arguments of every topic file, --player (the built program) and --source (the
    repository), with any of its own given as option name: add_argument's keywords."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--player", required=True)
    parser.add_argument("--source", required=True)
    for name, keywords in extra.items():
        parser.add_argument("--" + name.replace("_", "-"), **keywords)
    return parser.parse_args()


def skip_unless_tools(*tools):
    """Exits with SKIP, naming what is missing, when one of the programs is not installed."""
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if missing:
        print("skipped: missing " + ", ".join(missing), flush=True)
        sys.exit(SKIP)


def wait_for(condition, seconds=5.0, interval=0.05):
    """Polls condition until it gives a true value or the deadline passes; returns the last value."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value or time.monotonic() >= deadline:
            return value
        time.sleep(interval)


def stays(condition, seconds, interval=0.05):
    """True when condition holds at every poll for the whole time."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not condition():
            return False
        time.sleep(interval)
    return condition()


class Shot:
    """One screenshot of the whole screen as RGB bytes."""

    def __init__(self, data, width, height):
        self.data, self.width, self.height = data, width, height

    def box(self, box):
        """The RGB bytes of a box (left, top, width, height), row after row."""
        left, top, width, height = box
        rows = []
        for row in range(top, top + height):
            i = 3 * (row * self.width + left)
            rows.append(self.data[i:i + 3 * width])
        return b"".join(rows)

    def pixel(self, x, y):
        """The (red, green, blue) of one pixel; None outside the screen."""
        if not (0 <= x < self.width and 0 <= y < self.height):
            return None
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])

    def find(self, colour, box=None):
        """The bounding box (left, top, right, bottom; right and bottom excluded) of the pixels of
        one colour, or None."""
        left, top, width, height = box or (0, 0, self.width, self.height)
        want = bytes(colour)
        found = None
        for py in range(top, top + height):
            i = 3 * (py * self.width + left)
            row = self.data[i:i + 3 * width]
            start = row.find(want)
            while start >= 0 and start % 3 != 0:
                start = row.find(want, start + 1)
            if start < 0:
                continue
            end = row.rfind(want)
            while end >= 0 and end % 3 != 0:
                end = row.rfind(want, 0, end + 2)
            x0, x1 = left + start // 3, left + end // 3 + 1
            if found is None:
                found = [x0, py, x1, py + 1]
            else:
                found = [min(found[0], x0), found[1], max(found[2], x1), py + 1]
        return tuple(found) if found else None


class Session:
    """A private X server, optionally with openbox, a notification area, a private session bus
    (bus) and a home of its own (private_home), and the player on it.
    With a scale of 2 the player draws every window at twice its size (QT_SCALE_FACTOR) on a
    screen of twice the size; places on the main window are given in its own pixels all the same."""

    def __init__(self, player, source, window_manager=False, tray=False, args=(), scale=1,
                 environment=None, bus=False, private_home=False):
        self.player_path = os.path.abspath(player)
        self.source = source
        self.window_manager = window_manager
        self.tray = tray
        self.bus = bus
        self.private_home = private_home
        self.args = list(args)
        self.scale = scale
        self.screen = (SCREEN_W * scale, SCREEN_H * scale)
        self.environment = dict(environment or {})  # set for the player and every client
        self.work = tempfile.mkdtemp(prefix="zolva-x11-")
        self.audio = os.path.join(self.work, "audio.raw")
        self.opened = os.path.join(self.work, "opened.txt")
        self.xvfb = self.wm = self.tray_host = self.bus_daemon = self.player = None
        self.main_id = ""
        self.screen_env = None  # where the screen is photographed, when not the player's display

    def open_display(self):
        self.xvfb, self.display = start_xvfb(*self.screen)
        # The desktop's handler for web addresses is a script of ours that writes down what it
        # was given; Qt finds it as xdg-open first in PATH.
        tools = os.path.join(self.work, "bin")
        os.makedirs(tools)
        opener = os.path.join(tools, "xdg-open")
        with open(opener, "w") as f:
            f.write('#!/bin/sh\nprintf \'%s\\n\' "$1" >> "$ZOLVA_X11_OPENED"\n')
        os.chmod(opener, 0o755)
        self.env = dict(os.environ, DISPLAY=self.display, SDL_AUDIODRIVER="disk",
                        SDL_DISKAUDIOFILE=self.audio, TMPDIR=self.work, QT_QPA_PLATFORM="xcb",
                        ZOLVA_X11_OPENED=self.opened,
                        PATH=tools + os.pathsep + os.environ.get("PATH", ""))
        if self.scale != 1:
            self.env["QT_SCALE_FACTOR"] = str(self.scale)
        self.env.update(self.environment)
        for name in ("WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                     "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "BROWSER",
                     "DEFAULT_BROWSER", "XDG_SESSION_TYPE"):
            self.env.pop(name, None)
        if self.private_home:
            # What Qt keeps between runs (the file dialog's history) goes into a home of the test's.
            self.env["HOME"] = os.path.join(self.work, "home")
            self.env["XDG_RUNTIME_DIR"] = os.path.join(self.work, "runtime")
            os.makedirs(self.env["HOME"])
            os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700)
            for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"):
                self.env.pop(name, None)
        if self.bus:
            self.bus_daemon, self.env["DBUS_SESSION_BUS_ADDRESS"] = start_bus()
        self.wm_up = self.window_manager and self.start_window_manager()
        self.tray_up = self.tray and self.start_tray()

    # -- the server and the window manager --------------------------------------------------

    def start_window_manager(self):
        config = os.path.join(self.work, "openbox.xml")
        with open(config, "w") as f:
            f.write("<openbox_config xmlns=\"http://openbox.org/3.4/rc\">"
                    "<focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>"
                    "<desktops><number>1</number></desktops></openbox_config>\n")
        self.wm = subprocess.Popen(["openbox", "--sm-disable", "--config-file", config],
                                   env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)
        # The manager is up when it has named itself on the root window.
        return wait_for(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.x(
            "xprop", "-root", "_NET_SUPPORTING_WM_CHECK"), 30, 0.1)

    def start_tray(self):
        """A notification area of the kind lighter desktops have: trayer, a panel at the top right
        that takes icons in through the X embedding protocol. Up when its panel is mapped."""
        self.tray_host = subprocess.Popen(
            ["trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel", "--width",
             "64", "--height", "24", "--SetDockType", "false", "--SetPartialStrut", "false",
             "--transparent", "false"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=die_with_parent)
        return wait_for(lambda: self.x("xdotool", "search", "--onlyvisible", "--class", "^trayer$"),
                        30, 0.1)

    # -- the player -------------------------------------------------------------------------

    def start(self):
        """Starts the player; true once its main window is mapped and, after the fade-in, the first
        track plays (the time digits move)."""
        self.started = time.monotonic()
        self.player_log = os.path.join(self.work, "player.log")
        with open(self.player_log, "w") as log:
            self.player = subprocess.Popen([self.player_path] + self.args, cwd=self.source,
                                           env=self.env, stdout=log, stderr=log,
                                           preexec_fn=die_with_parent)
        self.main_id = wait_for(lambda: self.find_window(MAIN_TITLE), 20, 0.02)
        if not self.main_id:
            self.tell_why("no main window was mapped")
            return False
        self.mapped_after = time.monotonic() - self.started
        self.main_origin = wait_for(self.settled_origin, 5)
        # After the fade-in the first track starts: the time digits move once the loop runs.
        first = self.shot().box(self.digits_box())
        if not wait_for(lambda: self.shot().box(self.digits_box()) != first, 15, 0.1):
            self.tell_why("the time digits did not move")
            return False
        return True

    def tell_why(self, what):
        code = self.player.poll()
        print(f"     {what}; the player " +
              ("runs" if code is None else f"ended with {code}") + "; its output:", flush=True)
        with open(self.player_log) as log:
            for line in log.read().splitlines()[-20:]:
                print("     | " + line, flush=True)

    def find_window(self, name):
        return self.x("xdotool", "search", "--onlyvisible", "--name", name).split("\n")[0]

    def wait_exit(self, seconds=10):
        try:
            return self.player.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            return None

    def close(self):
        if self.player is not None and self.player.poll() is None:
            self.player.kill()
            self.player.wait()
        for process in (self.wm, self.tray_host, self.bus_daemon, self.xvfb):
            if process is not None:
                process.terminate()
                process.wait()
        shutil.rmtree(self.work, ignore_errors=True)

    def slide_playlist_out(self):
        """Clicks the playlist's tab and waits until the panel has ended its slide docked beside
        the main window, as a slide takes no input while it runs. The panel's window, or "" when
        it did not come out."""
        self.click(*self.middle_of(PLAYLIST_TAB))
        playlist = wait_for(lambda: self.find_window(PLAYLIST_TITLE), 5)

        def docked():
            main = self.origin()
            return main is not None and self.origin(playlist) == (
                main[0] + MAIN_W * self.scale, main[1] + 16 * self.scale)

        return playlist if playlist and wait_for(docked, 5) else ""

    def slide_info_out(self):
        """Clicks the info button and waits until the information panel has ended its slide
        docked left of the main window. The panel's window, or "" when it did not come out."""
        self.click(*self.middle_of(INFO_BUTTON))
        docked = self.at(-180, 16)
        info = wait_for(lambda: self.find_window(INFO_TITLE), 5)
        return info if info and wait_for(lambda: self.origin(info) == docked, 5) else ""

    # Places on the main window, relative to its top-left corner, as the skin lays them out.
    def at(self, dx, dy):
        return self.main_origin[0] + dx * self.scale, self.main_origin[1] + dy * self.scale

    def digits_box(self):
        return self.box_of((13, 62, 98, 24))

    def title_box(self):
        return self.box_of(TITLE)

    def box_of(self, control):
        """A control's box on the screen."""
        return self.at(control[0], control[1]) + (control[2] * self.scale,
                                                  control[3] * self.scale)

    def middle_of(self, control):
        """The screen point in the middle of a control."""
        left, top, width, height = control
        return self.at(left + width // 2, top + height // 2)

    def geometry(self, window=None):
        """(left, top, width, height) of the window as the X server has it, or None once it is
        gone. xwininfo's, as xdotool counts a window's offset inside its manager's frame twice."""
        text = self.x("xwininfo", "-id", window or self.main_id)
        values = dict(line.strip().split(":", 1) for line in text.splitlines() if ":" in line)
        keys = ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")
        if not all(key in values for key in keys):
            return None
        return tuple(int(values[key]) for key in keys)

    def origin(self, window=None):
        """The window's top-left corner as the X server has it."""
        box = self.geometry(window)
        return box[:2] if box else None

    def settled_origin(self, window=None):
        """The window's top-left corner once it stays there a moment (a window manager may still
        place a window just mapped), else None."""
        first = self.origin(window)
        time.sleep(0.1)
        return first if first is not None and self.origin(window) == first else None

    def lights_under_pointer(self, control):
        """True when the control's picture changes once the pointer comes onto it from the bare
        window, as a button lights under the pointer."""
        self.move(*self.at(60, 110))
        rest = wait_for(lambda: self.shot().box(self.box_of(control)), 1)
        self.move(*self.middle_of(control))
        return wait_for(lambda: self.shot().box(self.box_of(control)) != rest, 5)

    def player_windows(self):
        """The player's mapped windows other than its main window: geometry by window id."""
        ids = self.x("xdotool", "search", "--onlyvisible", "--class", "^zolva-player$").split()
        return {w: self.geometry(w) for w in ids if w != self.main_id}

    def tray_icon(self, windows=None):
        """The icon's window inside the notification area, which trayer docks at the screen's
        top right, and its geometry, or None; among windows ({id: geometry}) when given."""
        for window, box in (self.player_windows() if windows is None else windows).items():
            if box is not None and box[1] < 24 and box[2] <= 32 and box[3] <= 32:
                return window, box
        return None

    def opened_addresses(self):
        if not os.path.exists(self.opened):
            return []
        with open(self.opened) as f:
            return [line.strip() for line in f if line.strip()]

    # -- input and the screen ---------------------------------------------------------------

    def x(self, *args):
        return subprocess.run(list(args), env=self.env, capture_output=True,
                              text=True).stdout.strip()

    def move(self, px, py):
        self.x("xdotool", "mousemove", str(px), str(py))

    def pointer(self):
        """Where the X server has the pointer now."""
        values = dict(line.split("=", 1) for line in
                      self.x("xdotool", "getmouselocation", "--shell").splitlines() if "=" in line)
        return int(values["X"]), int(values["Y"])

    def come_onto(self, point):
        """Brings the pointer onto a point as a hand does, with a move inside from a little way
        off: a single jump from the desktop gives Qt an enter and no move, and its tooltip timer
        starts at a move."""
        for dx in (6, 3, 0):
            self.move(point[0] - dx, point[1])
            time.sleep(0.05)

    def click(self, px, py, button=1, repeat=1, delay_ms=80):
        """Moves there, lets the pointer rest a moment, then clicks (repeat 2: a double click)."""
        self.move(px, py)
        time.sleep(0.1)
        self.x("xdotool", "click", "--repeat", str(repeat), "--delay", str(delay_ms),
               str(button))

    def drag(self, grab, points, button="1"):
        """Presses a button at grab, carries the pointer through the points as a hand does and
        lets go at the last one; one xdotool, so that the server takes the steps in order."""
        steps = ["mousemove", str(grab[0]), str(grab[1]), "sleep", "0.1", "mousedown", button,
                 "sleep", "0.15"]
        for px, py in points:
            steps += ["mousemove", str(px), str(py), "sleep", "0.03"]
        self.x("xdotool", *steps, "sleep", "0.1", "mouseup", button)

    def key(self, *keys):
        self.x("xdotool", "key", "--delay", "60", *keys)

    def shot(self):
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"],
                              env=self.screen_env or self.env, capture_output=True,
                              check=True).stdout
        return Shot(data, *self.screen)

    def save_shot(self, path, box=None):
        subprocess.run(["import", "-window", "root", path], env=self.screen_env or self.env,
                       check=True)
        if box is not None:
            left, top, width, height = box
            subprocess.run(["convert", path, "-crop", f"{width}x{height}+{left}+{top}",
                            "+repage", path], check=True)

    def playerctl(self, *args):
        """What the desktop's media client says of the player (a private bus must be up)."""
        return self.x("playerctl", "--player=zolva", *args)

    def media_position(self):
        """The playing position in seconds as the media interface has it; -1 when it says none."""
        text = self.playerctl("position")
        return float(text) if text else -1.0

    def active_window(self):
        return self.x("xdotool", "getactivewindow")

    def window_name(self, window):
        return self.x("xdotool", "getwindowname", window)


def stacking(s):
    """The managed windows from bottom to top, as the window manager stacks them (decimal ids)."""
    text = s.x("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
    return [str(int(word.strip(","), 16)) for word in text.split() if word.startswith("0x")]


def above(s, upper, lower):
    order = stacking(s)
    return upper in order and lower in order and order.index(upper) > order.index(lower)


def open_other_window(s):
    """Another program's window (xmessage) over the player's, and its id."""
    left, top = s.at(60, 40)
    other = subprocess.Popen(["xmessage", "-geometry", f"300x200+{left}+{top}", "another window"],
                             env=s.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             preexec_fn=die_with_parent)
    window = wait_for(lambda: s.x("xdotool", "search", "--onlyvisible", "--name", "^xmessage$"),
                      10)
    return other, window


def topic_main(body, tools, **session_options):
    """A topic file's whole run: its arguments, its tools (else SKIP), then run(body)."""
    args = topic_arguments()
    skip_unless_tools(*tools)
    return run(body, args.player, args.source, **session_options)


def run(body, player, source, started="the main window is mapped and the first track plays",
        session_class=None, **session_options):
    """Starts a session (a Session, or one of session_class), runs body(session), always cleans
    up; returns the exit code."""
    session = (session_class or Session)(player, source, **session_options)
    # A test stopped at its time limit still stops its server and its player.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        session.open_display()
        if session.window_manager and not check(session.wm_up, "openbox runs"):
            return 1
        if session.tray and not check(session.tray_up, "the notification area (trayer) runs"):
            return 1
        if not check(session.start(), started):
            return 1
        body(session)
    finally:
        session.close()
    return 1 if FAILURES else 0
