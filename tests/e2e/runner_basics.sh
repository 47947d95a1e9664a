#!/usr/bin/env bash
# The headless runner end to end: a scripted run writes its event log, dump and screenshot;
# a bad script line and a bad flag stop with exit code 2 and a clear message.
set -u
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cat > "$work/ok.txt" <<'SCRIPT'
# a short run
wait 0.5
screenshot SHOT
dump DUMP
wait 0.25
SCRIPT
sed -i "s|SHOT|$work/shot.png|; s|DUMP|$work/dump.json|" "$work/ok.txt"
"$exe" --headless --script "$work/ok.txt" --events "$work/events.jsonl" --size 1280x640 --data-dir "$work/data" \
  2>"$work/err.txt" || fail "scripted run exited $?: $(cat "$work/err.txt")"
grep -q '"type":"scene"' "$work/events.jsonl" || fail "no scene event"
grep -q '"type":"settings.set","key":"isGameLaunchFirstTime","value":true' "$work/events.jsonl" || fail "first launch not stored"
head -c 8 "$work/shot.png" | od -An -c | grep -q 'P   N   G' || fail "screenshot is not a PNG"
grep -q '"scene":' "$work/dump.json" || fail "dump has no scene"
grep -q '"nodes":\[' "$work/dump.json" || fail "dump has no nodes"
[ -f "$work/data/settings.xml" ] || fail "settings not written to the data folder"

# A second run in the same data folder is not a first launch.
"$exe" --headless --script "$work/ok.txt" --events "$work/events2.jsonl" --data-dir "$work/data" 2>/dev/null || fail "second run"
if grep -q '"key":"language"' "$work/events2.jsonl"; then fail "second launch rewrote language"; fi

printf 'wait 0.1\ntap 10\n' > "$work/bad.txt"
"$exe" --headless --script "$work/bad.txt" 2>"$work/err.txt"
rc=$?
[ $rc -eq 2 ] || fail "bad script line gave exit code $rc"
grep -q 'line 2' "$work/err.txt" || fail "bad line not named: $(cat "$work/err.txt")"

"$exe" --no-such-flag 2>"$work/err.txt"
rc=$?
[ $rc -eq 2 ] || fail "bad flag gave exit code $rc"
grep -q 'no-such-flag' "$work/err.txt" || fail "bad flag not named"
"$exe" --size 12xx 2>/dev/null; [ $? -eq 2 ] || fail "bad --size accepted"
"$exe" --help | grep -q -- '--headless' || fail "--help"
"$exe" --version | grep -q 'tiny-road-buddy' || fail "--version"
echo "runner basics: ok"
