"""The music: the menu's looped track, the intro jingle and the radio's four
channels, composed here as MIDI and rendered by fluidsynth with the General MIDI
sound font FluidR3_GM.

Looping pieces are rendered twice in a row and the second pass is kept: its head
then holds the first pass's ringing tail, so the end flows into the start. Each
radio channel is one 60 s piece cut into six 10 s parts, so part 6 leads back
into part 1."""

import hashlib
import os
import shutil
import tempfile
import threading

import soundlib
from midifile import Song, DRUMS, pitch, length_of

SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RECIPES = {}

# General MIDI programs (0-based) and percussion keys used below.
PIANO, GLOCK, VIBES, MARIMBA, XYLO = 0, 9, 11, 12, 13
NYLON, STEEL, OVERDRIVE, DISTORTION = 24, 25, 29, 30
AC_BASS, FINGER_BASS, PICK_BASS = 32, 33, 34
VIOLIN, CELLO, STRINGS, PIZZ, HARP, TIMPANI = 40, 42, 48, 45, 46, 47
TRUMPET, TUBA, HORN, BRASS, ALTO_SAX, OBOE, CLARINET, FLUTE, WHISTLE = 56, 58, 60, 61, 65, 68, 71, 73, 78
BANJO, FIDDLE, ACCORDION = 105, 110, 21
KICK, STICK, SNARE, CLAP, HAT, OPEN_HAT, CRASH, TAMB, COWBELL = 36, 37, 38, 39, 42, 46, 49, 54, 56
CONGA_MUTE, CONGA_OPEN, CONGA_LOW, CABASA, MARACAS, CLAVES, WOODBLOCK = 62, 63, 64, 69, 70, 75, 76

CHORD_SHAPES = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10)}


def chord(name, octave=4):
    """Pitches of a chord symbol ("C", "F#m", "E7") with its root in `octave`."""
    root = name[:2] if len(name) > 1 and name[1] in "#b" else name[:1]
    shape = CHORD_SHAPES[name[len(root):]]
    base = pitch(root + str(octave))
    return [base + s for s in shape]


def root(name, octave=2):
    return chord(name, octave)[0]


# ---------------------------------------------------------------- rendering

_cache_lock = threading.Lock()
_piece_locks = {}
CACHE = os.path.join(tempfile.gettempdir(), "trb_music_cache")


def render(song, beats_per_pass, bpm, loop):
    """Renders a song to a stereo WAV; for a loop, keeps the second of two passes.
    Results are cached by content, so the six parts of a channel render it once."""
    work = tempfile.mkdtemp(prefix="mid_")
    mid = os.path.join(work, "song.mid")
    song.write(mid)
    key = hashlib.sha1(open(mid, "rb").read() + str((beats_per_pass, bpm, loop)).encode()).hexdigest()
    os.makedirs(CACHE, exist_ok=True)
    out = os.path.join(CACHE, key + ".wav")
    with _cache_lock:
        lock = _piece_locks.setdefault(key, threading.Lock())
    with lock:
        if not os.path.exists(out):
            raw = os.path.join(work, "raw.wav")
            soundlib.run(["fluidsynth", "-ni", "-q", "-g", "0.5", "-r", str(soundlib.RATE),
                          "-o", "synth.chorus.active=0", "-o", "synth.reverb.room-size=0.5",
                          "-F", raw, SOUNDFONT, mid])
            seconds = beats_per_pass * 60.0 / bpm
            cut = ["trim", "%.6f" % seconds, "%.6f" % seconds] if loop else []
            soundlib.sox(raw, *soundlib.wavfmt(2), out + ".tmp.wav", *cut)
            os.replace(out + ".tmp.wav", out)
    shutil.rmtree(work, ignore_errors=True)
    return out


def twice(compose, bars, beats_per_bar=4):
    """A song holding two passes of a composition plus room for the tail."""
    def build(song):
        for p in range(2):
            compose(song, p * bars * beats_per_bar)
        song.end((2 * bars + 2) * beats_per_bar)
        return song
    return build


