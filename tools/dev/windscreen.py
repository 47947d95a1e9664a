#!/usr/bin/env python3
"""How much of the world a child sees through the windscreen on a long drive.

Runs the headless game over long drives at full speed (engine on, gas held until the speed is
100 and pressed again every few seconds, so the car drives on after a red light or a train),
dumps the scene tree every few seconds, and for each dump finds the tallest landscape
element inside the windscreen: the height in window pixels of the opaque part of its picture
that lies inside the windscreen's opening (the trapezoid cut in the dashboard picture), less
what the inner mirror hanging in it covers (the longest free part of a column counts). Reports,
per seed, per area and for day and night, how often that height is at least 60 px, its median,
and how often nothing is there. Each figure is given twice: for the passing scenery alone, and
counting the far backdrop on the horizon too, of which only what rises above the grass's own
hills counts.

  windscreen.py [--exe PATH] [--seeds 1,2,3] [--minutes 30] [--every 10] [--size 1136x640]
                [--keep DIR] [--min 60] [--timeline] [--jobs N]

Needs python3-pil (Pillow) for the pictures' opaque bounds.
"""
import argparse
import concurrent.futures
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
_tops = {}
BACKDROPS = ("tlo_dal_laka.png", "tlo_dal_pustynia.png", "tlo_dal_snieg.png")
GRASS = "tlo_trawaprawa.png"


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


def column_tops(image):
    """For each column of a picture, the first opaque row as a fraction of its height (1: none)."""
    if image not in _tops:
        im = Image.open(ASSETS / image).convert("RGBA").getchannel("A")
        w, h = im.size
        px = im.load()
        tops = []
        for x in range(w):
            y = next((y for y in range(h) if px[x, y] > 40), h)
            tops.append(y / h)
        _tops[image] = tops
    return _tops[image]


def top_at(node, x):
    """Window y of a node's picture's first opaque row at window x, or None off the picture."""
    if not node["w"] or not (node["x"] <= x < node["x"] + node["w"]):
        return None
    tops = column_tops(node["image"])
    f = (x - node["x"]) / node["w"]
    if node["scaleX"] < 0:
        f = 1 - f
    t = tops[min(len(tops) - 1, int(f * len(tops)))]
    return None if t >= 1 else node["y"] + t * node["h"]


def backdrop_height(nodes, poly):
    """Tallest column of the far backdrop seen in the polygon above the grass, window pixels."""
    backdrop = [n for n in nodes if n["image"] in BACKDROPS and n["visible"] and n["opacity"] >= 128]
    grass = [n for n in nodes if n["image"] == GRASS]
    best = 0.0
    for n in backdrop:
        for i in range(60):
            x = n["x"] + n["w"] * (i + 0.5) / 60
            span = column_span(poly, x)
            top = top_at(n, x)
            if not span or top is None:
                continue
            ground = min([g for g in (top_at(m, x) for m in grass) if g is not None] or [span[1]])
            best = max(best, min(ground, span[1]) - max(top, span[0]))
    return max(0.0, best)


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


def opaque_box(node):
    """A node's opaque part in window pixels: x0, y0, x1, y1."""
    fl, ft, fr, fb = opaque_bounds(node["image"])
    if node["scaleX"] < 0:
        fl, fr = 1 - fr, 1 - fl
    return (node["x"] + fl * node["w"], node["y"] + ft * node["h"],
            node["x"] + fr * node["w"], node["y"] + fb * node["h"])


def inner_mirror(nodes):
    """The inner mirror's opaque box in window pixels (it hangs in the windscreen), or None."""
    m = next((n for n in nodes if (n["image"] or "").startswith("lusterko_wewn") and n["visible"]), None)
    return opaque_box(m) if m else None


