#!/usr/bin/env bash
# The drive end to end on five screen shapes (from 4:3 to 2.2:1): the menu's drive sign opens it, the menu
# music pauses, the cockpit fills the lower part of the frame with every device a clear
# target, the windscreen sits in the upper half, and the back key brings the music back with
# every effect stopped.
source "$(dirname "$0")/preamble.bash"

for size in 1136x640 1280x640 1136x852 1024x768 2400x1080; do
  # The drive is left by the back key on the first shape and by the home button on the others.
  if [ "$size" = 1136x640 ]; then leave="key back"; else leave="tap @btn_home.png"; fi
  cat > "$work/s.txt" <<SCRIPT
wait 6.5
tap @play.png#1
wait 1.5
screenshot $work/shot.png
dump $work/dump.json
tap @przycisk_awaryjne.png
wait 0.5
$leave
wait 1
SCRIPT
  headless "$size: run" --script "$work/s.txt" --events "$work/events.jsonl" --size "$size"
  python3 - "$work/events.jsonl" "$work/dump.json" "$size" <<'PY' || fail "$size: checks"
import json, sys
events = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
dump = json.load(open(sys.argv[2]))
w, h = (int(v) for v in sys.argv[3].split('x'))
scenes = [e['name'] for e in events if e['type'] == 'scene']
assert scenes[-2:] == ['TestDriveScene', 'MainScene'], scenes
assert dump['scene'] == 'TestDriveScene', dump['scene']
drive_at = next(e['t'] for e in events if e['type'] == 'scene' and e['name'] == 'TestDriveScene')
types = [e['type'] for e in events if e['t'] >= drive_at - 0.5]
assert 'music.pause' in types, 'music not paused on entry'
stop = types.index('effect.stop_all')
assert 'music.resume' in types[stop:], 'music not resumed on leaving'
# A tap on the hazard button reaches it through the window's mapping and speaks its name.
drive = [e for e in events if e['t'] >= drive_at]
plays = [e.get('file') for e in drive if e['type'] == 'effect.play']
assert 'hazard lights-Gain_195-02.mp3' in plays, plays
# After every effect stopped, only the home button's click may sound.
last_stop = max(i for i, e in enumerate(drive) if e['type'] == 'effect.stop_all')
after = [e.get('file') for e in drive[last_stop:] if e['type'] == 'effect.play']
assert after == ([] if w == 1136 and h == 640 else ['common_menu_click.mp3']), after
nodes = {}
for n in dump['nodes']:
    nodes.setdefault(n['image'], []).append(n)
devices = ['przycisk_start1.png', 'pedalg1.png', 'pedal_h1.png', 'kierownica.png', 'kierownica_klakson1.png',
           'biegi0.png', 'radio_pokretlo.png', 'przycisk_awaryjne.png', 'klamka_zamknieta.png',
           'przycisk_do_szyb1.png', 'wentylacja_galka.png', 'schowek_klapa0.png', 'lusterko_wewn.png',
           'swiatelko.png', 'klapka_od_slonca.png', 'drazek_swiatla_uchwyt.png', 'drazek_kierunek_uchwyt.png',
           'drazek_wycieraczki_uchwyt.png', 'dorovixBaum2.png', 'przycisk_do_szyb_1.png', 'btn_home.png', 'haczyk.png']
for image in devices:
    assert image in nodes, image + ' missing'
    for n in nodes[image]:
        assert n['visible'], image + ' hidden'
        assert min(n['w'], n['h']) >= 48, f"{image} is {n['w']:.0f}x{n['h']:.0f} px"
        # (a picture may stand a few pixels over an edge: the home button's over the left one,
        # the freshener's hook, screwed to the roof, over the top one)
        assert -4 <= n['x'] and n['x'] + n['w'] <= w + 4 and -4 <= n['y'] and n['y'] + n['h'] <= h + 4, \
            image + ' off screen'
seats = nodes['fotele.png'][0]
assert seats['y'] + seats['h'] >= 0.9 * h, 'the cockpit does not reach the bottom of the frame'
glass = nodes['szyba_prz.png'][0]
assert glass['y'] + glass['h'] <= 0.6 * h, 'windscreen not in the upper part'
road = nodes['droga.png'][0]
assert glass['y'] < road['y'] < glass['y'] + glass['h'], 'horizon not behind the windscreen'
PY
done
echo "drive cockpit: ok"
