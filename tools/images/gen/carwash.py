#!/usr/bin/env python3
"""Draws every picture of the car wash into src/carwash/ as SVG.

The bay (background, window, clouds, switch panel and its two buttons, shelf), the hand
tools as they stand on the shelf (sponge, towels, wiper, oil can and its handle), the
bucket with its water, puddle and drop, the car (a white body that takes the tint, its
untinted details, the wheel), the dirt (bottom mud, whole dust, oil, wheel mud), the four
invisible hit-area pieces, the brush machine's four frames, the foam puffs, the sixteen
sparkle frames and the oil splash.

Sizes decide the layout: the car's pictures share one canvas centred where the scene puts
the car, so the dirt lies exactly over the body; the machine is tall enough that its
opaque brush, stretched to 1.1, covers the car's whole height; everything a child touches
is at least 54 units across (48 px at 1024 x 768). Strokes are at display size.
"""
import math
import pathlib
import random
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))

import palette as P  # noqa: E402
from pack_sheet import write_png  # noqa: E402

OUT = HERE.parent / "src" / "carwash"
OL = P.OUTLINE
SW = P.STROKE
SWT = P.STROKE_THIN
WHITE = "#FFFFFF"
GLASS = "#DDF3FF"
METAL = P._mix(P.ROAD, P.CREAM, 0.45)
TILE = P._mix(P.SKY, P.CREAM, 0.72)
FLOOR = P._mix(P.ROAD, P.CREAM, 0.38)
MUD = "#8A5A2E"
MUD_D = "#6A4221"
MUD_L = "#A97843"
DUST = "#9C8462"
OIL = "#2A2118"
WATER = P._mix(P.SKY, "#1E6FD9", 0.35)
TYRE = P._mix(OL, P.ROAD, 0.35)

# The car's canvas: body, details, dirt, oil and the hit areas all share it. Its centre
# lies at (669.341553, 326.827362) in the car layer, so design point (X, Y) is canvas
# point (X - CAR_X0, CAR_Y1 - Y).
CAR_W, CAR_H = 900, 470
CAR_CX, CAR_CY = 669.341553, 326.827362
CAR_X0 = CAR_CX - CAR_W / 2
CAR_Y1 = CAR_CY + CAR_H / 2
WHEEL_R = 93
WHEELS = [(402.247375 - CAR_X0, CAR_Y1 - 188.586914), (928.755737 - CAR_X0, CAR_Y1 - 188.586914)]
ARCH_R = 113
SILL_Y = 376


def f(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{defs}</defs><g stroke-linejoin="round" stroke-linecap="round">{body}</g></svg>\n')


def paint(fill, stroke, sw, opacity=None):
    s = f'fill="{fill}"'
    s += f' stroke="{stroke}" stroke-width="{f(sw)}"' if stroke and sw else ' stroke="none"'
    if opacity is not None:
        s += f' opacity="{f(opacity)}"'
    return s


def rect(x, y, w, h, r=0, fill="none", stroke=OL, sw=SW, opacity=None, extra=""):
    return (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}" '
            f'{paint(fill, stroke, sw, opacity)} {extra}/>')


def circle(cx, cy, r, fill="none", stroke=OL, sw=SW, opacity=None, extra=""):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {paint(fill, stroke, sw, opacity)} {extra}/>'


def ellipse(cx, cy, rx, ry, fill="none", stroke=OL, sw=SW, opacity=None, extra=""):
    return (f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" '
            f'{paint(fill, stroke, sw, opacity)} {extra}/>')


def path(d, fill="none", stroke=OL, sw=SW, opacity=None, extra=""):
    return f'<path d="{d}" {paint(fill, stroke, sw, opacity)} {extra}/>'


def poly(points, fill="none", stroke=OL, sw=SW, opacity=None, closed=True):
    d = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in points) + (" Z" if closed else "")
    return path(d, fill, stroke, sw, opacity)


def g(body, transform="", opacity=None, clip=None):
    a = f' transform="{transform}"' if transform else ""
    if opacity is not None:
        a += f' opacity="{f(opacity)}"'
    if clip:
        a += f' clip-path="url(#{clip})"'
    return f"<g{a}>{body}</g>"


def blob(cx, cy, r, rng, lumps=9, wobble=0.28):
    """A rounded splat: a closed curve through points at a wobbling radius."""
    pts = []
    for i in range(lumps):
        a = 2 * math.pi * i / lumps + rng.uniform(-0.2, 0.2)
        rr = r * (1 + rng.uniform(-wobble, wobble))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return smooth_closed(pts)


def smooth_closed(pts):
    """A closed path through the points with quadratic curves between their midpoints."""
    n = len(pts)
    mids = [((pts[i][0] + pts[(i + 1) % n][0]) / 2, (pts[i][1] + pts[(i + 1) % n][1]) / 2) for i in range(n)]
    d = f"M{f(mids[-1][0])},{f(mids[-1][1])}"
    for i in range(n):
        d += f" Q{f(pts[i][0])},{f(pts[i][1])} {f(mids[i][0])},{f(mids[i][1])}"
    return d + " Z"


def write(name, text):
    OUT.mkdir(parents=True, exist_ok=True)
    (OUT / (name[:-4] + ".svg")).write_text(text)


# ---------------------------------------------------------------- the bay

