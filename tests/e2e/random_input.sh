#!/usr/bin/env bash
# Seeded random input through the executable (random_input.py): ten runs of 10,000 lines each,
# on three window shapes, every one of which must end normally with the game still answering a
# touch (the probe's sound button opens the settings). The seeds are fixed, so a failure
# repeats; set TRB_RANDOM_SEED to try other ones.
source "$(dirname "$0")/preamble.bash"

base=${TRB_RANDOM_SEED:-11}
sizes=(1136x640 1024x768 2400x1080)
for i in $(seq 0 9); do
    seed=$((base + i))
    size=${sizes[$((i % 3))]}
    probe=$(python3 "$src/tests/e2e/random_input.py" "$seed" 10000 "$work/s.txt") || fail "seed $seed: no script"
    # A 1136 x 640 script's points land elsewhere on other shapes: that is more randomness.
    "$exe" --headless --script "$work/s.txt" --events "$work/ev.jsonl" --seed "$seed" --size "$size" \
        2>"$work/err.txt"
    rc=$?
    [ $rc -eq 0 ] || fail "seed $seed at $size: exit $rc: $(grep -v '^\[' "$work/err.txt" | tail -3)"
    python3 - "$work/ev.jsonl" "$probe" <<'PY' || { cp "$work/s.txt" "/tmp/trb-random-$seed.txt"; fail "seed $seed at $size: the game no longer answers a touch (script kept in /tmp/trb-random-$seed.txt)"; }
import json, sys
probe = float(sys.argv[2])
scenes = [e for e in map(json.loads, open(sys.argv[1])) if e["type"] == "scene"]
last = scenes[-1]
assert last["name"] == "SettingScene" and last["t"] >= probe - 0.01, (last, probe)
PY
done
echo "random input: ok"
