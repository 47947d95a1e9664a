#!/usr/bin/env python3
"""Rasterises the game's SVG sources into assets/.

Sources live in tools/images/src/<group>/NAME.svg and become assets/NAME.png at the
SVG's own width and height. Generator scripts tools/images/gen/*.py write SVG sources
first (each is run with no arguments and writes into src/).

  build.py                 run every generator, rasterise every source
  build.py NAME.png ...    rasterise just those files (generators are not run)
  build.py --gen GROUP     run one generator (gen/GROUP.py), then rasterise its group
  build.py --sizes         only write the size table

Every run ends by writing assets/sizes.tsv: each picture's width and height as its header
says, so the game can give a missing picture a stand-in of its real size.
"""
import pathlib
import struct
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
SRC = HERE / "src"
GEN = HERE / "gen"
ASSETS = ROOT / "assets"


# Frames of the sprite sheet are packed by pack_sheet.py, not rasterised one by one.
SHEET_GROUP = "sheet"


def sources():
    return sorted(s for s in SRC.glob("*/*.svg") if s.parent.name != SHEET_GROUP)


def rasterise(svg):
    out = ASSETS / (svg.stem + ".png")
    subprocess.run(["rsvg-convert", "-f", "png", "-o", str(out), str(svg)], check=True)
    return out


def run_generator(script):
    subprocess.run([sys.executable, str(script)], check=True, cwd=HERE)


SIZES = ASSETS / "sizes.tsv"


def write_sizes():
    rows = []
    for png in sorted(ASSETS.glob("*.png")):
        head = png.read_bytes()[:24]
        if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
            print(f"build.py: {png.name} is not a PNG", file=sys.stderr)
            continue
        w, h = struct.unpack(">II", head[16:24])
        rows.append(f"{png.name}\t{w}\t{h}\n")
    SIZES.write_text("# name\twidth\theight: every picture's size in pixels, written by tools/images/build.py\n"
                     + "".join(rows))


def main(args):
    status = build(args)
    write_sizes()
    return status


def build(args):
    ASSETS.mkdir(exist_ok=True)
    if args == ["--sizes"]:
        return 0
    if args[:1] == ["--gen"]:
        for group in args[1:]:
            run_generator(GEN / f"{group}.py")
            for svg in sorted((SRC / group).glob("*.svg")):
                rasterise(svg)
        return 0
    if args:
        by_name = {s.stem + ".png": s for s in sources()}
        missing = [a for a in args if a not in by_name]
        for name in missing:
            print(f"build.py: no source for {name} (a picture a generator writes straight to PNG,"
                  " such as the car wash's touch areas, is remade by build.py --gen GROUP)", file=sys.stderr)
        for name in args:
            if name in by_name:
                rasterise(by_name[name])
        return 1 if missing else 0
    for script in sorted(GEN.glob("*.py")):
        run_generator(script)
    for svg in sources():
        rasterise(svg)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
