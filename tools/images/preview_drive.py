#!/usr/bin/env python3
"""Composes the drive scene's pictures the way the game lays them out, for looking at.

Every cockpit sprite is placed at its fraction of the parent's content size, with its
anchor, scale, rotation, flip, colour, opacity, z and visibility; the world behind the
windscreen (sky, sun, grass, road, lane strip, road bottom) sits in the game layer. The
result is an SVG of <image> elements rasterised with rsvg-convert.

  preview_drive.py [--state start|busy|night] [--view WxH] [--boxes] [-o OUT.png]

--view 1136x640 (default), 1280x640 (2:1) or 1136x852 (4:3); --boxes outlines every
touchable sprite's box in red.
"""
import argparse
import base64
import functools
import math
import pathlib
import struct
import subprocess
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
ASSETS = ROOT / "assets"


def png_size(name):
    with open(ASSETS / name, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


@functools.lru_cache(maxsize=None)
def data_uri(name):
    return "data:image/png;base64," + base64.b64encode((ASSETS / name).read_bytes()).decode()


def mat_mul(a, b):
    return (a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1],
            a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3],
            a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5])


def translate(x, y):
    return (1, 0, 0, 1, x, y)


def scale(sx, sy):
    return (sx, 0, 0, sy, 0, 0)


def rotate_cw(deg):
    r = math.radians(-deg)
    return (math.cos(r), math.sin(r), -math.sin(r), math.cos(r), 0, 0)


class Node:
    def __init__(self, name, image=None, pos=(0, 0), frac=True, anchor=(0.5, 0.5), sc=(1, 1),
                 rot=0, flip=False, z=0, visible=True, colour=None, opacity=255, size=None,
                 fill=None, touch=False):
        self.name, self.image, self.pos, self.frac = name, image, pos, frac
        self.anchor, self.sc, self.rot, self.flip = anchor, sc, rot, flip
        self.z, self.visible, self.colour, self.opacity = z, visible, colour, opacity
        self.fill, self.touch = fill, touch
        self.size = size if size else (png_size(image) if image else (0, 0))
        self.children = []
        self.parent = None

    def add(self, child):
        child.parent = self
        self.children.append(child)
        return child

    def local_matrix(self):
        if self.frac and self.parent is not None:
            pw, ph = self.parent.size
            x, y = self.pos[0] * pw, self.pos[1] * ph
        else:
            x, y = self.pos
        w, h = self.size
        m = translate(x, y)
        m = mat_mul(m, rotate_cw(self.rot))
        m = mat_mul(m, scale(*self.sc))
        return mat_mul(m, translate(-self.anchor[0] * w, -self.anchor[1] * h))


def sprite(name, image, pos, **kw):
    return Node(name, image, pos, **kw)


