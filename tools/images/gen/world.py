#!/usr/bin/env python3
"""Draws the landscape beside the road: meadow plants, animals, the mountain, houses,
trees, cacti and the ploughed field strip, with the snow caps and roofs that sit on them.

Writes SVG sources into src/world/. Each picture stands on the bottom edge of its canvas,
centred, because the drive places landscape sprites by their bottom centre. Sizes are
chosen for the scale a picture reaches when it passes the edge of the screen (meadow
plants and animals 1.5, trees 2 to 2.5, cacti 2, houses 3.2, field strips 4 x 5.5), so
outlines are given in canvas pixels that come out at about 4 to 6 px there.
Snow pictures use the canvas of the drawing they cover, so that they line up exactly.
"""
import math

from world_svg import (SNOW, SNOW_SHADE, WHITE, Svg, blob, circle_d, ellipse_d, fill, outline,
                       poly_d, rect_d, round_poly_d, shape, stroke)
from palette import (CREAM, GRASS, ORANGE, OUTLINE, PURPLE, RED, SKY, SUN, TEAL, _mix,
                     dark, light)

GROUP = "world"

LEAF = _mix(GRASS, "#1E6B2F", 0.45)         # darker leaf green for bushes and crowns
PINE = _mix(GRASS, "#0F4D3A", 0.6)          # conifer green
WOOD = _mix(ORANGE, "#7A4A1E", 0.45)        # trunks, fences, doors
ROCK = _mix(PURPLE, "#8A94AE", 0.62)        # mountain rock
CACTUS = _mix(GRASS, TEAL, 0.45)
CHESTNUT = _mix(ORANGE, "#7A3B12", 0.42)    # the horse
WOOL = CREAM
FACE = "#4A4E69"                            # sheep's face and legs
PINK = _mix(RED, WHITE, 0.45)
GLASS = light(SKY, 0.35)
ROOF_RED = _mix(RED, "#8C1C2A", 0.25)


# ---------------------------------------------------------------- meadow plants

def flower(p, cx, cy, r, petal, sw=2.4):
    parts = []
    for i in range(5):
        a = math.radians(-90 + i * 72)
        px, py = cx + math.cos(a) * r, cy + math.sin(a) * r
        parts.append(shape(p, circle_d(px, py, r * 0.72), petal, sw,
                           high=circle_d(px - r * 0.2, py - r * 0.25, r * 0.28),
                           high_col=light(petal, 0.5)))
    parts.append(shape(p, circle_d(cx, cy, r * 0.6), SUN if petal != SUN else ORANGE, sw))
    return "".join(parts)


def tall_grass():
    """Tall reeds with two bulrushes, narrow and tall: the drive pushes a meadow plant away
    from the road by a share of its width, so a narrow plant stays near the road, in view."""
    w, h = 72, 420
    p = Svg(w, h)
    g = h - 3
    # (root x, tip x, tip y), drawn for a 100-wide clump and pulled in to the canvas
    blades = [(30, 8, 90), (40, 26, 34), (50, 50, 8), (60, 74, 40), (70, 94, 96), (44, 18, 150),
              (58, 84, 146)]
    blades = [(36 + (r - 50) * 0.66, 36 + (t - 50) * 0.66, y) for r, t, y in blades]
    leaves = []
    for root, tx, ty in blades:
        mid = (g + ty) / 2
        lean = (tx - root) * 0.4
        leaves.append(f"M{root - 7},{g} Q{root - 7 + lean:.1f},{mid:.1f} {tx:.1f},{ty} "
                      f"Q{root + 7 + lean:.1f},{mid + 8:.1f} {root + 7},{g} Z")
    d = " ".join(leaves + [rect_d(10, g - 16, 52, 16, 7)])
    col = light(GRASS, 0.08)
    parts = []
    for x, top in ((26, 46), (48, 66)):
        stem = f"M{x},{g - 10} Q{x + 3},{(top + g) / 2} {x + 2},{top + 30}"
        parts.append(stroke(stem, OUTLINE, 7) + stroke(stem, dark(GRASS, 0.2), 3.4))
        parts.append(shape(p, rect_d(x - 7, top, 18, 44, 9), WOOD, 3.2,
                           high=rect_d(x - 4, top + 5, 5, 30, 2.5)))
        parts.append(stroke(f"M{x + 2},{top} L{x + 2},{top - 14}", OUTLINE, 3))
    p.add(*parts)
    p.add(stroke(d, OUTLINE, 7), fill(d, col))
    cid = p.clip(d)
    p.add(f'<g clip-path="url(#{cid})">'
          + fill(f"M{w / 2},0 L{w},0 L{w},{h} L{w / 2 - 6},{h} Z", dark(GRASS, 0.18))
          + fill(rect_d(0, g - 18, w, 22), dark(GRASS, 0.28))
          + "".join(stroke(f"M{root - 2:.1f},{g - 20} Q{root - 3 + (tx - root) * 0.3:.1f},{(g + ty) / 2:.1f}"
                           f" {tx + (root - tx) * 0.25:.1f},{ty + 16}", light(GRASS, 0.45), 3.0)
                    for root, tx, ty in blades[:4])
          + "</g>")
    return p


def tall_bush():
    """A round shrub grown tall, with berries so it reads as a bush and not a tree."""
    w, h = 84, 320
    p = Svg(w, h)
    g = h - 3
    crown = [(42, g - 268, 24), (30, g - 232, 21), (54, g - 226, 21), (42, g - 196, 26),
             (28, g - 164, 22), (56, g - 160, 22), (42, g - 130, 27), (28, g - 98, 21), (56, g - 94, 21),
             (42, g - 62, 27), (42, g - 36, 28)]
    base = [rect_d(12, g - 28, 60, 28, 13)]
    high = [(34, g - 280, 8), (22, g - 236, 6), (50, g - 204, 7), (24, g - 170, 6)]
    p.add(blob(p, crown, LEAF, 3.5, shade_dy=9, high=high, extra=base, high_col=light(LEAF, 0.3)))
    for x, y in ((30, g - 256), (56, g - 238), (38, g - 204), (60, g - 176), (24, g - 170), (46, g - 144),
                 (50, g - 278), (30, g - 110), (58, g - 100), (44, g - 70), (26, g - 50)):
        p.add(shape(p, circle_d(x, y, 6.5), RED, 2.4, high=circle_d(x - 2, y - 2, 2.2), high_col=light(RED, 0.6)))
    return p