# ---------------------------------------------------------------- menu music

MENU_BPM = 120
MENU_BARS = 32  # 64 s

MENU_A = ("E5:1 G5:1 C6:1 G5:1 | D6:1.5 B5:0.5 G5:2 | C6:1 A5:1 E5:1 A5:1 | F5:1 A5:1 C6:2 | "
          "E5:0.5 F5:0.5 G5:1 E5:1 C5:1 | D5:1 G5:1 B5:1 D6:1 | C6:1 A5:1 F5:1 A5:1 |")
MENU_A_END1 = "G5:3 r:1"
MENU_A_END2 = "C6:3 r:1"
MENU_B = ("A5:1 C6:1 A5:1 F5:1 | B5:1 D6:1 B5:1 G5:1 | G5:1.5 E5:0.5 B5:2 | A5:1 C6:1 E6:2 | "
          "F6:1 E6:1 D6:1 C6:1 | D6:1 C6:1 B5:1 A5:1 | G5:1 E5:1 C6:1 E6:1 | D6:2 B5:1 G5:1")
MENU_A_END3 = "C6:2 G5:1 D5:1"
MENU_PROG = (["C", "G", "Am", "F", "C", "G", "F", "G"] + ["C", "G", "Am", "F", "C", "G", "F", "C"]
             + ["F", "G", "Em", "Am", "F", "G", "C", "G"] + ["C", "G", "Am", "F", "C", "G", "F", "C"])


def compose_menu(song, at):
    """Marimba tune over steel-guitar strums, bass and light drums; flute joins in B."""
    b = at
    b = song.melody(0, b, MENU_A + MENU_A_END1, 92)
    b = song.melody(0, b, MENU_A + MENU_A_END2, 92)
    song.melody(3, b, MENU_B, 62)
    b = song.melody(0, b, MENU_B, 92)
    song.melody(3, b, MENU_A + MENU_A_END3, 50, transpose=12)
    song.melody(0, b, MENU_A + MENU_A_END3, 92)
    for i, name in enumerate(MENU_PROG):
        t = at + 4 * i
        r = root(name, 2)
        for off, key, ln in ((0, r, 1.4), (2, r + 7, 0.9), (3.5, r + 12, 0.45)):
            song.note(1, t + off, ln, key, 88)
        for off, vel in ((0, 70), (1.5, 55), (2, 66), (3, 60)):
            for k in chord(name, 4):
                song.note(2, t + off, 0.35, k, vel)
        for off in (0, 2):
            song.note(DRUMS, t + off, 0.2, KICK, 80)
        for off in (1, 3):
            song.note(DRUMS, t + off, 0.2, STICK, 70)
        for j in range(8):
            song.note(DRUMS, t + j * 0.5, 0.1, HAT, 58 if j % 2 else 72)
        if 16 <= i < 24:
            for off in (1, 3):
                song.note(DRUMS, t + off, 0.2, TAMB, 55)
        if 24 <= i:
            for j, k in enumerate(chord(name, 6)):
                song.note(4, t + j * 0.5, 0.5, k, 45)


def menu_song():
    song = Song(MENU_BPM)
    for ch, prog, vol, pan in ((0, MARIMBA, 110, 64), (1, AC_BASS, 100, 64), (2, STEEL, 70, 40),
                               (3, FLUTE, 80, 88), (4, GLOCK, 60, 90)):
        song.program(ch, prog, vol, pan)
    return twice(compose_menu, MENU_BARS)(song)


def menu_music(folder):
    wav = render(menu_song(), MENU_BARS * 4, MENU_BPM, True)
    out = os.path.join(folder, "menu.wav")
    shutil.copy(wav, out)
    return out


RECIPES["garage2_music.mp3"] = ("music", menu_music)


# ---------------------------------------------------------------- the radio

