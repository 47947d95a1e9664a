#!/usr/bin/env python3
"""Makes the menu icon of the installed game from the game's own icon (src/front/app_icon.svg,
drawn by gen/front.py): dist/icons/hicolor/NxN/apps/tiny-road-buddy.png at every size the
desktop menus use, and the SVG itself as the scalable one. Run with no arguments."""
import pathlib
import shutil
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
SOURCE = HERE / "src" / "front" / "app_icon.svg"
ICONS = HERE.parent.parent / "dist" / "icons" / "hicolor"
SIZES = (16, 32, 48, 64, 128, 256, 512)
NAME = "tiny-road-buddy"


def main():
    for n in SIZES:
        out = ICONS / f"{n}x{n}" / "apps" / f"{NAME}.png"
        out.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run(["rsvg-convert", "-w", str(n), "-h", str(n), "-f", "png", "-o", str(out), str(SOURCE)],
                       check=True)
    scalable = ICONS / "scalable" / "apps" / f"{NAME}.svg"
    scalable.parent.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(SOURCE, scalable)
    return 0


if __name__ == "__main__":
    sys.exit(main())
