"""Recipes of the device and world effects: sox synthesis, plus placed events
(clicks, drops, glugs) rendered by soundlib.events.

Each recipe takes a work folder and returns the WAV it wrote there. Lengths
follow how the game plays them: repeated sounds match their repeat interval
(rain every 3.0 s, air blower every 5.8 s, braking every 2.0 s, horn every
0.45 s), and sounds tied to an animation last about as long as it does."""

import os
import random

import soundlib
from soundlib import synth, fx, mix, events, seamless

RECIPES = {}


def sound(name, cls="fx"):
    def register(func):
        RECIPES[name] = (cls, func)
        return func
    return register


class Work:
    """Numbered scratch files inside a recipe's work folder."""

    def __init__(self, folder):
        self.folder = folder
        self.n = 0

    def __call__(self, tag="x"):
        self.n += 1
        return os.path.join(self.folder, "%s_%d.wav" % (tag, self.n))


# ---------------------------------------------------------------- building blocks

def click(w, dur=0.03, band=2500, q="1.2q", tone=None):
    """A plastic click: a decaying noise burst through a band-pass, with an optional body tone."""
    items = [(0.0, "noise", 0, 0, dur, 1.0)]
    if tone:
        items.append((0.0, "tone", tone, tone * 0.9, dur * 2.5, 0.6))
    raw = events(w("clk"), dur * 3 + 0.01, items, seed=int(band))
    return fx(raw, w("clk"), "bandpass %d %s gain 6" % (band, q))


def thud(w, f1=110, f2=45, dur=0.35, lp=400):
    """A body thump: a falling low sine plus low-passed noise, for speakers that play it, and
    the knock of the same blow a few octaves up (a falling tone and a noise burst between
    300 Hz and 1.5 kHz), which is what a phone speaker lets through."""
    t = events(w("thd"), dur, [(0.0, "tone", f1, f2, dur, 1.0), (0.0, "noise", 0, 0, dur * 0.4, 0.7)])
    low = fx(t, w("thd"), "lowpass %d lowpass %d" % (lp, lp))
    k = events(w("knk"), dur, [(0.0, "tone", f1 * 4, f2 * 4, dur * 0.4, 1.0),
                               (0.0, "noise", 0, 0, dur * 0.12, 0.8)], seed=int(f1))
    knock = fx(k, w("knk"), "bandpass 650 0.7q highpass 300")
    return mix(w("thd"), [(low, 0, 0.45), (knock, 0, 1.0)], dur)


def swoosh(w, dur, lo, hi, shape="q", colour="pinknoise", fade_in=None, fade_out=None):
    """Band-limited noise that swells and fades."""
    fi = fade_in if fade_in is not None else dur * 0.4
    fo = fade_out if fade_out is not None else dur * 0.6
    return synth(w("sw"), dur, colour, "highpass %d lowpass %d fade %s %.3f %.3f %.3f" % (lo, hi, shape, fi, dur, fo))


def motor(w, dur, f1, f2, lp=1400, wobble=25, fade_in=0.06, fade_out=0.15):
    """An electric motor whine: a saw and a square an octave apart, gliding, with a flutter."""
    return synth(w("mot"), dur, "sawtooth %g-%g" % (f1, f2),
                 "synth square mix %g-%g tremolo %g 30 lowpass %d highpass 250 fade q %.3f %.3f %.3f"
                 % (f1 * 2, f2 * 2, wobble, lp, fade_in, dur, fade_out))


def tail(path, w, dur, fade_out):
    """Cuts to `dur` with a quarter-sine fade-out."""
    return fx(path, w("cut"), "trim 0 %.3f fade q 0 %.3f %.3f" % (dur, dur, fade_out))


# ---------------------------------------------------------------- menu and cockpit

@sound("common_menu_click.mp3")
def menu_click(folder):
    w = Work(folder)
    pop = synth(w(), 0.09, "sine 650:1500", "fade q 0.002 0.09 0.075")
    return mix(w(), [(pop, 0, 1.0), (click(w, 0.01, 3500), 0, 0.5)], 0.12)


@sound("car_pedal.mp3")
def pedal(folder):
    """A pedal pressed: a hard rubber knock a small speaker can play (its body at 250 to 500 Hz,
    not below), a spring twang and a click."""
    w = Work(folder)
    knock = thud(w, 480, 230, 0.16, 2200)
    twang = synth(w(), 0.2, "sine 620:540", "synth sine mix 1240:1080 fade l 0.002 0.2 0.18")
    return mix(w(), [(knock, 0, 1.0), (click(w, 0.02, 1900, tone=1400), 0, 0.9),
                     (twang, 0.01, 0.25), (click(w, 0.015, 1200), 0.07, 0.4)], 0.25)


@sound("car_light_switch.mp3")
def light_switch(folder):
    w = Work(folder)
    return mix(w(), [(click(w, 0.02, 3200, tone=2400), 0, 1.0), (click(w, 0.02, 2200, tone=1600), 0.035, 0.8),
                     (thud(w, 400, 250, 0.06, 2500), 0.035, 0.4)], 0.12)


@sound("car_lights_short.mp3")
def lights_short(folder):
    w = Work(folder)
    return mix(w(), [(click(w, 0.02, 2000, tone=1500), 0, 1.0), (thud(w, 300, 150, 0.06, 1500), 0, 0.4)], 0.15)


