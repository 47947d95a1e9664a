#!/usr/bin/env bash
# The data folder through the executable: a new nested folder is made whole and gets the
# analytics log on the first run; a folder that cannot be written is said once and the game
# runs on; a damaged settings file (a bad entry, a folder, a pipe, an oversized file) keeps what
# can be read, is kept as settings.xml.bad and is replaced by a good file.
source "$(dirname "$0")/preamble.bash"

# Into the drive (an analytics event) and a little while there.
cat > "$work/drive.txt" <<'SCRIPT'
wait 6.5
tap @play.png#1
wait 1.5
SCRIPT
cat > "$work/short.txt" <<'SCRIPT'
wait 0.5
SCRIPT
run() {  # run DATA_DIR SCRIPT: exit code in $rc, stderr in $work/err.txt
    timeout 60 "$exe" --headless --script "$2" --data-dir "$1" 2>"$work/err.txt"
    rc=$?
}

run "$work/new/nested/folder" "$work/drive.txt"
[ $rc -eq 0 ] || fail "nested data folder: exit $rc: $(cat "$work/err.txt")"
grep -q '"event":"DriveScene_appears"' "$work/new/nested/folder/analytics.jsonl" || fail "no analytics in a new nested folder"
[ -f "$work/new/nested/folder/settings.xml" ] || fail "no settings in a new nested folder"

echo "not a folder" > "$work/plainfile"
run "$work/plainfile" "$work/drive.txt"
[ $rc -eq 0 ] || fail "unwritable data folder: exit $rc"
n=$(grep -c "cannot write to the data folder $work/plainfile" "$work/err.txt")
[ "$n" -eq 1 ] || fail "unwritable data folder said $n times: $(cat "$work/err.txt")"
n=$(grep -c '^\[\(warn\|error\)' "$work/err.txt")
[ "$n" -eq 1 ] || fail "unwritable data folder: $n warnings and errors: $(cat "$work/err.txt")"

# Damaged settings files, each in a fresh folder.
good='<bool key="isGameLaunchFirstTime" value="true"/><float key="isMusicOn" value="0"/><string key="language" value="polski"/>'
for kind in entry folder pipe oversized; do
    d="$work/damaged-$kind"
    mkdir -p "$d"
    case $kind in
        entry) echo "<settings>$good<float key=\"isSoundOn\" value=\"nan\"/></settings>" > "$d/settings.xml" ;;
        folder) mkdir -p "$d/settings.xml/inside" ;;
        pipe) mkfifo "$d/settings.xml" ;;
        oversized) { echo "<settings>$good"; head -c 2000000 /dev/zero | tr '\0' ' '; echo "</settings>"; } > "$d/settings.xml" ;;
    esac
    run "$d" "$work/short.txt"
    [ $rc -eq 0 ] || fail "$kind: exit $rc (124 is a hang): $(cat "$work/err.txt")"
    [ -e "$d/settings.xml.bad" ] || fail "$kind: no copy kept"
    [ -f "$d/settings.xml" ] || fail "$kind: no good file written"
    [ "$(grep -c 'is damaged' "$work/err.txt")" -eq 1 ] || fail "$kind: not said once: $(cat "$work/err.txt")"
    if [ $kind = entry ]; then
        grep -q 'key="isMusicOn" value="0"' "$d/settings.xml" || fail "music off was lost: $(cat "$d/settings.xml")"
        grep -q 'key="language" value="polski"' "$d/settings.xml" || fail "language was lost"
        grep -q 'key="isSoundOn" value="0.800000012"' "$d/settings.xml" || fail "bad entry not given its default"
    fi
    # The next run finds nothing wrong.
    run "$d" "$work/short.txt"
    if grep -q 'is damaged' "$work/err.txt"; then fail "$kind: still damaged after a run"; fi
done
# Stored volumes out of range come back within 0...1; one of the wrong type counts as unreadable.
d="$work/volumes"
mkdir -p "$d"
echo '<settings><bool key="isGameLaunchFirstTime" value="true"/><float key="isMusicOn" value="1e30"/><string key="isSoundOn" value="0.5"/></settings>' > "$d/settings.xml"
timeout 60 "$exe" --headless --script "$work/short.txt" --data-dir "$d" --events "$work/vol.jsonl" 2>"$work/err.txt" || fail "volumes: exit $?"
grep -q '"type":"music.volume","value":1}' "$work/vol.jsonl" || fail "music 1e30 not brought to 1: $(grep volume "$work/vol.jsonl")"
grep -q '"type":"effects.volume","value":0.8}' "$work/vol.jsonl" || fail "effects of the wrong type not 0.8: $(grep volume "$work/vol.jsonl")"
[ -e "$d/settings.xml.bad" ] || fail "volumes: the wrong type kept no copy"
echo '<settings><bool key="isGameLaunchFirstTime" value="true"/><float key="isMusicOn" value="5"/><float key="isSoundOn" value="-0.5"/></settings>' > "$d/settings.xml"
timeout 60 "$exe" --headless --script "$work/short.txt" --data-dir "$d" --events "$work/vol.jsonl" 2>"$work/err.txt" || fail "volumes: exit $?"
grep -q '"type":"music.volume","value":1}' "$work/vol.jsonl" || fail "music 5 not brought to 1"
grep -q '"type":"effects.volume","value":0.001}' "$work/vol.jsonl" || fail "effects -0.5 not 0 (floored)"
grep -q 'key="isSoundOn" value="0"' "$d/settings.xml" || fail "effects -0.5 not stored as 0: $(cat "$d/settings.xml")"
echo "data folder: ok"
