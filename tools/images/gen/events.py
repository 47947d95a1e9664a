#!/usr/bin/env python3
"""Draws the road events: town signs, the traffic light and its lamps, the zebra crossing,
street lanterns and their glow, puddles, and the level crossing with its train.

Writes SVG sources into src/events/. Proportions follow how the drive assembles them:
the lamps sit at 0.9, 0.74 and 0.58 of the light's height; the sign's snow sits at 0.932
of the sign's height; the barrier posts stand about 26 post widths apart across the road,
the far post 3.4 rail heights above the track; the lantern's glow hangs at (0.95, 0.8).
"""
from world_svg import (SNOW, SNOW_SHADE, WHITE, Svg, circle_d, ellipse_d, fill, outline,
                       poly_d, rect_d, round_poly_d, shape, stroke)
from palette import (GRASS, ORANGE, OUTLINE, PURPLE, RED, ROAD, SKY, SUN, TEAL, _mix,
                     dark, light)

GROUP = "events"
METAL = _mix(ROAD, "#FFFFFF", 0.35)
WOOD = _mix(ORANGE, "#7A4A1E", 0.45)
WATER = light(SKY, 0.15)


# ---------------------------------------------------------------- town signs

# A tall post under a plate of the same size as before: the sign leaves the windscreen on the
# right within a few of its widths, so height, not width, keeps it readable there.
SIGN_W, SIGN_H = 100, 170
SW_SIGN = 2.2     # the sign grows to four times its size


def town_sign(end):
    p = Svg(SIGN_W, SIGN_H)
    g = SIGN_H - 2
    p.add(shape(p, rect_d(45, 60, 10, g - 60, 3), METAL, SW_SIGN, shade=rect_d(51, 60, 6, 80)))
    plate = rect_d(6, 16, 88, 52, 8)
    p.add(shape(p, plate, WHITE, SW_SIGN, shade=rect_d(6, 58, 88, 12), shade_col=dark(WHITE, 0.1)))
    p.add(outline(rect_d(11, 21, 78, 42, 5), 2.4))
    # a little row of houses instead of a name
    for x, col in ((22, RED), (42, TEAL), (62, ORANGE)):
        p.add(shape(p, rect_d(x, 40, 16, 16, 2), light(col, 0.25), 1.6),
              shape(p, poly_d([(x - 3, 41), (x + 8, 31), (x + 19, 41)]), col, 1.6))
    p.add(shape(p, "M80,56 L80,44 Q80,38 84,38 Q82,46 84,56 Z", GRASS, 1.4))
    if end:
        p.add(stroke("M14,62 L86,22", OUTLINE, 12), stroke("M14,62 L86,22", RED, 7))
    return p


def sign_snow():
    """Snow lying on the sign's plate; centred on the sign at 0.503, 0.932 of its size."""
    p = Svg(90, 24)
    d = ("M2,20 Q0,10 10,9 Q14,1 26,5 Q36,0 46,5 Q58,0 66,5 Q78,2 82,9 Q90,10 88,20 "
         "Q80,17 74,21 Q70,24 66,20 Q50,17 34,20 Q24,24 18,20 Q10,17 2,20 Z")
    p.add(shape(p, d, SNOW, 2, shade="M50,0 H90 V24 H50 Z", shade_col=SNOW_SHADE))
    return p


# ---------------------------------------------------------------- traffic light

# The light is narrow: it travels out to the right by twenty of its widths, and at 40 wide it
# stands inside the windscreen, beside the road, when a red phase has stopped the car. Its
# short post ends at FOOT_Y, a little under the housing, so the whole light (housing, post and
# foot) fits between the sun visor and the dashboard with 40-pixel lamps; the picture below the
# foot is empty, keeping the lamps at their shares of the picture's height.
LIGHT_W, LIGHT_H = 40, 200
LAMP_R = 14
LAMP_Y = [LIGHT_H * (1 - k) for k in (0.9, 0.74, 0.58)]
FOOT_Y = 154


