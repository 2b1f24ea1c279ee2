#!/usr/bin/env python3
"""The built player on Xvfb under openbox, driven from the keyboard alone with xdotool: every row
of the key table acts as the README says, checked as a user sees or hears it (the desktop's media
interface on a private bus for the transport, the buttons' pictures, the panels, the dialogs, the
window's title); keys do nothing while a menu or a dialog is open; Tab and Shift+Tab take the focus
mark through every control of the three windows in reading order, Space presses the focused button
and the arrows move a focused fader; a mouse click hides the mark. --shots DIR writes the focus
mark at 1x and, from a second start at twice the size, at 2x.
"""
import os
import subprocess
import sys
import time

from x11_session import (INFO_TITLE, PLAYLIST_TITLE, check, run, skip_unless_tools, start_bus,
                         stays, topic_arguments, wait_for)

MARK = (65, 148, 175)  # the title strip's teal
# Every control Tab stops at, as (name, window, box in that window): the main window's in reading
# order with both panels out (the two tabs that slide them are hidden then), then the playlist's,
# then the information panel's.
MAIN_STOPS = [
    ("on top", (0, 0, 16, 16)), ("banner", (18, 1, 180, 14)), ("minimize", (200, 2, 12, 12)),
    ("hide to tray", (213, 2, 12, 12)), ("close", (226, 2, 12, 12)),
    ("mascot", (125, 38, 60, 64)), ("left loop", (12, 123, 15, 13)),
    ("position", (32, 124, 176, 10)), ("right loop", (213, 123, 15, 13)),
    ("mute", (12, 137, 15, 13)), ("volume", (32, 137, 85, 7)), ("balance", (123, 137, 85, 7)),
    ("balance reset", (213, 137, 15, 13)), ("info button", (12, 157, 20, 20)),
    ("previous", (32, 151, 31, 26)), ("stop", (63, 151, 31, 26)),
    ("play/pause", (94, 149, 52, 28)), ("next", (146, 151, 31, 26)), ("open", (177, 151, 31, 26)),
    ("random", (208, 157, 20, 20)),
]
PLAYLIST = (240, 16)  # where each panel's top-left corner docks on the main window
INFO = (-180, 16)
PANEL_STOPS = [
    ("left list fader", PLAYLIST, (10, 6, 7, 153)), ("list", PLAYLIST, (20, 7, 139, 151)),
    ("right list fader", PLAYLIST, (162, 6, 7, 153)), ("hide tab", PLAYLIST, (172, 0, 8, 164)),
    ("information", INFO, (20, 7, 139, 151)),
]
STOPS = [(name, (0, 0), box) for name, box in MAIN_STOPS] + PANEL_STOPS
MUTE = (12, 137, 15, 13)
LOOP = (12, 123, 15, 13)
RANDOM = (208, 157, 20, 20)
ON_TOP = (0, 0, 16, 16)


class Keys:
    """The session, the media interface's view of it, and the checks' own steps."""

    def __init__(self, s):
        self.s = s

    def ctl(self, *args):
        return self.s.playerctl(*args)

    def status(self):
        return self.ctl("status")

    def title(self):
        return self.ctl("metadata", "title")

    def position(self):
        return self.s.media_position()

    def volume(self):
        text = self.ctl("volume")
        return round(float(text) * 100) if text else -1

    def press(self, *keys):
        self.s.key(*keys)

    def picture(self, box, origin=(0, 0)):
        return self.s.shot().box(self.s.box_of((origin[0] + box[0], origin[1] + box[1]) + box[2:]))

    def player_windows(self):
        found = self.s.x("xdotool", "search", "--onlyvisible", "--pid", str(self.s.player.pid))
        return set(found.split())

    def above(self, window):
        return "_NET_WM_STATE_ABOVE" in self.s.x("xprop", "-id", window, "_NET_WM_STATE")


def transport_keys(k):
    check(wait_for(lambda: k.status() == "Playing", 5), "the first track plays")
    k.press("x")
    check(wait_for(lambda: k.status() == "Paused", 3), "X pauses")
    k.press("space")
    check(wait_for(lambda: k.status() == "Playing", 3), "Space plays on")
    k.press("c")
    check(wait_for(lambda: k.status() == "Paused", 3), "C pauses")
    k.press("c")
    check(stays(lambda: k.status() == "Paused", 0.6), "C while paused does nothing")
    k.press("x")
    check(wait_for(lambda: k.status() == "Playing", 3), "X plays on")
    first = k.title()
    k.press("b")
    check(wait_for(lambda: k.title() not in ("", first), 3), f"B goes to the next song ({first})")
    second = k.title()
    k.press("z")
    check(wait_for(lambda: k.title() == first, 3), f"Z goes back to the previous one ({second})")
    time.sleep(0.5)
    before = k.position()
    k.press("Right")
    check(wait_for(lambda: k.position() >= before + 4.5, 3),
          f"Right seeks 5 s forward (from {before:.1f} s to {k.position():.1f} s)")
    before = k.position()
    k.press("Left")
    check(wait_for(lambda: k.position() <= before - 4.0, 3),
          f"Left seeks 5 s back (from {before:.1f} s to {k.position():.1f} s)")
    k.press("v")
    check(wait_for(lambda: k.status() == "Stopped", 3), "V stops")


