#!/usr/bin/env python3
"""Composes landscape pictures into look-at images in /tmp (never into assets/).

  preview_world.py sheet    every picture at its own size, snow versions laid on their
                            base, on a grass-coloured board
  preview_world.py scene    a 1136 x 640 drive view by day and tinted for night, with
                            elements along their travel from the horizon to the edge
  preview_world.py events   the road-event and weather pictures on a board
  preview_world.py crossing a drive view with a level crossing, signs, lanterns and rain
Output: /tmp/world_<mode>[_night].png
"""
import base64
import pathlib
import struct
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
ASSETS = HERE.parent.parent / "assets"
sys.path.insert(0, str(HERE))

from palette import GRASS, ROAD, SKY, _mix  # noqa: E402

D_W, D_H = 1136, 640
# Where the road meets the sky, and the points at which the drive gives birth to
# landscape elements, from the road picture's size (or a likely one before it exists).
ROAD_W, ROAD_H = 1200, 440
if (ASSETS / "droga.png").exists():
    _d = (ASSETS / "droga.png").read_bytes()[:24]
    ROAD_W, ROAD_H = struct.unpack(">II", _d[16:24])
RX, RY = 568, 320
LEFT = (RX - 0.06 * ROAD_W, RY + 0.44 * ROAD_H)
RIGHT = (RX + 0.06 * ROAD_W, RY + 0.44 * ROAD_H)
MOUNT = (RX - 0.2 * ROAD_W, RY + 0.43 * ROAD_H)
LEFT_FIELD = (RX - 0.045 * ROAD_W, RY + 0.43 * ROAD_H)
RIGHT_FIELD = (RX + 0.06 * ROAD_W, RY + 0.435 * ROAD_H)
HORIZON = RY + 0.5 * ROAD_H
# ground colours the drive tints its grass strips to
MEADOW = "#2F6B00"
DESERT = "#E1D56F"
FIELDS = "#9A6634"
SNOWY = "#FFFFFF"


def size(name):
    data = (ASSETS / name).read_bytes()[:24]
    return struct.unpack(">II", data[16:24])


def href(name):
    return "data:image/png;base64," + base64.b64encode((ASSETS / name).read_bytes()).decode()


def image(name, x, y, sx, sy=None, anchor=(0.5, 0.0), flip=False, tint=None):
    """A sprite placed as the game places it: position of its anchor in y-up design units."""
    sy = sx if sy is None else sy
    w, h = size(name)
    left = x - anchor[0] * w * sx
    top = D_H - (y + (1 - anchor[1]) * h * sy)
    tf = f"translate({left:.2f},{top:.2f}) scale({sx:.4f},{sy:.4f})"
    if flip:
        tf += f" translate({w},0) scale(-1,1)"
    filt = f' filter="url(#{tint})"' if tint else ""
    return (f'<image href="{href(name)}" width="{w}" height="{h}" transform="{tf}"{filt}/>')


def tint_filter(fid, r, g, b):
    return (f'<filter id="{fid}" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" '
            f'values="{r / 255:.3f} 0 0 0 0 0 {g / 255:.3f} 0 0 0 0 0 {b / 255:.3f} 0 0 0 0 0 1 0"/>'
            f'</filter>')


def write(out, w, h, defs, body):
    svg = pathlib.Path("/tmp/world_preview.svg")
    svg.write_text(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}">'
                   f'<defs>{defs}</defs>{body}</svg>')
    subprocess.run(["rsvg-convert", "-f", "png", "-o", out, str(svg)], check=True)
    print(out)


def sheet(names, out, bg=GRASS, scale=1.0, cols=7):
    x = y = 10
    row_h = 0
    body = []
    col = 0
    for name in names:
        base, over = (name if isinstance(name, tuple) else (name, None))
        w, h = size(base)
        if col == cols:
            x, y, col = 10, y + row_h + 12, 0
            row_h = 0
        body.append(f'<rect x="{x}" y="{y}" width="{w * scale}" height="{h * scale}" fill="none" '
                    f'stroke="#0004"/>')
        for n in (base, over):
            if n:
                # a mountain's snow cap hangs at 0.49 of the mountain's width
                dx = -0.01 * w * scale if (over and n == "tlo_goras.png") else 0
                body.append(f'<image href="{href(n)}" width="{w}" height="{h}" '
                            f'transform="translate({x + dx},{y}) scale({scale})"/>')
        x += w * scale + 12
        row_h = max(row_h, h * scale)
        col += 1
    width = 1600
    write(out, width, y + row_h + 10, "", f'<rect width="{width}" height="{y + row_h + 10}" '
          f'fill="{bg}"/>' + "".join(body))


