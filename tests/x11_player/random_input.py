"""A seeded run of random real input over the player's windows, on a Session with openbox, a
notification area and a private session bus: clicks, double clicks, right clicks and the menus
they open, bursts of quick clicks, drags of the main window and of the faders, wheel turns and
keys, with whatever dialog opens closed again (Escape, No or Cancel, or the window manager's
close) and closes by the input (the Close button, Exit in the tray menu, the window manager's
close) followed by a new start.

1. Action n of seed s draws its numbers from a generator of its own, seeded with "s:n", and as
   many whatever the screen shows, so a replay of the first n actions draws the same numbers
   whatever the player did in between, and gives the same input where it did the same.
2. Before an action, dialogs still open are closed; an action aimed at the main window while it
   is minimized or in the tray first brings it back as a user would (taskbar or tray icon).
3. After an action: dialogs are closed, an open menu is left for the next action or closed with
   Escape, and the player is probed: it still runs and answers a property read on the bus
   within a deadline, or it ended with status 0 and no sanitizer report and is started again.
4. A failure is told with the seed, the action's number and the last 30 actions, so that
   `--seed N --actions M` replays it.

The player runs in a scratch folder of its own (a copy of the demo music), made anew before each
start, so that nothing a dialog could reach is a file of the repository or of the user.
"""
import collections
import hashlib
import os
import random
import re
import shutil
import signal
import subprocess
import time

from x11_session import (BANNER, CLOSE, HIDE_TO_TRAY, INFO_BUTTON, INFO_TAB, INFO_TITLE, MAIN_H,
                         MAIN_W, MINIMIZE, NEXT, ON_TOP, PLAYLIST_TAB, PLAYLIST_TITLE, PREVIOUS,
                         RANDOM, TITLE, VOLUME_FADER, Session, wait_for)

MPRIS_NAME = "org.mpris.MediaPlayer2.zolva"
HISTORY = 30
TOOLS = ("Xvfb", "xdotool", "xprop", "xwininfo", "import", "openbox", "trayer", "wmctrl",
         "dbus-daemon", "gdbus")

# Places on the main window (left, top, width, height), each with how often a click picks it.
# Closing and hiding are rarer than the rest so that a run spends its time playing with the
# windows rather than starting them.
MAIN_SPOTS = [
    ("play/pause", (94, 149, 52, 28), 1.0),
    ("open", (177, 151, 31, 26), 0.6),
    ("previous", PREVIOUS, 1.0),
    ("next", NEXT, 1.0),
    ("stop", (63, 151, 31, 26), 1.0),
    ("playlist tab", PLAYLIST_TAB, 1.2),
    ("info button", INFO_BUTTON, 0.8),
    ("info tab", INFO_TAB, 0.8),
    ("random", RANDOM, 1.0),
    ("mute", (12, 137, 15, 13), 1.0),
    ("loop left", (12, 123, 15, 13), 0.5),
    ("loop right", (213, 123, 15, 13), 0.5),
    ("balance reset", (213, 137, 15, 13), 0.8),
    ("minimize", MINIMIZE, 0.25),
    ("hide to tray", HIDE_TO_TRAY, 0.25),
    ("close", CLOSE, 0.12),
    ("on top", ON_TOP, 0.7),
    ("time digits", (13, 62, 106, 24), 0.3),
    ("meters", (12, 112, 217, 11), 0.3),
    ("position fader", (32, 124, 176, 10), 1.0),
    ("volume fader", VOLUME_FADER, 1.0),
    ("balance fader", (123, 137, 85, 7), 1.0),
    ("title", TITLE, 0.5),
    ("banner", BANNER, 0.8),
    ("mascot", (125, 38, 60, 64), 0.4),
    ("anywhere", (0, 0, MAIN_W, MAIN_H), 3.0),
]
PANEL_W, PANEL_H = 180, 164
PLAYLIST_SPOTS = [
    ("list", (22, 7, 134, 143), 6.0),
    ("hide tab", (172, 0, 8, 164), 0.8),
    ("left list fader", (10, 6, 7, 153), 0.6),
    ("right list fader", (162, 6, 7, 153), 0.6),
    ("anywhere", (0, 0, PANEL_W, PANEL_H), 1.0),
]
INFO_SPOTS = [
    ("edge", (0, 0, 9, PANEL_H), 1.0),
    ("text", (20, 7, 139, 151), 2.0),
    ("anywhere", (0, 0, PANEL_W, PANEL_H), 2.0),
]
# Where the main window may be taken to drag it: its bare background and its banner.
GRABS = [("background", (15, 88, 100, 22)), ("background", (15, 37, 100, 22)),
         ("banner", BANNER)]
