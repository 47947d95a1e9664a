"""A machine listener for the English spoken names: how many clips pocketsphinx (Debian's
recogniser and its US English model, offline) hears as their own name.

Two scores per set of 20 clips: "closed" lets the recogniser choose only among the 14 names
the game says (a JSGF grammar), as a child who knows the car hears them; "open" is free
recognition with the full English language model, a clip counting when every word of its name
is in what was heard. The sets: the clips before the child-directed voice (from git), the
festival voice as it comes out of text2wave (trimmed), each later stage of tools/sounds/
speech.py made afresh (paced and melodied by praat, band-shaped, limited), and the MP3s in
assets/ that the game plays.

Usage: listen.py [--before REV]   prints a Markdown table (measure.py puts it in LEVELS.md)
Needs pocketsphinx and pocketsphinx-en-us, festival with festvox-us-slt-hts, praat, sox, ffmpeg, git."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import soundlib  # noqa: E402
import speech  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
MODEL = "/usr/share/pocketsphinx/model/en-us"
# The last commit whose English names are the voice before the child-directed one.
BEFORE = "5bf0682"
# A word of the names the model's dictionary lacks.
EXTRA_WORDS = {"blinker": "B L IH NG K ER"}
# The radio under the word in the harder test: a part of each channel in turn, at the radio's
# mean loudness less the drive's duck.
RADIOS = [os.path.join(ROOT, "assets", "car_radio_%s2.mp3" % ch) for ch in ("latin", "rock", "classic", "mc")]
RADIO_LUFS = -16.2
DUCK_DB = 10.0
JOBS = int(os.environ.get("JOBS", os.cpu_count() or 2))
STAGE_TITLES = {"trim": "festival, trimmed", "paced": "+ pace and melody (praat)",
                "shaped": "+ phone band", "limited": "+ limiter"}


def available():
    return shutil.which("pocketsphinx_continuous") is not None and os.path.isdir(MODEL)


def texts():
    """file name -> the words it says in English, lower case, without the exclamation mark."""
    return {name: speech.words_of(name, "english")[0].rstrip("!").lower() for name in speech.NAMES}


class Listener:
    def __init__(self, work):
        self.work = work
        words = sorted({w for t in texts().values() for w in t.split()})
        entries = {}
        with open(os.path.join(MODEL, "cmudict-en-us.dict"), encoding="utf-8") as f:
            for line in f:
                head, _, pron = line.strip().partition(" ")
                if head in words and head not in entries:
                    entries[head] = pron
        entries.update(EXTRA_WORDS)
        missing = [w for w in words if w not in entries]
        if missing:
            raise SystemExit("no pronunciation for: %s" % ", ".join(missing))
        self.dict = os.path.join(work, "names.dict")
        with open(self.dict, "w") as f:
            f.writelines("%s %s\n" % (w, entries[w]) for w in words)
        self.grammar = os.path.join(work, "names.jsgf")
        with open(self.grammar, "w") as f:
            f.write("#JSGF V1.0;\ngrammar names;\npublic <name> = %s;\n" % " | ".join(sorted(set(texts().values()))))

    def hear(self, path, closed, radio=None):
        """What the recogniser hears in a WAV or MP3 (16 kHz mono, a little silence around it).
        With `radio` (a radio part), the word is brought to the names' loudness and the radio
        plays under it as in the drive, ducked 10 dB under the radio's mean loudness."""
        fd, wav = tempfile.mkstemp(suffix=".wav", dir=self.work)
        os.close(fd)
        src = path
        try:
            if radio:
                src = wav + ".mix.wav"
                word = wav + ".word.wav"
                soundlib.sox(path, *soundlib.wavfmt(1), word, "rate", "-v", soundlib.RATE, "pad", "0.3", "0.3")
                soundlib.fx(word, word + ".g.wav", "gain %.2f" % (speech.GOAL - soundlib.loudness(word)))
                length = soundlib.duration(word)
                bed = wav + ".radio.wav"
                soundlib.sox(radio, *soundlib.wavfmt(1), bed, "trim", "1.0", "%.3f" % length,
                             "gain", "%.2f" % (RADIO_LUFS - DUCK_DB - soundlib.loudness(radio)))
                soundlib.sox("-m", word + ".g.wav", bed, *soundlib.wavfmt(1), src, "gain", "-n", "-1")
                for f in (word, word + ".g.wav", bed):
                    os.remove(f)
            soundlib.sox(src, "-r", "16000", "-b", "16", "-e", "signed-integer", "-c", "1", wav, "pad", "0.3", "0.3")
            model = ["-jsgf", self.grammar, "-dict", self.dict] if closed else \
                ["-lm", os.path.join(MODEL, "en-us.lm.bin"), "-dict", os.path.join(MODEL, "cmudict-en-us.dict")]
            res = subprocess.run(["pocketsphinx_continuous", "-infile", wav, "-hmm", os.path.join(MODEL, "en-us"),
                                  "-logfn", os.devnull] + model, stdout=subprocess.PIPE, text=True, check=True)
            return " ".join(res.stdout.split())
        finally:
            os.remove(wav)
            if src != path:
                os.remove(src)

    def score(self, paths):
        """Hits (closed, closed over the radio, open) and what was heard over the radio, for
        {file name: path}."""
        want = texts()

        def one(item):
            n, p = item
            return n, (self.hear(p, True), [self.hear(p, True, r) for r in RADIOS], self.hear(p, False))
        with ThreadPoolExecutor(max_workers=JOBS) as pool:
            heard = dict(pool.map(one, paths.items()))
        closed = sum(1 for n in paths if heard[n][0] == want[n])
        radio = sum(1 for n in paths for h in heard[n][1] if h == want[n])
        free = sum(1 for n in paths if all(w in heard[n][2].split() for w in want[n].split()))
        return (closed, radio, free), {n: heard[n][1] for n in paths}