def background():
    w, h = 1400, 852
    floor_y = 622          # wall meets floor: the car's wheels stand just below it
    b = [rect(0, 0, w, floor_y, 0, TILE, None, 0)]
    for x in range(0, w + 1, 70):
        b.append(path(f"M{x},70 L{x},{floor_y}", stroke=P._mix(TILE, P.SKY, 0.45), sw=2))
    for y in range(70, floor_y, 70):
        b.append(path(f"M0,{y} L{w},{y}", stroke=P._mix(TILE, P.SKY, 0.45), sw=2))
    # a teal band along the wall at the car's waist, and a darker skirting
    b.append(rect(0, 452, w, 34, 0, P.TEAL, None, 0))
    b.append(rect(0, 452, w, 8, 0, P.light(P.TEAL), None, 0))
    b.append(path(f"M0,452 L{w},452 M0,486 L{w},486", stroke=OL, sw=3))
    b.append(rect(0, floor_y - 26, w, 26, 0, P.dark(TILE, 0.18), None, 0))
    # ceiling beam with the machine's rail and lamps
    b.append(rect(0, 0, w, 70, 0, P._mix(OL, P.SKY, 0.3), None, 0))
    b.append(rect(0, 56, w, 14, 0, P._mix(OL, P.SKY, 0.5), None, 0))
    b.append(path(f"M0,70 L{w},70", stroke=OL, sw=4))
    for x in range(110, w, 236):
        b.append(path(f"M{x - 40},70 Q{x},104 {x + 40},70 Z", P.SUN, OL, 3))
        b.append(path(f"M{x - 22},76 Q{x},90 {x + 22},76", stroke=P.light(P.SUN, 0.6), sw=4))
    # floor: concrete with a wet sheen, a drain and yellow guide stripes
    b.append(rect(0, floor_y, w, h - floor_y, 0, FLOOR, None, 0))
    b.append(rect(0, floor_y, w, 18, 0, P.dark(FLOOR, 0.15), None, 0))
    b.append(ellipse(700, 760, 520, 46, P.light(FLOOR, 0.3), None, 0, 0.7))
    b.append(ellipse(520, 752, 160, 12, WHITE, None, 0, 0.35))
    b.append(path(f"M0,{floor_y} L{w},{floor_y}", stroke=OL, sw=4))
    b.append(rect(560, 800, 280, 28, 14, P.dark(FLOOR, 0.3), OL, 3))
    for x in range(580, 830, 22):
        b.append(path(f"M{x},806 L{x},822", stroke=P.dark(FLOOR, 0.55), sw=4))
    for x0 in (120, 1210):
        for i in range(4):
            b.append(path(f"M{x0 + i * 20},{floor_y + 40} l14,0 l-30,150 l-14,0 Z", P.SUN, None, 0))
    # a pipe with a valve at the far right of the wall (seen on the widest screens)
    b.append(rect(1366, 70, 22, floor_y - 96, 8, METAL, OL, 3))
    b.append(circle(1377, 340, 17, P.RED, OL, 3))
    b.append(path("M1365,340 L1389,340 M1377,328 L1377,352", stroke=OL, sw=3))
    b.append(rect(0, 0, w, h, 0, "none", OL, 0))
    write("CWS_bg.png", svg(w, h, "".join(b)))


WIN_W, WIN_H = 400, 200    # the window's sky; the frame adds 16 all round
WIN_BORDER = 16


def window():
    sky = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
           f'<stop offset="0" stop-color="{P._mix(P.SKY, "#3B8FE0", 0.35)}"/>'
           f'<stop offset="1" stop-color="{P.light(P.SKY, 0.5)}"/></linearGradient>')
    b = [rect(0, 0, WIN_W, WIN_H, 0, "url(#sky)", None, 0)]
    b.append(circle(330, 50, 24, P.SUN, OL, SWT))
    b.append(path("M0,170 Q70,130 150,160 Q230,120 300,158 Q360,138 400,150 L400,200 L0,200 Z",
                  P.light(P.GRASS, 0.25), OL, SWT))
    b.append(path("M0,186 Q120,160 230,184 Q320,166 400,180 L400,200 L0,200 Z", P.GRASS, OL, SWT))
    for x, y in ((70, 150), (262, 146)):
        b.append(rect(x - 3, y, 6, 14, 2, P.dark(P.ORANGE, 0.35), OL, 1.5))
        b.append(circle(x, y - 6, 12, P.dark(P.GRASS, 0.1), OL, 2))
    write("garaz2_okno_tlo.png", svg(WIN_W, WIN_H, "".join(b), sky))

    fw, fh, k = WIN_W + 2 * WIN_BORDER, WIN_H + 2 * WIN_BORDER, WIN_BORDER
    frame = (f"M0,0 L{fw},0 L{fw},{fh} L0,{fh} Z M{k},{k} L{k},{fh - k} L{fw - k},{fh - k} L{fw - k},{k} Z")
    b = [path(frame, WHITE, OL, SW, extra='fill-rule="evenodd"')]
    b.append(rect(k - 2, k - 2, WIN_W + 4, WIN_H + 4, 4, "none", P.dark(WHITE, 0.2), 3))
    b.append(rect(fw / 2 - 5, k, 10, WIN_H, 3, WHITE, OL, 3))
    b.append(path(f"M{k + 20},{k + 24} L{k + 60},{k + 14} M{fw / 2 + 24},{k + 24} L{fw / 2 + 64},{k + 14}",
                  stroke=WHITE, sw=6, opacity=0.6))
    b.append(rect(-0, fh - 12, fw, 12, 4, P.CREAM, OL, 3))
    write("garaz2_okno.png", svg(fw, fh, "".join(b)))

    cw, ch = 64, 36
    d = "M10,32 Q0,32 2,23 Q4,15 14,16 Q16,5 28,5 Q38,4 42,12 Q50,8 56,15 Q63,20 60,27 Q60,32 52,32 Z"
    write("garaz2_chmurka_animacja.png", svg(cw, ch, path(d, WHITE, OL, SWT)))


