#!/usr/bin/env bash
# Regenerates the whole asset folder: every picture, the sprite sheet, every sound, the credits.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
python3 "$here/images/build.py"
[ -x "$here/images/pack_sheet.py" ] && python3 "$here/images/pack_sheet.py"
python3 "$here/images/build.py" --sizes  # the sheet's picture too
"$here/sounds/build.sh"
"$here/credits/build.sh"
python3 "$here/images/icons.py"
