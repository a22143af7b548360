#!/usr/bin/env python3
"""Writes the game's music as standard MIDI files: a loop for the menus and one per environment.

    bash scripts/render_music.sh    (runs this, then renders the OGG loops)

Each piece is eight bars that repeat. For the renderer (`--twice FOLDER`) it also writes each piece
played twice and prints its loop's length: the renderer keeps the second pass, so that the reverb of
the end runs on into the start and the loop has no seam."""

import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TICKS = 480  # a quarter note
DRUMS = 9    # General MIDI's percussion channel

NOTE = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6, "G": 7,
        "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}


def pitch(name):
    """'C4' is middle C (60)."""
    letters, octave = name[:-1], int(name[-1])
    return 12 * (octave + 1) + NOTE[letters]


def var_len(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.insert(0, (n & 0x7F) | 0x80)
        n >>= 7
    return bytes(out)


class Track:
    def __init__(self, channel, program=None, volume=100, pan=64):
        self.channel = channel
        self.events = []  # (tick, order, bytes)
        if program is not None:
            self.events.append((0, 0, bytes([0xC0 | channel, program])))
        self.events.append((0, 0, bytes([0xB0 | channel, 7, volume])))
        self.events.append((0, 0, bytes([0xB0 | channel, 10, pan])))

    def note(self, beat, length, note, velocity=90):
        on, off = int(beat * TICKS), int((beat + length) * TICKS) - 1
        n = pitch(note) if isinstance(note, str) else note
        self.events.append((on, 2, bytes([0x90 | self.channel, n, velocity])))
        self.events.append((off, 1, bytes([0x80 | self.channel, n, 0])))

    def chunk(self, end_beat):
        data, last = b"", 0
        for tick, _, message in sorted(self.events, key=lambda e: (e[0], e[1])):
            data += var_len(tick - last) + message
            last = tick
        data += var_len(int(end_beat * TICKS) - last) + b"\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(data)) + data


TWICE = sys.argv[2] if len(sys.argv) > 2 and sys.argv[1] == "--twice" else None


def midi_file(path, bpm, beats, tracks):
    tempo = Track(0)
    tempo.events = [(0, 0, b"\xff\x51\x03" + struct.pack(">I", 60000000 // bpm)[1:])]
    chunks = [tempo.chunk(beats)] + [t.chunk(beats) for t in tracks]
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), TICKS)
    with open(path, "wb") as f:
        f.write(header + b"".join(chunks))


def write(name, bpm, bars, tracks):
    beats = bars * 4
    midi_file(os.path.join(HERE, name + ".mid"), bpm, beats, tracks)
    if not TWICE:
        return
    shift = beats * TICKS
    for t in tracks:
        t.events += [(tick + shift, order, m) for tick, order, m in t.events if m[0] & 0xF0 in (0x80, 0x90)]
    midi_file(os.path.join(TWICE, name + ".mid"), bpm, beats * 2, tracks)
    print(name, beats * 60 / bpm)


def chords_track(track, chords, beats_each, velocity=70, pattern=None):
    """Each chord (a list of note names) held, or broken into `pattern` (beat offsets)."""
    for i, chord in enumerate(chords):
        start = i * beats_each
        if pattern is None:
            for n in chord:
                track.note(start, beats_each, n, velocity)
        else:
            for j, offset in enumerate(pattern):
                track.note(start + offset, 0.5, chord[j % len(chord)], velocity)


def melody_track(track, notes, velocity=95):
    """notes: (beat, length, name) tuples; a name of None is a rest."""
    for beat, length, name in notes:
        if name:
            track.note(beat, length, name, velocity)


def run(line, start=0):
    """'E5:1 G5:0.5 -:0.5' into (beat, length, name) tuples, one after another."""
    out, beat = [], start
    for word in line.split():
        name, length = word.split(":")
        out.append((beat, float(length), None if name == "-" else name))
        beat += float(length)
    return out


def bass_line(track, roots, hits):
    """Each root a bar of `hits`: (beat within the bar, length, velocity, octaves up)."""
    for bar, root in enumerate(roots):
        for beat, length, velocity, up in hits:
            track.note(bar * 4 + beat, length, pitch(root) + 12 * up, velocity)


def drums(track, bars, hits):
    """hits: (beat within the bar, GM drum note, velocity) repeated every bar."""
    for bar in range(bars):
        for beat, note, velocity in hits:
            track.note(bar * 4 + beat, 0.25, note, velocity)


def menu():
    chords = [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]] * 2
    marimba, pad, bass, kit = Track(0, 12, 100, 50), Track(1, 89, 70), Track(2, 33, 95), Track(DRUMS, None, 80)
    chords_track(marimba, chords, 4, 80, pattern=[0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5])
    chords_track(pad, chords, 4, 55)
    bass_line(bass, ["C2", "A1", "F1", "G1"] * 2, [(0, 1.5, 95, 0), (2, 1, 80, 0), (3, 1, 75, 1)])
    drums(kit, 8, [(0, 36, 90), (1, 42, 50), (2, 38, 70), (3, 42, 50), (3.5, 42, 40)])
    lead = Track(3, 80, 75, 78)
    melody_track(lead, run("E5:1 G5:1 C6:1.5 B5:0.5 A5:2 E5:2 F5:1 A5:1 G5:1.5 F5:0.5 D5:4 "
                           "E5:1 G5:1 C6:1.5 D6:0.5 B5:2 A5:2 G5:1 F5:1 D5:1 B4:1 C5:4"), 70)
    write("menu", 110, 8, [marimba, pad, bass, kit, lead])


def forest():
    chords = [["G3", "B3", "D4"], ["E3", "G3", "B3"], ["C3", "E3", "G3"], ["D3", "F#3", "A3"]] * 2
    guitar, flute, bass, kit = Track(0, 24, 95, 44), Track(1, 73, 95, 84), Track(2, 45, 90), Track(DRUMS, None, 70)
    chords_track(guitar, chords, 4, 75, pattern=[0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5])
    bass_line(bass, ["G2", "E2", "C2", "D2"] * 2, [(0, 1, 90, 0), (2, 1, 75, 0)])
    melody_track(flute, run("D5:1 G5:1 A5:1 B5:1 A5:2 G5:1 E5:1 C5:1.5 E5:0.5 G5:2 F#5:2 A5:2 "
                            "B5:1 D6:1 B5:1 G5:1 E5:3 -:1 C5:1 E5:1 G5:1 A5:1 F#5:2 D5:2"), 85)
    drums(kit, 8, [(0, 70, 60), (0.5, 70, 35), (1, 70, 50), (1.5, 70, 35), (2, 70, 60), (2.5, 70, 35),
                   (3, 77, 55), (3.5, 70, 35)])
    write("forest", 100, 8, [guitar, flute, bass, kit])


def desert():
    # D with a flat second and a sharp third: the scale of the dunes.
    chords = [["D3", "F#3", "A3"], ["Eb3", "G3", "Bb3"], ["D3", "F#3", "A3"], ["C3", "Eb3", "G3"]] * 2
    sitar, strings, bass, kit = Track(0, 104, 90, 40), Track(1, 48, 60), Track(2, 35, 90), Track(DRUMS, None, 85)
    chords_track(strings, chords, 4, 50)
    melody_track(sitar, run("D5:0.5 Eb5:0.5 F#5:1 G5:0.5 F#5:0.5 Eb5:1 D5:2 A4:1 Bb4:1 "
                            "C5:0.5 Bb4:0.5 A4:1 G4:1 F#4:1 D4:4 "
                            "A4:0.5 Bb4:0.5 C5:1 D5:1 Eb5:1 F#5:2 G5:1 F#5:1 "
                            "Eb5:1 D5:1 C5:1 Bb4:1 A4:2 D5:2"), 90)
    bass_line(bass, ["D2", "Eb2", "D2", "C2"] * 2, [(0, 1.5, 90, 0), (2.5, 0.5, 70, 0), (3, 1, 80, 0)])
    drums(kit, 8, [(0, 60, 95), (0.75, 61, 60), (1.5, 61, 70), (2, 60, 90), (2.5, 61, 55), (3, 61, 75),
                   (3.5, 54, 50)])
    write("desert", 90, 8, [sitar, strings, bass, kit])


def volcano():
    chords = [["E3", "B3", "E4"], ["C3", "G3", "C4"], ["D3", "A3", "D4"], ["B2", "F#3", "B3"]] * 2
    brass, guitar, timpani, kit = Track(0, 61, 90), Track(1, 30, 75, 50), Track(2, 47, 100), Track(DRUMS, None, 95)
    for i, chord in enumerate(chords):
        for j in range(8):
            guitar.note(i * 4 + j * 0.5, 0.45, chord[0], 80 if j % 2 == 0 else 60)
            guitar.note(i * 4 + j * 0.5, 0.45, chord[1], 70 if j % 2 == 0 else 50)
    melody_track(brass, run("E4:1.5 E4:0.5 G4:1 B4:1 C5:3 B4:1 A4:1.5 G4:0.5 F#4:1 A4:1 B4:4 "
                            "E5:1.5 D5:0.5 C5:1 B4:1 G4:2 C5:2 D5:1.5 C5:0.5 B4:1 A4:1 B4:4"), 95)
    bass_line(timpani, ["E2", "C2", "D2", "B1"] * 2, [(0, 1, 110, 0), (2.5, 0.5, 80, 0), (3, 1, 95, 0)])
    drums(kit, 8, [(0, 36, 110), (0.5, 36, 70), (1, 38, 100), (2, 36, 110), (2.75, 36, 80), (3, 38, 100),
                   (0, 42, 60), (1, 42, 60), (2, 42, 60), (3, 42, 60)])
    write("volcano", 120, 8, [brass, guitar, timpani, kit])


if __name__ == "__main__":
    menu()
    forest()
    desert()
    volcano()
