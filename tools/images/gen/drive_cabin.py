#!/usr/bin/env python3
"""The drive's cabin: dashboard base and its overlay, windscreen, doors with glass and
mirrors, seats, sun visors, inner mirror, cabin lamp and the tree air freshener.

The dashboard base is 1280 x 800 and is shown at 0.9, so it covers the 1136 x 640 frame
with a little to spare; every device is placed on it at fixed fractions, and the
openings (windscreen, side windows, door bays) are cut where those fractions put the
glass and the doors. Layout numbers below are in base pixels with y up, as the game
places them; SVG y is flipped when drawn.
"""
import re

from drive_svg import (BLACKISH, BODY, DASH, DASH_TOP, DOOR, FLOOR, GLASS, OL, SW, SW_MID,
                       SW_THIN, TRIM, TRIM_D, P, circle, dark, doc, ellipse, group, light, line,
                       mix, path, poly, rect, rounded_poly, rounded_poly_d, write)

BW, BH = 1280, 800

# Openings in the base (y up).
# The windscreen reaches up to the roof lining, so tall trees and houses and the sun's path
# show above the horizon.
WS_TOP = 734
WS_OPEN = [(318, 452), (962, 452), (924, WS_TOP), (356, WS_TOP)]
LEFT_BAY = [(-30, -30), (300, -30), (300, 452), (262, 452), (284, 650), (-30, 650)]  # top: BAY_TOP
RIGHT_BAY = [(BW - x, y) for x, y in LEFT_BAY][::-1]
DASH_TOP_Y = 452
BAY_TOP = 650
# Beyond the base's edge, on wide screens: the pillar that hides the end of the door's glass
# (its glass ends 43 beyond the edge on both sides, rounded from 21 on), from and to these
# distances; the window between it and the edge rounds its corners by less than the gap, so
# its top edge meets the door bay's straight.
SIDE_PILLAR = (24, 70)
# The top of the doors' painted sill, where the wide screens' side pieces run it on.
SIDE_SILL_TOP = 474


def flip_y(points, h):
    return [(x, h - y) for x, y in points]


