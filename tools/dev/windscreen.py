#!/usr/bin/env python3
"""How much of the world a child sees through the windscreen on a long drive.

Runs the headless game over long drives at full speed (engine on, gas held until the speed is
100 and pressed again every few seconds, so the car drives on after a red light or a train),
dumps the scene tree every few seconds, and for each dump finds the tallest landscape
element inside the windscreen: the height in window pixels of the opaque part of its picture
that lies inside the windscreen's opening (the trapezoid cut in the dashboard picture). Reports,
per seed, per area and for day and night, how often that height is at least 60 px, its median,
and how often nothing is there.

  windscreen.py [--exe PATH] [--seeds 1,2,3] [--minutes 30] [--every 10] [--size 1136x640]
                [--keep DIR] [--min 60]

Needs python3-pil (Pillow) for the pictures' opaque bounds.
"""
import argparse
import json
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile

from PIL import Image

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
sys.path.insert(0, str(ROOT / "tools" / "images" / "gen"))

from drive_cabin import BH, BW, WS_OPEN  # noqa: E402

# Tags of the landscape's moving elements (lane strips and puddles on the road are not scenery).
SCENERY_TAGS = {2, 3, 4, 5, 6, 8, 9}
AREAS = ["meadow", "built-up", "forest", "desert", "snowy built-up", "snowy forest", "fields",
         "thin forest", "snowy meadow"]
DAY_S = 120.0

_bounds = {}


def opaque_bounds(image):
    """The opaque part of a picture as fractions (left, top, right, bottom) of its size."""
    if image not in _bounds:
        path = ASSETS / image
        if not path.exists():
            _bounds[image] = (0.0, 0.0, 1.0, 1.0)
        else:
            im = Image.open(path).convert("RGBA")
            box = im.getchannel("A").point(lambda a: 255 if a > 40 else 0).getbbox()
            w, h = im.size
            _bounds[image] = (box[0] / w, box[1] / h, box[2] / w, box[3] / h) if box else (0, 0, 0, 0)
    return _bounds[image]


def windscreen_polygon(nodes):
    """The windscreen's opening in window pixels, from the dashboard picture's box."""
    base = next(n for n in nodes if n["image"] == "kokpit_base.png")
    sx, sy = base["w"] / BW, base["h"] / BH
    return [(base["x"] + x * sx, base["y"] + (BH - y) * sy) for x, y in WS_OPEN]


def side_windows(nodes):
    """The two door windows' glass in window pixels, as rectangles (the glass's opaque box)."""
    out = []
    for n in nodes:
        if n["image"] in ("szyba_lewa.png", "szyba_prawa.png") and n["visible"]:
            fl, ft, fr, fb = opaque_bounds(n["image"])
            x0, x1 = n["x"] + fl * n["w"], n["x"] + fr * n["w"]
            y0, y1 = n["y"] + ft * n["h"], n["y"] + fb * n["h"]
            out.append([(x0, y0), (x1, y0), (x1, y1), (x0, y1)])
    return out


def column_span(poly, x):
    """The polygon's vertical extent at window x (it is convex), or None."""
    ys = []
    n = len(poly)
    for i in range(n):
        (x0, y0), (x1, y1) = poly[i], poly[(i + 1) % n]
        if (x0 - x) * (x1 - x) <= 0 and x0 != x1:
            ys.append(y0 + (y1 - y0) * (x - x0) / (x1 - x0))
    return (min(ys), max(ys)) if len(ys) >= 2 else None


def visible_height(node, poly):
    """Tallest opaque column of a node's picture inside the polygon, in window pixels."""
    fl, ft, fr, fb = opaque_bounds(node["image"])
    if node["scaleX"] < 0:
        fl, fr = 1 - fr, 1 - fl
    x0, x1 = node["x"] + fl * node["w"], node["x"] + fr * node["w"]
    y0, y1 = node["y"] + ft * node["h"], node["y"] + fb * node["h"]
    best = 0.0
    for i in range(25):
        x = x0 + (x1 - x0) * (i + 0.5) / 25
        span = column_span(poly, x)
        if span:
            best = max(best, min(y1, span[1]) - max(y0, span[0]))
    return max(0.0, best)


# The ground's tints by area (the grass strips tint toward these over 5 s).
GROUNDS = {"green": (38, 91, 4), "start": (47, 107, 0), "yellow": (225, 213, 111), "brown": (154, 102, 52),
           "white": (255, 255, 255)}


def ground_of(colour):
    """The ground tint nearest to a grass strip's colour (it may be half way through a tint)."""
    return min(GROUNDS, key=lambda k: sum((a - b) ** 2 for a, b in zip(GROUNDS[k], colour)))


def guess_area(nodes, sequence):
    """The area a dump shows, from the ground's colour and the elements on their way."""
    grass = [n for n in nodes if n["image"] == "tlo_trawaprawa.png"]
    ground = ground_of(tuple(grass[0]["color"])) if grass else "green"
    images = {n["image"] for n in nodes if n["tag"] in SCENERY_TAGS}
    houses = any(i and i.startswith("tlo_dom") for i in images)
    trees = any(i and i.startswith("tlo-drzewo") for i in images)
    white = ground == "white"
    if ground == "yellow" or any(i and i.startswith("kaktus") for i in images):
        return "desert"
    if ground == "brown" or "tlo_pole_upr.png" in images:
        return "fields"
    if houses:
        return "snowy built-up" if white else "built-up"
    if trees:
        if white:
            return "snowy forest"
        return "thin forest" if sequence == 1 else "forest"
    if white:
        return "snowy meadow"
    return "meadow"


