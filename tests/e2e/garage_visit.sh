#!/usr/bin/env bash
# A scripted visit to the garage on three screen shapes: the menu's garage sign opens it, the
# oil cap comes off, its bottle pulses and is poured into its reservoir, the cap pulses and is
# screwed back, the dipstick reads full, the bonnet goes down and up, and the home button
# leads back. The event log shows every sound in its order; the dump taken mid-pour shows the
# bottle tilted with its stream, and every cap and bottle a clear target on screen.
source "$(dirname "$0")/preamble.bash"

for size in 1136x640 2400x1080 1024x768; do
  w=${size%x*}
  h=${size#*x}
  # Window pixels of design points of the engine bay (the oil reservoir, the dipstick, the
  # open and the closed bonnet), by the game's own screen adaptation.
  read -r oil dip opened closed < <(python3 "$(dirname "$0")/design_px.py" "$w" "$h" 334,318 323,200 494,590 492,330)
  at() { echo "${1%,*} ${1#*,}"; }
  cat > "$work/s.txt" <<SCRIPT
wait 6.5
tap @play.png#2
wait 2.5
screenshot $work/start.png
dump $work/start.json
tap @plyn1_bush.png
wait 2.3
down @plyn1.png
wait 0.1
move $(at "$oil")
wait 0.1
up
wait 1.5
dump $work/pour.json
screenshot $work/pour.png
wait 3.6
down @plyn1_bush.png
wait 0.1
move $(at "$oil")
wait 0.1
up
wait 1.5
tap $(at "$dip")
wait 2.5
tap $(at "$opened")
wait 0.5
tap $(at "$closed")
wait 0.5
tap @btn_home.png
wait 1
SCRIPT
  headless "$size: run" --script "$work/s.txt" --events "$work/events.jsonl" --size "$size"
  python3 - "$work/events.jsonl" "$work/start.json" "$work/pour.json" "$size" <<'PY' || fail "$size: checks"
import json, sys
events = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
start, pour = json.load(open(sys.argv[2])), json.load(open(sys.argv[3]))
w, h = (int(v) for v in sys.argv[4].split('x'))
scenes = [e['name'] for e in events if e['type'] == 'scene']
assert scenes[-2:] == ['GarageScene', 'MainScene'], scenes
garage_at = next(e['t'] for e in events if e['type'] == 'scene' and e['name'] == 'GarageScene')
plays = [e['file'] for e in events if e['t'] >= garage_at and e['type'] == 'effect.play']
# Each pulse sound once or more, so only their first place in the order counts.
order = []
for f in plays:
    f = 'car_unscrew_cap.mp3' if f.startswith('car_unscrew_cap') else f
    if f not in order or f == 'car_unscrew_cap.mp3':
        order.append(f)
expected = ['car_unscrew_cap.mp3', 'car_put_cap_to_shelf.mp3', 'garage_bottle_pulse.mp3', 'car_core_out.mp3',
            'garage_cap_pulse.mp3', 'car_unscrew_cap.mp3', 'car_bonet.mp3', 'car_engine_flap_close.mp3',
            'car_engine_flap.mp3', 'common_menu_click.mp3']
assert order == expected, order
assert any(e['type'] == 'analytics' and e['event'] == 'GarageScene_appears' for e in events), 'no entry event'

def by_image(dump):
    nodes = {}
    for n in dump['nodes']:
        nodes.setdefault(n['image'], []).append(n)
    return nodes
nodes = by_image(start)
for i in range(1, 5):
    for image in (f'plyn{i}.png', f'plyn{i}_bush.png'):
        n = nodes[image][0]
        assert n['visible'], image + ' hidden'
        assert min(n['w'], n['h']) >= 48, f"{image} is {n['w']:.0f}x{n['h']:.0f} px"
        assert 0 <= n['x'] and n['x'] + n['w'] <= w and -8 <= n['y'] and n['y'] + n['h'] <= h + 8, image + ' off screen'
for image in ('SIL_SILNIK.png', 'bagnet1.png', 'maska_otwarta.png', 'btn_home.png'):
    assert nodes[image][0]['visible'], image
# Mid-pour: the oil bottle is tilted over its reservoir and its stream shows.
nodes = by_image(pour)
bottle = nodes['plyn1.png'][0]
assert abs(bottle['rotation'] + 120) < 0.5, bottle['rotation']
streams = [n for n in pour['nodes'] if (n['image'] or '').startswith('plyn_warstwa') and n['visible']]
assert len(streams) == 1 and streams[0]['parent'] == bottle['id'], streams
PY
done
echo "garage visit: ok"
