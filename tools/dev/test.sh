#!/usr/bin/env bash
# Builds everything and runs every test: a normal build, then one with AddressSanitizer and
# UndefinedBehaviorSanitizer, then the threaded tests with ThreadSanitizer, then the Debian
# packages on a clean Debian 12 root, then the browser version in headless Chromium.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
jobs=$(nproc)
"$root/tools/dev/deps.sh" --tests
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
run() {  # run DIR [cmake args...] -- [ctest args...]
    local dir=$1; shift
    local cargs=() targs=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do cargs+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    targs=("$@")
    cmake -S "$root" -B "$dir" "${cargs[@]}" >/dev/null
    cmake --build "$dir" -j"$jobs"
    (cd "$dir" && ctest --output-on-failure -j"$jobs" "${targs[@]}")
}
run "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
run "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DTRB_SANITIZE=address,undefined -DTRB_BUILD_BENCH=OFF
run "$root/build-tsan" -DCMAKE_BUILD_TYPE=Debug -DTRB_SANITIZE=thread -DTRB_BUILD_BENCH=OFF -- -R "HostVolume|Store|Audio"
# The Debian packages built, checked by lintian, installed with apt on a fresh Debian 12 root,
# played and purged (tests/dist/clean_root.sh: it says so and is left out where no clean root
# can be made; TRB_SKIP_CLEAN_ROOT=1 leaves it out).
if [ "${TRB_SKIP_CLEAN_ROOT:-0}" != 1 ]; then
    rc=0
    TRB_JOBS=$jobs "$root/tests/dist/clean_root.sh" || rc=$?
    [ $rc -eq 0 ] || [ $rc -eq 77 ] || exit $rc
fi
# The browser version in headless Chromium (TRB_SKIP_WEB=1 leaves it out).
[ "${TRB_SKIP_WEB:-0}" = 1 ] || "$root/tools/web/test.sh"
echo "all tests passed"
