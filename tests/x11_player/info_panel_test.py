#!/usr/bin/env python3
"""The information panel under a window manager (openbox) on Xvfb, with real input: the info
button slides it out beside the main window with its text drawn, light on the panel's ground; a
click on the text gives it the keyboard, and Ctrl+A selects all of it in the selection's colours.
"""
import sys

from x11_session import INFO_PANEL, check, topic_main, wait_for

TEXT, GROUND = (169, 188, 205), (19, 70, 91)
AREA = INFO_PANEL[2] * INFO_PANEL[3]


def colours_in(s, box):
    """How many pixels of the box are of the text colour and of the ground."""
    data = s.shot().box(box)
    pixels = [data[i:i + 3] for i in range(0, len(data), 3)]
    return pixels.count(bytes(TEXT)), pixels.count(bytes(GROUND))


def text_shows(s, box):
    text, ground = colours_in(s, box)
    return text > 200 and ground > AREA // 2


def body(s):
    panel = s.box_of(INFO_PANEL)
    check(colours_in(s, panel)[0] == 0, "no text left of the main window at start")

    check(s.slide_info_out(),
          "the info button slides the panel out to its place left of the main window")
    out = wait_for(lambda: text_shows(s, panel), 5)
    text, ground = colours_in(s, panel)
    check(out, f"the panel shows its text, drawn on its ground "
               f"({text} pixels of text, {ground} of ground)")

    s.click(panel[0] + INFO_PANEL[2] // 2, panel[1] + INFO_PANEL[3] // 2)
    s.key("ctrl+a")
    wait_for(lambda: colours_in(s, panel)[0] < text // 10, 5)
    selected_text, selected_ground = colours_in(s, panel)
    # The selection's ground covers the lines; the panel's shows round them.
    check(selected_text < text // 10 and AREA // 3 < selected_ground < ground * 9 // 10,
          f"a click on the text and Ctrl+A select all of it, drawn in the selection's colours "
          f"({selected_text} pixels of text, {selected_ground} of ground)")
    check(s.player.poll() is None, "the player still runs")


def main():
    return topic_main(body, ("Xvfb", "xdotool", "import", "openbox"), window_manager=True)


if __name__ == "__main__":
    sys.exit(main())