RADIO_PART_S = 10.0
RADIO_PARTS = 6
EDGE_FADE_S = 0.004  # softens the join if the game's 10 s timer starts a part a frame early or late


def comp_chords(song, ch, at, prog, pattern, octave=4, vel=70, length=0.35):
    for i, name in enumerate(prog):
        for off in pattern:
            for k in chord(name, octave):
                song.note(ch, at + 4 * i + off, length, k, vel)


# Latin: a cha-cha in A minor, 120 bpm, 30 bars (60 s).
LATIN_BPM = 120
LATIN_A = ("E5:1.5 C5:0.5 A4:1 E5:1 | F5:1.5 D5:0.5 A4:2 | D5:1 G5:1 F5:0.5 E5:0.5 D5:1 | E5:1.5 C5:0.5 G4:2 | "
           "A5:1 G5:0.5 F5:0.5 C5:1 F5:1 | F5:1 E5:0.5 D5:0.5 A4:2 | G#4:1 B4:1 D5:1 E5:0.5 F5:0.5 | E5:2 A4:2")
LATIN_B = ("C6:1 A5:1 F5:1 A5:1 | B5:1 G5:1 D5:1 G5:1 | E5:0.5 G5:0.5 C6:1 B5:0.5 A5:0.5 G5:1 | A5:3 r:1 | "
           "A5:0.5 A5:0.5 G5:0.5 F5:0.5 E5:1 F5:1 | G5:0.5 G5:0.5 F5:0.5 E5:0.5 D5:1 B4:1 | "
           "E5:1 G#5:1 B5:1 D6:1 | E6:2 D6:1 B5:1")
LATIN_OUT = "E5:1.5 C5:0.5 A4:1 E5:1 | F5:1.5 D5:0.5 A4:2 | G#4:1 B4:1 D5:1 E5:1 | A4:2 r:2"
LATIN_A_PROG = ["Am", "Dm", "G", "C", "F", "Dm", "E7", "Am"]
LATIN_PROG = (["Am", "E7"] + LATIN_A_PROG * 2 + ["F", "G", "C", "Am", "F", "G", "E7", "E7"]
              + ["Am", "Dm", "E7", "Am"])


def compose_latin(song, at):
    b = at + 8
    b = song.melody(0, b, LATIN_A, 96)
    song.melody(3, b, LATIN_A, 80, transpose=12)
    b = song.melody(0, b, LATIN_A, 60, transpose=-12)
    b = song.melody(0, b, LATIN_B, 96)
    song.melody(3, b, LATIN_OUT, 70, transpose=12)
    song.melody(0, b, LATIN_OUT, 90)
    comp_chords(song, 1, at, LATIN_PROG, (0, 1, 1.5, 2.5, 3, 3.5), 4, 68, 0.3)
    for i, name in enumerate(LATIN_PROG):
        t = at + 4 * i
        r = root(name, 2)
        for off, key in ((0, r), (1.5, r + 7), (3, r + 12 if i % 2 else r)):
            song.note(2, t + off, 1.0, key, 92)
        clave = (0, 1.5, 3) if i % 2 == 0 else (1, 2)
        for off in clave:
            song.note(DRUMS, t + off, 0.1, CLAVES, 78)
        for off, key, vel in ((0, CONGA_MUTE, 60), (1, CONGA_MUTE, 70), (2, CONGA_LOW, 60), (3, CONGA_OPEN, 82),
                              (3.5, CONGA_OPEN, 75)):
            song.note(DRUMS, t + off, 0.1, key, vel)
        for j in range(4):
            song.note(DRUMS, t + j, 0.1, COWBELL, 55 if j % 2 else 66)
        for j in range(8):
            song.note(DRUMS, t + j * 0.5, 0.1, CABASA, 50 if j % 2 else 62)
        song.note(DRUMS, t, 0.2, KICK, 70)