def base():
    H = BH
    Y = lambda y: H - y  # noqa: E731
    body = []
    # The opaque cabin: everything but the windscreen and the two door bays.
    outer = f"M-20,-20 L{BW + 20},-20 L{BW + 20},{H + 20} L-20,{H + 20} Z"
    holes = "".join(rounded_poly_d(flip_y(p, H), 26) for p in (WS_OPEN, LEFT_BAY, RIGHT_BAY))
    body.append(path(outer + holes, fill=TRIM, stroke="none", sw=0, fill_rule="evenodd"))
    # Roof lining: a soft lighter band with a seam.
    body.append(path(f"M-20,0 L{BW + 20},0 L{BW + 20},{Y(760)} Q640,{Y(740)} -20,{Y(760)} Z",
                     fill=light(TRIM, 0.25), stroke="none", sw=0))
    body.append(path(f"M-20,{Y(760)} Q640,{Y(740)} {BW + 20},{Y(760)}", stroke=TRIM_D, sw=3))
    # A-pillars with a highlight stripe.
    for sgn in (1, -1):
        def X(x):
            return x if sgn == 1 else BW - x
        pil = [(X(262), 452), (X(318), 452), (X(356), WS_TOP), (X(284), WS_TOP)]
        body.append(poly(flip_y(pil, H), fill=TRIM, stroke="none", sw=0))
        body.append(line(X(292), Y(470), X(322), Y(WS_TOP - 26), stroke=light(TRIM, 0.45), sw=7))
    # Outline the openings.
    for p in (WS_OPEN, LEFT_BAY, RIGHT_BAY):
        body.append(rounded_poly(flip_y(p, H), 26, stroke=OL, sw=SW))
    # The door bays' outer edges under the window line, on the base's own edges: behind the
    # closed doors, and off the screen up to 16:9; on wider screens an open door shows them
    # as the rear edge of its opening, where the side pieces' bands end.
    for x in (SW / 2, BW - SW / 2):
        body.append(line(x, Y(SIDE_SILL_TOP - SW / 2), x, Y(-30), stroke=OL, sw=SW))  # round cap within
    # Dashboard body between the doors.
    dash = [(250, -30), (1030, -30), (1030, 380), (990, 440), (290, 440), (250, 380)]
    body.append(rounded_poly(flip_y(dash, H), 30, fill=DASH, sw=SW))
    # Floor and foot wells.
    body.append(rounded_poly(flip_y([(262, -30), (1018, -30), (1018, 150), (262, 150)], H), 24,
                             fill=FLOOR, sw=SW))
    for x0, x1 in ((300, 540), (760, 1000)):
        body.append(rounded_poly(flip_y([(x0, 10), (x1, 10), (x1 - 14, 140), (x0 + 14, 140)], H), 18,
                                 fill=dark(FLOOR, 0.2), stroke="none", sw=0))
    # Dashboard top shelf, the line the windscreen sits on.
    shelf = [(240, 372), (1040, 372), (1010, DASH_TOP_Y), (270, DASH_TOP_Y)]
    body.append(rounded_poly(flip_y(shelf, H), 20, fill=DASH_TOP, sw=SW))
    body.append(path(f"M300,{Y(440)} L980,{Y(440)}", stroke=light(DASH_TOP, 0.3), sw=5))
    body.append(path(f"M262,{Y(386)} L1018,{Y(386)}", stroke=dark(DASH_TOP, 0.25), sw=4))
    # Gauge hood over the two dials.
    hood = [(360, 372), (548, 372), (540, 476), (368, 476)]
    body.append(rounded_poly(flip_y(hood, H), 28, fill=dark(DASH_TOP, 0.15), sw=SW))
    for cx in (421, 486):
        cy = 424
        body.append(circle(cx, Y(cy), 33, fill=BLACKISH, sw=SW_MID))
        body.append(circle(cx, Y(cy), 27, fill=P.CREAM, stroke="none", sw=0))
        # Ticks over the needle's sweep: from 225 deg (rest) clockwise through 230 deg.
        import math
        for i in range(9):
            a = math.radians(225 - i * 230 / 8)
            r0, r1 = (19, 25) if i % 2 == 0 else (21, 25)
            colour = P.RED if i >= 7 else OL
            body.append(line(cx + r0 * math.cos(a), Y(cy + r0 * math.sin(a)),
                             cx + r1 * math.cos(a), Y(cy + r1 * math.sin(a)), stroke=colour, sw=2.5))
        body.append(circle(cx, Y(cy), 4, fill=OL, stroke="none", sw=0))
    # Dark opening behind the pedals.
    body.append(rounded_poly(flip_y([(334, 150), (540, 150), (532, 306), (342, 306)], H), 26,
                             fill=mix(BLACKISH, DASH, 0.15), sw=SW))
    # Steering column under the wheel.
    body.append(rounded_poly(flip_y([(405, 160), (486, 160), (478, 330), (413, 330)], H), 14,
                             fill=dark(DASH, 0.35), sw=SW))
    body.append(rounded_poly(flip_y([(392, 318), (500, 318), (500, 396), (392, 396)], H), 24,
                             fill=dark(DASH, 0.45), sw=SW))
    # Centre stack behind radio, vent, start and hazard.
    body.append(rounded_poly(flip_y([(560, 160), (776, 160), (770, 446), (566, 446)], H), 26,
                             fill=light(DASH, 0.18), sw=SW))
    body.append(rounded_poly(flip_y([(568, 350), (768, 350), (768, 462), (568, 462)], H), 18,
                             fill=dark(DASH, 0.4), sw=SW_MID))
    # Centre console running down to the floor, where the gear lever stands.
    body.append(rounded_poly(flip_y([(590, -30), (702, -30), (716, 168), (576, 168)], H), 20,
                             fill=dark(DASH, 0.2), sw=SW))
    body.append(ellipse(646, Y(92), 40, 16, fill=BLACKISH, sw=SW_MID))
    # Glove box recess (the lid covers it when closed).
    body.append(rounded_poly(flip_y([(774, 258), (964, 258), (964, 392), (774, 392)], H), 22,
                             fill=dark(DASH, 0.2), sw=SW))
    body.append(rounded_poly(flip_y([(786, 268), (952, 268), (952, 380), (786, 380)], H), 18,
                             fill=BLACKISH, sw=SW_MID))
    body.append(rounded_poly(flip_y([(796, 268), (942, 268), (936, 300), (802, 300)], H), 10,
                             fill=mix(BLACKISH, DASH, 0.3), stroke="none", sw=0))
    # Side air vents at the dashboard's ends.
    for cx in (282, 998):
        body.append(rounded_poly(flip_y([(cx - 16, 392), (cx + 16, 392), (cx + 16, 434), (cx - 16, 434)], H),
                                 10, fill=BLACKISH, sw=SW_MID))
    # A soft highlight along the dashboard face and small stitches.
    body.append(path(f"M300,{Y(360)} L540,{Y(360)}", stroke=light(DASH, 0.25), sw=6))
    body.append(path(f"M800,{Y(360)} L980,{Y(360)}", stroke=light(DASH, 0.25), sw=6))
    body.append(path(f"M272,{Y(160)} L1008,{Y(160)}", stroke=dark(DASH, 0.25), sw=3, stroke_dasharray="10 10"))
    write("kokpit_base.png", doc(BW, H, body))