def traffic_light_body():
    p = Svg(LIGHT_W, LIGHT_H)
    sw = 2.2
    g = FOOT_Y - 1
    c = LIGHT_W / 2
    # its shadow on the ground, so the foot reads as standing there
    p.add(fill(ellipse_d(c, g - 1, 15, 3.2), OUTLINE, 'opacity="0.3"'))
    p.add(shape(p, rect_d(c - 4, 100, 8, g - 100, 3), METAL, sw, shade=rect_d(c, 90, 6, 120)))
    p.add(shape(p, rect_d(c - 9, g - 9, 18, 9, 3), dark(METAL, 0.2), sw))
    box = rect_d(2, 2, LIGHT_W - 4, 102, 9)
    p.add(shape(p, box, SUN, sw, shade=rect_d(LIGHT_W - 11, 0, 14, 110), high=rect_d(5, 8, 4, 88, 2)))
    for y in LAMP_Y:
        p.add(shape(p, f"M3,{y - LAMP_R - 2} H{LIGHT_W - 3} L{LIGHT_W - 7},{y - LAMP_R + 4} H7 Z",
                    dark(SUN, 0.35), 1.4),
              fill(circle_d(c, y, LAMP_R + 1.5), OUTLINE))
    return p


def lamp(col):
    p = Svg(2 * LAMP_R + 2, 2 * LAMP_R + 2)
    c = LAMP_R + 1
    p.add(shape(p, circle_d(c, c, LAMP_R), col, 1.6, shade=circle_d(c + 4, c + 5, LAMP_R),
                high=circle_d(c - 4, c - 4, 3.5), shade_col=dark(col, 0.15),
                high_col=light(col, 0.75)))
    return p


def lamp_off():
    return lamp(_mix(OUTLINE, ROAD, 0.45))


# ---------------------------------------------------------------- on the road

def zebra():
    """Stripes across the road; they grow to eight times this size at the bottom. The stripes
    lean together towards the top as the road's sides do, so the far edge of the crossing is
    narrower than the near one and never overhangs the road."""
    w, h = 100, 14
    p = Svg(w, h)
    n = 7
    top = 0.62          # the far edge's width against the near edge's
    c = w / 2

    def across(x, y):   # x on the near edge, drawn at height y on the way to the far edge
        k = 1 - (1 - top) * (h - 2 - y) / (h - 4)
        return c + (x - c) * k

    step = (w - 4) / n
    for i in range(n):
        x0 = 2 + i * step + step * 0.18
        x1 = x0 + step * 0.64
        quad = [(across(x0, 2), 2), (across(x1, 2), 2), (across(x1, h - 2), h - 2), (across(x0, h - 2), h - 2)]
        p.add(shape(p, round_poly_d(quad, 1.5), WHITE, 0.8,
                    shade=rect_d(0, h - 5, w, 4), shade_col=dark(WHITE, 0.12)))
    return p


def puddle(kind):
    w, h = (72, 22) if kind == 1 else (64, 24)
    p = Svg(w, h)
    if kind == 1:
        d = ("M6,12 Q4,4 18,4 Q30,1 40,4 Q56,2 66,7 Q72,12 64,17 Q50,21 34,19 Q18,21 9,18 "
             "Q4,16 6,12 Z")
    else:
        d = ("M5,13 Q3,5 14,5 Q22,2 32,5 Q44,1 54,6 Q62,10 58,16 Q52,22 40,20 Q30,23 18,20 "
             "Q6,20 5,13 Z")
    p.add(shape(p, d, WATER, 1.6, shade=f"M0,{h * 0.62} H{w} V{h} H0 Z",
                high=ellipse_d(w * 0.36, h * 0.4, w * 0.16, h * 0.12),
                shade_col=dark(WATER, 0.15), high_col=WHITE))
    p.add(stroke(f"M{w * 0.62},{h * 0.36} h{w * 0.12}", WHITE, 1.6))
    return p


# ---------------------------------------------------------------- lantern

LANTERN_W, LANTERN_H = 160, 500


def lantern():
    p = Svg(LANTERN_W, LANTERN_H)
    sw = 4
    g = LANTERN_H - 3
    pole = f"M20,{g} L24,{g - 40} L26,70 Q28,30 70,28 Q128,26 146,76 L138,80 Q124,44 72,44 Q42,44 40,78 L40,{g - 40} L44,{g} Z"
    col = _mix(TEAL, OUTLINE, 0.35)
    p.add(shape(p, pole, col, sw, shade=f"M33,0 H60 V{LANTERN_H} H33 Z",
                high=f"M28,{g - 40} L30,80 L33,80 L33,{g - 40} Z", high_col=light(col, 0.3)))
    p.add(shape(p, rect_d(14, g - 30, 36, 30, 6), dark(col, 0.1), sw))
    # the lamp head, under which the glow is hung
    head = "M122,80 Q124,70 142,70 Q160,70 160,80 L156,100 H126 Z"
    p.add(shape(p, head, col, sw, shade="M141,60 H170 V110 H141 Z"))
    p.add(shape(p, ellipse_d(LANTERN_W * 0.95 - 2, LANTERN_H * 0.2 - 0, 13, 8), light(SUN, 0.4),
                sw * 0.7))
    return p


