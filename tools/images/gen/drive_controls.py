#!/usr/bin/env python3
"""The drive's controls and small cabin things: gauges' needle, start and hazard buttons,
gear lever, vent, stalks, pedals, steering wheel and horn, radio, window and mirror
buttons, door handles and lock, wipers, washer jets, glove box frames, duck, sponge,
bird dropping, crumb and the glows.

Pivots follow the anchors the game gives each sprite (noted at each drawing)."""
import math

from drive_svg import (BLACKISH, BODY, DASH, DOOR, OL, SW, SW_MID, SW_THIN, P, circle, dark,
                       doc, ellipse, group, light, line, mix, path, poly, rect, rounded_poly, write)


def needle():
    # Anchor (0.8, 0.8): the pivot sits at the upper right, the tip points down-left at rest.
    # A bold red arrow with a dark outline, so it reads between the wheel's spokes.
    W = H = 36
    px, py = 0.8 * W, 0.2 * H
    tip = (3, H - 3)
    ang = math.atan2(tip[1] - py, tip[0] - px)
    nx, ny = -math.sin(ang), math.cos(ang)
    body = [poly([(px + nx * 6.5, py + ny * 6.5), tip, (px - nx * 6.5, py - ny * 6.5)], fill=P.RED, sw=SW_THIN),
            circle(px, py, 6.5, fill=OL, stroke="none", sw=0),
            circle(px, py, 2.5, fill=light(P.RED, 0.5), stroke="none", sw=0)]
    write("zegary_strzalka.png", doc(W, H, body))


def round_button(name, size, colour, icon, pressed=False, ring=None):
    W = H = size
    c = W / 2
    r = W / 2 - 3
    body = [circle(c, c + 2, r, fill=dark(colour, 0.3), sw=SW_MID),
            circle(c, c - (0 if pressed else 2), r - 5, fill=colour, sw=SW_THIN),
            path(f"M{c - r * 0.55},{c - r * 0.45} Q{c},{c - r * 0.85} {c + r * 0.55},{c - r * 0.45}",
                 stroke=light(colour, 0.55), sw=4)]
    if ring:
        body.insert(0, circle(c, c, r + 1, fill="none", stroke=ring, sw=3))
    body.append(icon(c, c - (0 if pressed else 2), r))
    write(name, doc(W, H, body))


def power_icon(colour):
    def draw(cx, cy, r):
        rr = r * 0.42
        a0, a1 = math.radians(-60), math.radians(240)
        x0, y0 = cx + rr * math.cos(a0 - math.pi / 2 + math.pi), cy + rr * math.sin(a0 - math.pi / 2 + math.pi)
        arc = (f"M{cx + rr * math.sin(math.radians(35))},{cy - rr * math.cos(math.radians(35))} "
               f"A{rr},{rr} 0 1 1 {cx - rr * math.sin(math.radians(35))},{cy - rr * math.cos(math.radians(35))}")
        del a1, x0, y0
        return group([path(arc, stroke=colour, sw=5), line(cx, cy - rr - 4, cx, cy - 2, stroke=colour, sw=5)])
    return draw


def start_buttons():
    round_button("przycisk_start1.png", 64, P.RED, power_icon("#FFFFFF"))
    round_button("przycisk_start2.png", 64, P.GRASS, power_icon("#FFFFFF"), pressed=True, ring=light(P.GRASS, 0.5))


def hazard_icon(colour, fill):
    def draw(cx, cy, r):
        s = r * 0.62
        pts = [(cx, cy - s), (cx + s * 0.95, cy + s * 0.62), (cx - s * 0.95, cy + s * 0.62)]
        return group([rounded_poly(pts, 4, fill=fill, stroke=colour, sw=5)])
    return draw


def hazard_buttons():
    round_button("przycisk_awaryjne.png", 62, P.CREAM, hazard_icon(P.RED, "none"))
    round_button("przycisk_awaryjne1.png", 62, P.ORANGE, hazard_icon("#FFFFFF", light(P.ORANGE, 0.3)), pressed=True,
                 ring=P.SUN)