SCRIPT_HEAD = """wait 6.5
tap @play.png#1
wait 1.5
tap @przycisk_start1.png
wait 2.5
down @pedalg1.png
wait 8
up
"""


def run(exe, seed, minutes, every, size, folder):
    script = [SCRIPT_HEAD]
    steps = int(minutes * 60 / every)
    # The gas is pressed again at every step, as a child would after a red light or a level
    # crossing has stopped the car; at full speed a press changes nothing.
    for i in range(steps):
        script.append(f"down @pedalg1.png\nwait {every - 1}\nup\nwait 1\ndump {folder}/d{i:04d}.json\n")
    path = os.path.join(folder, "script.txt")
    with open(path, "w") as f:
        f.write("".join(script))
    subprocess.run([exe, "--headless", "--script", path, "--seed", str(seed), "--size", size],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # The drive starts 8 s into the script (the intro, then the menu's sign).
    start = 8.0
    lead = 6.5 + 1.5 + 2.5 + 8 - start
    return [(lead + (i + 1) * every, os.path.join(folder, f"d{i:04d}.json")) for i in range(steps)]


def summary(heights, need):
    if not heights:
        return "-"
    ok = sum(h >= need for h in heights)
    none = sum(h == 0 for h in heights)
    return (f"{ok}/{len(heights)} = {100 * ok / len(heights):.0f} % >= {need} px, median "
            f"{statistics.median(heights):.0f} px, nothing in {none}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--exe", default=str(ROOT / "build" / "host" / "tiny-road-buddy"))
    ap.add_argument("--seeds", default="1,2,3")
    ap.add_argument("--minutes", type=float, default=30)
    ap.add_argument("--every", type=float, default=10)
    ap.add_argument("--size", default="1136x640")
    ap.add_argument("--min", type=float, default=60)
    ap.add_argument("--keep", default=None, help="keep the dumps in this folder")
    args = ap.parse_args()

    per_area, day_all, night_all, minute_all = {}, [], [], []
    glass_area, glass_day = {}, []
    for seed in (int(s) for s in args.seeds.split(",")):
        folder = args.keep and os.path.join(args.keep, f"seed{seed}")
        tmp = None
        if not folder:
            tmp = tempfile.TemporaryDirectory()
            folder = tmp.name
        os.makedirs(folder, exist_ok=True)
        dumps = run(args.exe, seed, args.minutes, args.every, args.size, folder)
        rows = []
        for t, path in dumps:
            nodes = json.load(open(path))["nodes"]
            rows.append((t, nodes))
        # Which of the three area lists this drive follows (desert one: 1, snowy one: 2).
        kinds = set()
        for _, nodes in rows:
            for n in nodes:
                if n["tag"] == 9:
                    kinds.add(1)
                grass = n["image"] == "tlo_trawaprawa.png" and ground_of(tuple(n["color"])) == "white"
                if grass:
                    kinds.add(2)
        sequence = 1 if 1 in kinds else 2 if 2 in kinds else 0
        day, night = [], []
        # The dumps a minute apart, as a coarser sample.
        minute_marks = set(range(int(60 / args.every) - 1, len(rows), max(1, int(60 / args.every))))
        for t, nodes in rows:
            poly = windscreen_polygon(nodes)
            scenery = [n for n in nodes if n["tag"] in SCENERY_TAGS and n["visible"] and n["image"]]
            h = max([visible_height(n, poly) for n in scenery] or [0.0])
            # the same through any glass: the windscreen or a door's window
            g = max([visible_height(n, q) for n in scenery for q in [poly] + side_windows(nodes)] or [0.0])
            area = guess_area(nodes, sequence)
            is_night = int(t // DAY_S) % 2 == 1
            (night if is_night else day).append(h)
            if not is_night:
                per_area.setdefault(area, []).append(h)
                glass_area.setdefault(area, []).append(g)
                glass_day.append(g)
            if len(day) + len(night) - 1 in minute_marks:
                minute_all.append(h)
        day_all += day
        night_all += night
        print(f"seed {seed} (area list {sequence}): day {summary(day, args.min)}; "
              f"night {summary(night, args.min)}")
        if tmp:
            tmp.cleanup()
    print(f"all seeds, day:   {summary(day_all, args.min)}")
    print(f"all seeds, night: {summary(night_all, args.min)}")
    print(f"all seeds, one dump a minute: {summary(minute_all, args.min)}")
    print("by area, day:")
    for area in AREAS:
        if area in per_area:
            print(f"  {area:15s} {summary(per_area[area], args.min)}")
    print(f"through the windscreen or a side window, day: {summary(glass_day, args.min)}")
    for area in AREAS:
        if area in glass_area:
            print(f"  {area:15s} {summary(glass_area[area], args.min)}")


if __name__ == "__main__":
    main()