def overlay():
    """Roof lining above and floor below the base, for screens taller than 16:9."""
    W, H = BW, 960
    off = 80  # the overlay is centred on the base, so base y = overlay y - 80
    Y = lambda y: H - (y + off)  # noqa: E731
    body = [
        rect(-10, 0, W + 20, Y(778), fill=light(TRIM, 0.25), stroke="none", sw=0),
        path(f"M-10,{Y(840)} Q640,{Y(824)} {W + 10},{Y(840)}", stroke=TRIM_D, sw=3),
        rect(-10, Y(12), W + 20, H - Y(12) + 10, fill=FLOOR, stroke="none", sw=0),
    ]
    # Door sills under the two door bays: painted in the body colour with a ribbed steel scuff
    # plate, seen below the doors on tall screens and when a door stands open.
    for x0, x1 in ((-20, 300), (980, W + 20)):
        inner = x1 if x0 < 0 else x0
        body.append(rounded_poly(flip_y([(x0, -100), (x1, -100), (x1, 40), (x0, 40)], H), 22,
                                 fill=dark(BODY, 0.1), sw=SW))
        body.append(line(x0 + 14, Y(30), x1 - 14, Y(30), stroke=light(BODY, 0.35), sw=6))
        plate = [(x0 + 30, -70), (x1 - 30, -70), (x1 - 30, 14), (x0 + 30, 14)]
        body.append(rounded_poly(flip_y(plate, H), 16, fill=light(TRIM, 0.35), sw=SW_MID))
        for k in range(4):
            y = -52 + k * 18
            body.append(line(x0 + 52, Y(y), x1 - 52, Y(y), stroke=dark(TRIM, 0.08), sw=5))
        for x in (x0 + 44, x1 - 44):
            body.append(circle(x, Y(-28), 6, fill=dark(TRIM, 0.2), sw=SW_THIN))
        # the carpet's edge meets the sill with a soft curve
        cx = inner - 10 if x0 < 0 else inner + 10
        body.append(path(f"M{cx},{Y(40)} Q{cx + (40 if x0 < 0 else -40)},{Y(-20)} {cx},{Y(-100)}",
                         stroke=dark(FLOOR, 0.3), sw=5))
    write("kokpit-01-01.png", doc(W, H, body))


def black_bg():
    """The cabin beyond the front doors, for screens wider than the design frame: the doors'
    own bands (painted sill, trim panel, armrest, pocket) and the side window run on across the
    whole picture, so the cabin reads as one car with no seam and no second door. Every band
    lies at the height the closed door puts it (the door's bottom is 26 below the base's), and
    the window's top edge is the door bay's own (base y 650, where the side glass ends too).
    Drawn for the left side, its right edge on the base's left edge (the right side shows it
    mirrored): a pillar just beyond the base covers the end of the door's glass, and a rear
    window of its own glass runs on beyond it. Its bottom sits on the base's bottom edge, base
    y = picture y up. The window is an opening, so the landscape shows through it."""
    W, H = 400, 1000
    Y = lambda y: H - y  # noqa: E731
    L, R = -10, W + 10
    top, sill_top, sill_bot = BAY_TOP, SIDE_SILL_TOP, 436
    # The pillar, in picture x: the door's glass ends 43 beyond the base's edge (x 357 here).
    pillar0, pillar1 = W - SIDE_PILLAR[1], W - SIDE_PILLAR[0]

    def band(y0, y1, fill, sw=SW, outline=True):
        out = [rect(L, Y(y1), R - L, y1 - y0, fill=fill, stroke="none", sw=0)]
        if outline:
            out += [line(L, Y(y1), R, Y(y1), sw=sw), line(L, Y(y0), R, Y(y0), sw=sw)]
        return out

    outer = f"M{L},{L} L{R},{L} L{R},{H + 10} L{L},{H + 10} Z"
    rear = [(L - 40, sill_top - 20), (pillar0, sill_top - 20), (pillar0, top), (L - 40, top)]
    front = [(pillar1, sill_top - 20), (R + 40, sill_top - 20), (R + 40, top), (pillar1, top)]
    corners = ((rear, 24), (front, 12))
    holes = "".join(rounded_poly_d(flip_y(q, H), r) for q, r in corners)
    hl = pillar0 - 120
    body = [
        # the rear window's own glass, as the doors' glass is drawn
        rect(L, Y(top), pillar0 - L, top - sill_top + 10, fill=GLASS, stroke="none", sw=0, opacity=0.3),
        poly([(hl, Y(top - 24)), (hl + 30, Y(top - 24)), (hl - 40, Y(sill_top + 16)), (hl - 70, Y(sill_top + 16))],
             fill="#FFFFFF", stroke="none", sw=0, opacity=0.45),
        # roof lining and pillar around the two openings, outlined as the base's door bay is
        path(outer + holes, fill=TRIM, stroke="none", sw=0, fill_rule="evenodd"),
        line((pillar0 + pillar1) / 2 - 4, Y(top - 16), (pillar0 + pillar1) / 2 + 2, Y(sill_top + 12),
             stroke=light(TRIM, 0.45), sw=7),
        *(rounded_poly(flip_y(q, H), r, stroke=OL, sw=SW) for q, r in corners),
        # the door's trim below the window, with its bands (each as the door draws it)
        rect(L, Y(sill_top), R - L, sill_top + 10, fill=DOOR, stroke="none", sw=0),
        *band(sill_bot, sill_top, BODY, outline=False),
        # the sill's top edge is the door picture's own top edge, so only its lower half shows
        line(L, Y(sill_top - SW / 4), R, Y(sill_top - SW / 4), sw=SW / 2),
        line(L, Y(sill_bot), R, Y(sill_bot), sw=SW),
        line(L, Y(464), R, Y(464), stroke=light(BODY, 0.4), sw=4),
        *band(274, 420, light(DOOR, 0.12), sw=SW_MID),
        *band(192, 264, light(DOOR, 0.35)),
        line(L, Y(254), R, Y(254), stroke=light(DOOR, 0.6), sw=5),
        *band(14, 134, dark(DOOR, 0.25)),
        *band(14, 84, dark(DOOR, 0.1), sw=SW_MID),
    ]
    write("black_bg.png", doc(W, H, body))