def build_cockpit(state):
    turns = state == "turns"
    busy = state == "busy"
    base = Node("cockpitBase", "kokpit_base.png", (568, 320), frac=False, sc=(0.9, 0.9), z=800)
    a = base.add
    a(sprite("cockpitOverlay1", "kokpit-01-01.png", (0.5, 0.5)))
    a(sprite("blackR", "black_bg.png", (1.0, 0.0), anchor=(0, 0), z=5))
    a(sprite("blackL", "black_bg.png", (0.0, 0.0), anchor=(1, 0), z=5))
    ws = a(sprite("windscreen", "szyba_prz.png", (0.4984375, 0.7), sc=(1.1, 1.1), z=-1))
    ws.add(sprite("birdDropping", "kupa.png", (0.714213, 0.424885), sc=(1.1, 1.1), z=-1, visible=busy))
    ws.add(sprite("leftWasherJet", "spryskiwacz.png", (0.46, 0.116656), anchor=(1, 0),
                  sc=(1, 1 if busy else 0), z=-1, visible=busy))
    ws.add(sprite("rightWasherJet", "spryskiwacz.png", (0.49, 0.116656), anchor=(0, 0),
                  sc=(1, 1 if busy else 0), flip=True, z=-1, visible=busy))
    a(sprite("leftIndicatorGlow", "szyba_glow.png", (0.12, 0.46), opacity=100,
             colour=(254, 251, 0), flip=True, z=-1, visible=busy))
    if busy:
        ld = a(sprite("leftDoor", "drzwi_otwarte.png", (0.215, 0.625), anchor=(0.85, 0.723881)))
        ld.add(sprite("leftMirror", "lusterko_otwarte.png", (0.8, 0.612), anchor=(1, 0.2), flip=True, z=-1))
        ld.add(sprite("leftWindowButton", "przycisk_do_szyb2.1.png", (0.7, 0.4), flip=True, touch=True))
        ld.add(sprite("leftWindowGlass", "szyba_boczna2.png", (0.493, 0.72), flip=True,
                      colour=(254, 255, 255), z=-1))
        ld.add(sprite("leftDoorHandle", "klamka.png", (0.78, 0.54), anchor=(1, 0.5), flip=True, touch=True))
        ld.add(sprite("leftDoorLock", "zamykanie_drzwi.png", (0.52, 0.448), touch=True))
    else:
        ld = a(sprite("leftDoor", "drzwi.png", (0.222, 0.42), anchor=(0.85, 0.723881)))
        ld.add(sprite("leftMirror", "lusterko0.png", (0.79, 0.92), anchor=(1, 0.2), flip=True, z=-1))
        ld.add(sprite("leftWindowButton", "przycisk_do_szyb1.png", (0.64, 0.52), touch=True))
        ld.add(sprite("leftWindowGlass", "szyba_lewa.png", (0.428, 1.136), colour=(254, 255, 255), z=-1))
        ld.add(sprite("leftDoorHandle", "klamka_zamknieta.png", (0.75, 0.77), anchor=(1, 0.5), touch=True))
        ld.add(sprite("leftDoorLock", "zamykanie_drzwi.png", (0.504835, 0.685083), visible=False, touch=True))
    a(sprite("rightIndicatorGlow", "szyba_glow.png", (0.88, 0.46), opacity=100,
             colour=(254, 251, 0), z=-1, visible=False))
    if busy:
        rd = a(sprite("rightDoor", "drzwi_otwarte_prawe.png", (0.936, 0.432), sc=(1.08, 1)))
        rd.add(sprite("rightMirror", "lusterko_otwarte7.png", (0.2, 0.612), anchor=(0, 0.2), z=-1))
        rd.add(sprite("rightWindowButton", "przycisk_do_szyb2.0.png", (0.3, 0.39), touch=True))
        glass = sprite("rightWindowGlass", "szyba_boczna2.png", (0.517, 0.72), colour=(254, 255, 255), z=-1)
        rd.add(glass)
        glass.pos = (0.517, 0.72 - 0.8 * glass.size[1] / rd.size[1])
        rd.add(sprite("rightDoorHandle", "klamka.png", (0.2, 0.545), anchor=(0.0555556, 0.529412), touch=True))
        rd.add(sprite("rightDoorLock", "zamykanie_drzwi.png", (0.52, 0.445), touch=True))
    else:
        rd = a(sprite("rightDoor", "drzwi.png", (0.88, 0.28), sc=(1.08, 1), flip=True))
        rd.add(sprite("rightMirror", "lusterko0.png", (0.21, 0.92), anchor=(0, 0.2), z=-1))
        rd.add(sprite("rightWindowButton", "przycisk_do_szyb1.png", (0.35, 0.52), flip=True, touch=True))
        rd.add(sprite("rightWindowGlass", "szyba_prawa.png", (0.585, 1.132), colour=(254, 255, 255), z=-1))
        rd.add(sprite("rightDoorHandle", "klamka_zamknieta.png", (0.255889, 0.783582),
                      anchor=(0.0555556, 0.529412), flip=True, touch=True))
        rd.add(sprite("rightDoorLock", "zamykanie_drzwi.png", (0.466183, 0.671048), flip=True,
                      visible=False, touch=True))
    a(sprite("bonnetButton", "przycisk_klapy1.png", (0.247, 0.179627), z=-1, visible=False, touch=True))
    a(sprite("leftGaugeNeedle", "zegary_strzalka.png", (0.329, 0.53), anchor=(0.8, 0.8),
             rot=200 if turns else 96 if busy else 0))
    a(sprite("rightGaugeNeedle", "zegary_strzalka.png", (0.38, 0.53), anchor=(0.8, 0.8),
             rot=210 if turns else 114 if busy else 0))
    a(sprite("startButton", "przycisk_start2.png" if busy else "przycisk_start1.png", (0.48, 0.29), touch=True))
    a(sprite("gearLever", "biegi0.png", (0.505, 0.1), anchor=(0.5, 0), touch=True))
    vent = a(sprite("airVent", "wentylacja_otwarta.png" if busy else "wentylacja_zamknieta.png",
                    (0.508344, 0.390976)))
    knob = vent.add(sprite("airVentKnob", "wentylacja_galka.png", (0.95, 0.0), touch=True))
    if busy:
        knob.pos = (0.95, 1.0)
    ls = a(sprite("lightStalk", "drazek_swiatla.png", (0.3215625, 0.4775), anchor=(0.9, 0.2),
                  sc=(1.1, 1.1), rot=15 if turns else -15 if busy else 0))
    ls.add(sprite("lightStalkHandle", "drazek_swiatla_uchwyt.png", (0.215406, 0.51), touch=True))
    ind = a(sprite("indicatorStalk", "drazek_kierunek.png", (0.3234375, 0.42), anchor=(0.9, 0.2),
                   sc=(1.1, 1.1), rot=-15 if turns else -45 if busy else -30))
    ind.add(sprite("indicatorStalkHandle", "drazek_kierunek_uchwyt.png", (0.225, 0.537), sc=(1.1, 1.1), touch=True))
    ws_ = a(sprite("wiperStalk", "drazek_wycieraczki.png", (0.36875, 0.425), anchor=(0.0725145, 0.17069),
                   sc=(1.1, 1.1), rot=15 if turns else 45 if busy else 30))
    ws_.add(sprite("wiperStalkHandle", "drazek_wycieraczki_uchwyt.png", (0.795, 0.516), sc=(1.1, 1.1), touch=True))
    a(sprite("brakePedal", "pedal_h1.png", (0.3109375, 0.2175), anchor=(0.5, 0), touch=True))
    a(sprite("gasPedal", "pedalg1.png", (0.373125, 0.211), anchor=(0.5, 0), touch=True))
    wheel = a(sprite("steeringWheel", "kierownica.png", (0.348177, 0.459167), rot=120 if turns else -25 if busy else 0))
    wheel.add(sprite("hornPad", "kierownica_klakson1.png", (0.509113, 0.484), touch=True))
    if busy:
        rv = a(sprite("rightSunVisor", "klapka_od_slonca_zam_prawa.png", (0.67, 0.87)))
        rv.pos = (0.67, 0.87 - 0.4 * png_size("klapka_od_slonca.png")[1] / base.size[1])
        cover = rv.add(sprite("visorMirrorCover", "klapka_lusterko.png", (0.6, 0.5), touch=True))
        cover.pos = (0.6 - 0.7 * cover.size[0] / png_size("klapka_od_slonca.png")[0], 0.5)
        lv = a(sprite("leftSunVisor", "klapka_od_slonca_zam_lewa.png", (0.31, 0.87)))
        lv.pos = (0.31, 0.87 - 0.35 * png_size("klapka_od_slonca.png")[1] / base.size[1])
    else:
        rv = a(sprite("rightSunVisor", "klapka_od_slonca.png", (0.67, 0.87), flip=True))
        rv.add(sprite("visorMirrorCover", "klapka_lusterko.png", (0.6, 0.5), visible=False, touch=True))
        lv = a(sprite("leftSunVisor", "klapka_od_slonca.png", (0.31, 0.87)))
    rv.touch = lv.touch = True
    a(sprite("hazardButton", "przycisk_awaryjne1.png" if busy else "przycisk_awaryjne.png",
             (0.532494, 0.29), touch=True))
    radio = a(sprite("radioPanel", "radio2.png" if busy else "radio.png", (0.521875, 0.507234), touch=True))
    radio.add(sprite("radioKnob", "radio_pokretlo.png", (0.23, 0.61), rot=120 if busy else 0, touch=True))
    im = a(sprite("innerMirror", "lusterko_wewn1.png" if busy else "lusterko_wewn.png", (0.5, 0.785), touch=True))
    lamp = a(sprite("cabinLamp", "swiatelko_wlaczone.png" if busy else "swiatelko.png", (0.5, 0.86), touch=True))
    lamp.add(sprite("cabinLampGlow", "swiatelko_poswiata.png", (0.5, 0.3), anchor=(0.5, 0.9), visible=busy))
    a(sprite("bonnetFlap", "klapa.png", (0.4984375, 0.5425), anchor=(0.5, 0), sc=(1, 0.1), z=-1))
    a(sprite("leftWiper", "wycieraczka.png", (0.3228805, 0.565), anchor=(0, 0), z=-1, rot=-70 if busy else 0))
    a(sprite("rightWiper", "wycieraczka.png", (0.533, 0.5645833), anchor=(0, 0), z=-1, rot=-70 if busy else 0))
    a(sprite("sponge", "gabka.png", (0.6446875, 0.3941668), touch=True))
    a(sprite("duck", "kaczuszka1.png", (0.7025, 0.42), touch=True))
    a(sprite("gloveBoxLid", "schowek_klapa3.png" if busy else "schowek_klapa0.png", (0.6785, 0.3257),
             anchor=(0.5, 0), touch=True))
    a(sprite("freshenerHook", "haczyk.png", (0.857344, 0.909167)))
    tree = a(sprite("treeFreshener", "dorovixBaum2.png", (0.853141, 0.89), anchor=(0.498315, 0.905016),
                    colour=(20, 105, 175) if busy else (247, 147, 30), touch=True))
    tree.add(sprite("treeFreshenerLabel", "dorovixBaumNapis.png", (0.516141, 0.372024)))
    a(sprite("mirrorFoldButton", "przycisk_do_szyb_1.png", (0.667361, 0.508396), sc=(0.8, 0.8), touch=True))
    a(sprite("seats", "fotele.png", (0.5, 0.11)))
    a(sprite("cockpitOverlay2", "kokpit-01-01.png", (0.5, 0.5), z=-1))
    if busy:
        im.image = "lusterko_wewn1.png"
    return base