def switch_panel():
    w, h = 120, 132
    b = [rect(3, 3, w - 6, h - 6, 14, P._mix(METAL, P.CREAM, 0.35), OL, SW)]
    b.append(rect(10, 10, w - 20, 24, 8, P.dark(METAL, 0.1), OL, SWT))
    # the panel's little sign: a drop and two bubbles
    b.append(path("M60,13 Q68,24 66,27 Q64,32 60,32 Q56,32 54,27 Q52,24 60,13 Z", P.SKY, OL, 2))
    b.append(circle(40, 24, 5, WHITE, OL, 1.8) + circle(80, 24, 5, WHITE, OL, 1.8))
    for x, y in ((12, 122), (108, 122)):
        b.append(circle(x, y, 4, P.light(METAL), OL, 1.5))
    write("garaz2_wylaczniki.png", svg(w, h, "".join(b)))


BTN_W, BTN_H = 54, 66


def soap_icon(cx, cy):
    return (circle(cx - 7, cy + 4, 9, WHITE, OL, 2) + circle(cx + 7, cy - 2, 7, WHITE, OL, 2)
            + circle(cx + 1, cy - 11, 5, WHITE, OL, 2) + circle(cx - 9, cy + 1, 2.5, P.SKY, None, 0))


def brush_icon(cx, cy):
    s = rect(cx - 9, cy - 14, 18, 28, 6, P.PURPLE, OL, 2)
    for dx in (-4, 1, 6):
        s += path(f"M{cx + dx - 2},{cy - 12} L{cx + dx - 2},{cy + 12}", stroke=P.light(P.PURPLE), sw=2)
    return s + rect(cx - 2, cy - 20, 4, 7, 1, METAL, OL, 1.5)


def button(name, icon, on):
    b = []
    cap = P.light(P.GRASS, 0.2) if on else P.CREAM
    drop = 6 if on else 0
    if on:
        b.append(rect(1, 1, BTN_W - 2, BTN_H - 2, 14, P.light(P.SUN, 0.4), None, 0, 0.8))
    b.append(rect(5, 10, BTN_W - 10, BTN_H - 12, 10, P.dark(METAL, 0.35), OL, SWT))
    b.append(rect(7, 6 + drop, BTN_W - 14, BTN_H - 20, 10, P.dark(cap, 0.15), OL, SWT))
    b.append(rect(7, 4 + drop, BTN_W - 14, BTN_H - 26, 10, cap, OL, SWT))
    b.append(path(f"M14,{10 + drop} L{BTN_W - 18},{10 + drop}", stroke=WHITE, sw=3, opacity=0.8))
    b.append(icon(BTN_W / 2, 24 + drop))
    lamp = P.SUN if on else P.dark(METAL, 0.2)
    b.append(circle(BTN_W / 2, BTN_H - 9, 4.5, lamp, OL, 1.8))
    write(name, svg(BTN_W, BTN_H, "".join(b)))


def shelf():
    w, h = 480, 48
    wood = P._mix(P.ORANGE, "#7A4A1E", 0.35)
    b = []
    for x in (80, 400):
        b.append(path(f"M{x - 8},22 L{x + 8},22 L{x + 8},26 L{x - 16},46 L{x - 20},46 L{x - 20},40 Z",
                      P.dark(METAL, 0.1), OL, SWT))
    b.append(rect(2, 4, w - 4, 20, 6, wood, OL, SW))
    b.append(path(f"M10,9 L{w - 12},9", stroke=P.light(wood), sw=3))
    # the towel's peg under the left end
    b.append(rect(58, 22, 10, 16, 4, METAL, OL, SWT))
    write("garaz2_polka.png", svg(w, h, "".join(b)))


# ---------------------------------------------------------------- the tools

def sponge():
    w, h = 120, 88
    y = P.SUN
    b = [rect(6, 22, w - 12, h - 28, 16, y, OL, SW)]
    b.append(rect(6, 60, w - 12, h - 66, 12, P.dark(y, 0.12), None, 0))
    b.append(rect(6, 22, w - 12, h - 28, 16, "none", OL, SW))
    b.append(rect(4, 6, w - 8, 22, 10, P.GRASS, OL, SW))
    b.append(path("M14,12 L104,12", stroke=P.light(P.GRASS), sw=4))
    rng = random.Random(11)
    for _ in range(11):
        b.append(ellipse(rng.uniform(20, 100), rng.uniform(36, 68), rng.uniform(3, 6), rng.uniform(2.5, 4.5),
                         P.dark(y, 0.22), None, 0))
    write("garaz2_gabka.png", svg(w, h, "".join(b)))