def volume_keys(k):
    s = k.s
    k.press("x")
    check(wait_for(lambda: k.status() == "Playing", 3), "X starts playing again")
    start = k.volume()
    knob = k.picture((32, 137, 85, 7))  # at start it stands at 75, not at the 70 it plays at
    k.press("Up", "Up")
    check(wait_for(lambda: k.volume() == start + 10, 3), f"Up, Up: volume {start} -> {k.volume()}")
    check(wait_for(lambda: s.window_name(s.main_id) == f"Current Volume: {start + 10}", 3),
          f"and the window's title tells it ({s.window_name(s.main_id)!r})")
    check(k.picture((32, 137, 85, 7)) != knob, "and the volume knob moves")
    for key, step in (("Down", -5), ("Down", -5), ("plus", 5), ("minus", -5), ("KP_Add", 5),
                      ("KP_Subtract", -5)):
        before = k.volume()
        k.press(key)
        check(wait_for(lambda: k.volume() == before + step, 3),
              f"{key}: volume {before} -> {k.volume()}")
    mute = k.picture(MUTE)
    k.press("m")
    check(wait_for(lambda: k.volume() == 0, 3), "M mutes")
    check(wait_for(lambda: k.picture(MUTE) != mute, 3), "and the Mute button shows it")
    k.press("m")
    check(wait_for(lambda: k.volume() == start, 3), "M again brings the volume back")


def toggle_keys(k):
    s = k.s
    for key, read, on, off, box in (("r", ("loop",), "Playlist", "None", LOOP),
                                    ("s", ("shuffle",), "On", "Off", RANDOM)):
        picture = k.picture(box)
        k.press(key)
        check(wait_for(lambda: k.ctl(*read) == on, 3), f"{key.upper()} turns {read[0]} on")
        check(wait_for(lambda: k.picture(box) != picture, 3), "and its button shows it")
        k.press(key)
        check(wait_for(lambda: k.ctl(*read) == off, 3), f"{key.upper()} again turns it off")
    picture = k.picture(ON_TOP)
    k.press("ctrl+o")
    check(wait_for(lambda: k.above(s.main_id), 3), "Ctrl+O keeps the windows on top")
    check(wait_for(lambda: k.picture(ON_TOP) != picture, 3), "and the owl shows it")
    k.press("ctrl+o")
    check(wait_for(lambda: not k.above(s.main_id), 3), "Ctrl+O again lets them go")


def panel_and_dialog_keys(k):
    s = k.s
    k.press("p")
    check(wait_for(lambda: s.find_window(PLAYLIST_TITLE), 5), "P slides the playlist out")
    k.press("i")
    check(wait_for(lambda: s.find_window(INFO_TITLE), 5), "I slides the information panel out")
    time.sleep(0.6)
    for keys, title in ((("l",), "Select audio files to add"), (("shift+l",), "Add folder")):
        k.press(*keys)
        dialog = wait_for(lambda: s.find_window("^" + title + "$"), 5)
        if not check(dialog, f"{'+'.join(keys)} opens \"{title}\""):
            continue
        position = k.position()
        k.press("Right")  # the dialog has the keys now
        check(stays(lambda: abs(k.position() - position) < 1.5, 0.6),
              "a key meant for the player does nothing")
        k.press("Escape")
        check(wait_for(lambda: not s.find_window("^" + title + "$"), 5), "Escape closes it")


def playlist_keys(k):
    s = k.s
    row = s.at(240 + 20 + 40, 16 + 7 + 2 + 13 * 2 + 6)  # the third row
    s.click(*row)
    time.sleep(0.3)
    k.press("Return")
    check(wait_for(lambda: k.title() == "Pocket March", 3),
          f"Enter in the playlist plays the selected row ({k.title()!r})")
    rows = k.picture((20, 7, 139, 151), PLAYLIST)
    k.press("Delete")
    check(wait_for(lambda: k.picture((20, 7, 139, 151), PLAYLIST) != rows, 3),
          "Delete in the playlist takes the selected row out")
    check(stays(lambda: k.title() == "Pocket March" and k.status() == "Playing", 0.5),
          "and the song plays on")
    before = k.player_windows()
    s.click(*row, button=3)
    check(wait_for(lambda: len(k.player_windows()) > len(before), 3),
          "a right click on the list opens its menu")
    k.press("b")
    check(stays(lambda: k.title() == "Pocket March", 0.6), "B does nothing while the menu is open")
    k.press("Escape")
    check(wait_for(lambda: k.player_windows() == before, 3), "Escape closes the menu")


