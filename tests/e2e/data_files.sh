#!/usr/bin/env bash
# The data folder's files as a disk, a bad copy or a kill leave them, through the executable:
# a settings file cut at every byte never gives a silent game (each volume is the stored one
# or the first launch's), and the damage is said once with a .bad copy; saves go past a folder
# named settings.xml.tmp, through a linked settings.xml to its target, and clear the temporary
# files a kill left; the analytics log past its cap goes on in a fresh file with the lines
# before in analytics.jsonl.1; on a full disk (a small tmpfs, where mounting one works) the
# lost lines are said once and the game plays on.
source "$(dirname "$0")/preamble.bash"

printf 'wait 0.1\n' > "$work/launch.txt"
# The effects slider to silence, which saves the settings.
cat > "$work/silence.txt" <<'SCRIPT'
wait 6.5
tap @button_sound.png
wait 0.8
down @galka_glosnosci.png#1
wait 0.1
move 100 190
wait 0.1
up
wait 0.5
SCRIPT
volumes() { grep -o '"type":"\(effects\|music\).volume","value":[0-9.]*' "$1" | sed 's/"type":"//; s/.volume","value":/=/' | sort -u | tr '\n' ' '; }

# --- a settings file cut at every byte
whole='<?xml version="1.0"?>
<settings>
  <bool key="SoundOn" value="true" />
  <bool key="isGameLaunchFirstTime" value="false" />
  <float key="isMusicOn" value="0.5" />
  <float key="isSoundOn" value="0.65" />
  <string key="language" value="english" />
</settings>
'
size=${#whole}
for ((cut = 0; cut < size; cut++)); do
  rm -rf "$work/cut"
  mkdir "$work/cut"
  printf '%s' "${whole:0:cut}" > "$work/cut/settings.xml"
  headless "cut at $cut" --script "$work/launch.txt" --events "$work/ev.jsonl" --data-dir "$work/cut"
  for v in $(volumes "$work/ev.jsonl"); do
    case $v in
      effects=0.65 | effects=0.8 | music=0.5 | music=0.8) ;;
      *) fail "cut at $cut: $v (stored effects 0.65 and music 0.5, first launch 0.8)" ;;
    esac
  done
  if ((cut < size - 1)); then
    [ "$(grep -c 'is damaged' "$work/err.txt")" -eq 1 ] || fail "cut at $cut: damage not said once: $(cat "$work/err.txt")"
    cmp -s "$work/cut/settings.xml.bad" <(printf '%s' "${whole:0:cut}") || fail "cut at $cut: no whole .bad copy"
  fi
done

# --- what stands in a save's way
saved() { grep -q '<float key="isSoundOn" value="0"' "$1" || fail "$2: the silence was not saved in $1: $(cat "$1")"; }
mkdir -p "$work/blocked/settings.xml.tmp" && echo keep > "$work/blocked/settings.xml.tmp/file"
for run in 1 2; do
  headless "blocked temporary name, launch $run" --script "$work/silence.txt" --data-dir "$work/blocked"
  saved "$work/blocked/settings.xml" "blocked temporary name, launch $run"
  grep -q "cannot write" "$work/err.txt" && fail "blocked temporary name: $(cat "$work/err.txt")"
  rm "$work/blocked/settings.xml"
done
mkdir -p "$work/linked" "$work/elsewhere"
printf '%s' "$whole" > "$work/elsewhere/real.xml"
ln -s ../elsewhere/real.xml "$work/linked/settings.xml"
headless "linked settings" --script "$work/silence.txt" --data-dir "$work/linked"
[ -L "$work/linked/settings.xml" ] || fail "the linked settings.xml was replaced by a plain file"
saved "$work/elsewhere/real.xml" "linked settings"
mkdir -p "$work/stale"
printf '%s' "$whole" > "$work/stale/settings.xml"
echo '<settings><float key="isSoundOn" val' > "$work/stale/settings.xml.tmp"
echo '<settings>' > "$work/stale/settings.xml.tmp-Ab12Cd"
headless "stale temporaries" --script "$work/launch.txt" --data-dir "$work/stale"
left=$(ls "$work/stale" | grep '\.tmp' || true)
[ -z "$left" ] || fail "stale temporary files left: $left"

# --- the analytics log at its cap
mkdir -p "$work/log"
python3 -c "
import sys
line = '{\"time\":1,\"event\":\"old\",\"screen\":\"MainScene\",\"description\":\"' + 'x' * 40 + '\"}\n'
sys.stdout.write(line * ((1 << 20) // len(line)))" > "$work/log/analytics.jsonl"
before=$(stat -c %s "$work/log/analytics.jsonl")
printf '%s\n' "wait 6.5" "tap @play.png#1" "wait 3" "tap @btn_home.png" "wait 2" > "$work/hop.txt"
headless "log at its cap" --script "$work/hop.txt" --data-dir "$work/log"
[ "$(stat -c %s "$work/log/analytics.jsonl.1")" -le $((1 << 20)) ] || fail "analytics.jsonl.1 is over the cap"
[ "$(stat -c %s "$work/log/analytics.jsonl")" -lt "$before" ] || fail "the log did not start afresh"
grep -q '"event":"DriveScene_appears"' "$work/log/analytics.jsonl" || fail "the newest lines are not in analytics.jsonl"
grep -q '"event":"old"' "$work/log/analytics.jsonl.1" || fail "the lines before are not in analytics.jsonl.1"

# --- a full disk
mkdir -p "$work/full"
if mount -t tmpfs -o size=64k tmpfs "$work/full" 2>/dev/null; then
  trap 'umount "$work/full" 2>/dev/null; rm -rf "$work"' EXIT
  head -c 200000 /dev/zero > "$work/full/filler" 2>/dev/null || true
  headless "full disk" --script "$work/hop.txt" --events "$work/ev.jsonl" --data-dir "$work/full"
  [ "$(grep -c 'cannot write to .*analytics.jsonl' "$work/err.txt")" -eq 1 ] || fail "full disk: lost lines not said once: $(cat "$work/err.txt")"
  [ "$(grep -c 'cannot write the settings' "$work/err.txt")" -eq 1 ] || fail "full disk: failed saves not said once: $(cat "$work/err.txt")"
  grep -q '"name":"TestDriveScene"' "$work/ev.jsonl" || fail "full disk: the game did not play on"
else
  echo "data files: no tmpfs can be mounted here; the full disk is not tried"
fi
echo "data files: ok"
