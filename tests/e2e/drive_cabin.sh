#!/usr/bin/env bash
# The cabin end to end on two screen shapes, through the window's own pixels: the wiper stalk
# dragged down to fast wiping, the hazard lights switched on, the glove box and the left window
# opened, and the duck taken and flicked out of the window. The event log must hold the wipers'
# sound, the hazard clicks every half second and the duck's squeak, and the last dump no duck.
source "$(dirname "$0")/preamble.bash"

for size in 1136x640 2400x1080; do
  printf 'wait 6.5\ntap @play.png#1\nwait 1.5\ndump %s\n' "$work/first.json" > "$work/first.txt"
  headless "$size: first run" --script "$work/first.txt" --size "$size"
  python3 - "$work/first.json" "$size" > "$work/s.txt" <<'PY' || fail "$size: script"
import json, sys
nodes = {}
for n in json.load(open(sys.argv[1]))['nodes']:
    nodes.setdefault(n['image'], []).append(n)
h = int(sys.argv[2].split('x')[1])
def centre(image, i=0):
    n = nodes[image][i]
    return int(n['x'] + n['w'] / 2), int(n['y'] + n['h'] / 2)
step = max(1, round(5 * h / 640))  # about 5 design units a move
print('wait 6.5\ntap @play.png#1\nwait 1.5')
x, y = centre('drazek_wycieraczki_uchwyt.png')
print(f'down {x} {y}')
for k in range(1, 9):
    print(f'move {x} {y + k * step}\nwait 0.02')
print('up\ntap @przycisk_awaryjne.png\ntap @schowek_klapa0.png')
# The left door's window button is the first of the two.
x, y = centre('przycisk_do_szyb1.png', 0)
print(f'tap {x} {y}\nwait 3')
x, y = centre('kaczuszka1.png')
print(f'down {x} {y}')
for k in range(1, 6):
    print(f'move {x - k * step} {y}\nwait 0.02')
# One quick sideways move: the flick.
print(f'move {x - 5 * step - 10 * step} {y}\nwait 1\nup\nwait 1')
print('dump ' + sys.argv[1].replace('first', 'last'))
PY
  headless "$size: run" --script "$work/s.txt" --events "$work/events.jsonl" --size "$size"
  python3 - "$work/events.jsonl" "$work/last.json" <<'PY' || fail "$size: checks"
import json, sys
events = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
drive_at = next(e['t'] for e in events if e['type'] == 'scene' and e['name'] == 'TestDriveScene')
plays = [(e['t'], e['file']) for e in events if e['type'] == 'effect.play' and e['t'] >= drive_at]
files = [f for _, f in plays]
assert 'car_wipers_slow.mp3' in files or 'car_wipers_slow2.mp3' in files, 'no wiper sound'
assert 'hazard lights-Gain_195-02.mp3' in files or 'windscreen wipers-Gain_215-04.mp3' in files, 'no name spoken'
clicks = [t for t, f in plays if f == 'common_menu_click.mp3']
assert len(clicks) >= 8, f'{len(clicks)} hazard clicks'
gaps = [b - a for a, b in zip(clicks, clicks[1:])]
assert all(abs(g - 0.5) < 0.03 for g in gaps), gaps
assert 'car_duck.mp3' in files, 'the duck never squeaked'
dump = json.load(open(sys.argv[2]))
ducks = [n for n in dump['nodes'] if (n['image'] or '').startswith('kaczuszka')]
assert not ducks, 'the duck is still in the car'
wipers = [n for n in dump['nodes'] if n['image'] == 'wycieraczka.png']
assert any(n['actions'] > 0 for n in wipers), 'the wipers stand still'
PY
done
echo "drive cabin: ok"
