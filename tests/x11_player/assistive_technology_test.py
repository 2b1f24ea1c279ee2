#!/usr/bin/env python3
"""The built player as a screen reader sees it: on Xvfb, with a private session bus that carries
the accessibility bus (at-spi-bus-launcher) and its registry (at-spi2-registryd), the AT-SPI
client walks the tree of the three windows and fails on a node without a name or with a generic
role; it presses the panel tabs, Play/Pause, Next, Mute and Close through their actions, sets the
volume through the value interface (the knob moves and the output gets quieter), reads the title,
the time, the rows and the information text, and hears each change announced, the clock's at most
once a second.

The client is libatspi through python3-gi, which comes with the system's interpreter: a
python3 without it (a pyenv one first on PATH) hands the test to /usr/bin/python3.
"""
import math
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import warnings

SYSTEM_PYTHON = "/usr/bin/python3"
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
REGISTRY = "/usr/libexec/at-spi2-registryd"

try:
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib
except (ImportError, ValueError):
    if os.path.exists(SYSTEM_PYTHON) and os.path.realpath(sys.executable) != os.path.realpath(
            SYSTEM_PYTHON) and "ZOLVA_ATSPI_HANDED_ON" not in os.environ:
        os.environ["ZOLVA_ATSPI_HANDED_ON"] = "1"
        os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON] + sys.argv)
    print("skipped: no AT-SPI client (python3-gi and gir1.2-atspi-2.0 for " + SYSTEM_PYTHON + ")",
          flush=True)
    sys.exit(77)
# libatspi 2.46 marks the action names deprecated with no replacement in its typelib.
warnings.filterwarnings("ignore", category=DeprecationWarning)

from playback_test import read_s16  # noqa: E402
from x11_session import (INFO_TITLE, MAIN_W, PLAYLIST_TITLE, VOLUME_FADER, check, run,  # noqa: E402
                         skip_unless_tools, start_bus, stays, topic_arguments, wait_for)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from xvfb import die_with_parent  # noqa: E402

GENERIC_ROLES = {Atspi.Role.INVALID, Atspi.Role.UNKNOWN, Atspi.Role.FILLER, Atspi.Role.PANEL,
                 Atspi.Role.REDUNDANT_OBJECT, Atspi.Role.EXTENDED}
WINDOWS = ("Zolva Player", "Zolva's List", "Zolva  List")
# What a screen reader must find, by name: its role, and whether it is checkable.
EXPECTED = [
    ("Play/Pause", Atspi.Role.PUSH_BUTTON), ("Next song", Atspi.Role.PUSH_BUTTON),
    ("Show playlist", Atspi.Role.PUSH_BUTTON), ("Hide playlist", Atspi.Role.PUSH_BUTTON),
    ("Show info", Atspi.Role.PUSH_BUTTON), ("Maker's home page", Atspi.Role.LINK),
    ("Mute", Atspi.Role.CHECK_BOX), ("Random play order", Atspi.Role.CHECK_BOX),
    ("Loop playlist", Atspi.Role.CHECK_BOX), ("Always on the top On/Off", Atspi.Role.CHECK_BOX),
    ("Current position", Atspi.Role.SLIDER), ("Volume", Atspi.Role.SLIDER),
    ("Balance", Atspi.Role.SLIDER), ("Playlist scroll", Atspi.Role.SLIDER),
    ("Playlist", Atspi.Role.LIST), ("Information", Atspi.Role.TEXT),
]
# The announcements the test listens for, as the bridge sends them.
EVENTS = ("object:state-changed:checked", "object:state-changed:selected",
          "object:property-change:accessible-name", "object:property-change:accessible-value",
          "object:property-change:accessible-description")


