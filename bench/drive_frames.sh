#!/usr/bin/env bash
# Screenshots of a scripted drive (standing, driving, doors opened and closed, hazard lights,
# day and night) at three screen shapes, for comparing two builds pixel for pixel.
#   bench/drive_frames.sh EXE OUTDIR        writes OUTDIR/SIZE-NN.png
#   bench/drive_frames.sh --compare A B     compares two such folders (ImageMagick's compare)
set -u
if [ "${1:-}" = --compare ]; then
  a=$2 b=$3 bad=0 n=0
  for f in "$a"/*.png; do
    g="$b/$(basename "$f")"
    n=$((n + 1))
    diff=$(compare -metric AE "$f" "$g" null: 2>&1) || true
    if [ "$diff" != 0 ]; then echo "$(basename "$f"): $diff pixels differ"; bad=$((bad + 1)); fi
  done
  echo "$n screenshots compared, $bad differ"
  [ "$bad" = 0 ]
  exit
fi
exe=$1 out=$2
mkdir -p "$out"
script=$(mktemp)
trap 'rm -f "$script"' EXIT
for size in 1136x640 2400x1080 1024x768; do
  {
    echo "wait 6.5"
    echo "tap @play.png#1"
    echo "wait 1.5"
    echo "screenshot $out/$size-01.png"
    echo "tap @przycisk_start1.png"
    echo "wait 1"
    echo "down @pedalg1.png"
    echo "wait 5"
    echo "up"
    echo "wait 2"
    echo "screenshot $out/$size-02.png"
    # Doors: the left opens, then the right (the only closed handle left), then both close.
    echo "tap @klamka_zamknieta.png#1"
    echo "wait 1.5"
    echo "screenshot $out/$size-03.png"
    echo "tap @klamka_zamknieta.png#1"
    echo "wait 1.5"
    echo "screenshot $out/$size-04.png"
    echo "tap @klamka.png#1"
    echo "wait 1.5"
    echo "tap @klamka.png#1"
    echo "wait 1.5"
    echo "tap @przycisk_awaryjne.png"
    echo "wait 0.3"
    echo "screenshot $out/$size-05.png"
    # (the hazard lights stay on: the button's picture blinks, so it cannot be named for a tap)
    echo "wait 1"
    n=6
    # Through the day into the night, every 20 s of driving.
    for i in 1 2 3 4 5 6 7 8 9 10; do
      echo "wait 20"
      printf 'screenshot %s/%s-%02d.png\n' "$out" "$size" $n
      n=$((n + 1))
    done
    echo "tap @drazek_swiatla_uchwyt.png"
    echo "wait 1"
    printf 'screenshot %s/%s-%02d.png\n' "$out" "$size" $n; n=$((n + 1))
    echo "tap @klamka_zamknieta.png#1"
    echo "wait 1.5"
    printf 'screenshot %s/%s-%02d.png\n' "$out" "$size" $n; n=$((n + 1))
    echo "tap @klamka_zamknieta.png#1"
    echo "wait 1.5"
    printf 'screenshot %s/%s-%02d.png\n' "$out" "$size" $n; n=$((n + 1))
    echo "tap @klamka.png#1"
    echo "wait 1.5"
    echo "tap @klamka.png#1"
    echo "wait 1.5"
    printf 'screenshot %s/%s-%02d.png\n' "$out" "$size" $n; n=$((n + 1))
    echo "wait 0.3"
    printf 'screenshot %s/%s-%02d.png\n' "$out" "$size" $n; n=$((n + 1))
  } > "$script"
  "$exe" --headless --script "$script" --size "$size" --seed 3 || { echo "run failed at $size"; exit 1; }
done
ls "$out"/*.png | wc -l
