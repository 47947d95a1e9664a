#!/usr/bin/env bash
# A car-wash visit with the hand tools alone, end to end on three screen shapes: the sponge is
# dipped in the bucket and foams the car, the wiper wipes it clean, the oil can is flicked at
# it, and the sponge and wiper clean it again. The event log must show each step's sounds in
# that order, no input lock at the splash (the home button and the back key answer), and no machine run; the screenshots are
# kept in $TRB_SHOTS when it is set.
source "$(dirname "$0")/preamble.bash"

for size in 1136x640 2400x1080 1024x768; do
  # First the bay with its car standing, to find where the car and the tools are (the run ends
  # in the car wash after a screenshot, so its dirt layers outlive the screenshot's renderer).
  cat > "$work/look.txt" <<SCRIPT
wait 6.5
tap @play.png#3
wait 3
dump $work/dump.json
screenshot $work/bay.png
SCRIPT
  headless "$size: first run" --script "$work/look.txt" --size "$size"
  python3 - "$work/dump.json" "$work/visit.txt" "$work" <<'PY' || fail "$size: script"
import json, sys
dump = json.load(open(sys.argv[1]))
work = sys.argv[3]
car = next(n for n in dump['nodes'] if n['image'] == 'garaz2_samochod.png' and n['visible'])
unit = car['w'] / 900.0          # window pixels per design unit
x0, y0, w, h = car['x'], car['y'], car['w'], car['h']
lines = []
def wait(s): lines.append('wait %g' % s)
def move(x, y, pause=1 / 60):
    lines.append('move %d %d' % (round(x), round(y)))
    wait(pause)
def foam():
    lines.extend(['down @garaz2_gabka.png', 'move @garaz2_wiadro.png'])
    wait(1.1)
    for i in range(40):  # two seconds of rubbing across the doors
        move(x0 + w * (0.3 + 0.4 * (i % 8) / 7), y0 + h * 0.55, 0.05)
    lines.append('up')
    wait(1)
def wipe():
    lines.append('down @garaz2_wycieraczka.png')
    y = y0 - 40 * unit
    row = 0
    while y <= y0 + h + 60 * unit:
        xs = [x0 - 40 * unit + 15 * unit * k for k in range(int((w + 80 * unit) / (15 * unit)) + 1)]
        for x in (xs if row % 2 == 0 else reversed(xs)):
            move(x, y)
        y += 20 * unit
        row += 1
    lines.append('up')
    wait(1)
wait(6.5)
lines.append('tap @play.png#3')
wait(3)
foam()
lines.append('screenshot %s/foamed.png' % work)
wipe()
lines.append('screenshot %s/clean.png' % work)
wait(2)
# The oil can: a slow sway, then a flick of 40 design units in one move.
lines.append('down @garaz2_olej.png')
can = next(n for n in dump['nodes'] if n['image'] == 'garaz2_olej.png' and n['visible'])
cx, cy = can['x'] + can['w'] / 2, can['y'] + can['h'] / 2
for i in range(1, 6):
    move(cx + 3 * unit * i, cy + 5 * unit * i, 0.05)
move(cx + 55 * unit, cy + 25 * unit)
wait(0.6)
lines.append('screenshot %s/splash.png' % work)
wait(3)
lines.append('screenshot %s/oiled.png' % work)
foam()
wipe()
wait(1.5)
lines.append('screenshot %s/clean2.png' % work)
lines.append('key back')
wait(1)
open(sys.argv[2], 'w').write('\n'.join(lines) + '\n')
PY
  headless "$size: visit" --script "$work/visit.txt" --events "$work/events.jsonl" --size "$size"
  python3 - "$work/events.jsonl" "$size" <<'PY' || fail "$size: checks"
import json, sys
events = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
scenes = [e['name'] for e in events if e['type'] == 'scene']
assert scenes[-2:] == ['CarWashScene', 'MainScene'], scenes
wash_at = next(e['t'] for e in events if e['type'] == 'scene' and e['name'] == 'CarWashScene')
wash = [e for e in events if e['t'] >= wash_at - 0.01]
plays = [e['file'] for e in wash if e['type'] == 'effect.play']
for machine in ('garage2_washer_in.mp3', 'garage2_washer.mp3', 'garage2_washer_soaping.mp3'):
    assert machine not in plays, machine + ': the hand tools alone'
steps = {'garage2_bucket_water_splash.mp3': 'dip', 'garage2_sponge_bubble.mp3': 'foam',
         'garage2_wiper1.mp3': 'wipe', 'garage2_blink.mp3': 'clean',
         'garage2_oil_click.mp3': 'throw', 'garage2_oil_spill.mp3': 'splash'}
order = []
for f in plays:
    if f in steps and (not order or order[-1] != steps[f]):
        order.append(steps[f])
# The sponge squishes as it is taken, before its dip: that squish is not the foaming.
order = [s for i, s in enumerate(order) if not (s == 'foam' and i + 1 < len(order) and order[i + 1] == 'dip')]
want = ['dip', 'foam', 'wipe', 'clean', 'throw', 'splash', 'dip', 'foam', 'wipe', 'clean']
assert order == want, order
assert plays.count('garage2_sponge_bubble.mp3') >= 10, 'the wet sponge foams the car'
assert plays.count('garage2_blink.mp3') == 2, 'clean twice'
assert plays.count('garage2_horn.mp3') == 2, 'a toot at each clean, none for leaving: the oiled car stayed'
# The splash makes the toys wait, never the home button or the back key: no input lock.
spill = next(e['t'] for e in wash if e['type'] == 'effect.play' and e['file'] == 'garage2_oil_spill.mp3')
assert not [e for e in wash if e['type'] == 'input' and not e['enabled'] and e['t'] > spill - 0.1], 'no lock at the splash'
assert any(e['type'] == 'effect.stop_all' for e in wash[-6:]), 'back key stops the effects'
PY
  if [ -n "${TRB_SHOTS:-}" ]; then
    mkdir -p "$TRB_SHOTS"
    for shot in foamed clean splash oiled clean2; do cp "$work/$shot.png" "$TRB_SHOTS/$size-$shot.png"; done
  fi
done
echo "car wash hand tools: ok"
