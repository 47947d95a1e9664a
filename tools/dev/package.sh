#!/usr/bin/env bash
# Builds the Debian packages (tiny-road-buddy and fonts-righteous) from the tree with
# dpkg-buildpackage, in build-deb/ (or $1), and checks them with lintian; an error fails.
# The packages land in that folder: install them with
#   sudo apt install ./build-deb/tiny-road-buddy_*.deb ./build-deb/fonts-righteous_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(mkdir -p "${1:-$root/build-deb}" && cd "${1:-$root/build-deb}" && pwd)
for tool in dpkg-buildpackage dh lintian; do
    command -v $tool >/dev/null || { echo "package.sh: $tool is missing (tools/dev/deps.sh --tests installs it)" >&2; exit 1; }
done
# A copy of the committed files (and any changes to them), so no build folder goes in.
rm -rf "$out/src" && mkdir -p "$out/src"
(cd "$root" && git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf -) | tar -xf - -C "$out/src"
rm -f "$out"/*.deb "$out"/*.buildinfo "$out"/*.changes
(cd "$out/src" && DEB_BUILD_OPTIONS="parallel=${TRB_JOBS:-4}" dpkg-buildpackage -b -us -uc) >"$out/build.log" 2>&1 ||
    { tail -30 "$out/build.log"; echo "package.sh: the build failed (all of it in $out/build.log)" >&2; exit 1; }
# dpkg-buildpackage writes beside the source folder.
ls "$out"/*.deb
lintian --fail-on error --display-info "$out"/*.changes | tee "$out/lintian.txt"
