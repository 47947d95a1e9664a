#!/usr/bin/env bash
# The layers hold: each folder includes only the folders below it (engine at the bottom, then
# app, bridge, the scenes' common part, each scene folder on its own, the scene table, the host),
# no scene folder includes another, and only engine/backend/ includes SDL.
set -u
src=$2
cd "$src" || exit 1
bad=0
# folder : the project folders its files may include
rules=(
  "engine/backend:engine"
  "engine:engine/core engine/nodes engine/actions engine/input engine/render engine/audio engine/store engine/platform"
  "app:engine app"
  "bridge:engine app bridge"
  "scenes/common:engine app bridge scenes/common"
  "scenes/front:engine app bridge scenes/common scenes/front"
  "scenes/drive:engine app bridge scenes/common scenes/drive"
  "scenes/garage:engine app bridge scenes/common scenes/garage"
  "scenes/carwash:engine app bridge scenes/common scenes/carwash"
)
for rule in "${rules[@]}"; do
  folder=${rule%%:*}
  allowed=${rule#*:}
  [ -d "$folder" ] || continue
  # engine/ itself is checked without its backend, which has its own rule.
  files=$(find "$folder" -name '*.h' -o -name '*.cpp' | { [ "$folder" = engine ] && grep -v '^engine/backend/' || cat; })
  for f in $files; do
    while IFS= read -r inc; do
      ok=0
      for a in $allowed; do
        case "$inc" in "$a"/*) ok=1 ;; esac
      done
      if [ $ok = 0 ]; then echo "FAIL: $f includes \"$inc\""; bad=1; fi
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$f")
    if [ "$folder" != engine/backend ] && grep -q '^#include <SDL' "$f"; then
      echo "FAIL: $f includes SDL"; bad=1
    fi
  done
done
exit $bad
