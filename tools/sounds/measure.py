"""Measures every sound in assets/ (as a gapless decoder decodes it) and writes LEVELS.md:
length, peak and RMS of each file against its level class, the seams of the loops, and the
spoken names of every language (pace, pitch range by praat when it is installed, loudness)."""

import array
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import soundlib  # noqa: E402
import build  # noqa: E402
import speech  # noqa: E402
import listen  # noqa: E402

# Files the game plays looped, and the radio's rings (each part runs into the next).
LOOPS = ["car_engine.mp3", "garage2_music.mp3"]
RINGS = {ch: ["car_radio_%s%d.mp3" % (ch, p) for p in range(1, 7)] for ch in ("latin", "rock", "classic", "mc")}
CLASS_NAMES = {"fx": "effect", "voice": "voice", "name": "spoken name", "music": "music", "bed": "bed", "loop": "loop", "part": "radio part"}


def decode(mp3):
    """Mono float samples of an MP3, decoded by ffmpeg (which honours the encoder-delay header)."""
    res = subprocess.run(["ffmpeg", "-v", "error", "-i", mp3, "-ac", "1", "-f", "f32le", "-"],
                         stdout=subprocess.PIPE, check=True)
    a = array.array("f")
    a.frombytes(res.stdout)
    return a


def loudness_lufs(mp3):
    """Integrated loudness (EBU R128); a clip is measured played back to back, so that the
    meter's 400 ms blocks hold the clip itself and not the silence after it."""
    return soundlib.loudness(mp3)


def phone_band_share(mp3):
    return soundlib.phone_band_share(mp3)


def edge_silence_ms(a, threshold=10 ** (-50 / 20)):
    """Milliseconds below -50 dBFS at the head and at the tail."""
    head = next((i for i, v in enumerate(a) if abs(v) > threshold), len(a))
    tail = next((i for i, v in enumerate(reversed(a)) if abs(v) > threshold), len(a))
    return 1000.0 * head / soundlib.RATE, 1000.0 * tail / soundlib.RATE


