"""The spoken device names, in every language the game offers, by festival.

Each language has one clear female voice from Debian's festival packages. Every clip goes
through the same steps, so the languages match: synthesis, trimming, a pace of about 3.5
syllables a second and a lively, widened pitch with a rise and fall over the word (both by
praat's overlap-add resynthesis, child.praat, which keeps the consonants clear where sox's
bend smeared them; laid on stronger where the word's own melody keeps the range under 7
semitones), a cut below the voice and a lift for a phone speaker (the cut higher for a high
voice, until most of the energy is in 300 Hz-4 kHz), and the mildest compressor and limiter
that bring the word to the names' loudness at the peak ceiling (Italian's diphone voice also
speaks slower by festival's own duration stretch). Where a device has two files, the second
take is said a little higher. English is in assets/ itself (its file names are the ones the
game plays); every other language writes the same file names into assets/voices/LANGUAGE/.
The names are levelled by loudness, -15 LUFS (no less than -16.2, the radio's mean; level class
"name"). tools/sounds/listen.py checks what each stage does to a machine listener."""

import os
import sys

import soundlib

# language -> (festival voice, encoding festival expects the text in)
VOICES = {
    "english": ("(voice_cmu_us_slt_arctic_hts)", "utf-8"),
    "italian": ("(begin (voice_lp_diphone) (Parameter.set 'Duration_Stretch 1.35))", "iso-8859-1"),
    "czech": ("(voice_czech_dita)", "iso-8859-2"),
    "finnish": ("(voice_suo_fi_lj_diphone)", "iso-8859-1"),
    "catalan": ("(voice_upc_ca_ona_hts)", "utf-8"),
}
# The folder of a language's clips under assets/ (English's are the game's own names).
FOLDERS = {lang: "" if lang == "english" else "voices/%s/" % lang for lang in VOICES}

# Pace: syllables a second aimed at, and the shortest clip (a one-syllable word).
RATE = 3.5
SHORTEST = 0.42
# Speed the words up or slow them down at most this much (speed factors: over 1 is faster).
SLOWEST, FASTEST = 0.55, 1.3
# The melody (child.praat): the word's own pitch movement widened 1.6 times around its mean, a
# rise of 3 semitones over the first third, a fall to 3.5 below over the next half.
CHILD_SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "child.praat")
EXPAND, RISE, FALL = 1.6, 300, -350
# Take 2 is raised a little (cents); both are raised a little over the voice's own pitch.
PITCH_CENTS = {1: 100, 2: 260}

# file name -> take, then per language: (text, syllables). Short words a small child knows,
# as the file name allows.
NAMES = {
    "accelerator(gas pedal)-Gain_66-06.mp3": 1,
    "accelerator(gas pedal)-Gain_67-05.mp3": 2,
    "air vent-Gain_124-05.mp3": 1,
    "air vent-Gain_125-04.mp3": 2,
    "brake-Gain_126-05.mp3": 1,
    "door handle-Gain_139-05.mp3": 1,
    "full beam (headlights)-Gain_156-04.mp3": 1,
    "gear lever-Gain_157-06.mp3": 1,
    "gear lever-Gain_158-04.mp3": 2,
    "glovebox-Gain_159-04.mp3": 1,
    "glovebox-Gain_160-03.mp3": 2,
    "hazard lights-Gain_195-02.mp3": 1,
    "horn-Gain_196-04.mp3": 1,
    "indicator-Gain_197-03.mp3": 1,
    "rear view mirror-Gain_203-04.mp3": 1,
    "rear view mirror-Gain_204-04.mp3": 2,
    "seering wheel-Gain_207-04.mp3": 1,
    "seering wheel-Gain_208-05.mp3": 2,
    "sunvisor-Gain_211-04.mp3": 1,
    "windscreen wipers-Gain_215-04.mp3": 1,
}

