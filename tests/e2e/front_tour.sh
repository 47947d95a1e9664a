#!/usr/bin/env bash
# A headless tour of the front end: intro, menu, rate popup, the parents' gate, the three
# parents' pages and one of their links, back to the menu, the settings with a slider
# dragged fully left and a link held through its gate, home again, and once more into the
# settings to hold a link while the back key leaves (nothing may open). Checks the scenes
# in order, the jingle, the music and the clicks, the volume written and floored, the
# addresses opened (the configured ones), and that every screenshot is a real picture.
source "$(dirname "$0")/preamble.bash"

# The configured addresses the tour should open.
store=$(grep -o '<store url="[^"]*"' "$src/assets/config.xml" | sed 's/.*url="//; s/"$//')
facebook=$(grep -o '<page name="facebook" url="[^"]*"' "$src/assets/config.xml" | sed 's/.*url="//; s/"$//')
[ -n "$store" ] && [ -n "$facebook" ] || fail "cannot read the addresses from config.xml"

cat > "$work/tour.txt" <<'SCRIPT'
# intro
wait 1
screenshot OUT/intro_1s.png
wait 1
screenshot OUT/intro_2s.png
wait 1.5
screenshot OUT/intro_3_5s.png
wait 1.5
screenshot OUT/intro_5s.png
wait 0.7
screenshot OUT/menu.png
# the dog's sign opens the rate popup; its close button shuts it
tap @pies_tabliczka1.png
wait 0.5
screenshot OUT/popup.png
tap @x_v1.png
wait 0.5
# a short press on the parents' button is cancelled, a long one opens the pages
down @for_parents.png
wait 0.3
up
wait 0.3
down @for_parents.png
wait 0.5
screenshot OUT/menu_gate.png
wait 0.5
up
wait 0.6
screenshot OUT/parents_3.png
tap @parents1.png
wait 0.5
screenshot OUT/parents_1.png
tap @parents_fb.png
wait 0.5
tap @parents2.png
wait 0.5
screenshot OUT/parents_2.png
key back
wait 0.6
# settings: the effects knob dragged off the left end; the rate link held through its gate
tap @button_sound.png
wait 0.6
screenshot OUT/settings.png
down @galka_glosnosci.png#1
move 100 190
up
wait 0.2
down @rate_icon.png
wait 0.5
screenshot OUT/settings_gate.png
wait 0.5
up
wait 0.5
tap @btn_home.png
wait 0.6
screenshot OUT/menu_again.png
# a link held while the back key leaves: the gate goes with the scene and opens nothing
tap @button_sound.png
wait 0.6
down @fb_icon.png
wait 0.75
key back
wait 0.1
up
wait 1
SCRIPT
sed -i "s|OUT|$work|" "$work/tour.txt"

headless "tour" --script "$work/tour.txt" --events "$work/events.jsonl" --size 1136x640 --data-dir "$work/data"
ev="$work/events.jsonl"

scenes=$(grep -o '"type":"scene","name":"[A-Za-z]*"' "$ev" | sed 's/.*"name":"//; s/"$//' | tr '\n' ' ')
[ "$scenes" = "LoadingScreen MainScene ForParentsScene MainScene SettingScene MainScene SettingScene MainScene " ] ||
  fail "scenes in the wrong order: $scenes"

grep -q '"t":0.6500,"type":"effect.play","file":"dorovix_czolowka.mp3"' "$ev" || fail "no jingle at 0.65 s"
grep -q '"type":"music.play","file":"garage2_music.mp3","loop":true' "$ev" || fail "no looped menu music"
[ "$(grep -c '"type":"music.play"' "$ev")" -eq 1 ] || fail "the music was started more than once"
# clicks: popup close, parents' home by key (none), sound button, rate icon, settings home,
# sound button, social icon
clicks=$(grep -c '"file":"common_menu_click.mp3"' "$ev")
[ "$clicks" -eq 6 ] || fail "expected 6 clicks, heard $clicks"

grep -q '"type":"settings.set","key":"isSoundOn","value":0}' "$ev" || fail "silence not stored"
grep -q '"type":"effects.volume","value":0.001}' "$ev" || fail "effects not floored at 0.001"
if grep -q '"key":"isMusicOn","value":0}' "$ev"; then fail "the music volume was touched"; fi

urls=$(grep -o '"type":"url.open","url":"[^"]*"' "$ev" | sed 's/.*"url":"//; s/"$//' | tr '\n' ' ')
[ "$urls" = "$facebook $store " ] || fail "addresses opened: '$urls', expected '$facebook $store '"
grep -q '"accepted":false' "$ev" && fail "an address was refused"
grep -q '"event":"ParentsScene_appears"' "$ev" || fail "no analytics event for the parents' pages"

for shot in intro_1s intro_2s intro_3_5s intro_5s menu popup menu_gate parents_3 parents_1 parents_2 settings \
            settings_gate menu_again; do
  f="$work/$shot.png"
  [ -f "$f" ] || fail "no screenshot $shot"
  head -c 8 "$f" | od -An -c | grep -q 'P   N   G' || fail "$shot is not a PNG"
  [ "$(stat -c %s "$f")" -gt 10000 ] || fail "$shot is suspiciously small"
done
# The pictures change along the tour (the intro's first moments differ from the menu).
cmp -s "$work/intro_1s.png" "$work/menu.png" && fail "intro and menu screenshots are identical"

# The same tour on a 2:1 and a 4:3 window runs to the end too.
for size in 1280x640 1136x852; do
  headless "tour at $size" --script "$work/tour.txt" --events "$work/events-$size.jsonl" --size "$size" --data-dir "$work/data-$size"
  s=$(grep -o '"type":"scene","name":"[A-Za-z]*"' "$work/events-$size.jsonl" | sed 's/.*"name":"//; s/"$//' | tr '\n' ' ')
  [ "$s" = "$scenes" ] || fail "scenes at $size: $s"
done
echo "front tour: ok"