def tall_flowers():
    """Three tall garden flowers (a sunflower, a red and a purple one) on long stems."""
    w, h = 84, 450
    p = Svg(w, h)
    g = h - 3
    mound = [(26, g - 14, 16), (46, g - 18, 20), (62, g - 12, 15)]
    heads = [(42, 42, 22, SUN), (20, 170, 11, RED), (64, 230, 11, PURPLE)]
    for x, y, r, col in heads:
        stem = f"M{x},{y + r} Q{x + 5},{(y + g) / 2} {x - 2},{g - 14}"
        p.add(stroke(stem, OUTLINE, 8), stroke(stem, dark(GRASS, 0.15), 4.2))
    for (lx, ly, dx) in ((44, g - 117, 20), (44, g - 197, -20), (20, g - 97, -14), (64, g - 77, 14),
                         (42, g - 280, 18), (42, g - 340, -18)):
        leaf = f"M{lx},{ly} Q{lx + dx * 0.7},{ly - 16} {lx + dx},{ly - 6} Q{lx + dx * 0.6},{ly + 6} {lx},{ly} Z"
        p.add(shape(p, leaf, GRASS, 2.6))
    p.add(blob(p, mound, GRASS, 3.5, shade_dy=6, extra=[rect_d(10, g - 14, 64, 14, 7)],
               high=[(42, g - 30, 6)], high_col=light(GRASS, 0.4)))
    for x, y, r, col in heads:
        p.add(flower(p, x, y, r, col, sw=3.0))
    # the sunflower's brown heart
    p.add(shape(p, circle_d(42, 42, 10), WOOD, 2.6, high=circle_d(39, 39, 4), high_col=light(WOOD, 0.4)))
    return p


# ---------------------------------------------------------------- animals

def leg(p, x, top, bottom, col, sw, hoof=OUTLINE, wide=12):
    d = rect_d(x - wide / 2, top, wide, bottom - top, wide / 2.5)
    return shape(p, d, col, sw, shade=rect_d(x + wide * 0.1, top, wide, bottom - top),
                 shade_col=dark(col, 0.18)) + shape(p, rect_d(x - wide / 2, bottom - 8, wide, 8,
                                                              3), hoof, 0)


def eye(cx, cy, r=4.2):
    return fill(circle_d(cx, cy, r), OUTLINE) + fill(circle_d(cx - r * 0.35, cy - r * 0.35,
                                                               r * 0.38), WHITE)


def cow():
    w, h = 180, 130
    p = Svg(w, h)
    g = h - 3
    sw = 3.2
    spots = "#3A3D56"
    for x in (48, 118):      # far legs, darker
        p.add(leg(p, x + 8, 80, g - 2, dark(WHITE, 0.18), sw))
    p.add(stroke(f"M26,56 Q10,66 14,92", OUTLINE, 8), stroke("M26,56 Q10,66 14,92", CREAM, 3.5),
          shape(p, ellipse_d(14, 96, 6, 8), spots, 2))
    body = rect_d(22, 40, 118, 54, 26)
    p.add(shape(p, body, WHITE, sw,
                shade=rect_d(0, 78, w, 40) + " " + ellipse_d(60, 52, 18, 13) + " "
                + ellipse_d(104, 72, 16, 12),
                shade_col=dark(WHITE, 0.12)))
    # patches on top of the shade
    cid = p.clip(body)
    p.add(f'<g clip-path="url(#{cid})">'
          + fill(ellipse_d(58, 52, 17, 12), spots) + fill(ellipse_d(104, 74, 15, 11), spots)
          + fill(ellipse_d(30, 80, 12, 16), spots) + "</g>", outline(body, sw))
    p.add(shape(p, ellipse_d(88, 94, 12, 7), PINK, 2.4))          # udder
    for x in (38, 106):      # near legs
        p.add(leg(p, x, 80, g, WHITE, sw))
    # head, turned towards the road
    p.add(shape(p, ellipse_d(138, 30, 12, 6), WHITE, sw),            # ear
          shape(p, "M150,20 Q148,6 158,2 Q154,12 158,22 Z", CREAM, 2.4),   # horns
          shape(p, "M170,22 Q176,8 168,2 Q178,6 178,20 Z", CREAM, 2.4))
    head = rect_d(140, 16, 38, 52, 18)
    p.add(shape(p, head, WHITE, sw, shade=rect_d(160, 16, 30, 40), shade_col=dark(WHITE, 0.1)))
    p.add(shape(p, ellipse_d(160, 58, 20, 14), PINK, sw, high=ellipse_d(154, 52, 9, 4),
                high_col=light(PINK, 0.5)),
          fill(ellipse_d(153, 60, 3, 4), dark(PINK, 0.5)), fill(ellipse_d(167, 60, 3, 4),
                                                                 dark(PINK, 0.5)),
          eye(150, 34), eye(168, 34))
    p.add(shape(p, rect_d(126, 64, 16, 14, 4), SUN, 2.2), fill(circle_d(134, 76, 2.5), OUTLINE))
    return p


def horse():
    w, h = 170, 150
    p = Svg(w, h)
    g = h - 3
    sw = 3.2
    mane = "#3B2A22"
    for x in (44, 112):
        p.add(leg(p, x + 8, 92, g - 2, dark(CHESTNUT, 0.15), sw, wide=11))
    # tail
    p.add(shape(p, "M24,62 Q2,70 6,112 Q14,96 20,92 Q18,108 28,116 Q26,88 34,70 Z", mane, sw))
    body = rect_d(20, 56, 116, 46, 23)
    p.add(shape(p, body, CHESTNUT, sw, shade=rect_d(0, 88, w, 40),
                high=rect_d(36, 62, 60, 9, 4)))
    for x in (34, 102):
        p.add(leg(p, x, 90, g, CHESTNUT, sw, wide=11))
        p.add(shape(p, rect_d(x - 6.5, g - 12, 13, 6, 2), CREAM, 0))
    # neck and head, turned towards the road
    neck = "M108,72 Q112,40 130,22 L150,34 Q136,52 134,82 Z"
    p.add(shape(p, neck, CHESTNUT, sw, shade="M134,20 L160,34 L140,90 L130,90 Z"))
    head = round_poly_d([(128, 12), (150, 6), (168, 44), (162, 58), (146, 58), (130, 30)], 8)
    p.add(shape(p, head, CHESTNUT, sw, high="M136,14 L150,10 L156,24 L140,26 Z"))
    p.add(shape(p, ellipse_d(156, 52, 11, 8), light(CHESTNUT, 0.35), 2.4),
          fill(ellipse_d(160, 53, 2.5, 3), OUTLINE))
    p.add(shape(p, "M134,14 L136,0 L144,10 Z", CHESTNUT, 2.4))          # ear
    p.add(shape(p, "M126,14 Q118,36 108,64 Q118,58 116,48 Q124,56 124,40 Q130,46 132,30 Q136,24 "
                   "140,14 Z", mane, 2.6))
    p.add(shape(p, "M134,10 Q146,2 150,14 Q140,10 136,18 Z", mane, 2.2))   # forelock
    p.add(eye(146, 28))
    return p


