#!/usr/bin/env bash
# Takes the software centre's screenshots (dist/screenshots/, named in the metainfo) with the
# headless runner: the menu, a snowy drive with the gas pedal held, the car wash's foam and
# brush, the garage's engine bay. tools/dev/screenshots.sh [EXECUTABLE]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exe=${1:-$root/build/host/tiny-road-buddy}
out=$root/dist/screenshots
mkdir -p "$out"
script=$(mktemp)
trap 'rm -f "$script"' EXIT
cat > "$script" <<SCRIPT
wait 6.5
screenshot $out/menu.png
tap @play.png#1
wait 1.5
tap @przycisk_start1.png
wait 1
down @pedalg1.png
wait 4
screenshot $out/drive.png
up
key back
wait 1.5
tap @play.png#3
wait 3
tap @garaz2_button1_off.png
wait 3
screenshot $out/carwash.png
key back
wait 1.5
tap @play.png#2
wait 3
screenshot $out/garage.png
SCRIPT
"$exe" --headless --script "$script" --size 1280x720 --seed 1