def lantern_glow():
    """A soft pool of lamplight in three flat rings, brighter towards the middle."""
    s = 180
    p = Svg(s, s)
    c = s / 2
    for r, a in ((88, 0.16), (64, 0.22), (40, 0.3), (20, 0.5)):
        p.add(fill(circle_d(c, c, r), light(SUN, 0.45), f'opacity="{a}"'))
    return p


# ---------------------------------------------------------------- level crossing

RAILS_W, RAILS_H = 1600, 40
POST_W, POST_H = 20, 196
POST2_W, POST2_H = 20, 150
ARM_W, ARM_H = 520, 16


def rails():
    """The track across the road: sleepers and two rails, seen low and from the front."""
    p = Svg(RAILS_W, RAILS_H)
    sw = 2.4
    bed = rect_d(2, 10, RAILS_W - 4, RAILS_H - 14, 8)
    p.add(shape(p, bed, _mix(ROAD, WOOD, 0.35), sw, shade=rect_d(0, RAILS_H - 12, RAILS_W, 12)))
    for x in range(14, RAILS_W - 10, 34):
        p.add(shape(p, poly_d([(x + 4, 12), (x + 18, 12), (x + 20, RAILS_H - 6), (x, RAILS_H - 6)]),
                    WOOD, 1.6))
    for y, t in ((13, 4), (RAILS_H - 15, 6)):
        p.add(shape(p, rect_d(0, y, RAILS_W, t, 1), METAL, 1.6, high=rect_d(0, y, RAILS_W, 1.5),
                    high_col=WHITE))
    return p


def post(tall):
    w, h = (POST_W, POST_H) if tall else (POST2_W, POST2_H)
    p = Svg(w, h)
    sw = 1.8
    g = h - 2
    pole = rect_d(w / 2 - 5, 30 if tall else 14, 10, g - (30 if tall else 14), 3)
    p.add(shape(p, pole, WHITE, sw))
    cid = p.clip(pole)
    bands = "".join(fill(rect_d(0, y, w, 14), RED) for y in range(40 if tall else 24, g - 20, 28))
    p.add(f'<g clip-path="url(#{cid})">{bands}</g>', outline(pole, sw))
    p.add(shape(p, rect_d(1, g - 10, w - 2, 10, 3), dark(METAL, 0.3), sw))
    if tall:
        # a warning light box on top
        p.add(shape(p, rect_d(2, 4, w - 4, 30, 5), OUTLINE, sw),
              shape(p, circle_d(w / 2, 13, 5.5), RED, 1.2, high=circle_d(w / 2 - 2, 11, 1.6),
                    high_col=light(RED, 0.6)),
              shape(p, circle_d(w / 2, 26, 4), dark(RED, 0.5), 1.2))
    else:
        p.add(shape(p, "M2,2 L6,16 H14 L18,2 L14,2 L12,10 H8 L6,2 Z", dark(METAL, 0.3), sw))
    return p


def barrier_arm():
    p = Svg(ARM_W, ARM_H)
    sw = 1.8
    arm = rect_d(2, 2, ARM_W - 4, ARM_H - 4, 6)
    p.add(fill(arm, WHITE))
    cid = p.clip(arm)
    p.add(f'<g clip-path="url(#{cid})">'
          + "".join(fill(poly_d([(x, ARM_H), (x + 10, 0), (x + 40, 0), (x + 30, ARM_H)]), RED)
                    for x in range(20, ARM_W, 60))
          + fill(rect_d(0, ARM_H - 6, ARM_W, 6), "#000", 'opacity="0.12"') + "</g>",
          outline(arm, sw))
    return p


def hub():
    p = Svg(24, 24)
    p.add(shape(p, circle_d(12, 12, 9.5), dark(METAL, 0.2), 1.8, high=circle_d(9, 9, 3),
                high_col=light(METAL, 0.4)), fill(circle_d(12, 12, 2.5), OUTLINE))
    return p


TRAIN_H = 150
LOCO_W, WAGON_W, LAST_W = 220, 190, 190