@sound("car_lights_long.mp3")
def lights_long(folder):
    w = Work(folder)
    return mix(w(), [(click(w, 0.02, 2000, tone=1500), 0, 1.0), (click(w, 0.025, 1500, tone=1100), 0.11, 1.0),
                     (thud(w, 260, 130, 0.08, 1400), 0.11, 0.4)], 0.3)


@sound("car_glovebox.mp3")
def glovebox(folder):
    w = Work(folder)
    return mix(w(), [(click(w, 0.02, 2600, tone=1800), 0, 1.0), (swoosh(w, 0.25, 300, 2500), 0.02, 0.35),
                     (thud(w, 140, 70, 0.22, 700), 0.22, 0.9), (click(w, 0.015, 1800), 0.3, 0.3)], 0.5)


@sound("car_sun_visor.mp3")
def sun_visor(folder):
    w = Work(folder)
    return mix(w(), [(swoosh(w, 0.18, 200, 1800), 0, 0.6), (thud(w, 160, 90, 0.18, 800), 0.15, 0.8),
                     (click(w, 0.015, 2200), 0.16, 0.5)], 0.38)


@sound("rightFlapMirror.mp3")
def flap_mirror(folder):
    w = Work(folder)
    slide = swoosh(w, 0.18, 1200, 5000, colour="whitenoise", fade_in=0.05, fade_out=0.08)
    return mix(w(), [(slide, 0, 0.35), (click(w, 0.012, 3000, tone=2600), 0.17, 1.0)], 0.28)


@sound("car_inside_mirror.mp3")
def inside_mirror(folder):
    w = Work(folder)
    creak = synth(w(), 0.12, "sawtooth 420-520", "tremolo 45 80 bandpass 900 2q fade q 0.01 0.12 0.06")
    return mix(w(), [(creak, 0, 0.8), (click(w, 0.01, 2800), 0.1, 0.5)], 0.16)


@sound("car_mirror_right.mp3")
def mirror_right(folder):
    w = Work(folder)
    return mix(w(), [(motor(w, 0.8, 210, 230, 1600, 32), 0, 0.8), (click(w, 0.015, 1800), 0.78, 0.7)], 0.9)


@sound("car_mirrors.mp3")
def mirrors(folder):
    w = Work(folder)
    return mix(w(), [(motor(w, 0.6, 180, 200, 1400, 28), 0, 0.8), (thud(w, 200, 110, 0.15, 1200), 0.58, 0.8),
                     (click(w, 0.02, 1500), 0.58, 0.7)], 0.8)


@sound("car_door_open.mp3")
def door_open(folder):
    w = Work(folder)
    creak = synth(w(), 0.45, "sawtooth 150-230", "tremolo 18 70 bandpass 700 3q fade q 0.05 0.45 0.2")
    return mix(w(), [(click(w, 0.03, 1600, tone=900), 0, 1.0), (click(w, 0.02, 2400), 0.05, 0.6),
                     (creak, 0.08, 0.45), (swoosh(w, 0.5, 150, 1500), 0.1, 0.5)], 0.75)


@sound("car_door_close.mp3")
def door_close(folder):
    w = Work(folder)
    return mix(w(), [(swoosh(w, 0.14, 150, 1200, fade_in=0.1, fade_out=0.04), 0, 0.5),
                     (thud(w, 130, 55, 0.4, 500), 0.12, 1.0), (click(w, 0.03, 1400, tone=700), 0.13, 0.8),
                     (click(w, 0.015, 2600), 0.16, 0.4)], 0.6)


@sound("car_electric_windnshield.mp3")
def window_motor(folder):
    w = Work(folder)
    m = motor(w, 3.0, 140, 165, 1100, 22, 0.1, 0.25)
    hum = synth(w(), 3.0, "sine 70", "fade q 0.1 3.0 0.25")
    whine = synth(w(), 3.0, "sine 560-660", "synth sine mix 1120-1320 tremolo 22 30 fade q 0.1 3.0 0.25")
    return mix(w(), [(m, 0, 0.8), (hum, 0, 0.1), (whine, 0, 0.12), (click(w, 0.02, 1200), 0, 0.4)], 3.0)


def wiper_cycle(w, squeak):
    """One wiper cycle of 1.66 s (stroke 0.78 s, rest 0.1 s, stroke back 0.78 s)."""
    parts = []
    for start in (0.0, 0.88):
        parts.append((swoosh(w, 0.78, 500, 3500, fade_in=0.3, fade_out=0.45), start, 0.6))
        parts.append((thud(w, 180, 110, 0.1, 900), start + 0.74, 0.5))
        if squeak:
            parts.append((synth(w(), 0.5, "sawtooth 760-900", "tremolo 28 90 bandpass 1400 3q fade q 0.15 0.5 0.3"),
                          start + 0.15, 0.18))
    parts.append((motor(w, 1.66, 95, 100, 600, 12, 0.2, 0.2), 0, 0.15))
    return mix(w(), parts, 1.66)


def wipers(folder, squeak):
    w = Work(folder)
    cycle = wiper_cycle(w, squeak)
    four = fx(cycle, w(), "repeat 3")
    return tail(four, w, 6.4, 0.3)


@sound("car_wipers_slow.mp3")
def wipers_slow(folder):
    return wipers(folder, False)


@sound("car_wipers_slow2.mp3")
def wipers_slow2(folder):
    return wipers(folder, True)