def visible_height(node, poly, cover=None):
    """Tallest opaque column of a node's picture inside the polygon, in window pixels; with a
    cover box (the inner mirror), only the longest part of a column it leaves free counts."""
    x0, y0, x1, y1 = opaque_box(node)
    best = 0.0
    for i in range(25):
        x = x0 + (x1 - x0) * (i + 0.5) / 25
        span = column_span(poly, x)
        if not span:
            continue
        top, bottom = max(y0, span[0]), min(y1, span[1])
        if cover and cover[0] <= x <= cover[2] and top < bottom:
            above = min(bottom, cover[1]) - top
            below = bottom - max(top, cover[3])
            best = max(best, above, below)
        else:
            best = max(best, bottom - top)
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
    # A forest's trees (tag 2); the snowy meadow's snowy trees pass as meadow elements (tag 4).
    trees = any(n["image"] and n["image"].startswith("tlo-drzewo") for n in nodes if n["tag"] == 2)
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

    ap.add_argument("--timeline", action="store_true", help="print each dump's area and heights")
    ap.add_argument("--jobs", type=int, default=1, help="drives run at the same time")
    args = ap.parse_args()
    seeds = [int(s) for s in args.seeds.split(",")]
    folders, temps = {}, []
    for seed in seeds:
        if args.keep:
            folders[seed] = os.path.join(args.keep, f"seed{seed}")
        else:
            temps.append(tempfile.TemporaryDirectory())
            folders[seed] = temps[-1].name
        os.makedirs(folders[seed], exist_ok=True)
    # The drives run side by side; their dumps are read in the seeds' order.
    with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
        drives = {seed: pool.submit(run, args.exe, seed, args.minutes, args.every, args.size, folders[seed])
                  for seed in seeds}

    per_area, day_all, night_all, minute_all = {}, [], [], []
    far_area, far_day, far_night = {}, [], []
    glass_area, glass_day = {}, []
    for seed in seeds:
        dumps = drives[seed].result()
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
            mirror = inner_mirror(nodes)
            h = max([visible_height(n, poly, mirror) for n in scenery] or [0.0])
            # the same through any glass: the windscreen or a door's window
            g = max([visible_height(n, q) for n in scenery for q in [poly] + side_windows(nodes)] or [0.0])
            area = guess_area(nodes, sequence)
            is_night = int(t // DAY_S) % 2 == 1
            (night if is_night else day).append(h)
            # the same counting the far backdrop too
            f = max(h, backdrop_height(nodes, poly))
            (far_night if is_night else far_day).append(f)
            if args.timeline:
                print(f"  seed {seed} t {t:6.0f} {'night' if is_night else 'day  '} {area:15s} {h:4.0f} {f:4.0f}")
            if not is_night:
                far_area.setdefault(area, []).append(f)
                per_area.setdefault(area, []).append(h)
                glass_area.setdefault(area, []).append(g)
                glass_day.append(g)
            if len(day) + len(night) - 1 in minute_marks:
                minute_all.append(h)
        day_all += day
        night_all += night
        print(f"seed {seed} (area list {sequence}): day {summary(day, args.min)}; "
              f"night {summary(night, args.min)}")
    for tmp in temps:
        tmp.cleanup()
    print(f"all seeds, day:   {summary(day_all, args.min)}")
    print(f"all seeds, night: {summary(night_all, args.min)}")
    print(f"all seeds, one dump a minute: {summary(minute_all, args.min)}")
    print("by area, day:")
    for area in AREAS:
        if area in per_area:
            print(f"  {area:15s} {summary(per_area[area], args.min)}")
    print(f"counting the far backdrop too, day:   {summary(far_day, args.min)}")
    print(f"counting the far backdrop too, night: {summary(far_night, args.min)}")
    for area in AREAS:
        if area in far_area:
            print(f"  {area:15s} {summary(far_area[area], args.min)}")
    print(f"through the windscreen or a side window, day: {summary(glass_day, args.min)}")
    for area in AREAS:
        if area in glass_area:
            print(f"  {area:15s} {summary(glass_area[area], args.min)}")


if __name__ == "__main__":
    main()