# device (the file name's start) -> language -> (text, syllables)
WORDS = {
    "accelerator": {"english": ("Gas pedal!", 3), "italian": ("Il pedale!", 4), "czech": ("Plyn!", 1),
                    "finnish": ("Kaasu!", 2), "catalan": ("El pedal!", 3)},
    "air vent": {"english": ("Air vent!", 2), "italian": ("L'aria!", 2), "czech": ("Větrák!", 2),
                 "finnish": ("Tuuletin!", 3), "catalan": ("L'aire!", 2)},
    "brake": {"english": ("Brake!", 1), "italian": ("Freno!", 2), "czech": ("Brzda!", 2),
              "finnish": ("Jarru!", 2), "catalan": ("El fre!", 2)},
    "door handle": {"english": ("Door handle!", 3), "italian": ("Maniglia!", 3), "czech": ("Klika!", 2),
                    "finnish": ("Kahva!", 2), "catalan": ("La maneta!", 4)},
    "full beam": {"english": ("Lights!", 1), "italian": ("Luci!", 2), "czech": ("Světla!", 2),
                  "finnish": ("Valot!", 2), "catalan": ("Llums!", 1)},
    "gear lever": {"english": ("Gear stick!", 2), "italian": ("Cambio!", 2), "czech": ("Řadička!", 3),
                   "finnish": ("Vaihde!", 2), "catalan": ("Les marxes!", 3)},
    "glovebox": {"english": ("Glove box!", 2), "italian": ("Cassetto!", 3), "czech": ("Schránka!", 2),
                 "finnish": ("Lokero!", 3), "catalan": ("Guantera!", 3)},
    "hazard lights": {"english": ("Flashing lights!", 3), "italian": ("Lampeggianti!", 4),
                      "czech": ("Blikačky!", 3), "finnish": ("Vilkut!", 2), "catalan": ("Els intermitents!", 5)},
    "horn": {"english": ("Horn!", 1), "italian": ("Clacson!", 2), "czech": ("Houkačka!", 3),
             "finnish": ("Torvi!", 2), "catalan": ("Clàxon!", 2)},
    "indicator": {"english": ("Blinker!", 2), "italian": ("Freccia!", 2), "czech": ("Blinkr!", 2),
                  "finnish": ("Vilkku!", 2), "catalan": ("L'intermitent!", 4)},
    "rear view mirror": {"english": ("Mirror!", 2), "italian": ("Specchietto!", 3), "czech": ("Zrcátko!", 3),
                         "finnish": ("Peili!", 2), "catalan": ("Mirall!", 2)},
    "seering wheel": {"english": ("Steering wheel!", 3), "italian": ("Volante!", 3), "czech": ("Volant!", 2),
                      "finnish": ("Ratti!", 2), "catalan": ("Volant!", 2)},
    "sunvisor": {"english": ("Sun visor!", 3), "italian": ("Parasole!", 4), "czech": ("Clona!", 2),
                 "finnish": ("Lippa!", 2), "catalan": ("Para-sol!", 3)},
    "windscreen wipers": {"english": ("Wipers!", 2), "italian": ("Tergicristallo!", 5), "czech": ("Stěrače!", 3),
                          "finnish": ("Pyyhkimet!", 3), "catalan": ("Eixugaparabrises!", 7)},
}

# The band a phone speaker plays: a cut below the voice's fundamental and above 6 kHz (where
# the 16 kHz voices hiss), a lift around 2.5 kHz. A high voice (Italian's, raised for a child)
# has its fundamental at the band's edge: the cut moves up, step by step, until most of the
# word's energy is in 300 Hz-4 kHz, with a margin.
BAND = "highpass %d highpass %d lowpass 6000 equalizer 2500 1.2q 4"
CUTS_HZ = (280, 320, 360, 400, 450)
MIN_BAND_SHARE = 0.55
# Even loudness through the word: a gentle compressor (3:1 above -18 dBFS, 8 ms attack, 120 ms
# release, so it follows the syllables, not the waveform) and a look-ahead limiter after it for
# the last peaks, driven only as hard as the word needs to reach the names' loudness at the peak
# ceiling (a long vowel needs little, a short word with sharp consonants and stop gaps more).
# Where even the strongest drive falls short of the floor (a short word around a long stop,
# Finnish "Ratti"), a phase rotator (four all-pass filters) goes first: it spreads each glottal
# pulse's peak over the period, which gains about 2 dB there, though it cost the recogniser a few
# names. Last, for a word neither brings over the floor, a fast limiter (1 ms, 15 ms):
# tools/sounds/listen.py showed that one costing the recogniser a fifth of the English names over
# the radio, the gentle chain about none, so it is kept for the words that need it.
ROTATOR = ",".join("allpass=f=%d:width_type=q:w=0.6" % f for f in (200, 400, 800, 1600))
GENTLE = ("acompressor=level_in=%.3f:threshold=0.125:ratio=3:attack=8:release=120:knee=4,"
          "alimiter=limit=0.6:attack=5:release=80:level=false")
