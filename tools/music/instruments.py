"""The instruments of the demo pieces, synthesised: the same recipes make the samples of the
tracker modules and the notes of the rendered streams."""

import math
import random

# Harmonic amplitudes and decay (seconds to fall to about a third) of the pitched voices.
RECIPES = {
    "lead": ([1.0, 0.45, 0.25, 0.12, 0.06], 0.55),
    "echo": ([1.0, 0.45, 0.25, 0.12, 0.06], 0.55),
    "bass": ([1.0, 0.5, 0.2, 0.1], 0.7),
    "arp": ([1.0, 0.0, 0.3], 0.12),
}
ATTACK = 0.004


def pitched(voice, frequency, rate, seconds):
    harmonics, decay = RECIPES[voice]
    scale = 1.0 / sum(harmonics)
    count = int(seconds * rate)
    steps = [2 * math.pi * frequency * (h + 1) / rate for h in range(len(harmonics))]
    attack = ATTACK * rate
    out = []
    for n in range(count):
        envelope = min(1.0, n / attack) * math.exp(-n / (decay * rate))
        out.append(envelope * scale * sum(a * math.sin(s * n) for a, s in zip(harmonics, steps) if a))
    return out


def kick(rate, seconds=0.32):
    out, phase = [], 0.0
    for n in range(int(seconds * rate)):
        t = n / rate
        phase += 2 * math.pi * (45 + 110 * math.exp(-t / 0.035)) / rate
        out.append(math.exp(-t / 0.11) * math.sin(phase))
    return out


def snare(rate, seconds=0.2, seed=7):
    noise = random.Random(seed)
    out = []
    for n in range(int(seconds * rate)):
        t = n / rate
        body = 0.5 * math.exp(-t / 0.04) * math.sin(2 * math.pi * 185 * t)
        out.append(body + 0.6 * math.exp(-t / 0.06) * (noise.random() * 2 - 1))
    return out


def hat(rate, seconds=0.06, seed=11):
    noise = random.Random(seed)
    out, previous = [], 0.0
    for n in range(int(seconds * rate)):
        value = noise.random() * 2 - 1
        out.append(0.8 * math.exp(-n / (0.015 * rate)) * (value - previous))  # a difference keeps the highs
        previous = value
    return out


def drum(voice, rate):
    return {"kick": kick, "snare": snare, "hat": hat}[voice](rate)
