#!/usr/bin/env bash
# The asset folder through the executable: a missing or empty folder (or a file in its place)
# is named in one line and the game exits 1 instead of showing a black screen; a folder with a
# tenth of its files missing still plays and names each missing file once.
source "$(dirname "$0")/preamble.bash"
src=$2/assets

cat > "$work/tour.txt" <<'SCRIPT'
wait 6
tap 1081 585
wait 1
key back
wait 1
tap 189 300
wait 1
SCRIPT

mkdir "$work/empty"
echo "not a folder" > "$work/file"
for dir in "$work/missing" "$work/empty" "$work/file"; do
    TRB_ASSETS=$dir timeout 60 "$exe" --headless --script "$work/tour.txt" >"$work/out.txt" 2>"$work/err.txt"
    rc=$?
    [ $rc -eq 1 ] || fail "$dir: exit $rc"
    [ "$(wc -l < "$work/err.txt")" -eq 1 ] || fail "$dir: more than one line: $(cat "$work/err.txt")"
    grep -q "no game assets found: \"$dir\"" "$work/err.txt" || fail "$dir: not named: $(cat "$work/err.txt")"
done

# Every tenth file gone (links to the rest).
mkdir "$work/partial"
i=0
for f in "$src"/*; do
    i=$((i + 1))
    [ $((i % 10)) -eq 0 ] && continue
    ln -s "$f" "$work/partial/"
done
TRB_ASSETS=$work/partial timeout 60 "$exe" --headless --script "$work/tour.txt" --events "$work/ev.jsonl" 2>"$work/err.txt"
rc=$?
[ $rc -eq 0 ] || fail "partial folder: exit $rc: $(tail -3 "$work/err.txt")"
grep -q '"name":"SettingScene"' "$work/ev.jsonl" || fail "partial folder: the settings did not open"
# Each missing file is named at most once.
dup=$(grep -o '"[^"]*\.\(png\|mp3\|plist\|ttf\)"' "$work/err.txt" | sort | uniq -d)
[ -z "$dup" ] || fail "missing files named more than once: $dup"
echo "asset folder: ok"
