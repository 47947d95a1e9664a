#!/usr/bin/env bash
# Builds the browser version (tools/web/build.sh) and plays it in Debian's Chromium, headless,
# through its DevTools protocol (tests/web/). Installs chromium, and Node.js with npm where
# missing (with sudo when not root); npm installs only the driver, never a browser of its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/tools/web/build.sh"

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
missing=()
dpkg -s chromium >/dev/null 2>&1 || command -v chromium >/dev/null 2>&1 || missing+=(chromium)
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

cd "$root/tests/web"
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
if [ ! -d node_modules/playwright-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    npm ci --no-audit --no-fund --loglevel=error
fi
TRB_WEB_DIR=${TRB_WEB_OUT:-$root/build-web}/site node --test browser.test.mjs
