#!/usr/bin/env python3
"""Draws the garage: the engine bay seen from above (body, engine block, radiator fan,
dipstick frames, open and closed bonnet), the four caps, the four refill bottles with
their pour stream, and the tool wall with its side post. Writes SVG into src/garage/.

Every picture is sized for the place the garage scene gives it on the 1136 x 640 frame,
so the points the scene pours into and screws caps onto land on the reservoirs drawn
here. Those places are repeated below (layer units, y up) and turned into picture
coordinates (y down) with to_px.
"""
import math
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent))

from drive_svg import (OL, SW, SW_MID, SW_THIN, P, circle, dark, doc, ellipse, group,  # noqa: E402
                       light, line, mix, path, rect, rounded_poly)

OUT = HERE.parent / "src" / "garage"

# Where the scene puts things (design units in the engine layer, y up).
RESERVOIRS = [(333.980469, 318.294006), (797.34198, 152.746811), (850.248779, 472.747803), (560.967896, 75.093208)]
BODY_AT, BODY = (560, 320), (1136, 860)
ENGINE_AT, ENGINE = (452.594177, 386.560883), (340, 250)
FAN_AT, FAN = (510.621033, 124.586739), (140, 140)
DIPSTICK_TOP, DIPSTICK = (322.887115, 279.89389), (80, 210)
OPEN_AT, OPEN = (494.407654, 577.70813), (780, 130)
CLOSED_AT, CLOSED = (492.700989, 309.760651), (830, 680)
SHELF = (280, 900)
POST = (50, 900)
CAP = 76
# The bottles: tall ones (0, 1) and jerrycans (2, 3), and where the scene hangs the stream.
BOTTLE_A, BOTTLE_B = (88, 150), (78, 137)
STREAM_AT_A, STREAM_AT_B = (48, 215), (22, 190)
# A pouring bottle is held this far above its reservoir (design units), so that the stream
# between its mouth and the filler shows (the scene uses the same lift).
POUR_LIFT = 80

# The four fluids: oil, coolant, washer fluid, brake fluid. The stream is tinted with the
# game's colours for them, so each bottle shows the same colour.
FLUIDS = ["#715A00", "#C3FF00", "#007AFF", "#BF6D00"]
CAP_COLOURS = [P.SUN, P.GRASS, P.SKY, P.ORANGE]

WHITE = "#FFFFFF"
METAL = mix(P.ROAD, WHITE, 0.55)
BAY = mix(P.ROAD, OL, 0.55)            # the compartment's floor
FLOOR = mix(P.ROAD, P.CREAM, 0.45)      # the garage floor
WOOD = mix(P.ORANGE, "#7A4A1E", 0.45)
PEG = mix(P.ORANGE, P.CREAM, 0.55)


def to_px(at, size, x, y):
    """A layer point (y up) in the coordinates of a picture of this size centred at `at`."""
    return (x - at[0] + size[0] / 2, size[1] / 2 - (y - at[1]))


def write(name, svg_text):
    OUT.mkdir(parents=True, exist_ok=True)
    (OUT / (name[:-4] + ".svg")).write_text(svg_text)


# ---------------------------------------------------------------- small glyphs

def drop(cx, cy, s, fill, sw=SW_THIN):
    d = (f"M{cx},{cy - s} C{cx + s * 0.2},{cy - s * 0.55} {cx + s * 0.72},{cy - s * 0.05} {cx + s * 0.72},{cy + s * 0.35} "
         f"A{s * 0.72},{s * 0.72} 0 0 1 {cx - s * 0.72},{cy + s * 0.35} "
         f"C{cx - s * 0.72},{cy - s * 0.05} {cx - s * 0.2},{cy - s * 0.55} {cx},{cy - s} Z")
    return path(d, fill=fill, sw=sw)