def windscreen():
    # Tall enough to glaze the whole opening up to the roof lining (shown at 1.1 about the
    # point 0.7 of the base's height); the part below the dashboard's top stays hidden.
    W, H = 630, 322
    body = [
        rect(0, 0, W, H, r=30, fill=GLASS, stroke="none", sw=0, opacity=0.16),
        poly([(120, 0), (190, 0), (70, H), (0, H)], fill="#FFFFFF", stroke="none", sw=0, opacity=0.22),
        poly([(215, 0), (240, 0), (120, H), (95, H)], fill="#FFFFFF", stroke="none", sw=0, opacity=0.18),
        poly([(520, 0), (590, 0), (470, H), (400, H)], fill="#FFFFFF", stroke="none", sw=0, opacity=0.12),
    ]
    write("szyba_prz.png", doc(W, H, body))


# --- doors -----------------------------------------------------------------------------

DOOR_W, DOOR_H = 384, 500


def door_closed():
    W, H = DOOR_W, DOOR_H
    Y = lambda y: H - y  # noqa: E731
    body = []
    shape = [(-20, -20), (372, -20), (372, 200), (348, 236), (348, 478), (322, 500), (-20, 500)]
    body.append(rounded_poly(flip_y(shape, H), 22, fill=DOOR, sw=SW))
    # Painted sill at the window line.
    body.append(rounded_poly(flip_y([(-20, 462), (348, 462), (348, 478), (322, 500), (-20, 500)], H), 12,
                             fill=BODY, sw=SW))
    body.append(line(0, Y(490), 320, Y(490), stroke=light(BODY, 0.4), sw=4))
    # Upper trim panel with a lighter insert.
    body.append(rounded_poly(flip_y([(10, 300), (330, 300), (330, 446), (10, 446)], H), 26,
                             fill=light(DOOR, 0.12), sw=SW_MID))
    # Handle recess where the handle sits (its right end at 288, 385).
    body.append(ellipse(238, Y(385), 66, 30, fill=dark(DOOR, 0.35), sw=SW_MID))
    # Speaker, whole inside the base's edge on both doors (the right door is shown mirrored and
    # 1.08 wide, its outer end beyond the base under the wide screens' side piece).
    sx = 102
    body.append(circle(sx, Y(370), 46, fill=dark(DOOR, 0.3), sw=SW_MID))
    body.append(circle(sx, Y(370), 30, fill=dark(DOOR, 0.5), stroke="none", sw=0))
    for dx, dy in ((-12, -8), (8, -14), (14, 8), (-6, 12), (0, 0)):
        body.append(circle(sx + dx, Y(370 + dy), 3, fill=dark(DOOR, 0.15), stroke="none", sw=0))
    # Armrest carrying the window button.
    body.append(rounded_poly(flip_y([(20, 218), (340, 218), (340, 290), (20, 290)], H), 30,
                             fill=light(DOOR, 0.35), sw=SW))
    body.append(line(40, Y(280), 320, Y(280), stroke=light(DOOR, 0.6), sw=5))
    # Pocket.
    body.append(rounded_poly(flip_y([(30, 40), (330, 40), (330, 160), (30, 160)], H), 24,
                             fill=dark(DOOR, 0.25), sw=SW))
    body.append(rounded_poly(flip_y([(30, 40), (330, 40), (330, 110), (30, 110)], H), 20,
                             fill=dark(DOOR, 0.1), sw=SW_MID))
    write("drzwi.png", doc(W, H, body))