def gear_lever():
    # Anchor (0.5, 0): stands on its boot at the bottom.
    W, H = 72, 112
    body = [ellipse(W / 2, H - 12, 32, 11, fill=BLACKISH, sw=SW_MID),
            path(f"M{W / 2 - 18},{H - 12} Q{W / 2 - 14},{H - 40} {W / 2 - 7},{H - 56} L{W / 2 + 7},{H - 56} "
                 f"Q{W / 2 + 14},{H - 40} {W / 2 + 18},{H - 12} Z", fill=mix(BLACKISH, DASH, 0.3), sw=SW_MID),
            rect(W / 2 - 6, 40, 12, 30, fill=dark(DASH, 0.5), sw=SW_THIN),
            circle(W / 2, 32, 29, fill=P.PURPLE, sw=SW),
            circle(W / 2 - 9, 22, 8, fill=light(P.PURPLE, 0.5), stroke="none", sw=0),
            path(f"M{W / 2 - 10},{44} L{W / 2 + 10},{44}", stroke=dark(P.PURPLE, 0.3), sw=4)]
    write("biegi0.png", doc(W, H, body))


def vents():
    W, H = 150, 40
    for name, open_ in (("wentylacja_zamknieta.png", False), ("wentylacja_otwarta.png", True)):
        body = [rect(3, 3, W - 6, H - 6, r=16, fill=BLACKISH, sw=SW_MID)]
        for k in range(3):
            y = 12 + k * 8
            if open_:
                body.append(line(16, y + 3, W - 28, y - 3, stroke=light(P.SKY, 0.4), sw=4))
            else:
                body.append(line(16, y, W - 28, y, stroke=mix(BLACKISH, DASH, 0.6), sw=4))
        if open_:
            body.append(path("M30,6 Q40,0 50,6 M70,6 Q80,0 90,6", stroke="#FFFFFF", sw=2.5, opacity=0.8))
        write(name, doc(W, H, body))
    # The knob slides up the vent's right edge; anchor centred. At least 48 px across on a
    # 1024 x 768 screen, where the cockpit is drawn at 0.81 of its pixel size.
    W, H = 64, 62
    body = [rect(4, 4, W - 8, H - 8, r=18, fill=P.ORANGE, sw=SW_MID),
            line(16, 12, W - 16, 12, stroke=light(P.ORANGE, 0.5), sw=4),
            line(20, H / 2 + 2, W - 20, H / 2 + 2, stroke=dark(P.ORANGE, 0.3), sw=3),
            line(22, H / 2 + 9, W - 22, H / 2 + 9, stroke=dark(P.ORANGE, 0.3), sw=3)]
    write("wentylacja_galka.png", doc(W, H, body))


def stalk(name, pivot_frac, grip_frac):
    """A rod from its pivot (anchor) to where its handle sits."""
    W, H = 150, 60
    px, py = pivot_frac[0] * W, (1 - pivot_frac[1]) * H
    gx, gy = grip_frac[0] * W, (1 - grip_frac[1]) * H
    body = [line(px, py, gx, gy, stroke=OL, sw=16),
            line(px, py, gx, gy, stroke=dark(DASH, 0.45), sw=9),
            line(px, py - 2, gx, gy - 2, stroke=light(DASH, 0.1), sw=3),
            circle(px, py, 10, fill=dark(DASH, 0.5), sw=SW_THIN)]
    write(name, doc(W, H, body))


def stalk_handle(name, size, colour, icon):
    W = H = size
    c = W / 2
    body = [rect(3, 3, W - 6, H - 6, r=W * 0.32, fill=colour, sw=SW_MID),
            path(f"M{W * 0.22},{H * 0.22} Q{c},{H * 0.1} {W * 0.78},{H * 0.22}", stroke=light(colour, 0.55), sw=4),
            icon(c, c, W)]
    write(name, doc(W, H, body))