def latin_song():
    song = Song(LATIN_BPM)
    for ch, prog, vol, pan in ((0, TRUMPET, 100, 64), (1, PIANO, 90, 44), (2, FINGER_BASS, 105, 64),
                               (3, FLUTE, 80, 90)):
        song.program(ch, prog, vol, pan)
    return twice(compose_latin, 30)(song)


# Rock: A major, 120 bpm, 30 bars.
ROCK_BPM = 120
ROCK_VERSE = ("A4:0.5 C#5:0.5 E5:0.5 A5:0.5 E5:1 C#5:1 | E5:0.5 F#5:0.5 E5:0.5 C#5:0.5 A4:2 | "
              "D5:0.5 F#5:0.5 A5:1 F#5:1 D5:1 | E5:0.5 G#5:0.5 B5:1 G#5:1 E5:1 | "
              "A4:0.5 C#5:0.5 E5:0.5 A5:0.5 E5:1 C#5:1 | E5:0.5 F#5:0.5 E5:0.5 C#5:0.5 A4:2 | "
              "D5:0.5 F#5:0.5 A5:1 F#5:1 D5:1 | E5:1 G#5:1 B5:2")
ROCK_CHORUS = ("F#5:1 A5:1 F#5:1 D5:1 | G#5:1 B5:1 G#5:1 E5:1 | A5:1.5 C#6:0.5 E6:2 | C#6:1 A5:1 F#5:2 | "
               "D6:1 C#6:1 B5:1 A5:1 | B5:1 A5:1 G#5:1 E5:1 | A5:4 | r:2 E5:0.5 A5:0.5 C#6:0.5 E6:0.5")
ROCK_OUT = "F#5:1 A5:1 D6:2 | G#5:1 B5:1 E6:2 | A5:4 | r:4"
ROCK_VERSE_PROG = ["A", "A", "D", "E"] * 2
ROCK_PROG = ["A", "A"] + ROCK_VERSE_PROG + ["D", "E", "A", "F#m", "D", "E", "A", "A"] + ROCK_VERSE_PROG + ["D", "E", "A", "A"]


def compose_rock(song, at):
    b = at + 8
    b = song.melody(0, b, ROCK_VERSE, 88)
    b = song.melody(0, b, ROCK_CHORUS, 100)
    b = song.melody(0, b, ROCK_VERSE, 100, transpose=12)
    song.melody(0, b, ROCK_OUT, 96)
    for i, name in enumerate(ROCK_PROG):
        t = at + 4 * i
        r = root(name, 2)
        power = [r + 12, r + 19, r + 24]
        for j in range(8):
            for k in power:
                song.note(1, t + j * 0.5, 0.42, k, 84 if j % 2 == 0 else 72)
            song.note(2, t + j * 0.5, 0.45, r, 95 if j % 2 == 0 else 80)
        for off in (0, 2.5) if i % 2 else (0, 2, 2.5):
            song.note(DRUMS, t + off, 0.2, KICK, 100)
        for off in (1, 3):
            song.note(DRUMS, t + off, 0.2, SNARE, 96)
        for j in range(8):
            song.note(DRUMS, t + j * 0.5, 0.1, HAT, 64 if j % 2 else 80)
        if i in (0, 2, 10, 18, 26):
            song.note(DRUMS, t, 1.0, CRASH, 90)
        if i % 8 == 1:
            for j, off in enumerate((3, 3.25, 3.5, 3.75)):
                song.note(DRUMS, t + off, 0.1, SNARE, 70 + 8 * j)


def rock_song():
    song = Song(ROCK_BPM)
    for ch, prog, vol, pan in ((0, DISTORTION, 88, 70), (1, OVERDRIVE, 80, 40), (2, PICK_BASS, 105, 64)):
        song.program(ch, prog, vol, pan, reverb=30)
    return twice(compose_rock, 30)(song)


