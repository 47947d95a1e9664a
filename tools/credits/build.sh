#!/bin/sh
# Writes assets/CREDITS: a header, then every tools/credits/*.txt in name order.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../assets/CREDITS"
{
    echo "Tiny Road Buddy - where the files in this folder come from"
    echo "==========================================================="
    for f in "$here"/*.txt; do
        [ -e "$f" ] || continue
        echo
        cat "$f"
    done
} > "$out.tmp"
mv "$out.tmp" "$out"
echo "wrote $out"
