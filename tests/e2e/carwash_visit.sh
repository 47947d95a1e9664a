#!/usr/bin/env bash
# A visit to the car wash end to end on three screen shapes: the menu's car-wash sign opens it,
# three cars one after the other are soaped and washed by the brush machine, each sparkles
# (its dirt gone by the dump's opaque pixels, sparkles all over it) and drives off and the next
# comes in; every touchable thing is a clear target at 4:3; the back key leaves with every
# effect stopped.
source "$(dirname "$0")/preamble.bash"

car='tap @garaz2_button1_off.png
wait 6.3
tap @garaz2_button2_off.png
wait 6.3'
for size in 1136x640 1280x640 1024x768; do
  cat > "$work/s.txt" <<SCRIPT
wait 6.5
tap @play.png#3
wait 3
dump $work/dump.json
$car
screenshot $work/clean.png
dump $work/clean.json
wait 11
$car
wait 11
$car
wait 2
key back
wait 1
SCRIPT
  headless "$size: run" --script "$work/s.txt" --events "$work/events.jsonl" --size "$size"
  python3 - "$work/events.jsonl" "$work/dump.json" "$size" "$work/clean.png" "$work/clean.json" <<'PY' || fail "$size: checks"
import json, os, sys
events = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
dump = json.load(open(sys.argv[2]))
w, h = (int(v) for v in sys.argv[3].split('x'))
scenes = [e['name'] for e in events if e['type'] == 'scene']
assert scenes[-2:] == ['CarWashScene', 'MainScene'], scenes
wash_at = next(e['t'] for e in events if e['type'] == 'scene' and e['name'] == 'CarWashScene')
wash = [e for e in events if e['t'] >= wash_at - 0.01]
plays = [e['file'] for e in wash if e['type'] == 'effect.play']
assert plays.count('garage2_blink.mp3') == 3, plays
assert plays.count('garage2_horn.mp3') == 5, 'a toot at each of three parties, two cars drove off before the visit ended'
assert plays.count('garage2_enter_car.mp3') == 5, 'three arrivals and two departures'
for s in ('garage2_washer_in.mp3', 'garage2_washer_soaping.mp3', 'garage2_washer.mp3', 'garage2_washer_out.mp3'):
    assert s in plays, s
# each car is found clean only after its washing run, never after soaping
order = [f for f in plays if f in ('garage2_washer_soaping.mp3', 'garage2_washer.mp3', 'garage2_blink.mp3')]
assert order == ['garage2_washer_soaping.mp3', 'garage2_washer.mp3', 'garage2_blink.mp3'] * 3, order
assert any(e['type'] == 'effect.stop_all' for e in wash[-6:]), 'back key stops the effects'
assert dump['scene'] == 'CarWashScene', dump['scene']
nodes = {}
for n in dump['nodes']:
    nodes.setdefault(n['image'], []).append(n)
touchable = ['btn_home.png', 'garaz2_button1_off.png', 'garaz2_button2_off.png', 'garaz2_gabka.png',
             'garaz2_scierka_wiszaca.png', 'garaz2_olej.png', 'garaz2_wiadro.png']
for image in touchable + ['garaz2_wycieraczka.png', 'garaz2_samochod.png']:
    assert image in nodes, image + ' missing'
    shown = [n for n in nodes[image] if n['visible']]
    assert shown, image + ' hidden'
    n = shown[-1]
    # on screen (the home button's picture has a few pixels of soft margin at the edge)
    assert n['x'] >= -8 and n['y'] >= -8 and n['x'] + n['w'] <= w + 8 and n['y'] + n['h'] <= h + 8, (image, n)
    if (w, h) == (1024, 768) and image in touchable:
        assert min(n['w'], n['h']) >= 48, (image, n['w'], n['h'])
assert os.path.getsize(sys.argv[4]) > 20000, 'the screenshot is a real picture'
# The dirt the car came in with (its layers' opaque pixels) is gone when it sparkles, and the
# party's sparkles are all over it.
clean = json.load(open(sys.argv[5]))
dirt_in = sum(n['opaque'] for n in dump['nodes'] if 'opaque' in n)
dirt_left = sum(n['opaque'] for n in clean['nodes'] if 'opaque' in n)
assert dirt_in > 100000 and dirt_left <= 0.02 * dirt_in, (dirt_in, dirt_left)
stars = [n for n in clean['nodes'] if (n['image'] or '').startswith('blysk2_') and n['visible']]
assert len(stars) >= 3, len(stars)
car = next(n for n in clean['nodes'] if n['image'] == 'garaz2_samochod.png')
xs = [n['x'] + n['w'] / 2 for n in stars]
assert max(xs) - min(xs) > 0.6 * car['w'], 'sparkles over the whole car'
PY
done
echo "car wash visit: ok"