def sheep():
    w, h = 140, 105
    p = Svg(w, h)
    g = h - 3
    sw = 3.2
    for x in (36, 90):
        p.add(leg(p, x + 7, 64, g - 2, dark(FACE, 0.2), sw, hoof=dark(FACE, 0.4), wide=10))
    for x in (28, 82):
        p.add(leg(p, x, 64, g, FACE, sw, hoof=dark(FACE, 0.4), wide=10))
    fleece = [(30, 50, 20), (54, 36, 22), (80, 36, 22), (98, 52, 19), (66, 62, 20), (36, 66, 15),
              (92, 68, 14), (16, 58, 12)]
    p.add(blob(p, fleece, WOOL, sw, shade_dy=7, high=[(48, 28, 9), (76, 26, 8)],
               shade_col=dark(WOOL, 0.14), high_col=WHITE))
    # face towards the road, on top of the fleece
    p.add(shape(p, ellipse_d(104, 36, 11, 6), FACE, sw))
    p.add(shape(p, ellipse_d(118, 44, 16, 20), FACE, sw, high=ellipse_d(112, 36, 6, 8),
                high_col=light(FACE, 0.25)))
    p.add(blob(p, [(108, 24, 9), (120, 20, 9), (130, 26, 7)], WOOL, 2.6))
    p.add(eye(112, 44, 3.8), eye(126, 44, 3.8))
    p.add(stroke("M114,56 Q119,60 124,56", CREAM, 2.4))
    return p


# ---------------------------------------------------------------- mountain

MOUNT_W, MOUNT_H = 440, 300
# The snow cap sits on the mountain at 0.49 of its width; drawn this far to the right on
# its own canvas, it lands exactly on the peak.
CAP_SHIFT = 0.01 * MOUNT_W


def mountain_path():
    g = MOUNT_H - 4
    return (f"M6,{g} Q40,{g - 40} 86,{g - 110} Q108,{g - 140} 126,{g - 136} Q140,{g - 134} "
            f"156,{g - 172} L200,{g - 262} Q220,{g - 290} 240,{g - 262} L318,{g - 132} "
            f"Q330,{g - 118} 346,{g - 112} Q364,{g - 106} 378,{g - 80} Q404,{g - 36} 434,{g} Z")


def mountain():
    p = Svg(MOUNT_W, MOUNT_H)
    g = MOUNT_H - 4
    d = mountain_path()
    shade = (f"M220,{g - 285} L238,{g - 150} L268,{g - 90} L300,{g} L440,{g} L440,{g - 200} Z "
             f"M126,{g - 136} L108,{g - 80} L126,{g} L170,{g} L140,{g - 100} Z")
    high = (f"M200,{g - 262} L160,{g - 120} L178,{g - 140} Z M86,{g - 110} L52,{g - 50} "
            f"L66,{g - 58} Z")
    p.add(shape(p, d, ROCK, 6, shade, high, high_col=light(ROCK, 0.3)))
    # a darker scree band along the foot, so the mountain stands on any ground colour
    cid = p.clip(d)
    foot = (f"M0,{g} Q40,{g - 26} 90,{g - 18} Q150,{g - 34} 210,{g - 20} Q280,{g - 36} 340,{g - 18}"
            f" Q400,{g - 28} 440,{g - 10} L440,{MOUNT_H} L0,{MOUNT_H} Z")
    p.add(f'<g clip-path="url(#{cid})">' + fill(foot, dark(ROCK, 0.32))
          + stroke(f"M60,{g - 60} l22,-30 M300,{g - 50} l-16,-34 M370,{g - 40} l-10,-18",
                   dark(ROCK, 0.35), 4) + "</g>", outline(d, 6))
    return p


def mountain_snow():
    p = Svg(MOUNT_W, MOUNT_H)
    g = MOUNT_H - 4
    cid = p.clip(mountain_path())
    wave = (f"M120,{g - 150} L150,{g - 150} Q162,{g - 126} 176,{g - 154} Q190,{g - 128} 204,{g - 162}"
            f" Q218,{g - 136} 234,{g - 170} Q250,{g - 140} 266,{g - 168} Q282,{g - 142} 296,{g - 160}"
            f" L340,{g - 160} L340,{g - 320} L120,{g - 320} Z")
    shade = f"M220,{g - 300} L236,{g - 180} L340,{g - 180} L340,{g - 300} Z"
    body = (fill(wave, SNOW) + fill(shade, SNOW_SHADE)
            + fill(f"M200,{g - 250} L176,{g - 170} L186,{g - 172} L206,{g - 240} Z", WHITE))
    p.add(f'<g transform="translate({CAP_SHIFT:.2f},0)">'
          f'<g clip-path="url(#{cid})">{body}'
          + stroke(wave, OUTLINE, 6)
          + f'</g><g clip-path="url(#{p.clip(wave)})">{outline(mountain_path(), 12)}</g></g>')
    return p


# ---------------------------------------------------------------- houses

HOUSE_W, HOUSE_H = 240, 320
HOUSE_SW = 2.6


def window(p, x, y, w, h, frame=WHITE):
    d = rect_d(x, y, w, h, 4)
    return (shape(p, d, GLASS, HOUSE_SW, high=poly_d([(x, y + h * 0.6), (x + w * 0.6, y),
                                                       (x + w * 0.85, y), (x, y + h * 0.9)]),
                  high_col=light(GLASS, 0.6))
            + stroke(f"M{x + w / 2},{y} V{y + h} M{x},{y + h / 2} H{x + w}", frame, 3.4)
            + outline(d, HOUSE_SW)
            + shape(p, rect_d(x - 4, y + h - 1, w + 8, 7, 3), frame, HOUSE_SW))


def door(p, x, y, w, h, col):
    d = f"M{x},{y + h} V{y + w / 2} A{w / 2},{w / 2} 0 0 1 {x + w},{y + w / 2} V{y + h} Z"
    return (shape(p, d, col, HOUSE_SW, shade=rect_d(x + w * 0.62, y, w, h),
                  shade_col=dark(col, 0.18))
            + fill(circle_d(x + w * 0.76, y + h * 0.6, 3), SUN))