def towels():
    w, h = 100, 130
    cloth, stripe = P.TEAL, P.CREAM
    b = [path("M18,20 Q50,6 82,20 L86,108 Q80,122 70,114 Q60,126 50,114 Q40,126 30,114 Q20,124 14,110 Z",
              cloth, OL, SW)]
    b.append(path("M16,84 L84,84 M16,96 L85,96", stroke=stripe, sw=6))
    b.append(path("M18,20 Q50,6 82,20 L80,34 Q50,24 20,34 Z", P.dark(cloth, 0.2), OL, SWT))
    b.append(path("M30,44 L28,100 M70,44 L72,100", stroke=P.dark(cloth, 0.15), sw=3))
    write("garaz2_scierka_wiszaca.png", svg(w, h, "".join(b)))

    w, h = 110, 100
    b = [path("M14,46 Q6,20 34,14 Q52,2 72,14 Q102,14 100,44 Q110,70 88,84 Q72,100 48,90 Q18,94 12,72 Q2,60 14,46 Z",
              cloth, OL, SW)]
    b.append(path("M30,30 Q48,44 40,66 M62,24 Q58,50 78,62 M24,70 Q46,76 60,84", stroke=P.dark(cloth, 0.25), sw=3))
    b.append(path("M20,54 Q50,58 96,46", stroke=stripe, sw=6))
    write("garaz2_scierka_chwycona.png", svg(w, h, "".join(b)))


def wiper():
    w, h = 120, 118
    b = [rect(50, 34, 20, 80, 9, P.ORANGE, OL, SW)]
    for y in (60, 74, 88, 102):
        b.append(path(f"M54,{y} L66,{y}", stroke=P.dark(P.ORANGE, 0.2), sw=3))
    b.append(rect(8, 16, w - 16, 22, 8, P.TEAL, OL, SW))
    b.append(path("M16,22 L104,22", stroke=P.light(P.TEAL), sw=3))
    b.append(rect(3, 4, w - 6, 14, 6, P._mix(OL, P.ROAD, 0.4), OL, SWT))
    write("garaz2_wycieraczka.png", svg(w, h, "".join(b)))


def oil_can():
    w, h = 117, 150
    y = P.SUN
    b = [path("M88,44 L112,8 L116,12 L96,50 Z", METAL, OL, SWT)]
    b.append(rect(10, 40, w - 20, h - 44, 18, y, OL, SW))
    b.append(rect(10, 118, w - 20, 28, 14, P.dark(y, 0.12), None, 0))
    b.append(rect(10, 40, w - 20, h - 44, 18, "none", OL, SW))
    b.append(path("M20,48 Q58,40 96,48", stroke=P.light(y, 0.6), sw=5))
    b.append(rect(22, 66, w - 44, 46, 12, P.RED, OL, SWT))
    b.append(path("M58,72 Q70,88 67,96 Q64,104 58,104 Q52,104 49,96 Q46,88 58,72 Z", OIL, WHITE, 2))
    b.append(rect(42, 18, 33, 24, 8, P.dark(P.RED, 0.1), OL, SWT))
    b.append(circle(58.5, 8, 6, METAL, OL, SWT))
    write("garaz2_olej.png", svg(w, h, "".join(b)))

    w, h = 24, 72      # the pivot is 5 % above the bottom: (12, 68.4)
    b = [rect(9, 10, 6, 60, 3, METAL, OL, SWT), circle(12, 68.4, 5, METAL, OL, 2),
         rect(2, 2, 20, 18, 8, P.RED, OL, SWT)]
    write("garaz2_olej_raczka.png", svg(w, h, "".join(b)))


def bucket():
    w, h = 117, 160
    body = P._mix(P.light(P.SKY, 0.55), WHITE, 0.3)
    b = [path("M14,34 Q58.5,-4 103,34", stroke=OL, sw=SW + 2), path("M14,34 Q58.5,-4 103,34", stroke=METAL, sw=SW - 1)]
    b.append(path("M10,38 L107,38 L98,146 L19,146 Z", body, OL, SW))
    b.append(path("M22,48 L28,136", stroke=WHITE, sw=5, opacity=0.8))
    b.append(rect(16, 138, 85, 20, 8, P.TEAL, OL, SWT))
    b.append(rect(4, 24, 109, 16, 7, P.TEAL, OL, SWT))
    b.append(path("M12,29 L104,29", stroke=P.light(P.TEAL), sw=3))
    write("garaz2_wiadro.png", svg(w, h, "".join(b)))

    # the water, over the bucket's front from just below the rim (bucket y 41) to the foot
    w, h = 96, 106
    b = [path("M7,12 Q22,6 34,12 Q48,18 62,12 Q76,6 89,12 L81,106 L15,106 Z", WATER, None, 0, 0.78)]
    b.append(path("M7,12 Q22,6 34,12 Q48,18 62,12 Q76,6 89,12", stroke=P.dark(WATER, 0.2), sw=3))
    b.append(path("M20,26 Q34,22 44,26", stroke=WHITE, sw=4, opacity=0.7))
    write("garaz2_wiadro_woda.png", svg(w, h, "".join(b)))

    w, h = 210, 40
    b = [path("M12,22 Q10,6 50,8 Q90,0 130,6 Q196,2 198,20 Q206,36 150,34 Q100,40 60,34 Q8,38 12,22 Z",
              WATER, OL, SWT, 0.85), ellipse(60, 16, 24, 4, WHITE, None, 0, 0.7)]
    write("garaz2_kaluza.png", svg(w, h, "".join(b)))

    w, h = 22, 30
    b = [path("M11,2 Q22,16 20,21 Q18,28 11,28 Q4,28 2,21 Q0,16 11,2 Z", WATER, OL, 2),
         ellipse(8, 20, 2.5, 4, WHITE, None, 0, 0.8)]
    write("garaz2_kropla.png", svg(w, h, "".join(b)))


