#!/bin/sh
# Writes assets/CREDITS: a header, then every tools/credits/*.txt in name order.
# With --check it writes nothing and fails when assets/CREDITS differs from what it would write
# (so a hand edit of CREDITS that a rebuild of the assets would lose is caught).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../assets/CREDITS"
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
{
    echo "Tiny Road Buddy - where the files in this folder come from"
    echo "==========================================================="
    for f in "$here"/*.txt; do
        [ -e "$f" ] || continue
        echo
        cat "$f"
    done
} > "$tmp"
if [ "${1:-}" = "--check" ]; then
    if ! cmp -s "$tmp" "$out"; then
        echo "assets/CREDITS differs from tools/credits/*.txt: edit the .txt files, then run $0" >&2
        diff "$out" "$tmp" >&2 || true
        exit 1
    fi
    echo "assets/CREDITS is up to date"
    exit 0
fi
cp "$tmp" "$out"
echo "wrote $out"
