#!/usr/bin/env bash
# The Debian packages on a clean Debian 12: a fresh bookworm root made by debootstrap, the
# packages installed there with apt, the installed game played headless by a short script and
# started as its menu entry starts it (no display: SDL's dummy drivers), then purged. Checks that
# it found its assets, wrote its settings in the user's data folder, exited 0 each time, and
# that the purge left nothing of it (nor of what it pulled in) outside the user's folder.
#
#   tests/dist/clean_root.sh [FOLDER WITH THE .debs]   (without one, tools/dev/package.sh builds them)
#
# The root needs root, debootstrap and a Debian mirror; without them it says so and exits 77.
# TRB_DEBIAN_MIRROR overrides the mirror (else the first bookworm one in /etc/apt); with
# TRB_CLEAN_ROOT_CACHE=DIR the fresh root is kept there as a tarball and unpacked on later runs.
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
skip() { echo "SKIP: clean-root test left out: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

# The packages first: they are built and checked by lintian even where no root can be made.
debs=${1:-}
if [ -z "$debs" ]; then
    debs=$src/build-deb
    "$src/tools/dev/package.sh" "$debs" || fail "the packages did not build (see $debs/build.log)"
fi
game_deb=$(ls "$debs"/tiny-road-buddy_*.deb 2>/dev/null | head -1)
font_deb=$(ls "$debs"/fonts-righteous_*.deb 2>/dev/null | head -1)
[ -n "$game_deb" ] && [ -n "$font_deb" ] || fail "no tiny-road-buddy and fonts-righteous packages in $debs"

[ "$(id -u)" -eq 0 ] || skip "it needs root (for debootstrap and chroot)"
command -v debootstrap >/dev/null || skip "debootstrap is not installed (tools/dev/deps.sh --tests installs it)"

# The mirror this machine's apt uses for bookworm (one-line or deb822 sources).
mirror=${TRB_DEBIAN_MIRROR:-}
if [ -z "$mirror" ]; then
    mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
        awk '$1 == "deb" && $0 ~ / bookworm / && $0 !~ /security/ { for (i = 2; i <= NF; i++) if ($i ~ /^https?:/) { print $i; exit } }' || true)
fi
if [ -z "$mirror" ]; then
    mirror=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '
        function found() { return uri != "" && types ~ /(^| )deb( |$)/ && suites ~ /(^| )bookworm( |$)/ }
        /^$/ { if (found()) { print uri; exit } uri = ""; suites = ""; types = "" }
        /^URIs:/ { uri = $2 } /^Suites:/ { $1 = ""; suites = $0 } /^Types:/ { $1 = ""; types = $0 }
        END { if (found()) print uri }' | head -1 || true)
fi
mirror=${mirror:-http://deb.debian.org/debian}
echo "mirror: $mirror"

work=$(mktemp -d /var/tmp/trb-clean-root.XXXXXX)
root=$work/root
cleanup() {
    mountpoint -q "$root/proc" 2>/dev/null && umount "$root/proc"
    # Never across a mount: only the root's own files go.
    rm -rf --one-file-system "$work"
}
trap cleanup EXIT
log=$work/debootstrap.log
cache=${TRB_CLEAN_ROOT_CACHE:-}
if [ -n "$cache" ] && [ -s "$cache/bookworm-root.tar" ]; then
    mkdir "$root" && tar -xf "$cache/bookworm-root.tar" -C "$root"
else
    debootstrap --variant=minbase bookworm "$root" "$mirror" >"$log" 2>&1 ||
        skip "debootstrap could not make a bookworm root from $mirror: $(tail -2 "$log" | tr '\n' ' ')"
    if [ -n "$cache" ]; then
        mkdir -p "$cache" && tar -cf "$cache/bookworm-root.tar.part" -C "$root" . &&
            mv "$cache/bookworm-root.tar.part" "$cache/bookworm-root.tar"
    fi
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin:/usr/games \
    DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8 "$@"; }
in_root apt-get update -qq >"$work/apt.txt" 2>&1 || fail "apt-get update in the root: $(tail -3 "$work/apt.txt")"
in_root useradd -m -s /bin/sh child

# Everything on the root before the install, less what apt and dpkg keep for themselves.
snapshot() {
    (cd "$root" && find . -xdev \( -path ./proc -o -path ./tmp -o -path ./home -o -path ./var/cache/apt \
        -o -path ./var/lib/apt -o -path ./var/log -o -path ./var/cache/debconf -o -path ./run \) -prune \
        -o -print | grep -v -e '^./var/lib/dpkg/' | LC_ALL=C sort)
}
snapshot > "$work/before.txt"

