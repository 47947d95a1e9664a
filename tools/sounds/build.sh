#!/bin/sh
# Regenerates the game's sounds into assets/: all of them, or only the named ones
# (e.g. tools/sounds/build.sh car_horn1.mp3 "brake-Gain_126-05.mp3").
# Needs sox with libsox-fmt-mp3, festival with festvox-us-slt-hts, festvox-italp16k, festvox-czech-dita,
# festvox-suopuhe-lj and festvox-ca-ona-hts (the spoken names), fluidsynth with fluid-soundfont-gm, lame, ffmpeg.
set -eu
exec python3 "$(cd "$(dirname "$0")" && pwd)/build.py" "$@"