def stalks():
    stalk("drazek_swiatla.png", (0.9, 0.2), (0.215406, 0.51))
    stalk("drazek_kierunek.png", (0.9, 0.2), (0.225, 0.537))
    stalk("drazek_wycieraczki.png", (0.0725145, 0.17069), (0.795, 0.516))

    def lamp_icon(cx, cy, w):
        s = w / 56
        return group([path(f"M{cx - 4 * s},{cy - 11 * s} Q{cx + 12 * s},{cy - 11 * s} {cx + 12 * s},{cy} "
                           f"Q{cx + 12 * s},{cy + 11 * s} {cx - 4 * s},{cy + 11 * s} Z", fill="#FFFFFF",
                           stroke=OL, sw=2.5),
                      line(cx - 9 * s, cy - 8 * s, cx - 19 * s, cy - 8 * s, sw=3),
                      line(cx - 9 * s, cy, cx - 19 * s, cy, sw=3),
                      line(cx - 9 * s, cy + 8 * s, cx - 19 * s, cy + 8 * s, sw=3)])

    def arrows_icon(cx, cy, w):
        s = w / 52
        return group([poly([(cx - 18 * s, cy), (cx - 6 * s, cy - 9 * s), (cx - 6 * s, cy + 9 * s)], fill="#FFFFFF",
                           sw=2.5),
                      poly([(cx + 18 * s, cy), (cx + 6 * s, cy - 9 * s), (cx + 6 * s, cy + 9 * s)], fill="#FFFFFF",
                           sw=2.5)])

    def drop_icon(cx, cy, w):
        s = w / 52
        return group([path(f"M{cx},{cy - 14 * s} Q{cx + 11 * s},{cy + 1 * s} {cx + 9 * s},{cy + 6 * s} "
                           f"A{9.5 * s},{9.5 * s} 0 0 1 {cx - 9 * s},{cy + 6 * s} Q{cx - 11 * s},{cy + 1 * s} "
                           f"{cx},{cy - 14 * s} Z", fill="#FFFFFF", stroke=OL, sw=2.5)])

    stalk_handle("drazek_swiatla_uchwyt.png", 56, P.SUN, lamp_icon)
    stalk_handle("drazek_kierunek_uchwyt.png", 52, P.ORANGE, arrows_icon)
    stalk_handle("drazek_wycieraczki_uchwyt.png", 52, P.TEAL, drop_icon)


def pedals():
    # Anchor (0.5, 0): the pedal's arm comes down to its pad at the bottom.
    for name, W, H, colour in (("pedal_h1.png", 66, 100, P.RED), ("pedalg1.png", 62, 112, P.GRASS)):
        pad_h = 58
        body = [rect(W / 2 - 6, 0, 12, H - pad_h + 6, fill=dark(DASH, 0.5), sw=SW_THIN),
                rect(3, H - pad_h - 3, W - 6, pad_h, r=14, fill=colour, sw=SW_MID)]
        for k in range(3):
            y = H - pad_h + 12 + k * 14
            body.append(line(14, y, W - 14, y, stroke=dark(colour, 0.3), sw=4))
        body.append(line(12, H - pad_h + 4, W - 12, H - pad_h + 4, stroke=light(colour, 0.5), sw=3))
        write(name, doc(W, H, body))