# ---------------------------------------------------------------- the car

def car_outline_d():
    (lx, _), (rx, _) = WHEELS
    return (f"M12,300 L12,252 Q12,206 62,204 L282,200 Q300,199 310,183 L392,34 Q404,12 430,12 "
            f"L630,12 Q654,12 664,34 L712,178 Q718,198 740,200 L848,202 Q888,204 888,250 L888,360 "
            f"Q888,{SILL_Y} 872,{SILL_Y} L{f(rx + ARCH_R)},{SILL_Y} "
            f"A{ARCH_R},{ARCH_R} 0 0 0 {f(rx - ARCH_R)},{SILL_Y} L{f(lx + ARCH_R)},{SILL_Y} "
            f"A{ARCH_R},{ARCH_R} 0 0 0 {f(lx - ARCH_R)},{SILL_Y} L28,{SILL_Y} Q12,{SILL_Y} 12,360 Z")


BODY_CLIP = f'<clipPath id="body"><path d="{car_outline_d()}"/></clipPath>'
FRONT_WINDOW = [(332, 182), (402, 52), (520, 52), (520, 182)]
REAR_WINDOW = [(540, 52), (648, 52), (690, 182), (540, 182)]


def rounded(points, r):
    n = len(points)
    d = ""
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        a = toward(p1, p0, r)
        c = toward(p1, p2, r)
        d += ("M" if i == 0 else " L") + f"{f(a[0])},{f(a[1])} Q{f(p1[0])},{f(p1[1])} {f(c[0])},{f(c[1])}"
    return d + " Z"


def toward(p, q, r):
    dx, dy = q[0] - p[0], q[1] - p[1]
    length = math.hypot(dx, dy) or 1
    t = min(r, length / 2) / length
    return (p[0] + dx * t, p[1] + dy * t)


def car_body():
    """White and light greys only, so that the tint gives the paint and its one shade."""
    b = [g(rect(0, 0, CAR_W, CAR_H, 0, "#F0F0F0", None, 0)
           + rect(0, 300, CAR_W, 100, 0, "#C8C8C8", None, 0)
           + path("M20,214 Q300,204 880,212 L880,236 Q300,228 20,238 Z", WHITE, None, 0), clip="body")]
    write("garaz2_samochod.png", svg(CAR_W, CAR_H, "".join(b), BODY_CLIP))


def car_details():
    b = []
    for (x, y) in WHEELS:   # the dark wheel wells under the arches
        b.append(path(f"M{f(x - ARCH_R + 4)},{SILL_Y} A{ARCH_R - 4},{ARCH_R - 4} 0 0 1 {f(x + ARCH_R - 4)},{SILL_Y} Z",
                      P._mix(OL, P.ROAD, 0.25), None, 0))
    for win in (FRONT_WINDOW, REAR_WINDOW):
        b.append(path(rounded(win, 14), GLASS, OL, SW))
    b.append(g(path("M420,70 L460,70 L400,170 L366,170 Z", WHITE, None, 0, 0.75)
               + path("M566,70 L584,70 L548,140 L540,140 Z", WHITE, None, 0, 0.6)))
    # door seams, handle, mirror
    b.append(path("M318,206 L318,350 Q318,362 330,362 L590,362 M530,184 L530,362 M706,206 L706,290",
                  stroke=P._mix(OL, WHITE, 0.25), sw=3, opacity=0.6))
    b.append(rect(468, 222, 40, 12, 6, P.light(METAL), OL, SWT))
    b.append(rect(660, 222, 36, 12, 6, P.light(METAL), OL, SWT))
    b.append(path("M318,150 Q296,150 298,166 Q300,178 322,174 Z", P._mix(OL, P.ROAD, 0.4), OL, SWT))
    # lights and bumpers
    b.append(path("M14,226 Q40,214 62,222 Q70,244 58,256 Q30,262 14,252 Z", P.SUN, OL, SWT))
    b.append(path("M30,230 Q44,226 52,232", stroke=WHITE, sw=4))
    b.append(rect(866, 222, 26, 40, 10, P.RED, OL, SWT))
    b.append(rect(0, 318, 92, 40, 18, P.light(METAL, 0.45), OL, SW))
    b.append(rect(816, 318, 84, 40, 18, P.light(METAL, 0.45), OL, SW))
    b.append(path("M14,328 L70,328 M830,328 L884,328", stroke=WHITE, sw=4, opacity=0.8))
    # a little smile of a grille under the headlight
    b.append(path("M22,290 Q42,304 64,290", stroke=OL, sw=3))
    b.append(path(car_outline_d(), "none", OL, SW + 0.5))
    # shine along the roof
    b.append(path("M440,24 L610,24", stroke=WHITE, sw=6, opacity=0.8))
    write("garaz2_samochod_elementy.png", svg(CAR_W, CAR_H, "".join(b)))