mkdir "$root/tmp/debs"
cp "$game_deb" "$font_deb" "$root/tmp/debs/"
in_root apt-get install -y -q /tmp/debs/"$(basename "$game_deb")" /tmp/debs/"$(basename "$font_deb")" \
    >"$work/install.txt" 2>&1 || fail "apt install: $(tail -5 "$work/install.txt")"
echo "installed with apt: $(grep -c '^Setting up' "$work/install.txt") packages set up"

as_child() { chroot --userspec=child:child "$root" /usr/bin/env -i HOME=/home/child USER=child \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$@"; }

# A short scripted visit, headless, from the child's home.
cat > "$root/tmp/visit.txt" <<'SCRIPT'
wait 6.5
screenshot /tmp/out/menu.png
tap @play.png#1
wait 2
tap @kierownica_klakson1.png
wait 1
key back
wait 1.5
SCRIPT
mkdir "$root/tmp/out" && chmod 777 "$root/tmp/out"
as_child sh -c 'cd && tiny-road-buddy --headless --script /tmp/visit.txt --events /tmp/out/events.jsonl' \
    2>"$work/headless.txt" || fail "the headless run exited $?: $(cat "$work/headless.txt")"
! grep -i -e missing -e "no game assets" -e cannot "$work/headless.txt" || fail "the headless run lacked files"
python3 - "$root/tmp/out/events.jsonl" "$root/tmp/out/menu.png" <<'PY' || fail "the headless run's checks"
import json, sys, zlib
events = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
scenes = [e['name'] for e in events if e['type'] == 'scene']
assert 'TestDriveScene' in scenes and scenes[-1] == 'MainScene', scenes
plays = [e for e in events if e['type'] == 'effect.play']
assert plays and all(e['id'] != 0 for e in plays), 'a sound file was missing'
png = open(sys.argv[2], 'rb').read()
assert png[:8] == b'\x89PNG\r\n\x1a\n' and len(png) > 50000, 'the menu screenshot is not a real picture'
PY
echo "headless visit: ok (assets found, the drive opened and closed, exit 0)"

# As the menu starts it: the desktop entry's Exec line, for a few seconds, then closed as a
# session closes it (SIGTERM); settings and the analytics log go to the user's data folder.
desktop=$root/usr/share/applications/tiny-road-buddy.desktop
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$root/usr/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "the menu's icon $icon is not installed"
as_child sh -c "cd && exec timeout --preserve-status -s TERM 5 $exec_line" >"$work/menu_out.txt" 2>"$work/menu.txt" ||
    fail "started from the menu entry, the game exited $?: $(cat "$work/menu.txt")"
! grep -i -e missing -e "no game assets" -e cannot "$work/menu.txt" || fail "started from the menu entry, it lacked files"
data=$root/home/child/.local/share/tiny-road-buddy
grep -q isGameLaunchFirstTime "$data/settings.xml" 2>/dev/null || fail "no settings in $data: $(ls -la "$data" 2>&1)"
[ -f "$data/analytics.jsonl" ] || fail "no analytics log in $data: $(ls -la "$data")"
[ "$(in_root stat -c %U /home/child/.local/share/tiny-road-buddy/settings.xml)" = child ] || fail "the settings file is not the user's"
echo "menu entry: ok (Exec=$exec_line ran 5 s, closed with exit 0, settings in ~/.local/share/tiny-road-buddy/)"

# Purged with what it pulled in: nothing of it left outside the user's folder.
in_root apt-get purge -y -q --autoremove tiny-road-buddy fonts-righteous >"$work/purge.txt" 2>&1 ||
    fail "apt purge: $(tail -5 "$work/purge.txt")"
rm -rf "$root/tmp/debs" "$root/tmp/out" "$root/tmp/visit.txt"
snapshot > "$work/after.txt"
diff "$work/before.txt" "$work/after.txt" >"$work/left.txt" || fail "the purge left the root changed: $(head -20 "$work/left.txt")"
left=$( (cd "$root" && find . -xdev -path ./proc -prune -o \( -iname '*tiny-road-buddy*' -o -iname '*righteous*' \) -print) |
    grep -v '^./home/child/' || true)
[ -z "$left" ] || fail "left after the purge: $left"
[ -z "$(ls -A "$root/tmp")" ] || fail "left in /tmp: $(ls -A "$root/tmp")"
[ -f "$data/settings.xml" ] || fail "the purge took the user's settings"
echo "purge: ok (nothing left outside /home/child)"
echo "clean root: ok"