def ease(t, r):
    return t ** r


def travel(start, target, s0, s1, t, r):
    p = ease(t, r)
    return (start[0] + (target[0] - start[0]) * p, start[1] + (target[1] - start[1]) * p,
            s0 + (s1 - s0) * p)


def have(*names):
    return all((ASSETS / n).exists() for n in names)


def backdrop(night, ground):
    """Sky, grass strips and road; the road pictures of the drive when they exist."""
    # the night shade (a black layer at about 160 of 255) covers sky, grass and road,
    # not the landscape elements
    sky = "#101226" if night else SKY
    parts = [f'<rect width="{D_W}" height="{D_H}" fill="{sky}"/>']
    shade = 0.62 if night else 0.0
    g = tuple(int(ground[i:i + 2], 16) for i in (1, 3, 5))
    if have("droga.png", "tlo_trawaprawa.png", "roadBottom.png"):
        parts.append(f'<defs>{tint_filter("ground", *g)}{tint_filter("road", 135, 135, 135)}'
                     f'{tint_filter("bottom", 182, 182, 182)}</defs>')
        parts.append(image("tlo_trawaprawa.png", 579.74, 317.44, 1, anchor=(0, 0.5), tint="ground"))
        parts.append(image("tlo_trawaprawa.png", 577.18, 342.19, 1, anchor=(1, 0.5), flip=True,
                           tint="ground"))
        parts.append(image("droga.png", 568, 320, 0.65, 1, anchor=(0.5, 0.5), tint="road"))
        parts.append(image("roadBottom.png", 568, 0, 1, 1.3, anchor=(0.5, 0), tint="bottom"))
    else:
        hx = HORIZON
        road = _mix(ROAD, "#FFFFFF", 0.1)
        parts += [f'<rect y="{D_H - hx}" width="{D_W}" height="{hx}" fill="{ground}"/>',
                  f'<path d="M{RX - 20},{D_H - hx} L{RX + 20},{D_H - hx} L{D_W + 300},{D_H} '
                  f'L{-300},{D_H} Z" fill="{road}"/>']
    if shade:
        parts.append(f'<rect width="{D_W}" height="{D_H}" fill="#000" opacity="{shade}"/>')
    return "".join(parts)


def cockpit():
    """The cockpit in front of the world, or a dark dashboard shape before it exists."""
    if not have("kokpit_base.png", "kokpit-01-01.png", "szyba_prz.png"):
        return ('<path d="M0,640 L0,330 Q200,300 568,300 Q936,300 1136,330 L1136,640 Z" '
                'fill="#2B2D42" opacity="0.55"/>')
    bw, bh = size("kokpit_base.png")
    s = 0.9
    ox, oy = 568 - 0.5 * bw * s, 320 - 0.5 * bh * s

    def child(name, fx, fy, scale=1.0):
        return image(name, ox + fx * bw * s, oy + fy * bh * s, s * scale, anchor=(0.5, 0.5))
    return (child("szyba_prz.png", 0.4984375, 0.7, 1.1) + child("kokpit-01-01.png", 0.5, 0.5)
            + image("kokpit_base.png", 568, 320, s, anchor=(0.5, 0.5))
            + child("kokpit-01-01.png", 0.5, 0.5))