# Classic: Beethoven's "Ode to Joy" theme (public domain) twice, D major, 128 bpm, 32 bars.
CLASSIC_BPM = 128
ODE_P1 = "F#4:1 F#4:1 G4:1 A4:1 | A4:1 G4:1 F#4:1 E4:1 | D4:1 D4:1 E4:1 F#4:1 | F#4:1.5 E4:0.5 E4:2"
ODE_P2 = "F#4:1 F#4:1 G4:1 A4:1 | A4:1 G4:1 F#4:1 E4:1 | D4:1 D4:1 E4:1 F#4:1 | E4:1.5 D4:0.5 D4:2"
ODE_P3 = ("E4:1 E4:1 F#4:1 D4:1 | E4:1 F#4:0.5 G4:0.5 F#4:1 D4:1 | E4:1 F#4:0.5 G4:0.5 F#4:1 E4:1 | "
          "D4:1 E4:1 A3:2")
ODE = ODE_P1 + " " + ODE_P2 + " " + ODE_P3 + " " + ODE_P2
ODE_PROG = ["D", "A", "D", "A", "D", "A", "D", "D", "A", "D", "A", "A", "D", "A", "D", "D"]


def compose_classic(song, at):
    # First time: flute over strings and pizzicato bass.
    song.melody(0, at, ODE, 92, transpose=12)
    # Second time: violins with the flute an octave above, horn a third below, harp arpeggios.
    second = at + 64
    song.melody(1, second, ODE, 96, transpose=12)
    song.melody(0, second, ODE, 70, transpose=24)
    song.melody(5, second, ODE, 62)
    for half, base in ((0, at), (1, second)):
        for i, name in enumerate(ODE_PROG):
            t = base + 4 * i
            tones = chord(name, 3)
            for k in tones:
                song.note(2, t, 3.9, k, 58 if half == 0 else 66)
            r = root(name, 2)
            song.note(3, t, 0.5, r, 84)
            song.note(3, t + 2, 0.5, r + 7, 76)
            if half == 1:
                arp = chord(name, 4) + [chord(name, 5)[0]]
                for j in range(8):
                    song.note(4, t + j * 0.5, 0.8, arp[[0, 1, 2, 3, 2, 1, 2, 3][j]], 60)
                if i >= 12:
                    song.note(6, t, 0.6, root(name, 2), 90)


def classic_song():
    song = Song(CLASSIC_BPM)
    for ch, prog, vol, pan in ((0, FLUTE, 100, 70), (1, VIOLIN, 100, 50), (2, STRINGS, 85, 64), (3, PIZZ, 100, 60),
                               (4, HARP, 75, 80), (5, HORN, 70, 40), (6, TIMPANI, 90, 64)):
        song.program(ch, prog, vol, pan, reverb=70)
    return twice(compose_classic, 32)(song)


# The farm song: "Old MacDonald Had a Farm" (traditional), G major, 128 bpm, two verses, 32 bars.
FARM_BPM = 128
FARM_VERSE = ("G4:1 G4:1 G4:1 D4:1 | E4:1 E4:1 D4:2 | B4:1 B4:1 A4:1 A4:1 | G4:3 D4:1 | "
              "G4:1 G4:1 G4:1 D4:1 | E4:1 E4:1 D4:2 | B4:1 B4:1 A4:1 A4:1 | G4:3 D4:0.5 D4:0.5 | "
              "G4:1 G4:1 G4:1 D4:0.5 D4:0.5 | G4:1 G4:1 G4:2 | G4:0.5 G4:0.5 G4:1 G4:0.5 G4:0.5 G4:1 | "
              "G4:0.5 G4:0.5 G4:0.5 G4:0.5 G4:1 G4:1 | "
              "G4:1 G4:1 G4:1 D4:1 | E4:1 E4:1 D4:2 | B4:1 B4:1 A4:1 A4:1 | G4:4")
FARM_PROG = ["G", "C", "D", "G", "G", "C", "D", "G", "G", "G", "C", "G", "G", "C", "D", "G"]


