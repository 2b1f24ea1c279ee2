"""A little piece of music written as text: chords, a melody, a bass rhythm and drum patterns,
turned into timed note events that both the module writers and the audio renderer take.

Time is counted in rows of a sixteenth note, 16 rows a bar; a piece at `bpm` beats a minute
plays a row in 15 / bpm seconds, which a tracker plays at speed 6 and tempo `bpm`.
"""

from dataclasses import dataclass, field

ROWS_PER_BAR = 16
NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def key_of(name):
    """"A4" -> 69, "C#5" -> 73, "Bb3" -> 58 (MIDI numbering)."""
    semitone = NOTE_NAMES[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        semitone += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + semitone


def chord_tones(chord):
    """"Am" -> (root semitone 9, [0, 3, 7]); roots sit in the octave from C."""
    minor = chord.endswith("m")
    root = key_of((chord[:-1] if minor else chord) + "-1")
    return root, [0, 3 if minor else 4, 7]


@dataclass
class Note:
    voice: str  # lead, echo, bass, kick, snare, hat, arp
    row: int
    key: int  # sounding pitch, MIDI numbering; 0 for drums
    rows: int  # how long it lasts before it is cut (or rings out)
    volume: int  # 0..64


@dataclass
class Piece:
    title: str
    bpm: int
    chords: list  # one chord name a bar
    melody: list  # one string a bar of 8 eighth-note tokens: a note name, "-" holds, "." rests
    bass: str  # 8 eighth-note tokens: semitones above the chord root in octave 2, "." rests
    drums: list  # one dict a bar of 16-character strings for kick, snare and hat ("x" strikes)
    volumes: dict = field(default_factory=lambda: {"lead": 48, "echo": 20, "bass": 56, "kick": 64,
                                                   "snare": 44, "hat": 22, "arp": 14})
    arp_bars: set = field(default_factory=set)  # bars with a sixteenth-note arpeggio of the chord

    def rows(self):
        return len(self.chords) * ROWS_PER_BAR

    def seconds(self):
        return self.rows() * 15.0 / self.bpm


def tokens_to_notes(voice, tokens, first_row, rows_per_token, volume, key_for):
    """Notes from tokens; a note lasts over its "-" holds and stops at a "." or the next note."""
    notes = []
    for index, token in enumerate(tokens):
        row = first_row + index * rows_per_token
        if token == "-":
            if notes:
                notes[-1].rows += rows_per_token
        elif token == ".":
            continue
        else:
            notes.append(Note(voice, row, key_for(token), rows_per_token, volume))
    return notes


def events(piece):
    """Every note of the piece in time order."""
    notes = []
    v = piece.volumes
    for bar, chord in enumerate(piece.chords):
        first = bar * ROWS_PER_BAR
        root, tones = chord_tones(chord)
        bass_root = 36 + root  # octave 2
        if bar < len(piece.melody) and piece.melody[bar]:
            lead = tokens_to_notes("lead", piece.melody[bar].split(), first, 2, v["lead"], key_of)
            notes += lead
        notes += tokens_to_notes("bass", piece.bass.split(), first, 2, v["bass"], lambda t: bass_root + int(t))
        pattern = piece.drums[bar % len(piece.drums)]
        for voice in ("kick", "snare", "hat"):
            for step, mark in enumerate(pattern.get(voice, "")):
                if mark == "x":
                    notes.append(Note(voice, first + step, 0, 1, v[voice]))
        if bar in piece.arp_bars:
            arp = [60 + root + t for t in tones] + [72 + root]
            for step in range(ROWS_PER_BAR):
                notes.append(Note("arp", first + step, arp[step % 4], 1, v["arp"]))
    # The echo repeats the melody three sixteenths later, softer, where there is room for it.
    for note in [n for n in notes if n.voice == "lead"]:
        if note.row + 3 < piece.rows():
            notes.append(Note("echo", note.row + 3, note.key, note.rows, v["echo"]))
    # Notes are cut where the next note of their voice starts.
    by_voice = {}
    for note in sorted(notes, key=lambda n: n.row):
        previous = by_voice.get(note.voice)
        if previous and previous.row + previous.rows > note.row:
            previous.rows = note.row - previous.row
        by_voice[note.voice] = note
    for note in notes:
        note.rows = min(note.rows, piece.rows() - note.row)
    return sorted(notes, key=lambda n: (n.row, n.voice))