def scene_body(kind, night):
    tint = "night" if night else None
    d = D_W
    parts = []
    if kind == "meadow":
        parts.append(backdrop(night, MEADOW))
        w, _ = size("tlo_gora.png")
        for t in (0.2, 0.3, 0.36):
            x, y, s = travel(MOUNT, (-14 * w, -0.3 * D_H), 0.05, 5, t, 3.5)
            parts.append(image("tlo_gora.png", x, y, s, tint=tint))
            parts.append(image("tlo_goras.png", x - 0.01 * w * s, y, s, tint=tint))
        items = ["tlo_trawa.png", "kon.png", "tlo_krzak.png", "krowa.png", "tlo_kwiatki.png",
                 "owca.png", "tlo_trawa.png", "tlo_krzak.png"]
        for i, name in enumerate(items):
            t = 0.12 + i * 0.115
            w, _ = size(name)
            off = (i * 7) % 20
            x, y, s = travel((LEFT[0] - off, LEFT[1]), (-w - 30 * off, 0.2 * D_H), 0.05,
                             1.5 - off / 100, t, 3.5)
            parts.append(image(name, x, y, s, tint=tint))
    elif kind == "town":
        parts.append(backdrop(night, MEADOW))
        houses = ["tlo_dom1", "tlo_dom2", "tlo_dom3", "tlo_dom4", "tlo_dom5"]
        for i, name in enumerate(houses):
            t = 0.3 + i * 0.14
            w, _ = size(name + ".png")
            x, y, s = travel(LEFT, (-3 * w, -D_H / 4), 0.01, 3.2, t, 3)
            parts.append(image(name + ".png", x, y, s, tint=tint)
                         + (image(name + "s.png", x, y, s, tint=tint) if i % 2 else ""))
    elif kind == "forest":
        parts.append(backdrop(night, MEADOW))
        trees = ["tlo-drzewo1", "tlo-drzewo2", "tlo-drzewo3", "tlo-drzewo4", "tlo-drzewo"]
        layers = []
        for i in range(9):
            name = trees[i % 5]
            w, _ = size(name + ".png")
            bonus = 0.5 if name in ("tlo-drzewo3", "tlo-drzewo4") else 0
            t = 0.35 + i * 0.08
            off = (i * 13) % 40
            snowy = i % 3 == 0
            for side, start, target, flip in (
                    ("l", (LEFT[0] - off, LEFT[1]), (-w - 24 * off, 0.2 * D_H), False),
                    ("r", (RIGHT[0] + off, RIGHT[1]), (d + w + 24 * off, 0.2 * D_H), True)):
                x, y, s = travel(start, target, 0.05, 2 + bonus - off / 100, t, 4)
                layers.append(image(name + ".png", x, y, s, flip=flip, tint=tint)
                              + (image(name + "s.png", x, y, s, flip=flip, tint=tint)
                                 if snowy else ""))
        parts.extend(layers)
    elif kind == "desert":
        parts.append(backdrop(night, DESERT))
        for i in range(6):
            name = f"kaktus{1 + i % 3}.png"
            w, _ = size(name)
            off = (i * 11) % 30
            t = 0.3 + i * 0.12
            x, y, s = travel((LEFT[0] - off, LEFT[1]), (-w - 20 * off, 0.2 * D_H), 0.02,
                             2 - off / 100, t, 4)
            parts.append(image(name, x, y, s, tint=tint))
    elif kind == "fields":
        parts.append(backdrop(night, FIELDS))
        w, _ = size("tlo_pole_upr.png")
        cols = [(200, 230, 0), (250, 180, 0), (180, 200, 0), (230, 240, 0), (210, 170, 0),
                (250, 220, 0)]
        defs = []
        layers = []
        for i in range(6):
            t = 0.3 + i * 0.13
            c = (100, 100, 100) if night else cols[i]
            fid = f"f{i}"
            defs.append(tint_filter(fid, *c))
            xl, yl, sl = travel(LEFT_FIELD, (-0.7 * w, -D_H), 0.0, 1.0, t, 4)
            xr, yr, _ = travel(RIGHT_FIELD, (d + 0.7 * w, -D_H), 0.0, 1.0, t, 4)
            sx, sy = 0.1 + 3.9 * sl, 0.01 + 5.49 * sl
            layers.append(image("tlo_pole_upr.png", xl, yl, sx, sy, anchor=(1, 0), flip=True,
                                tint=fid)
                          + image("tlo_pole_upr.png", xr, yr, sx, sy, anchor=(0, 0), tint=fid))
        parts.insert(0, "<defs>" + "".join(defs) + "</defs>")
        parts.extend(layers)
    elif kind == "snowmeadow":
        parts.append(backdrop(night, SNOWY))
        w, _ = size("tlo_gora.png")
        for t in (0.15, 0.28, 0.34):
            x, y, s = travel(MOUNT, (-14 * w, -0.3 * D_H), 0.05, 5, t, 3.5)
            parts.append(image("tlo_gora.png", x, y, s, tint=tint)
                         + image("tlo_goras.png", x - 0.01 * w * s, y, s, tint=tint))
    parts.append(cockpit())
    return "".join(parts)


