#!/usr/bin/env bash
# The headless runner end to end: a scripted run writes its event log, dump and screenshot;
# a bad script line and a bad flag stop with exit code 2 and a clear message.
source "$(dirname "$0")/preamble.bash"

cat > "$work/ok.txt" <<'SCRIPT'
# a short run
wait 0.5
screenshot SHOT
dump DUMP
wait 0.25
SCRIPT
sed -i "s|SHOT|$work/shot.png|; s|DUMP|$work/dump.json|" "$work/ok.txt"
headless "scripted run" --script "$work/ok.txt" --events "$work/events.jsonl" --size 1280x640 --data-dir "$work/data"
grep -q '"type":"scene"' "$work/events.jsonl" || fail "no scene event"
grep -q '"type":"settings.set","key":"isGameLaunchFirstTime","value":true' "$work/events.jsonl" || fail "first launch not stored"
head -c 8 "$work/shot.png" | od -An -c | grep -q 'P   N   G' || fail "screenshot is not a PNG"
grep -q '"scene":' "$work/dump.json" || fail "dump has no scene"
grep -q '"nodes":\[' "$work/dump.json" || fail "dump has no nodes"
[ -f "$work/data/settings.xml" ] || fail "settings not written to the data folder"

# Screenshots of the menu (its labels have textures of their own) at two window sizes and back:
# every renderer that drew them lives as long as they do (the sanitized build checks).
cat > "$work/sizes.txt" <<SCRIPT
wait 6
screenshot $work/size1.png
resize 1024x768
screenshot $work/size2.png
wait 0.1
resize 1136x640
wait 0.1
screenshot $work/size3.png
SCRIPT
headless "screenshots across resizes" --script "$work/sizes.txt"
for n in 1 2 3; do head -c 8 "$work/size$n.png" | od -An -c | grep -q 'P   N   G' || fail "screenshot $n across resizes"; done

# A second run in the same data folder is not a first launch.
"$exe" --headless --script "$work/ok.txt" --events "$work/events2.jsonl" --data-dir "$work/data" 2>/dev/null || fail "second run"
if grep -q '"key":"language"' "$work/events2.jsonl"; then fail "second launch rewrote language"; fi

# Every event line and every dumped node has the fields the README gives, and nothing else.
python3 - "$work/events.jsonl" "$work/dump.json" <<'PY' || fail "event log or dump differs from the README"
import json, sys
fields = {
    "scene": {"name"}, "effect.play": {"file", "id", "loop"}, "effect.stop": {"id", "stopped"},
    "effect.stop_all": set(), "effect.pause_all": set(), "effect.resume_all": set(),
    "effect.preload": {"file"}, "effect.unload": {"file"}, "effects.volume": {"value"},
    "music.play": {"file", "loop"}, "music.pause": set(), "music.resume": set(), "music.stop": set(),
    "music.volume": {"value"}, "analytics": {"event", "screen", "description"},
    "settings.set": {"key", "value"}, "settings.flush": {"ok"}, "url.open": {"url", "accepted"},
    "input": {"enabled"}, "share": {"text"}, "exit_dialog": set(),
}
for n, line in enumerate(open(sys.argv[1]), 1):
    e = json.loads(line)
    t, kind = e.pop("t"), e.pop("type")
    assert isinstance(t, (int, float)) and kind in fields and set(e) == fields[kind], (n, line)
node = {"id", "parent", "image", "label", "x", "y", "w", "h", "rotation", "scaleX", "scaleY", "visible",
        "opacity", "color", "tag", "z", "globalZ", "actions"}
dump = json.load(open(sys.argv[2]))
assert set(dump) == {"scene", "nodes"} and dump["scene"] and dump["nodes"]
for n in dump["nodes"]:
    assert set(n) == node or (set(n) == node | {"opaque"} and n["image"] is None), n
PY

# A dump in the middle of a fade names the scene it lists, not the fade's empty name.
cat > "$work/fade.txt" <<SCRIPT
wait 5.5
tap @button_sound.png
wait 0.1
dump $work/fade1.json
wait 0.2
dump $work/fade2.json
SCRIPT
"$exe" --headless --script "$work/fade.txt" 2>"$work/err.txt" || fail "fade run: $(cat "$work/err.txt")"
grep -q '^{"scene":"MainScene"' "$work/fade1.json" || fail "first half of the fade: $(head -c 40 "$work/fade1.json")"
grep -q '^{"scene":"SettingScene"' "$work/fade2.json" || fail "second half of the fade: $(head -c 40 "$work/fade2.json")"

