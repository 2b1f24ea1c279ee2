#!/usr/bin/env python3
"""Checks the demo folder: every playlist entry names a file in the folder that its format's own
tool opens, whose tag title and measured length are what the playlist says, 10 to 40 seconds
long, and the folder stays under 1.5 MB.

Usage: check_music.py [<musicdir>]     (default: the music/ folder of this repository)
"""

import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
MAX_BYTES = 1_500_000


def tool(*command):
    done = subprocess.run(command, capture_output=True, text=True)
    return done.stdout + done.stderr


def playlist(path):
    """Entries (file, title, length) of a PLS file, keys compared without letter case."""
    keys = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if "=" in line and not line.startswith(("[", ";")):
                key, value = line.split("=", 1)
                keys[key.strip().lower()] = value.strip()
    count = int(keys.get("numberofentries", "0"))
    return [(keys.get(f"file{n}", ""), keys.get(f"title{n}", ""), keys.get(f"length{n}", ""))
            for n in range(1, count + 1)]


def measure(path, work):
    """(title, seconds) read by the format's own tool; seconds is None when it cannot open the file."""
    extension = path.rsplit(".", 1)[-1]
    if extension in ("xm", "mod", "it", "s3m", "mtm"):
        text = tool("openmpt123", "--info", path)
        duration = re.search(r"Duration\.+: (\d+):([\d.]+)", text)
        title = re.search(r"Title\.+: (.*)", text)
        if "error loading" in text or not duration:
            return None, None
        return title.group(1), int(duration.group(1)) * 60 + float(duration.group(2))
    if extension == "ogg":
        text = tool("ogginfo", path)
        title = re.search(r"^\s*title=(.*)$", text, re.M)
        seconds = tool("soxi", "-D", path).strip()
    else:
        decoded = os.path.join(work, "decoded.wav")
        tool("mpg123", "-q", "-w", decoded, path)
        title = re.search(r"Title:\s*(.*)", tool("mpg123", "-t", "-v", path))
        seconds = tool("soxi", "-D", decoded).strip()
    try:
        return (title.group(1).strip() if title else ""), float(seconds)
    except ValueError:
        return None, None


def main(argv):
    folder = argv[1] if len(argv) > 1 else os.path.join(HERE, "..", "..", "music")
    errors = []
    entries = playlist(os.path.join(folder, "zolva.pls"))
    if not entries:
        errors.append("zolva.pls lists nothing")
    with tempfile.TemporaryDirectory() as work:
        for name, title, length in entries:
            path = os.path.join(folder, name)
            found_title, seconds = measure(path, work) if os.path.isfile(path) else (None, None)
            if seconds is None:
                errors.append(f"{name}: cannot be opened")
                continue
            shown = f"{int(seconds) // 60}:{int(seconds) % 60:02d}"
            if shown != length or found_title != title or not 10 <= seconds <= 40:
                errors.append(f"{name}: {found_title!r} {seconds:.2f} s, listed as {title!r} {length}")
    size = sum(os.path.getsize(os.path.join(folder, n)) for n in os.listdir(folder))
    if size > MAX_BYTES:
        errors.append(f"the folder holds {size} bytes")
    for line in errors:
        print("FAIL", line)
    print(f"{len(entries)} entries, {size} bytes")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
