#!/usr/bin/env python3
"""The notification-area icon on a real desktop: a notification area that takes icons in through
the X embedding protocol (trayer, as lighter desktops have) runs on Xvfb before the player starts,
and the icon is pressed with the real pointer. Hide to SysTray puts the player in the tray; a left
click on the icon brings the main window back where it was, without the playlist that was out; a
right click opens the tray menu, and a right button held while it opens and let go over it chooses
nothing; "About Zolva Player..." brings the main window back and slides the information panel
out; "Exit" ends the player with exit code 0.
"""
import sys

from x11_session import (HIDE_TO_TRAY, INFO_TITLE, MAIN_TITLE, PLAYLIST_TITLE, check, stays,
                         topic_main, wait_for)



def tray_menu(s, icon):
    """The open tray menu's geometry, or None: the one window of the player that is neither the
    main window, the icon nor a panel."""
    for window, box in s.player_windows().items():
        if window != icon and box is not None and s.window_name(window) not in (
                "Zolva's List", "Zolva  List"):
            return box
    return None


def middle(box):
    return box[0] + box[2] // 2, box[1] + box[3] // 2


def hide_to_tray(s):
    s.click(*s.middle_of(HIDE_TO_TRAY))
    return wait_for(lambda: not s.find_window(MAIN_TITLE) and not s.find_window(PLAYLIST_TITLE), 5)


def left_click_restores(s, icon_point):
    check(s.slide_playlist_out(), "the playlist slides out")
    origin = s.origin()
    check(hide_to_tray(s), "Hide to SysTray hides the main window and the playlist")
    s.click(*icon_point)
    check(wait_for(lambda: s.find_window(MAIN_TITLE), 5),
          "a left click on the tray icon brings the main window back")
    # Qt makes a window whose on-top hint changed (a slide changes it) anew at its next show.
    s.main_id = s.find_window(MAIN_TITLE)
    check(wait_for(lambda: s.origin() == origin, 2),
          f"at its place {origin} (it is at {s.origin()})")
    check(stays(lambda: not s.find_window(PLAYLIST_TITLE), 1.0),
          "the playlist that was out stays in after the tray's restore")


def right_click_menu(s, icon, icon_point):
    check(hide_to_tray(s), "Hide to SysTray hides the main window again")
    # A hand that holds the right button a moment: the menu opens at the press, under the pointer,
    # and the release lands on it. The press waits for the move: each xdotool is a client of its
    # own, and a busy server may take the second one's press before the first one's move.
    s.move(*icon_point)
    wait_for(lambda: s.pointer() == icon_point, 2)
    s.x("xdotool", "mousedown", "3")
    menu = wait_for(lambda: tray_menu(s, icon), 5)
    if not check(menu, "a right press on the tray icon opens the tray menu"):
        print("     under the pointer: " + s.x("xdotool", "getmouselocation") +
              f"; the player's windows: {s.player_windows()}", flush=True)
    s.x("xdotool", "mouseup", "3")
    if not menu:
        return
    check(menu[1] == icon_point[1] - 1,
          f"the menu's top is one pixel above the pointer (at y {menu[1]}, pointer at "
          f"{icon_point[1]})")
    check(stays(lambda: tray_menu(s, icon) and not s.find_window(MAIN_TITLE) and
                not s.find_window(INFO_TITLE), 1.0),
          "letting the right button go over the menu chooses nothing: it stays open")
    # "About Zolva Player..." is the first item, just under the menu's top edge.
    s.click(menu[0] + menu[2] // 2, menu[1] + 10)
    check(wait_for(lambda: s.find_window(MAIN_TITLE), 5),
          "About Zolva Player... brings the main window back")
    check(wait_for(lambda: s.find_window(INFO_TITLE), 5), "and slides the information panel out")


def exit_from_menu(s, icon, icon_point):
    s.click(*icon_point, button=3)
    check(wait_for(lambda: tray_menu(s, icon), 5), "a right click on the tray icon opens the menu")
    s.key("Up", "Return")  # the last item: Exit
    check(s.wait_exit(15) == 0, "Exit in the tray menu ends the player with exit code 0")


def body(s):
    found = wait_for(s.tray_icon, 10)
    if not check(found, "the player's icon sits in the notification area"):
        return
    icon, box = found
    icon_point = middle(box)
    left_click_restores(s, icon_point)
    right_click_menu(s, icon, icon_point)
    exit_from_menu(s, icon, icon_point)


def main():
    return topic_main(body, ("Xvfb", "xdotool", "xprop", "import", "openbox", "trayer"),
                      window_manager=True, tray=True)


if __name__ == "__main__":
    sys.exit(main())