def wheels(p, xs, y, r=14):
    return "".join(shape(p, circle_d(x, y, r), OUTLINE, 0) + shape(p, circle_d(x, y, r * 0.5),
                                                                    METAL, 1.4)
                   for x in xs)


def locomotive():
    p = Svg(LOCO_W, TRAIN_H)
    sw = 2.6
    g = TRAIN_H - 2
    col = RED
    p.add(shape(p, "M90,40 L96,8 Q96,2 104,2 L126,2 Q134,2 134,8 L138,40 Z", OUTLINE, sw))
    p.add(shape(p, rect_d(84, 2, 60, 10, 4), dark(OUTLINE, 0.2), sw))
    # the train drives to the left, so the nose is on the left
    body = rect_d(6, 50, 150, 70, 14)
    p.add(shape(p, body, col, sw, shade=rect_d(0, 100, LOCO_W, 30), high=rect_d(14, 56, 120, 8, 4)))
    cab = rect_d(140, 20, 74, 100, 10)
    p.add(shape(p, cab, col, sw, shade=rect_d(190, 0, 40, 130)))
    p.add(shape(p, rect_d(130, 12, 90, 16, 6), dark(col, 0.3), sw))
    p.add(shape(p, rect_d(154, 36, 44, 34, 6), light(SKY, 0.35), sw,
                high=poly_d([(154, 60), (176, 36), (186, 36), (154, 70)]), high_col=WHITE))
    p.add(shape(p, rect_d(2, 64, 10, 30, 4), SUN, sw))               # headlamp
    p.add(shape(p, rect_d(60, 52, 34, 66, 6), SUN, sw * 0.8, shade=rect_d(80, 50, 20, 80)))
    p.add(shape(p, poly_d([(0, 122), (26, 110), (26, g - 20), (0, g - 20)]), dark(METAL, 0.3), sw))
    p.add(shape(p, rect_d(10, 116, 204, 14, 5), OUTLINE, 0))
    p.add(wheels(p, (44, 90, 136, 186), g - 16, 16))
    p.add(stroke(f"M44,{g - 16} H186", METAL, 4))
    return p


def wagon(last):
    w = LAST_W if last else WAGON_W
    p = Svg(w, TRAIN_H)
    sw = 2.6
    g = TRAIN_H - 2
    col = (TEAL, PURPLE)[1 if last else 0]
    body = rect_d(8, 36, w - 16, 84, 12)
    p.add(shape(p, rect_d(14, 26, w - 28, 16, 8), dark(col, 0.3), sw))
    p.add(shape(p, body, col, sw, shade=rect_d(0, 100, w, 30), high=rect_d(16, 42, w - 40, 7, 3)))
    for x in range(22, w - 40, 52):
        p.add(shape(p, rect_d(x, 50, 36, 32, 6), light(SKY, 0.35), sw,
                    high=poly_d([(x, 72), (x + 20, 50), (x + 28, 50), (x, 80)]), high_col=WHITE))
    if last:
        p.add(shape(p, circle_d(w - 14, 100, 6), RED, sw))
    p.add(shape(p, rect_d(0, 108, 10, 8, 2), OUTLINE, 0),
          shape(p, rect_d(w - 10, 108, 10, 8, 2), OUTLINE, 0))
    p.add(shape(p, rect_d(10, 116, w - 20, 12, 5), OUTLINE, 0))
    p.add(wheels(p, (40, w - 40), g - 14, 14))
    return p


def main():
    pictures = {
        "tlo-znak1": town_sign(False), "tlo-znak2": town_sign(True), "tlo-znak1s": sign_snow(),
        "sygnalizator-korpus": traffic_light_body(),
        "sygnalizator_sw_czerw": lamp(RED), "sygnalizator_sw_zolte": lamp(SUN),
        "sygnalizator_sw_zielone": lamp(_mix(GRASS, TEAL, 0.3)),
        "sygnalizator_swiatlo_wylaczone": lamp_off(),
        "pasy": zebra(), "kaluza1": puddle(1), "kaluza2": puddle(2),
        "tlo_latarnia": lantern(), "tlo_latarnia_poswiata": lantern_glow(),
        "tory": rails(), "SZLABAN-PACHOLEK1": post(True), "SZLABAN_PACHOLEK2": post(False),
        "SZLABAN": barrier_arm(), "SZLABAN_KOLKO": hub(),
        "train1": locomotive(), "train2": wagon(False), "train3": wagon(True),
    }
    for name, pic in pictures.items():
        pic.write(GROUP, name)


if __name__ == "__main__":
    main()