def bezier(t, p0, p1, p2, p3):
    u = 1 - t
    return tuple(u ** 3 * a + 3 * u * u * t * b + 3 * u * t * t * c + t ** 3 * d
                 for a, b, c, d in zip(p0, p1, p2, p3))


def build_world(state, view, offset):
    night = state == "night"
    layer = Node("gameLayer", pos=offset, frac=False, anchor=(0, 0), size=(0, 0))
    vw, vh = view
    sky = (40, 40, 90) if night else (110, 198, 255)
    layer.add(Node("skyGradient", pos=(-offset[0], -offset[1]), frac=False, anchor=(0, 0),
                   size=(vw, vh), fill=sky))
    t = 0.1
    body = "moon.png" if night else "sun.png"
    sx, sy = bezier(t, (0, 320), (284, 960), (852, 960), (1136, 320))
    layer.add(Node("sun", body, (sx, sy), frac=False, sc=(0.6, 0.6)))
    green = (47, 107, 0)
    layer.add(Node("rightGrass", "tlo_trawaprawa.png", (579.741272, 317.440643), frac=False,
                   anchor=(0, 0.5), colour=green))
    layer.add(Node("leftGrass", "tlo_trawaprawa.png", (577.181274, 342.187408), frac=False,
                   anchor=(1, 0.5), colour=green))
    road = layer.add(Node("road", "droga.png", (568, 320), frac=False, sc=(0.65, 1), colour=(135, 135, 135)))
    road.add(Node("initialRoadStrip", "droga_pas.png", (0.5095914077758789, 0.8485294342041015),
                  anchor=(0.5, 1), sc=(0.7, 0.7), z=10))
    # A few strips on their way, as the moving road would show them.
    for p in (0.02, 0.12, 0.3) if state != "start" else ():
        road.add(Node("strip", "droga_pas.png", (0.51, 1 - p), anchor=(0.5, 1), sc=(4 * p, 4 * p)))
    layer.add(Node("roadBottom", "roadBottom.png", (568, 0), frac=False, anchor=(0.5, 0), sc=(1, 1.3),
                   colour=(135, 135, 135)))
    if night:
        layer.add(Node("nightShade", pos=(-offset[0], -offset[1]), frac=False, anchor=(0, 0),
                       size=(vw, vh), fill=(0, 0, 0), opacity=120))
    glow = Node("headlightGlow", "swiatla_poswiata.png", (568, 224), frac=False,
                visible=state != "start", opacity=255 if night else 150)
    glow.pos = (568, 224 + 0.5 * glow.size[1])
    layer.add(glow)
    layer.add(build_cockpit("busy" if state in ("busy", "night") else state))
    return layer