def steering_wheel():
    # 216 wide: the wheel's touch box runs from its centre up by its height, and this keeps
    # that box off the inner mirror above.
    W = H = 216
    c = W / 2
    ro, ri = 104, 84
    rim = (f"M{c - ro},{c} A{ro},{ro} 0 1 0 {c + ro},{c} A{ro},{ro} 0 1 0 {c - ro},{c} Z "
           f"M{c - ri},{c} A{ri},{ri} 0 1 1 {c + ri},{c} A{ri},{ri} 0 1 1 {c - ri},{c} Z")
    col = mix(OL, P.PURPLE, 0.25)
    body = []
    # Three spokes: left, right and down; the top stays open to show the gauges.
    for pts in ([(c - ri - 6, c - 6), (c - 30, c - 20), (c - 30, c + 26), (c - ri - 4, c + 18)],
                [(c + ri + 6, c - 6), (c + 30, c - 20), (c + 30, c + 26), (c + ri + 4, c + 18)],
                [(c - 18, c + 30), (c + 18, c + 30), (c + 22, c + ri + 4), (c - 22, c + ri + 4)]):
        body.append(rounded_poly(pts, 8, fill=light(col, 0.15), sw=SW))
    body.append(path(rim, fill=col, sw=SW, fill_rule="evenodd"))
    body.append(path(f"M{c - 88},{c - 38} A95,95 0 0 1 {c + 54},{c - 79}", stroke=light(col, 0.4), sw=6))
    # Grip bumps.
    for a in (150, 165, 15, 30):
        x, y = c + 94 * math.cos(math.radians(a)), c - 94 * math.sin(math.radians(a))
        body.append(circle(x, y, 3, fill=light(col, 0.3), stroke="none", sw=0))
    body.append(circle(c, c, 36, fill=dark(col, 0.1), sw=SW))
    write("kierownica.png", doc(W, H, body))
    # Horn pad on the hub.
    W = H = 64
    c = W / 2
    body = [circle(c, c, 29, fill=P.SUN, sw=SW_MID),
            path(f"M{c - 16},{c - 12} Q{c},{c - 22} {c + 16},{c - 12}", stroke=light(P.SUN, 0.6), sw=4),
            # a little trumpet
            path(f"M{c - 13},{c - 3} L{c - 5},{c - 3} L{c + 11},{c - 11} L{c + 11},{c + 9} L{c - 5},{c + 3} "
                 f"L{c - 13},{c + 3} Z", fill=P.ORANGE, stroke=OL, sw=2.5)]
    write("kierownica_klakson1.png", doc(W, H, body))


def radios():
    W, H = 190, 96
    screens = {
        "radio.png": (mix(BLACKISH, DASH, 0.2), None),
        "radio1.png": (P.ORANGE, "maracas"),
        "radio2.png": (P.RED, "bolt"),
        "radio3.png": (P.PURPLE, "notes"),
        "radio4.png": (P.GRASS, "barn"),
    }
    for name, (scr, icon) in screens.items():
        body = [rect(3, 3, W - 6, H - 6, r=20, fill=P.TEAL, sw=SW),
                line(22, 12, W - 22, 12, stroke=light(P.TEAL, 0.5), sw=4),
                rect(84, 18, 92, 46, r=12, fill=scr, sw=SW_MID)]
        # Preset buttons.
        for k in range(4):
            body.append(rect(86 + k * 22, 70, 16, 14, r=5, fill=light(P.TEAL, 0.35), sw=SW_THIN))
        # Speaker dots behind the knob's place are covered by the knob; a ring around it.
        body.append(circle(44, 96 - 0.61 * 96, 31, fill=dark(P.TEAL, 0.25), sw=SW_THIN))
        cx, cy = 130, 41
        if icon == "maracas":
            for dx, a in ((-12, -20), (12, 20)):
                body.append(group([line(0, 4, 0, 18, stroke=OL, sw=4), ellipse(0, -4, 8, 11, fill=P.SUN, sw=2.5)],
                                  transform=f"translate({cx + dx},{cy - 2}) rotate({a})"))
        elif icon == "bolt":
            body.append(poly([(cx + 4, cy - 16), (cx - 10, cy + 2), (cx, cy + 2), (cx - 4, cy + 16), (cx + 10, cy - 2),
                              (cx, cy - 2)], fill=P.SUN, sw=2.5))
        elif icon == "notes":
            body.append(path(f"M{cx - 8},{cy + 10} L{cx - 8},{cy - 12} L{cx + 12},{cy - 16} L{cx + 12},{cy + 6}",
                             stroke="#FFFFFF", sw=3.5))
            body.append(ellipse(cx - 12, cy + 10, 6, 5, fill="#FFFFFF", sw=2))
            body.append(ellipse(cx + 8, cy + 6, 6, 5, fill="#FFFFFF", sw=2))
        elif icon == "barn":
            body.append(poly([(cx - 14, cy + 14), (cx - 14, cy - 2), (cx, cy - 14), (cx + 14, cy - 2), (cx + 14, cy + 14)],
                             fill=P.RED, sw=2.5))
            body.append(rect(cx - 5, cy + 2, 10, 12, fill=P.CREAM, sw=2))
        else:
            body.append(line(100, 41, 160, 41, stroke=dark(DASH, 0.2), sw=3))
        write(name, doc(W, H, body))
    # Knob: its marker turns to 120 degrees when the radio comes on.
    W = H = 62
    c = W / 2
    body = [circle(c, c, 28, fill=P.SUN, sw=SW_MID),
            circle(c, c, 19, fill=light(P.SUN, 0.3), stroke=dark(P.SUN, 0.2), sw=2.5),
            line(c, c - 7, c, c - 23, stroke=OL, sw=5)]
    write("radio_pokretlo.png", doc(W, H, body))


