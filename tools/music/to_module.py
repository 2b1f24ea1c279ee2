"""Turns a piece into a tracker song: one synthesised sample per instrument, one channel per voice."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures"))

import instruments  # noqa: E402
from piece import events  # noqa: E402
from song import BASE_RATE, Cell, Sample, Song, empty_pattern  # noqa: E402

PATTERN_ROWS = 64
# (voice, seconds of sample, samples per period). A period of 32 samples sounds C4 when played
# at key 60, one of 128 sounds C2; drums have no period.
SAMPLES = [
    ("lead", 1.6, 32),
    ("bass", 1.4, 128),
    ("kick", None, None),
    ("snare", None, None),
    ("hat", None, None),
    ("arp", 0.5, 32),
]
NATURAL_KEY = {32: 60, 128: 36}
DRUM_KEY = 72  # drums are made at twice the base rate and played an octave up
SAMPLE_OF = {"lead": 1, "echo": 1, "bass": 2, "kick": 3, "snare": 4, "hat": 5, "arp": 6}
CUT_VOICES = ("lead", "echo", "bass")


def make_samples(piece, bits):
    samples = []
    for voice, seconds, cycle in SAMPLES:
        if cycle:
            data = instruments.pitched(voice, BASE_RATE / cycle, BASE_RATE, seconds)
        else:
            data = instruments.drum(voice, 2 * BASE_RATE)
        samples.append(Sample(voice.capitalize(), data, volume=piece.volumes[voice], bits=bits))
    return samples


def trigger_key(voice, key):
    if voice in ("kick", "snare", "hat"):
        return DRUM_KEY
    cycle = SAMPLES[SAMPLE_OF[voice] - 1][2]
    return key + 60 - NATURAL_KEY[cycle]


def piece_song(piece, name, layout, channels, bits=8, pans=None):
    """layout: voice -> channel; voices not in it are left out. Identical patterns are stored once."""
    samples = make_samples(piece, bits)
    rows = [[Cell() for _ in range(channels)] for _ in range(piece.rows())]
    notes = [n for n in events(piece) if n.voice in layout]
    for note in notes:
        channel = layout[note.voice]
        if not rows[note.row][channel].empty():
            continue
        sample = SAMPLE_OF[note.voice]
        volume = None if note.volume == samples[sample - 1].volume else note.volume
        rows[note.row][channel] = Cell(trigger_key(note.voice, note.key), sample, volume)
    for note in notes:
        end = note.row + note.rows
        if note.voice in CUT_VOICES and end < piece.rows() and rows[end][layout[note.voice]].empty():
            rows[end][layout[note.voice]] = Cell(volume=0)
    patterns, orders = [], []
    for start in range(0, piece.rows(), PATTERN_ROWS):
        pattern = rows[start:start + PATTERN_ROWS]
        if pattern not in patterns:
            patterns.append(pattern)
        orders.append(patterns.index(pattern))
    if not patterns:
        patterns, orders = [empty_pattern(PATTERN_ROWS, channels)], [0]
    return Song(name, channels, 6, piece.bpm, samples, patterns, orders, pans=pans or [])