def compose_farm(song, at):
    song.melody(0, at, FARM_VERSE, 118, transpose=12)
    song.melody(5, at, FARM_VERSE, 70)
    second = at + 64
    song.melody(3, second, FARM_VERSE, 86, transpose=12)
    song.melody(4, second, FARM_VERSE, 52, transpose=24)
    for v, base in ((0, at), (1, second)):
        for i, name in enumerate(FARM_PROG):
            t = base + 4 * i
            # Bars 2, 6 and 14 change from C to G half-way.
            halves = [name, "G"] if name == "C" else [name, name]
            for h, nm in enumerate(halves):
                r = root(nm, 2)
                song.note(1, t + 2 * h, 0.9, r if h == 0 else r + 7, 96)
                for off in (1, ):
                    for k in chord(nm, 4):
                        song.note(2, t + 2 * h + off, 0.4, k, 74)
            song.note(DRUMS, t, 0.2, KICK, 76)
            song.note(DRUMS, t + 2, 0.2, KICK, 70)
            for off in (1, 3):
                song.note(DRUMS, t + off, 0.2, SNARE, 50)
            if v == 1:
                for off in (0.5, 1.5, 2.5, 3.5):
                    song.note(DRUMS, t + off, 0.1, WOODBLOCK, 60)


def farm_song():
    song = Song(FARM_BPM)
    for ch, prog, vol, pan in ((0, FIDDLE, 100, 64), (1, TUBA, 95, 64), (2, BANJO, 85, 44), (3, CLARINET, 100, 74),
                               (4, XYLO, 70, 90), (5, ACCORDION, 70, 84)):
        song.program(ch, prog, vol, pan, reverb=40)
    return twice(compose_farm, 32)(song)


CHANNELS = {"latin": (latin_song, 30 * 4, LATIN_BPM), "rock": (rock_song, 30 * 4, ROCK_BPM),
            "classic": (classic_song, 32 * 4, CLASSIC_BPM), "mc": (farm_song, 32 * 4, FARM_BPM)}


def radio_part(channel, part):
    def recipe(folder):
        make, beats, bpm = CHANNELS[channel]
        piece = render(make(), beats, bpm, True)
        out = os.path.join(folder, "part.wav")
        start = (part - 1) * RADIO_PART_S
        # The whole channel is levelled as one piece, so that its parts keep their balance.
        pk, rms, _ = soundlib.stats(piece)
        ceiling = soundlib.PEAK_CEILING_DB - soundlib.PEAK_MARGIN_DB
        gain = min(soundlib.LEVELS["music"][0] - rms, ceiling - pk)
        soundlib.sox(piece, *soundlib.wavfmt(2), out, "trim", "%.6f" % start, "%.6f" % RADIO_PART_S,
                     "gain", "%.3f" % gain, "fade", "h", EDGE_FADE_S, "-0", EDGE_FADE_S)
        return out
    return recipe


for _ch in CHANNELS:
    for _p in range(1, RADIO_PARTS + 1):
        RECIPES["car_radio_%s%d.mp3" % (_ch, _p)] = ("part", radio_part(_ch, _p))


# ---------------------------------------------------------------- the intro jingle

JINGLE_S = 4.0
# Times (s from the jingle's start) when the ball lands on letters 1, 7, 2 and 6, when the
# seven letters pop, when it lands on letter 3, and when its spin ends.
BOUNCES = (0.12, 0.39, 0.72, 0.92)
LETTERS_POP = (0.92, 1.56)
LANDING = 1.56
SPIN_END = 2.66


