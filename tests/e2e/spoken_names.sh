#!/usr/bin/env bash
# Every device name in every offered language, in the drive: with the language stored, each
# device is touched round after round (a name has a 3 s guard, two-take devices draw a take),
# and the event log must hold every one of the twenty names, each said from that language's own
# clip with the radio ducked under it and back after it.
source "$(dirname "$0")/preamble.bash"

# The devices that speak a name, touched where they are as the drive opens (a flap or a
# button shows another picture once touched), from a dump of it; the steering wheel on its
# rim (its centre is the horn), the glove box near its lid's hinge (where the lid is, open or
# shut); the air vent's knob, which slides, by its picture.
devices="pedalg1.png pedal_h1.png kierownica_klakson1.png biegi0.png klamka_zamknieta.png lusterko_wewn.png klapka_od_slonca.png drazek_swiatla_uchwyt.png drazek_kierunek_uchwyt.png
drazek_wycieraczki_uchwyt.png przycisk_awaryjne.png"
size=1136x640
settings() {  # settings LANGUAGE: a data folder whose stored language is LANGUAGE
  rm -rf "$work/data" && mkdir -p "$work/data"
  printf '<?xml version="1.0"?>\n<settings>\n  <bool key="isGameLaunchFirstTime" value="false" />\n  <string key="language" value="%s" />\n</settings>\n' \
    "$1" > "$work/data/settings.xml"
}
settings english
printf 'wait 6.5\ntap @play.png#1\nwait 2\ndump %s\n' "$work/dump.json" > "$work/look.txt"
headless "dump" --script "$work/look.txt" --data-dir "$work/data" --size "$size"
taps=$(python3 - "$work/dump.json" $devices <<'PY'
import json, sys
nodes = json.load(open(sys.argv[1]))["nodes"]
def at(image, fx=0.5, fy=0.5):
    n = next(n for n in nodes if n["image"] == image and n["visible"])
    return "tap %d %d" % (round(n["x"] + fx * n["w"]), round(n["y"] + fy * n["h"]))
print("\n".join([at(i) for i in sys.argv[2:]] + [at("kierownica.png", 0.12), at("schowek_klapa0.png", 0.5, 0.9)]))
PY
)
{
  printf 'wait 6.5\ntap @play.png#1\nwait 2\ntap @przycisk_start1.png\nwait 3.2\n'
  for round in 1 2 3 4 5 6 7 8 9 10; do
    while read -r tap; do printf '%s\nwait 3.2\n' "$tap"; done <<< "$taps"
    printf 'tap @wentylacja_galka.png\nwait 3.2\n'
  done
} > "$work/s.txt"

for language in english italian czech finnish catalan; do
  settings "$language"
  headless "$language" --script "$work/s.txt" --events "$work/$language.jsonl" --data-dir "$work/data" --size "$size"
  python3 - "$work/$language.jsonl" "$language" "$src" <<'PY' || fail "$language: checks"
import json, os, sys
events = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
language, src = sys.argv[2], sys.argv[3]
folder = "" if language == "english" else "voices/%s/" % language
names = sorted(f for f in os.listdir(os.path.join(src, "assets")) if "-Gain_" in f and f.endswith(".mp3"))
spoken = [i for i, e in enumerate(events) if e["type"] == "name.spoken"]
heard = {events[i]["file"] for i in spoken}
assert set(names) <= heard, "never said: %s" % sorted(set(names) - heard)
for i in spoken:
    e = events[i]
    assert e["language"] == language, e
    assert e["clip"] == folder + e["file"], "said from %s, not the %s clip" % (e["clip"], language)
    # The duck comes with the word (before it starts playing) and goes after it.
    near = events[i + 1:i + 4]
    assert any(n["type"] == "audio.duck" and n["on"] for n in near), "no duck for %s: %s" % (e["file"], near)
    play = next(n for n in events[i + 1:] if n["type"] == "effect.play" and n.get("over"))
    assert play["file"] == e["clip"] and play["id"] > 0, play
    back = next((n for n in events[i + 1:] if n["type"] == "audio.duck" and not n["on"]), None)
    assert back is not None and back["t"] > e["t"], "the radio never came back after %s" % e["file"]
PY
done
echo "spoken names: ok"