def glyph(i, cx, cy, s, col):
    """The sign of fluid i, on its cap and its bottle: a drop, a thermometer, a spray, a disc."""
    if i == 0:
        return drop(cx, cy, s, col)
    if i == 1:
        return group([rect(cx - s * 0.22, cy - s, s * 0.44, s * 1.3, r=s * 0.22, fill=WHITE, sw=SW_THIN),
                      circle(cx, cy + s * 0.5, s * 0.42, fill=col, sw=SW_THIN),
                      rect(cx - s * 0.08, cy - s * 0.55, s * 0.16, s * 0.9, r=s * 0.08, fill=col, stroke="none", sw=0)])
    if i == 2:
        # a windscreen with its wiper and a spray of drops
        screen = [(cx - s * 0.95, cy + s * 0.75), (cx - s * 0.7, cy - s * 0.2), (cx + s * 0.7, cy - s * 0.2),
                  (cx + s * 0.95, cy + s * 0.75)]
        return group([rounded_poly(screen, s * 0.15, fill=light(col, 0.55), stroke=col, sw=s * 0.2),
                      line(cx, cy + s * 0.65, cx + s * 0.45, cy + s * 0.02, stroke=col, sw=s * 0.18),
                      circle(cx - s * 0.5, cy - s * 0.7, s * 0.17, fill=col, stroke="none", sw=0),
                      circle(cx, cy - s * 0.92, s * 0.17, fill=col, stroke="none", sw=0),
                      circle(cx + s * 0.5, cy - s * 0.7, s * 0.17, fill=col, stroke="none", sw=0)])
    return group([circle(cx, cy, s * 0.85, fill="none", stroke=col, sw=s * 0.26),
                  circle(cx, cy, s * 0.3, fill=col, stroke="none", sw=0)])


# ---------------------------------------------------------------- the engine bay

def body():
    W, H = BODY
    px = lambda x, y: to_px(BODY_AT, BODY, x, y)  # noqa: E731
    out = [rect(0, 0, W, H, fill=FLOOR, stroke="none", sw=0)]
    # Floor tiles: joints at half a tile from each edge, so two copies side by side meet
    # without a seam.
    tile = W / 8
    for k in range(8):
        x = tile / 2 + k * tile
        out.append(line(x, 0, x, H, stroke=dark(FLOOR, 0.08), sw=3))
    for y in range(40, H, 140):
        out.append(line(0, y, W, y, stroke=dark(FLOOR, 0.08), sw=3))
    # The left front wheel, peeking out beside the wing (the right one stands behind the tool
    # wall, and would come round again at the left edge of the copy beside this picture).
    for wx in (24,):
        tx, ty = px(wx, 330)
        out.append(rect(tx - 30, ty, 60, 190, r=24, fill=mix(OL, "#000000", 0.2), sw=SW))
        for k in range(1, 6):
            out.append(line(tx - 22, ty + k * 32, tx + 22, ty + k * 32, stroke=mix(OL, P.ROAD, 0.5), sw=4))
    # The car's front: red wings and bumper around the compartment.
    x0, y0 = px(40, 700)
    x1, y1 = px(968, -110)
    out.append(rect(x0 + 6, y0 + 10, x1 - x0, y1 - y0 + 40, r=90, fill=dark(FLOOR, 0.18), stroke="none", sw=0))
    out.append(rect(x0, y0, x1 - x0, y1 - y0 + 40, r=90, fill=P.RED, sw=SW))
    out.append(path(f"M{x0 + 30},{y0 + 80} L{x0 + 30},{y1 - 40}", stroke=light(P.RED, 0.35), sw=10))
    out.append(path(f"M{x1 - 26},{y0 + 80} L{x1 - 26},{y1 - 40}", stroke=dark(P.RED, 0.2), sw=10))
    # The bumper along the bottom and its lamps.
    bx0, by0 = px(60, -40)
    bx1, by1 = px(948, -100)
    out.append(rect(bx0, by0, bx1 - bx0, by1 - by0, r=28, fill=mix(OL, P.ROAD, 0.5), sw=SW))
    for lx in (120, 880):
        cx, cy = px(lx, 5)
        out.append(ellipse(cx, cy, 46, 18, fill=P.SUN, sw=SW_MID))
        out.append(ellipse(cx - 10, cy - 5, 18, 6, fill=light(P.SUN, 0.6), stroke="none", sw=0))
    # The compartment.
    cx0, cy0 = px(96, 552)
    cx1, cy1 = px(906, 22)
    out.append(rect(cx0, cy0, cx1 - cx0, cy1 - cy0, r=46, fill=BAY, sw=SW))
    out.append(rect(cx0 + 12, cy0 + 12, cx1 - cx0 - 24, 14, r=7, fill=dark(BAY, 0.25), stroke="none", sw=0))
    # The radiator behind the fan.
    rx0, ry0 = px(370, 212)
    rx1, ry1 = px(660, 40)
    out.append(rect(rx0, ry0, rx1 - rx0, ry1 - ry0, r=14, fill=mix(P.ROAD, OL, 0.2), sw=SW_MID))
    for k in range(1, 14):
        x = rx0 + k * (rx1 - rx0) / 14
        out.append(line(x, ry0 + 8, x, ry1 - 8, stroke=dark(P.ROAD, 0.3), sw=3))
    # Hoses from the radiator to the engine.
    a, b = px(380, 190), px(300, 262)
    out.append(path(f"M{a[0]},{a[1]} C{a[0] - 60},{a[1]} {b[0] + 10},{b[1] + 60} {b[0]},{b[1]}", stroke=OL, sw=22))
    out.append(path(f"M{a[0]},{a[1]} C{a[0] - 60},{a[1]} {b[0] + 10},{b[1] + 60} {b[0]},{b[1]}", stroke=mix(OL, P.ROAD, 0.4), sw=14))
    a, b = px(650, 200), px(610, 270)
    out.append(path(f"M{a[0]},{a[1]} C{a[0] + 30},{a[1] - 30} {b[0] + 30},{b[1] + 20} {b[0]},{b[1]}", stroke=OL, sw=22))
    out.append(path(f"M{a[0]},{a[1]} C{a[0] + 30},{a[1] - 30} {b[0] + 30},{b[1] + 20} {b[0]},{b[1]}", stroke=mix(OL, P.ROAD, 0.4), sw=14))
    # The battery on the left.
    ax0, ay0 = px(126, 470)
    out.append(rect(ax0, ay0, 130, 150, r=14, fill=mix(OL, P.ROAD, 0.3), sw=SW))
    out.append(rect(ax0 + 10, ay0 + 10, 110, 40, r=8, fill=mix(OL, P.ROAD, 0.55), stroke="none", sw=0))
    for tx, col in ((ax0 + 30, P.RED), (ax0 + 100, OL)):
        out.append(rect(tx - 12, ay0 - 14, 24, 18, r=4, fill=col, sw=SW_THIN))
    out.append(path(f"M{ax0 + 22},{ay0 + 90} h18 M{ax0 + 31},{ay0 + 81} v18", stroke=P.RED, sw=5))
    out.append(path(f"M{ax0 + 90},{ay0 + 90} h18", stroke=WHITE, sw=5))
    # The three reservoirs in the bay (the oil filler is on the engine block).
    out.append(reservoir(px, 1, RESERVOIRS[1], (-70, -60, 72, 58)))
    out.append(reservoir(px, 2, RESERVOIRS[2], (-58, -70, 22, 52)))
    out.append(reservoir(px, 3, RESERVOIRS[3], (-30, -42, 118, 40)))
    write("SIL_korpus.png", doc(W, H, out))


