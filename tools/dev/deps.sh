#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need (once; uses sudo
# when not root). Art and sound tools are not needed: their outputs are committed.
# With --tests also the tools the tests use besides the compiler: the menu entry's and the
# metainfo's validators, and what builds, checks and tries the Debian package.
set -euo pipefail
pkgs=(build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
      libpugixml-dev libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev)
[ "${1:-}" = --tests ] && pkgs+=(appstream desktop-file-utils debhelper dpkg-dev lintian debootstrap)
missing=()
for p in "${pkgs[@]}"; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