def scene(kinds):
    files = []
    for kind in kinds:
        for night in (False, True):
            defs = tint_filter("night", 150, 150, 150)
            body = scene_body(kind, night)
            out = f"/tmp/world_{kind}{'_night' if night else ''}.png"
            write(out, D_W, D_H, defs, body)
            files.append(out)
    # day and night side by side, three areas to a page, at half size
    for page in range(0, len(files), 6):
        chunk = files[page:page + 6]
        body = "".join(
            f'<image href="data:image/png;base64,'
            f'{base64.b64encode(pathlib.Path(f).read_bytes()).decode()}" width="{D_W}" '
            f'height="{D_H}" transform="translate({(i % 2) * D_W / 2 + (i % 2) * 4},'
            f'{(i // 2) * (D_H / 2 + 4)}) scale(0.5)"/>' for i, f in enumerate(chunk))
        write(f"/tmp/world_pairs{page // 6 + 1}.png", D_W + 4, (len(chunk) + 1) // 2 * (D_H / 2 + 4),
              "", body)


WORLD = ["tlo_trawa.png", "tlo_krzak.png", "tlo_kwiatki.png", "kon.png", "krowa.png", "owca.png",
         "tlo_gora.png", ("tlo_gora.png", "tlo_goras.png"), "tlo_goras.png", "tlo_pole_upr.png",
         "kaktus1.png", "kaktus2.png", "kaktus3.png"]


def world_sheet():
    names = list(WORLD)
    for i in ("1", "2", "3", "4", "5"):
        names += [f"tlo_dom{i}.png", (f"tlo_dom{i}.png", f"tlo_dom{i}s.png")]
    for i in ("1", "2", "3", "4", ""):
        names += [f"tlo-drzewo{i}.png", (f"tlo-drzewo{i}.png", f"tlo-drzewo{i}s.png")]
    sheet(names, "/tmp/world_sheet.png")
    sheet(names, "/tmp/world_sheet_small.png", scale=0.25, cols=40)


def node(name, x, y, parent_h, anchor=(0.5, 0.5), sx=1.0, sy=None, rot=0.0, children=(),
         flip=False, tint=None, opacity=1.0):
    """A sprite with children, placed the way the engine does: position of the anchor in the
    parent's content space (y up), rotation clockwise, children in this sprite's space."""
    sy = sx if sy is None else sy
    w, h = size(name)
    tf = (f"translate({x:.2f},{parent_h - y:.2f}) rotate({rot}) scale({sx:.4f},{sy:.4f}) "
          f"translate({-anchor[0] * w:.2f},{-(1 - anchor[1]) * h:.2f})")
    img_tf = f' transform="translate({w},0) scale(-1,1)"' if flip else ""
    filt = f' filter="url(#{tint})"' if tint else ""
    kids = "".join(c(h) for c in children)
    return (f'<g transform="{tf}" opacity="{opacity}"><image href="{href(name)}" width="{w}" '
            f'height="{h}"{img_tf}{filt}/>{kids}</g>')