# Each house: walls, roof polygon, chimney box, windows and door, so the snow roof can
# be formed from the same roof and chimney.
# Town houses, tall and narrow: the drive sends a house off three of its widths beyond the
# edge, so a narrow house crosses the windscreen slowly and stands tall while it does.
HOUSES = {
    "tlo_dom1": dict(wall=CREAM, roof=ROOF_RED, body=(64, 150, 112, 166),
                     roof_pts=[(52, 154), (120, 58), (188, 154)], chimney=(150, 76, 18, 50),
                     windows=[(78, 176, 30, 32), (132, 176, 30, 32), (78, 240, 30, 30)],
                     door=(128, 244, 32, 72), door_col=TEAL, attic=(110, 108, 20, 20)),
    "tlo_dom2": dict(wall=light(TEAL, 0.35), roof=ORANGE, body=(62, 120, 116, 196),
                     roof_pts=[(54, 124), (80, 70), (160, 70), (186, 124)],
                     chimney=(80, 40, 18, 40), windows=[(76, 142, 30, 30), (134, 142, 30, 30),
                                                        (76, 198, 30, 30), (134, 198, 30, 30)],
                     door=(102, 250, 36, 66), door_col=RED, attic=None, round_window=(120, 97, 13)),
    "tlo_dom3": dict(wall=light(SUN, 0.2), roof=_mix(RED, WOOD, 0.35), body=(66, 110, 108, 206),
                     roof_pts=[(54, 114), (120, 30), (186, 114)], chimney=(148, 52, 18, 46),
                     windows=[(80, 134, 28, 28), (132, 134, 28, 28), (80, 190, 28, 28),
                              (132, 190, 28, 28)], door=(104, 252, 32, 64), door_col=PURPLE,
                     attic=None, round_window=(120, 82, 11)),
    "tlo_dom4": dict(wall=light(PURPLE, 0.45), roof=_mix(TEAL, OUTLINE, 0.3),
                     body=(72, 96, 96, 220), roof_pts=[(62, 102), (120, 16), (178, 102)],
                     chimney=(146, 40, 16, 40), windows=[(86, 122, 26, 30), (128, 122, 26, 30),
                                                         (86, 182, 26, 30), (128, 182, 26, 30)],
                     door=(106, 250, 30, 66), door_col=ORANGE, attic=None),
    "tlo_dom5": dict(wall=light(ORANGE, 0.3), roof=_mix(PURPLE, OUTLINE, 0.25),
                     body=(62, 160, 116, 156), roof_pts=[(52, 164), (84, 96), (156, 96), (188, 164)],
                     chimney=(156, 70, 18, 44), windows=[(78, 186, 32, 30), (130, 186, 32, 30)],
                     door=(104, 248, 32, 68), door_col=GRASS, attic=None, flowerbox=True),
}


def house(plan):
    p = Svg(HOUSE_W, HOUSE_H)
    sw = HOUSE_SW
    cx, cy, cw, ch = plan["chimney"]
    p.add(shape(p, rect_d(cx, cy, cw, ch, 3), _mix(RED, WOOD, 0.5), sw,
                shade=rect_d(cx + cw * 0.6, cy, cw, ch)),
          shape(p, rect_d(cx - 4, cy - 6, cw + 8, 10, 3), dark(_mix(RED, WOOD, 0.5), 0.2), sw))
    bx, by, bw, bh = plan["body"]
    wall = rect_d(bx, by, bw, bh, 6)
    p.add(shape(p, wall, plan["wall"], sw, shade=rect_d(bx + bw * 0.72, by, bw, bh),
                shade_col=dark(plan["wall"], 0.14)))
    for wx, wy, ww, wh in plan["windows"]:
        p.add(window(p, wx, wy, ww, wh))
    dx, dy, dw, dh = plan["door"]
    p.add(door(p, dx, dy, dw, dh, plan["door_col"]))
    roof = round_poly_d(plan["roof_pts"], 7)
    pts = plan["roof_pts"]
    top = min(y for _, y in pts)
    bottom = max(y for _, y in pts)
    p.add(shape(p, roof, plan["roof"], sw,
                shade=rect_d(0, bottom - 12, HOUSE_W, 20),
                high=poly_d([(pts[0][0] + 16, pts[0][1] - 8), (pts[1][0], pts[1][1] + 12),
                             (pts[1][0] + 10, pts[1][1] + 16), (pts[0][0] + 28, pts[0][1] - 8)]),
                high_col=light(plan["roof"], 0.3)))
    # tiles: a few short rows across the roof
    cid = p.clip(roof)
    rows = "".join(stroke(f"M0,{y:.1f} H{HOUSE_W}", dark(plan["roof"], 0.2), 2.2)
                   for y in range(int(top) + 22, int(bottom) - 12, 18))
    p.add(f'<g clip-path="url(#{cid})">{rows}</g>', outline(roof, sw))
    if plan.get("attic"):
        ax, ay, aw, ah = plan["attic"]
        p.add(window(p, ax, ay, aw, ah))
    if plan.get("round_window"):
        rx, ry, rr = plan["round_window"]
        p.add(shape(p, circle_d(rx, ry, rr), GLASS, sw, high=circle_d(rx - 4, ry - 4, rr * 0.4),
                    high_col=light(GLASS, 0.6)),
              stroke(f"M{rx - rr},{ry} H{rx + rr} M{rx},{ry - rr} V{ry + rr}", WHITE, 2.6),
              outline(circle_d(rx, ry, rr), sw))
    if plan.get("flowerbox"):
        wx, wy, ww, wh = plan["windows"][0]
        for i in range(4):
            p.add(shape(p, circle_d(wx + 6 + i * 10, wy + wh + 4, 5), (RED, SUN, PURPLE, RED)[i],
                        1.8))
        p.add(shape(p, rect_d(wx - 4, wy + wh + 5, ww + 8, 9, 3), WOOD, sw))
    return p


def house_snow(plan):
    """Snow lying on the roof and the chimney, on the canvas of the house."""
    p = Svg(HOUSE_W, HOUSE_H)
    pts = plan["roof_pts"]
    roof = round_poly_d(pts, 7)
    # a thick layer along the upper edges of the roof, with drips over the eaves
    upper = pts[:]
    off = 10
    lifted = [(x, y - off) for x, y in upper]
    grow = round_poly_d([(pts[0][0] - 4, pts[0][1] + 2)] + [(x, y - 2) for x, y in lifted[1:-1]]
                        + [(pts[-1][0] + 4, pts[-1][1] + 2)], 9)
    bottom = max(y for _, y in pts)
    depth = 34
    lx, ly = pts[0]
    rx, ry = pts[-1]
    n = 7
    wave = f"M{lx - 10},{ly + 6}"
    for i in range(n + 1):
        t = i / n
        x = lx + (rx - lx) * t
        wave += f" Q{x - (rx - lx) / n / 2:.1f},{bottom - depth + (14 if i % 2 else 4):.1f} {x:.1f},{bottom - depth + 2:.1f}"
    wave += f" L{rx + 10},{ry + 6} L{rx + 10},-20 L{lx - 10},-20 Z"
    cid = p.clip(wave)
    cap = f"{roof} {grow}"
    p.add(f'<g clip-path="url(#{cid})">' + outline(cap, 2 * HOUSE_SW)
          + fill(cap, SNOW) + f'<g clip-path="url(#{p.clip(cap)})">'
          + fill(rect_d(pts[1][0] + 8, -20, HOUSE_W, 400), SNOW_SHADE, 'opacity="0.7"')
          + "</g></g>")
    p.add(f'<g clip-path="url(#{p.clip(cap)})">' + stroke(wave, OUTLINE, HOUSE_SW) + "</g>")
    cx, cy, cw, ch = plan["chimney"]
    p.add(shape(p, f"M{cx - 6},{cy - 2} Q{cx - 6},{cy - 16} {cx + cw / 2},{cy - 16} "
                   f"Q{cx + cw + 6},{cy - 16} {cx + cw + 6},{cy - 2} Z", SNOW, HOUSE_SW,
                shade=rect_d(cx + cw * 0.6, cy - 20, cw, 20), shade_col=SNOW_SHADE))
    return p


