#!/bin/sh
# Measures every sound in assets/ and writes tools/sounds/LEVELS.md (lengths, peaks,
# RMS levels, loop seams, the spoken names' pace, pitch and loudness). Needs ffmpeg and sox;
# praat for the pitch ranges; git, pocketsphinx with pocketsphinx-en-us and festival for the
# listening scores (left out without pocketsphinx).
set -eu
exec python3 "$(cd "$(dirname "$0")" && pwd)/measure.py" "$@"
