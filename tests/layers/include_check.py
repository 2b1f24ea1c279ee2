#!/usr/bin/env python3
"""The layers include one way only: reads every #include of the program's source folders and
fails when a file includes a folder its layer may not reach.

    include_check.py --root DIR --layers platform engine playlist playback skin shell --names names

--layers lists the layers lowest first, as the root CMakeLists.txt does. A file of a layer may
include its own layer, the layers before it and the names folder (the one header of ids, which
every layer may include and which includes nothing of ours), with two exceptions:
  1. the first two layers (platform and engine) stand side by side: neither includes the other;
  2. engine is reached only through the layer named by --engine-through (playback).
Besides, only platform includes Qt headers and only engine includes the headers of the decoders,
the resampler and SDL; and a record's writer header (a name ending in _writer.h, the one way to
change that record) is included only by its own layer, so that a record has one writer. Exit status 0 when every include goes where it may, 1 otherwise, with one
line per include that does not.
"""
import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp")
WRITER_SUFFIX = "_writer.h"
QUOTED = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
ANGLED = re.compile(r"^\s*#\s*include\s*<([^>]+)>")
# Outside headers that one layer alone may include: the desktop toolkit and the audio libraries.
OWN_HEADERS = (
    ("platform", re.compile(r"^Qt|^Q[A-Z]")),
    ("engine", re.compile(r"^(SDL|sndfile|mpg123|vorbis/|ogg/|libopenmpt/|soxr)")),
)


def allowed_folders(layers, names, engine_through):
    """For each layer (and the names folder), the folders its files may include."""
    allowed = {names: {names}}
    for index, layer in enumerate(layers):
        below = set(layers[:index])
        if index == 1:
            below.discard(layers[0])  # the two at the bottom stand side by side
        if layer != engine_through and "engine" in layers:
            below.discard("engine")
        allowed[layer] = below | {layer, names}
    return allowed


def source_files(root, folders):
    for folder in folders:
        top = os.path.join(root, folder)
        for directory, _, files in sorted(os.walk(top)):
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    path = os.path.join(directory, name)
                    yield folder, os.path.relpath(path, root).replace(os.sep, "/"), path


def violations(root, layers, names, engine_through):
    """(file, line number, included, why) for every include that goes where it may not."""
    allowed = allowed_folders(layers, names, engine_through)
    found = []
    for folder, relative, path in source_files(root, [names] + list(layers)):
        with open(path, encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                quoted = QUOTED.match(line)
                if quoted:
                    included = quoted.group(1)
                    target = included.split("/", 1)[0]
                    if "/" in included and target in allowed and target not in allowed[folder]:
                        reach = ", ".join(sorted(allowed[folder]))
                        found.append((relative, number, included,
                                      f"{folder} may include only {reach}"))
                    elif included.endswith(WRITER_SUFFIX) and "/" in included and target != folder:
                        found.append((relative, number, included,
                                      f"only {target} changes the record of {included}"))
                    continue
                angled = ANGLED.match(line)
                if angled:
                    for owner, pattern in OWN_HEADERS:
                        if owner != folder and pattern.match(angled.group(1)):
                            found.append((relative, number, angled.group(1),
                                          f"only {owner} includes these headers"))
    return found


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", required=True)
    parser.add_argument("--layers", nargs="+", required=True)
    parser.add_argument("--names", default="names")
    parser.add_argument("--engine-through", default="playback")
    parser.add_argument("--allow", help="a file of known reverse includes, 'file included' a line")
    args = parser.parse_args(argv)

    known = set()
    if args.allow:
        with open(args.allow, encoding="utf-8") as listed:
            known = {tuple(line.split()) for line in listed
                     if line.strip() and not line.startswith("#")}
    found = violations(args.root, args.layers, args.names, args.engine_through)
    failed = False
    for relative, number, included, why in found:
        if (relative, included) in known:
            known.discard((relative, included))
            continue
        print(f"{relative}:{number}: includes {included}: {why}")
        failed = True
    for relative, included in sorted(known):
        print(f"{relative}: no longer includes {included}: take it off the allowed list")
        failed = True
    if failed:
        return 1
    print("every include goes down the layers: " + " < ".join(args.layers) +
          f", and {args.names}/ from anywhere")
    return 0


if __name__ == "__main__":
    sys.exit(main())