# ---------------------------------------------------------------- trees

TREE_W, TREE_H = 180, 260
TREE_SW = 3.0
TG = TREE_H - 3


def trunk(p, x, top, w, col=WOOD, marks=False):
    d = f"M{x - w / 2},{TG} Q{x - w / 2 + 3},{(top + TG) / 2} {x - w / 3},{top} H{x + w / 3} " \
        f"Q{x + w / 2 - 3},{(top + TG) / 2} {x + w / 2},{TG} Z"
    out = shape(p, d, col, TREE_SW, shade=rect_d(x + w * 0.1, top, w, TG - top),
                shade_col=dark(col, 0.2))
    if marks:
        for y in range(int(top) + 14, TG - 8, 22):
            out += stroke(f"M{x - w / 2 + 3},{y} h{w * 0.35:.1f}", OUTLINE, 3)
            out += stroke(f"M{x + w / 2 - 3},{y + 11} h{-w * 0.3:.1f}", OUTLINE, 3)
    return out


# Crowns as circles (x, y, r); the snow cap takes their upper part.
CROWNS = {
    "tlo-drzewo1": [(90, 84, 56), (48, 112, 40), (132, 112, 40), (70, 60, 36), (114, 62, 36),
                    (90, 132, 40)],
    "tlo-drzewo2": [(90, 56, 34), (90, 96, 44), (90, 140, 44), (66, 120, 30), (114, 120, 30)],
    "tlo-drzewo4": [(90, 66, 32), (64, 92, 28), (116, 92, 28), (90, 104, 34)],
    "tlo-drzewo": [(90, 92, 54), (44, 118, 36), (136, 118, 36), (62, 70, 34), (118, 70, 34)],
}
CROWN_COLS = {"tlo-drzewo1": LEAF, "tlo-drzewo2": _mix(GRASS, LEAF, 0.5),
              "tlo-drzewo4": GRASS, "tlo-drzewo": LEAF}
TRUNKS = {"tlo-drzewo1": (90, 140, 26), "tlo-drzewo2": (90, 170, 22),
          "tlo-drzewo4": (90, 110, 16), "tlo-drzewo": (90, 140, 28)}
# Conifer tiers (top y, bottom y, half width at the bottom)
PINE_TIERS = [(12, 96, 46), (56, 152, 64), (104, 210, 82)]

# Crowns drawn narrower than they were first laid out (x pulled toward the trunk, circles a
# little smaller), so a tree is tall for its width and reads from the windscreen.
CROWN_SQUEEZE, CROWN_SHRINK = 0.6, 0.8
CROWNS = {name: [(90 + (x - 90) * CROWN_SQUEEZE, y, r * CROWN_SHRINK) for x, y, r in circles]
          for name, circles in CROWNS.items()}
PINE_TIERS = [(top, bottom, half * 0.62) for top, bottom, half in PINE_TIERS]


def leafy_tree(name):
    p = Svg(TREE_W, TREE_H)
    x, top, w = TRUNKS[name]
    p.add(trunk(p, x, top, w, col=WHITE if name == "tlo-drzewo4" else WOOD,
                marks=name == "tlo-drzewo4"))
    circles = CROWNS[name]
    col = CROWN_COLS[name]
    high = [(cx - r * 0.35, cy - r * 0.4, r * 0.32) for cx, cy, r in circles[:3]]
    p.add(blob(p, circles, col, TREE_SW, shade_dy=14, high=high, high_col=light(col, 0.3)))
    if name == "tlo-drzewo":
        for ax, ay in ((60, 104), (104, 76), (124, 124), (82, 134), (140, 96), (40, 128)):
            ax = 90 + (ax - 90) * CROWN_SQUEEZE
            p.add(shape(p, circle_d(ax, ay, 8), RED, 2.4, high=circle_d(ax - 3, ay - 3, 2.6),
                        high_col=light(RED, 0.6)))
    return p


def pine_tier_d(top, bottom, half, cx=90):
    return (f"M{cx},{top} Q{cx + 6},{top} {cx + half * 0.5},{(top + bottom) / 2} "
            f"L{cx + half},{bottom - 6} Q{cx + half + 4},{bottom} {cx + half - 8},{bottom} "
            f"Q{cx},{bottom + 8} {cx - half + 8},{bottom} Q{cx - half - 4},{bottom} "
            f"{cx - half},{bottom - 6} L{cx - half * 0.5},{(top + bottom) / 2} "
            f"Q{cx - 6},{top} {cx},{top} Z")


def pine_tree():
    p = Svg(TREE_W, TREE_H)
    p.add(trunk(p, 90, 196, 24))
    for top, bottom, half in reversed(PINE_TIERS):
        d = pine_tier_d(top, bottom, half)
        p.add(shape(p, d, PINE, TREE_SW, shade=f"M90,{top} L{90 + half + 10},{bottom + 10} "
                                                 f"L90,{bottom + 10} Z",
                    high=f"M88,{top + 6} L{90 - half * 0.6},{bottom - 6} L{90 - half * 0.4},"
                         f"{bottom - 6} Z", high_col=light(PINE, 0.3)))
    return p


def wavy_line(x0, x1, y, amp, n):
    d = f"M{x0},{y}"
    step = (x1 - x0) / n
    for i in range(n):
        xm = x0 + step * (i + 0.5)
        d += f" Q{xm:.1f},{y + (amp if i % 2 == 0 else amp * 0.3):.1f} {x0 + step * (i + 1):.1f},{y}"
    return d


def cap_over(p, crown_d, region_d, sw, grow_d=None):
    """Snow covering the part of crown_d inside region_d, with its outlines."""
    cap = crown_d + (" " + grow_d if grow_d else "")
    rid = p.clip(region_d)
    cid = p.clip(cap)
    return (f'<g clip-path="url(#{rid})">' + stroke(cap, OUTLINE, sw * 2) + fill(cap, SNOW)
            + f'<g clip-path="url(#{cid})">'
            + fill(rect_d(100, -10, 200, 400), SNOW_SHADE, 'opacity="0.8"') + "</g></g>"
            + f'<g clip-path="url(#{cid})">' + stroke(region_d, OUTLINE, sw) + "</g>")