def neck(cx, cy, fluid, r=27):
    """A reservoir's mouth seen from above: a thread ring and the fluid inside."""
    return group([circle(cx, cy, r + 6, fill=mix(OL, P.ROAD, 0.35), sw=SW_MID),
                  circle(cx, cy, r - 3, fill=dark(fluid, 0.45), sw=SW_THIN),
                  ellipse(cx + 4, cy + 5, r - 10, r - 14, fill=dark(fluid, 0.15), stroke="none", sw=0),
                  path(f"M{cx - r + 2},{cy - 8} A{r - 2},{r - 2} 0 0 1 {cx - 6},{cy - r + 2}", stroke=light(P.ROAD, 0.4), sw=3)])


def reservoir(px, i, at, box):
    """A see-through tank around reservoir point `at`; box = (left, bottom, right, top) from it."""
    fluid = FLUIDS[i]
    x0, y0 = px(at[0] + box[0], at[1] + box[3])
    x1, y1 = px(at[0] + box[2], at[1] + box[1])
    tank = mix(fluid, WHITE, 0.6)
    c = px(*at)
    return group([rect(x0, y0, x1 - x0, y1 - y0, r=22, fill=tank, sw=SW),
                  rect(x0 + 8, y0 + (y1 - y0) * 0.45, x1 - x0 - 16, (y1 - y0) * 0.55 - 8, r=14,
                       fill=mix(fluid, WHITE, 0.25), stroke="none", sw=0),
                  path(f"M{x0 + 12},{y0 + 14} L{x0 + 12},{y1 - 16}", stroke=WHITE, sw=5, opacity=0.8),
                  neck(c[0], c[1], fluid)])