@sound("car_air_blower.mp3", "bed")
def air_blower(folder):
    """Repeated every 5.8 s: 6.1 s long, 0.3 s equal-power fades, so repeats overlap smoothly."""
    w = Work(folder)
    air = synth(w(), 6.1, "pinknoise", "highpass 180 lowpass 3200 equalizer 900 1q 3")
    fan = synth(w(), 6.1, "sine 118", "synth sine mix 236 tremolo 6 20")
    bed = mix(w(), [(air, 0, 1.0), (fan, 0, 0.06)], 6.1)
    return fx(bed, w(), "fade q 0.3 6.1 0.3")


@sound("car_duck.mp3")
def duck(folder):
    w = Work(folder)
    up = synth(w(), 0.14, "sawtooth 900:1350", "tremolo 35 40")
    down = synth(w(), 0.26, "sawtooth 1350:850", "tremolo 35 40")
    sq = soundlib.concat(w(), [up, down])
    return fx(sq, w(), "bandpass 1500 1.2q highpass 500 fade q 0.01 0.4 0.12")


@sound("car_shit.mp3")
def bird_splat(folder):
    w = Work(folder)
    splat = events(w(), 0.3, [(0.0, "noise", 0, 0, 0.18, 1.0), (0.03, "noise", 0, 0, 0.12, 0.6)], seed=7)
    splat = fx(splat, w(), "lowpass 1800 highpass 150")
    plop = synth(w(), 0.15, "sine 260:70", "fade l 0.002 0.15 0.13")
    return mix(w(), [(splat, 0, 1.0), (plop, 0, 0.7)], 0.32)


@sound("car_tree_swing.mp3")
def tree_swing(folder):
    """The freshener swings on its string: a soft swish there and back, a little creak at each turn."""
    w = Work(folder)
    there = swoosh(w, 0.32, 700, 4200, fade_in=0.14, fade_out=0.18)
    back = swoosh(w, 0.3, 600, 3600, fade_in=0.12, fade_out=0.18)
    creak = synth(w(), 0.08, "sawtooth 620:540", "tremolo 60 60 bandpass 1400 1q fade q 0.005 0.08 0.05")
    return mix(w(), [(there, 0, 1.0), (creak, 0.3, 0.35), (back, 0.32, 0.8), (creak, 0.6, 0.25)], 0.7)


@sound("car_dorovix_baum_off.mp3")
def tree_off(folder):
    w = Work(folder)
    boing = synth(w(), 0.55, "sine 520:260", "synth sine fmod 16 fade l 0.005 0.55 0.5")
    return mix(w(), [(click(w, 0.02, 1800, tone=1200), 0, 0.8), (boing, 0.01, 0.9)], 0.6)


# ---------------------------------------------------------------- driving controls

ENGINE_LOOP_S = 2.0


def engine_tone(w, dur, fire_hz, lp=1800):
    """The engine's periodic part: a firing-rate saw with its half harmonic and a pulse at the
    firing rate's quarter (uneven cylinders). Its fundamental is too low for a phone speaker,
    so the harmonics between 300 Hz and 2 kHz carry it: the low end is cut and a resonance
    around 600 Hz and 1.2 kHz gives the hum its growl."""
    return synth(w(), dur, "sawtooth %g" % fire_hz,
                 "synth square mix %g synth sine amod %g lowpass %d highpass 300 highpass 300 highpass 250 "
                 "equalizer 600 1.2q 9 equalizer 1200 1.5q 5" % (fire_hz / 2, fire_hz / 4, lp))


@sound("car_engine.mp3", "loop")
def engine(folder):
    """Played looped: every periodic part completes whole cycles in the loop, the
    noise is cross-faded over the seam."""
    w = Work(folder)
    # 44 Hz firing: 88 cycles in 2 s; modulations at 11 and 22 Hz also whole.
    tone = engine_tone(w, 4.0, 44)
    tone = fx(tone, w(), "trim 1.0 %.3f" % ENGINE_LOOP_S)
    # A little of the rumble below, for speakers that can play it.
    rumble = synth(w(), 3.5, "brownnoise", "lowpass 400 highpass 150 tremolo 11 50")
    # The exhaust's putter and a valve tick, in the band a phone speaker can play.
    putt = synth(w(), 3.5, "whitenoise", "bandpass 800 1.0q tremolo 22 90 tremolo 11 40")
    tick = synth(w(), 3.5, "whitenoise", "bandpass 1800 2q tremolo 44 80")
    noise = fx(mix(w(), [(rumble, 0, 0.25), (putt, 0, 0.5), (tick, 0, 0.08)], 3.5), w(), "trim 0.5")
    noise = seamless(noise, w(), ENGINE_LOOP_S, 0.5, power=True)
    return mix(w(), [(tone, 0, 1.0), (noise, 0, 1.0)], ENGINE_LOOP_S)