def rocker(name, W, H, up, skew=0):
    c = P.TEAL
    t = f"skewY({skew})" if skew else None
    body = [rect(4, 4, W - 8, H - 8, r=14, fill=dark(DOOR, 0.4), sw=SW_MID)]
    pad_top = 10 if up else 14
    body.append(rect(10, pad_top, W - 20, H - 24, r=10, fill=c, sw=SW_THIN))
    half = H / 2
    if up:
        body.append(rect(10, pad_top, W - 20, half - pad_top, r=10, fill=light(c, 0.35), stroke="none", sw=0))
    else:
        body.append(rect(10, half, W - 20, H - 24 + pad_top - half, r=10, fill=dark(c, 0.2), stroke="none", sw=0))
    body.append(rect(10, pad_top, W - 20, H - 24, r=10, sw=SW_THIN))
    cx = W / 2
    body.append(poly([(cx, pad_top + 6), (cx + 8, pad_top + 16), (cx - 8, pad_top + 16)], fill="#FFFFFF", sw=2))
    body.append(poly([(cx, H - 16), (cx + 8, H - 26), (cx - 8, H - 26)], fill="#FFFFFF", sw=2))
    write(name, doc(W, H, [group(body, transform=t)]))


def window_buttons():
    rocker("przycisk_do_szyb1.png", 64, 64, up=True)
    rocker("przycisk_do_szyb.png", 64, 64, up=False)
    # On the open door: 60 wide keeps them 48 px across on a 1024 x 768 screen.
    rocker("przycisk_do_szyb2.1.png", 60, 64, up=True)
    rocker("przycisk_do_szyb2.0.png", 60, 64, up=False)

    # Shown at 0.8: 76 keeps it 48 px across on a 1024 x 768 screen.
    W = H = 76
    c = W / 2

    def mirror_icon(cx, cy, r):
        return group([rect(cx - 14, cy - 9, 22, 18, r=6, fill=light(P.SKY, 0.4), stroke=OL, sw=2.5),
                      line(cx + 8, cy, cx + 16, cy + 6, stroke=OL, sw=3),
                      path(f"M{cx - 18},{cy + 14} Q{cx - 4},{cy + 22} {cx + 12},{cy + 14}", stroke="#FFFFFF", sw=3)])
    del c
    round_button("przycisk_do_szyb_1.png", W, P.PURPLE, mirror_icon)