FAST = "alimiter=level_in=%.3f:limit=0.6:attack=1:release=15:level=false"
# (chain, the drives tried in dB), mildest first.
GENTLE_DRIVES, FAST_DRIVES = (0, 3, 6, 9, 12, 15, 18, 21, 24), (3, 6, 9, 12, 15)
LIMITERS = ((GENTLE, GENTLE_DRIVES), (ROTATOR + "," + GENTLE, GENTLE_DRIVES), (ROTATOR + "," + FAST, FAST_DRIVES))
# The names' loudness (LUFS), a little over the radio's loudest parts (-15.2 LUFS, mean -16.2)
# where the gentle chain reaches it; a word it does not take there stops short, at no less than
# the radio's mean (the radio is ducked 10 dB under a name), rather than go through a harder
# limiter. A word is tried as it will reach the game: levelled and encoded as the build finishes
# it (soundlib.encode_loudest), its MP3 measured.
GOAL = soundlib.LEVELS["name"][0]
FLOOR = soundlib.NAME_FLOOR_LUFS
# A word within half a decibel of the names' loudness needs no harder drive.
LOUD_ENOUGH = GOAL - 0.5
# The names of the chains, mildest first (the build logs the one each word needed).
CHAIN_NAMES = ("gentle", "rotator", "fast")
# The pitch range a phrase keeps at least (semitones, measured as LEVELS.md does, with a
# margin over the 6 aimed at); where a word's own melody works against the rise and fall,
# the contour is laid on stronger, step by step.
MIN_RANGE_ST = 7.0
CONTOUR_STEPS = (1.0, 1.4, 1.8, 2.3)
# Trim: anything below -45 dB at either end counts as silence.
TRIM = "silence 1 0.01 -45d reverse silence 1 0.01 -45d reverse"
# The stages a clip passes, each a WAV in the work folder (tools/sounds/listen.py checks them).
STAGES = ("trim", "paced", "shaped", "limited")

PITCH_SCRIPT = """form f
  sentence file
endform
s = Read from file: file$
p = To Pitch: 0.01, 75, 600
lo = Get quantile: 0, 0, 0.05, "semitones re 100 Hz"
hi = Get quantile: 0, 0, 0.95, "semitones re 100 Hz"
mid = Get quantile: 0, 0, 0.5, "Hertz"
writeInfoLine: fixed$(hi - lo, 2), " ", fixed$(mid, 0)
"""


def pitch(path, work):
    """Pitch range (semitones from the 5th to the 95th percentile of the voiced frames) and
    median pitch (Hz) of a WAV or MP3, by praat."""
    script = os.path.join(work, "pitch.praat")
    if not os.path.exists(script):
        with open(script, "w") as f:
            f.write(PITCH_SCRIPT)
    wav = os.path.join(work, "pitch_in.wav")
    soundlib.run(["ffmpeg", "-v", "error", "-y", "-i", path, "-ac", "1", wav])
    out = soundlib.run(["praat", "--run", script, wav]).stdout.split()
    return float(out[0]), float(out[1])


def words_of(name, lang):
    """The text and syllable count a file says in a language."""
    for device, by_lang in WORDS.items():
        if name.startswith(device):
            return by_lang[lang]
    raise SystemExit("no words for %s" % name)


