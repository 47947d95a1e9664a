#!/usr/bin/env bash
# A day with a one-minute play-time limit (stored in the settings file, as a parent's longer
# list could store it) on three screen shapes: the drive opens, the car yawns at once (the last
# minute has begun), a minute later the drive dims under the lullaby and the sleeping-car screen
# follows; touches there snore and twinkle and lead nowhere; the parents' gate, held, opens the
# panel. The event log has the warning and the end with the minutes counted and the analytics
# line; the settings file keeps the minute counted and its day. A second run on the same data
# folder goes straight to the sleeping car from the menu's drive sign.
source "$(dirname "$0")/preamble.bash"

for size in 1136x640 2400x1080 1024x768; do
  data="$work/data-$size"
  mkdir -p "$data"
  cat > "$data/settings.xml" <<'XML'
<?xml version="1.0"?>
<settings>
  <int key="playTimeLimit" value="1" />
</settings>
XML
  cat > "$work/s.txt" <<SCRIPT
wait 6.5
tap @play.png#1
wait 1.5
screenshot $work/warning-$size.png
dump $work/warning.json
wait 58.6
wait 2
screenshot $work/end-$size.png
dump $work/end.json
wait 4
screenshot $work/sleep-$size.png
dump $work/sleep.json
tap @sleep_car.png
wait 0.5
tap @sleep_moon.png
wait 0.5
key back
tap @for_parents.png
wait 1
down @for_parents.png
wait 1
up
wait 0.5
screenshot $work/panel-$size.png
dump $work/panel.json
SCRIPT
  headless "$size: run" --script "$work/s.txt" --events "$work/events.jsonl" --size "$size" --data-dir "$data"
  python3 - "$work" "$size" "$data/settings.xml" <<'PY' || fail "$size: checks"
import json, struct, sys
work, size, settings = sys.argv[1], sys.argv[2], sys.argv[3]
events = [json.loads(l) for l in open(work + '/events.jsonl') if l.strip()]
scenes = [e['name'] for e in events if e['type'] == 'scene']
assert scenes == ['LoadingScreen', 'MainScene', 'TestDriveScene', 'SleepScene'], scenes
t = {e['name']: e['t'] for e in events if e['type'] == 'scene'}
states = [e for e in events if e['type'] == 'playtime']
assert [e['state'] for e in states] == ['warning', 'over'], states
warning, over = states
assert warning['minutes'] == 0 and warning['limit'] == 1, warning
assert over['minutes'] == 1 and over['seconds'] == 60 and over['limit'] == 1, over
# The count begins once the drive's fade (0.4 s) is over, and ends a minute later.
assert abs(warning['t'] - t['TestDriveScene'] - 0.4) < 0.05, warning
assert abs(over['t'] - warning['t'] - 60) < 0.05, (warning, over)
assert any(e['type'] == 'analytics' and e['event'] == 'PlayTime_over' and e['screen'] == 'TestDriveScene'
           for e in events), 'no analytics line'
plays = [(e['t'], e['file']) for e in events if e['type'] == 'effect.play']
assert any(f == 'playtime_yawn.mp3' and abs(at - warning['t']) < 0.05 for at, f in plays), 'no yawn'
assert any(f == 'playtime_lullaby.mp3' and abs(at - over['t']) < 0.05 for at, f in plays), 'no lullaby'
after = [f for at, f in plays if at > t['SleepScene']]
assert 'playtime_snore.mp3' in after and 'playtime_twinkle.mp3' in after, after

def visible(dump, image):
    return [n for n in json.load(open(work + '/' + dump))['nodes'] if n['image'] == image and n['visible']]
w, h = (int(v) for v in size.split('x'))
yawn = visible('warning.json', 'playtime_yawn.png')
assert yawn and yawn[0]['w'] > 150, 'the yawning car is not on screen'
end = json.load(open(work + '/end.json'))
assert end['scene'] == 'TestDriveScene', end['scene']
assert any(n['image'] is None and n['opacity'] > 150 and n['w'] >= w - 1 and n['h'] >= h - 1 for n in end['nodes']), \
    'the drive is not dimmed'
for image in ('sleep_car.png', 'sleep_moon.png', 'for_parents.png'):
    n = visible('sleep.json', image)
    assert n, image
    assert n[0]['x'] >= -1 and n[0]['x'] + n[0]['w'] <= w + 1 and n[0]['y'] >= -1 and n[0]['y'] + n[0]['h'] <= h + 1, image
for image in ('playtime_more.png', 'playtime_choice.png', 'x_v1.png'):
    assert visible('panel.json', image), image + ' not on the panel'
for shot in ('warning', 'end', 'sleep', 'panel'):
    with open(f'{work}/{shot}-{size}.png', 'rb') as f:
        head = f.read(24)
    assert struct.unpack('>II', head[16:24]) == (w, h), shot
text = open(settings).read()
assert '<int key="playTimeToday" value="60" />' in text, text
assert '<int key="playTimeLimit" value="1" />' in text, text
PY
  # The next launch the same day: the drive sign finds the car asleep.
  cat > "$work/s2.txt" <<'SCRIPT'
wait 6.5
tap @play.png#1
wait 1.5
SCRIPT
  headless "$size: second run" --script "$work/s2.txt" --events "$work/events2.jsonl" --size "$size" --data-dir "$data"
  grep -q '"type":"scene","name":"SleepScene"' "$work/events2.jsonl" || fail "$size: the second run played on"
  if grep -q '"name":"TestDriveScene"' "$work/events2.jsonl"; then fail "$size: the drive opened again"; fi
done
echo "play-time session: ok"
