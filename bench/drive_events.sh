#!/usr/bin/env bash
# Proof that a change to the drive changes nothing a player meets: runs a fixed set of scripted
# drives (bench/drive_events/*.txt, each at several seeds and window sizes) on two builds of the
# game and compares their event logs line by line, and the scene dumps the scripts take.
#   bench/drive_events.sh BASE_BIN NEW_BIN [OUT_DIR]
# Exit code 0 when every log and dump is identical.
set -u
base=$1
new=$2
out=${3:-$(mktemp -d)}
here=$(cd "$(dirname "$0")" && pwd)
runs=(
  "drive_long 1 1136x640" "drive_long 2 1136x640" "drive_long 3 2400x1080" "drive_long 4 1024x768"
  "drive_long 5 1136x640" "drive_long 6 1136x640"
  "devices 1 1136x640" "devices 2 1136x640" "devices 3 1136x640"
  "resize 1 1136x640" "resize 2 1136x640"
)
status=0
scripts=0
lines=0
for run in "${runs[@]}"; do
  read -r name seed size <<<"$run"
  for side in base new; do
    dir="$out/$side/$name-$seed-$size"
    mkdir -p "$dir"
    sed "s#OUT/#$dir/#g" "$here/drive_events/$name.txt" >"$dir/script.txt"
    bin=$base
    [ "$side" = new ] && bin=$new
    "$bin" --headless --script "$dir/script.txt" --events "$dir/events.jsonl" --seed "$seed" --size "$size" \
      2>"$dir/err.txt" || { echo "$side $run: exited $?: $(tail -3 "$dir/err.txt")"; status=1; }
  done
  b="$out/base/$name-$seed-$size"
  n="$out/new/$name-$seed-$size"
  scripts=$((scripts + 1))
  lines=$((lines + $(wc -l <"$b/events.jsonl")))
  if ! cmp -s "$b/events.jsonl" "$n/events.jsonl"; then
    echo "DIFFERENT events: $run"
    diff "$b/events.jsonl" "$n/events.jsonl" | head -5
    status=1
  fi
  for d in "$b"/dump_*.json; do
    [ -e "$d" ] || continue
    cmp -s "$d" "$n/$(basename "$d")" || { echo "DIFFERENT dump: $run $(basename "$d")"; status=1; }
  done
done
echo "$scripts runs, $lines event lines compared; $([ $status = 0 ] && echo identical || echo DIFFERENT)"
exit $status
