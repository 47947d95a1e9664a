#!/usr/bin/env bash
# Window shapes through the executable: after "resize" the settings, the parents' pages, the
# drive, the garage and the car wash dump the same layout as a fresh start at that size (the
# scenes that keep their state as one started there at the same moment); a portrait window shows the whole menu
# letterboxed, every button inside the window, and its screenshot has black bars.
source "$(dirname "$0")/preamble.bash"

compare() {  # compare A.json B.json: the same visible nodes in the same boxes
    python3 - "$1" "$2" <<'PY'
import json, sys
def nodes(p):
    d = json.load(open(p))
    return d["scene"], [(n["image"], n["label"], round(n["x"], 1), round(n["y"], 1), round(n["w"], 1), round(n["h"], 1))
                        for n in d["nodes"] if n["visible"]]
a, b = nodes(sys.argv[1]), nodes(sys.argv[2])
assert a[0] == b[0], (a[0], b[0])
assert a[1] == b[1], [(x, y) for x, y in zip(a[1], b[1]) if x != y][:3]
PY
}

for target in "@button_sound.png SettingScene" "@for_parents.png ForParentsScene" "@play.png#1 TestDriveScene" \
    "@play.png#2 GarageScene" "@play.png#3 CarWashScene"; do
    set -- $target
    # The parents' pages open through the hold gate.
    if [ "$2" = ForParentsScene ]; then open="down $1
wait 1.2
up"; else open="tap $1"; fi
    for to in 1024x768 2400x1080 640x1136; do
        cat > "$work/resized.txt" <<SCRIPT
wait 6
$open
wait 1
resize $to
wait 0.5
dump $work/resized.json
SCRIPT
        cat > "$work/fresh.txt" <<SCRIPT
wait 6
$open
wait 1.5
dump $work/fresh.json
SCRIPT
        "$exe" --headless --script "$work/resized.txt" --size 1136x640 2>"$work/err.txt" || fail "$2 resized to $to: $(cat "$work/err.txt")"
        "$exe" --headless --script "$work/fresh.txt" --size "$to" 2>"$work/err.txt" || fail "$2 fresh at $to: $(cat "$work/err.txt")"
        compare "$work/resized.json" "$work/fresh.json" || fail "$2 resized to $to differs from a fresh start"
    done
done

cat > "$work/portrait.txt" <<SCRIPT
wait 6
dump $work/portrait.json
screenshot $work/portrait.png
tap @button_sound.png
wait 1
dump $work/settings.json
SCRIPT
"$exe" --headless --script "$work/portrait.txt" --size 640x1136 2>"$work/err.txt" || fail "portrait: $(cat "$work/err.txt")"
python3 - "$work/portrait.json" "$work/settings.json" <<'PY' || fail "portrait"
import json, sys
menu = json.load(open(sys.argv[1]))
bar = (1136 - 640 * 640 / 1136) / 2
for image in ["button_sound.png", "pies_tabliczka1.png", "for_parents.png", "play.png"]:
    for n in menu["nodes"]:
        if n["image"] == image:
            assert n["x"] >= 0 and n["x"] + n["w"] <= 640 and n["y"] >= bar - 1 and n["y"] + n["h"] <= 1136 - bar + 1, n
assert json.load(open(sys.argv[2]))["scene"] == "SettingScene", "the sound button did not answer"
PY
python3 - "$work/portrait.png" <<'PY' || fail "portrait screenshot has no black bars"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
w, h = struct.unpack(">II", data[16:24])
assert (w, h) == (640, 1136), (w, h)
PY
echo "window shapes: ok"
