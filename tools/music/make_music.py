#!/usr/bin/env python3
"""Regenerates the demo music: five short pieces of our own and the playlist music/zolva.pls.

Usage: make_music.py [<outdir>]     (default: the music/ folder of this repository)

Three pieces are tracker modules from our module writers (xm, mod, it); two are rendered here
and encoded with oggenc and lame. The output is the same on every run.
"""

import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "fixtures"))

import it_writer  # noqa: E402
import mod_writer  # noqa: E402
import pieces  # noqa: E402
import xm_writer  # noqa: E402
from id3_tags import id3v1_block, id3v2_tag  # noqa: E402
from render import RATE, render  # noqa: E402
from to_module import piece_song  # noqa: E402
from wav_file import write_wav  # noqa: E402

ARTIST = "Zolva Player"
ALBUM = "Zolva Demo"
# Eight channels (the XM tracker stores an even count); the last is left free.
EIGHT_VOICES = {"lead": 0, "echo": 1, "bass": 2, "kick": 3, "snare": 4, "hat": 5, "arp": 6}
EIGHT_PANS = [-0.2, 0.5, 0.0, 0.0, 0.1, 0.4, -0.45, 0.0]
# Four channels, as Paula pans them: 1 and 4 left, 2 and 3 right.
FOUR_VOICES = {"lead": 0, "bass": 1, "kick": 2, "snare": 2, "hat": 3}


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def length_text(seconds):
    whole = int(seconds)
    return f"{whole // 60}:{whole % 60:02d}"


def make_modules(outdir):
    made = []
    piece = pieces.zolva_theme()
    song = piece_song(piece, "Zolva Theme", EIGHT_VOICES, 8, bits=16)
    write(os.path.join(outdir, "zolva_theme.xm"), xm_writer.module_bytes(song))
    made.append(("zolva_theme.xm", piece.title, song.seconds()))

    piece = pieces.pocket_march()
    song = piece_song(piece, "Pocket March", FOUR_VOICES, 4)
    write(os.path.join(outdir, "pocket_march.mod"), mod_writer.module_bytes(song))
    made.append(("pocket_march.mod", piece.title, song.seconds()))

    piece = pieces.sunday_steps()
    song = piece_song(piece, "Sunday Steps", EIGHT_VOICES, 8, bits=16, pans=EIGHT_PANS)
    write(os.path.join(outdir, "sunday_steps.it"), it_writer.module_bytes(song))
    made.append(("sunday_steps.it", piece.title, song.seconds()))
    return made


def make_streams(outdir, work):
    made = []
    piece = pieces.evening_walk()
    source = os.path.join(work, "evening_walk.wav")
    write_wav(source, render(piece), RATE, 2)
    target = os.path.join(outdir, "evening_walk.ogg")
    subprocess.run(["oggenc", "-Q", "-q", "2", "--serial", "96", "-t", piece.title, "-a", ARTIST, "-l", ALBUM,
                    "-o", target, source], check=True)
    made.append(("evening_walk.ogg", piece.title, piece.seconds() + 0.4))

    piece = pieces.night_bus()
    source = os.path.join(work, "night_bus.wav")
    write_wav(source, render(piece), RATE, 2)
    target = os.path.join(outdir, "night_bus.mp3")
    subprocess.run(["lame", "--quiet", "--noreplaygain", "-b", "128", source, target], check=True)
    with open(target, "rb") as f:
        audio = f.read()
    tag = id3v2_tag([("TIT2", piece.title), ("TPE1", ARTIST), ("TALB", ALBUM)], version=3)
    block = id3v1_block(piece.title, ARTIST, ALBUM, "2026", "made by make_music.py")
    write(target, tag + audio + block)
    made.append(("night_bus.mp3", piece.title, piece.seconds() + 0.4))
    return made


def playlist_text(entries):
    """A PLS playlist; its paths are relative to the music folder, as the player reads its default list."""
    lines = ["[playlist]", f"numberofentries = {len(entries)}"]
    for number, (name, title, seconds) in enumerate(entries, 1):
        lines += [f"file{number} = {name}", f"title{number} = {title}", f"length{number} = {length_text(seconds)}"]
    return "".join(line + "\r\n" for line in lines)


def main(argv):
    outdir = argv[1] if len(argv) > 1 else os.path.join(HERE, "..", "..", "music")
    os.makedirs(outdir, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="zolva-music-") as work:
        modules = make_modules(outdir)
        streams = make_streams(outdir, work)
    theme, march, steps = modules
    walk, bus = streams
    with open(os.path.join(outdir, "zolva.pls"), "w", encoding="ascii", newline="") as f:
        f.write(playlist_text([theme, walk, march, bus, steps]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