def wheel(name="garaz2_kolo.png"):
    s = 2 * WHEEL_R
    c = WHEEL_R
    b = [circle(c, c, WHEEL_R - 3, TYRE, OL, SW)]
    for i in range(12):
        a = 2 * math.pi * i / 12
        x0, y0 = c + (WHEEL_R - 16) * math.cos(a), c + (WHEEL_R - 16) * math.sin(a)
        x1, y1 = c + (WHEEL_R - 5) * math.cos(a), c + (WHEEL_R - 5) * math.sin(a)
        b.append(path(f"M{f(x0)},{f(y0)} L{f(x1)},{f(y1)}", stroke=P.light(TYRE, 0.2), sw=5))
    b.append(circle(c, c, 56, P.light(METAL, 0.6), OL, SW))
    b.append(circle(c, c, 44, P.light(METAL, 0.3), OL, SWT))
    for i in range(5):
        a = 2 * math.pi * i / 5 - math.pi / 2
        b.append(path(f"M{f(c + 20 * math.cos(a))},{f(c + 20 * math.sin(a))} "
                      f"L{f(c + 42 * math.cos(a))},{f(c + 42 * math.sin(a))}", stroke=P.dark(METAL, 0.1), sw=8))
    b.append(circle(c, c, 18, P.RED, OL, SWT))
    b.append(circle(c - 5, c - 6, 5, WHITE, None, 0, 0.8))
    write(name, svg(s, s, "".join(b)))


def wheel_dirt():
    s = 2 * WHEEL_R
    c = WHEEL_R
    rng = random.Random(5)
    b = []
    for i in range(14):
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(58, 84)
        b.append(path(blob(c + r * math.cos(a), c + r * math.sin(a), rng.uniform(11, 20), rng),
                      rng.choice([MUD, MUD_D, MUD_L]), None, 0))
    b.append(path(blob(c, c + 58, 30, rng), MUD, OL, 2))
    for _ in range(8):
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(30, 54)
        b.append(circle(c + r * math.cos(a), c + r * math.sin(a), rng.uniform(3, 7), MUD_D, None, 0))
    write("garaz2_kolo_brud.png", svg(s, s, "".join(b)))


def bottom_dirt():
    """Thick mud along the sills, the bumpers and round the wheel arches."""
    rng = random.Random(21)
    top = [(x, 286 + 14 * math.sin(x / 37.0) + rng.uniform(-10, 10)) for x in range(0, CAR_W + 1, 30)]
    d = f"M0,{SILL_Y + 10} " + " ".join(f"L{f(x)},{f(y)}" for x, y in top) + f" L{CAR_W},{SILL_Y + 10} Z"
    b = [path(d, MUD, None, 0)]
    for (x, y) in WHEELS:
        b.append(path(f"M{f(x - ARCH_R - 26)},{SILL_Y} A{ARCH_R + 26},{ARCH_R + 22} 0 0 1 {f(x + ARCH_R + 26)},{SILL_Y} Z",
                      MUD_D, None, 0))
    for _ in range(34):    # clods and splashes reaching up the doors
        x = rng.uniform(10, CAR_W - 10)
        y = rng.uniform(236, 300)
        b.append(path(blob(x, y, rng.uniform(8, 22), rng), rng.choice([MUD, MUD_D, MUD_L]), None, 0))
    for _ in range(40):
        b.append(circle(rng.uniform(0, CAR_W), rng.uniform(300, SILL_Y), rng.uniform(4, 10), MUD_L, None, 0, 0.9))
    for _ in range(26):
        b.append(circle(rng.uniform(0, CAR_W), rng.uniform(210, 260), rng.uniform(2.5, 6), MUD, None, 0))
    b.append(path(" ".join(f"M{f(x)},{f(y)} L{f(x)},{f(y)}" for x, y in top), stroke=MUD_D, sw=6))
    write("garaz2_samochod_brud_spod.png", svg(CAR_W, CAR_H, g("".join(b), clip="body"), BODY_CLIP))


def whole_dirt():
    """Dust and mud splashes over the whole car, windows included: a dull film, splats with
    their spray of droplets, drips and a smeared window."""
    rng = random.Random(8)
    b = [rect(0, 0, CAR_W, CAR_H, 0, DUST, None, 0, 0.22)]
    b.append(rect(0, 230, CAR_W, 150, 0, DUST, None, 0, 0.25))
    for _ in range(22):
        x, y = rng.uniform(30, CAR_W - 30), rng.uniform(30, SILL_Y - 40)
        r = rng.uniform(12, 30)
        colour = rng.choice([MUD, MUD_L, DUST])
        b.append(path(blob(x, y, r, rng, 10, 0.35), colour, None, 0, 0.9))
        for _ in range(rng.randint(6, 10)):
            a = rng.uniform(0, 2 * math.pi)
            d = r * rng.uniform(1.3, 2.5)
            b.append(circle(x + d * math.cos(a), y + d * math.sin(a), rng.uniform(2, 5.5), colour, None, 0, 0.9))
        if rng.random() < 0.5:
            b.append(path(f"M{f(x)},{f(y)} L{f(x + rng.uniform(-3, 3))},{f(y + r + rng.uniform(15, 45))}",
                          stroke=colour, sw=r * 0.35, opacity=0.85))
    for x0 in (350, 560):   # a smear across each window
        b.append(path(f"M{x0},150 Q{x0 + 60},90 {x0 + 120},110", stroke=MUD_L, sw=22, opacity=0.35))
    write("garaz2_samochod_brud_caly.png", svg(CAR_W, CAR_H, g("".join(b), clip="body"), BODY_CLIP))


