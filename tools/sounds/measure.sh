#!/bin/sh
# Measures every sound in assets/ and writes tools/sounds/LEVELS.md (lengths, peaks,
# RMS levels, loop seams). Needs ffmpeg and sox.
set -eu
exec python3 "$(cd "$(dirname "$0")" && pwd)/measure.py" "$@"
