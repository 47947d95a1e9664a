#!/usr/bin/env bash
# The car radio over a five-minute scripted drive, read from the event log: it comes on by
# itself 2 s in (never on latin), each channel rings its clips one every 10 s in order, a tap
# on the panel tunes with the searching noise and the next channel 1.5 s later (a second tap
# during the search skips a channel), the knob switches it off (silent at once, nothing until
# it is switched on again) and on, every radio sound is an effect, and leaving stops it all.
# Along the way a door opens and closes and a window goes down and up.
source "$(dirname "$0")/preamble.bash"

# The panel's face, right of the knob, in window pixels at 1136 x 640.
panel="tap 640 315"
cat > "$work/s.txt" <<SCRIPT
wait 6.5
tap @play.png#1
wait 4
tap @przycisk_start1.png
wait 2.5
down @pedalg1.png
wait 4
up
wait 30
tap @klamka_zamknieta.png#1
wait 2
tap @przycisk_do_szyb2.1.png
wait 3.5
tap @przycisk_do_szyb2.0.png
wait 3.5
tap @klamka.png
wait 20
$panel
wait 45
$panel
wait 0.5
$panel
wait 40
tap @radio_pokretlo.png
wait 20
tap @radio_pokretlo.png
wait 60
$panel
wait 70
key back
wait 10
SCRIPT
headless "run" --script "$work/s.txt" --events "$work/events.jsonl" --size 1136x640 --seed 3
python3 - "$work/events.jsonl" <<'PY' || fail "checks"
import json, re, sys
events = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
drive_at = next(e['t'] for e in events if e['type'] == 'scene' and e['name'] == 'TestDriveScene')
left_at = next(e['t'] for e in events if e['type'] == 'scene' and e['name'] == 'MainScene' and e['t'] > drive_at)
drive = [e for e in events if drive_at <= e['t']]
GENRES = ['latin', 'rock', 'classic', 'mc']
clip = re.compile(r'car_radio_(latin|rock|classic|mc)([1-6])\.mp3$')
plays = [e for e in drive if e['type'] == 'effect.play' and e['file'].startswith('car_radio')]
assert left_at - drive_at >= 300, f'the drive lasted only {left_at - drive_at:.0f} s'

# Split the radio's life at its searches and its off and on: each stretch is one channel's ring.
searches = [e['t'] for e in plays if e['file'] == 'car_radio_searching.mp3']
assert len(searches) == 4, searches
clips = [(e['t'], clip.match(e['file'])) for e in plays if clip.match(e['file'])]
first_t, first = clips[0]
assert abs(first_t - drive_at - 2) < 0.1, f'first clip {first_t - drive_at:.2f} s after the start'
assert first.group(1) != 'latin', 'started on latin'
assert int(first.group(2)) <= 5, 'started at part 6'

# The radio is off from the first knob tap to the second: find them by the gap in the clips.
gaps = [(clips[i + 1][0] - clips[i][0], i) for i in range(len(clips) - 1)]
stretches, start = [], 0
for gap, i in gaps:
    if gap > 10.05 or any(clips[i][0] < s < clips[i + 1][0] for s in searches):
        stretches.append(clips[start:i + 1])
        start = i + 1
stretches.append(clips[start:])
for s in stretches:
    genre = s[0][1].group(1)
    for (t0, a), (t1, b) in zip(s, s[1:]):
        assert b.group(1) == genre, f'{b.group(0)} in a {genre} stretch'
        assert abs(t1 - t0 - 10) < 0.05, f'{b.group(0)} came {t1 - t0:.2f} s after {a.group(0)}'
        assert int(b.group(2)) == int(a.group(2)) % 6 + 1, f'{b.group(0)} after {a.group(0)}'

# Tuning: each search comes at a tap; the next channel's first clip 1.5 s after the last search
# of a run (a tap during a search skips a channel).
order = [s[0][1].group(1) for s in stretches]
assert order[1] == GENRES[(GENRES.index(order[0]) + 1) % 4], order
assert order[2] == GENRES[(GENRES.index(order[1]) + 2) % 4], ('the skipped channel played', order)
assert abs(stretches[1][0][0] - searches[0] - 1.5) < 0.05
assert abs(stretches[2][0][0] - searches[2] - 1.5) < 0.05
assert stretches[2][0][0] > searches[2] > searches[1] > stretches[1][-1][0]
assert order[4] == GENRES[(GENRES.index(order[3]) + 1) % 4], order

# Off: between stretches 3 and 4 the radio is silent; its last clip is stopped at the off tap.
off_gap = stretches[3][0][0] - stretches[2][-1][0]
assert 20 < off_gap < 40, off_gap
last_id = next(e['id'] for e in plays if e['t'] == stretches[2][-1][0])
stops = [e for e in drive if e['type'] == 'effect.stop' and e['id'] == last_id and e['stopped']]
assert stops and stops[0]['t'] < stretches[2][-1][0] + 10, 'the clip was not stopped when the radio went off'
assert order[3] != 'latin', 'switched on at latin'

# Every radio sound is an effect; the menu music stays paused until the drive is left.
assert not [e for e in drive if e['type'] in ('music.play', 'music.resume') and e['t'] < left_at - 1]
stop_all = max(e['t'] for e in drive if e['type'] == 'effect.stop_all')
assert not [e for e in plays if e['t'] > stop_all], 'radio after leaving'

# The door and the window on the way.
files = [e['file'] for e in drive if e['type'] == 'effect.play']
for f in ('car_door_open.mp3', 'car_door_close.mp3', 'car_electric_windnshield.mp3'):
    assert f in files, f + ' never played'
motor = [e for e in drive if e['type'] == 'effect.play' and e['file'] == 'car_electric_windnshield.mp3']
assert len(motor) == 2, motor
for m in motor:
    stop = [e for e in drive if e['type'] == 'effect.stop' and e['id'] == m['id'] and e['stopped']]
    assert stop and abs(stop[0]['t'] - m['t'] - 3) < 0.05, ('the motor hums as long as the glass moves', m, stop)
print(f"radio: {len(clips)} clips in {len(stretches)} stretches: {order}")
PY
echo "drive radio: ok"
