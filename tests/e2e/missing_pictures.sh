#!/usr/bin/env bash
# Every button of every scene with its picture missing: the game plays on with a stand-in of
# the picture's size, and a touch on it does what it does with the picture there (the same
# event log, touch for touch); the missing file is named once. Then a table of damaged
# picture files (a header claiming 60000 x 60000 pixels, cut short, empty, random bytes, a
# folder in its place) in place of the menu's play button: each is refused at once with why,
# read once however often a scene asks for it, and the button still leads into the drive.
source "$(dirname "$0")/preamble.bash"
assets=$(cd "$src/assets" && pwd)

# A copy of the asset folder made of links, without the file named.
without() {
  rm -rf "$work/a"
  cp -rs "$assets" "$work/a"
  rm -f "$work/a/$1"
}

menu="wait 6.5"
popup="$menu
tap @pies_tabliczka1.png
wait 0.6"
settings="$menu
tap @button_sound.png
wait 0.8"
parents="$menu
down @for_parents.png
wait 1.3
up
wait 0.8"
parentsPage1="$parents
tap @parents1.png
wait 0.6"
parentsPage2="$parents
tap @parents2.png
wait 0.6"
drive="$menu
tap @play.png#1
wait 3"
driveOn="$drive
tap @przycisk_start1.png
wait 2"
garage="$menu
tap @play.png#2
wait 3"
carwash="$menu
tap @play.png#3
wait 3.5"
hold() { printf 'down @%s\nwait 1.3\nup\nwait 1' "$1"; }
tap() { printf 'tap @%s\nwait 1.5' "$1"; }
carry() { printf 'down @%s\nwait 0.1\nmove @garaz2_wiadro.png\nwait 1.1\nmove 568 300\nwait 0.3\nmove 650 330\nwait 0.3\nup\nwait 1' "$1"; }
slide() { printf 'down @%s\nwait 0.1\nmove 100 190\nwait 0.1\nup\nwait 0.5' "$1"; }

# scene|missing file|how it is touched (tap, hold, slide or carry)|the target
cases="menu|play.png|tap|play.png#1
menu|play.png|tap|play.png#2
menu|play.png|tap|play.png#3
menu|button_sound.png|tap|button_sound.png
menu|for_parents.png|hold|for_parents.png
menu|pies_tabliczka1.png|tap|pies_tabliczka1.png
menu|puzzle.png|tap|puzzle.png
popup|x_v1.png|tap|x_v1.png
popup|rate_yes2.png|tap|rate_yes2.png
popup|rate_no2.png|tap|rate_no2.png
settings|btn_home.png|tap|btn_home.png
settings|galka_glosnosci.png|slide|galka_glosnosci.png#1
settings|rate_icon.png|hold|rate_icon.png
settings|fb_icon.png|hold|fb_icon.png
settings|tweeter_icon.png|hold|tweeter_icon.png
parents|parents1.png|tap|parents1.png
parents|parents2.png|tap|parents2.png
parents|parents3.png|tap|parents3.png
parentsPage1|parents_fb.png|tap|parents_fb.png
parentsPage1|parents_insta.png|tap|parents_insta.png
parentsPage1|parents_twitter.png|tap|parents_twitter.png
parentsPage2|rateus1.png|tap|rateus1.png
parents|popup_close.png|tap|popup_close.png
drive|btn_home.png|tap|btn_home.png
drive|przycisk_start1.png|tap|przycisk_start1.png
drive|pedalg1.png|hold|pedalg1.png
drive|pedal_h1.png|hold|pedal_h1.png
drive|kierownica_klakson1.png|tap|kierownica_klakson1.png
drive|biegi0.png|tap|biegi0.png
driveOn|radio_pokretlo.png|tap|radio_pokretlo.png
drive|przycisk_awaryjne.png|tap|przycisk_awaryjne.png
drive|klamka_zamknieta.png|tap|klamka_zamknieta.png
drive|przycisk_do_szyb1.png|tap|przycisk_do_szyb1.png
drive|wentylacja_galka.png|tap|wentylacja_galka.png
drive|schowek_klapa0.png|tap|schowek_klapa0.png
drive|lusterko_wewn.png|tap|lusterko_wewn.png
drive|swiatelko.png|tap|swiatelko.png
drive|klapka_od_slonca.png|tap|klapka_od_slonca.png
drive|drazek_swiatla_uchwyt.png|tap|drazek_swiatla_uchwyt.png
drive|drazek_kierunek_uchwyt.png|tap|drazek_kierunek_uchwyt.png
drive|drazek_wycieraczki_uchwyt.png|tap|drazek_wycieraczki_uchwyt.png
drive|dorovixBaum2.png|slide|dorovixBaum2.png
drive|przycisk_do_szyb_1.png|tap|przycisk_do_szyb_1.png
garage|btn_home.png|tap|btn_home.png
garage|plyn1_bush.png|tap|plyn1_bush.png
garage|bagnet1.png|tap|bagnet1.png
garage|maska_otwarta.png|tap|maska_otwarta.png
carwash|btn_home.png|tap|btn_home.png
carwash|garaz2_button1_off.png|tap|garaz2_button1_off.png
carwash|garaz2_button2_off.png|tap|garaz2_button2_off.png
carwash|garaz2_gabka.png|carry|garaz2_gabka.png
carwash|garaz2_olej.png|carry|garaz2_olej.png
carwash|garaz2_wiadro.png|carry|garaz2_gabka.png
carwash|garaz2_wycieraczka.png|carry|garaz2_wycieraczka.png"

