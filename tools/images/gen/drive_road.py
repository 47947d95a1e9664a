#!/usr/bin/env python3
"""The world seen through the windscreen: road, lane strip, grass strips, road bottom,
headlight glow, sun and moon.

The road and the grass are tinted by the game (multiplied), so they are drawn light:
the grass in whites that the tint turns green, the road in a pale grey that comes out
as asphalt. The road's top edge is the horizon; with the road 340 high and centred at
y 320 the horizon lands at y 490, well up the windscreen and just under the inner mirror, so the landscape has room to
grow before it reaches the dashboard. The grass strips are as tall as the ground needs:
both meet the road's tip at the horizon (the left strip stands 25 higher in the drive, so
its top edge falls by 25 toward the end that meets the road), and away from the road they
rise into soft far hills."""
import math
import random

from drive_svg import OL, SW, SW_THIN, P, circle, doc, group, light, line, mix, path, poly, rect, write

ROAD_W, ROAD_H = 1100, 340
# The asphalt is drawn so that the drive's road tint (135 of 255) turns it into the palette's
# road colour, and a snowy area's white tint shows it pale.
ASPHALT = "#ACB4CA"
# Sun and moon pictures, shown at 0.6.
SUN_PX, MOON_PX = 400, 360
ROAD_TOP_W = 20


def road():
    W, H = ROAD_W, ROAD_H
    c = W / 2
    asphalt = ASPHALT
    t = ROAD_TOP_W / 2
    # The tip ends on the horizon with no outline across it, so no grey cap shows above the
    # grass; the two sides carry the outline.
    body = [poly([(c - t, 0), (c + t, 0), (W, H), (0, H)], fill=asphalt, stroke="none", sw=0),
            path(f"M{c - t},0 L0,{H}", stroke=OL, sw=SW), path(f"M{c + t},0 L{W},{H}", stroke=OL, sw=SW)]
    # Edge lines a little inside each side, converging on the horizon.
    for s in (-1, 1):
        x_top, x_bot = c + s * t * 0.7, c + s * (W / 2 - 70)
        body.append(path(f"M{x_top},{10} L{x_bot},{H}", stroke=P.CREAM, sw=9))
    # A lighter worn track down each lane.
    for s in (-1, 1):
        x_top, x_bot = c + s * t * 0.35, c + s * (W / 4)
        body.append(path(f"M{x_top},14 L{x_bot},{H}", stroke=light(asphalt, 0.12), sw=46, opacity=0.6))
    write("droga.png", doc(W, H, body))


def lane_strip():
    W, H = 16, 64
    write("droga_pas.png", doc(W, H, [rect(2, 2, W - 4, H - 4, r=5, fill=P.CREAM, stroke=OL, sw=1.5)]))


GRASS_W, GRASS_H = 1000, 500
# Where the grass edge meets the road at each end of the picture: the right strip's top is
# at 317.44 + 250 and its left end meets the road; the left strip's top is at 342.19 + 250
# and its right end meets the road; both land a hair above the road's tip at y 490.
GRASS_EDGE_ROAD_LEFT, GRASS_EDGE_ROAD_RIGHT = 76.9, 101.7
HILL_H = 44
# How much lower the ground lies in the side windows than at the road.
SIDE_DIP = 80


def smooth(a, b, x):
    t = min(1.0, max(0.0, (x - a) / (b - a)))
    return t * t * (3 - 2 * t)


def grass_edge(i):
    """y of the grass's top edge at column i: flat where it meets the road, far hills beside
    the road (what the windscreen shows), and lower ground in the middle of the picture (what
    the side windows show), so the sun and the moon are seen there when they rise and set."""
    W = GRASS_W
    y = GRASS_EDGE_ROAD_LEFT + (GRASS_EDGE_ROAD_RIGHT - GRASS_EDGE_ROAD_LEFT) * i / W
    # distance from whichever end meets the road (either end, since one picture serves both)
    near = min(i, W - i)
    hills = (0.55 + 0.3 * math.sin(i / 70.0 + 0.6) + 0.15 * math.sin(i / 23.0)) * HILL_H
    envelope = smooth(40, 160, near) * (1 - smooth(230, 330, near))
    return y + 1 - envelope * hills + smooth(260, 400, near) * SIDE_DIP


