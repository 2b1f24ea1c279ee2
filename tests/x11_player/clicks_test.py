#!/usr/bin/env python3
"""Clicks as the X server delivers them, on the built player on Xvfb: double clicks, right clicks
and right double clicks on the main window's buttons and banner, the playlist's right-click
menu with "Delete Song", a drag of the volume knob, a left drag of the window (the docked
playlist follows it) and a right drag. The player is started with Qt's own option "-platform
offscreen", which it must not obey: it takes no arguments.
"""
import sys
import time

from x11_session import (BANNER, MAIN_W, NEXT, PLAYLIST_TAB, PREVIOUS, VOLUME_FADER, check, run,
                         skip_unless_tools, stays, topic_arguments, wait_for)

HOME_LINK = "https://www.zolva-player.example"
HIGHLIGHT = (65, 148, 175)  # the list's selected row: the title strip's teal
SELECTED_TEXT, SELECTED_SHADOW = (230, 230, 240), (0, 35, 55)
ROW_HEIGHT, FIRST_ROW = 13, 23  # the list's rows, below the main window's top
PLAYLIST = "^Zolva's List$"


def title_changes(s, before):
    """The title display once it differs from before and has settled."""
    changed = wait_for(lambda: s.shot().box(s.title_box()) != before, 5)
    if not changed:
        return before
    now = s.shot().box(s.title_box())
    return now if stays(lambda: s.shot().box(s.title_box()) == now, 0.6) else None


def banner(s):
    s.click(*s.middle_of(BANNER))
    s.click(*s.at(120, 110), repeat=2)  # the bare background below the meter
    check(stays(lambda: not s.opened_addresses(), 0.8),
          "a click on the banner or a double click on the background opens nothing")
    s.click(*s.middle_of(BANNER), repeat=2)
    check(wait_for(s.opened_addresses, 5) == [HOME_LINK],
          f"a double click on the banner opens the maker's home page ({s.opened_addresses()})")


def next_button(s):
    start = s.shot().box(s.title_box())
    s.click(*s.middle_of(NEXT), repeat=2)
    second = title_changes(s, start)
    check(second not in (start, None), "a left double click on Next plays the next song")
    s.click(*s.middle_of(PREVIOUS))
    check(wait_for(lambda: s.shot().box(s.title_box()) == start, 5),
          "Previous goes back to the first song, so Next had skipped one song, not two")
    s.click(*s.middle_of(NEXT), button=3, repeat=2)
    check(title_changes(s, start) == second,
          "a right double click on Next skips one song, as a left double click does")
    s.click(*s.middle_of(NEXT), button=3)
    third = title_changes(s, second)
    check(third not in (start, second, None), "a right click on Next acts as a left click")


def row_box(s, row):
    return s.at(262, FIRST_ROW + ROW_HEIGHT * row) + (134, ROW_HEIGHT)


def selected_row(s):
    found = s.shot().find(HIGHLIGHT, s.at(250, FIRST_ROW) + (150, 5 * ROW_HEIGHT))
    if found is None:
        return None
    return (found[1] - s.main_origin[1] - FIRST_ROW) // ROW_HEIGHT


def delete_by_menu(s, row):
    """Right-clicks a row and chooses "Delete Song" from the menu with the keyboard."""
    point = s.at(300, FIRST_ROW + ROW_HEIGHT * row + 5)
    below = point + (100, 40)
    before = s.shot().box(below)
    s.click(*point, button=3)
    wait_for(lambda: s.shot().box(below) != before, 5)  # the menu is open
    s.key("Down", "Down", "Return")


def playlist_menu(s):
    s.click(*s.middle_of(PLAYLIST_TAB))
    s.click(*s.at(300, FIRST_ROW + ROW_HEIGHT + 5))  # the second row
    check(wait_for(lambda: selected_row(s) == 1, 5), "a left click selects the second row")
    shot = s.shot()
    selected = shot.box(row_box(s, 1))
    colours = {selected[i:i + 3] for i in range(0, len(selected), 3)}
    check(colours == {bytes(HIGHLIGHT), bytes(SELECTED_TEXT), bytes(SELECTED_SHADOW)},
          "the selected row is drawn as the title strip: light unsmoothed text with its dark "
          f"shadow on teal, and no other colour ({len(colours)} colours)")
    rows = [shot.box(row_box(s, r)) for r in range(5)]
    delete_by_menu(s, 5)
    check(wait_for(lambda: s.shot().box(row_box(s, 1)) == rows[2], 5),
          "Delete Song after a right click on the fourth row removes the selected second row")
    check(s.shot().box(row_box(s, 2)) == rows[3], "the right-clicked row is still in the list")
    check(selected_row(s) is None, "after Delete Song no row is selected")
    left = [s.shot().box(row_box(s, r)) for r in range(4)]
    delete_by_menu(s, 0)
    check(stays(lambda: [s.shot().box(row_box(s, r)) for r in range(4)] == left, 1.0),
          "a second Delete Song with no row selected removes nothing")