@sound("car_engine_start.mp3")
def engine_start(folder):
    """Starter cranks, the engine catches with a bark and a rev and settles to idle; it fades
    out from 1.6 s as the looped hum (started 1.5 s after this) takes over. The catch is the
    loudest moment, so the start has punch."""
    w = Work(folder)
    crank = synth(w(), 0.8, "sawtooth 95-105", "synth square mix 190 tremolo 7.5 95 highpass 300 highpass 300 "
                  "equalizer 900 1q 6 lowpass 2600 fade q 0.03 0.8 0.08")
    whirr = synth(w(), 0.8, "whitenoise", "bandpass 1500 1q tremolo 7.5 90 fade q 0.03 0.8 0.1")
    bark = mix(w(), [(thud(w, 420, 260, 0.22, 2500), 0, 1.0),
                     (synth(w(), 0.2, "whitenoise", "bandpass 900 0.8q fade l 0.003 0.2 0.19"), 0, 0.8)], 0.25)
    rev = synth(w(), 0.7, "sawtooth 60:120", "synth square mix 30:60 synth sine amod 15:30 highpass 300 highpass 300 "
                "equalizer 700 1q 8 lowpass 2400 fade q 0.02 0.7 0.15")
    settle = synth(w(), 1.3, "sawtooth 120:44", "synth square mix 60:22 synth sine amod 30:11 highpass 300 highpass 300 "
                   "equalizer 600 1.2q 8 lowpass 1800 fade q 0.06 1.3 0.6")
    putt = synth(w(), 1.85, "whitenoise", "bandpass 800 1.2q tremolo 25 80 fade q 0.05 1.85 0.8")
    return mix(w(), [(crank, 0, 0.55), (whirr, 0, 0.15), (bark, 0.8, 1.0), (rev, 0.8, 0.9),
                     (settle, 1.3, 0.8), (putt, 0.8, 0.35)], 2.6)


def horn(folder):
    """One horn, a two-tone chord. Repeated every 0.45 s while held and drawn from two files
    at random: both files are this same horn, 0.5 s with a 0.05 s fade at each end, so the
    repeats overlap into one steady sound instead of a warble."""
    w = Work(folder)
    return synth(w(), 0.5, "sawtooth 420", "synth square mix 528 lowpass 3000 highpass 260 "
                 "overdrive 5 equalizer 500 1q 4 equalizer 1600 1q 3 fade h 0.03 0.5 0.05")


@sound("car_horn1.mp3")
def horn1(folder):
    return horn(folder)


@sound("car_horn3.mp3")
def horn3(folder):
    return horn(folder)


@sound("car_braking.mp3")
def braking(folder):
    """A soft brake, repeated every 2.0 s while the brake is held: the pads' hush on the
    discs, a low rub and the faint creak of the pedal, without a tyre squeal."""
    w = Work(folder)
    hush = synth(w(), 1.7, "pinknoise", "bandpass 1100 0.9q tremolo 6 25 fade q 0.12 1.7 0.9")
    rub = synth(w(), 1.7, "brownnoise", "bandpass 420 1.2q tremolo 9 40 fade q 0.1 1.7 1.0")
    creak = synth(w(), 0.35, "sawtooth 340:300", "tremolo 30 70 bandpass 700 3q fade q 0.05 0.35 0.2")
    return mix(w(), [(hush, 0, 0.8), (rub, 0, 0.6), (creak, 0.05, 0.12)], 1.8)


@sound("car_steering.mp3")
def steering(folder):
    """Wheel turned at a standstill: rubber scrubbing and a power-steering whine."""
    w = Work(folder)
    scrub = synth(w(), 1.0, "brownnoise", "bandpass 450 1.5q tremolo 13 70 fade q 0.1 1.0 0.4")
    whine = synth(w(), 1.0, "sine 480:600", "synth sine mix 960:1200 fade q 0.15 1.0 0.4")
    return mix(w(), [(scrub, 0, 1.0), (whine, 0, 0.08)], 1.0)


@sound("car_turn.mp3")
def turn(folder):
    """Wheel turned while driving: a tyre swish with a light squeal."""
    w = Work(folder)
    swish = swoosh(w, 1.2, 500, 2600, fade_in=0.35, fade_out=0.6)
    squeal = synth(w(), 1.0, "sine 1300:1450", "synth sine fmod 6 fade q 0.3 1.0 0.5")
    return mix(w(), [(swish, 0, 1.0), (squeal, 0.1, 0.12)], 1.2)


@sound("car_wrong_gear.mp3")
def wrong_gear(folder):
    w = Work(folder)
    grind = synth(w(), 0.55, "square 58", "synth sawtooth amod 31 overdrive 10 bandpass 1200 0.8q")
    noise = synth(w(), 0.55, "whitenoise", "bandpass 2500 1q tremolo 38 100")
    g = mix(w(), [(grind, 0, 1.0), (noise, 0, 0.5)], 0.55)
    g = fx(g, w(), "fade q 0.01 0.55 0.15")
    return mix(w(), [(g, 0, 1.0), (click(w, 0.03, 1200, tone=600), 0, 0.7)], 0.6)


@sound("car_radio_searching.mp3")
def radio_searching(folder):
    """Tuning noise, 1.5 s (the next channel starts 1.5 s after it)."""
    w = Work(folder)
    static = synth(w(), 1.5, "whitenoise", "bandpass 2000 0.7q tremolo 9 40")
    whistle = synth(w(), 0.7, "sine 2600:500", "")
    whistle2 = synth(w(), 0.6, "sine 600:1800", "")
    blip = synth(w(), 0.12, "square 220", "synth sine amod 30 lowpass 1500")
    parts = [(static, 0, 0.5), (whistle, 0.05, 0.2), (whistle2, 0.8, 0.16), (blip, 0.55, 0.25), (blip, 1.2, 0.2)]
    s = mix(w(), parts, 1.5)
    return fx(s, w(), "fade q 0.03 1.5 0.15")


# ---------------------------------------------------------------- weather and the train