def leafy_snow(name):
    p = Svg(TREE_W, TREE_H)
    circles = CROWNS[name]
    crown = " ".join(circle_d(x, y, r) for x, y, r in circles)
    grown = " ".join(circle_d(x, y - 3, r + 2) for x, y, r in circles)
    top = min(y - r for x, y, r in circles)
    edge = top + 40
    region = wavy_line(-10, TREE_W + 10, edge, 16, 7) + f" L{TREE_W + 10},-20 L-10,-20 Z"
    p.add(cap_over(p, crown, region, TREE_SW, grown))
    # snow on the side crowns too, so the tree reads white from afar
    for cx, cy, r in circles[1:3]:
        sub = circle_d(cx, cy - 2, r + 1)
        reg = wavy_line(cx - r - 6, cx + r + 6, cy - r * 0.35, 10, 3) + \
            f" L{cx + r + 6},{cy - r - 10} L{cx - r - 6},{cy - r - 10} Z"
        p.add(cap_over(p, sub, reg, TREE_SW))
    return p


def pine_snow():
    p = Svg(TREE_W, TREE_H)
    for top, bottom, half in reversed(PINE_TIERS):
        d = pine_tier_d(top, bottom, half)
        grown = pine_tier_d(top - 4, bottom - 2, half + 2)
        y = top + (bottom - top) * 0.55
        region = (wavy_line(90 - half - 10, 90 + half + 10, y, 12, 5)
                  + f" L{90 + half + 10},{top - 10} L{90 - half - 10},{top - 10} Z")
        p.add(cap_over(p, d, region, TREE_SW, grown))
    return p


# ---------------------------------------------------------------- cacti

CACTUS_SW = 3.0


def ribs(p, d, xs, top, bottom):
    cid = p.clip(d)
    return (f'<g clip-path="url(#{cid})">'
            + "".join(stroke(f"M{x},{top} V{bottom}", dark(CACTUS, 0.22), 2.4) for x in xs)
            + "</g>")


def spines(points):
    return "".join(stroke(f"M{x - 4},{y - 3} L{x},{y} L{x - 4},{y + 3} M{x},{y} h5", CREAM, 1.6)
                   for x, y in points)


def sand(p, w, h, x0, x1):
    g = h - 3
    d = f"M{x0},{g} Q{x0 + 8},{g - 12} {(x0 + x1) / 2},{g - 12} Q{x1 - 8},{g - 12} {x1},{g} Z"
    return shape(p, d, light(SUN, 0.35), CACTUS_SW)


def saguaro():
    """A tall saguaro with its arms held close: narrow, because the drive pushes a cactus away
    from the road by a share of its width."""
    w, h = 100, 420
    p = Svg(w, h)
    g = h - 3
    sw = CACTUS_SW
    arm_l = "M36,150 Q14,150 14,128 L14,92 Q14,80 23,80 Q32,80 32,92 L32,126 L38,126 Z"
    arm_r = "M64,120 Q88,120 88,98 L88,66 Q88,54 79,54 Q70,54 70,66 L70,98 L62,98 Z"
    body = f"M34,{g} L34,40 Q34,16 50,16 Q66,16 66,40 L66,{g} Z"
    for d in (arm_l, arm_r):
        p.add(shape(p, d, CACTUS, sw, shade="M0,136 L100,110 L100,170 L0,170 Z M23,70 H36 V160 "
                                             "H23 Z M79,44 H94 V130 H79 Z"))
    p.add(shape(p, body, CACTUS, sw, shade=f"M53,0 H76 V{h} H53 Z",
                high=f"M39,36 Q39,24 46,22 L44,{g - 10} L39,{g - 10} Z",
                high_col=light(CACTUS, 0.3)))
    p.add(ribs(p, body, (44, 56), 26, g))
    p.add(spines([(38, 60), (63, 90), (38, 130), (63, 160), (38, 200), (18, 100), (84, 74), (63, 240),
                  (38, 280), (63, 320), (38, 360)]))
    p.add(sand(p, w, h, 14, 86))
    p.add(flower(p, 50, 18, 6, PINK, 1.8))
    return p


def organ_pipe():
    """An organ-pipe cactus: a bunch of tall columns from one foot, narrow and tall."""
    w, h = 110, 390
    p = Svg(w, h)
    g = h - 3
    # (centre x, top y, half width), back columns first
    columns = [(30, 96, 11), (80, 70, 11), (42, 30, 13), (68, 44, 13), (55, 10, 14)]
    for cx, top, r in columns:
        d = f"M{cx - r},{g} L{cx - r},{top + r} Q{cx - r},{top} {cx},{top} Q{cx + r},{top} {cx + r},{top + r} L{cx + r},{g} Z"
        p.add(shape(p, d, CACTUS, CACTUS_SW, shade=f"M{cx + r * 0.25},0 H{cx + r + 4} V{h} H{cx + r * 0.25} Z",
                    high=f"M{cx - r * 0.6},{top + r} L{cx - r * 0.6},{g - 8} L{cx - r * 0.25},{g - 8} "
                         f"L{cx - r * 0.25},{top + r * 0.6} Z", high_col=light(CACTUS, 0.3)))
        p.add(ribs(p, d, (cx,), top + 6, g))
        p.add(spines([(cx - r + 3, y) for y in range(top + 30, g - 20, 46)]))
    p.add(flower(p, 55, 14, 6, PINK, 1.8), flower(p, 80, 72, 5, ORANGE, 1.6))
    p.add(sand(p, w, h, 14, 96))
    return p


def prickly_pear():
    """A tall prickly pear: pads stacked on pads, narrow enough to stay near the road."""
    w, h = 120, 300
    p = Svg(w, h)
    g = h - 3
    pads = [(60, g - 44, 30, 42, 0), (40, g - 112, 22, 32, -18), (80, g - 126, 22, 32, 16),
            (56, g - 178, 24, 34, 6), (38, g - 232, 18, 26, -20), (74, g - 244, 18, 26, 18)]
    for cx, cy, rx, ry, rot in pads[::-1]:
        d = ellipse_d(cx, cy, rx, ry)
        pic = shape(p, d, CACTUS, CACTUS_SW, shade=rect_d(cx + rx * 0.2, cy - ry - 4, rx * 2, ry * 3),
                    high=ellipse_d(cx - rx * 0.4, cy - ry * 0.3, rx * 0.22, ry * 0.4),
                    high_col=light(CACTUS, 0.3))
        dots = "".join(fill(circle_d(cx + dx * rx, cy + dy * ry, 2.2), CREAM)
                       for dx, dy in ((-0.4, -0.3), (0.3, -0.5), (0.1, 0.2), (-0.3, 0.5),
                                      (0.5, 0.3)))
        p.add(f'<g transform="rotate({rot} {cx} {cy})">{pic}{dots}</g>')
    for x, y in ((30, g - 256), (46, g - 262), (68, g - 272), (84, g - 266), (58, g - 208)):
        p.add(shape(p, ellipse_d(x, y, 7, 9), _mix(RED, PURPLE, 0.35), 2.2,
                    high=circle_d(x - 2, y - 3, 2.4), high_col=light(RED, 0.5)))
    p.add(sand(p, w, h, 22, 98))
    return p


