"""Builds the game's sounds into assets/: every sound, or only the names given.

Usage: build.py [NAME.mp3 ...]   (names exactly as the game uses them)"""

import os
import shutil
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import soundlib  # noqa: E402
import effects  # noqa: E402
import speech  # noqa: E402
import music  # noqa: E402

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))


def recipes():
    """Every sound: name -> (level class, function that writes a WAV into a work folder)."""
    table = {}
    for module in (effects, speech, music):
        for name, entry in module.RECIPES.items():
            if name in table:
                raise SystemExit("sound %s has two recipes" % name)
            table[name] = entry
    return table


def build_one(name, cls, make):
    work = tempfile.mkdtemp(prefix="snd_")
    try:
        wav = make(work)
        os.makedirs(os.path.dirname(os.path.join(ASSETS, name)), exist_ok=True)
        soundlib.finish(wav, os.path.join(ASSETS, name), cls)
        pk, rms, dur = soundlib.stats(os.path.join(ASSETS, name))
        return "%-42s %6.2f s  peak %6.1f dB  rms %6.1f dB" % (name, dur, pk, rms)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main(argv):
    table = recipes()
    names = argv or sorted(table)
    unknown = [n for n in names if n not in table]
    if unknown:
        sys.stderr.write("no recipe for: %s\n" % ", ".join(unknown))
        return 2
    os.makedirs(ASSETS, exist_ok=True)
    jobs = int(os.environ.get("JOBS", os.cpu_count() or 2))
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for line in pool.map(lambda n: build_one(n, *table[n]), names):
            print(line, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
