"""The five demo pieces."""

from piece import Piece

FOUR_ON_FLOOR = {"kick": "x...x...x...x...", "snare": "....x.......x...", "hat": "x.x.x.x.x.x.x.x."}
INTRO = {"kick": "x...x...x...x...", "hat": "..x...x...x...x."}
LAST = {"kick": "x..............."}


def zolva_theme():
    return Piece(
        "Zolva Theme", 125,
        ["Am", "F", "Am", "F", "C", "G", "Am", "F", "G", "Em", "G", "Am"],
        [None, None,
         "A4 . C5 E5 - D5 C5 .", "F5 - E5 - C5 - A4 .", "G4 . C5 E5 - G5 E5 .", "D5 - - B4 G4 - - .",
         "C6 - B5 A5 - E5 - .", "F5 - A5 - C6 - A5 .", "G5 - B5 - D6 - B5 G5", "E5 - G5 - B5 - G5 E5",
         "D5 - B4 - D5 - G5 -", "A5 - - - - - - ."],
        "0 . 0 12 . 0 7 .",
        [INTRO, INTRO] + [FOUR_ON_FLOOR] * 9 + [LAST],
        arp_bars={0, 1, 6, 7, 8, 9, 10})


def pocket_march():
    march = {"kick": "x.......x.......", "snare": "....x.x.....x..x", "hat": "x...x...x...x..."}
    return Piece(
        "Pocket March", 125,
        ["G", "C", "D", "G", "Em", "C", "D", "G", "C", "D", "G", "G"],
        ["G4 . B4 . D5 - B4 .", "C5 - E5 - G5 - E5 .", "F#5 - E5 D5 - A4 - .", "G4 - B4 - D5 - - .",
         "E5 . G5 . B5 - G5 .", "C5 - E5 - G5 - A5 G5", "F#5 - A5 - D5 - F#5 .", "G5 - - - D5 - B4 .",
         "E5 - C5 - G4 - C5 E5", "D5 - F#5 - A5 - F#5 D5", "G5 - D5 - B4 - D5 -", "G4 - - - - - - ."],
        "0 . 7 . 0 . 7 .",
        [march] * 11 + [LAST])


def sunday_steps():
    steps = {"kick": "x.....x...x.....", "snare": "....x.......x...", "hat": "x.x.x.x.x.x.x.x."}
    return Piece(
        "Sunday Steps", 105,
        ["F", "Dm", "Bb", "C"] * 3,
        ["C5 - F5 - A5 - G5 F5", "D5 - - F5 A5 - - .", "Bb4 - D5 - F5 - D5 .", "C5 - E5 - G5 - E5 C5",
         "A5 - - G5 F5 - C5 .", "D5 - F5 - A5 - C6 .", "Bb5 - A5 - G5 - F5 .", "G5 - - - E5 - C5 .",
         "F5 - A5 - C6 - A5 F5", "D5 - F5 - D5 - A4 .", "Bb4 - D5 - C5 - E5 -", "F5 - - - - - - ."],
        "0 . 12 . 7 . 12 .",
        [steps] * 11 + [LAST],
        arp_bars=set(range(4, 11)))


def evening_walk():
    walk = {"kick": "x.......x.x.....", "snare": "....x.......x...", "hat": "x.x.x.x.x.x.x.x."}
    return Piece(
        "Evening Walk", 96,
        ["D", "Bm", "G", "A", "D", "Bm", "G", "A", "G", "D"],
        ["F#5 - A5 - D6 - A5 .", "B5 - - A5 F#5 - D5 .", "G5 - B5 - D6 - B5 G5", "A5 - - - E5 - C#5 .",
         "D5 - F#5 - A5 - F#5 D5", "F#5 - B5 - D6 - B5 .", "B5 - A5 - G5 - F#5 G5", "A5 - - - - - E5 .",
         "D6 - B5 - G5 - B5 A5", "D6 - - - - - - ."],
        "0 . 0 7 . 0 12 .",
        [walk] * 9 + [LAST],
        arp_bars=set(range(0, 9)))


def night_bus():
    drive = {"kick": "x..x..x...x.....", "snare": "....x.......x...", "hat": "xxxxxxxxxxxxxxxx"}
    return Piece(
        "Night Bus", 110,
        ["Em", "C", "G", "D", "Em", "C", "Am", "B", "Em", "Em"],
        ["E5 - G5 - B5 - G5 .", "C5 - E5 - G5 - E5 .", "D5 - G5 - B5 - D6 .", "A5 - F#5 - D5 - - .",
         "B5 - - A5 G5 - E5 .", "E5 - G5 - C6 - B5 .", "A5 - C6 - E6 - C6 .", "B5 - - - D#5 - F#5 .",
         "E5 - G5 - B5 - E6 -", "E6 - - - - - - ."],
        "0 0 . 0 12 . 0 .",
        [drive] * 9 + [LAST],
        volumes={"lead": 46, "echo": 20, "bass": 58, "kick": 64, "snare": 44, "hat": 12, "arp": 14},
        arp_bars=set(range(4, 9)))
