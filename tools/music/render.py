"""Renders a piece to stereo samples with the same instrument recipes the modules use."""

import math

import instruments
from piece import events

RATE = 44100
PANS = {"lead": -0.2, "echo": 0.5, "bass": 0.0, "kick": 0.0, "snare": 0.1, "hat": 0.4, "arp": -0.45}
RELEASE = 0.03  # seconds of fade where a note is cut
ARP_SECONDS = 0.25
PEAK = 0.89


def frequency(key):
    return 440.0 * 2.0 ** ((key - 69) / 12.0)


def note_samples(voice, key, seconds):
    if voice in ("kick", "snare", "hat"):
        return instruments.drum(voice, RATE)
    if voice == "arp":
        return instruments.pitched(voice, frequency(key), RATE, ARP_SECONDS)
    data = instruments.pitched(voice, frequency(key), RATE, seconds + RELEASE)
    fade = int(RELEASE * RATE)
    for i in range(fade):
        data[-fade + i] *= 1.0 - (i + 1) / fade
    return data


def render(piece):
    """Frames of (left, right) floats, peak scaled to PEAK, as long as the piece plus a short tail."""
    row_seconds = 15.0 / piece.bpm
    total = int((piece.seconds() + 0.4) * RATE)
    left = [0.0] * total
    right = [0.0] * total
    cache = {}
    for note in events(piece):
        held = note.rows * row_seconds
        cache_key = (note.voice, note.key, round(held, 6))
        if cache_key not in cache:
            cache[cache_key] = note_samples(note.voice, note.key, held)
        data = cache[cache_key]
        gain = note.volume / 64.0
        pan = PANS[note.voice]
        # Constant-power panning.
        gain_left = gain * math.cos((pan + 1) * math.pi / 4) * math.sqrt(2)
        gain_right = gain * math.sin((pan + 1) * math.pi / 4) * math.sqrt(2)
        start = int(round(note.row * row_seconds * RATE))
        for i, value in enumerate(data[:total - start]):
            left[start + i] += gain_left * value
            right[start + i] += gain_right * value
    peak = max(max(map(abs, left)), max(map(abs, right))) or 1.0
    scale = PEAK / peak
    return [(a * scale, b * scale) for a, b in zip(left, right)]