def oil_dirt():
    rng = random.Random(3)
    b = [path(blob(520, 110, 150, rng, 14, 0.3), OIL, None, 0)]
    for _ in range(14):
        x, y = rng.uniform(120, 820), rng.uniform(60, 300)
        b.append(path(blob(x, y, rng.uniform(20, 48), rng), OIL, None, 0))
    for _ in range(9):
        x = rng.uniform(260, 760)
        y = rng.uniform(150, 230)
        b.append(path(f"M{f(x)},{f(y)} L{f(x)},{f(y + rng.uniform(40, 110))}", stroke=OIL, sw=rng.uniform(10, 16)))
    for _ in range(12):
        x, y = rng.uniform(140, 800), rng.uniform(40, 280)
        b.append(ellipse(x, y, rng.uniform(6, 14), rng.uniform(3, 6), WHITE, None, 0, 0.45))
    write("garaz2_brud_olej.png", svg(CAR_W, CAR_H, g("".join(b), clip="body"), BODY_CLIP))


# The four hit pieces in design units: centre (where the scene puts them) and size; each
# picture is a plain half-clear box, so together their boxes cover the drawn car. The scene
# shows them at opacity 0: they are touch areas, so they are written straight to PNG with no
# drawing of their own.
TOUCH_AREAS = [
    ("garaz2_car_touch1.png", (670.194885, 275.627197), (884, 176)),
    ("garaz2_car_touch2.png", (719.688354, 399.360931), (420, 76)),
    ("garaz2_car_touch3.png", (731.635132, 471.89447), (330, 72)),
    ("garaz2_car_touch4.png", (747.848511, 535.041321), (250, 48)),
]


def touch_areas():
    red = tuple(int(P.RED[i:i + 2], 16) for i in (1, 3, 5))
    for name, _, (w, h) in TOUCH_AREAS:
        write_png(HERE.parent.parent.parent / "assets" / name, w, h, [bytes((*red, 128)) * w] * h)


# ---------------------------------------------------------------- the machine

MACH_W, MACH_H = 180, 1040
BRUSH_TOP = 440      # the brush runs from here to the bottom; above it, the motor and the pole