def events_scene():
    """A level crossing with a passing train, a town sign, a traffic light, lanterns,
    puddles and rain, by day and at night."""
    tiles = ["deszcz.png"] * 8
    for night in (False, True):
        tint = "night" if night else None
        parts = [backdrop(night, MEADOW)]
        rw, rh = size("tory.png")
        pw, ph = size("SZLABAN-PACHOLEK1.png")
        lw, _ = size("train1.png")
        ww, _ = size("train2.png")
        t = 0.62
        pr = t ** 3
        x, y = 568, RIGHT[1] + (-D_H / 4 - RIGHT[1]) * pr
        sx, sy = 1 + 4 * pr, 0.1 + 4.9 * pr
        n = 4
        shift = -0.5 * (1.2 * lw + (n + 4) * ww)
        train = [lambda h, i=i: node("train2.png", lw + i * ww, 0, h, anchor=(0, 0))
                 for i in range(n)]
        train.append(lambda h: node("train3.png", lw + n * ww, 0, h, anchor=(0, 0)))
        closed = 0 if not night else -40
        near = [lambda h: node("SZLABAN.png", 0.45 * pw, 0.744 * h, h, anchor=(0.05, 0.5),
                               rot=closed),
                lambda h: node("SZLABAN_KOLKO.png", 0.409 * pw, 0.737 * h, h),
                lambda h: node("SZLABAN_PACHOLEK2.png", 26.425 * pw, 0.318 * h, h)]
        far = [lambda h: node("SZLABAN.png", 0.441 * pw, 0.806 * h, h, anchor=(0.95, 0.5),
                              sx=0.8, sy=1, rot=-closed),
               lambda h: node("SZLABAN_PACHOLEK2.png", -19.646 * pw, 0.415 * h, h)]
        kids = [lambda h: node("SZLABAN-PACHOLEK1.png", 0.651 * rw, 3.433 * h, h, children=far),
                lambda h: node("train1.png", 0.9 * rw + shift, 0.434 * h, h, anchor=(0, 0),
                               children=train),
                lambda h: node("SZLABAN-PACHOLEK1.png", 0.334 * rw, 0.573 * h, h, children=near)]
        parts.append(node("tory.png", x, y, D_H, sx=sx, sy=sy, children=kids, tint=tint))
        # a town sign and a traffic light on the right, a lantern on the left
        sw_, _ = size("tlo-znak1.png")
        for tt, name, extra in ((0.55, "tlo-znak1.png", True), (0.8, "tlo-znak2.png", False)):
            p3 = tt ** 3
            snow = [lambda h: node("tlo-znak1s.png", 0.503 * sw_, 0.932 * h, h)] if extra else []
            parts.append(node(name, RIGHT[0] + (D_W + 7 * sw_ - RIGHT[0]) * p3,
                              RIGHT[1] + (-D_H / 4 - RIGHT[1]) * p3, D_H,
                              sx=0.05 + 3.95 * p3, children=snow, tint=tint))
        bw, bh = size("sygnalizator-korpus.png")
        lamps = []
        for img, k, lit in (("sygnalizator_sw_czerw.png", 0.9, True),
                            ("sygnalizator_sw_zolte.png", 0.74, night),
                            ("sygnalizator_sw_zielone.png", 0.58, False)):
            lamps.append(lambda h, img=img, k=k: node(img, 0.5 * bw, k * h, h))
            if not lit:
                lamps.append(lambda h, k=k: node("sygnalizator_swiatlo_wylaczone.png", 0.5 * bw,
                                                 k * h, h))
        p3 = 0.45 ** 3
        parts.append(node("sygnalizator-korpus.png", RIGHT[0] + (D_W + 20 * bw - RIGHT[0]) * p3,
                          RIGHT[1] + (-D_H / 4 - RIGHT[1]) * p3, D_H, sx=0.05 + 3.95 * p3,
                          children=lamps, tint=tint))
        lw2, lh2 = size("tlo_latarnia.png")
        for tt in (0.5, 0.75, 0.9):
            p35 = tt ** 3.5
            glow = [lambda h: node("tlo_latarnia_poswiata.png", 0.95 * lw2, 0.8 * h, h)] \
                if night else []
            parts.append(node("tlo_latarnia.png", LEFT[0] + (-0.7 * lw2 - LEFT[0]) * p35,
                              RY + 0.47 * ROAD_H + (0.1 * D_H - RY - 0.47 * ROAD_H) * p35, D_H,
                              anchor=(0.5, 0), sx=0.01 + 0.99 * p35, children=glow))
        for tt, name, side in ((0.6, "kaluza1.png", -0.46), (0.85, "kaluza2.png", 0.5)):
            p5 = tt ** 5
            parts.append(node(name, 568 + side * 0.65 * ROAD_W * p5, 455 - 455 * p5, D_H,
                              sx=0.65 * (0.05 + 3.95 * p5), sy=0.05 + 3.95 * p5))
        tw, th = size("deszcz.png")
        for i, (cx, cy) in enumerate(((0.5, 0.5), (1.5, 0.5), (2.5, 0.5), (0.5, 1.5), (1.5, 1.5),
                                      (2.5, 1.5), (3.5, 0.5), (3.5, 1.5))):
            parts.append(node(tiles[i], cx * tw, D_H - cy * th, D_H))
        if night:
            parts.append(node("piorun.png", 800, 320 + 320, D_H, anchor=(0.5, 1), sx=0.8))
        parts.append(cockpit())
        defs = tint_filter("night", 150, 150, 150)
        write(f"/tmp/world_events_scene{'_night' if night else ''}.png", D_W, D_H, defs,
              "".join(parts))


def main(args):
    mode = args[0] if args else "sheet"
    if mode == "sheet":
        world_sheet()
    elif mode == "scene":
        scene(args[1:] or ["meadow", "town", "forest", "desert", "fields", "snowmeadow"])
    elif mode == "crossing":
        events_scene()
    elif mode == "events":
        names = [n.name for n in sorted((HERE / "src").glob("events/*.svg"))] + \
                [n.name for n in sorted((HERE / "src").glob("weather/*.svg"))]
        sheet([n[:-4] + ".png" for n in names], "/tmp/world_events.png", bg="#8A8F9E", cols=6)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