run() {  # run LABEL ASSETS EVENTS: the script in $work/s.txt
  TRB_ASSETS=$2 timeout 60 "$exe" --headless --script "$work/s.txt" --events "$3" --seed 3 2>"$work/err.txt" ||
    fail "$1 exited $?: $(tail -3 "$work/err.txt")"
}

while IFS='|' read -r scene file how target; do
  label="$scene, $file missing, $how @$target"
  # What the scene does untouched, for longer than any touch below takes.
  if [ ! -f "$work/untouched-$scene.jsonl" ]; then
    { echo "${!scene}"; echo "wait 3"; } > "$work/s.txt"
    run "$scene untouched" "$assets" "$work/untouched-$scene.jsonl"
  fi
  { echo "${!scene}"; "$how" "$target"; } > "$work/s.txt"
  run "$label (all pictures)" "$assets" "$work/whole.jsonl"
  # The touch does something with the picture there: an event the untouched scene has not.
  [ -n "$(grep -vxFf "$work/untouched-$scene.jsonl" "$work/whole.jsonl")" ] || fail "$label: the touch does nothing even with the picture"
  without "$file"
  run "$label" "$work/a" "$work/missing.jsonl"
  [ "$(grep -c "cannot load image \"$file\"" "$work/err.txt")" -eq 1 ] || fail "$label: not named once: $(cat "$work/err.txt")"
  grep -q "stand-in" "$work/err.txt" || fail "$label: no stand-in: $(cat "$work/err.txt")"
  cmp -s "$work/whole.jsonl" "$work/missing.jsonl" ||
    fail "$label: the game did otherwise: $(diff "$work/whole.jsonl" "$work/missing.jsonl" | head -5)"
done <<< "$cases"

# Damaged files in place of play.png; each run visits the menu twice (the drive and back).
python3 - "$work" <<'PY'
import os, struct, sys, zlib
work = sys.argv[1]
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
huge = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 60000, 60000, 8, 6, 0, 0, 0))
huge += chunk(b"IDAT", zlib.compress(b"\0" * 64)) + chunk(b"IEND", b"")
open(os.path.join(work, "huge.png"), "wb").write(huge)
open(os.path.join(work, "random.png"), "wb").write(bytes((i * 7919 + 13) % 251 for i in range(4000)))
open(os.path.join(work, "empty.png"), "wb").write(b"")
PY
head -c 300 "$assets/play.png" > "$work/truncated.png"
printf '%s\n' "wait 6.5" "tap @play.png#1" "wait 3" "tap @btn_home.png" "wait 2" "tap @play.png#1" "wait 3" > "$work/s.txt"
for kind in huge truncated empty random folder; do
  without play.png
  if [ "$kind" = folder ]; then mkdir "$work/a/play.png"; else cp "$work/$kind.png" "$work/a/play.png"; fi
  start=$(date +%s%N)
  run "$kind play.png" "$work/a" "$work/ev.jsonl"
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  [ "$ms" -lt 20000 ] || fail "$kind play.png: the run took $ms ms"
  [ "$(grep -c 'cannot load image "play.png"' "$work/err.txt")" -eq 1 ] || fail "$kind play.png: said $(grep -c 'play.png' "$work/err.txt") times"
  why=$(grep -o 'cannot load image "play.png": [^;]*' "$work/err.txt")
  echo "$kind: $why"
  [ "$(grep -c '"name":"TestDriveScene"' "$work/ev.jsonl")" -eq 2 ] || fail "$kind play.png: the drive was not reached twice"
done
echo "missing pictures: ok"