def far_scenery():
    """Little trees and bushes far away on the hills beside the road, in greys the ground's
    tint turns into a darker shade of the area's colour (green trees, white snowy ones, dry
    desert shrubs), so even an area whose landscape is sparse never looks empty."""
    rnd = random.Random(9)
    parts = []
    spots = [55, 78, 104, 132, 158, 186, 214, 246]
    for near in spots:
        for i in (near, GRASS_W - near - 7):
            y = grass_edge(i) + 2
            h = rnd.uniform(14, 24)
            if y - h < 2:
                continue
            if rnd.random() < 0.55:
                # a lollipop tree
                parts.append(rect(i - 1.5, y - h * 0.45, 3, h * 0.45, fill="#7F8779", stroke="none", sw=0))
                parts.append(circle(i, y - h * 0.62, h * 0.36, fill="#A9B1A2", stroke="#6F776A", sw=1.6))
                parts.append(circle(i - h * 0.12, y - h * 0.72, h * 0.12, fill="#C9CFC3", stroke="none", sw=0))
            else:
                # a round bush
                r = h * 0.38
                parts.append(path(f"M{i - 2 * r},{y} A{r},{r} 0 0 1 {i},{y - r * 0.4} A{r * 1.1},{r * 1.1} 0 0 1 "
                                  f"{i + 2 * r},{y} Z", fill="#B3BAAC", stroke="#6F776A", sw=1.6))
    return parts


def grass():
    W, H = GRASS_W, GRASS_H
    rnd = random.Random(3)
    # Far hills on a gently rolling edge.
    pts = [(i, grass_edge(i)) for i in range(0, W + 1, 10)]
    top = " L".join(f"{x},{y:.1f}" for x, y in pts)
    shape = f"M0,{H} L{top} L{W},{H} Z"
    body = [path(shape, fill="#FFFFFF", stroke="none", sw=0)]
    # Bands and tufts stay inside the grass: where the edge is low they must not stand above it.
    inner = []
    # Far hills a shade lighter, with a seam where the near ground begins.
    inner.append(path(f"M0,{GRASS_EDGE_ROAD_LEFT + 3} L{W},{GRASS_EDGE_ROAD_RIGHT + 3} L{W},-10 L0,-10 Z",
                      fill="#F4F7F1", stroke="none", sw=0))
    # Bands that widen toward the viewer.
    y = GRASS_EDGE_ROAD_RIGHT + 6
    k = 0
    while y < H:
        h = 5 + (y / H) ** 1.6 * 48
        if k % 2:
            inner.append(rect(-5, y, W + 10, h, fill="#E8EDE4", stroke="none", sw=0))
        y += h
        k += 1
    # Tufts.
    for _ in range(110):
        x = rnd.uniform(0, W)
        yy = rnd.uniform(GRASS_EDGE_ROAD_RIGHT + 10, H - 6)
        s = 2 + yy / H * 9
        inner.append(path(f"M{x - s},{yy} L{x - s * 0.3},{yy - s * 1.6} L{x},{yy - s * 0.4} L{x + s * 0.4},{yy - s * 1.8} "
                          f"L{x + s},{yy}", fill="#D3DCCB", stroke="none", sw=0))
    body.append('<g clip-path="url(#grass)">' + "".join(inner) + "</g>")
    body.append(path(f"M{top}", stroke="#9AA393", sw=3))
    body.extend(far_scenery())
    write("tlo_trawaprawa.png", doc(W, H, body, defs=f'<clipPath id="grass"><path d="{shape}"/></clipPath>'))


def road_bottom():
    W, H = 1400, 200
    asphalt = ASPHALT
    body = [rect(0, 0, W, H, fill=asphalt, stroke="none", sw=0)]
    rnd = random.Random(5)
    for _ in range(60):
        body.append(circle(rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(2, 5), fill=light(asphalt, 0.15),
                           stroke="none", sw=0))
    write("roadBottom.png", doc(W, H, body))


def headlight_glow():
    """The headlights' light on the road: a warm cone, in layers, brightest along the road, so
    the road reads at night under the dark shade. The stalk raises the glow (centred at y 224)
    by 0.4 of its height for dipped beams and 0.5 for full beam, so a 600-high picture spans
    y 164-764 or 224-824: the cone's tip, 290 rows down, then lies at y 474 (dipped: the road
    lit up to just under the horizon at 490) or 534 (full beam: the light reaches past the
    horizon). Above the tip the picture is empty, so the sky stays dark. The layers are strong
    enough that the beam shows on the road by day too."""
    W, H = 1100, 600
    c = W / 2
    tip = 290
    warm = light(P.SUN, 0.7)
    body = []
    for k, op in ((1.0, 0.3), (0.72, 0.32), (0.48, 0.36), (0.3, 0.4)):
        top_w = 20 + 30 * k
        bot_w = W * k
        y0 = tip + (1 - k) * 40
        body.append(path(f"M{c - top_w / 2},{y0} L{c + top_w / 2},{y0} L{c + bot_w / 2},{H - 30} "
                         f"Q{c},{H + 10} {c - bot_w / 2},{H - 30} Z", fill=warm, stroke="none", sw=0, opacity=op))
    write("swiatla_poswiata.png", doc(W, H, body))


