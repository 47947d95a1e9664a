"""The spoken device names, by festival with the HTS voice cmu_us_slt_arctic_hts.

One friendly voice for all (a natural US English female voice, slowed a little). The words
are the ones a small child knows while still naming the thing. Where a device has two
files, the second take is said a little higher and livelier, so the two do not sound like
copies. Silence is trimmed from both ends; the names sit a few dB under the effects they
come with (level class "voice")."""

import os

import soundlib

VOICE = "(voice_cmu_us_slt_arctic_hts)"
# Slower than festival's own timing (sox tempo, which keeps the pitch): clearer words for
# small children.
TEMPO = {1: 0.84, 2: 0.9}
# Take 2 is raised a little (cents) and sounds brighter.
PITCH_CENTS = {1: 0, 2: 160}

# file name -> (text, take)
NAMES = {
    "accelerator(gas pedal)-Gain_66-06.mp3": ("Gas pedal!", 1),
    "accelerator(gas pedal)-Gain_67-05.mp3": ("Gas pedal!", 2),
    "air vent-Gain_124-05.mp3": ("Air vent!", 1),
    "air vent-Gain_125-04.mp3": ("Air vent!", 2),
    "brake-Gain_126-05.mp3": ("Brake!", 1),
    "door handle-Gain_139-05.mp3": ("Door handle!", 1),
    "full beam (headlights)-Gain_156-04.mp3": ("Lights!", 1),
    "gear lever-Gain_157-06.mp3": ("Gear stick!", 1),
    "gear lever-Gain_158-04.mp3": ("Gear stick!", 2),
    "glovebox-Gain_159-04.mp3": ("Glove box!", 1),
    "glovebox-Gain_160-03.mp3": ("Glove box!", 2),
    "hazard lights-Gain_195-02.mp3": ("Flashing lights!", 1),
    "horn-Gain_196-04.mp3": ("Horn!", 1),
    "indicator-Gain_197-03.mp3": ("Blinker!", 1),
    "rear view mirror-Gain_203-04.mp3": ("Mirror!", 1),
    "rear view mirror-Gain_204-04.mp3": ("Mirror!", 2),
    "seering wheel-Gain_207-04.mp3": ("Steering wheel!", 1),
    "seering wheel-Gain_208-05.mp3": ("Steering wheel!", 2),
    "sunvisor-Gain_211-04.mp3": ("Sun visor!", 1),
    "windscreen wipers-Gain_215-04.mp3": ("Wipers!", 1),
}

# Trim: anything below -45 dB at either end counts as silence.
TRIM = "silence 1 0.01 -45d reverse silence 1 0.01 -45d reverse"


def make(text, take):
    def recipe(work):
        txt = os.path.join(work, "name.txt")
        with open(txt, "w") as f:
            f.write(text + "\n")
        raw = os.path.join(work, "raw.wav")
        soundlib.run(["text2wave", "-eval", VOICE, txt, "-o", raw])
        out = os.path.join(work, "voice.wav")
        pitch = ["pitch", str(PITCH_CENTS[take])] if PITCH_CENTS[take] else []
        # A lift around 2.5 kHz and a cut below the voice's fundamental help a phone speaker.
        soundlib.sox(raw, *soundlib.wavfmt(1), out, "rate", "-v", soundlib.RATE, *TRIM.split(),
                     "tempo", "-s", str(TEMPO[take]), *pitch,
                     "highpass", "230", "equalizer", "2500", "1.2q", "4",
                     "fade", "q", "0.005", "reverse", "fade", "q", "0.02", "reverse")
        return out
    return recipe


RECIPES = {name: ("voice", make(text, take)) for name, (text, take) in NAMES.items()}