def marked(k, rest):
    """The one stop whose frame now shows the mark where it did not at rest; None for none, and
    the names of all of them when more than one shows it."""
    shot = k.s.shot()
    found = []
    for name, origin, box in STOPS:
        left, top = k.s.at(origin[0] + box[0], origin[1] + box[1])
        width, height = box[2] * k.s.scale, box[3] * k.s.scale
        edge = ([(left + x, top) for x in range(width)] +
                [(left + x, top + height - 1) for x in range(width)] +
                [(left, top + y) for y in range(height)] +
                [(left + width - 1, top + y) for y in range(height)])
        lit = sum(1 for p in edge if shot.pixel(*p) == MARK and rest.pixel(*p) != MARK)
        if lit >= len(edge) // 5:
            found.append(name)
    return found[0] if len(found) == 1 else (tuple(found) or None)


def tab_to(k, rest, name, key):
    """Presses Tab (or Shift+Tab) until the mark stands on the named stop; true once it does."""
    for _ in range(len(STOPS) + 2):
        if wait_for(lambda: marked(k, rest) == name, 0.5):
            return True
        k.press(key)
    return marked(k, rest) == name


def focus_keys(k):
    s = k.s
    # With the panels out and nothing focused, no mark is to be seen.
    s.move(*s.at(60, 110))
    rest = s.shot()
    names = [name for name, _, _ in STOPS]
    seen = []
    for _ in range(len(STOPS) + 1):
        k.press("Tab")
        time.sleep(0.15)
        seen.append(wait_for(lambda: marked(k, rest) in names and marked(k, rest), 1.0))
    # Wherever the walk began, it is the reading order, round once and one more.
    start = names.index(seen[0]) if seen[0] in names else 0
    expected = [names[(start + i) % len(names)] for i in range(len(names) + 1)]
    check(seen == expected, f"Tab takes the mark through every control in reading order and round "
          f"again: {seen}")
    k.press("shift+Tab")
    check(wait_for(lambda: marked(k, rest) == expected[-2], 1.0),
          f"Shift+Tab goes back ({marked(k, rest)})")
    # To Play/Pause, then Space presses it.
    tab_to(k, rest, "play/pause", "Tab")
    status = k.status()
    k.press("space")
    check(wait_for(lambda: k.status() != status, 3),
          f"Space presses the focused Play/Pause ({status} -> {k.status()})")
    # Back to the volume fader: Left moves it one step.
    tab_to(k, rest, "volume", "shift+Tab")
    before = k.volume()
    k.press("Left")
    check(wait_for(lambda: k.volume() == before - 5, 3),
          f"Left moves the focused volume fader a step ({before} -> {k.volume()})")
    s.click(*s.at(60, 110))
    check(wait_for(lambda: marked(k, rest) is None, 2), "a mouse click hides the mark")


def focus_shot(s, path):
    """The main window with the mark on Play/Pause."""
    k = Keys(s)
    rest = s.shot()
    s.key("Tab")
    check(tab_to(k, rest, "play/pause", "Tab"), f"the mark is on Play/Pause at {s.scale}x")
    s.save_shot(path, s.box_of((0, 0, 240, 180)))


def body(s):
    k = Keys(s)
    check(wait_for(lambda: "zolva" in s.x("playerctl", "--list-all").split(), 5),
          "the player is on the private bus")
    transport_keys(k)
    volume_keys(k)
    toggle_keys(k)
    panel_and_dialog_keys(k)
    playlist_keys(k)
    focus_keys(k)


def main():
    args = topic_arguments(shots={"default": None})
    skip_unless_tools("Xvfb", "xdotool", "xprop", "import", "openbox", "dbus-daemon", "playerctl")
    daemon, address = start_bus()
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
    try:
        code = run(body, args.player, os.path.abspath(args.source), window_manager=True)
        if args.shots:
            for scale in (1, 2):
                path = os.path.join(args.shots, f"focus_mark_{scale}x.png")
                code |= run(lambda s: focus_shot(s, path), args.player,
                            os.path.abspath(args.source), scale=scale)
        return code
    finally:
        daemon.terminate()
        daemon.wait()


if __name__ == "__main__":
    sys.exit(main())
