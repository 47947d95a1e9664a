#!/bin/sh
# Fetches the Righteous Regular font and its OFL licence from the npm package
# @expo-google-fonts/righteous into assets/ (needs npm and network access).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
assets="$here/../../assets"
version="${RIGHTEOUS_VERSION:-0.4.1}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
( cd "$work" && npm pack --silent "@expo-google-fonts/righteous@$version" >/dev/null && tar xzf ./*.tgz )
mkdir -p "$assets"
cp "$work/package/400Regular/Righteous_400Regular.ttf" "$assets/Righteous-Regular.ttf"
cp "$work/package/LICENSE_FONT" "$assets/OFL.txt"
echo "Righteous-Regular.ttf and OFL.txt written to $assets"
