#!/usr/bin/env bash
# `cmake --install` lays the game out as a distribution does, and the installed game finds its
# assets from its own place under any prefix, without TRB_ASSETS, from any working folder, also
# started through a link; the manual page names every option of --help.
# install_layout.sh BUILD_DIR SOURCE_TREE
set -u
build=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$work/usr" >"$work/install.txt" 2>&1 || fail "install: $(cat "$work/install.txt")"
cd "$work/usr"
find . -path ./share/tiny-road-buddy -prune -o -type f -print | sort > "$work/files.txt"
{
    echo ./bin/tiny-road-buddy
    echo ./share/applications/tiny-road-buddy.desktop
    echo ./share/doc/tiny-road-buddy/CREDITS
    echo ./share/doc/tiny-road-buddy/OFL.txt
    for n in 128 16 256 32 48 512 64; do echo "./share/icons/hicolor/${n}x${n}/apps/tiny-road-buddy.png"; done
    echo ./share/icons/hicolor/scalable/apps/tiny-road-buddy.svg
    echo ./share/man/man6/tiny-road-buddy.6
    echo ./share/metainfo/example.tinyroadbuddy.TinyRoadBuddy.metainfo.xml
} | LC_ALL=C sort > "$work/want.txt"
LC_ALL=C sort -o "$work/files.txt" "$work/files.txt"
diff "$work/want.txt" "$work/files.txt" >"$work/diff.txt" || fail "installed files differ: $(cat "$work/diff.txt")"
(cd "$src/assets" && ls -A | grep -vx -e CREDITS -e OFL.txt -e manifest.tsv) > "$work/assets.txt"
(cd share/tiny-road-buddy && ls -A) > "$work/installed_assets.txt"
diff "$work/assets.txt" "$work/installed_assets.txt" >"$work/diff.txt" || fail "installed assets differ: $(cat "$work/diff.txt")"

# The software centre's view of the installed tree: the metainfo with its menu entry and icon.
if command -v appstreamcli >/dev/null; then
    out=$(appstreamcli validate-tree --no-net "$work/usr/.." 2>&1) || fail "appstreamcli validate-tree: $out"
    ! grep -E '^ *[EW]:' <<<"$out" || fail "appstreamcli validate-tree: $out"
fi

# The installed copy lacks the menu music, so the game names it missing when it plays from
# there (and not when it quietly took the source tree's assets instead).
rm share/tiny-road-buddy/garage2_music.mp3
cat > "$work/tour.txt" <<'SCRIPT'
wait 6.5
tap @play.png#1
wait 1
key back
wait 1
SCRIPT
# play PREFIX LABEL [how to start]: runs the installed game from an empty folder.
play() {
    local label=$1; shift
    mkdir -p "$work/cwd" && cd "$work/cwd"
    env -u TRB_ASSETS "$@" --headless --script "$work/tour.txt" --events "$work/ev.jsonl" \
        --data-dir "$work/data" 2>"$work/err.txt" || fail "$label: exit $?: $(cat "$work/err.txt")"
    grep -q 'missing sound "garage2_music.mp3"' "$work/err.txt" || fail "$label: not the installed assets: $(cat "$work/err.txt")"
    [ "$(grep -c -i "missing\|cannot\|no game assets" "$work/err.txt")" -eq 1 ] || fail "$label: $(cat "$work/err.txt")"
    grep -q '"name":"TestDriveScene"' "$work/ev.jsonl" || fail "$label: the drive did not open"
    [ -s "$work/data/settings.xml" ] || fail "$label: no settings written"
    rm -rf "$work/data"
}
play "installed" "$work/usr/bin/tiny-road-buddy"
mv "$work/usr" "$work/elsewhere"
play "moved prefix" "$work/elsewhere/bin/tiny-road-buddy"
mkdir "$work/links" && ln -s "$work/elsewhere/bin/tiny-road-buddy" "$work/links/trb"
play "through a link" "$work/links/trb"

# Every option of --help is in the manual page.
for opt in $("$work/elsewhere/bin/tiny-road-buddy" --help | grep -o -- '--[a-z-]*' | sort -u); do
    grep -qF -- "$(sed 's/-/\\-/g' <<<"$opt")" "$work/elsewhere/share/man/man6/tiny-road-buddy.6" ||
        fail "the manual page lacks $opt"
done
echo "install layout: ok"