def door_open(name, mirror):
    """The door swung open: a panel as wide as its glass, so the glass hides behind it when down.

    Drawn for the left door (hinge on the right); the right door's picture is mirrored
    with its features where its own fractions put them."""
    W, H = 300, 620
    Y = lambda y: H - y  # noqa: E731
    body = []
    if mirror:
        # Right door: hinge at the left; features at (0.2..0.52) of the width.
        X = lambda x: x  # noqa: E731
        x_in, x_out = 8, 286
    else:
        X = lambda x: x  # noqa: E731
        x_in, x_out = 292, 14
    top_in, top_out = 604, 618
    bot_in, bot_out = 26, 0
    sill = 380
    frame = [(x_out, bot_out), (x_in, bot_in), (x_in, top_in), (x_out, top_out)]
    # Window frame ring (glass shows through its opening, drawn behind).
    lo, hi = (min(x_in, x_out), max(x_in, x_out))
    ring_outer = [(x_out, sill), (x_in, sill), (x_in, top_in), (x_out, top_out)]
    inner = [(lo + 18, sill + 4), (hi - 18, sill + 4), (hi - 18, top_in - 22), (lo + 18, top_out - 22)]
    d = rounded_poly_d(flip_y(ring_outer, H), 30) + rounded_poly_d(flip_y(inner, H), 20)
    body.append(path(d, fill=TRIM, sw=SW, fill_rule="evenodd"))
    # The door panel itself.
    panel = [(x_out, bot_out), (x_in, bot_in), (x_in, sill + 10), (x_out, sill + 10)]
    body.append(rounded_poly(flip_y(panel, H), 22, fill=DOOR, sw=SW))
    body.append(rounded_poly(flip_y([(x_out, sill - 14), (x_in, sill - 14), (x_in, sill + 10), (x_out, sill + 10)], H),
                             10, fill=BODY, sw=SW))
    # Door edge (the thickness seen at the hinge side).
    edge = 22 if not mirror else -22
    body.append(poly(flip_y([(x_in, bot_in + 6), (x_in + edge, bot_in + 16), (x_in + edge, sill - 6),
                             (x_in, sill - 6)], H), fill=dark(BODY, 0.15), sw=SW_MID))
    # Armrest and pocket.
    ar_lo, ar_hi = lo + 14, hi - 14
    body.append(rounded_poly(flip_y([(ar_lo, 214), (ar_hi, 214), (ar_hi, 282), (ar_lo, 282)], H), 26,
                             fill=light(DOOR, 0.35), sw=SW))
    body.append(rounded_poly(flip_y([(ar_lo + 6, 40), (ar_hi - 6, 40), (ar_hi - 6, 150), (ar_lo + 6, 150)], H),
                             20, fill=dark(DOOR, 0.25), sw=SW_MID))
    # Handle recess: handle end at 234 (left) or 60 (right), y 335.
    hx = 196 if not mirror else 96
    body.append(ellipse(hx, Y(336), 56, 26, fill=dark(DOOR, 0.35), sw=SW_MID))
    write(name, doc(W, H, [group(body, transform=None)]))


def side_glass(name, w, h, slant_right, top, outer):
    """Side window glass, shaped to its opening; slant_right: the front edge leans in. Its top
    edge is drawn at `top` (picture y up), where the door bay's top edge puts it, and its outer
    end at `outer` (picture x), where the wide screens' side pillar covers it."""
    Y = lambda y: h - y  # noqa: E731
    if slant_right:
        pts = [(outer, 0), (w - 42, 0), (w - 20, top), (outer, top)]
    else:
        pts = [(42, 0), (outer, 0), (outer, top), (20, top)]
    body = [
        rounded_poly(flip_y(pts, h), 22, fill=GLASS, stroke=OL, sw=SW_MID, opacity=0.3),
        rounded_poly(flip_y(pts, h), 22, fill="none", stroke=OL, sw=SW_MID),
    ]
    hl = 0.55 if slant_right else 0.45
    body.append(poly([(w * hl - 30, Y(top - 28)), (w * hl, Y(top - 28)), (w * hl - 70, Y(60)), (w * hl - 100, Y(60))],
                     fill="#FFFFFF", stroke="none", sw=0, opacity=0.5))
    body.append(poly([(w * hl + 20, Y(top - 28)), (w * hl + 34, Y(top - 28)), (w * hl - 36, Y(60)), (w * hl - 50, Y(60))],
                     fill="#FFFFFF", stroke="none", sw=0, opacity=0.4))
    write(name, doc(w, h, body))


def side_glasses():
    # Left glass: its box runs from x -43 to 287 of the base (y 422 to 662); the pillar edge is
    # at 262..284.
    side_glass("szyba_lewa.png", 330, 240, slant_right=True, top=BAY_TOP - 422, outer=0)
    # Right glass is shown unflipped, 1.08 wide with its door: its box runs from x 983 to 1340
    # of the base (y 420 to 660); its front edge is on the left, its outer end 43 beyond the
    # base's edge like the left one's.
    side_glass("szyba_prawa.png", 330, 240, slant_right=False, top=BAY_TOP - 420, outer=round((BW + 43 - 983.4) / 1.08))
    # Glass in the open door. The door puts its centre at 0.493 (left) or 0.517 (right) of the
    # door's width and 0.72 of its height: this size fills the frame's opening when up, and
    # lowered by 0.64 of its height its top edge still shows over the door panel.
    W, H = 256, 300
    Y = lambda y: H - y  # noqa: E731
    pts = [(6, 0), (W - 6, 0), (W - 6, H - 6), (6, H - 6)]
    body = [rounded_poly(flip_y(pts, H), 18, fill=GLASS, stroke=OL, sw=SW_MID, opacity=0.3),
            rounded_poly(flip_y(pts, H), 18, stroke=OL, sw=SW_MID),
            poly([(141, Y(H - 20)), (179, Y(H - 20)), (102, Y(30)), (64, Y(30))], fill="#FFFFFF", stroke="none",
                 sw=0, opacity=0.5)]
    write("szyba_boczna2.png", doc(W, H, body))


