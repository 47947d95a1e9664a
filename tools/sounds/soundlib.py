"""Shared helpers of the sound recipes: running sox, mixing snippets, seamless
loops, level matching and MP3 encoding.

Every recipe writes a 44.1 kHz float WAV; `finish` brings it to its level class
(RMS target, peak ceiling) and encodes it with lame into assets/."""

import array
import math
import os
import random
import re
import subprocess
import sys

RATE = 44100
PEAK_CEILING_DB = -3.0
# The encoded file may peak a little above the WAV; leave this margin before encoding.
PEAK_MARGIN_DB = 0.6

# RMS target (dB) of each level class, and whether transients may be squeezed to reach it.
LEVELS = {
    "fx": (-20.0, True),      # one-shot effects
    "voice": (-14.5, True),   # the sleeping car's snore and twinkle
    "name": (-15.0, False),   # spoken device names (loudness, LUFS): over the radio's -16.2 mean
    "music": (-20.0, False),  # radio, menu music, jingle
    "bed": (-26.0, False),    # quiet repeated beds: rain, air blower
    "loop": (-22.0, False),   # the engine hum, looped under everything else
    "part": (None, False),    # a part of a longer piece, levelled as a whole by its recipe
}

# The least loudness (LUFS) a spoken name may end at: the radio's mean. A name its recipe cannot
# bring to the class's target ends between the two, as loud as its peaks allow.
NAME_FLOOR_LUFS = -16.2

# Classes levelled by their loudness (LUFS) rather than their RMS: a spoken word's RMS says
# little about how loud it sounds next to music. Their recipes bring the peaks down themselves.
LOUDNESS_CLASSES = {"name"}

# lame settings: mono effects at 64 kbps, stereo music at 112 kbps.
MONO_ARGS = ["-m", "m", "--cbr", "-b", "64"]
STEREO_ARGS = ["-m", "j", "--cbr", "-b", "112"]


def run(args, **kw):
    """Runs a command; stops the build with its error output when it fails."""
    res = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kw)
    if res.returncode != 0:
        sys.stderr.write("command failed: %s\n%s" % (" ".join(args), res.stderr))
        raise SystemExit(1)
    return res


def wavfmt(channels=1):
    return ["-r", str(RATE), "-c", str(channels), "-e", "floating-point", "-b", "32"]


def sox(*args):
    """sox with quiet warnings; arguments as strings or numbers."""
    return run(["sox", "-V1", "-R"] + [str(a) for a in args])


def synth(path, dur, tones, effects="", channels=1):
    """A synthesised snippet: `tones` is sox synth's part after the duration."""
    chain = tones.split() + effects.split()
    # A chained synth (mix, amod, fmod) needs the duration too when it glides.
    words = []
    for i, word in enumerate(chain):
        words.append(word)
        if word == "synth" and not (i + 1 < len(chain) and re.match(r"^[\d.]+$", chain[i + 1])):
            words.append(str(dur))
    sox(*(["-n"] + wavfmt(channels) + [path, "synth", dur] + words))
    return path


def fx(src, dst, effects):
    """Applies a sox effect chain to a file."""
    sox(src, *wavfmt(channels_of(src)), dst, *effects.split())
    return dst


def channels_of(path):
    return int(run(["soxi", "-c", path]).stdout.strip())


def duration(path):
    return float(run(["soxi", "-D", path]).stdout.strip())


def silence(path, dur, channels=1):
    sox("-n", *wavfmt(channels), path, "trim", "0", dur)
    return path


def mix(dst, parts, length=None, channels=1):
    """Mixes (path, start seconds, gain) parts into one file, optionally cut to `length`."""
    args = ["-m"]
    for path, start, gain in parts:
        chain = "sox -V1 -R '%s' -p remix %s pad %.4f" % (path, "-" if channels == 1 else "1 2" if channels_of(path) == 2 else "1 1", start)
        args += ["-v", "%.4f" % gain, "|" + chain]
    args += wavfmt(channels) + [dst]
    if length is not None:
        args += ["pad", "0", "%.4f" % length, "trim", "0", "%.4f" % length]
    sox(*args)
    return dst


def concat(dst, paths):
    sox(*paths, *wavfmt(channels_of(paths[0])), dst)
    return dst


def stats(path):
    """Peak and RMS level in dB and length in seconds, as sox `stats` reports them.
    MP3s are decoded by ffmpeg first, which drops the encoder's padding as a game's
    gapless decoder does."""
    if path.endswith(".mp3"):
        wav = path + ".dec.wav"
        run(["ffmpeg", "-v", "error", "-y", "-i", path, "-c:a", "pcm_f32le", wav])
        try:
            return stats(wav)
        finally:
            os.remove(wav)
    err = run(["sox", path, "-n", "remix", "-", "stats"]).stderr
    def val(key):
        m = re.search(r"^%s\s+(\S+)" % re.escape(key), err, re.M)
        return float(m.group(1)) if m and m.group(1) not in ("-inf", "inf") else -120.0
    return val("Pk lev dB"), val("RMS lev dB"), duration(path)


