#!/usr/bin/env bash
# CPU the game costs in a real window while it drives: starts it on an X display (Xvfb on a
# machine without a GPU draws through Mesa's software rasteriser), taps the menu's drive
# sign, starts the engine, holds the gas pedal, then reads the process's CPU time over
# SECONDS of cruising from /proc and prints it as per cent of one core.
#   DISPLAY=:N bench/window_cpu.sh EXE [SECONDS]
set -u
exe=$1 seconds=${2:-20}
: "${DISPLAY:?set DISPLAY to an X display (e.g. Xvfb :29 &)}"
data=$(mktemp -d)
"$exe" --windowed --size 1136x640 --data-dir "$data" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$data"' EXIT
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
sleep 8  # start-up and the intro
win=$(xdotool search --sync --onlyvisible --pid "$pid" | head -1)
# Window pixels of the drive sign, the start button and the gas pedal at 1136 x 640.
xdotool mousemove --window "$win" 843 177 click 1
sleep 2
xdotool mousemove --window "$win" 545 471 click 1
sleep 1
xdotool mousemove --window "$win" 422 478 mousedown 1
sleep 5
xdotool mouseup 1
sleep 2
t0=$(ticks)
sleep "$seconds"
t1=$(ticks)
hz=$(getconf CLK_TCK)
awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "cpu %.1f %% of a core\n", (b - a) / hz / s * 100 }'
