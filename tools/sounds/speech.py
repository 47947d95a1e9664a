"""The spoken device names, by espeak-ng in one friendly voice.

One voice setting for all (a light female US English variant, slowed a little);
where a device has two files, the second take is said a little higher and more
excitedly, so the two do not sound like copies. Silence is trimmed from both ends."""

import os

import soundlib

VOICE = "en-us+f3"
SPEED_WPM = 135        # espeak's default is 175: slower for small children
BASE_PITCH = 58
AMPLITUDE = 120

# file name -> (text, take): take 1 is calm, take 2 is brighter and livelier.
NAMES = {
    "accelerator(gas pedal)-Gain_66-06.mp3": ("Accelerator, gas pedal.", 1),
    "accelerator(gas pedal)-Gain_67-05.mp3": ("Accelerator, gas pedal!", 2),
    "air vent-Gain_124-05.mp3": ("Air vent.", 1),
    "air vent-Gain_125-04.mp3": ("Air vent!", 2),
    "brake-Gain_126-05.mp3": ("Brake.", 1),
    "door handle-Gain_139-05.mp3": ("Door handle.", 1),
    "full beam (headlights)-Gain_156-04.mp3": ("Full beam headlights.", 1),
    "gear lever-Gain_157-06.mp3": ("Gear lever.", 1),
    "gear lever-Gain_158-04.mp3": ("Gear lever!", 2),
    "glovebox-Gain_159-04.mp3": ("Glove box.", 1),
    "glovebox-Gain_160-03.mp3": ("Glove box!", 2),
    "hazard lights-Gain_195-02.mp3": ("Hazard lights.", 1),
    "horn-Gain_196-04.mp3": ("Horn.", 1),
    "indicator-Gain_197-03.mp3": ("Indicator.", 1),
    "rear view mirror-Gain_203-04.mp3": ("Rear-view mirror.", 1),
    "rear view mirror-Gain_204-04.mp3": ("Rear-view mirror!", 2),
    "seering wheel-Gain_207-04.mp3": ("Steering wheel.", 1),
    "seering wheel-Gain_208-05.mp3": ("Steering wheel!", 2),
    "sunvisor-Gain_211-04.mp3": ("Sun visor.", 1),
    "windscreen wipers-Gain_215-04.mp3": ("Windscreen wipers.", 1),
}

# Take 2: higher pitch, wider pitch range, a touch slower.
TAKES = {1: (BASE_PITCH, 50, SPEED_WPM), 2: (BASE_PITCH + 12, 80, SPEED_WPM - 8)}

# Trim: anything below -45 dB at either end counts as silence.
TRIM = "silence 1 0.01 -45d reverse silence 1 0.01 -45d reverse"


def make(text, take):
    def recipe(work):
        pitch, pitch_range, speed = TAKES[take]
        raw = os.path.join(work, "raw.wav")
        ssml = '<speak><prosody range="%d">%s</prosody></speak>' % (pitch_range, text)
        soundlib.run(["espeak-ng", "-m", "-v", VOICE, "-s", str(speed), "-p", str(pitch),
                      "-a", str(AMPLITUDE), "-w", raw, ssml])
        out = os.path.join(work, "voice.wav")
        soundlib.sox(raw, *soundlib.wavfmt(1), out, "rate", "-v", soundlib.RATE,
                     *TRIM.split(), "highpass", "90", "equalizer", "3000", "1.5q", "2",
                     "fade", "q", "0.005", "reverse", "fade", "q", "0.02", "reverse")
        return out
    return recipe


RECIPES = {name: ("voice", make(text, take)) for name, (text, take) in NAMES.items()}