def side_mirror(name, w, h, fold, open_door):
    """A side mirror on its foot at the right, 20 % up; fold 0 (out) to 1 (folded).

    Seen from the seat: the housing with its glass turned toward the driver. Folding
    swings the housing back against the car, so it narrows toward the foot."""
    px, py = w - 2, h * 0.8  # SVG coordinates of the foot (the sprite's anchor)
    body = []
    foot_w = 22
    full_w = w - foot_w - 8
    head_w = full_w * (1 - 0.72 * fold)
    head_h = h * (0.52 if not open_door else 0.5)
    x1 = px - foot_w + 6
    x0 = x1 - head_w
    y0 = 8
    # The foot: a stem from the housing down to where it is fixed on the door.
    body.append(rounded_poly([(px, py - 22), (px, py + 12), (x1 - 16, y0 + head_h - 6), (x1 - 16, y0 + head_h - 40)],
                             5, fill=dark(BODY, 0.3), sw=SW_THIN))
    body.append(rect(x0, y0, head_w, head_h, r=min(22, head_w / 2), fill=BODY, sw=SW_MID))
    inset = 8
    if head_w > 2 * inset + 8:
        gw = head_w - 2 * inset
        gh = head_h - 2 * inset
        cid = name.replace(".", "_")
        body.append(f'<defs><clipPath id="{cid}"><rect x="{x0 + inset}" y="{y0 + inset}" width="{gw}" '
                    f'height="{gh}" rx="{min(14, gw / 2)}"/></clipPath></defs>')
        body.append(group([rect(x0, y0, head_w, head_h, fill=light(P.SKY, 0.25), stroke="none", sw=0),
                           rect(x0, y0 + inset + gh * 0.6, head_w, gh, fill=P.GRASS, stroke="none", sw=0),
                           line(x0 + inset + 4, y0 + head_h - inset, x0 + inset + gw * 0.7, y0 + inset,
                                stroke="#FFFFFF", sw=6, opacity=0.85)], clip=cid))
        body.append(rect(x0 + inset, y0 + inset, gw, gh, r=min(14, gw / 2), sw=SW_THIN))
    body.append(path(f"M{x0 + 12},{y0 + 5} L{x0 + head_w - 12},{y0 + 5}", stroke=light(BODY, 0.45), sw=3))
    write(name, doc(w, h, body))


def side_mirrors():
    for i in range(7):
        side_mirror(f"lusterko{i}.png", 120, 170, i / 6, False)
    side_mirror("lusterko_otwarte.png", 100, 150, 0, True)
    for i in range(1, 8):
        side_mirror(f"lusterko_otwarte{i}.png", 100, 150, (i - 1) / 6, True)


def seats():
    W, H = BW, 340
    body = []
    # Seat cushions' front edges at the bottom of the view, a gap for the console.
    for x0, x1 in ((150, 590), (700, 1140)):
        top = 176
        pts = [(x0, -20), (x1, -20), (x1 - 10, top - 20), (x1 - 40, top), (x0 + 40, top), (x0 + 10, top - 20)]
        body.append(rounded_poly(flip_y(pts, H), 30, fill=P.TEAL, sw=SW))
        body.append(path(f"M{x0 + 50},{H - (top - 12)} Q{(x0 + x1) / 2},{H - (top - 2)} {x1 - 50},{H - (top - 12)}",
                         stroke=light(P.TEAL, 0.45), sw=6))
        for k in range(1, 4):
            xx = x0 + (x1 - x0) * k / 4
            body.append(line(xx, H - (top - 26), xx, H + 10, stroke=dark(P.TEAL, 0.25), sw=4))
    write("fotele.png", doc(W, H, body))


# --- sun visors ------------------------------------------------------------------------

VISOR_W, VISOR_H = 220, 100


def visor_up():
    W, H = VISOR_W, VISOR_H
    c = light(P.TEAL, 0.55)
    body = [
        rounded_poly([(6, 4), (W - 6, 4), (W - 14, 46), (14, 46)], 16, fill=c, sw=SW),
        path(f"M22,38 L{W - 22},38", stroke=dark(c, 0.15), sw=4),
        path(f"M22,14 L{W - 22},14", stroke=light(c, 0.5), sw=4),
        rect(W - 34, 10, 14, 30, r=6, fill=TRIM_D, sw=SW_THIN),
    ]
    write("klapka_od_slonca.png", doc(W, H, body))