MAIN_FADERS = [("position fader", (32, 124, 176, 10)), ("volume fader", VOLUME_FADER),
               ("balance fader", (123, 137, 85, 7))]
LIST_FADERS = [("left list fader", (10, 6, 7, 153)), ("right list fader", (162, 6, 7, 153))]
# The keys of the player's keyboard commands, and those its lists and dialogs take.
KEYS = ["z", "x", "c", "v", "b", "m", "r", "s", "l", "shift+l", "p", "i", "space", "Return",
        "Delete", "Left", "Right", "Up", "Down", "plus", "minus", "KP_Add", "KP_Subtract",
        "Page_Up", "Page_Down", "Home", "End", "Tab", "shift+Tab", "ctrl+o", "Escape"]
SANITIZER_REPORT = re.compile(r"ERROR: (Address|Leak|Undefined)Sanitizer|runtime error:|"
                              r"WARNING: AddressSanitizer")


class Failure(Exception):
    pass


def random_input_session(player, tree):
    """The desktop a run needs, for a player started in tree: openbox, a notification area, a
    private session bus, a home of its own, and SDL's dummy audio driver."""
    return Session(player, tree, window_manager=True, tray=True, bus=True, private_home=True,
                   environment={"SDL_AUDIODRIVER": "dummy"})


def folder_digest(folder):
    """One digest of a folder's names and contents, to tell that the run left it as it was."""
    digest = hashlib.sha256()
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(root, name)
            digest.update(path.encode() + b"\0")
            with open(path, "rb") as f:
                digest.update(f.read())
    return digest.hexdigest()


class Outcome:
    """What one seed's run did: its actions, the player's new starts, each player's life as
    (actions it took, its peak resident memory in kB), and each failure as the text that tells
    it."""

    def __init__(self, seed):
        self.seed = seed
        self.actions = 0
        self.restarts = 0
        self.lives = []
        self.failures = []

    @property
    def peak_kb(self):
        return max((peak for _, peak in self.lives), default=0)


def weighted(pick, table):
    """The row of a table (rows end with their weight) that a draw in [0, 1) falls on."""
    left = pick * sum(row[-1] for row in table)
    for row in table:
        left -= row[-1]
        if left < 0:
            return row
    return table[-1]


def inside(box, fx, fy):
    """The point of a box (left, top, width, height) at fractions of its width and height."""
    left, top, width, height = box
    return left + int(fx * width), top + int(fy * height)


def draws(rng, count):
    return [rng.random() for _ in range(count)]


PLAYLIST_NAME = PLAYLIST_TITLE.strip("^$")
INFO_NAME = INFO_TITLE.strip("^$")
MAIN_NAME = "Zolva Player"
MAIN_TITLES = "^(Zolva Player|Current Volume: .*)$"  # the second after a volume change