@sound("car_rain.mp3", "bed")
def rain(folder):
    """Repeated every 3.0 s: 3.3 s, 0.3 s equal-power fades, so repeats overlap smoothly."""
    w = Work(folder)
    hiss = synth(w(), 3.3, "pinknoise", "highpass 900 lowpass 9000")
    rnd = random.Random(11)
    drops = [(rnd.uniform(0, 3.25), "tone", f, f * 0.6, rnd.uniform(0.01, 0.03), rnd.uniform(0.2, 0.6))
             for f in (rnd.uniform(1500, 4500) for _ in range(70))]
    d = fx(events(w(), 3.3, drops, seed=12), w(), "highpass 800")
    r = mix(w(), [(hiss, 0, 1.0), (d, 0, 0.6)], 3.3)
    return fx(r, w(), "fade q 0.3 3.3 0.3")


def thunder(folder, cracks, rumble_s, seed):
    """Cracks, then a rolling rumble: brown noise under two slow tremolos for big speakers, and
    its growl and crackle in the band a phone speaker plays, which carry most of the energy."""
    w = Work(folder)
    rnd = random.Random(seed)
    parts = []
    for t in cracks:
        crack = events(w(), 0.6, [(0.0, "noise", 0, 0, 0.45, 1.0), (0.03, "noise", 0, 0, 0.3, 0.7)],
                       seed=rnd.randint(1, 999))
        parts.append((fx(crack, w(), "lowpass 3500 highpass 300"), t, 0.8))
    roll = synth(w(), rumble_s, "brownnoise", "tremolo %.2f 60 tremolo %.2f 45 lowpass 700 highpass 40 "
                 "equalizer 90 1q 3 fade q 0.08 %.3f %.3f" % (rnd.uniform(1.5, 2.5), rnd.uniform(0.5, 0.9),
                                                               rumble_s, rumble_s * 0.6))
    # the rumble's growl in the band a phone speaker plays: most of the thunder's energy
    growl = synth(w(), rumble_s, "pinknoise", "tremolo %.2f 70 bandpass 550 0.7q highpass 300 fade q 0.08 %.3f %.3f"
                  % (rnd.uniform(2.5, 4.0), rumble_s, rumble_s * 0.7))
    crackle = synth(w(), rumble_s * 0.5, "pinknoise", "tremolo %.2f 90 bandpass 1400 1q fade q 0.02 %.3f %.3f"
                    % (rnd.uniform(6, 9), rumble_s * 0.5, rumble_s * 0.4))
    parts.append((roll, cracks[0] + 0.05, 0.45))
    parts.append((growl, cracks[0] + 0.05, 2.2))
    parts.append((crackle, cracks[0] + 0.02, 0.5))
    return mix(w(), parts, cracks[-1] + rumble_s + 0.1)


@sound("car_thunder1.mp3")
def thunder1(folder):
    return thunder(folder, [0.0, 0.12], 3.6, 21)


@sound("car_thunder2.mp3")
def thunder2(folder):
    return thunder(folder, [0.0], 2.6, 22)


@sound("car_thunder3.mp3")
def thunder3(folder):
    return thunder(folder, [0.0, 0.2, 0.4], 3.2, 23)


@sound("train_ciuchcia.mp3")
def train_loco(folder):
    """The locomotive: a two-note whistle, then chuffs; the wagons follow 2.5 s after it starts."""
    w = Work(folder)
    whistle = synth(w(), 0.55, "sine 587", "synth sine mix 740 synth sine mix 880 fade q 0.04 0.55 0.12")
    breath = synth(w(), 0.55, "pinknoise", "bandpass 2000 2q fade q 0.04 0.55 0.12")
    parts = [(whistle, 0, 0.7), (breath, 0, 0.08), (whistle, 0.6, 0.7), (breath, 0.6, 0.08)]
    for i, t in enumerate((1.25, 1.55, 1.85, 2.15)):
        chuff = synth(w(), 0.26, "whitenoise", "bandpass 700 1q fade q 0.01 0.26 0.22")
        parts.append((chuff, t, 0.9 if i % 2 == 0 else 0.6))
    return mix(w(), parts, 2.5)


@sound("train_wagon.mp3")
def train_wagon(folder):
    """One wagon passing: ta-dam ta-dam over the rail joints, 1.0 s (one per second)."""
    w = Work(folder)
    parts = []
    for t in (0.0, 0.13, 0.5, 0.63):
        parts.append((thud(w, 220, 130, 0.12, 2000), t, 0.8))
        parts.append((click(w, 0.03, 1600, "2q", tone=1300), t, 0.5))
    parts.append((synth(w(), 1.0, "brownnoise", "lowpass 400 fade q 0.1 1.0 0.3"), 0, 0.3))
    return mix(w(), parts, 1.0)


# ---------------------------------------------------------------- garage

