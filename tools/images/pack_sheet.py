#!/usr/bin/env python3
"""Packs the sprite-sheet frames into assets/utils.png and writes assets/utils.plist.

Frames are the SVG sources in tools/images/src/sheet/ (NAME.svg becomes frame NAME.png).
They are rasterised into a temporary folder, placed on shelves (tallest first, 2 px
apart), copied pixel for pixel into one RGBA picture, and listed in an XML property
list in the classic sprite-sheet form (format 2).

  pack_sheet.py                       pack src/sheet/ into assets/
  pack_sheet.py --out DIR             write utils.png and utils.plist into DIR instead
"""
import pathlib
import struct
import subprocess
import sys
import tempfile
import zlib
from xml.sax.saxutils import escape

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
FRAMES = HERE / "src" / "sheet"
ASSETS = ROOT / "assets"
SHEET_NAME = "utils"
PADDING = 2          # transparent pixels between frames, so filtering never bleeds
MAX_WIDTH = 512      # shelves wrap at this width


class PngError(Exception):
    pass


def read_png(path):
    """Decodes an 8-bit RGBA or RGB, non-interlaced PNG into (width, height, rows of bytes)."""
    data = pathlib.Path(path).read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise PngError(f"{path}: not a PNG file")
    pos = 8
    idat = []
    width = height = None
    channels = 4
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunk)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise PngError(f"{path}: only 8-bit RGB/RGBA non-interlaced PNGs are packed")
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat.append(chunk)
        elif kind == b"IEND":
            break
    if width is None:
        raise PngError(f"{path}: no header")
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows = []
    prev = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        unfilter(kind, line, prev, channels)
        rows.append(line)
        prev = line
    if channels == 3:
        rows = [bytearray(b"".join(bytes(r[i:i + 3]) + b"\xff" for i in range(0, len(r), 3)))
                for r in rows]
    return width, height, rows


def unfilter(kind, line, prev, bpp):
    n = len(line)
    if kind == 0:
        return
    if kind == 1:
        for i in range(bpp, n):
            line[i] = (line[i] + line[i - bpp]) & 255
    elif kind == 2:
        for i in range(n):
            line[i] = (line[i] + prev[i]) & 255
    elif kind == 3:
        for i in range(n):
            left = line[i - bpp] if i >= bpp else 0
            line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
    elif kind == 4:
        for i in range(n):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
            line[i] = (line[i] + pred) & 255
    else:
        raise PngError(f"unknown PNG filter {kind}")


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    png = (b"\x89PNG\r\n\x1a\n"
           + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    pathlib.Path(path).write_bytes(png)


def place(sizes, max_width=MAX_WIDTH, pad=PADDING):
    """Shelf packing: returns {name: (x, y)} and the sheet's (width, height).

    Frames go tallest first, left to right, onto shelves that wrap at max_width."""
    order = sorted(sizes, key=lambda n: (-sizes[n][1], -sizes[n][0], n))
    spots = {}
    x = y = pad
    shelf = 0
    width = 0
    for name in order:
        w, h = sizes[name]
        if x > pad and x + w + pad > max_width:
            x = pad
            y += shelf + pad
            shelf = 0
        spots[name] = (x, y)
        x += w + pad
        shelf = max(shelf, h)
        width = max(width, x)
    return spots, (width, y + shelf + pad)


def plist(frames, texture, size):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
           '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '    <dict>', '        <key>frames</key>', '        <dict>']
    for name in sorted(frames):
        (x, y), (w, h) = frames[name]
        out += [f'            <key>{escape(name)}</key>', '            <dict>',
                '                <key>frame</key>',
                f'                <string>{{{{{x},{y}}},{{{w},{h}}}}}</string>',
                '                <key>offset</key>', '                <string>{0,0}</string>',
                '                <key>rotated</key>', '                <false/>',
                '                <key>sourceColorRect</key>',
                f'                <string>{{{{0,0}},{{{w},{h}}}}}</string>',
                '                <key>sourceSize</key>', f'                <string>{{{w},{h}}}</string>',
                '            </dict>']
    out += ['        </dict>', '        <key>metadata</key>', '        <dict>',
            '            <key>format</key>', '            <integer>2</integer>',
            '            <key>size</key>', f'            <string>{{{size[0]},{size[1]}}}</string>',
            '            <key>textureFileName</key>', f'            <string>{escape(texture)}</string>',
            '        </dict>', '    </dict>', '</plist>', '']
    return "\n".join(out)


def pack(frame_pngs, out_dir, name=SHEET_NAME):
    """Packs {frame name: png path} into out_dir/name.png and out_dir/name.plist."""
    images = {n: read_png(p) for n, p in frame_pngs.items()}
    spots, (sw, sh) = place({n: (im[0], im[1]) for n, im in images.items()})
    sheet = [bytearray(sw * 4) for _ in range(sh)]
    for n, (w, h, rows) in images.items():
        x, y = spots[n]
        for j in range(h):
            sheet[y + j][x * 4:(x + w) * 4] = rows[j]
    out_dir = pathlib.Path(out_dir)
    out_dir.mkdir(parents=True, exist_ok=True)
    write_png(out_dir / f"{name}.png", sw, sh, sheet)
    frames = {n: (spots[n], (images[n][0], images[n][1])) for n in images}
    (out_dir / f"{name}.plist").write_text(plist(frames, f"{name}.png", (sw, sh)))
    return frames, (sw, sh)


def main(args):
    out_dir = ASSETS
    if args[:1] == ["--out"] and len(args) == 2:
        out_dir = pathlib.Path(args[1])
    elif args:
        print(__doc__, file=sys.stderr)
        return 2
    sources = sorted(FRAMES.glob("*.svg"))
    if not sources:
        print(f"pack_sheet.py: no frames in {FRAMES}", file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory() as tmp:
        pngs = {}
        for svg in sources:
            png = pathlib.Path(tmp) / (svg.stem + ".png")
            subprocess.run(["rsvg-convert", "-f", "png", "-o", str(png), str(svg)], check=True)
            pngs[svg.stem + ".png"] = png
        try:
            frames, size = pack(pngs, out_dir)
        except PngError as err:
            print(f"pack_sheet.py: {err}", file=sys.stderr)
            return 1
    print(f"pack_sheet.py: {len(frames)} frames into {SHEET_NAME}.png {size[0]}x{size[1]}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
