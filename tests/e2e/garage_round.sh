#!/usr/bin/env bash
# A whole round in the garage on three screen shapes: each of the four fluids in turn, the cap
# off, its pulsing bottle first taken and put back (it pulses again), then poured, the cap
# back on; after the fourth the engine comes alive. The event log shows the guidance never
# stopping and the finish; a screenshot shows the party (TRB_SHOTS=DIR keeps them).
source "$(dirname "$0")/preamble.bash"

for size in 1136x640 2400x1080 1024x768; do
  w=${size%x*}
  h=${size#*x}
  # Window pixels of the four reservoirs, and of a bare spot of the bay (to put things back).
  read -r r1 r2 r3 r4 bare < <(python3 "$(dirname "$0")/design_px.py" "$w" "$h" 334,318 797,153 850,473 561,75 200,200)
  at() { echo "${1%,*} ${1#*,}"; }
  {
    echo "wait 6.5"
    echo "tap @play.png#2"
    echo "wait 2.5"
    i=0
    for r in "$r1" "$r2" "$r3" "$r4"; do
      i=$((i + 1))
      cat <<SCRIPT
tap @plyn${i}_bush.png
wait 2.3
down @plyn${i}.png
wait 0.1
move $(at "$bare")
wait 0.1
up
wait 1.2
down @plyn${i}.png
wait 0.1
move $(at "$r")
wait 0.1
up
wait 5.2
down @plyn${i}_bush.png
wait 0.1
move $(at "$r")
wait 0.1
up
wait 1.5
SCRIPT
    done
    echo "wait 0.5"
    echo "screenshot $work/party.png"
    echo "dump $work/party.json"
    echo "wait 3"
    echo "tap @btn_home.png"
    echo "wait 1"
  } > "$work/s.txt"
  headless "$size: run" --script "$work/s.txt" --events "$work/events.jsonl" --size "$size"
  python3 - "$work/events.jsonl" "$work/party.json" <<'PY' || fail "$size: checks"
import json, sys
events = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
party = json.load(open(sys.argv[2]))
garage_at = next(e['t'] for e in events if e['type'] == 'scene' and e['name'] == 'GarageScene')
plays = [(e['t'], e['file']) for e in events if e['t'] >= garage_at and e['type'] == 'effect.play']
files = [f for _, f in plays]
assert files.count('car_core_out.mp3') == 4, 'four pours'
assert files.count('car_engine_start.mp3') == 1, 'the engine comes alive once, after the fourth'
start = next(t for t, f in plays if f == 'car_engine_start.mp3')
last_pour = max(t for t, f in plays if f == 'car_core_out.mp3')
assert start > last_pour, 'not before the last fluid'
assert 'garage2_blink.mp3' in [f for t, f in plays if abs(t - start) < 0.05], 'a happy sound with it'
# Guidance: the bottle pulses when its cap lands on the shelf, and again once it has been
# taken and put back (before it is poured); the cap pulses once its fluid is in.
pulses = [(t, f) for t, f in plays if f in ('garage_bottle_pulse.mp3', 'garage_cap_pulse.mp3')]
offs = [t for t, f in plays if f == 'car_put_cap_to_shelf.mp3']
pours = [t for t, f in plays if f == 'car_core_out.mp3']
assert len(offs) == 4, offs
for off, pour in zip(offs, pours):
    assert any(f == 'garage_bottle_pulse.mp3' and abs(t - off) < 0.05 for t, f in pulses), ('no pulse at', off)
    drop = pour - 1.0
    assert any(f == 'garage_bottle_pulse.mp3' and off + 0.7 < t < drop for t, f in pulses), ('put back: nothing pulses', off)
    assert any(f == 'garage_cap_pulse.mp3' and pour < t < pour + 4.5 for t, f in pulses), ('no cap pulse after', pour)
stars = [n for n in party['nodes'] if (n['image'] or '').startswith('blysk2_') and n['visible']]
assert len(stars) >= 4, 'stars over the bay'
PY
  if [ -n "${TRB_SHOTS:-}" ]; then
    mkdir -p "$TRB_SHOTS"
    cp "$work/party.png" "$TRB_SHOTS/$size-garage-party.png"
  fi
done
echo "garage round: ok"