def loudness(path):
    """Integrated loudness (EBU R128, LUFS) of a file as ffmpeg's meter measures it, the file
    played back to back until it lasts at least 4 s: a clip shorter than the meter's 400 ms
    block is then measured over itself, not over the silence padded after it. Files of 4 s and
    more are measured as they are."""
    loops = max(0, int(math.ceil(4.0 / max(duration_any(path), 0.05))) - 1)
    res = run(["ffmpeg", "-nostats", "-stream_loop", str(loops), "-i", path, "-af", "ebur128", "-f", "null", "-"])
    found = re.findall(r"I:\s+(-?[\d.]+) LUFS", res.stderr)
    return float(found[-1]) if found else float("nan")


def duration_any(path):
    """Length in seconds of a WAV or an MP3 (ffprobe reads both)."""
    res = run(["ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", path])
    return float(res.stdout.strip())


def level_of(path, cls):
    """Peak (dBFS) and the level a class is levelled by: loudness (LUFS) or RMS (dB)."""
    pk, rms, _ = stats(path)
    return pk, loudness(path) if cls in LOUDNESS_CLASSES else rms


def phone_band_share(path):
    """Share of a sound's energy between 300 Hz and 4 kHz, the band a phone speaker plays."""
    wav = path + ".band.wav"
    run(["ffmpeg", "-v", "error", "-y", "-i", path, "-ac", "1", "-c:a", "pcm_f32le", wav])
    try:
        def rms(*effects):
            err = run(["sox", wav, "-n", *effects, "stats"]).stderr
            m = re.search(r"^RMS lev dB\s+(\S+)", err, re.M)
            return float(m.group(1)) if m and m.group(1) not in ("-inf", "inf") else -120.0
        return 10 ** ((rms("sinc", "300-4000") - rms()) / 10)
    finally:
        os.remove(wav)


def read_f32(path):
    """Samples of a file as a float array (channels interleaved) and the channel count."""
    ch = channels_of(path)
    res = subprocess.run(["sox", "-V1", path, "-t", "f32", "-"], stdout=subprocess.PIPE, check=True)
    a = array.array("f")
    a.frombytes(res.stdout)
    return a, ch


def write_f32(path, samples, channels):
    tmp = path + ".f32"
    with open(tmp, "wb") as f:
        samples.tofile(f)
    sox("-t", "f32", "-r", RATE, "-c", channels, tmp, *wavfmt(channels), path)
    os.remove(tmp)
    return path


def seamless(src, dst, loop_len, xfade, power=True):
    """Cuts `loop_len` seconds out of a longer file so that it loops: the `xfade`
    seconds after the cut are faded into the head (equal power for noise-like
    material, linear for coherent material)."""
    a, ch = read_f32(src)
    n = int(round(loop_len * RATE))
    x = int(round(xfade * RATE))
    if len(a) < (n + x) * ch:
        raise SystemExit("seamless: %s is shorter than loop plus crossfade" % src)
    out = array.array("f", a[: n * ch])
    for i in range(x):
        t = (i + 0.5) / x
        if power:
            g_in, g_out = math.sin(t * math.pi / 2), math.cos(t * math.pi / 2)
        else:
            g_in, g_out = t, 1.0 - t
        for c in range(ch):
            out[i * ch + c] = a[i * ch + c] * g_in + a[(n + i) * ch + c] * g_out
    return write_f32(dst, out, ch)


def _apply_gain(src, dst, gain_db):
    return fx(src, dst, "gain %.3f" % gain_db)


def level(src, dst, cls):
    """Brings a file to its class's target (RMS or loudness) under the peak ceiling, squeezing
    transients with a fast compressor where the class allows it. A squeeze that leaves the file
    further from its target at the ceiling (a word with gaps and sharp consonants can come
    out of the compressor with a higher crest) is dropped: the best pass is kept."""
    target, squeeze = LEVELS[cls]
    ceiling = PEAK_CEILING_DB - PEAK_MARGIN_DB
    pk, lvl = level_of(src, cls)
    if target is None:
        return _apply_gain(src, dst, min(0.0, ceiling - pk))
    best, best_reach = src, lvl + (ceiling - pk)
    cur, passes = src, []
    # Spoken words get more passes: their short peaks sit far above their loudness.
    for step in range(6 if cls == "voice" else 3):
        if not squeeze or (target - lvl) <= (ceiling - pk) + 0.5:
            break
        # Peak-normalise, then compress everything above -16 dBFS about 3:1.
        norm, comp = "%s.n%d.wav" % (dst, step), "%s.c%d.wav" % (dst, step)
        fx(cur, norm, "gain %.3f" % (-1.0 - pk))
        # A 3 ms look-ahead lets the compressor catch clicks; the delay is trimmed off again.
        fx(norm, comp, "compand 0.0005,0.06 6:-40,-40,-16,-16,0,-10.5 0 -90 0.003 trim 0.003")
        os.remove(norm)
        cur = comp
        passes.append(comp)
        pk, lvl = level_of(cur, cls)
        if lvl + (ceiling - pk) > best_reach:
            best, best_reach = cur, lvl + (ceiling - pk)
    pk, lvl = level_of(best, cls)
    _apply_gain(best, dst, min(target - lvl, ceiling - pk))
    for left in passes:
        os.remove(left)
    return dst


