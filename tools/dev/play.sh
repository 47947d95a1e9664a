#!/usr/bin/env bash
# Builds the game and starts it in a window.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/tools/dev/deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRB_BUILD_TESTS=OFF -DTRB_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target tiny-road-buddy
exec "$root/build/host/tiny-road-buddy" "$@"