def before_clips(rev, folder):
    """The English clips as they were at `rev`, written into `folder`."""
    out = {}
    for name in speech.NAMES:
        data = subprocess.run(["git", "-C", ROOT, "show", "%s:assets/%s" % (rev, name)],
                              stdout=subprocess.PIPE, check=True).stdout
        out[name] = os.path.join(folder, "before_" + name)
        with open(out[name], "wb") as f:
            f.write(data)
    return out


def stage_clips(folder):
    """Every English clip made afresh by the speech pipeline: stage -> {file name: WAV}."""
    def one(name):
        work = os.path.join(folder, "make_" + name.replace(" ", "_"))
        os.makedirs(work)
        text, syllables = speech.words_of(name, "english")
        speech.make("english", text, syllables, speech.NAMES[name])(work)
        return name, work
    with ThreadPoolExecutor(max_workers=JOBS) as pool:
        works = dict(pool.map(one, speech.NAMES))
    return {st: {n: os.path.join(w, st + ".wav") for n, w in works.items()} for st in speech.STAGES}


FORMANT_SCRIPT = """form f
  sentence file
endform
s = Read from file: file$
f = To Formant (burg): 0.01, 5, 5500, 0.025, 50
f1 = Get quantile: 1, 0, 0, "hertz", 0.5
f2 = Get quantile: 2, 0, 0, "hertz", 0.5
writeInfoLine: fixed$(f1, 0), " ", fixed$(f2, 0)
"""


def formants(path, work):
    """Median first and second formant (Hz) of a WAV or MP3, by praat."""
    script = os.path.join(work, "formants.praat")
    if not os.path.exists(script):
        with open(script, "w") as f:
            f.write(FORMANT_SCRIPT)
    fd, wav = tempfile.mkstemp(suffix=".wav", dir=work)
    os.close(fd)
    try:
        soundlib.run(["ffmpeg", "-v", "error", "-y", "-i", path, "-ac", "1", wav])
        f1, f2 = soundlib.run(["praat", "--run", script, wav]).stdout.split()
        return float(f1), float(f2)
    finally:
        os.remove(wav)


def formant_report():
    """Per language, the median formants of festival's words as they come out (trimmed) and of
    the same words through the phone band alone, and the game's clips: the pace, melody and pitch
    raise move the voice's pitch, not its vowels, which overlap-add keeps where they were; the
    band's low cut lifts the first formant's estimate."""
    work = tempfile.mkdtemp(prefix="formants_")
    try:
        def one(clip):
            path, lang, name, text, _ = clip
            w = tempfile.mkdtemp(dir=work)
            raw = speech.synthesise(lang, text, w, os.path.join(w, "trim.wav"))
            banded = soundlib.fx(raw, os.path.join(w, "band.wav"), speech.BAND % (speech.CUTS_HZ[0], speech.CUTS_HZ[0]))
            return lang, formants(raw, w), formants(banded, w), formants(os.path.join(ROOT, "assets", path), w)
        with ThreadPoolExecutor(max_workers=JOBS) as pool:
            rows = list(pool.map(one, speech.clips()))
        lines = ["| language | F1 festival Hz | F1 festival through the band Hz | F1 game Hz | F2 festival Hz | "
                 "F2 game Hz |", "|---|---|---|---|---|---|"]
        mean = lambda xs: sum(xs) / len(xs)
        for lang in speech.VOICES:
            mine = [r[1:] for r in rows if r[0] == lang]
            lines.append("| %s | %.0f | %.0f | %.0f | %.0f | %.0f |" % (
                lang, mean([a[0] for a, _, _ in mine]), mean([b[0] for _, b, _ in mine]), mean([c[0] for _, _, c in mine]),
                mean([a[1] for a, _, _ in mine]), mean([c[1] for _, _, c in mine])))
        return lines
    finally:
        shutil.rmtree(work, ignore_errors=True)


def report(before=BEFORE):
    """The listening table as Markdown lines."""
    work = tempfile.mkdtemp(prefix="listen_")
    try:
        ear = Listener(work)
        sets = [("before the child-directed voice (%s)" % before, before_clips(before, work))]
        stages = stage_clips(work)
        sets += [(STAGE_TITLES[st], stages[st]) for st in speech.STAGES]
        sets.append(("the game's clips (assets/)", {n: os.path.join(ROOT, "assets", n) for n in speech.NAMES}))
        n = len(speech.NAMES)
        lines = ["| English clips | closed set (of %d) | closed, over the ducked radio (of %d) | open (of %d) | "
                 "missed most often over the radio |" % (n, n * len(RADIOS), n), "|---|---|---|---|---|"]
        want = texts()
        for title, paths in sets:
            hits, heard = ear.score(paths)
            misses = {}
            for k in speech.NAMES:
                misses[want[k]] = misses.get(want[k], 0) + sum(1 for h in heard[k] if h != want[k])
            missed = ["%s %d" % (w, m) for w, m in sorted(misses.items(), key=lambda i: -i[1]) if m][:4]
            lines.append("| %s | %d | %d | %d | %s |" % ((title,) + hits + ("; ".join(missed) or "-",)))
        return lines
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--before", default=BEFORE, help="git revision of the clips to compare with")
    args = ap.parse_args(argv)
    if not available():
        sys.stderr.write("pocketsphinx and pocketsphinx-en-us are not installed\n")
        return 77
    print("\n".join(report(args.before) + [""] + formant_report()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