def visor_down(name, with_mirror):
    W, H = VISOR_W, VISOR_H
    c = light(P.TEAL, 0.55)
    body = [
        rect(10, 0, W - 20, 14, r=6, fill=TRIM_D, sw=SW_THIN),
        rounded_poly([(6, 8), (W - 6, 8), (W - 6, H - 6), (6, H - 6)], 22, fill=c, sw=SW),
        path(f"M20,{H - 16} L{W - 20},{H - 16}", stroke=dark(c, 0.15), sw=5),
        path(f"M22,20 L{W - 22},20", stroke=light(c, 0.5), sw=4),
    ]
    if with_mirror:
        # The mirror under the slide cover sits at (0.6, 0.5); the cover slides left to open.
        mx, my = 0.6 * W, 0.5 * H
        body.append(rect(mx - 92, my - 30, 130, 60, r=14, fill=dark(c, 0.12), sw=SW_THIN))
        body.append(rect(mx - 32, my - 24, 64, 48, r=10, fill=light(P.SKY, 0.4), sw=SW_THIN))
        body.append(line(mx - 18, my + 14, mx + 8, my - 14, stroke="#FFFFFF", sw=5))
    else:
        body.append(rect(W * 0.28, H * 0.36, W * 0.44, H * 0.26, r=12, fill=dark(c, 0.1), stroke="none", sw=0))
    write(name, doc(W, H, body))


def visor_cover():
    W, H = 70, 56
    c = P.ORANGE
    body = [rect(3, 3, W - 6, H - 6, r=12, fill=c, sw=SW_MID),
            line(14, 12, W - 14, 12, stroke=light(c, 0.5), sw=4),
            line(W - 16, 18, W - 16, H - 18, stroke=dark(c, 0.3), sw=4),
            line(W - 24, 18, W - 24, H - 18, stroke=dark(c, 0.3), sw=4)]
    write("klapka_lusterko.png", doc(W, H, body))


# --- inner mirror, cabin lamp ----------------------------------------------------------

def inner_mirror(name, dx, dy, skew):
    W, H = 190, 100
    body = []
    body.append(rect(W / 2 - 10, 0, 20, 44, r=6, fill=TRIM_D, sw=SW_THIN))
    # The frame is kept short, so the road's tip on the horizon shows just under it.
    fx, fy, fw, fh = 8, 34, W - 16, 48
    frame_t = f"skewX({skew}) translate({-skew * 0.9},0)" if skew else None
    inner = [rect(fx, fy, fw, fh, r=24, fill=OL, sw=SW)]
    # a clip id from the name, the same on every run (hash() changes between runs)
    cid = "m" + re.sub(r"\W", "_", name)
    gx, gy, gw, gh = fx + 8, fy + 8, fw - 16, fh - 16
    clip = f'<clipPath id="{cid}"><rect x="{gx}" y="{gy}" width="{gw}" height="{gh}" rx="16" ry="16"/></clipPath>'
    scene = [
        rect(gx - 40, gy - 40, gw + 80, gh + 80, fill=light(P.SKY, 0.2), stroke="none", sw=0),
        rect(gx - 40, gy + 30 + dy, gw + 80, 60, fill=P.GRASS, stroke="none", sw=0),
        poly([(W / 2 + dx - 8, gy + 28 + dy), (W / 2 + dx + 8, gy + 28 + dy), (W / 2 + dx + 60, gy + 80 + dy),
              (W / 2 + dx - 60, gy + 80 + dy)], fill=light(P.ROAD, 0.2), stroke="none", sw=0),
        # The back of the car: rear window frame and seat tops.
        rect(gx - 20, gy + 34 + dy * 0.4, gw + 40, 40, fill=TRIM, stroke="none", sw=0),
        rect(gx + 10 + dx * 0.4, gy + 26 + dy * 0.4, 40, 24, r=10, fill=P.TEAL, sw=SW_THIN),
        rect(gx + gw - 50 + dx * 0.4, gy + 26 + dy * 0.4, 40, 24, r=10, fill=P.TEAL, sw=SW_THIN),
        poly([(gx + 40, gy - 4), (gx + 56, gy - 4), (gx + 26, gy + gh + 4), (gx + 10, gy + gh + 4)], fill="#FFFFFF",
             stroke="none", sw=0, opacity=0.45),
    ]
    inner.append(f'<g clip-path="url(#{cid})">{"".join(scene)}</g>')
    inner.append(rect(gx, gy, gw, gh, r=16, sw=SW_THIN, stroke=dark(OL, 0.1)))
    inner.append(line(fx + 26, fy + 4, fx + fw - 26, fy + 4, stroke=light(OL, 0.35), sw=3))
    body.append(f'<defs>{clip}</defs>')
    body.append(group(inner, transform=frame_t))
    write(name, doc(W, H, body))