def engine_block():
    W, H = ENGINE
    px = lambda x, y: to_px(ENGINE_AT, ENGINE, x, y)  # noqa: E731
    out = [rect(8, 14, W - 16, H - 22, r=40, fill=dark(METAL, 0.25), sw=SW),
           rect(8, 8, W - 16, H - 22, r=40, fill=METAL, sw=SW),
           # The valve cover with its ribs.
           rect(70, 26, 190, 150, r=30, fill=P.TEAL, sw=SW),
           path("M92,44 L238,44", stroke=light(P.TEAL, 0.5), sw=6)]
    for k in range(5):
        x = 100 + k * 32
        out.append(line(x, 62, x, 158, stroke=dark(P.TEAL, 0.25), sw=6))
    # Spark plug leads.
    for k in range(4):
        x = 96 + k * 46
        out.append(path(f"M{x},{178} Q{x + 4},{206} {x + 18},{222}", stroke=P.RED, sw=7))
        out.append(circle(x + 18, 222, 6, fill=OL, stroke="none", sw=0))
    # The air filter on the right.
    out.append(circle(290, 92, 44, fill=mix(OL, P.ROAD, 0.3), sw=SW))
    out.append(circle(290, 92, 30, fill=P.RED, sw=SW_MID))
    out.append(circle(282, 84, 10, fill=light(P.RED, 0.5), stroke="none", sw=0))
    # The oil filler, where cap 0 screws on.
    c = px(*RESERVOIRS[0])
    out.append(neck(c[0], c[1], FLUIDS[0]))
    write("SIL_SILNIK.png", doc(W, H, out))


def fan():
    W, H = FAN
    c = W / 2
    out = [circle(c, c, 66, fill=mix(OL, P.ROAD, 0.4), sw=SW),
           circle(c, c, 56, fill=dark(BAY, 0.2), sw=SW_THIN)]
    for k in range(5):
        a = math.radians(k * 72)
        blade = (f"M{c},{c} Q{c + 60 * math.cos(a - 0.5)},{c + 60 * math.sin(a - 0.5)} "
                 f"{c + 52 * math.cos(a + 0.15)},{c + 52 * math.sin(a + 0.15)} "
                 f"Q{c + 30 * math.cos(a + 0.55)},{c + 30 * math.sin(a + 0.55)} {c},{c} Z")
        out.append(path(blade, fill=P.SKY, sw=SW_THIN))
    out.append(circle(c, c, 15, fill=P.SUN, sw=SW_MID))
    out.append(circle(c - 4, c - 4, 5, fill=light(P.SUN, 0.6), stroke="none", sw=0))
    write("SIL_WENTYLATOR_WYLACZONY.png", doc(W, H, out))


def dipstick_frame(name, pull, oil=None, badge=None):
    """The dipstick pulled toward the viewer: its yellow ring at `pull` (0 home .. 1 out), the rod
    between the tube at the top and the ring, the oil on the tip (`oil` 'low' or 'full') and a
    badge that says so at a glance."""
    W, H = DIPSTICK
    c = W / 2
    ring_y = 44 + pull * (H - 44 - 32)
    out = [rect(c - 14, 0, 28, 22, r=8, fill=METAL, sw=SW_MID), ellipse(c, 18, 10, 5, fill=OL, stroke="none", sw=0)]
    out.append(line(c, 18, c, ring_y, stroke=OL, sw=13))
    out.append(line(c, 18, c, ring_y, stroke=light(METAL, 0.3), sw=7))
    if oil:
        full = oil == "full"
        top = 24
        length = (ring_y - top) * (0.7 if full else 0.16)
        col = mix(FLUIDS[0], P.SUN, 0.45) if full else dark(FLUIDS[0], 0.35)
        out.append(rect(c - 8, top, 16, length, r=7, fill=col, sw=SW_THIN))
        # The two marks: the lower one says "add oil", the upper one "full".
        for my in (top + (ring_y - top) * 0.16, top + (ring_y - top) * 0.7):
            out.append(line(c - 11, my, c + 11, my, stroke=OL, sw=3))
    out.append(circle(c, ring_y, 23, fill="none", stroke=OL, sw=17))
    out.append(circle(c, ring_y, 23, fill="none", stroke=P.SUN, sw=10))
    out.append(path(f"M{c - 14},{ring_y - 12} A18,18 0 0 1 {c + 4},{ring_y - 20}", stroke=light(P.SUN, 0.6), sw=3))
    if badge == "full":
        out.append(circle(c + 20, 58, 19, fill=P.GRASS, sw=SW_MID))
        out.append(path(f"M{c + 11},{58} L{c + 18},{66} L{c + 30},{50}", stroke=WHITE, sw=5))
    elif badge == "low":
        out.append(circle(c + 20, 58, 19, fill=P.RED, sw=SW_MID))
        out.append(path(f"M{c + 20},{47} L{c + 20},{60}", stroke=WHITE, sw=5))
        out.append(circle(c + 20, 68, 3, fill=WHITE, stroke="none", sw=0))
    write(name, doc(W, H, out))


