#!/usr/bin/env python3
"""The include check on small trees planted for each rule: it passes a tree whose includes go
down the layers and names each include that does not."""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import include_check  # noqa: E402

LAYERS = ["platform", "engine", "playlist", "playback", "skin", "shell"]


def run(files, allow=None):
    """Runs the check on a tree of {path: text}; its exit status and its output lines."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as out:
                out.write(text)
        argv = ["--root", root, "--layers", *LAYERS]
        if allow is not None:
            with open(os.path.join(root, "allowed.txt"), "w") as out:
                out.write(allow)
            argv += ["--allow", os.path.join(root, "allowed.txt")]
        output = io.StringIO()
        with contextlib.redirect_stdout(output):
            status = include_check.main(argv)
        return status, output.getvalue().splitlines()


CLEAN = {
    "names/ids.h": "#pragma once\n#include <cstdint>\n",
    "platform/window.h": '#include "names/ids.h"\n#include <QWidget>\n',
    "engine/engine_api.h": "#include <SDL2/SDL.h>\n#include <sndfile.h>\n",
    "playlist/playlist.h": '#include "platform/window.h"\n#include "names/ids.h"\n',
    "playback/transport.cpp": '#include "engine/engine_api.h"\n#include "playlist/playlist.h"\n'
                              '#include "playback/player_state_writer.h"\n',
    "skin/windows.cpp": '#include "playback/transport.h"\n  #  include "playlist/playlist.h"\n',
    "shell/main_loop.cpp": '#include "skin/windows.h"\n#include "platform/window.h"\n'
                           '// #include "nothing/here.h"\n#include "local.h"\n',
}


class IncludeCheck(unittest.TestCase):
    def test_a_tree_whose_includes_go_down_passes(self):
        status, lines = run(CLEAN)
        self.assertEqual(status, 0, lines)

    def test_each_include_against_the_layers_is_named_with_its_line(self):
        cases = [
            ("playlist/navigation.cpp", '#include "platform/list_box.h"\n#include "playback/transport.h"\n',
             "playlist/navigation.cpp:2: includes playback/transport.h"),
            ("playback/position.cpp", '#include "skin/image_catalogue.h"\n',
             "playback/position.cpp:1: includes skin/image_catalogue.h"),
            ("skin/button.h", '#include "shell/main_loop.h"\n', "skin/button.h:1: includes shell/main_loop.h"),
            ("shell/startup.cpp", '#include "playback/player_state_writer.h"\n',
             "shell/startup.cpp:1: includes playback/player_state_writer.h: only playback changes"),
            ("platform/list_box.cpp", '#include "playlist/playlist.h"\n',
             "platform/list_box.cpp:1: includes playlist/playlist.h"),
            ("platform/library.cpp", '#include "engine/engine_api.h"\n',
             "platform/library.cpp:1: includes engine/engine_api.h"),
            ("engine/mixer.cpp", '#include "platform/file.h"\n', "engine/mixer.cpp:1: includes platform/file.h"),
            ("skin/meter.cpp", '#include "engine/engine_api.h"\n', "skin/meter.cpp:1: includes engine/engine_api.h"),
            ("shell/startup.cpp", '#include "engine/engine_api.h"\n',
             "shell/startup.cpp:1: includes engine/engine_api.h"),
            ("names/ids.h", '#include "platform/window.h"\n', "names/ids.h:1: includes platform/window.h"),
            ("skin/text.cpp", "#include <QPainter>\n", "skin/text.cpp:1: includes QPainter"),
            ("playback/level.cpp", "#include <SDL2/SDL.h>\n", "playback/level.cpp:1: includes SDL2/SDL.h"),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path):
                status, lines = run({**CLEAN, path: text})
                self.assertEqual(status, 1)
                self.assertEqual(len(lines), 1, lines)
                self.assertTrue(lines[0].startswith(expected), lines)

    def test_the_allowed_list_only_shrinks(self):
        planted = {**CLEAN, "playlist/make_entry.cpp": '#include "playback/audio_engine.h"\n'}
        status, lines = run(planted, allow="# known\nplaylist/make_entry.cpp playback/audio_engine.h\n")
        self.assertEqual(status, 0, lines)
        status, lines = run(CLEAN, allow="playlist/make_entry.cpp playback/audio_engine.h\n")
        self.assertEqual(status, 1)
        self.assertEqual(lines, ["playlist/make_entry.cpp: no longer includes playback/audio_engine.h:"
                                 " take it off the allowed list"])


if __name__ == "__main__":
    unittest.main()