def machine(frame):
    w, h = MACH_W, MACH_H
    bristle, bristle_l = P.PURPLE, P.light(P.PURPLE)
    brush = f'<clipPath id="brush"><rect x="8" y="{BRUSH_TOP}" width="{w - 16}" height="{h - BRUSH_TOP - 4}" rx="26"/></clipPath>'
    b = [rect(w / 2 - 12, 0, 24, 320, 6, METAL, OL, SW)]
    b.append(rect(w / 2 - 6, 300, 12, h - 320, 4, METAL, OL, SWT))
    inner = [rect(0, BRUSH_TOP, w, h - BRUSH_TOP, 0, bristle, None, 0)]
    period = 40
    shift = frame * period / 4
    for k in range(-1, w // period + 2):
        x = k * period + shift
        inner.append(rect(x, BRUSH_TOP, period / 2, h - BRUSH_TOP, 0, bristle_l, None, 0))
    inner.append(rect(0, BRUSH_TOP, 26, h - BRUSH_TOP, 0, P.dark(bristle, 0.2), None, 0))
    inner.append(rect(w - 30, BRUSH_TOP, 30, h - BRUSH_TOP, 0, P.dark(bristle, 0.2), None, 0))
    for y in range(BRUSH_TOP + 30, h, 60):
        inner.append(path(f"M0,{y} Q{w / 2},{y + 10} {w},{y}", stroke=P.dark(bristle, 0.3), sw=3, opacity=0.6))
    b.append(g("".join(inner), clip="brush"))
    b.append(rect(8, BRUSH_TOP, w - 16, h - BRUSH_TOP - 4, 26, "none", OL, SW))
    # the motor housing on top of the brush, with a turning light
    b.append(rect(14, 330, w - 28, 128, 22, P.ORANGE, OL, SW))
    b.append(rect(14, 420, w - 28, 38, 16, P.dark(P.ORANGE, 0.15), OL, SWT))
    b.append(path(f"M30,346 L{w - 40},346", stroke=P.light(P.ORANGE), sw=5))
    lit = frame % 2 == 0
    b.append(circle(w / 2, 380, 16, P.SUN if lit else P.light(P.SUN, 0.5), OL, SWT))
    if lit:
        b.append(circle(w / 2, 380, 26, P.SUN, None, 0, 0.35))
    write(f"garaz2_m{frame + 1}.png", svg(w, h, "".join(b), brush))


# ---------------------------------------------------------------- foam, sparkle, oil splash

def foam(name, bubbles, fill, shade):
    w, h = 50, 46
    b = []
    for (x, y, r) in bubbles:
        b.append(circle(x, y, r, fill, OL, 2))
        b.append(path(f"M{f(x - r * 0.2)},{f(y + r * 0.75)} A{f(r * 0.8)},{f(r * 0.8)} 0 0 0 {f(x + r * 0.75)},{f(y + r * 0.1)}",
                      stroke=shade, sw=3))
        b.append(circle(x - r * 0.38, y - r * 0.38, r * 0.22, WHITE, None, 0, 0.95))
    write(name, svg(w, h, "".join(b)))


def foams():
    one = [(17, 27, 14), (34, 30, 12), (27, 13, 10)]
    two = [(14, 30, 11), (30, 33, 10), (38, 17, 9), (21, 14, 9)]
    white, white_s = P.light(P.SKY, 0.85), P.light(P.SKY, 0.3)
    pink, pink_s = P.light(P.RED, 0.72), P.light(P.RED, 0.3)
    foam("garaz2_mycie_piana1.png", one, white, white_s)
    foam("garaz2_mycie_piana2.png", two, white, white_s)
    foam("garaz2_mycie_piana1_czerwona.png", one, pink, pink_s)
    foam("garaz2_mycie_piana2_czerwona.png", two, pink, pink_s)


def sparkle_star(cx, cy, r, rot, fill, sw):
    """A four-pointed sparkle with curved, pinched sides."""
    k = 0.14 * r
    pts = []
    for i in range(4):
        a = math.radians(rot + 90 * i - 90)
        tip = (cx + r * math.cos(a), cy + r * math.sin(a))
        b = math.radians(rot + 90 * i - 45)
        waist = (cx + k * math.cos(b), cy + k * math.sin(b))
        pts.append((tip, waist))
    d = f"M{f(pts[0][0][0])},{f(pts[0][0][1])}"
    for i in range(4):
        waist = pts[i][1]
        tip = pts[(i + 1) % 4][0]
        d += f" Q{f(waist[0])},{f(waist[1])} {f(tip[0])},{f(tip[1])}"
    return path(d + " Z", fill, OL if sw else None, sw)


def sparkles():
    """Sixteen frames: a big star swells, turns and shines inside a glow and a widening ring of
    glints, little twinkles pop round it in turn; the last frame is empty (the sprite shows it
    while it waits)."""
    w = h = 320
    c = w / 2
    twinkles = [(-110, -70, 0.1), (95, -95, 0.22), (-70, 95, 0.34), (112, 58, 0.46), (-20, -128, 0.58),
                (-128, 20, 0.7), (40, 120, 0.5)]
    for i in range(16):
        b = []
        if i < 15:
            t = (i + 1) / 16
            s = math.sin(math.pi * t) ** 0.7
            b.append(circle(c, c, 92 * s, P.light(P.SUN, 0.35), None, 0, 0.35 * s))
            b.append(circle(c, c, 52 * s, P.light(P.SUN, 0.6), None, 0, 0.55 * s))
            ring = 40 + 100 * t
            for k in range(10):
                a = math.radians(36 * k + 40 * t)
                b.append(circle(c + ring * math.cos(a), c + ring * math.sin(a), 5 * (1 - t) + 1.5,
                                WHITE if k % 2 else P.light(P.SUN, 0.3), OL, 1.2))
            b.append(sparkle_star(c, c, 84 * s, 45 + 25 * t, P.light(P.SUN, 0.25), 2.5 if s > 0.2 else 0))
            b.append(sparkle_star(c, c, 120 * s, 25 * t, WHITE, 3 if s > 0.2 else 0))
            b.append(circle(c, c, 9 * s, P.light(P.SUN, 0.2), None, 0))
            for (dx, dy, at) in twinkles:
                k = (t - at) / 0.3
                if 0 < k < 1:
                    ts = math.sin(math.pi * k)
                    b.append(sparkle_star(c + dx, c + dy, 28 * ts, 30 * k, WHITE, 2 if ts > 0.3 else 0))
        write(f"blysk2_{i:02d}.png", svg(w, h, "".join(b)))


def oil_splash():
    w, h = 1000, 620
    rng = random.Random(17)
    b = [path(blob(w / 2, h / 2, 250, rng, 16, 0.22), OIL, OL, SW)]
    for _ in range(16):
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(260, 330)
        x, y = w / 2 + 1.5 * r * math.cos(a), h / 2 + 0.85 * r * math.sin(a)
        b.append(path(blob(x, y, rng.uniform(16, 40), rng), OIL, OL, SWT))
    for _ in range(8):
        x = rng.uniform(320, 680)
        b.append(path(f"M{f(x)},{h / 2 + 180} L{f(x)},{f(h / 2 + 220 + rng.uniform(20, 70))}", stroke=OIL,
                      sw=rng.uniform(18, 26)))
    b.append(ellipse(420, 220, 70, 26, WHITE, None, 0, 0.3))
    b.append(ellipse(600, 380, 40, 14, WHITE, None, 0, 0.2))
    write("garaz2_plama_oleju.png", svg(w, h, "".join(b)))


def main():
    background()
    window()
    switch_panel()
    button("garaz2_button1_off.png", soap_icon, False)
    button("garaz2_button1_on.png", soap_icon, True)
    button("garaz2_button2_off.png", brush_icon, False)
    button("garaz2_button2_on.png", brush_icon, True)
    shelf()
    sponge()
    towels()
    wiper()
    oil_can()
    bucket()
    car_body()
    car_details()
    wheel()
    wheel_dirt()
    bottom_dirt()
    whole_dirt()
    oil_dirt()
    touch_areas()
    for k in range(4):
        machine(k)
    foams()
    sparkles()
    oil_splash()


if __name__ == "__main__":
    main()