# Two fingers: the horn held by finger 0 keeps sounding while finger 1 goes down elsewhere, and
# stops only when finger 0 lifts.
cat > "$work/two.txt" <<'SCRIPT'
wait 6.5
tap @play.png#1
wait 1.5
down @kierownica_klakson1.png
wait 0.2
finger 1
down 700 60
wait 1
finger 0
up
wait 0.5
finger 1
up
SCRIPT
"$exe" --headless --script "$work/two.txt" --events "$work/two.jsonl" 2>"$work/err.txt" || fail "two fingers: $(cat "$work/err.txt")"
python3 - "$work/two.jsonl" <<'PY' || fail "two fingers"
import json, sys
ev = [json.loads(l) for l in open(sys.argv[1])]
horns = [e for e in ev if e["type"] == "effect.play" and e["file"] == "car_horn3.mp3"]
assert len(horns) == 3, horns  # at the press and twice more while finger 1 is down
stops = [e for e in ev if e["type"] == "effect.stop" and e["id"] == horns[-1]["id"]]
assert stops and abs(stops[0]["t"] - (horns[0]["t"] + 1.2)) < 0.02, stops  # when finger 0 lifts
PY

# Bad lines (each the second line of its script) stop the run with exit code 2 and name the line.
while IFS= read -r bad; do
    printf 'wait 0.1\n%s\n' "$bad" > "$work/bad.txt"
    "$exe" --headless --script "$work/bad.txt" 2>"$work/err.txt"
    rc=$?
    [ $rc -eq 2 ] || fail "bad script line \"$bad\" gave exit code $rc"
    grep -q 'line 2' "$work/err.txt" || fail "bad line \"$bad\" not named: $(cat "$work/err.txt")"
done <<'LINES'
tap 10
tap 10 20 30
tap @play.png#0
tap @play.png#1e20
down 1e30 5
move 5 nan
wait -1
wait 1e9
wait 0x10
tap 0x10 20
key back now
key home
up 3
finger 10
finger -1
finger 1.5
finger
finger 1 2
screenshot
jump 1 2
LINES

# A script that opens with a UTF-8 byte order mark (some editors write one) runs as without it.
printf '\357\273\277wait 0.1\n' > "$work/bom.txt"
"$exe" --headless --script "$work/bom.txt" 2>"$work/err.txt" || fail "script with a byte order mark: $(cat "$work/err.txt")"

# Bad runner inputs: each gives exit code 2, a message with the given words and nothing raw on
# the terminal (no control bytes, nothing that is not UTF-8).
printf 'wait 0.2\nscreenshot /dev/full\n' > "$work/full-shot.txt"
printf 'wait 0.2\ndump /dev/full\n' > "$work/full-dump.txt"
printf 'wait 0.2\n' > "$work/short.txt"
printf 'wait 1\0xyz\n' > "$work/nul.txt"
printf 'wait 1\njump\033[31mred\n' > "$work/escape.txt"
printf 'wait 1\njump\377\376x\n' > "$work/binary.txt"
head -c 17000000 /dev/zero | tr '\0' '\n' > "$work/huge.txt"
mkfifo "$work/pipe.txt"
while IFS='|' read -r args words; do
    # shellcheck disable=SC2086
    timeout 20 "$exe" --headless $args >/dev/null 2>"$work/err.txt"
    rc=$?
    [ $rc -eq 2 ] || fail "\"$args\" gave exit code $rc"
    grep -q "$words" "$work/err.txt" || fail "\"$args\": no \"$words\" in: $(cat "$work/err.txt")"
    python3 -c 'import sys; b = open(sys.argv[1], "rb").read(); b.decode("utf-8"); assert not any(c < 32 and c != 10 or c == 127 for c in b)' \
        "$work/err.txt" || fail "\"$args\": raw bytes on the terminal"
done <<ARGS
--script $work/full-shot.txt|cannot write screenshot "/dev/full"
--script $work/full-dump.txt|cannot write dump "/dev/full"
--script $work/short.txt --events /dev/full|cannot write events to "/dev/full"
--script $work|not a regular file
--script /dev/zero|not a regular file
--script $work/pipe.txt|not a regular file
--script $work/huge.txt|larger than 16 MB
--script $work/no-such-file.txt|cannot read it
--script $work/nul.txt|line 1: holds the control byte 0x00
--script $work/escape.txt|line 2: holds the control byte 0x1b
--script $work/binary.txt|line 2: unknown command "jump.xff.xfex"
ARGS

"$exe" --no-such-flag 2>"$work/err.txt"
rc=$?
[ $rc -eq 2 ] || fail "bad flag gave exit code $rc"
grep -q 'no-such-flag' "$work/err.txt" || fail "bad flag not named"
for flags in "--size 12xx" "--size 0x0" "--size 1136x640x" "--seed -1" "--seed 18446744073709551616" "--seed 7q" \
             "--headless" "--events e.jsonl" "--script"; do
    # shellcheck disable=SC2086
    "$exe" $flags 2>/dev/null; rc=$?
    [ $rc -eq 2 ] || fail "bad flags \"$flags\" gave exit code $rc"
done
"$exe" --help | grep -q -- '--headless' || fail "--help"
"$exe" --version | grep -q 'tiny-road-buddy' || fail "--version"
echo "runner basics: ok"