def pump():
    """Lets the client take what the bus delivered (events, replies)."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def settle(condition, seconds=5.0):
    return wait_for(lambda: (pump(), condition())[1], seconds)


class Node:
    """What the client read of one node once (each question is a round trip to the player),
    and the node itself for what it asks later."""

    def __init__(self, node, depth):
        self.node, self.depth = node, depth
        self.name, self.role = node.get_name(), node.get_role()
        self.role_name, self.description = node.get_role_name(), node.get_description()
        self.showing = has(node, Atspi.StateType.SHOWING)
        self.focusable = has(node, Atspi.StateType.FOCUSABLE)


def tree(node, depth=0):
    """Every node under node, depth first."""
    nodes = []
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            nodes.append(Node(child, depth + 1))
            nodes.extend(tree(child, depth + 1))
    return nodes


def named(nodes, name, role=None, showing=False):
    for n in nodes:
        if n.name == name and (role is None or n.role == role) and (n.showing or not showing):
            return n.node
    return None


def has(node, state):
    return node.get_state_set().contains(state)


def press(node, action="Press"):
    names = [Atspi.Action.get_action_name(node, i)
             for i in range(Atspi.Action.get_n_actions(node))]
    return action in names and Atspi.Action.do_action(node, names.index(action))


def loudness(samples, end, seconds=1.0):
    """The RMS of the stereo 16-bit samples of the second before frame `end`."""
    chunk = samples[max(0, 2 * (end - int(seconds * 44100))):2 * end]
    return math.sqrt(sum(v * v for v in chunk) / max(1, len(chunk)))


class Heard:
    """The announcements the client heard, each as (kind, source's name, detail)."""

    def __init__(self):
        self.events = []
        self.listener = Atspi.EventListener.new(self.take)
        for kind in EVENTS:
            self.listener.register(kind)

    def take(self, event):
        try:
            source = event.source.get_name()
        except GLib.Error:
            source = ""
        self.events.append((event.type, source, event.detail1))

    def of(self, kind, source, since=0):
        """The events of a kind from a source, from the since-th event heard on."""
        pump()
        return [e for e in self.events[since:] if e[0].startswith(kind) and e[1] == source]

    def mark(self):
        pump()
        return len(self.events)

    def close(self):
        for kind in EVENTS:
            self.listener.deregister(kind)


def body(s):
    desktop = Atspi.get_desktop(0)

    def application():
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == s.player.pid:
                return app
        return None

    app = settle(application, 10)
    if not check(app is not None, "the player is on the accessibility bus"):
        return

    def frame(name):
        for i in range(app.get_child_count()):
            child = app.get_child_at_index(i)
            if child is not None and child.get_name() == name:
                return child
        return None

    main = settle(lambda: frame(WINDOWS[0]))
    if not check(main is not None and main.get_role() == Atspi.Role.FRAME,
                 "the main window is a frame named Zolva Player"):
        return
    heard = Heard()
    started = time.monotonic()

    # Play/Pause: its state is its description. Paused, the player answers the client at once
    # (playing, each question waits for a tick of the meter): the tree is read paused.
    main_nodes = tree(main)
    play = named(main_nodes, "Play/Pause")
    check(play is not None and play.get_description() == "Playing", "Play/Pause tells Playing")
    press(play)
    check(settle(lambda: play.get_description() == "Paused", 3) and
          heard.of("object:property-change:accessible-description", "Play/Pause"),
          "its press pauses, and Paused is announced")
    digits = s.shot().box(s.digits_box())
    check(stays(lambda: s.shot().box(s.digits_box()) == digits, 0.6), "the time digits stop")

    # The panels come out at their tabs' press action, as after a click; a slide takes no input
    # while it runs.
    def docked(title, dx):
        window = wait_for(lambda: s.find_window(title), 5)
        return window and wait_for(lambda: s.origin(window) == s.at(dx, 16), 5)

    check(press(named(main_nodes, "Show playlist")) and docked(PLAYLIST_TITLE, MAIN_W),
          "Show playlist's press slides the playlist out")
    check(press(named(main_nodes, "Show info", showing=True)) and docked(INFO_TITLE, -180),
          "Show info's press slides the information panel out")
    windows = settle(lambda: [w for w in map(frame, WINDOWS) if w is not None and
                              w.get_role() == Atspi.Role.FRAME])
    if not check(len(windows) == 3, f"the three windows are frames {WINDOWS}"):
        return
    main_nodes, list_nodes, info_nodes = (tree(w) for w in windows)

    # Every node of the three windows has a name and a role of its own.
    every = [Node(w, 0) for w in windows] + main_nodes + list_nodes + info_nodes
    faults = [f"{'  ' * n.depth}{n.role_name} {n.name!r}" for n in every
              if not n.name or n.role in GENERIC_ROLES]
    check(not faults, f"all {len(every)} nodes are named, none filler or panel" +
          "".join("\n     " + f for f in faults[:12]))
    for name, role in EXPECTED:
        found = [n for n in every if n.name == name]
        check(found and all(n.role == role and n.focusable for n in found),
              f"{name!r} is a focusable {Atspi.role_get_name(role)} " +
              str([(n.role_name, n.focusable) for n in found]))

    # What the labels, the list and the text read.
    title = next((n.node for n in main_nodes if n.description == "Title"), None)
    clock = next((n.node for n in main_nodes if n.description == "Time"), None)
    check(title is not None and title.get_name() == "Zolva Theme [0:23]" and
          Atspi.Text.get_text(title, 0, -1) == title.get_name(),
          f"the title label reads what the strip shows ({title and title.get_name()!r})")
    shown = clock.get_name() if clock else ""
    check(re.fullmatch(r"\d+:\d\d\.\d", shown) and Atspi.Text.get_text(clock, 0, -1) == shown,
          f"the time label reads the digits ({shown!r}), its text too")
    rows = [n.node for n in list_nodes if n.role == Atspi.Role.LIST_ITEM]
    first = rows[0].get_name() if rows else ""
    check(len(rows) == 5 and all(n.name for n in list_nodes), f"the list's items are its five rows")
    check(first.startswith("1 Zolva Theme") and first.endswith(", paused"),
          f"the first row is named as paused ({first!r})")
    text = named(info_nodes, "Information")
    check(text is not None and "Multiple audio format player" in Atspi.Text.get_text(text, 0, -1),
          "the information text reads")

    # Playing on.
    since = heard.mark()
    press(play)
    check(settle(lambda: play.get_description() == "Playing", 3) and
          heard.of("object:property-change:accessible-description", "Play/Pause", since),
          "a second press plays on, and Playing is announced")

    # Next: the title label, the selection and the playing row follow; each is announced.
    press(named(main_nodes, "Next song"))
    check(settle(lambda: title.get_name() == "Evening Walk [0:25]", 3),
          f"Next's press plays the second row: the title reads {title.get_name()!r}")
    second = rows[1].get_name() if len(rows) > 1 else ""
    check(settle(lambda: has(rows[1], Atspi.StateType.SELECTED) and
                 rows[1].get_name().endswith(", playing") and
                 not rows[0].get_name().endswith("playing"), 3),
          f"the second row is selected and named as playing ({rows[1].get_name()!r})")
    check(heard.of("object:property-change:accessible-name", "Evening Walk [0:25]"),
          "the new title is announced")
    check(settle(lambda: [e for e in heard.events if e[0] == "object:state-changed:selected" and
                          e[1].startswith("2 ") and e[2] == 1], 2),
          f"the row's selection is announced ({[e[:3] for e in heard.events if 'selected' in e[0]]})")

    # Mute: checkable, its state announced, the window's title says so.
    mute = named(main_nodes, "Mute")
    press(mute)
    check(settle(lambda: has(mute, Atspi.StateType.CHECKED), 3) and
          heard.of("object:state-changed:checked", "Mute"),
          "Mute's press mutes: checked, and announced")
    check(settle(lambda: windows[0].get_name() == "Current Volume: muted", 3),
          f"the main window's name says muted ({windows[0].get_name()!r})")
    press(mute)
    check(settle(lambda: not has(mute, Atspi.StateType.CHECKED), 3), "a second press unmutes")
    # Several parts of the player tell of a mute (its button, the volume's title, the keys'
    # toggles): each change is told once.
    told = settle(lambda: len(heard.of("object:state-changed:checked", "Mute")) >= 2, 2)
    details = [e[2] for e in heard.of("object:state-changed:checked", "Mute")]
    check(told and details == [1, 0], f"each change of Mute is told once ({details})")

    # The volume set through the value interface: the knob moves and the output gets quieter.
    volume = named(main_nodes, "Volume")
    knob = s.shot().box(s.box_of(VOLUME_FADER))
    before = loudness(read_s16(s.audio), len(read_s16(s.audio)) // 2)
    Atspi.Value.set_current_value(volume, 10.0)
    check(settle(lambda: Atspi.Value.get_current_value(volume) == 10.0, 3),
          "the volume is set to 10 through its value")
    check(wait_for(lambda: s.shot().box(s.box_of(VOLUME_FADER)) != knob, 3), "the knob moves")
    check(heard.of("object:property-change:accessible-value", "Volume"),
          "the new volume is announced")
    time.sleep(1.5)  # a second of sound at the new volume, past the engine's buffer
    after = loudness(read_s16(s.audio), len(read_s16(s.audio)) // 2)
    check(after < 0.35 * before, f"the output gets quieter (RMS {before:.0f} -> {after:.0f})")

    # The clock talks at most once a second, and still talks.
    seconds = time.monotonic() - started
    for kind, source in (("object:property-change:accessible-value", "Current position"),
                         ("object:property-change:accessible-name", None)):
        told = [e for e in heard.events if e[0].startswith(kind) and
                (e[1] == source if source else re.fullmatch(r"\d+:\d\d\.\d", e[1]))]
        # Told events reach the client in bursts while it is busy: their number tells the rate.
        check(seconds / 3 < len(told) <= seconds + 1,
              f"{source or 'the time'} is told {len(told)} times in {seconds:.1f} s")

    check(press(named(list_nodes, "Hide playlist")) and
          wait_for(lambda: not s.find_window(PLAYLIST_TITLE)),
          "Hide playlist's press slides the playlist back")
    heard.close()
    # Its interfaces go with the windows, the listener still on the bus.
    press(named(main_nodes, "Close"))
    code = s.wait_exit()
    check(code == 0, f"Close's press ends the player with exit code 0 (got {code})")


def main():
    args = topic_arguments()
    skip_unless_tools("Xvfb", "xdotool", "import", "dbus-daemon", "gdbus")
    missing = [p for p in (LAUNCHER, REGISTRY) if not os.path.exists(p)]
    if missing:
        print("skipped: missing " + ", ".join(missing) + " (at-spi2-core)", flush=True)
        return 77
    daemon, address = start_bus()
    # The accessibility bus's socket goes in a runtime folder of the test's own.
    runtime = tempfile.mkdtemp(prefix="zolva-atspi-")
    os.environ.update(DBUS_SESSION_BUS_ADDRESS=address, XDG_RUNTIME_DIR=runtime,
                      QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    # The launcher starts the accessibility bus's own daemon: both go as one group.
    launcher = subprocess.Popen([LAUNCHER, "--launch-immediately"], start_new_session=True,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    registry = None
    try:
        def a11y_bus():
            reply = subprocess.run(["gdbus", "call", "--session", "--dest", "org.a11y.Bus",
                                    "--object-path", "/org/a11y/bus", "--method",
                                    "org.a11y.Bus.GetAddress"], capture_output=True, text=True)
            return reply.stdout.split("'")[1] if "'unix:" in reply.stdout else ""

        address = wait_for(a11y_bus, 10, 0.1)
        if not check(address, "the accessibility bus is up"):
            return 1
        registry = subprocess.Popen([REGISTRY], stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)
        registered = wait_for(lambda: "true" in subprocess.run(
            ["gdbus", "call", "--address", address, "--dest", "org.freedesktop.DBus",
             "--object-path", "/org/freedesktop/DBus", "--method",
             "org.freedesktop.DBus.NameHasOwner", "org.a11y.atspi.Registry"],
            capture_output=True, text=True).stdout, 10, 0.1)
        if not check(registered, "the registry is on the accessibility bus"):
            return 1
        return run(body, args.player, os.path.abspath(args.source))
    finally:
        if registry is not None:
            registry.terminate()
            registry.wait()
        os.killpg(launcher.pid, signal.SIGTERM)
        launcher.wait()
        daemon.terminate()
        daemon.wait()
        shutil.rmtree(runtime, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