# ---------------------------------------------------------------- snowy meadow

def snowy_bush():
    """The meadow's tall bush in winter: snow lying on the tops of its leaf balls, red berries
    still on it."""
    p = tall_bush()
    g = p.h - 3
    crown = [(42, g - 268, 24), (30, g - 232, 21), (54, g - 226, 21), (42, g - 196, 26),
             (28, g - 164, 22), (56, g - 160, 22), (42, g - 130, 27), (28, g - 98, 21), (56, g - 94, 21),
             (42, g - 62, 27)]
    for cx, cy, r in crown:
        sub = circle_d(cx, cy - 2, r + 1.5)
        reg = wavy_line(cx - r - 6, cx + r + 6, cy - r * 0.3, 8, 3) + \
            f" L{cx + r + 6},{cy - r - 10} L{cx - r - 6},{cy - r - 10} Z"
        p.add(cap_over(p, sub, reg, 3.0))
    return p


def snowman():
    """A snowman with a tall hat, a carrot nose and a red scarf, its stick arms held up close
    so it stays narrow (the drive pushes a meadow element away from the road by a share of
    its width)."""
    w, h = 100, 300
    p = Svg(w, h)
    g = h - 3
    sw = 3.4
    shade = SNOW_SHADE
    balls = [(50, g - 44, 44), (50, g - 118, 34), (50, g - 176, 26)]
    for cx, cy, r in balls:
        p.add(shape(p, circle_d(cx, cy, r), SNOW, sw, shade=circle_d(cx + r * 0.45, cy + r * 0.35, r * 0.95),
                    shade_col=shade, high=circle_d(cx - r * 0.4, cy - r * 0.45, r * 0.25), high_col=WHITE))
    # stick arms, raised
    for d in ("M24,176 L8,142 M14,154 L4,150", "M76,176 L92,142 M86,154 L96,150"):
        p.add(stroke(d, OUTLINE, 8), stroke(d, WOOD, 4))
    # scarf round the neck, its end hanging down
    scarf = "M26,146 Q50,158 74,146 L74,156 Q50,168 26,156 Z"
    tail = "M60,154 L70,188 L58,190 L52,158 Z"
    p.add(shape(p, tail, RED, 2.6, shade="M62,150 H80 V200 H62 Z"), shape(p, scarf, RED, 2.6))
    # coal eyes, a carrot nose and a smile
    for x in (41, 59):
        p.add(fill(circle_d(x, g - 184, 4), OUTLINE))
    p.add(shape(p, "M50,115 L76,121 L50,127 Z", ORANGE, 2.2))
    p.add(stroke("M40,132 Q50,140 60,132", OUTLINE, 3))
    # buttons
    for y in (g - 128, g - 108):
        p.add(fill(circle_d(50, y, 4), OUTLINE))
    # the hat
    p.add(shape(p, rect_d(32, 40, 36, 54, 4), PURPLE, 3.0, shade="M54,34 H72 V96 H54 Z",
                high=rect_d(36, 46, 6, 38, 3)))
    p.add(shape(p, rect_d(34, 78, 32, 8), RED, 2.2))
    p.add(shape(p, rect_d(22, 90, 56, 10, 5), PURPLE, 3.0))
    # a mound of snow at its foot
    p.add(shape(p, f"M8,{g} Q12,{g - 12} 50,{g - 12} Q88,{g - 12} 92,{g} Z", SNOW, sw,
                shade=f"M50,{g - 14} H96 V{g + 4} H50 Z", shade_col=shade))
    return p


# Tiers of the young spruce (top y, bottom y, half width at the bottom), on a 100-wide canvas.
SPRUCE_TIERS = [(10, 92, 20), (48, 140, 27), (92, 194, 33), (140, 250, 38)]


def snowy_spruce():
    """A young spruce with snow on every tier: narrow and tall, a snowy meadow's tree."""
    w, h = 100, 290
    p = Svg(w, h)
    g = h - 3
    trunk_d = f"M44,{g} L46,240 H54 L56,{g} Z"
    p.add(shape(p, trunk_d, WOOD, TREE_SW))
    tiers = list(enumerate(SPRUCE_TIERS))
    for i, (top, bottom, half) in reversed(tiers):
        d = pine_tier_d(top, bottom, half, cx=50)
        p.add(shape(p, d, PINE, TREE_SW, shade=f"M50,{top} L{50 + half + 10},{bottom + 10} L50,{bottom + 10} Z",
                    high=f"M48,{top + 6} L{50 - half * 0.6},{bottom - 6} L{50 - half * 0.4},{bottom - 6} Z",
                    high_col=light(PINE, 0.3)))
        grown = pine_tier_d(top - 4, bottom - 2, half + 2, cx=50)
        # the snow lies on what the tier above leaves in view
        above = SPRUCE_TIERS[i - 1][1] if i else top
        y = above + (bottom - above) * 0.5
        region = (wavy_line(50 - half - 10, 50 + half + 10, y, 10, 4)
                  + f" L{50 + half + 10},{top - 10} L{50 - half - 10},{top - 10} Z")
        p.add(cap_over(p, d, region, TREE_SW, grown))
    p.add(shape(p, f"M12,{g} Q16,{g - 10} 50,{g - 10} Q84,{g - 10} 88,{g} Z", SNOW, TREE_SW,
                shade=f"M50,{g - 12} H92 V{g + 4} H50 Z", shade_col=SNOW_SHADE))
    return p


# ---------------------------------------------------------------- desert rocks

SANDSTONE = _mix(light(ORANGE, 0.15), RED, 0.22)


def rock_spire():
    """A tall pointed sandstone needle with ledges, bands of layered stone and pebbles at its foot."""
    w, h = 96, 300
    p = Svg(w, h)
    g = h - 3
    body = poly_d([(8, g), (16, g - 60), (24, g - 70), (26, g - 130), (34, g - 140), (38, g - 200), (44, g - 262),
                   (50, g - 270), (56, g - 250), (60, g - 196), (66, g - 186), (70, g - 120), (76, g - 110),
                   (80, g - 50), (88, g)])
    body = round_poly_d([(8, g), (16, g - 60), (24, g - 70), (26, g - 130), (34, g - 140), (38, g - 200),
                         (46, g - 270), (58, g - 250), (60, g - 196), (66, g - 186), (70, g - 120), (76, g - 110),
                         (80, g - 50), (88, g)], 4)
    cid = p.clip(body)
    bands = "".join(stroke(f"M0,{y} Q48,{y + 6} 96,{y}", dark(SANDSTONE, 0.22), 3) for y in range(g - 236, g, 30))
    p.add(shape(p, body, SANDSTONE, CACTUS_SW, shade=f"M52,0 H100 V{h} H52 Z",
                high=f"M44,{g - 250} L30,{g - 130} L22,{g - 20} L30,{g - 20} L38,{g - 130} Z",
                high_col=light(SANDSTONE, 0.3)))
    p.add(f'<g clip-path="url(#{cid})">{bands}</g>')
    p.add(outline(body, CACTUS_SW))
    for x, y, r in ((6, g - 6, 6), (90, g - 5, 5), (80, g - 8, 4)):
        p.add(shape(p, circle_d(x, y, r), dark(SANDSTONE, 0.15), 2.2))
    return p