def door_handles():
    # 62 high: at least 48 px on a 1024 x 768 screen. The lever sits 4 px lower than it was
    # drawn, at the height of the anchors the doors give it.
    W, H = 100, 62
    # Closed-door handle: pivot at its right end (anchor x 1), lever along the recess.
    for name, pulled in (("klamka_zamknieta.png", False), ("klamka_otwarta.png", True)):
        lift = 10 if pulled else 0
        body = [rect(8, 8, W - 14, H - 16, r=16, fill=dark(DOOR, 0.5), sw=SW_THIN),
                group([rect(12, 14 - 0, W - 26, 20, r=10, fill=P.ORANGE, sw=SW_MID),
                       line(20, 19, W - 30, 19, stroke=light(P.ORANGE, 0.5), sw=3),
                       circle(W - 16, 24, 7, fill=dark(P.ORANGE, 0.3), sw=SW_THIN)],
                      transform=f"rotate({-lift} {W - 16} 24)" if pulled else None)]
        write(name, doc(W, H, [group(body[:1]), group(body[1:], transform="translate(0 4)")]))
    # The handle on the open door is drawn the other way round: pivot at its left end.
    body = [rect(6, 8, W - 14, H - 16, r=16, fill=dark(DOOR, 0.5), sw=SW_THIN),
            group([rect(14, 14, W - 26, 20, r=10, fill=P.ORANGE, sw=SW_MID),
                   line(26, 19, W - 20, 19, stroke=light(P.ORANGE, 0.5), sw=3),
                   circle(16, 24, 7, fill=dark(P.ORANGE, 0.3), sw=SW_THIN)], transform="translate(0 4)")]
    write("klamka.png", doc(W, H, body))
    # Door lock slider: drag it sideways to shut the door; 60 keeps it 48 px across at 1024 x 768.
    W = H = 60
    body = [rect(4, 15, W - 8, 30, r=12, fill=dark(DOOR, 0.5), sw=SW_THIN),
            circle(W / 2, H / 2, 21, fill=P.SUN, sw=SW_MID),
            path(f"M{W / 2 - 10},{H / 2 - 8} Q{W / 2},{H / 2 - 15} {W / 2 + 10},{H / 2 - 8}",
                 stroke=light(P.SUN, 0.6), sw=3),
            poly([(W / 2 - 8, H / 2), (W / 2 - 1, H / 2 - 6), (W / 2 - 1, H / 2 + 6)], fill=OL, stroke="none", sw=0),
            poly([(W / 2 + 8, H / 2), (W / 2 + 1, H / 2 - 6), (W / 2 + 1, H / 2 + 6)], fill=OL, stroke="none", sw=0)]
    write("zamykanie_drzwi.png", doc(W, H, body))


def bonnet_parts():
    W, H = 70, 46
    body = [rect(4, 4, W - 8, H - 8, r=12, fill=dark(DASH, 0.3), sw=SW_MID),
            rect(14, 14, W - 28, H - 28, r=6, fill=P.ORANGE, sw=SW_THIN)]
    write("przycisk_klapy1.png", doc(W, H, body))
    # The bonnet seen over the dashboard; drawn flat at a tenth of its height behind it.
    W, H = 500, 150
    body = [path(f"M10,{H} Q20,10 120,6 L380,6 Q480,10 490,{H} Z", fill=BODY, sw=SW),
            path("M150,20 L350,20", stroke=light(BODY, 0.4), sw=6)]
    write("klapa.png", doc(W, H, body))


def wipers():
    # Anchor (0, 0): the pivot is the lower left corner; the blade rests to the right.
    W, H = 256, 34
    hub = (12, H - 12)
    blade_y = H - 24
    body = [line(hub[0], hub[1], W * 0.55, blade_y + 2, stroke=OL, sw=8),
            line(hub[0], hub[1], W * 0.55, blade_y + 2, stroke=dark(DASH, 0.5), sw=3.5),
            line(36, blade_y, W - 6, blade_y, stroke=OL, sw=8),
            line(40, blade_y, W - 10, blade_y, stroke=dark(DASH, 0.35), sw=3),
            circle(hub[0], hub[1], 10, fill=OL, stroke="none", sw=0),
            circle(hub[0], hub[1], 4, fill=light(DASH, 0.3), stroke="none", sw=0)]
    write("wycieraczka.png", doc(W, H, body))
    # Left washer jet: anchor (1, 0), a fan of drops rising up and to the left.
    W, H = 190, 150
    body = []
    import random
    rnd = random.Random(7)
    for _ in range(70):
        t = rnd.random() ** 0.8
        a = math.radians(rnd.uniform(112, 150))
        dist = 20 + t * 180
        x, y = W - 4 + dist * math.cos(a), H - 4 - dist * math.sin(a)
        if 0 < x < W and 0 < y < H:
            r = 2.5 + 4.5 * t
            body.append(circle(x, y, r, fill=light(P.SKY, 0.5), stroke=dark(P.SKY, 0.2), sw=1.2, opacity=0.9))
    write("spryskiwacz.png", doc(W, H, body))


