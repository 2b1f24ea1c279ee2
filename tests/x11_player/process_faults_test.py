#!/usr/bin/env python3
"""What ends the built player from outside, on Xvfb, as it happens to a user's player:

- SIGTERM and SIGINT end it the way its close button does (exit code 0), while it plays, while
  its playlist menu is open and while its Save dialog is open (the dialog is left as Escape
  leaves it: nothing is saved); a second signal before the first was taken ends it at once.
- The X server goes away under it, while it plays and just after a save was confirmed: it ends
  at once with status 1, by no signal (no core dump), the playlist file either the old one or
  the whole new one, with no temporary file left beside it.
- A second copy started while one runs writes its engine to a folder of its own and both play.

Each case starts its own server and player from a copy of the demo folder.
"""
import array
import glob
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from x11_session import (FAILURES, PLAYLIST_TAB, Session, check, skip_unless_tools, topic_arguments,
                         wait_for)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from xvfb import die_with_parent  # noqa: E402

ROW_HEIGHT, FIRST_ROW = 11, 23  # the list's rows, below the main window's top
SAVE_PLAYLIST_DOWNS = 5  # the playlist menu's items before "Save Playlist...", rules skipped


def read_s16(path):
    data = array.array("h")
    with open(path, "rb") as f:
        data.frombytes(f.read())
    return data


def sounding(path):
    """True when the output at path has a sample beyond the quietest dither."""
    return os.path.exists(path) and any(abs(v) > 64 for v in read_s16(path))


def pls_entries(path):
    """The entries of a whole PLS file (its stated count, every file line there), else None."""
    with open(path, encoding="utf-8", errors="replace") as f:
        values = dict(line.strip().split(" = ", 1) for line in f if " = " in line)
    count = int(values.get("numberofentries", "-1"))
    files = [values.get(f"file{n}") for n in range(1, count + 1)]
    return files if count >= 0 and None not in files else None


class Case:
    """One server and one player, started from a copy of the demo folder."""

    def __init__(self, player, source):
        self.tree = tempfile.mkdtemp(prefix="zolva-faults-")
        shutil.copytree(os.path.join(source, "music"), os.path.join(self.tree, "music"))
        self.playlist = os.path.join(self.tree, "music", "zolva.pls")
        with open(self.playlist, "rb") as f:
            self.old_playlist = f.read()
        self.s = Session(player, self.tree)

    def __enter__(self):
        self.s.open_display()
        self.up = check(self.s.start(), "the player starts and plays")
        return self

    def __exit__(self, *_):
        self.s.close()
        shutil.rmtree(self.tree, ignore_errors=True)

    def playlist_unchanged(self):
        with open(self.playlist, "rb") as f:
            return f.read() == self.old_playlist

    def clean_end(self):
        """True when the player's output holds no sanitizer report: under the sanitizer build an
        error found on the way out would end it with status 1 too."""
        with open(self.s.player_log, errors="replace") as log:
            text = log.read()
        return "Sanitizer" not in text and "runtime error" not in text

    def leftovers(self):
        return glob.glob(os.path.join(self.tree, "music", "*.new-*"))

    def open_playlist_menu(self, row=0):
        s = self.s
        if not s.find_window("^Zolva's List$"):
            s.click(*s.middle_of(PLAYLIST_TAB))
            wait_for(lambda: s.find_window("^Zolva's List$"), 5)
            time.sleep(0.3)  # the slide
        point = s.at(300, FIRST_ROW + ROW_HEIGHT * row + 5)
        below = point + (100, 60)
        before = s.shot().box(below)
        s.click(*point, button=3)
        return wait_for(lambda: s.shot().box(below) != before, 5)

    def open_save_dialog(self):
        self.open_playlist_menu()
        self.s.key(*["Down"] * SAVE_PLAYLIST_DOWNS, "Return")
        return wait_for(lambda: self.s.find_window("^Save Playlist$"), 10)


def ends_like_close(player, source, number, name):
    with Case(player, source) as c:
        if not c.up:
            return
        time.sleep(1.0)  # well into the first track
        c.s.player.send_signal(number)
        code = c.s.wait_exit(10)
        check(code == 0, f"{name} while playing ends the player with exit code 0 ({code})")
        check(c.playlist_unchanged(), "the playlist file is as it was")


def ends_from_menu(player, source):
    with Case(player, source) as c:
        if not c.up:
            return
        check(c.open_playlist_menu(), "the playlist menu opens")
        c.s.player.send_signal(signal.SIGINT)
        code = c.s.wait_exit(10)
        check(code == 0, f"SIGINT with the playlist menu open ends the player with exit code 0 "
                         f"({code})")


def ends_from_dialog(player, source):
    with Case(player, source) as c:
        if not c.up:
            return
        if not check(c.open_save_dialog(), "the Save dialog opens"):
            return
        c.s.player.send_signal(signal.SIGTERM)
        code = c.s.wait_exit(10)
        check(code == 0, f"SIGTERM with the Save dialog open ends the player with exit code 0 "
                         f"({code})")
        check(c.playlist_unchanged(), "nothing was saved")
        check(sorted(os.listdir(os.path.join(c.tree, "music"))) ==
              sorted(os.listdir(os.path.join(source, "music"))) and not c.leftovers(),
              "no file was written beside the playlist")