class RandomRun:
    """Random input over one Session whose player starts in the scratch folder `tree`, made anew
    from `music` (the demo folder) before each start."""

    def __init__(self, session, tree, music, seed, replay="", hang_seconds=15.0, say=print,
                 verbose=False):
        self.s = session
        self.replay = replay  # the command that replays a seed, but its --seed and --actions
        self.verbose = verbose
        self.tree = tree
        self.music = music
        self.seed = seed
        self.hang_seconds = hang_seconds
        self.say = say
        self.history = collections.deque(maxlen=HISTORY)
        self.outcome = Outcome(seed)
        self.types = {}  # window id -> its _NET_WM_WINDOW_TYPE (a window keeps its type)
        self.windows = {}
        self.number = 0
        self.ending = False

    # -- the run ----------------------------------------------------------------------------

    def run(self, seconds=None, actions=None):
        """Starts the player, gives it actions until the time or the count is reached (or a
        failure), then ends it as SIGTERM does and checks that end too. Returns the Outcome."""
        deadline = None if seconds is None else time.monotonic() + seconds
        try:
            self.start_player()
            while (actions is None or self.number < actions) and (
                    deadline is None or time.monotonic() < deadline):
                rng = random.Random(f"{self.seed}:{self.number}")
                self.history.append(f"#{self.number}")
                self.close_dialogs(draws(rng, 4))
                name, act, _ = weighted(rng.random(), ACTIONS)
                self.note(name)
                act(self, rng)
                self.outcome.lives[-1][0] += 1
                self.settle(rng)
                self.probe()
                if self.verbose:
                    self.say("     " + self.history[-1])
                self.number += 1
                self.outcome.actions = self.number
            self.end_player()
        except Failure as failure:
            self.tell(str(failure))
            if self.s.player is not None and self.s.player.poll() is None:
                self.s.player.kill()  # a hung player: the next seed starts its own
                self.s.player.wait()
        return self.outcome

    def note(self, text):
        """A step of the current action, for the replay's account."""
        self.history[-1] += " " + text

    def tell(self, what):
        s = self.s
        # A failure inside action n is replayed by n + 1 actions; one at the end by them all.
        count = self.number + (0 if self.ending else 1)
        where = "the end of the run" if self.ending else f"action #{self.number}"
        lines = [f"seed {self.seed}, {where}: {what}",
                 f"replay: {self.replay} --seed {self.seed} --actions {count}",
                 f"the last {len(self.history)} actions:"]
        lines += ["| " + line for line in self.history]
        if s.player is not None and os.path.exists(s.player_log):
            with open(s.player_log, errors="replace") as log:
                tail = log.read().splitlines()[-40:]
            lines += ["the player's output (its end):"] + ["| " + line for line in tail]
        text = "\n     ".join(lines)
        self.outcome.failures.append(text)
        self.say("FAIL " + text)

    # -- the player's life ------------------------------------------------------------------

    def start_player(self):
        shutil.rmtree(self.tree, ignore_errors=True)
        os.makedirs(self.tree)
        shutil.copytree(self.music, os.path.join(self.tree, "music"))
        self.types.clear()
        self.outcome.lives.append([0, 0])
        if not self.s.start():
            raise Failure("the player did not come up (its window mapped and its first song "
                          "playing)")
        self.refresh()

    def ended(self, code):
        """Checks an end of the player: status 0, and no sanitizer report in its output."""
        s = self.s
        if code is None:
            raise Failure(f"the player did not end within {self.hang_seconds:.0f} s")
        with open(s.player_log, errors="replace") as log:
            report = SANITIZER_REPORT.search(log.read())
        if report:
            raise Failure(f"the player's output holds a sanitizer report ({report.group(0)}; "
                          f"it ended with {code})")
        if code < 0:
            raise Failure(f"the player ended by signal {signal.Signals(-code).name}")
        if code != 0:
            raise Failure(f"the player ended with status {code}")
        # Each start writes its engine to a folder of its own under the session's TMPDIR.
        for name in os.listdir(s.work):
            if re.fullmatch(r"[0-9a-f]{32}", name):
                shutil.rmtree(os.path.join(s.work, name), ignore_errors=True)

    def end_player(self):
        self.ending = True
        if self.s.player.poll() is None:
            self.peak()
            self.s.player.send_signal(signal.SIGTERM)
        self.ended(self.s.wait_exit(self.hang_seconds))

    def peak(self):
        try:
            with open(f"/proc/{self.s.player.pid}/status") as f:
                for line in f:
                    if line.startswith("VmHWM:"):
                        life = self.outcome.lives[-1]
                        life[1] = max(life[1], int(line.split()[1]))
        except OSError:
            pass

    def answers(self):
        """True when the player answers a property read on the session bus in time."""
        try:
            result = subprocess.run(
                ["gdbus", "call", "--session", "--dest", MPRIS_NAME, "--object-path",
                 "/org/mpris/MediaPlayer2", "--method", "org.freedesktop.DBus.Properties.Get",
                 "org.mpris.MediaPlayer2.Player", "PlaybackStatus", "--timeout",
                 str(int(self.hang_seconds))], env=self.s.env, capture_output=True, text=True,
                timeout=self.hang_seconds + 5)
        except subprocess.TimeoutExpired:
            return False
        return result.returncode == 0 and "<'" in result.stdout

    def probe(self):
        """The player runs and answers, or it ended cleanly and is started again."""
        player = self.s.player
        if player.poll() is None:
            self.peak()
            if self.answers():
                return
            # It may be on its way out (a close the action asked for): give it the time to end.
            if self.s.wait_exit(self.hang_seconds) is None:
                raise Failure(f"the player does not answer on the bus within "
                              f"{self.hang_seconds:.0f} s{self.stacks()}")
        self.ended(player.returncode)
        self.note("(it ended with status 0: started again)")
        self.outcome.restarts += 1
        self.start_player()

    def stacks(self):
        """The hung player's threads, as gdb sees them, when gdb is there."""
        if shutil.which("gdb") is None:
            return ""
        out = subprocess.run(["gdb", "-p", str(self.s.player.pid), "-batch", "-ex",
                              "thread apply all bt 25"], capture_output=True, text=True,
                             timeout=120).stdout
        frames = [line for line in out.splitlines() if line.startswith(("Thread ", "#"))]
        return "; its threads:\n" + "\n".join(frames)

    # -- what is on the screen --------------------------------------------------------------

    def refresh(self):
        """Reads the player's mapped windows, {id: (name, (x, y, w, h))}, in one xdotool, and
        finds the main window among them by its size (its title tells a new volume and its
        message boxes share its title). The boxes are right for the player's own windows and
        menus, which have no frame; a framed dialog's is read through the session's geometry."""
        s = self.s
        boxes, names = [], []
        for _ in range(3):
            out = subprocess.run(["xdotool", "search", "--onlyvisible", "--class",
                                  "^zolva-player$", "getwindowgeometry", "--shell", "%@",
                                  "getwindowname", "%@"], env=s.env, capture_output=True,
                                 text=True).stdout.split("\n")
            boxes, values, rest = [], {}, 0
            for i, line in enumerate(out):
                field, _, value = line.partition("=")
                if field in ("WINDOW", "X", "Y", "WIDTH", "HEIGHT"):
                    values[field] = value
                elif field == "SCREEN" and len(values) == 5:
                    boxes.append((values["WINDOW"], tuple(int(values[k]) for k in
                                                          ("X", "Y", "WIDTH", "HEIGHT"))))
                    values, rest = {}, i + 1
            names = out[rest:rest + len(boxes)]
            if len(names) == len(boxes):
                break  # else a window came or went between the two halves: read again
        self.windows = {w: (name, box) for (w, box), name in zip(boxes, names)}
        for w, (name, box) in self.windows.items():
            if box[2:] == (MAIN_W, MAIN_H) and not self.dialog_type(w):
                s.main_id, s.main_origin = w, box[:2]

    def window_type(self, w):
        if w not in self.types:
            self.types[w] = self.s.x("xprop", "-id", w, "_NET_WM_WINDOW_TYPE")
        return self.types[w]

    def dialog_type(self, w):
        return "_NET_WM_WINDOW_TYPE_DIALOG" in self.window_type(w)

    def window(self, name):
        """The mapped window of a name and its box, or None."""
        if name == MAIN_NAME:
            return (self.s.main_id, self.windows[self.s.main_id][1]) if self.main_shown() else None
        for w, (title, box) in self.windows.items():
            if title == name:
                return w, box
        return None

    def main_shown(self):
        return self.s.main_id in self.windows

    def others(self, kind):
        """The mapped windows of the player beside its three windows and its tray icon, of one
        kind: "tooltip", "dialog" (a dialog, or any other titled window) or "menu" (untitled).
        Each as (id, name, box)."""
        icon = self.s.tray_icon({w: box for w, (_, box) in self.windows.items()})
        found = []
        for w, (name, box) in self.windows.items():
            if w == self.s.main_id or name in (PLAYLIST_NAME, INFO_NAME) or \
                    (icon is not None and w == icon[0]):
                continue
            if "_NET_WM_WINDOW_TYPE_TOOLTIP" in self.window_type(w):
                what = "tooltip"
            elif self.dialog_type(w) or name not in ("", "zolva-player"):
                what = "dialog"
            else:
                what = "menu"
            if what == kind:
                found.append((w, name, box))
        return found

    # -- closing what opened ----------------------------------------------------------------

    def close_dialogs(self, picks):
        """Closes every dialog and message box that is open, as a user answers No or Cancel:
        Escape, a click on No or Cancel, the No button's key, or the window manager's close,
        one draw of picks a try."""
        for pick in picks:
            self.refresh()
            dialogs = self.others("dialog")
            if not dialogs:
                return
            w, name, _ = dialogs[-1]
            self.s.x("xdotool", "windowactivate", "--sync", w)
            box = self.s.geometry(w)
            corner = (box[0] + box[2], box[1] + box[3]) if box else None
            if pick < 0.15:
                how = "the window manager's close"
                self.s.x("wmctrl", "-i", "-c", w)
            elif pick < 0.45 and corner:
                # No in a question, Cancel in a file dialog: the bottom right button, whose
                # middle Qt's layout puts 51 by 23 pixels in from the corner in both.
                how = "a click on No or Cancel"
                self.s.click(corner[0] - 51, corner[1] - 23)
            elif pick < 0.55 and name == MAIN_NAME:
                how = "alt+n"  # the No button's key
                self.s.key("alt+n")
            else:
                how = "Escape"
                self.s.key("Escape")
            self.note(f"[{name!r} closed by {how}]")
            wait_for(lambda: (self.refresh(), w not in self.windows)[1], 5, 0.1)
        self.refresh()
        left = self.others("dialog")
        if left and self.s.player.poll() is None:
            raise Failure(f"a dialog stays open after {len(picks)} closes: {left[-1][1]!r}")

    def settle(self, rng):
        """After an action: time for what it opens, dialogs closed, and an open menu either left
        for the next action or closed with Escape."""
        escape_menu = rng.random() < 0.5
        picks = draws(rng, 4)
        time.sleep(0.25)
        self.close_dialogs(picks)
        if escape_menu and self.others("menu"):
            self.note("[menu closed by Escape]")
            self.s.key("Escape")

    # -- bringing the windows out -----------------------------------------------------------

    def ensure_main(self, tray_first):
        """The main window shown, brought back as a user does when it is not: the tray icon for
        a player in the tray, the window manager's activation (a taskbar's restore) for a
        minimized one, or either first when it is neither (tray_first), then the other."""
        self.refresh()
        if self.main_shown() or self.s.player.poll() is not None:
            return
        if self.others("menu"):
            self.note("[menu closed by Escape]")  # an open menu would take the click
            self.s.key("Escape")
        state = self.s.x("xprop", "-id", self.s.main_id, "WM_STATE")
        ways = ["activate", "tray"] if "Iconic" in state or not tray_first else ["tray",
                                                                                 "activate"]
        for way in ways:
            if way == "tray":
                icon = self.s.tray_icon()
                if icon is None:
                    continue
                box = icon[1]
                self.note("[tray icon click to bring the window back]")
                self.s.click(box[0] + box[2] // 2, box[1] + box[3] // 2)
            else:
                self.note("[the window manager's activation]")
                for w in self.s.x("xdotool", "search", "--name", MAIN_TITLES).split():
                    box = self.s.geometry(w)
                    if box and box[2:] == (MAIN_W, MAIN_H):
                        self.s.x("xdotool", "windowactivate", w)
            if wait_for(lambda: (self.refresh(), self.main_shown())[1], 5, 0.1):
                return
        if self.s.player.poll() is None:
            raise Failure("the main window comes back neither from the tray icon nor from the "
                          "window manager's activation")

    def playlist_out(self, tray_first):
        """The playlist panel's box, slid out with its tab first when it is in; None when it
        does not come out."""
        self.ensure_main(tray_first)
        found = self.window(PLAYLIST_NAME)
        if found is None and self.main_shown():
            self.note("[playlist tab]")
            self.s.slide_playlist_out()
            self.refresh()
            found = self.window(PLAYLIST_NAME)
            if found is None:
                self.note(f"(not out: the player's windows {self.windows})")
        return found[1] if found else None

    def target(self, rng):
        """A point of one of the three windows, drawn from its table of places; a panel that is
        in gives the point to the main window. Returns the screen point and its name."""
        which, spot, fx, fy, tray_first = draws(rng, 5)
        self.refresh()
        label, name, spots = (("playlist", PLAYLIST_NAME, PLAYLIST_SPOTS) if which < 0.25 else
                              ("info panel", INFO_NAME, INFO_SPOTS) if which < 0.38 else
                              ("main window", MAIN_NAME, MAIN_SPOTS))
        found = self.window(name)
        if found is None:
            self.ensure_main(tray_first)
            label, spots = "main window", MAIN_SPOTS
            origin = self.s.main_origin
        else:
            origin = found[1][:2]
        place, box, _ = weighted(spot, spots)
        dx, dy = inside(box, fx, fy)
        return (origin[0] + dx, origin[1] + dy), f"{label} {place} +{dx}+{dy}"


def choose_in_menu(run, rng):
    """With a menu open: Escape, keys down to an item and Return, a click somewhere on it, or
    nothing (the next action meets it)."""
    how, downs, fx, fy = draws(rng, 4)
    menu = wait_for(lambda: (run.refresh(), run.others("menu"))[1], 3, 0.1)
    if not menu:
        run.note("(no menu opened)")
        return
    box = menu[-1][2]
    if how < 0.3:
        run.note("Escape")
        run.s.key("Escape")
    elif how < 0.65:
        count = 1 + int(downs * 10)
        run.note(f"Down x{count} Return")
        run.s.key(*(["Down"] * count), "Return")
    elif how < 0.9:
        point = inside(box, fx, fy)
        run.note(f"click on the menu at +{point[0] - box[0]}+{point[1] - box[1]}")
        run.s.click(*point)
    else:
        run.note("left open")


def click(run, rng, button=1, repeat=1):
    point, label = run.target(rng)
    run.note(label)
    run.s.click(*point, button=button, repeat=repeat)


def double_click(run, rng):
    click(run, rng, repeat=2)


def right_click(run, rng):
    click(run, rng, button=3)


def right_double_click(run, rng):
    click(run, rng, button=3, repeat=2)


def burst(run, rng):
    """Quick clicks one after another, as an impatient hand gives them: the later ones land
    while the first ones' slides, fades and loads still run."""
    steps = []
    for _ in range(3 + int(rng.random() * 4)):
        button = "3" if rng.random() < 0.2 else "1"
        pause = 0.03 + rng.random() * 0.1
        point, label = run.target(rng)
        run.note(f"[{label} button {button}]")
        steps += ["mousemove", str(point[0]), str(point[1]), "click", button, "sleep",
                  f"{pause:.2f}"]
    run.s.x("xdotool", *steps)


def list_menu(run, rng):
    fx, fy, tray_first = draws(rng, 3)
    box = run.playlist_out(tray_first)
    if box is None:
        run.note("(the playlist is not out)")
        return
    dx, dy = inside(PLAYLIST_SPOTS[0][1], fx, fy)
    run.note(f"right click on the list at +{dx}+{dy}")
    run.s.click(box[0] + dx, box[1] + dy, button=3)
    choose_in_menu(run, rng)


def tray(run, rng):
    right = rng.random() < 0.6
    icon = run.s.tray_icon()
    if icon is None:
        run.note("(no tray icon)")
        return
    box = icon[1]
    run.note("right click on the tray icon" if right else "left click on the tray icon")
    run.s.click(box[0] + box[2] // 2, box[1] + box[3] // 2, button=3 if right else 1)
    if right:
        choose_in_menu(run, rng)


def carry(start, end, steps, wobble, rng):
    """Points from start to end in steps, a little off the line as a hand goes."""
    points = []
    for i in range(1, steps + 1):
        t = i / steps
        jitter_x, jitter_y = draws(rng, 2)
        points.append((int(start[0] + (end[0] - start[0]) * t + (jitter_x - 0.5) * wobble),
                       int(start[1] + (end[1] - start[1]) * t + (jitter_y - 0.5) * wobble)))
    points[-1] = end
    return points


def on_screen(run, point):
    width, height = run.s.screen
    return min(max(point[0], 0), width - 1), min(max(point[1], 0), height - 1)


def drag_window(run, rng):
    right, grab_pick, fx, fy, far_x, far_y, steps, tray_first = draws(rng, 8)
    button = "3" if right < 0.2 else "1"
    name, box = GRABS[int(grab_pick * len(GRABS))]
    run.ensure_main(tray_first)
    origin = run.s.main_origin
    dx, dy = inside(box, fx, fy)
    grab = (origin[0] + dx, origin[1] + dy)
    # Anywhere the whole window stays on the screen, so that the next actions find it there.
    width, height = run.s.screen
    end = (dx + int(far_x * (width - MAIN_W)), dy + int(far_y * (height - MAIN_H)))
    run.note(f"button {button} on the {name} +{dx}+{dy} to {end}")
    run.s.drag(grab, carry(grab, end, 3 + int(steps * 12), 8, rng), button)


def drag_fader(run, rng):
    pick, along, to, off, steps, tray_first = draws(rng, 6)
    faders = MAIN_FADERS + LIST_FADERS
    name, box = faders[int(pick * len(faders))]
    if (name, box) in LIST_FADERS:
        panel = run.playlist_out(tray_first)
        if panel is None:
            run.note(f"{name}: (the playlist is not out)")
            return
        origin = panel[:2]
    else:
        run.ensure_main(tray_first)
        origin = run.s.main_origin
    left, top, width, height = box
    vertical = height > width
    length = height if vertical else width
    # From a point on the fader to a point along it, now and then past its ends or well off it.
    at = int(along * length)
    goal = int((to * 1.6 - 0.3) * length)
    side = int((off - 0.5) * (160 if off < 0.1 or off > 0.9 else 6))
    if vertical:
        press = (origin[0] + left + width // 2, origin[1] + top + at)
        end = (press[0] + side, origin[1] + top + goal)
    else:
        press = (origin[0] + left + at, origin[1] + top + height // 2)
        end = (origin[0] + left + goal, press[1] + side)
    end = on_screen(run, end)
    run.note(f"{name} from {at} to {goal}, {side} off")
    run.s.drag(press, carry(press, end, 3 + int(steps * 10), 2, rng), "1")


def wheel(run, rng):
    up, notches = rng.random() < 0.5, 1 + int(rng.random() * 6)
    point, label = run.target(rng)
    run.note(f"{label}: {notches} notch(es) {'up' if up else 'down'}")
    run.s.x("xdotool", "mousemove", str(point[0]), str(point[1]), "sleep", "0.05", "click",
            "--repeat", str(notches), "--delay", "120", "4" if up else "5")


def key(run, rng):
    keys = [KEYS[int(rng.random() * len(KEYS))] for _ in range(1 + int(rng.random() * 3))]
    if rng.random() < 0.25:
        point, label = run.target(rng)
        run.note(f"click on the {label} for the focus, then")
        run.s.click(*point)
        time.sleep(0.15)
        run.close_dialogs(draws(rng, 4))
    # One at a time: keys meant for the player never go to a dialog that one of them opened.
    for name in keys:
        run.refresh()
        active = run.s.active_window()
        if any(w == active for w, _, _ in run.others("dialog")):
            run.note("(a dialog has the focus: no more keys)")
            return
        run.note(name)
        run.s.key(name)
        time.sleep(0.1)


def rest(run, rng):
    seconds = 0.3 + rng.random()
    point, label = run.target(rng)
    run.note(f"{label} for {seconds:.1f} s")
    run.s.come_onto(point)
    time.sleep(seconds)


def window_manager_close(run, rng):
    which = rng.random()
    run.refresh()
    name = PLAYLIST_NAME if which < 0.3 else INFO_NAME if which < 0.45 else MAIN_NAME
    found = run.window(name)
    run.note(f"of {name!r}" if found else "of the main window")
    run.s.x("wmctrl", "-i", "-c", found[0] if found else run.s.main_id)


# Each action with how often it comes, out of their sum.
ACTIONS = [
    ("click", click, 22),
    ("double click", double_click, 8),
    ("right click", right_click, 10),
    ("right double click", right_double_click, 2),
    ("quick clicks", burst, 4),
    ("list menu", list_menu, 7),
    ("tray icon", tray, 6),
    ("window drag", drag_window, 6),
    ("fader drag", drag_fader, 10),
    ("wheel", wheel, 8),
    ("keys", key, 18),
    ("rest", rest, 3),
    ("window manager's close", window_manager_close, 1.2),
]
