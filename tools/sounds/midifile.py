"""A small Standard MIDI File writer (format 1), plus a note-list notation.

Times are in beats; the file uses 480 ticks a beat. Melodies can be written as
text: "E5:1 G5:0.5 r:0.5 C5+E5+G5:2" (note name with octave, or a chord joined by
"+", or "r" for a rest, then the length in beats)."""

import re
import struct

TPQ = 480
DRUMS = 9  # General MIDI's percussion channel (0-based)

_PC = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(name):
    """MIDI note number of a name such as "C4" (60), "F#3", "Bb5"."""
    m = re.match(r"^([A-G])([#b]?)(-?\d)$", name)
    if not m:
        raise ValueError("bad note name %r" % name)
    pc = _PC[m.group(1)] + {"#": 1, "b": -1, "": 0}[m.group(2)]
    return 12 * (int(m.group(3)) + 1) + pc


def parse(text):
    """[(start beat, length beats, [pitches])] of a melody string; rests give no entry."""
    out, t = [], 0.0
    for token in text.replace("|", " ").split():
        notes, length = token.rsplit(":", 1)
        length = float(length)
        if notes != "r":
            out.append((t, length, [pitch(n) for n in notes.split("+")]))
        t += length
    return out


def length_of(text):
    return sum(float(tok.rsplit(":", 1)[1]) for tok in text.replace("|", " ").split())


def _varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


class Song:
    """Tracks of timed MIDI events; channel c's events go to track c + 1, track 0 holds the tempo."""

    def __init__(self, bpm):
        self.tracks = {0: []}
        self.tempo(0, bpm)

    def _ev(self, channel_track, beat, data, order=1):
        self.tracks.setdefault(channel_track, []).append((int(round(beat * TPQ)), order, data))

    def tempo(self, beat, bpm):
        us = int(round(60_000_000 / bpm))
        self._ev(0, beat, b"\xff\x51\x03" + us.to_bytes(3, "big"), 0)

    def program(self, ch, prog, volume=100, pan=64, reverb=40, beat=0):
        self._ev(ch + 1, beat, bytes([0xC0 | ch, prog]), 0)
        for cc, val in ((7, volume), (10, pan), (91, reverb), (93, 0)):
            self._ev(ch + 1, beat, bytes([0xB0 | ch, cc, val]), 0)

    def note(self, ch, beat, length, key, vel=90):
        key = max(0, min(127, key))
        vel = max(1, min(127, int(vel)))
        self._ev(ch + 1, beat, bytes([0x90 | ch, key, vel]), 2)
        self._ev(ch + 1, beat + length, bytes([0x80 | ch, key, 0]), 1)

    def melody(self, ch, beat, text, vel=90, transpose=0, legato=0.95):
        """Writes a melody string starting at `beat`; returns the beat after it."""
        for start, length, keys in parse(text):
            for k in keys:
                self.note(ch, beat + start, length * legato, k + transpose, vel)
        return beat + length_of(text)

    def end(self, beat):
        """Marks the end of the song: an event-less pause until `beat`."""
        self._ev(0, beat, b"\xff\x01\x00", 3)

    def write(self, path):
        chunks = []
        for key in sorted(self.tracks):
            evs = sorted(self.tracks[key], key=lambda e: (e[0], e[1]))
            body, last = bytearray(), 0
            for tick, _, data in evs:
                body += _varlen(tick - last) + data
                last = tick
            body += b"\x00\xff\x2f\x00"
            chunks.append(b"MTrk" + struct.pack(">I", len(body)) + bytes(body))
        head = b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), TPQ)
        with open(path, "wb") as f:
            f.write(head + b"".join(chunks))