def sun():
    """The smiling sun, drawn at 180 and rasterised at 400: the arc it follows lies mostly
    above the windscreen, so it has to be big to be seen where it rises and sets."""
    W = H = 180
    c = W / 2
    body = []
    for i in range(12):
        a = math.radians(i * 30)
        r0, r1, w = 58, 84, 0.15
        pts = [(c + r0 * math.cos(a - w), c + r0 * math.sin(a - w)), (c + r1 * math.cos(a), c + r1 * math.sin(a)),
               (c + r0 * math.cos(a + w), c + r0 * math.sin(a + w))]
        body.append(poly(pts, fill=P.ORANGE if i % 2 else P.SUN, stroke=OL, sw=SW * 0.6))
    body.append(circle(c, c, 56, fill=P.SUN, stroke=OL, sw=SW * 0.7))
    body.append(path(f"M{c - 34},{c - 22} A40,40 0 0 1 {c + 4},{c - 44}", stroke=light(P.SUN, 0.6), sw=8))
    body.append(circle(c - 18, c - 6, 6, fill=OL, stroke="none", sw=0))
    body.append(circle(c + 18, c - 6, 6, fill=OL, stroke="none", sw=0))
    body.append(path(f"M{c - 20},{c + 14} Q{c},{c + 32} {c + 20},{c + 14}", stroke=OL, sw=SW * 0.7))
    body.append(circle(c - 32, c + 12, 8, fill=light(P.RED, 0.4), stroke="none", sw=0, opacity=0.8))
    body.append(circle(c + 32, c + 12, 8, fill=light(P.RED, 0.4), stroke="none", sw=0, opacity=0.8))
    write("sun.png", doc(SUN_PX, SUN_PX, [group(body, transform=f"scale({SUN_PX / W:.4f})")]))


def moon():
    """The smiling moon, drawn at 160 and rasterised at 360, for the same reason as the sun."""
    W = H = 160
    c = W / 2
    # White, with a pale halo: the night shade darkens the sky and the moon alike, and a
    # white moon still stands out against the dark sky.
    col = "#FFFFFF"
    # A crescent: the big disc minus a disc shifted to the upper right.
    R, (bx, by), r = 66, (30, -16), 56
    d = math.hypot(bx, by)
    a = (R * R - r * r + d * d) / (2 * d)
    h = math.sqrt(R * R - a * a)
    ux, uy = bx / d, by / d
    p1 = (a * ux - h * uy, a * uy + h * ux)
    p2 = (a * ux + h * uy, a * uy - h * ux)
    crescent = (f"M{c + p1[0]:.2f},{c + p1[1]:.2f} A{R},{R} 0 1 1 {c + p2[0]:.2f},{c + p2[1]:.2f} "
                f"A{r},{r} 0 0 0 {c + p1[0]:.2f},{c + p1[1]:.2f} Z")
    sw = SW * 0.7
    body = [circle(c, c, 78, fill=light(P.SUN, 0.6), stroke="none", sw=0, opacity=0.45),
            path(crescent, fill=col, stroke=OL, sw=sw),
            circle(c - 40, c + 14, 7, fill=mix(P.CREAM, OL, 0.12), stroke="none", sw=0),
            circle(c - 18, c + 44, 5, fill=mix(P.CREAM, OL, 0.12), stroke="none", sw=0),
            circle(c - 30, c - 8, 5, fill=OL, stroke="none", sw=0),
            path(f"M{c - 44},{c + 4} Q{c - 34},{c + 14} {c - 22},{c + 8}", stroke=OL, sw=sw * 0.8),
            line(c + 40, c - 60, c + 40, c - 44, stroke=P.SUN, sw=SW_THIN + 1),
            line(c + 32, c - 52, c + 48, c - 52, stroke=P.SUN, sw=SW_THIN + 1),
            line(c + 56, c - 20, c + 56, c - 10, stroke=P.SUN, sw=SW_THIN),
            line(c + 51, c - 15, c + 61, c - 15, stroke=P.SUN, sw=SW_THIN)]
    write("moon.png", doc(MOON_PX, MOON_PX, [group(body, transform=f"scale({MOON_PX / W:.4f})")]))


def write_all():
    road()
    lane_strip()
    grass()
    road_bottom()
    headlight_glow()
    sun()
    moon()


if __name__ == "__main__":
    write_all()