class Drawer:
    def __init__(self, view_h, boxes):
        self.out = []
        self.filters = {}
        self.view_h = view_h
        self.boxes = boxes
        self.box_out = []
        self.touch_boxes = []

    def filter_for(self, colour):
        key = tuple(colour)
        if key not in self.filters:
            fid = f"t{len(self.filters)}"
            r, g, b = (c / 255 for c in colour)
            self.filters[key] = (fid, f'<filter id="{fid}" color-interpolation-filters="sRGB">'
                                      f'<feColorMatrix type="matrix" values="{r} 0 0 0 0 0 {g} 0 0 0 '
                                      f'0 0 {b} 0 0 0 0 0 1 0"/></filter>')
        return self.filters[key][0]

    def draw(self, node, parent_m):
        m = mat_mul(parent_m, node.local_matrix())
        kids = sorted(enumerate(node.children), key=lambda ic: (ic[1].z, ic[0]))
        if not node.visible:
            if node.touch:
                self.draw_self_box(node, m)
            return
        for _, c in kids:
            if c.z < 0:
                self.draw(c, m)
        self.draw_self(node, m)
        for _, c in kids:
            if c.z >= 0:
                self.draw(c, m)

    def screen(self, m):
        # y-up world to y-down SVG.
        return mat_mul((1, 0, 0, -1, 0, self.view_h), m)

    def draw_self_box(self, node, m):
        saved = (node.image, node.fill)
        node.image = node.fill = None
        self.draw_self(node, m)
        node.image, node.fill = saved

    def draw_self(self, node, m):
        w, h = node.size
        s = self.screen(m)
        op = node.opacity / 255
        if node.fill is not None:
            s2 = mat_mul(s, (1, 0, 0, -1, 0, h))
            self.out.append(f'<rect width="{w}" height="{h}" fill="rgb{tuple(node.fill)}" '
                            f'opacity="{op}" transform="matrix{s2}"/>')
        if node.image:
            img_m = mat_mul(s, (1, 0, 0, -1, 0, h))
            if node.flip:
                img_m = mat_mul(img_m, (-1, 0, 0, 1, w, 0))
            filt = f' filter="url(#{self.filter_for(node.colour)})"' if node.colour else ""
            href = data_uri(node.image)
            self.out.append(f'<g transform="matrix{img_m}"{filt} opacity="{op}">'
                            f'<image href="{href}" width="{w}" height="{h}"/></g>')
        if node.touch:
            corners = [mat_mul(m, (1, 0, 0, 1, x, y))[4:] for x, y in ((0, 0), (w, 0), (0, h), (w, h))]
            xs, ys = [c[0] for c in corners], [c[1] for c in corners]
            self.touch_boxes.append((node.name, min(xs), min(ys), max(xs), max(ys), node.visible))
        if self.boxes and node.touch:
            bm = mat_mul(s, (1, 0, 0, -1, 0, h))
            self.box_out.append(f'<rect width="{w}" height="{h}" fill="none" stroke="red" '
                                f'stroke-width="{1.5 / abs(bm[0] or 1)}" transform="matrix{bm}"/>')


