#!/usr/bin/env bash
# Start-up time and resident memory of the game in a real window, each beside a bare SDL window
# (bench's bare_window: the same hints, renderer and size, one frame presented) started in the
# same run, the two alternating run by run.
#   DISPLAY=:N bench/startup_memory.sh BUILD_DIR [RUNS]
# Per run: start to first frame (wall clock from just before exec to the first present, which
# both programs print with TRB_REPORT_FIRST_FRAME set) and VmRSS from /proc/PID/status once the
# window is idle; for the game, in the menu (after the intro), then in the drive (tap on the
# drive sign) or, on every other run, in the car wash (tap on its sign), five seconds after the
# game's analytics log says the scene appeared: each scene is reached
# from a fresh start, so one scene's leftovers do not count towards another's. Prints every run
# and the medians. On a machine without a GPU, Xvfb draws through Mesa's software rasteriser,
# whose textures live in the process's memory too.
set -u
build=$1 runs=${2:-5}
: "${DISPLAY:?set DISPLAY to an X display (e.g. Xvfb :29 -screen 0 1280x800x24 &)}"
game=$build/host/tiny-road-buddy bare=$build/bench/bare_window
out=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$out"' EXIT
now() { date +%s.%N; }
rss() { awk '/^VmRSS/ {print $2 / 1024}' "/proc/$1/status"; }
# Waits (up to 20 s) for the first-frame line in FILE and prints milliseconds since T0.
first_frame_ms() {
    local file=$1 t0=$2 i
    for ((i = 0; i < 400; ++i)); do
        if grep -q '^first-frame ' "$file"; then
            awk -v t0="$t0" '/^first-frame / {printf "%.0f\n", ($2 - t0) * 1000; exit}' "$file"
            return
        fi
        sleep 0.05
    done
    echo nan
}
# Window pixels of the menu's drive and car wash signs at 1136 x 640.
drive_x=843 drive_y=177 wash_x=713 wash_y=443
# Taps window pixel X Y until the game's analytics log (in DATA) says SCENE appeared (a tap
# during the menu's entrance may be lost), then lets the scene settle.
enter() {
    local win=$1 data=$2 x=$3 y=$4 scene=$5 try i
    for ((try = 0; try < 3; ++try)); do
        xdotool mousemove --window "$win" "$x" "$y" click 1
        for ((i = 0; i < 40; ++i)); do
            grep -q "\"${scene}_appears\"" "$data/analytics.jsonl" 2>/dev/null && { sleep 5; return; }
            sleep 0.1
        done
    done
    echo "warning: $scene did not appear" >&2
}
declare -a bare_ff bare_rss game_ff menu_rss drive_rss wash_rss
for ((r = 0; r < runs; ++r)); do
    for which in bare game; do
        log=$out/$which.$r.log
        if [ "$which" = bare ]; then
            t0=$(now)
            TRB_REPORT_FIRST_FRAME=1 "$bare" 1136 640 2>"$log" >/dev/null &
            pid=$!
            bare_ff+=("$(first_frame_ms "$log" "$t0")")
            sleep 2
            bare_rss+=("$(rss "$pid")")
        else
            data=$(mktemp -d -p "$out")
            t0=$(now)
            TRB_REPORT_FIRST_FRAME=1 "$game" --windowed --size 1136x640 --data-dir "$data" 2>"$log" >/dev/null &
            pid=$!
            game_ff+=("$(first_frame_ms "$log" "$t0")")
            sleep 9  # the intro, then the menu settles
            menu_rss+=("$(rss "$pid")")
            win=$(xdotool search --sync --onlyvisible --pid "$pid" | head -1)
            if ((r % 2 == 0)); then
                enter "$win" "$data" "$drive_x" "$drive_y" DriveScene
                drive_rss+=("$(rss "$pid")")
            else
                enter "$win" "$data" "$wash_x" "$wash_y" CarWashScene
                wash_rss+=("$(rss "$pid")")
            fi
        fi
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        pid=
    done
    echo "run $r: bare ${bare_ff[r]} ms ${bare_rss[r]} MB; game ${game_ff[r]} ms, menu ${menu_rss[r]} MB" \
         "$( ((r % 2 == 0)) && echo "drive ${drive_rss[-1]}" || echo "car wash ${wash_rss[-1]}") MB"
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR] = $1} END {if (NR == 0) print "-"; else if (NR % 2) print a[(NR + 1) / 2]; else print (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
bff=$(median "${bare_ff[@]}") gff=$(median "${game_ff[@]}")
echo "first frame: game $gff ms, bare window $bff ms, ratio $(awk -v a="$gff" -v b="$bff" 'BEGIN {printf "%.2f", a / b}')"
echo "resident: bare window $(median "${bare_rss[@]}") MB; menu $(median "${menu_rss[@]}") MB," \
     "drive $(median "${drive_rss[@]}") MB, car wash $(median "${wash_rss[@]}") MB"