def slide_pointer(s, from_x, to_x, y):
    """In steps, as a hand moves, so that the loop sees the pointer on its way."""
    step = 15 if to_x > from_x else -15
    for px in list(range(from_x, to_x, step)) + [to_x]:
        s.move(px, y)
        time.sleep(0.03)


def volume_drag(s):
    s.main_origin = s.origin()
    fader = s.box_of(VOLUME_FADER)
    left, top, width, height = fader
    y = top + height // 2
    window, start = s.main_origin, s.shot().box(fader)
    s.move(left + 42, y)
    time.sleep(0.1)
    s.x("xdotool", "mousedown", "1")
    time.sleep(0.2)
    slide_pointer(s, left + 42, left - 100, y)
    check(wait_for(lambda: s.pointer()[0] == left + 6, 2),
          f"the pointer is held to the fader's left end while dragging ({s.pointer()})")
    low = wait_for(lambda: s.shot().box(fader) != start and s.shot().box(fader), 3)
    check(low, "the knob follows the pointer to the left")
    slide_pointer(s, left + 6, left + width + 100, y)
    check(wait_for(lambda: s.pointer()[0] == left + width - 7, 2),
          f"the pointer is held to the fader's right end while dragging ({s.pointer()})")
    high = wait_for(lambda: s.shot().box(fader) not in (start, low) and s.shot().box(fader), 3)
    check(high, "the knob follows the pointer to the right")
    check(s.origin() == window, f"dragging the knob leaves the window where it was ({s.origin()})")
    s.x("xdotool", "mouseup", "1")
    time.sleep(0.2)
    s.move(left - 50, y)
    check(wait_for(lambda: s.pointer() == (left - 50, y), 2),
          f"the release frees the pointer ({s.pointer()})")
    slide_pointer(s, left - 50, left + 10, y)
    check(stays(lambda: s.shot().box(fader) == high, 0.8),
          "after the release the knob no longer follows the pointer")
    check(s.origin() == window, f"nor does the window ({s.origin()})")


def press_and_carry(s, grab, button, step, steps):
    """Presses a button at grab and carries the pointer on by step, steps times, as a hand drags;
    the button stays down."""
    s.move(*grab)
    time.sleep(0.1)
    s.x("xdotool", "mousedown", button)
    time.sleep(0.2)
    for i in range(1, steps + 1):
        s.move(grab[0] + step[0] * i, grab[1] + step[1] * i)
        time.sleep(0.03)


def left_drag(s):
    """The playlist is out, docked at the main window's right edge."""
    before = s.origin()
    playlist = s.find_window(PLAYLIST)

    def docked():
        main = s.origin()
        return s.origin(playlist) == (main[0] + MAIN_W, main[1] + 16)

    if not check(bool(playlist) and docked(), "the playlist is out, docked to the main window"):
        return
    grab = s.at(120, 105)  # the bare background below the meter
    press_and_carry(s, grab, "1", (-10, 5), 10)
    moved = (before[0] - 100, before[1] + 50)
    check(wait_for(lambda: s.origin() == moved, 3),
          f"a left drag on the background carries the window with the pointer ({before} to "
          f"{s.origin()}, expected {moved})")
    s.x("xdotool", "mouseup", "1")
    check(wait_for(docked, 3), f"once the button is up the playlist is docked to it again "
                               f"(at {s.origin(playlist)})")
    s.move(grab[0] + 60, grab[1] + 40)
    check(stays(lambda: s.origin() == moved, 0.8),
          f"after the release the window stays put ({s.origin()})")


def right_drag(s):
    before = s.main_origin = s.origin()  # where the left drag left it
    grab = s.at(120, 110)  # the bare background below the meter
    press_and_carry(s, grab, "3", (-8, -6), 5)
    s.x("xdotool", "mouseup", "3")
    check(wait_for(lambda: s.origin() != before, 5),
          "a right drag on the background moves the window, as a left drag does")
    after = s.origin()
    s.move(grab[0] + 100, grab[1] + 60)
    check(stays(lambda: s.origin() == after, 1.0),
          f"once the right button is up the window stays put ({after}, then {s.origin()})")


def body(s):
    banner(s)
    next_button(s)
    playlist_menu(s)
    volume_drag(s)
    left_drag(s)
    right_drag(s)


def main():
    args = topic_arguments()
    skip_unless_tools("Xvfb", "xdotool", "import")
    return run(body, args.player, args.source, args=["-platform", "offscreen"],
               started="started with Qt's option -platform offscreen, the player still shows "
                       "its window on the display and plays")


if __name__ == "__main__":
    sys.exit(main())