def seam(a_end, b_start):
    """The jump from the last sample of one file to the first of the next, against the
    file's typical step between neighbouring samples (a ratio near 1 means no click)."""
    steps = sorted(abs(a_end[i + 1] - a_end[i]) for i in range(len(a_end) - 2000, len(a_end) - 1))
    typical = steps[len(steps) // 2] or 1e-9
    return abs(b_start[0] - a_end[-1]), abs(b_start[0] - a_end[-1]) / typical


def pitch(mp3, work):
    """Pitch range and median pitch by praat (as the speech pipeline checks it), or None
    without praat."""
    return speech.pitch(mp3, work) if shutil.which("praat") else None


def spoken_names(assets):
    """The spoken names' table: per language and file, the words, syllables, length, pace,
    pitch range and loudness; before it each language's summary, with English as it was before
    the child-directed voice (from git) for comparison; after it the machine listener's scores
    (listen.py) where pocketsphinx is installed."""
    rows, per = [], {}
    work = tempfile.mkdtemp(prefix="voice_")
    try:
        def clip(mp3, syllables):
            pk, _, dur = soundlib.stats(mp3)
            pr = pitch(mp3, work)
            return dict(dur=dur, rate=syllables / dur if dur > 0 else 0, range=pr[0] if pr else None,
                        hz=pr[1] if pr else None, lufs=loudness_lufs(mp3), peak=pk, band=phone_band_share(mp3))
        before = listen.before_clips(listen.BEFORE, work) if shutil.which("git") else {}
        for name, mp3 in before.items():
            per.setdefault("english before (%s)" % listen.BEFORE, []).append(clip(mp3, speech.words_of(name, "english")[1]))
        for path, lang, name, text, syllables in speech.clips():
            c = clip(os.path.join(assets, path), syllables)
            per.setdefault(lang, []).append(c)
            rows.append("| %s | %s | %s | %d | %.2f | %.1f | %s | %s | %.1f |" % (
                lang, name, text, syllables, c["dur"], c["rate"], "-" if c["range"] is None else "%.1f" % c["range"],
                "-" if c["hz"] is None else "%.0f" % c["hz"], c["lufs"]))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    radio = [loudness_lufs(os.path.join(assets, n)) for parts in RINGS.values() for n in parts]
    lines = ["", "## Spoken names", "",
             "Every language's clips, the same file names (English in assets/, the others in",
             "assets/voices/LANGUAGE/). Pace = syllables over the clip's length; pitch range = semitones",
             "between the 5th and 95th percentile of the voiced frames (praat), median pitch in Hz;",
             "LUFS as above (a clip played back to back). The radio's parts measure %.1f to %.1f LUFS," % (
                 min(radio), max(radio)),
             "mean %.1f." % (sum(radio) / len(radio)), "",
             "| language | clips | mean syllables/s | mean pitch range st | smallest pitch range st | mean LUFS | "
             "LUFS lowest to highest | highest peak dBFS | smallest 300 Hz-4 kHz % |",
             "|---|---|---|---|---|---|---|---|---|"]
    mean = lambda xs: sum(xs) / len(xs)
    for lang, cs in per.items():
        ranges = [c["range"] for c in cs if c["range"] is not None]
        lines.append("| %s | %d | %.2f | %s | %s | %.1f | %.1f to %.1f | %.1f | %.0f |" % (
            lang, len(cs), mean([c["rate"] for c in cs]), "%.1f" % mean(ranges) if ranges else "-",
            "%.1f" % min(ranges) if ranges else "-", mean([c["lufs"] for c in cs]), min(c["lufs"] for c in cs),
            max(c["lufs"] for c in cs), max(c["peak"] for c in cs), 100 * min(c["band"] for c in cs)))
    lines += ["", "| language | file | words | syllables | length s | syllables/s | pitch range st | median Hz | LUFS |",
              "|---|---|---|---|---|---|---|---|---|"]
    lines += rows
    if listen.available():
        lines += ["", "## Would a listener understand the words?", "",
                  "tools/sounds/listen.py, a machine listener: pocketsphinx with Debian's US English model",
                  "(pocketsphinx-en-us; Debian has no recogniser model for Italian, Czech, Finnish or Catalan,",
                  "so those languages have the figures above and the formants below). Closed set: the",
                  "recogniser chooses among the game's 14 English names. Over the ducked radio: the same,",
                  "each word at the names' loudness with a part of each radio channel under it at the",
                  "radio's mean loudness less the drive's 10 dB duck (4 channels x 20 clips). Open: free",
                  "recognition with the full English model, all the name's words heard. The stages after",
                  "festival are made afresh by tools/sounds/speech.py.", ""]
        lines += listen.report()
        lines += ["", "Vowels before and after (median formants by praat, mean over a language's clips):", ""]
        lines += listen.formant_report()
    return lines


def main():
    assets = build.ASSETS
    table = build.recipes()
    rows = []
    for name in sorted(table, key=str.lower):
        pk, rms, dur = soundlib.stats(os.path.join(assets, name))
        cls = table[name][0]
        target = soundlib.LEVELS[cls][0]
        path = os.path.join(assets, name)
        rows.append("| %s | %s | %.2f | %.1f | %.1f | %s | %.1f | %.0f |" % (
            name, CLASS_NAMES[cls], dur, pk, rms,
            "channel -20" if target is None else "%.0f LUFS" % target if cls in soundlib.LOUDNESS_CLASSES else "%.0f" % target,
            loudness_lufs(path), 100 * phone_band_share(path)))
    lines = ["# Sound levels", "",
             "Generated by tools/sounds/measure.sh from the MP3s in assets/, decoded by ffmpeg",
             "(gapless: the encoder's delay and padding are dropped). Peaks must stay at or below",
             "%.0f dBFS; the targets are per class, RMS or, for the spoken names, loudness (a radio" % soundlib.PEAK_CEILING_DB,
             "channel is levelled as one piece). LUFS is the integrated loudness (EBU R128, ffmpeg's",
             "meter); a file shorter than 4 s is measured played back to back up to 4 s, so a short",
             "word is measured over itself rather than with the silence the meter's 400 ms blocks",
             "would otherwise take in after it (files of 4 s and more, the radio's parts among them,",
             "measure as they are). 300 Hz-4 kHz is the share of the energy in the band a phone",
             "speaker plays.",
             "", "| file | class | length s | peak dBFS | RMS dB | target | LUFS | 300 Hz-4 kHz % |",
             "|---|---|---|---|---|---|---|---|"]
    lines += rows
    lines += ["", "## Loop seams", "",
              "Jump = last sample to first sample when the file restarts (or runs into the next part);",
              "ratio = that jump over the file's median step between neighbouring samples.",
              "Silence = milliseconds under -50 dBFS at the head / tail.", "",
              "| from | to | jump | ratio | silence head / tail ms |", "|---|---|---|---|---|"]
    pairs = [(n, n) for n in LOOPS]
    for parts in RINGS.values():
        pairs += [(parts[i], parts[(i + 1) % len(parts)]) for i in range(len(parts))]
    cache = {}
    for a, b in pairs:
        for n in (a, b):
            if n not in cache:
                cache[n] = decode(os.path.join(assets, n))
        jump, ratio = seam(cache[a], cache[b])
        head, tail = edge_silence_ms(cache[a])
        lines.append("| %s | %s | %.4f | %.1f | %.1f / %.1f |" % (a, b, jump, ratio, head, tail))
    lines += spoken_names(assets)
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "LEVELS.md")
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")
    print("wrote %s (%d sounds)" % (out, len(rows)))


if __name__ == "__main__":
    main()