def glove_box():
    # Anchor (0.5, 0): the lid hinges at its bottom edge and swings down toward the child.
    W, H = 200, 125
    for i in range(4):
        open_ = i / 3
        body = []
        top = 4 + open_ * (H - 52)
        lid_h = H - 4 - top
        grow = 12 * open_
        pts = [(6 - grow, H - 2), (W - 6 + grow, H - 2), (W - 6 + grow * 0.2, top), (6 - grow * 0.2, top)]
        c = light(DASH, 0.25) if i < 3 else dark(DASH, 0.05)
        body.append(rounded_poly(pts, 16, fill=c, sw=SW))
        if lid_h > 30:
            body.append(line(22, top + 10, W - 22, top + 10, stroke=light(c, 0.4), sw=4))
        hy = top + lid_h * 0.34
        if i < 3:
            body.append(rect(W / 2 - 26, hy - 9, 52, 18, r=9, fill=P.ORANGE, sw=SW_THIN))
            body.append(line(W / 2 - 16, hy - 3, W / 2 + 16, hy - 3, stroke=light(P.ORANGE, 0.5), sw=2.5))
        else:
            body.append(rect(20, top + 14, W - 40, lid_h - 26, r=8, fill=dark(DASH, 0.25), stroke="none", sw=0))
        write(f"schowek_klapa{i}.png", doc(W, H, body))


def duck_frames():
    W, H = 92, 84
    frames = {"kaczuszka1.png": (1.0, 0), "kaczuszka1,5.png": (0.9, 0.5), "kaczuszka2.png": (0.8, 1.0)}
    for name, (sy, beak) in frames.items():
        bottom = H - 4
        g = []
        # body
        g.append(path(f"M12,{bottom - 30 * sy} Q8,{bottom} 46,{bottom} Q86,{bottom} 86,{bottom - 32 * sy} "
                      f"Q84,{bottom - 44 * sy} 70,{bottom - 40 * sy} Q56,{bottom - 38 * sy} 40,{bottom - 40 * sy} "
                      f"Q22,{bottom - 42 * sy} 12,{bottom - 30 * sy} Z", fill=P.SUN, sw=SW_MID))
        # wing
        g.append(path(f"M50,{bottom - 26 * sy} Q64,{bottom - 30 * sy} 72,{bottom - 20 * sy} "
                      f"Q60,{bottom - 12 * sy} 48,{bottom - 18 * sy} Z", fill=dark(P.SUN, 0.12), sw=SW_THIN))
        # head
        hy = bottom - 56 * sy
        hr = 19
        g.append(circle(34, hy, hr * (0.95 + 0.05 * sy), fill=P.SUN, sw=SW_MID))
        g.append(circle(26, hy - 8, 5, fill=light(P.SUN, 0.6), stroke="none", sw=0))
        g.append(circle(38, hy - 3, 3.6, fill=OL, stroke="none", sw=0))
        g.append(circle(39, hy - 4.2, 1.2, fill="#FFFFFF", stroke="none", sw=0))
        # beak opens as it is squeezed
        open_ = 7 * beak
        g.append(path(f"M18,{hy - 1} Q4,{hy - 4 - open_} 2,{hy + 1 - open_} Q4,{hy + 5} 18,{hy + 5} Z",
                      fill=P.ORANGE, sw=SW_THIN))
        g.append(path(f"M18,{hy + 5} Q6,{hy + 6} 4,{hy + 8 + open_} Q10,{hy + 13 + open_} 20,{hy + 10} Z",
                      fill=dark(P.ORANGE, 0.12), sw=SW_THIN))
        g.append(path(f"M20,{bottom - 8} Q46,{bottom - 2} 76,{bottom - 10}", stroke=dark(P.SUN, 0.15), sw=3))
        write(name, doc(W, H, g))