def ratchet(folder, clicks, band, seed):
    """A cap turned by hand, 1 s: ratchet clicks plus a plastic friction squeak."""
    w = Work(folder)
    rnd = random.Random(seed)
    items = [(i / clicks + rnd.uniform(-0.01, 0.01) + 0.01, "noise", 0, 0, 0.012, rnd.uniform(0.6, 1.0))
             for i in range(clicks)]
    r = fx(events(w(), 1.0, items, seed=seed), w(), "bandpass %d 1.5q" % band)
    squeak = synth(w(), 1.0, "sawtooth %d" % (band // 3), "tremolo 9 80 bandpass %d 3q fade q 0.1 1.0 0.3" % (band // 2))
    return mix(w(), [(r, 0, 1.0), (squeak, 0, 0.08)], 1.0)


@sound("car_unscrew_cap1.mp3")
def unscrew1(folder):
    return ratchet(folder, 10, 2600, 31)


@sound("car_unscrew_cap2.mp3")
def unscrew2(folder):
    return ratchet(folder, 7, 1800, 32)


@sound("car_put_cap_to_shelf.mp3")
def cap_to_shelf(folder):
    w = Work(folder)
    return mix(w(), [(click(w, 0.03, 1700, tone=1100), 0, 1.0), (click(w, 0.02, 2000, tone=1300), 0.07, 0.45)], 0.25)


@sound("car_engine_flap.mp3")
def bonnet_up(folder):
    w = Work(folder)
    creak = synth(w(), 0.55, "sawtooth 170-250", "tremolo 24 70 bandpass 800 3q fade q 0.05 0.55 0.25")
    strut = swoosh(w, 0.6, 300, 2500, fade_in=0.2, fade_out=0.35)
    return mix(w(), [(click(w, 0.03, 1300, tone=800), 0, 1.0), (creak, 0.08, 0.45), (strut, 0.1, 0.5)], 0.8)


@sound("car_engine_flap_close.mp3")
def bonnet_down(folder):
    w = Work(folder)
    return mix(w(), [(swoosh(w, 0.18, 400, 2000, fade_in=0.14, fade_out=0.04), 0, 0.6),
                     (thud(w, 85, 38, 0.45, 300), 0.17, 0.45), (thud(w, 200, 110, 0.3, 900), 0.17, 0.8),
                     (click(w, 0.04, 1100, tone=600), 0.17, 1.2), (click(w, 0.03, 1800, tone=900), 0.24, 0.5)], 0.7)


@sound("car_bonet.mp3")
def dipstick(folder):
    """The dipstick drawn out (0.5 s), held up 1 s, pushed back in (0.5 s)."""
    w = Work(folder)
    def scrape(f1, f2):
        metal = synth(w(), 0.5, "sine %d:%d" % (f1, f2), "synth sine mix %d:%d" % (f1 * 2.7, f2 * 2.7))
        rub = synth(w(), 0.5, "whitenoise", "bandpass 3200 1.5q tremolo 30 60")
        s = mix(w(), [(metal, 0, 0.12), (rub, 0, 0.6)], 0.5)
        return fx(s, w(), "fade q 0.08 0.5 0.2")
    return mix(w(), [(scrape(1800, 2300), 0, 1.0), (click(w, 0.015, 2500), 0.5, 0.5),
                     (scrape(2300, 1800), 1.5, 1.0), (click(w, 0.02, 1800, tone=1200), 2.0, 0.7)], 2.1)


@sound("car_core_out.mp3")
def pouring(folder):
    """Fluid poured from a bottle, 2.8 s: a thin stream and rising glug bubbles."""
    w = Work(folder)
    rnd = random.Random(41)
    items, t = [], 0.05
    while t < 2.6:
        f = rnd.uniform(420, 650)
        items.append((t, "tone", f, f * 1.9, rnd.uniform(0.05, 0.09), rnd.uniform(0.5, 1.0)))
        t += rnd.uniform(0.11, 0.2)
    glug = fx(events(w(), 2.8, items), w(), "lowpass 2000")
    stream = synth(w(), 2.8, "pinknoise", "bandpass 1200 1q tremolo 14 30")
    s = mix(w(), [(glug, 0, 0.9), (stream, 0, 0.25)], 2.8)
    return fx(s, w(), "fade q 0.08 2.8 0.3")


@sound("garage_bottle_pulse.mp3")
def bottle_pulse(folder):
    """A soft bloop, once a second while a bottle pulses."""
    w = Work(folder)
    return fx(events(w(), 0.3, [(0.0, "tone", 440, 900, 0.2, 1.0)]), w(), "lowpass 2500")


@sound("garage_cap_pulse.mp3")
def cap_pulse(folder):
    """A gentle tink, every 2 s while a cap pulses."""
    w = Work(folder)
    return events(w(), 0.6, [(0.0, "tone", 1568, 1568, 0.5, 1.0), (0.0, "tone", 3951, 3951, 0.2, 0.25)])


# ---------------------------------------------------------------- car wash

@sound("bubbleSound1.mp3")
def bubble1(folder):
    w = Work(folder)
    return events(w(), 0.14, [(0.0, "tone", 450, 1400, 0.07, 1.0)])


@sound("bubbleSound2.mp3")
def bubble2(folder):
    w = Work(folder)
    return events(w(), 0.18, [(0.0, "tone", 650, 1900, 0.05, 1.0), (0.07, "tone", 800, 2300, 0.05, 0.7)])


@sound("garage2_cloth_bubble.mp3")
def cloth(folder):
    w = Work(folder)
    swish = swoosh(w, 0.35, 800, 5000, fade_in=0.1, fade_out=0.25)
    pops = events(w(), 0.4, [(0.12, "tone", 700, 1800, 0.05, 0.6), (0.22, "tone", 900, 2200, 0.04, 0.5)])
    return mix(w(), [(swish, 0, 1.0), (pops, 0, 0.6)], 0.42)


@sound("garage2_sponge_bubble.mp3")
def sponge(folder):
    w = Work(folder)
    squish = synth(w(), 0.45, "pinknoise", "bandpass 900 1.2q tremolo 22 80 fade q 0.05 0.45 0.25")
    rnd = random.Random(51)
    pops = events(w(), 0.45, [(rnd.uniform(0.02, 0.35), "tone", f, f * 2.6, 0.04, 0.6)
                              for f in (rnd.uniform(500, 1100) for _ in range(7))])
    return mix(w(), [(squish, 0, 1.0), (pops, 0, 0.5)], 0.45)


@sound("garage2_car_squeak.mp3")
def car_squeak(folder):
    """The toy car bounces on its springs: two springy squeaks, the second softer."""
    w = Work(folder)
    sq1 = synth(w(), 0.16, "sine 1100:1500", "synth sine fmod 30 tremolo 28 50 fade q 0.01 0.16 0.06")
    sq2 = synth(w(), 0.14, "sine 1400:1000", "synth sine fmod 26 tremolo 28 50 fade q 0.01 0.14 0.06")
    boing = synth(w(), 0.3, "sine 330:180", "fade l 0.005 0.3 0.25")
    return mix(w(), [(boing, 0, 0.6), (sq1, 0.02, 1.0), (sq2, 0.2, 0.7)], 0.38)


@sound("garage2_blink.mp3")
def sparkle(folder):
    """The clean car sparkles: a rising run of bell tones with a shimmer."""
    w = Work(folder)
    notes = [1047, 1319, 1568, 2093, 2637, 3136]
    items = [(i * 0.07, "tone", f, f, 0.7, 0.8) for i, f in enumerate(notes)]
    items += [(0.45 + i * 0.06, "tone", f * 2, f * 2, 0.25, 0.25) for i, f in enumerate(reversed(notes[2:]))]
    return fx(events(w(), 1.4, items), w(), "reverb 40 50 60 fade q 0 1.4 0.4")


@sound("garage2_enter_car.mp3")
def car_enter(folder):
    """A toy car drives in (or away) over 2 s."""
    w = Work(folder)
    # The toy's engine buzz an octave up from a real one, so a phone speaker plays it: its
    # harmonics from 300 Hz up carry the sound, a little of the low hum stays under them.
    eng = synth(w(), 2.3, "sawtooth 240:380", "synth square mix 120:190 synth sine amod 24:38 lowpass 2600 "
                "highpass 300 highpass 300")
    hum = synth(w(), 2.3, "sawtooth 95:150", "synth sine amod 24:38 lowpass 400")
    tyres = synth(w(), 2.3, "pinknoise", "bandpass 1000 0.8q")
    s = mix(w(), [(eng, 0, 1.0), (hum, 0, 0.15), (tyres, 0, 0.3)], 2.3)
    return fx(s, w(), "fade q 0.6 2.3 0.9")


@sound("shaker high.mp3")
def shaker(folder):
    """Three shakes of 0.14 s."""
    w = Work(folder)
    rnd = random.Random(61)
    items = []
    for k in range(3):
        for j in range(8):
            items.append((k * 0.14 + j * 0.012, "noise", 0, 0, 0.06, rnd.uniform(0.3, 1.0)))
    # A rattle of beads: its brightness in the top of a phone speaker's band.
    return fx(events(w(), 0.45, items, seed=62), w(), "highpass 1600 lowpass 4200 lowpass 4200")


@sound("garage2_horn.mp3")
def toy_horn(folder):
    """The departing car's beep-beep."""
    w = Work(folder)
    toot = synth(w(), 0.16, "square 622", "synth sawtooth mix 784 lowpass 3000 fade q 0.01 0.16 0.04")
    return mix(w(), [(toot, 0, 1.0), (toot, 0.24, 1.0)], 0.45)


@sound("garage2_washer_in.mp3")
def washer_in(folder):
    """The wash machine moves in, 1 s: its motor spins up."""
    w = Work(folder)
    return mix(w(), [(click(w, 0.03, 900, tone=400), 0, 0.8), (motor(w, 1.0, 140, 280, 1800, 20, 0.2, 0.15), 0, 1.0)], 1.0)


@sound("garage2_washer.mp3")
def washer(folder):
    """The washing run, 4 s: rotating brushes, water spray and the motor."""
    w = Work(folder)
    brush = synth(w(), 4.0, "pinknoise", "bandpass 1100 0.8q tremolo 5 70")
    # the water's spray, kept under 4 kHz where it would only hiss on a small speaker
    spray = synth(w(), 4.0, "whitenoise", "bandpass 2600 1.2q lowpass 4500")
    hum = motor(w, 4.0, 280, 280, 1400, 10, 0.2, 0.3)
    s = mix(w(), [(brush, 0, 1.0), (spray, 0, 0.3), (hum, 0, 0.4)], 4.0)
    return fx(s, w(), "fade q 0.15 4.0 0.4")


@sound("garage2_washer_soaping.mp3")
def washer_soaping(folder):
    """The soaping run, 4 s: foam spray hiss and popping bubbles."""
    w = Work(folder)
    spray = synth(w(), 4.0, "pinknoise", "highpass 1500 lowpass 4200 tremolo 3 30")
    rnd = random.Random(71)
    pops = events(w(), 4.0, [(rnd.uniform(0.05, 3.9), "tone", f, f * 2.4, 0.04, rnd.uniform(0.3, 0.8))
                             for f in (rnd.uniform(500, 1400) for _ in range(45))])
    hum = motor(w, 4.0, 260, 260, 1400, 10, 0.2, 0.3)
    s = mix(w(), [(spray, 0, 0.7), (pops, 0, 0.6), (hum, 0, 0.35)], 4.0)
    return fx(s, w(), "fade q 0.15 4.0 0.4")


@sound("garage2_washer_out.mp3")
def washer_out(folder):
    """The machine leaves, 1 s: its motor spins down."""
    w = Work(folder)
    return motor(w, 1.0, 280, 130, 1800, 20, 0.05, 0.5)


@sound("garage2_bucket_water_splash.mp3")
def bucket_splash(folder):
    w = Work(folder)
    rnd = random.Random(81)
    burst = events(w(), 1.0, [(0.0, "noise", 0, 0, 0.6, 1.0), (0.05, "noise", 0, 0, 0.4, 0.6)], seed=82)
    burst = fx(burst, w(), "lowpass 5000 highpass 200")
    whump = synth(w(), 0.3, "sine 120:45", "fade l 0.005 0.3 0.28")
    drops = events(w(), 1.2, [(rnd.uniform(0.25, 1.0), "tone", f, f * 1.8, 0.03, rnd.uniform(0.3, 0.7))
                              for f in (rnd.uniform(900, 2500) for _ in range(14))])
    return mix(w(), [(burst, 0, 1.0), (whump, 0, 0.7), (drops, 0, 0.4)], 1.2)


@sound("garage2_oil_click.mp3")
def oil_click(folder):
    w = Work(folder)
    ping = events(w(), 0.2, [(0.0, "tone", 1250, 1200, 0.08, 0.6), (0.0, "tone", 2700, 2650, 0.05, 0.3)])
    return mix(w(), [(ping, 0, 1.0), (click(w, 0.02, 1500, tone=700), 0, 0.8), (thud(w, 300, 180, 0.1, 1500), 0, 0.5)], 0.2)


@sound("garage2_oil_spill.mp3")
def oil_spill(folder):
    w = Work(folder)
    # A comic splat: the gloop falls (in the band a phone speaker plays, over a little low
    # weight), the splash, and a bubbly bloop rising after it.
    glop = synth(w(), 0.7, "sine 700:330", "synth sine mix 1050:500 tremolo 11 60 fade q 0.02 0.7 0.4")
    weight = synth(w(), 0.5, "sine 160:80", "fade q 0.02 0.5 0.35")
    splat = fx(events(w(), 0.5, [(0.0, "noise", 0, 0, 0.25, 1.0)], seed=91), w(), "lowpass 2500 highpass 350")
    blorp = events(w(), 0.4, [(0.0, "tone", 420, 950, 0.12, 1.0), (0.14, "tone", 520, 1200, 0.09, 0.7)])
    return mix(w(), [(glop, 0, 0.9), (weight, 0, 0.2), (splat, 0.45, 0.8), (blorp, 0.55, 0.7)], 1.0)


@sound("garage2_wiper1.mp3")
def squeegee(folder):
    w = Work(folder)
    sq = synth(w(), 0.5, "sawtooth 820:1100", "tremolo 26 90 bandpass 1500 2q fade q 0.05 0.5 0.2")
    rub = swoosh(w, 0.5, 1500, 6000, colour="whitenoise", fade_in=0.1, fade_out=0.25)
    return mix(w(), [(sq, 0, 0.7), (rub, 0, 0.3)], 0.55)


# ---------------------------------------------------------------- the daily play-time limit

@sound("playtime_yawn.mp3")
def yawn(folder):
    """The car yawns: a voiced "aaah" that rises, holds and sinks, shaped by two open-vowel
    formants, with the breath under it."""
    w = Work(folder)
    up = synth(w(), 0.55, "sawtooth 190:270")
    hold = synth(w(), 0.35, "sawtooth 270:255")
    down = synth(w(), 0.8, "sawtooth 255:150")
    voice = soundlib.concat(w(), [up, hold, down])
    vowel = fx(voice, w(), "tremolo 5 15 equalizer 750 1.2q +12 equalizer 1200 1.5q +8 "
                           "sinc 300-3400 fade q 0.25 1.7 0.6")
    breath = swoosh(w, 1.7, 500, 2500, fade_in=0.3, fade_out=0.7)
    return mix(w(), [(vowel, 0, 1.0), (breath, 0, 0.25)], 1.75)


@sound("playtime_snore.mp3", cls="voice")
def snore(folder):
    """A soft, rattling snore in, then a little whistle out."""
    w = Work(folder)
    rattle = synth(w(), 0.9, "pinknoise synth sine amod 32", "sinc 300-1200 fade q 0.45 0.9 0.3")
    hum = synth(w(), 0.9, "sawtooth 110:125", "sinc 250-900 tremolo 32 80 fade q 0.45 0.9 0.3")
    whistle = synth(w(), 0.7, "sine 820:560", "fade q 0.1 0.7 0.35")
    out = swoosh(w, 0.7, 900, 3000, fade_in=0.1, fade_out=0.4)
    return mix(w(), [(rattle, 0, 0.8), (hum, 0, 0.5), (whistle, 1.0, 0.35), (out, 1.0, 0.3)], 1.75)


@sound("playtime_twinkle.mp3", cls="voice")
def twinkle(folder):
    """Four little bell pings going up (C, E, G, C) that ring out."""
    w = Work(folder)
    parts = []
    for i, f in enumerate((1047, 1319, 1568, 2093)):
        ping = synth(w(), 0.7, "sine %d" % f, "synth sine mix %d fade l 0.003 0.7 0.66" % (f * 2))
        parts.append((ping, 0.11 * i, 0.5))
    return mix(w(), parts, 1.1)
