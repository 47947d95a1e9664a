#!/usr/bin/env bash
# Builds everything and runs every test through the three CMakePresets.json presets: the normal
# build (gcc), then AddressSanitizer + UndefinedBehaviorSanitizer (gcc), then the threaded tests
# with ThreadSanitizer (clang, so both compilers build the whole tree with warnings as errors),
# then the Debian packages on a clean Debian 12 root, then the browser version in headless
# Chromium.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
jobs=$(nproc)
"$root/tools/dev/deps.sh" --tests
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
cd "$root"
for preset in default asan tsan; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j"$jobs"
    ctest --preset "$preset" -j"$jobs"
done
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