def dipsticks():
    dipstick_frame("bagnet1.png", 0)
    dipstick_frame("bagnet2.png", 0.35)
    dipstick_frame("bagnet3.png", 0.7)
    dipstick_frame("bagnet41.png", 1, "low")
    dipstick_frame("bagnet51.png", 1, "low", "low")
    dipstick_frame("bagnet4.png", 1, "full")
    dipstick_frame("bagnet5.png", 1, "full", "full")


def bonnets():
    # Open: the raised bonnet's underside, foreshortened, standing at the windscreen.
    W, H = OPEN
    inner = mix(P.RED, OL, 0.45)
    out = [rounded_poly([(8, H - 10), (40, 10), (W - 40, 10), (W - 8, H - 10)], 24, fill=dark(P.RED, 0.1), sw=SW),
           rounded_poly([(42, H - 26), (66, 28), (W - 66, 28), (W - 42, H - 26)], 18, fill=inner, sw=SW_MID)]
    for k in range(1, 6):
        x = 66 + k * (W - 132) / 6
        out.append(line(x, 36, x + (x - W / 2) * 0.06, H - 32, stroke=light(inner, 0.15), sw=6))
    out.append(rect(W / 2 - 30, H - 30, 60, 14, r=6, fill=METAL, sw=SW_THIN))
    out.append(line(W - 130, 40, W - 100, H - 14, stroke=OL, sw=9))
    out.append(line(W - 130, 40, W - 100, H - 14, stroke=METAL, sw=4))
    write("maska_otwarta.png", doc(W, H, out))
    # Closed: the bonnet from above, covering the whole bay: a raised middle, two creases,
    # the badge, and the grille's slats at the front.
    W, H = CLOSED
    c = W / 2
    out = [rect(10, 14, W - 20, H - 20, r=70, fill=dark(P.RED, 0.2), stroke="none", sw=0),
           rect(6, 6, W - 12, H - 18, r=70, fill=P.RED, sw=SW),
           path(f"M{c - 150},30 Q{c},16 {c + 150},30 L{c + 110},{H - 120} Q{c},{H - 104} {c - 110},{H - 120} Z",
                fill=light(P.RED, 0.14), sw=SW_MID),
           path(f"M{c - 250},40 L{c - 200},{H - 130}", stroke=dark(P.RED, 0.18), sw=6),
           path(f"M{c + 250},40 L{c + 200},{H - 130}", stroke=dark(P.RED, 0.18), sw=6),
           path(f"M70,80 Q90,40 160,34", stroke=light(P.RED, 0.55), sw=12),
           rect(c - 170, H - 96, 340, 58, r=24, fill=mix(OL, P.ROAD, 0.4), sw=SW_MID)]
    for k in range(1, 8):
        x = c - 170 + k * 340 / 8
        out.append(line(x, H - 86, x, H - 48, stroke=mix(OL, P.ROAD, 0.75), sw=5))
    out += [circle(c, H - 150, 34, fill=METAL, sw=SW_MID), circle(c, H - 150, 22, fill=P.SUN, sw=SW_THIN),
            circle(c - 7, H - 157, 7, fill=light(P.SUN, 0.6), stroke="none", sw=0)]
    write("maska_zamknieta.png", doc(W, H, out))


# ---------------------------------------------------------------- caps and bottles