def report(boxes):
    """Touch boxes in view units: size, and which pairs overlap."""
    for name, x0, y0, x1, y1, _ in boxes:
        small = " SMALL" if min(x1 - x0, y1 - y0) < 48 else ""
        hidden = "" if _ else " (hidden)"
        print(f"{name:24s} {x1 - x0:6.1f} x {y1 - y0:6.1f} at ({(x0 + x1) / 2:6.1f}, {(y0 + y1) / 2:6.1f}){small}{hidden}")
    for i, a in enumerate(boxes):
        for b in boxes[i + 1:]:
            ox = min(a[3], b[3]) - max(a[1], b[1])
            oy = min(a[4], b[4]) - max(a[2], b[2])
            if ox > 0 and oy > 0:
                print(f"overlap {a[0]} / {b[0]}: {ox:.0f} x {oy:.0f}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--state", default="start", choices=["start", "busy", "night", "turns"])
    ap.add_argument("--view", default="1136x640")
    ap.add_argument("--boxes", action="store_true")
    ap.add_argument("--report", action="store_true", help="print touch box sizes and overlaps")
    ap.add_argument("-o", default="/tmp/preview_drive.png")
    args = ap.parse_args()
    vw, vh = (int(v) for v in args.view.split("x"))
    offset = ((vw - 1136) / 2 if vw * 640 > vh * 1136 else 0, (vh - 640) / 2 if vw * 640 <= vh * 1136 else 0)
    world = build_world(args.state, (vw, vh), offset)
    d = Drawer(vh, args.boxes)
    d.draw(world, (1, 0, 0, 1, 0, 0))
    if args.report:
        report(d.touch_boxes)
    defs = "".join(f for _, f in d.filters.values())
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{vw}" height="{vh}">'
           f'<defs>{defs}</defs>{"".join(d.out)}{"".join(d.box_out)}</svg>')
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", "-f", "png", "-o", args.o, f.name], check=True)
    print(args.o)


if __name__ == "__main__":
    main()