def tempo_for(length, syllables):
    """The speed factor that brings a clip of `length` seconds to the pace aimed at."""
    goal = max(SHORTEST, syllables / RATE)
    return min(FASTEST, max(SLOWEST, length / goal))


def reach(wav):
    """The loudness (LUFS) a word will have as the game's MP3."""
    near, mp3 = wav + ".near.wav", wav + ".try.mp3"
    soundlib.level(wav, near, "name")
    try:
        return soundlib.encode_loudest(near, mp3, "name")[1]
    finally:
        os.remove(near)
        os.remove(mp3)


def limit(src, dst, word):
    """The mildest limiter that brings the word to the names' loudness at the peak ceiling, else
    the mildest that brings it over the floor, at its loudest drive; returns the chain's name and
    the drive. A word that no limiter brings over the floor stops the build: it would be heard
    under the radio."""
    def render(chain, drive):
        soundlib.run(["ffmpeg", "-v", "error", "-y", "-i", src, "-af", chain % (10 ** (drive / 20)),
                      "-c:a", "pcm_f32le", dst])
        return reach(dst)
    for name, (chain, drives) in zip(CHAIN_NAMES, LIMITERS):
        best = None
        for drive in drives:
            loud = render(chain, drive)
            if loud >= LOUD_ENOUGH:
                return name, drive
            if best is None or loud > best[0]:
                best = (loud, drive)
        if best[0] >= FLOOR:
            if best[1] != drive:
                render(chain, best[1])
            return name, best[1]
    raise SystemExit("%s: no limiter brings the word to %.1f LUFS (at best %.1f); it would be quieter "
                     "than the radio" % (word, FLOOR, best[0]))


def synthesise(lang, text, work, out):
    """The words as the language's festival voice says them, trimmed, at the build's rate."""
    voice, encoding = VOICES[lang]
    txt = os.path.join(work, "name.txt")
    with open(txt, "w", encoding=encoding) as f:
        f.write(text + "\n")
    raw = os.path.join(work, "raw.wav")
    soundlib.run(["text2wave", "-eval", voice, txt, "-o", raw])
    soundlib.sox(raw, *soundlib.wavfmt(1), out, "rate", "-v", soundlib.RATE, *TRIM.split())
    return out


def make(lang, text, syllables, take):

    def recipe(work):
        stage = {name: os.path.join(work, name + ".wav") for name in STAGES}
        synthesise(lang, text, work, stage["trim"])
        stretch = 1 / tempo_for(soundlib.duration(stage["trim"]), syllables)
        for strength in CONTOUR_STEPS:
            soundlib.run(["praat", "--run", CHILD_SCRIPT, stage["trim"], stage["paced"], "%.4f" % stretch,
                          str(EXPAND), str(RISE * strength), str(FALL * strength), str(PITCH_CENTS[take])])
            for cut in CUTS_HZ:
                soundlib.sox(stage["paced"], *soundlib.wavfmt(1), stage["shaped"], "rate", "-v", soundlib.RATE,
                             *(BAND % (cut, cut)).split(), "gain", "-n", "-1",
                             "fade", "q", "0.005", "reverse", "fade", "q", "0.02", "reverse")
                # (checked after the limiter, which lifts the quiet voiced consonants, nasals and
                # l's, whose energy sits low)
                chain = limit(stage["shaped"], stage["limited"], "%s %r" % (lang, text))
                if soundlib.phone_band_share(stage["limited"]) >= MIN_BAND_SHARE:
                    break
            if pitch(stage["limited"], work)[0] >= MIN_RANGE_ST:
                break
        # Which limiter each word needed, for the build's log.
        sys.stderr.write("limiter %s take %d %s: %s %+d dB\n" % (lang, take, text, *chain))
        return stage["limited"]
    return recipe


def clips():
    """Every spoken clip: (asset path, language, file name, text, syllables)."""
    out = []
    for lang in VOICES:
        for name in NAMES:
            text, syllables = words_of(name, lang)
            out.append((FOLDERS[lang] + name, lang, name, text, syllables))
    return out


RECIPES = {path: ("name", make(lang, text, syllables, NAMES[name]))
           for path, lang, name, text, syllables in clips()}