def caps():
    for i, col in enumerate(CAP_COLOURS):
        c = CAP / 2
        out = [circle(c, c + 2, 34, fill=dark(col, 0.3), sw=SW)]
        # Grip ridges round the rim show the turn.
        for k in range(12):
            a = math.radians(k * 30)
            out.append(line(c + 28 * math.cos(a), c + 28 * math.sin(a), c + 34 * math.cos(a), c + 34 * math.sin(a),
                            stroke=OL, sw=3))
        out.append(circle(c, c, 27, fill=col, sw=SW_MID))
        out.append(path(f"M{c - 18},{c - 12} A22,22 0 0 1 {c + 2},{c - 22}", stroke=light(col, 0.6), sw=5))
        out.append(glyph(i, c, c + 1, 14, OL if i != 0 else mix(FLUIDS[0], OL, 0.3)))
        write(f"plyn{i + 1}_bush.png", doc(CAP, CAP, out))


def bottle_tall(i):
    W, H = BOTTLE_A
    col = CAP_COLOURS[i]
    fluid = FLUIDS[i]
    c = W / 2
    shell = mix(fluid, WHITE, 0.7) if i else P.SUN
    d = (f"M{c - 13},6 L{c + 13},6 L{c + 13},30 Q{W - 6},44 {W - 6},70 L{W - 6},{H - 22} "
         f"Q{W - 6},{H - 6} {W - 22},{H - 6} L22,{H - 6} Q6,{H - 6} 6,{H - 22} L6,70 Q{c - 13},44 {c - 13},30 Z")
    out = [path(d, fill=shell, sw=SW)]
    if i:
        out.append(rect(12, 68, W - 24, H - 80, r=14, fill=mix(fluid, WHITE, 0.2), stroke="none", sw=0))
    out += [rect(c - 15, 2, 30, 18, r=6, fill=dark(col, 0.15), sw=SW_MID),
            rect(14, 80, W - 28, 48, r=10, fill=WHITE, sw=SW_THIN),
            glyph(i, c, 104, 15, fluid if i else mix(fluid, OL, 0.2)),
            path(f"M14,74 L14,{H - 24}", stroke=WHITE, sw=5, opacity=0.7)]
    write(f"plyn{i + 1}.png", doc(W, H, out))


def bottle_can(i):
    # A jerrycan whose spout sits at the upper left, where the scene pours from.
    W, H = BOTTLE_B
    col = CAP_COLOURS[i]
    fluid = FLUIDS[i]
    shell = mix(fluid, WHITE, 0.65)
    out = [rect(6, 30, W - 12, H - 36, r=18, fill=shell, sw=SW),
           rect(12, 62, W - 24, H - 74, r=12, fill=mix(fluid, WHITE, 0.2), stroke="none", sw=0),
           # the handle and the spout
           path(f"M{W - 44},32 L{W - 44},14 Q{W - 44},8 {W - 38},8 L{W - 18},8 Q{W - 12},8 {W - 12},14 L{W - 12},32",
                stroke=OL, sw=SW + 6),
           path(f"M{W - 44},32 L{W - 44},14 Q{W - 44},8 {W - 38},8 L{W - 18},8 Q{W - 12},8 {W - 12},14 L{W - 12},32",
                stroke=shell, sw=SW),
           rect(6, 14, 26, 22, r=5, fill=shell, sw=SW_MID),
           rect(4, 4, 30, 14, r=5, fill=dark(col, 0.1), sw=SW_MID),
           rect(14, 74, W - 28, 42, r=9, fill=WHITE, sw=SW_THIN),
           glyph(i, W / 2, 95, 13, fluid),
           path(f"M14,40 L14,{H - 20}", stroke=WHITE, sw=5, opacity=0.7)]
    write(f"plyn{i + 1}.png", doc(W, H, out))


def rot(v, deg):
    """v turned counter-clockwise by deg (y up)."""
    a = math.radians(deg)
    return (v[0] * math.cos(a) - v[1] * math.sin(a), v[0] * math.sin(a) + v[1] * math.cos(a))


def stream_centre(size, at, pour_frac):
    """Where the stream's centre lands, from the reservoir point, while its bottle pours: the
    bottle stands at the pouring point, turned 120 degrees counter-clockwise."""
    w, h = size
    s = rot((at[0] - w / 2, at[1] - h / 2), 120)
    return (pour_frac[0] * w + s[0], pour_frac[1] * h + POUR_LIFT + s[1])


