#!/usr/bin/env python3
"""Files dropped on the built player on Xvfb (with openbox) by a real X drag-and-drop source: a
small program of ours (drag_source) starts a drag of files when pressed, and xdotool carries it
to the player and lets go there, as a user does from a file manager. The player's private
session bus tells what it did: dropped songs go in after the playing entry in their order, a
dropped folder adds its songs, a dropped playlist is opened with its question, and other files
are passed over. The panels take drops as the main window does.
"""
import os
import shutil
import subprocess
import sys
import time

from x11_session import (INFO_BUTTON, PLAYLIST_TAB, check, run, skip_unless_tools, start_bus,
                         topic_arguments, wait_for)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from xvfb import die_with_parent  # noqa: E402


def make_drops(folder):
    """Songs under names of our own (a row shows its file's name when the file has no title of
    its own: wav files have none), a folder of songs, a playlist and a text file."""
    os.makedirs(os.path.join(folder, "a folder"))
    tone = os.path.join(folder, "tone.wav")
    subprocess.run(["sox", "-n", "-r", "44100", "-c", "2", "-b", "16", tone, "synth", "2",
                    "sine", "440", "vol", "0.3"], check=True)
    for name in ("first drop.wav", "second drop.wav", os.path.join("a folder", "in folder.wav")):
        shutil.copy(tone, os.path.join(folder, name))
    with open(os.path.join(folder, "notes.txt"), "w") as f:
        f.write("not a song\n")
    with open(os.path.join(folder, "list.pls"), "w") as f:
        f.write("[playlist]\nnumberofentries=1\nfile1=second drop.wav\ntitle1=Listed Song\n")
    os.remove(tone)


def body(s, drag_source):
    drops = os.path.join(s.work, "drops")
    make_drops(drops)

    def ctl(*args):
        return s.x("playerctl", "--player=zolva", *args)

    def drag(paths, to):
        """Presses on the drag source, carries the drag to a screen point and lets go there."""
        source = subprocess.Popen([drag_source] + [os.path.join(drops, p) for p in paths],
                                  env=s.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                  text=True, preexec_fn=die_with_parent)
        if not wait_for(lambda: s.find_window("^zolva drag source$"), 10):
            source.kill()
            return "no source window"
        time.sleep(0.3)
        s.move(80, 80)
        time.sleep(0.1)
        s.x("xdotool", "mousedown", "1")
        time.sleep(0.3)
        # In steps, as a hand moves: the drag follows the pointer's motion.
        for i in range(1, 11):
            s.move(80 + (to[0] - 80) * i // 10, 80 + (to[1] - 80) * i // 10)
            time.sleep(0.05)
        time.sleep(0.3)
        s.x("xdotool", "mouseup", "1")
        try:
            return source.communicate(timeout=10)[0].strip()
        except subprocess.TimeoutExpired:
            source.kill()
            return "no end"

    def titles_after_current(count, back=None):
        """The titles of the next rows, one Next at a time, then back as many rows (or `back`)."""
        titles = []
        for _ in range(count):
            ctl("next")
            time.sleep(0.4)
            titles.append(ctl("metadata", "title"))
        for _ in range(count if back is None else back):
            ctl("previous")
            time.sleep(0.4)
        return titles

    check(wait_for(lambda: ctl("metadata", "title") == "Zolva Theme", 5),
          "the first row plays")
    middle = s.at(120, 100)
    result = drag(["first drop.wav", "notes.txt", "second drop.wav"], middle)
    check(result == "accepted", f"the main window takes a drag of files ({result})")
    time.sleep(1.0)  # the drop is taken at the player's next tick
    check(ctl("metadata", "title") == "Zolva Theme", "the playing row plays on")
    # Start-up selected the row it started, and with a row selected the list's refill leaves the
    # last row current, as after any Add Songs: Next goes round to the first row, then on into
    # the drop; back two rows is the first row again.
    seen = titles_after_current(3, back=2)
    check(seen == ["Zolva Theme", "first drop.wav", "second drop.wav"],
          f"the songs went in after the playing row, in order, the text file passed over ({seen})")

    # The playlist panel out, a folder dropped on it.
    s.click(*s.middle_of(PLAYLIST_TAB))
    time.sleep(1.0)
    result = drag(["a folder"], s.at(240 + 90, 16 + 80))
    check(result == "accepted", f"the playlist panel takes a drag ({result})")
    # As after Add Folder, the last row is the current one: the next is the first row.
    seen = titles_after_current(2)
    check(seen == ["Zolva Theme", "in folder.wav"],
          f"the folder's song went in after the playing row ({seen})")

    # The information panel out: its text takes no drop of its own, the panel takes it.
    s.click(*s.middle_of(INFO_BUTTON))
    time.sleep(1.0)
    result = drag(["notes.txt"], s.at(-90, 16 + 82))
    check(result == "accepted", f"the information panel takes a drag over its text ({result})")

    # A playlist: the question comes, Yes clears and opens it, and its first entry plays.
    result = drag(["list.pls"], middle)
    check(result == "accepted", f"a playlist file is taken ({result})")
    box = wait_for(lambda: [w for w in s.x("xdotool", "search", "--onlyvisible", "--name",
                                           "^Zolva Player$").split() if w != s.main_id], 5)
    check(bool(box), "the question is asked")
    if box:
        s.x("xdotool", "windowactivate", "--sync", box[0])
        s.key("alt+y")
    check(wait_for(lambda: ctl("metadata", "title") == "Listed Song", 5),
          f"Yes opens the dropped playlist and plays its entry ({ctl('metadata', 'title')})")
    check(titles_after_current(1) == ["Listed Song"], "the old rows are gone")


def main():
    args = topic_arguments(drag_source=dict(required=True))
    skip_unless_tools("Xvfb", "xdotool", "import", "openbox", "dbus-daemon", "playerctl", "sox")
    daemon, address = start_bus()
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
    try:
        return run(lambda s: body(s, os.path.abspath(args.drag_source)), args.player,
                   os.path.abspath(args.source), window_manager=True)
    finally:
        daemon.terminate()
        daemon.wait()


if __name__ == "__main__":
    sys.exit(main())