def jingle_song():
    song = Song(60)  # one beat a second, so times are written in seconds
    for ch, prog, vol, pan in ((0, XYLO, 110, 64), (1, MARIMBA, 100, 50), (2, BRASS, 95, 64), (3, STRINGS, 85, 64),
                               (4, GLOCK, 85, 80), (5, AC_BASS, 100, 64), (6, TIMPANI, 100, 64)):
        song.program(ch, prog, vol, pan, reverb=50)
    for t, key in zip(BOUNCES, ("C6", "G6", "E6", "A6")):
        song.note(0, t, 0.3, pitch(key), 110)
        song.note(DRUMS, t, 0.1, WOODBLOCK, 90)
    for t, key in zip(BOUNCES, ("C3", "G2", "E3", "F3")):
        song.note(5, t, 0.25, pitch(key), 100)
    start, end = LETTERS_POP
    for j, key in enumerate(("C5", "D5", "E5", "F5", "G5", "A5", "B5")):
        song.note(1, start + j * (end - start) / 7, 0.2, pitch(key) + 12, 96)
    for k in ("C4", "E4", "G4", "C5"):
        song.note(2, LANDING, 0.35, pitch(k), 100)
    song.note(6, LANDING, 0.5, pitch("C3"), 110)
    song.note(DRUMS, LANDING, 0.5, CRASH, 80)
    run = ("C6", "E6", "G6", "C7", "E6", "G6", "C7", "E7", "G6", "C7", "E7", "G7")
    step = (SPIN_END - LANDING) / len(run)
    for j, key in enumerate(run):
        song.note(4, LANDING + j * step, 0.3, pitch(key), 70 + 3 * j)
    for k in ("C3", "G3", "C4", "E4", "G4"):
        song.note(3, LANDING, SPIN_END - LANDING + 1.2, pitch(k), 70)
    for k in ("C4", "E4", "G4", "C5", "E5"):
        song.note(2, SPIN_END, 1.0, pitch(k), 112)
    song.note(4, SPIN_END, 1.0, pitch("C7"), 100)
    song.note(5, SPIN_END, 1.0, pitch("C2"), 110)
    song.note(6, SPIN_END, 1.0, pitch("C2"), 120)
    song.note(DRUMS, SPIN_END, 0.2, KICK, 110)
    song.note(DRUMS, SPIN_END, 1.0, CRASH, 100)
    song.end(JINGLE_S + 1)
    return song


def jingle(folder):
    wav = render(jingle_song(), 0, 60, False)
    out = os.path.join(folder, "jingle.wav")
    soundlib.sox(wav, *soundlib.wavfmt(2), out, "trim", "0", JINGLE_S, "fade", "q", "0", JINGLE_S, "0.6")
    return out


RECIPES["dorovix_czolowka.mp3"] = ("music", jingle)


# ---------------------------------------------------------------- the day's play time is up

LULLABY_S = 6.0
# The opening of Brahms' "Wiegenlied" (public domain): (beat, length, key) in 3/4.
LULLABY_TUNE = ((0, 0.75, "E5"), (0.75, 0.25, "E5"), (1, 2, "G5"),
                (3, 0.75, "E5"), (3.75, 0.25, "E5"), (4, 2, "G5"),
                (6, 1, "E5"), (7, 1, "G5"), (8, 1.5, "C6"), (9.5, 0.5, "B5"), (10, 1, "A5"), (11, 1, "A5"),
                (12, 3, "G5"))
LULLABY_CHORDS = ((0, "C"), (3, "C"), (6, "C"), (9, "F"), (12, "C"))


def lullaby_song():
    song = Song(140)
    song.program(0, 10, 110, 64, reverb=70)      # music box
    song.program(1, STRINGS, 60, 64, reverb=70)
    for beat, length, key in LULLABY_TUNE:
        song.note(0, beat, length, pitch(key), 92)
    for beat, name in LULLABY_CHORDS:
        for k in chord(name, 3):
            song.note(1, beat, 3, k, 55)
    song.end(16)
    return song


def lullaby(folder):
    wav = render(lullaby_song(), 0, 140, False)
    out = os.path.join(folder, "lullaby.wav")
    soundlib.sox(wav, *soundlib.wavfmt(2), out, "trim", "0", LULLABY_S, "fade", "q", "0.05", LULLABY_S, "1.2")
    return out


RECIPES["playtime_lullaby.mp3"] = ("music", lullaby)