def streams():
    # Both bottle shapes put the stream's centre at nearly the same place beside the
    # reservoir; the liquid is drawn from just inside the bottle's mouth down into the
    # reservoir. The picture is turned 15 degrees clockwise on screen.
    sa = stream_centre(BOTTLE_A, STREAM_AT_A, (0.75, 0.4))
    sb = stream_centre(BOTTLE_B, STREAM_AT_B, (0.51, 0.5))
    s = ((sa[0] + sb[0]) / 2, (sa[1] + sb[1]) / 2)
    W, H = 190, 130 + 2 * POUR_LIFT

    def local(p):  # a point relative to the reservoir -> picture coordinates (y down)
        v = rot((p[0] - s[0], p[1] - s[1]), 15)
        return (W / 2 + v[0], H / 2 - v[1])

    for name, wave in (("plyn_warstwa_1.png", 0), ("plyn_warstwa_1_1.png", 1)):
        # From just inside the lifted bottle's mouth down into the filler, waving a little
        # from frame to frame, thinning as it falls.
        top, bottom = local((2, 30 + POUR_LIFT)), local((0, -6))
        bend = 6 if wave else -6
        mid = ((top[0] + bottom[0]) / 2 + bend, (top[1] + bottom[1]) / 2)
        d = f"M{top[0]:.1f},{top[1]:.1f} Q{mid[0]:.1f},{mid[1]:.1f} {bottom[0]:.1f},{bottom[1]:.1f}"
        out = [path(d, stroke="#5A5A5A", sw=22), path(d, stroke="#F0F0F0", sw=15),
               path(d, stroke=WHITE, sw=4, transform="translate(-3,0)")]
        # Drops falling beside the stream.
        for k, (fx, fy) in enumerate(((0.35, 8), (0.6, -9)) if wave else ((0.45, -8), (0.7, 9))):
            dx, dy = local((fy * 0.9, 30 + POUR_LIFT - fx * (36 + POUR_LIFT)))
            out.append(circle(dx, dy, 4.5 - k, fill="#F0F0F0", stroke="#5A5A5A", sw=1.5))
        # The splash in the reservoir's mouth.
        sx, sy = local((0, -4))
        rx = 22 if wave else 17
        out.append(ellipse(sx, sy, rx, 9, fill="#F0F0F0", stroke="#5A5A5A", sw=SW_THIN))
        for k, (dx, dy) in enumerate(((-20, -10), (18, -14)) if wave else ((-16, -16), (20, -8))):
            out.append(circle(sx + dx * 1.2, sy + dy, 5.5 - k, fill="#F0F0F0", stroke="#5A5A5A", sw=1.5))
        write(name, doc(W, H, out))


# ---------------------------------------------------------------- the tool wall

def shelf():
    W, H = SHELF
    out = [rect(0, 0, W, H, fill=WOOD, stroke="none", sw=0),
           rect(14, 0, W - 14, H, fill=PEG, sw=SW)]
    for y in range(30, H, 40):
        for x in range(34, W, 40):
            out.append(circle(x, y, 4.5, fill=dark(PEG, 0.3), stroke="none", sw=0))
    # A few tools hanging at the right edge, clear of the bottles.
    out.append(group([rect(-8, 0, 16, 120, r=8, fill=METAL, sw=SW_MID),
                      circle(0, 0, 24, fill=METAL, sw=SW_MID), circle(0, 0, 11, fill=PEG, sw=SW_THIN)],
                     transform=f"translate({W - 34},{H / 2 - 300}) rotate(8)"))
    out.append(group([rect(-9, 0, 18, 70, r=8, fill=P.RED, sw=SW_MID), rect(-3, 70, 6, 80, r=3, fill=METAL, sw=SW_THIN)],
                     transform=f"translate({W - 30},{H / 2 + 150}) rotate(-6)"))
    write("silnik-polka.png", doc(W, H, out))
    W, H = POST
    out = [rect(4, 0, W - 8, H, r=8, fill=WOOD, sw=SW),
           line(14, 10, 14, H - 10, stroke=light(WOOD, 0.3), sw=4)]
    for y in range(60, H, 160):
        out.append(circle(W / 2, y, 5, fill=dark(WOOD, 0.4), stroke="none", sw=0))
    write("polka2.png", doc(W, H, out))


def main():
    body()
    engine_block()
    fan()
    dipsticks()
    bonnets()
    caps()
    for i in (0, 1):
        bottle_tall(i)
    for i in (2, 3):
        bottle_can(i)
    streams()
    shelf()


if __name__ == "__main__":
    main()