def small_things():
    W, H = 90, 62
    c = light(P.RED, 0.35)
    body = [rect(4, 18, W - 8, H - 22, r=12, fill=c, sw=SW_MID),
            rect(4, 4, W - 8, 22, r=10, fill=P.GRASS, sw=SW_MID),
            line(14, 10, W - 14, 10, stroke=light(P.GRASS, 0.5), sw=3)]
    for x, y, r in ((22, 38, 5), (44, 46, 4), (66, 36, 5), (34, 52, 3), (72, 50, 3), (54, 32, 3)):
        body.append(circle(x, y, r, fill=dark(c, 0.15), stroke="none", sw=0))
    write("gabka.png", doc(W, H, body))
    W, H = 64, 56
    body = [path("M32,6 Q44,6 44,18 Q58,16 58,30 Q62,44 48,48 Q40,54 30,50 Q14,54 10,42 Q2,34 10,26 Q12,12 24,16 "
                 "Q24,6 32,6 Z", fill="#FFFFFF", stroke=OL, sw=SW_THIN),
            circle(30, 30, 9, fill="#E4E6D8", stroke="none", sw=0),
            circle(42, 36, 5, fill="#C9CCB8", stroke="none", sw=0),
            circle(14, 50, 3, fill="#FFFFFF", stroke=OL, sw=1.5),
            circle(56, 10, 3, fill="#FFFFFF", stroke=OL, sw=1.5)]
    write("kupa.png", doc(W, H, body))
    W, H = 16, 14
    body = [path("M3,7 Q3,2 8,2 Q13,2 13,7 Q13,12 8,12 Q3,12 3,7 Z", fill=mix(P.ORANGE, OL, 0.35), stroke=OL,
                 sw=1.5)]
    write("okruszek.png", doc(W, H, body))


def glows():
    # Indicator glow on the side window, tinted yellow by the game; flat rings of light.
    W, H = 360, 420
    body = []
    for k, op in ((1.0, 0.35), (0.75, 0.4), (0.5, 0.5), (0.28, 0.7)):
        body.append(ellipse(W / 2, H / 2, W / 2 * k, H / 2 * k, fill="#FFFFFF", stroke="none", sw=0, opacity=op))
    write("szyba_glow.png", doc(W, H, body))


def telltales():
    # The dashboard's lamps, lit by the game at full colour and greyed while off: the blinker's
    # arrow (pointing right; the left one is the same picture flipped) and the dipped
    # headlights' lamp.
    W, H = 60, 48
    body = [poly([(W - 4, H / 2), (W - 26, 4), (W - 26, 14), (5, 14), (5, H - 14), (W - 26, H - 14), (W - 26, H - 4)],
                 fill=P.GRASS, sw=SW_MID),
            line(10, 18.5, W - 30, 18.5, stroke=light(P.GRASS, 0.55), sw=3)]
    write("kontrolka_kierunek.png", doc(W, H, body))
    W, H = 60, 48
    cx, cy = 34, H / 2
    body = [path(f"M{cx - 8},{cy - 17} Q{cx + 20},{cy - 17} {cx + 20},{cy} Q{cx + 20},{cy + 17} {cx - 8},{cy + 17} Z",
                 fill=P.GRASS, stroke=OL, sw=SW_MID),
            line(cx - 4, cy - 10, cx + 10, cy - 10, stroke=light(P.GRASS, 0.55), sw=3)]
    for dy in (-11, 0, 11):
        body.append(line(cx - 15, cy + dy + 3, cx - 29, cy + dy + 6, stroke=OL, sw=5))
        body.append(line(cx - 15, cy + dy + 3, cx - 29, cy + dy + 6, stroke=P.GRASS, sw=2))
    write("kontrolka_swiatla.png", doc(W, H, body))


def write_all():
    needle()
    start_buttons()
    hazard_buttons()
    gear_lever()
    vents()
    stalks()
    pedals()
    steering_wheel()
    radios()
    window_buttons()
    door_handles()
    bonnet_parts()
    wipers()
    glove_box()
    duck_frames()
    small_things()
    glows()
    telltales()


if __name__ == "__main__":
    write_all()