def inner_mirrors():
    inner_mirror("lusterko_wewn.png", 0, 0, 0)
    inner_mirror("lusterko_wewn1.png", -34, 0, -6)
    inner_mirror("lusterko_wewn2.png", 34, 0, 6)
    inner_mirror("lusterko_wewn23.png", 0, -14, 0)
    inner_mirror("lusterko_wewn4.png", 0, 14, 0)


def cabin_lamp():
    # 62 high: at least 48 px on a 1024 x 768 screen.
    W, H = 110, 62
    for name, lens, glow in (("swiatelko.png", light(P.CREAM, 0.0), False),
                             ("swiatelko_wlaczone.png", P.SUN, True)):
        body = [rect(4, 4, W - 8, H - 12, r=18, fill=TRIM_D, sw=SW_MID),
                rect(18, 14, W - 36, H - 28, r=10, fill=lens, sw=SW_THIN)]
        if glow:
            body.append(rect(26, 18, 24, 8, r=4, fill="#FFFFFF", stroke="none", sw=0))
        else:
            body.append(rect(26, 18, 20, 6, r=3, fill="#FFFFFF", stroke="none", sw=0, opacity=0.8))
        body.append(rect(W - 30, H - 14, 14, 10, r=4, fill=P.PURPLE, sw=SW_THIN))
        write(name, doc(W, H, body))
    W, H = 300, 260
    body = []
    for k, op in ((1.0, 0.14), (0.78, 0.16), (0.55, 0.2)):
        w_top, w_bot = 70 * k, 280 * k
        h = H * (0.5 + 0.5 * k)
        body.append(path(f"M{W / 2 - w_top / 2},8 L{W / 2 + w_top / 2},8 L{W / 2 + w_bot / 2},{h - 40} "
                         f"Q{W / 2},{h} {W / 2 - w_bot / 2},{h - 40} Z", fill=light(P.SUN, 0.5), stroke="none",
                         sw=0, opacity=op))
    write("swiatelko_poswiata.png", doc(W, H, body))


# --- tree air freshener and its hook ---------------------------------------------------

def freshener():
    W, H = 100, 160
    body = [line(W / 2, 2, W / 2, 26, stroke=OL, sw=3),
            circle(W / 2, 8, 6, stroke=OL, sw=3)]
    tree = [(50, 22), (70, 52), (60, 52), (82, 84), (68, 84), (92, 120), (58, 120), (58, 146), (42, 146),
            (42, 120), (8, 120), (32, 84), (18, 84), (40, 52), (30, 52)]
    body.append(rounded_poly(tree, 5, fill="#FFFFFF", sw=SW_MID))
    body.append(path("M50,34 L36,58 M50,64 L30,90 M50,96 L22,116", stroke="#D9D9D9", sw=5))
    body.append(path("M58,50 L70,66 M64,88 L80,106", stroke="#FFFFFF", sw=4))
    write("dorovixBaum2.png", doc(W, H, body))
    W, H = 70, 26
    body = [rect(3, 3, W - 6, H - 6, r=8, fill=P.CREAM, sw=SW_THIN),
            path("M35,17 C22,9 27,4 35,9 C43,4 48,9 35,17 Z", fill=P.RED, stroke=OL, sw=1.5),
            circle(16, 13, 3, fill=P.PURPLE, stroke="none", sw=0),
            circle(54, 13, 3, fill=P.TEAL, stroke="none", sw=0)]
    write("dorovixBaumNapis.png", doc(W, H, body))
    # The hook the tree hangs from, a touch target of its own: a round teal cap screwed to the
    # roof and a sturdy hook under it, 60 px so it is 48 px across on a 1024 x 768 screen
    # (on a 16:9 screen its top touches the frame's edge, where the roof is).
    W, H = 60, 60
    body = [rect(6, 3, 48, 22, r=11, fill=P.TEAL, sw=SW_MID),
            line(15, 10, 45, 10, stroke=light(P.TEAL, 0.5), sw=4),
            circle(30, 14, 4, fill=dark(P.TEAL, 0.35), stroke="none", sw=0),
            path("M30,25 L30,41 Q30,56 18,53 Q9,50 13,42", stroke=OL, sw=9),
            path("M30,25 L30,41 Q30,56 18,53 Q9,50 13,42", stroke=light(P.TEAL, 0.2), sw=4.5)]
    write("haczyk.png", doc(W, H, body))


def write_all():
    base()
    overlay()
    black_bg()
    windscreen()
    door_closed()
    door_open("drzwi_otwarte.png", mirror=False)
    door_open("drzwi_otwarte_prawe.png", mirror=True)
    side_glasses()
    side_mirrors()
    seats()
    visor_up()
    visor_down("klapka_od_slonca_zam_lewa.png", False)
    visor_down("klapka_od_slonca_zam_prawa.png", True)
    visor_cover()
    inner_mirrors()
    cabin_lamp()
    freshener()


if __name__ == "__main__":
    write_all()