def balanced_rocks():
    """Round boulders balanced on one another, a small one on top: a desert rock pile."""
    w, h = 96, 280
    p = Svg(w, h)
    g = h - 3
    stones = [(48, g - 46, 42, 46, 0), (46, g - 126, 34, 38, -8), (52, g - 190, 26, 30, 10), (48, g - 236, 16, 18, 0)]
    for i, (cx, cy, rx, ry, rot) in enumerate(stones):
        col = SANDSTONE if i % 2 == 0 else dark(SANDSTONE, 0.1)
        pic = shape(p, ellipse_d(cx, cy, rx, ry), col, CACTUS_SW,
                    shade=ellipse_d(cx + rx * 0.4, cy + ry * 0.4, rx, ry), shade_col=dark(col, 0.22),
                    high=ellipse_d(cx - rx * 0.4, cy - ry * 0.45, rx * 0.3, ry * 0.2), high_col=light(col, 0.3))
        p.add(f'<g transform="rotate({rot} {cx} {cy})">{pic}</g>')
    p.add(sand(p, w, h, 4, 92))
    return p


# ---------------------------------------------------------------- field strip

FIELD_W, FIELD_H = 320, 190


def field_strip():
    """A ploughed strip in light neutral tones: the drive tints it yellow to orange."""
    p = Svg(FIELD_W, FIELD_H)
    g = FIELD_H - 3
    base = "#DDD5C8"
    # the inner edge leans towards the road's vanishing point, and so do the furrows
    d = round_poly_d([(14, g), (4, 4), (FIELD_W - 6, 4), (FIELD_W - 4, g)], 8)
    cid = p.clip(d)
    furrows = ""
    for i in range(-2, 16):
        x0 = 14 + i * 24
        furrows += fill(poly_d([(x0 - 30, 0), (x0 - 20, 0), (x0 + 10, g + 4), (x0 - 4, g + 4)]),
                        "#A99D8C")
        furrows += fill(poly_d([(x0 - 19, 0), (x0 - 15, 0), (x0 + 16, g + 4), (x0 + 11, g + 4)]),
                        "#F0EBE3")
    p.add(fill(d, base), f'<g clip-path="url(#{cid})">{furrows}'
          + fill(rect_d(0, g - 14, FIELD_W, 20), "#D6CEC2", 'opacity="0.6"') + "</g>",
          outline(d, 3.2))
    return p


# How big each picture is rasterised, against the size it is drawn at, and which columns it
# keeps (a narrow drawing drops its empty sides, symmetric about the centre where a snow
# picture sits on it). The drive grows an element from a twentieth of its picture at the
# horizon, and pushes it sideways by a share of its width, so pictures are tall and narrow:
# big enough to read through the windscreen while they are still near the road.
ZOOM = {
    "tlo_trawa": (1.1, None), "tlo_krzak": (1.15, None), "tlo_kwiatki": (1.05, None),
    "kon": (1.3, None), "krowa": (1.3, None), "owca": (1.4, None),
    "tlo_gora": (1.25, None), "tlo_goras": (1.25, None),
    "kaktus1": (1.1, (12, 90)), "kaktus2": (1.1, (12, 98)), "kaktus3": (1.1, (14, 106)),
    "tlo-drzewo1": (1.6, (28, 152)), "tlo-drzewo": (1.6, (28, 152)), "tlo-drzewo3": (1.65, (36, 144)),
    "tlo-drzewo2": (1.7, (50, 130)), "tlo-drzewo4": (1.7, (44, 136)),
    "tlo_dom1": (1.3, (46, 194)), "tlo_dom2": (1.3, (46, 194)), "tlo_dom3": (1.3, (46, 194)),
    "tlo_dom4": (1.3, (46, 194)), "tlo_dom5": (1.3, (46, 194)),
    "tlo_krzak_snieg": (1.15, None), "tlo_balwan": (1.35, (2, 98)), "tlo_swierk_snieg": (1.6, (8, 92)),
    "tlo_skala": (1.3, (2, 94)), "tlo_skala2": (1.3, (2, 94)),
}
# Meadow plants, cacti and trees are shown taller than drawn, not wider: the drive pushes an
# element away from the road by a share of its width, so height alone makes it read sooner
# through the windscreen (most of all on a 4:3 screen, where a design unit is fewest pixels).
# Trees a little more, for the thin forest's sparse pairs.
STRETCH = {name: (1.3 if name.startswith("tlo-drzewo") else 1.2) for name in ("tlo_trawa", "tlo_krzak", "tlo_kwiatki", "tlo_krzak_snieg", "kaktus1", "kaktus2",
                                  "kaktus3", "tlo-drzewo", "tlo-drzewo1", "tlo-drzewo2", "tlo-drzewo3",
                                  "tlo-drzewo4")}


def main():
    pictures = {
        "tlo_trawa": tall_grass(), "tlo_krzak": tall_bush(), "tlo_kwiatki": tall_flowers(),
        "krowa": cow(), "kon": horse(), "owca": sheep(),
        "tlo_gora": mountain(), "tlo_goras": mountain_snow(),
        "tlo_pole_upr": field_strip(),
        "kaktus1": saguaro(), "kaktus2": organ_pipe(), "kaktus3": prickly_pear(),
        "tlo-drzewo3": pine_tree(), "tlo-drzewo3s": pine_snow(),
    }
    for name, plan in HOUSES.items():
        pictures[name] = house(plan)
        pictures[name + "s"] = house_snow(plan)
    for name in CROWNS:
        pictures[name] = leafy_tree(name)
        pictures[name + "s"] = leafy_snow(name)
    # the snowy meadow's plants and the desert's rocks
    pictures.update({"tlo_krzak_snieg": snowy_bush(), "tlo_balwan": snowman(), "tlo_swierk_snieg": snowy_spruce(),
                     "tlo_skala": rock_spire(), "tlo_skala2": balanced_rocks()})
    for name, pic in pictures.items():
        # a snow picture takes the size of the drawing it lies on
        base = name[:-1] if name not in ZOOM and name[:-1] in ZOOM else name
        zoom, view_x = ZOOM.get(base, (1.0, None))
        pic.resize(zoom, view_x, STRETCH.get(base, 1.0)).write(GROUP, name)


if __name__ == "__main__":
    main()