def encode(wav, mp3):
    args = STEREO_ARGS if channels_of(wav) == 2 else MONO_ARGS
    tmp16 = mp3 + ".s16.wav"
    sox(wav, "-b", "16", "-e", "signed-integer", tmp16, "dither", "-s")
    run(["lame", "--silent", "-q", "2", "--noreplaygain"] + args + [tmp16, mp3])
    os.remove(tmp16)


def encode_loudest(leveled, mp3, cls, tries=8):
    """Encodes a levelled WAV of a loudness class as near its target as the peak ceiling
    allows: the encoder's peaks jump about by half a decibel with small gain steps (a word's
    sharp consonants), so a few gains are tried and the loudest encoding under the ceiling
    (and not over the target) is kept. Returns its peak and loudness."""
    target, _ = LEVELS[cls]
    ceiling = PEAK_CEILING_DB - 0.05
    trial = leveled + ".t.wav"
    best, gain = None, 0.0
    for _ in range(tries):
        fx(leveled, trial, "gain %.3f" % gain)
        encode(trial, mp3)
        pk, lvl = level_of(mp3, cls)
        if pk <= ceiling and lvl <= target + 0.15 and (best is None or lvl > best[1]):
            best = (gain, lvl)
        if best is not None and best[1] >= target - 0.15:
            break
        step = min(target - lvl, ceiling - 0.1 - pk)
        gain += step if abs(step) >= 0.03 else -0.1
    if best is None:
        raise SystemExit("%s stays over the peak ceiling" % mp3)
    fx(leveled, trial, "gain %.3f" % best[0])
    encode(trial, mp3)
    os.remove(trial)
    return level_of(mp3, cls)


def finish(wav, mp3, cls):
    """Levels and encodes, then measures the encoded file and corrects its gain once
    or twice, so that the MP3 itself meets the class's target and the peak ceiling."""
    target, _ = LEVELS[cls]
    leveled = wav + ".lev.wav"
    level(wav, leveled, cls)
    if cls in LOUDNESS_CLASSES:
        encode_loudest(leveled, mp3, cls)
        os.remove(leveled)
        return
    encode(leveled, mp3)
    for attempt in range(6):
        pk, lvl = level_of(mp3, cls)
        if pk > PEAK_CEILING_DB - 0.05:
            gain = PEAK_CEILING_DB - 0.3 - pk - 0.2 * attempt - (0.3 * attempt if cls in ("voice", "name") else 0)
        elif target is None:
            break
        else:
            gain = min(target - lvl, PEAK_CEILING_DB - 0.3 - pk)
            if -0.15 <= gain <= 0.3:
                break
        fx(leveled, leveled + ".t.wav", "gain %.3f" % gain)
        os.replace(leveled + ".t.wav", leveled)
        encode(leveled, mp3)
    # The encoder may still overshoot: step down until the MP3 is under the ceiling.
    for attempt in range(6):
        pk, _, _ = stats(mp3)
        if pk <= PEAK_CEILING_DB:
            break
        fx(leveled, leveled + ".t.wav", "gain %.3f" % (PEAK_CEILING_DB - 0.2 - pk))
        os.replace(leveled + ".t.wav", leveled)
        encode(leveled, mp3)
    os.remove(leveled)
    pk, _, _ = stats(mp3)
    if pk > PEAK_CEILING_DB:
        raise SystemExit("%s peaks at %.1f dB, over the ceiling" % (mp3, pk))


def events(dst, dur, items, seed=1):
    """Renders short synthetic events into a mono file of `dur` seconds.

    Each item is (start s, kind, f1, f2, length s, amplitude): kind "tone" is a
    sine gliding from f1 to f2 with an exponential decay over its length, "noise"
    a burst of white noise with the same decay (f1, f2 unused). Used for clicks,
    drops, glugs and ratchets, which want many precisely placed transients."""
    rnd = random.Random(seed)
    n = int(round(dur * RATE))
    out = array.array("f", bytes(4 * n))
    attack = max(1, int(0.0015 * RATE))
    for start, kind, f1, f2, length, amp in items:
        i0 = int(start * RATE)
        m = min(int(length * RATE), n - i0)
        phase = 0.0
        for i in range(max(0, m)):
            env = math.exp(-5.0 * i / (length * RATE)) * min(1.0, i / attack)
            if kind == "tone":
                phase += 2 * math.pi * (f1 + (f2 - f1) * (i / m)) / RATE
                v = math.sin(phase)
            else:
                v = rnd.uniform(-1.0, 1.0)
            out[i0 + i] += amp * env * v
    return write_f32(dst, out, 1)