def second_signal_ends_at_once(player, source):
    with Case(player, source) as c:
        if not c.up:
            return
        # Stopped, the player takes neither signal; let go, it gets both before its next poll.
        c.s.player.send_signal(signal.SIGSTOP)
        c.s.player.send_signal(signal.SIGTERM)
        c.s.player.send_signal(signal.SIGINT)
        c.s.player.send_signal(signal.SIGCONT)
        code = c.s.wait_exit(5)
        check(code in (-signal.SIGTERM, -signal.SIGINT),
              f"a second signal before the first was taken ends the player at once, by that "
              f"signal ({code})")


def display_goes(player, source):
    with Case(player, source) as c:
        if not c.up:
            return
        time.sleep(1.0)
        c.s.xvfb.kill()  # as a crash of the server ends it
        c.s.xvfb.wait()
        code = c.s.wait_exit(5)
        check(code == 1 and c.clean_end(), f"with the X server gone the player ends at once with "
                                           f"status 1, by no signal ({code})")
        check(c.playlist_unchanged() and not c.leftovers(), "the playlist file is as it was")


def display_goes_while_saving(player, source):
    with Case(player, source) as c:
        if not c.up:
            return
        # One row less, so that the saved list differs from the old one.
        c.open_playlist_menu()
        c.s.key("Escape")
        c.s.click(*c.s.at(300, FIRST_ROW + 5))  # the first row, selected
        c.open_playlist_menu()
        c.s.key("Down", "Down", "Return")  # Delete Song
        time.sleep(0.3)
        if not check(c.open_save_dialog(), "the Save dialog opens"):
            return
        c.s.x("xdotool", "type", "--delay", "10", c.playlist)
        c.s.key("Return")
        asked = wait_for(lambda: c.s.find_window("^Zolva Player$") and
                         len(c.s.x("xdotool", "search", "--onlyvisible", "--name",
                                   "^Zolva Player$").split()) > 1, 5)
        check(bool(asked), "the player asks before it replaces the file")
        c.s.key("y")
        # This time the server shuts down as it does at the end of a session, not by a crash.
        c.s.xvfb.terminate()
        c.s.xvfb.wait()
        code = c.s.wait_exit(5)
        check(code == 1 and c.clean_end(), f"with the X server gone just after the save the "
                                           f"player ends with status 1 ({code})")
        entries = pls_entries(c.playlist)
        old = c.playlist_unchanged()
        check(old or (entries is not None and len(entries) == 4),
              "the playlist file is the old one or the whole new one (" +
              ("old" if old else f"new, {len(entries or [])} entries") + ")")
        check(not c.leftovers(), f"no temporary file is left beside it ({c.leftovers()})")


def two_copies(player, source):
    with Case(player, source) as c:
        if not c.up:
            return
        s = c.s
        audio = os.path.join(s.work, "second.raw")
        with open(os.path.join(s.work, "second.log"), "w") as log:
            second = subprocess.Popen([s.player_path], cwd=c.tree, stdout=log, stderr=log,
                                      env=dict(s.env, SDL_DISKAUDIOFILE=audio),
                                      preexec_fn=die_with_parent)
        try:
            shown = wait_for(lambda: s.x("xdotool", "search", "--onlyvisible", "--pid",
                                         str(second.pid), "--name", "^Zolva Player$"), 20)
            check(bool(shown), "a second copy shows its window while the first runs")
            check(wait_for(lambda: sounding(audio), 15), "the second copy plays")
            first_size = os.path.getsize(s.audio)
            check(wait_for(lambda: os.path.getsize(s.audio) > first_size + 44100, 5) and
                  s.player.poll() is None, "the first copy still plays")

            def engine_of(pid):
                with open(f"/proc/{pid}/maps") as maps:
                    found = {line.split()[-1] for line in maps if line.rstrip().endswith(
                        "/bass.dll")}
                return found.pop() if len(found) == 1 else None

            engines = [engine_of(s.player.pid), engine_of(second.pid)]
            folders = [os.path.dirname(e) for e in engines if e]
            check(len(folders) == 2 and folders[0] != folders[1] and
                  all(os.path.dirname(f) == s.work for f in folders),
                  f"each copy runs the engine from a folder of its own ({engines})")
            for process in (second, s.player):
                process.send_signal(signal.SIGTERM)
            codes = [second.wait(10), s.wait_exit(10)]
            check(codes == [0, 0], f"both end on SIGTERM with exit code 0 ({codes})")
        finally:
            if second.poll() is None:
                second.kill()
                second.wait()


def main():
    args = topic_arguments()
    skip_unless_tools("Xvfb", "xdotool", "import")
    player, source = args.player, args.source
    # A test stopped at its time limit still stops its servers and players.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    for case in (lambda: ends_like_close(player, source, signal.SIGTERM, "SIGTERM"),
                 lambda: ends_like_close(player, source, signal.SIGINT, "SIGINT"),
                 lambda: ends_from_menu(player, source),
                 lambda: ends_from_dialog(player, source),
                 lambda: second_signal_ends_at_once(player, source),
                 lambda: display_goes(player, source),
                 lambda: display_goes_while_saving(player, source),
                 lambda: two_copies(player, source)):
        case()
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
