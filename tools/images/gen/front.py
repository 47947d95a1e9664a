#!/usr/bin/env python3
"""Draws the front end: intro logo frames, main menu, hold gate, settings, parents' pages.

Writes SVG sources into src/front/ (rasterised to assets/ one by one) and into
src/sheet/ (the logo frames, packed into the sprite sheet by pack_sheet.py).
Sizes are chosen so that each screen composes at 1136 x 640 at the positions the
scenes use; strokes are given at display size.
"""
import math
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))

from palette import (CREAM, GRASS, ORANGE, OUTLINE, PURPLE, RED, ROAD, SKY,  # noqa: E402
                     STROKE, STROKE_THIN, SUN, TEAL, _mix, dark, light)

SRC = HERE.parent / "src"
WHITE = "#FFFFFF"
BLUE = _mix(SKY, "#1B3A8C", 0.45)      # the social network's blue
WOOD = _mix(ORANGE, "#7A4A1E", 0.45)
DOG = _mix(ORANGE, CREAM, 0.45)
DOG_EAR = _mix(ORANGE, "#6B3A12", 0.45)


# ---------------------------------------------------------------- svg helpers

def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n<defs>{defs}</defs>\n'
            f'<g stroke-linejoin="round" stroke-linecap="round">\n{body}\n</g>\n</svg>\n')


def st(sw=STROKE, col=OUTLINE):
    return f'stroke="{col}" stroke-width="{sw:.2f}"'


def stroke_attr(sw, extra):
    """The outline, unless the caller gives a stroke of its own in extra."""
    if 'stroke="' in extra:
        return ""
    return st(sw) if sw else 'stroke="none"'


def circle(cx, cy, r, fill, sw=STROKE, extra=""):
    stroke = stroke_attr(sw, extra)
    return f'<circle cx="{cx:.2f}" cy="{cy:.2f}" r="{r:.2f}" fill="{fill}" {stroke} {extra}/>'


def ellipse(cx, cy, rx, ry, fill, sw=0, extra=""):
    stroke = stroke_attr(sw, extra)
    return (f'<ellipse cx="{cx:.2f}" cy="{cy:.2f}" rx="{rx:.2f}" ry="{ry:.2f}" '
            f'fill="{fill}" {stroke} {extra}/>')


def rect(x, y, w, h, r, fill, sw=STROKE, extra=""):
    stroke = stroke_attr(sw, extra)
    return (f'<rect x="{x:.2f}" y="{y:.2f}" width="{w:.2f}" height="{h:.2f}" rx="{r:.2f}" '
            f'fill="{fill}" {stroke} {extra}/>')


def path(d, fill, sw=STROKE, extra=""):
    stroke = stroke_attr(sw, extra)
    return f'<path d="{d}" fill="{fill}" {stroke} {extra}/>'


def line(d, col, sw, extra=""):
    return f'<path d="{d}" fill="none" stroke="{col}" stroke-width="{sw:.2f}" {extra}/>'


def group(body, tf="", extra=""):
    t = f' transform="{tf}"' if tf else ""
    return f'<g{t} {extra}>{body}</g>'


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return "M" + " L".join(pts) + " Z"


def star(cx, cy, r, fill=SUN, sw=STROKE):
    return (path(star_points(cx, cy, r, r * 0.5), fill, sw)
            + path(star_points(cx - r * 0.08, cy - r * 0.1, r * 0.5, r * 0.25), light(fill, 0.5), 0,
                   'opacity="0.8"'))


def round_button(size, color, icon, pad=4):
    """A round push button: darker rim below, the face, one highlight, outline."""
    c = size / 2
    r = c - pad - 2
    return (circle(c, c + 3, r, dark(color), STROKE)
            + circle(c, c - 1, r - 1, color, 0)
            + path(f"M{c - r * 0.72:.1f},{c - r * 0.25:.1f} A{r * 0.78:.1f},{r * 0.78:.1f} 0 0 1 "
                   f"{c + r * 0.45:.1f},{c - r * 0.66:.1f}", "none", 0,
                   f'stroke="{light(color, 0.5)}" stroke-width="{r * 0.16:.1f}"')
            + circle(c, c - 1, r - 1, "none", STROKE)
            + icon)


def rounded_tile(size, color, icon, r=None):
    """A square app-style tile with round corners."""
    r = r if r is not None else size * 0.22
    p = 4
    return (rect(p, p + 3, size - 2 * p, size - 2 * p - 2, r, dark(color), STROKE)
            + rect(p, p, size - 2 * p, size - 2 * p - 3, r, color, STROKE)
            + rect(p + 10, p + 8, size - 2 * p - 20, size * 0.16, size * 0.08, light(color, 0.3), 0,
                   'opacity="0.8"')
            + icon)


# ---------------------------------------------------------------- shared drawings

def car(color, s=1.0, sw=STROKE, bonnet_open=False, foam=False):
    """A side-view toy car facing right, 200 x 112 local units, drawn at scale s.

    Strokes are given at display size, so they are divided by s inside."""
    w = sw / s
    b = []
    # body
    body_d = ("M12,62 Q12,48 28,46 L50,44 L70,14 Q74,8 82,8 L134,8 Q142,8 146,14 "
              "L166,44 L184,48 Q196,51 196,64 L196,82 Q196,90 188,90 L12,90 Q6,90 6,82 Z")
    if bonnet_open:
        body_d = ("M12,62 Q12,48 28,46 L50,44 L70,14 Q74,8 82,8 L134,8 Q142,8 146,14 "
                  "L162,46 L196,56 L196,82 Q196,90 188,90 L12,90 Q6,90 6,82 Z")
    b.append(path(body_d, color, w))
    b.append(path("M14,78 L194,78 L194,84 Q194,88 188,88 L14,88 Q8,88 8,84 Z", dark(color), 0))
    b.append(path(body_d, "none", w))
    b.append(line("M22,56 L46,54", light(color, 0.5), 5 / s))
    # windows
    b.append(path("M60,44 L76,18 Q78,15 82,15 L104,15 L104,44 Z", light(SKY, 0.45), w * 0.8))
    b.append(path("M112,44 L112,15 L132,15 Q136,15 138,18 L154,44 Z", light(SKY, 0.45), w * 0.8))
    b.append(line("M80,22 L72,36", WHITE, 4 / s, 'opacity="0.9"'))
    # door line and handle
    b.append(line("M108,46 L108,76", dark(color), w * 0.7))
    b.append(line("M116,54 L126,54", OUTLINE, w * 0.8))
    # lights
    if not bonnet_open:
        b.append(path("M186,54 Q195,56 195,64 L186,64 Z", SUN, w * 0.7))
    b.append(rect(5, 60, 9, 10, 3, RED, w * 0.7))
    # wheels
    for x in (50, 154):
        b.append(circle(x, 90, 21, OUTLINE, 0))
        b.append(circle(x, 90, 10, light(ROAD, 0.6), w * 0.7))
        b.append(circle(x - 3, 87, 3.5, WHITE, 0))
    if bonnet_open:
        # engine parts peeking out of the bay, the prop rod and the raised bonnet
        b.append(rect(166, 36, 26, 20, 4, light(ROAD, 0.35), w * 0.7))
        b.append(circle(174, 34, 5, SUN, w * 0.6))
        b.append(circle(186, 36, 4.5, RED, w * 0.6))
        b.append(line("M192,56 L186,12", OUTLINE, w * 0.7))
        b.append(path("M156,46 L176,-2 Q178,-6 183,-4 L190,0 Q193,2 191,6 L168,50 Z", light(color, 0.2), w))
        b.append(line("M168,38 L181,6", light(color, 0.6), 4 / s))
    if foam:
        for (x, y, r) in ((30, 50, 14), (52, 40, 12), (90, 8, 14), (118, 4, 12), (140, 14, 13),
                          (170, 46, 14), (188, 58, 12), (70, 66, 13), (128, 68, 15), (20, 74, 11)):
            b.append(circle(x, y, r, WHITE, w * 0.6))
            b.append(circle(x - r * 0.35, y - r * 0.35, r * 0.25, light(SKY, 0.6), 0))
    return group("".join(b), f"scale({s})")


def tree(x, y, s=1.0, col=GRASS):
    w = STROKE_THIN / s
    return group(rect(-5, 20, 10, 30, 3, WOOD, w)
                 + circle(0, 6, 24, col, w) + circle(-7, 0, 9, light(col), 0),
                 f"translate({x},{y}) scale({s})")


def cloud(x, y, s=1.0, fill=WHITE, sw=STROKE_THIN):
    w = sw / s
    d = ("M-40,10 Q-52,10 -52,0 Q-52,-12 -38,-12 Q-34,-30 -14,-28 Q-2,-42 16,-32 "
         "Q36,-36 40,-16 Q56,-14 54,0 Q54,10 42,10 Z")
    return group(path(d, fill, w), f"translate({x},{y}) scale({s})")


def card(w, h, scene, frame=CREAM, name="c"):
    """A level picture: a rounded frame holding a clipped scene."""
    inset = 11
    r = 30
    defs = (f'<clipPath id="{name}"><rect x="{inset}" y="{inset}" width="{w - 2 * inset}" '
            f'height="{h - 2 * inset - 4}" rx="{r - 8}"/></clipPath>')
    body = (rect(3, 7, w - 6, h - 10, r, dark(frame, 0.18), STROKE)
            + rect(3, 3, w - 6, h - 10, r, frame, STROKE)
            + group(scene, extra=f'clip-path="url(#{name})"')
            + rect(inset, inset, w - 2 * inset, h - 2 * inset - 4, r - 8, "none", STROKE))
    return svg(w, h, body, defs)


# ---------------------------------------------------------------- main menu

LEVEL_W, LEVEL_H = 380, 256


def level_drive():
    w, h = LEVEL_W, LEVEL_H
    defs = (f'<linearGradient id="sky1" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{SKY}"/><stop offset="1" stop-color="{light(SKY, 0.55)}"/>'
            f'</linearGradient>')
    s = [f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#sky1)"/>',
         circle(318, 58, 26, SUN, STROKE_THIN), circle(311, 51, 9, light(SUN, 0.5), 0),
         cloud(70, 60, 0.7), cloud(230, 40, 0.55),
         path("M0,160 Q80,110 170,150 Q260,110 380,150 L380,256 L0,256 Z", light(GRASS, 0.25), STROKE_THIN),
         path("M0,178 Q120,150 240,172 Q320,160 380,170 L380,256 L0,256 Z", GRASS, STROKE_THIN),
         tree(300, 140, 0.8), tree(345, 150, 0.6, dark(GRASS, 0.1)),
         path("M0,196 L380,196 L380,256 L0,256 Z", ROAD, STROKE),
         path("M0,200 L380,200 L380,206 L0,206 Z", light(ROAD, 0.25), 0)]
    for x in range(-10, 400, 60):
        s.append(rect(x, 222, 34, 7, 3.5, CREAM, 0))
    s.append(group(car(RED, 0.85), "translate(24,140)"))
    s.append(line("M10,170 L-4,170 M14,184 L-6,184", WHITE, 4, 'opacity="0.9"'))
    return card(w, h, "".join(s), name="clipdrive").replace("<defs>", "<defs>" + defs, 1)


def wrench(x, y, s, rot, col=light(ROAD, 0.75)):
    w = STROKE_THIN / s
    d = ("M-6,-40 L6,-40 L6,30 Q20,36 20,50 L10,50 L10,40 L-10,40 L-10,50 L-20,50 "
         "Q-20,36 -6,30 Z M-14,-52 Q-14,-66 0,-66 Q14,-66 14,-52 L6,-52 L6,-60 L-6,-60 L-6,-52 Z")
    body = path("M-6,-44 L6,-44 L6,30 L-6,30 Z", col, w)
    body += path("M-20,30 Q-20,60 0,62 Q20,60 20,30 L10,30 L10,44 L-10,44 L-10,30 Z", col, w)
    body += path("M-16,-44 Q-16,-70 0,-70 Q16,-70 16,-44 L6,-44 L6,-58 L-6,-58 L-6,-44 Z", col, w)
    del d
    return group(body, f"translate({x},{y}) rotate({rot}) scale({s})")


def level_garage():
    w, h = LEVEL_W, LEVEL_H
    wall = _mix(CREAM, SKY, 0.3)
    s = [rect(0, 0, w, h, 0, wall, 0),
         path(f"M0,0 L{w},0 L{w},38 L0,38 Z", dark(wall, 0.12), 0)]
    for x in range(20, w, 44):
        s.append(line(f"M{x},0 L{x},38", dark(wall, 0.25), 3))
    # pegboard with tools
    s.append(rect(22, 48, 120, 78, 10, light(WOOD, 0.35), STROKE_THIN))
    s.append(wrench(52, 88, 0.5, 0))
    s.append(group(rect(-5, -30, 10, 44, 3, light(ROAD, 0.75), STROKE_THIN / 0.9)
                   + rect(-9, 10, 18, 24, 6, RED, STROKE_THIN / 0.9), "translate(82,82) scale(0.9)"))
    s.append(group(rect(-4, -6, 8, 46, 3, WOOD, STROKE_THIN) + rect(-18, -16, 36, 16, 4, ROAD, STROKE_THIN),
                   "translate(114,84) scale(0.85)"))
    # floor
    s.append(path(f"M0,196 L{w},196 L{w},{h} L0,{h} Z", light(ROAD, 0.45), STROKE))
    s.append(ellipse(236, 230, 110, 9, dark(light(ROAD, 0.45), 0.15)))
    # a lamp over the engine
    s.append(line("M300,0 L300,44", OUTLINE, 3))
    s.append(path("M282,60 Q282,42 300,42 Q318,42 318,60 Z", SUN, STROKE_THIN))
    s.append(path("M284,62 L270,104 L330,104 L316,62 Z", SUN, 0, 'opacity="0.25"'))
    # toolbox and tyre
    s.append(circle(34, 176, 30, OUTLINE, 0))
    s.append(circle(34, 176, 13, light(ROAD, 0.6), STROKE_THIN))
    s.append(rect(66, 158, 62, 44, 8, RED, STROKE))
    s.append(rect(66, 158, 62, 13, 6, dark(RED), STROKE_THIN))
    s.append(line("M84,158 L84,148 L110,148 L110,158", OUTLINE, 5))
    # the car with its bonnet up, clear of the play sign
    s.append(group(car(TEAL, 0.86, bonnet_open=True), "translate(150,134)"))
    s.append(wrench(100, 224, 0.42, 70))
    return card(w, h, "".join(s), name="clipgarage")


def brush(x, top, bottom, col):
    s = [rect(x - 26, top, 52, bottom - top, 20, col, STROKE)]
    for yy in range(int(top) + 16, int(bottom) - 8, 16):
        s.append(line(f"M{x - 24},{yy} Q{x},{yy + 8} {x + 24},{yy}", dark(col), 4))
    s.append(line(f"M{x - 14},{top + 14} L{x - 14},{bottom - 14}", light(col, 0.45), 6))
    s.append(rect(x - 5, top - 16, 10, 20, 3, light(ROAD, 0.6), STROKE_THIN))
    return "".join(s)


def level_wash():
    w, h = LEVEL_W, LEVEL_H
    tile = light(SKY, 0.55)
    s = [rect(0, 0, w, h, 0, tile, 0)]
    for x in range(0, w, 38):
        s.append(line(f"M{x},0 L{x},{h}", light(SKY, 0.3), 2))
    for y in range(0, h, 38):
        s.append(line(f"M0,{y} L{w},{y}", light(SKY, 0.3), 2))
    # spray bar with water
    s.append(rect(40, 20, 300, 18, 9, light(ROAD, 0.5), STROKE_THIN))
    for i, x in enumerate(range(70, 320, 34)):
        yy = 54 + (i % 2) * 18
        s.append(path(f"M{x},{yy} Q{x + 7},{yy + 12} {x},{yy + 16} Q{x - 7},{yy + 12} {x},{yy} Z",
                      SKY, STROKE_THIN))
    s.append(path(f"M0,204 L{w},204 L{w},{h} L0,{h} Z", light(ROAD, 0.4), STROKE))
    s.append(ellipse(190, 232, 130, 9, SKY, 0, 'opacity="0.7"'))
    s.append(brush(44, 52, 236, PURPLE))
    s.append(brush(336, 52, 236, RED))
    s.append(group(car(SUN, 0.86, foam=True), "translate(104,138)"))
    for (x, y, r) in ((100, 110, 11), (280, 100, 14), (300, 140, 8), (86, 150, 7), (250, 125, 6)):
        s.append(circle(x, y, r, light(SKY, 0.75), STROKE_THIN, 'fill-opacity="0.85"'))
        s.append(circle(x - r * 0.35, y - r * 0.35, r * 0.25, WHITE, 0))
    return card(w, h, "".join(s), name="clipwash")


def play_sign():
    size = 128
    c = size / 2
    tri = path(f"M{c - 16},{c - 27} L{c + 29},{c - 1} L{c - 16},{c + 25} Z", CREAM, STROKE)
    return svg(size, size, round_button(size, GRASS if False else ORANGE, tri))


def puzzle():
    size = 150
    col = PURPLE
    d = ("M30,40 L58,40 Q52,22 70,16 Q88,12 92,28 Q94,36 88,40 L116,40 L116,66 Q130,60 136,74 "
         "Q140,92 124,98 Q118,100 116,96 L116,124 L30,124 L30,98 Q40,104 46,94 Q52,78 40,72 "
         "Q34,70 30,74 Z")
    body = (group(path(d, dark(col), STROKE), "translate(0,4)") + path(d, col, STROKE)
            + line("M40,52 L40,66", light(col, 0.45), 7) + line("M46,48 L60,48", light(col, 0.45), 7))
    return svg(size, size, body)


def speaker_icon(c, col=CREAM, k=1.0):
    return group(path("M-22,-10 L-10,-10 L4,-22 L4,22 L-10,10 L-22,10 Z", col, STROKE)
                 + line("M12,-9 Q18,0 12,9", col, 6) + line("M12,-9 Q18,0 12,9", OUTLINE, 0)
                 + line("M20,-17 Q32,0 20,17", col, 6),
                 f"translate({c},{c}) scale({k})")


def sound_button():
    size = 96
    c = size / 2
    return svg(size, size, round_button(size, TEAL, speaker_icon(c - 3)))


def music_icon():
    size = 96
    c = size / 2
    note = group(path("M-10,12 L-10,-18 L18,-26 L18,4", "none", 0,
                      f'stroke="{CREAM}" stroke-width="6"')
                 + ellipse(-16, 13, 8, 6.5, CREAM, STROKE_THIN)
                 + ellipse(12, 5, 8, 6.5, CREAM, STROKE_THIN)
                 + path("M-10,-18 L18,-26 L18,-18 L-10,-10 Z", CREAM, 0),
                 f"translate({c + 1},{c + 2})")
    return svg(size, size, round_button(size, PURPLE, note))


def for_parents():
    w, h = 150, 84
    col = TEAL
    body = [rect(4, 7, w - 8, h - 10, 30, dark(col), STROKE),
            rect(4, 3, w - 8, h - 10, 30, col, STROKE),
            line(f"M24,16 L{w - 40},16", light(col, 0.45), 6)]
    # a grown-up holding a child's hand
    adult = (circle(0, -24, 10, CREAM, STROKE_THIN)
             + path("M-12,-10 Q0,-16 12,-10 L12,14 L-12,14 Z", SUN, STROKE_THIN)
             + rect(-10, 12, 8, 16, 3, ROAD, STROKE_THIN) + rect(2, 12, 8, 16, 3, ROAD, STROKE_THIN))
    child = (circle(0, -8, 8, CREAM, STROKE_THIN)
             + path("M-9,2 Q0,-3 9,2 L9,16 L-9,16 Z", RED, STROKE_THIN)
             + rect(-7, 15, 6, 11, 2, ROAD, STROKE_THIN) + rect(1, 15, 6, 11, 2, ROAD, STROKE_THIN))
    body.append(group(adult, f"translate(58,{h / 2 + 1})"))
    body.append(group(child, f"translate(94,{h / 2 + 3})"))
    body.append(line(f"M70,{h / 2 + 8} Q78,{h / 2 + 14} 85,{h / 2 + 9}", CREAM, 4))
    # a small padlock: for grown-ups only
    body.append(group(path("M-7,-2 L-7,-8 Q-7,-15 0,-15 Q7,-15 7,-8 L7,-2", "none", 0,
                           f'stroke="{OUTLINE}" stroke-width="4"')
                      + rect(-11, -3, 22, 17, 4, SUN, STROKE_THIN),
                      f"translate(124,{h / 2 - 4})"))
    return svg(w, h, "".join(body))


# the dog: every part drawn at 1 / 0.45 of its display size, so strokes are thicker
DOG_SCALE = 0.45
DSW = STROKE / DOG_SCALE
BODY_W, BODY_H = 300, 250


def dog_body():
    w, h = BODY_W, BODY_H
    d = "M40,250 Q30,120 80,60 Q150,10 220,60 Q270,120 262,250 Z"
    body = [path(d, DOG, DSW),
            path("M100,250 Q100,150 150,130 Q200,150 202,250 Z", light(DOG, 0.5), 0),
            path("M60,200 Q64,120 100,80", "none", 0, f'stroke="{light(DOG, 0.35)}" stroke-width="14"'),
            path("M240,250 Q246,150 214,86", "none", 0, f'stroke="{dark(DOG, 0.12)}" stroke-width="16"'),
            path(d, "none", DSW)]
    return svg(w, h, "".join(body))


def dog_tail():
    """A tapering tail that curls up to the right; its root hides behind the sign."""
    w, h = 150, 150
    d = ("M6,112 Q70,114 92,76 Q104,54 102,24 Q102,10 114,10 Q126,12 128,30 "
         "Q132,86 104,118 Q74,148 6,146 Z")
    body = [path(d, DOG, DSW),
            path("M112,14 Q124,14 126,30 Q127,40 124,48 Q116,40 106,36 Q104,18 112,14 Z",
                 light(DOG, 0.55), 0),
            line("M20,122 Q74,120 96,84", light(DOG, 0.35), 8),
            path(d, "none", DSW)]
    return svg(w, h, "".join(body))


SIGN_W, SIGN_H = 230, 140


def dog_sign():
    w, h = SIGN_W, SIGN_H
    body = [rect(6, 22, w - 12, h - 28, 22, dark(WOOD, 0.2), DSW),
            rect(6, 16, w - 12, h - 30, 22, WOOD, DSW),
            rect(22, 30, w - 44, h - 58, 14, CREAM, DSW * 0.7)]
    for i, x in enumerate((70, 115, 160)):
        r = 24 if i == 1 else 19
        body.append(star(x, 72 - (6 if i == 1 else 0), r, SUN, DSW * 0.7))
    # the paws holding the sign's top corners
    for x in (42, w - 42):
        body.append(ellipse(x, 20, 26, 18, DOG, DSW))
        body.append(line(f"M{x - 8},30 L{x - 8},22 M{x + 8},30 L{x + 8},22", OUTLINE, DSW * 0.6))
    return svg(w, h, "".join(body))


FACE_W, FACE_H = 290, 250
EYES_W, EYES_H = 136, 64


def dog_face():
    w, h = FACE_W, FACE_H
    # eye centre in svg space (y down), from the place the eyes are put on the face
    ex, ey = 0.5170747756958007 * w, h - 0.593167495727539 * h
    body = [
        # ears behind the head
        path("M62,40 Q16,30 10,96 Q8,150 40,166 Q62,150 78,96 Z", DOG_EAR, DSW),
        path(f"M{w - 62},40 Q{w - 16},30 {w - 10},96 Q{w - 8},150 {w - 40},166 "
             f"Q{w - 62},150 {w - 78},96 Z", DOG_EAR, DSW),
        # head
        ellipse(w / 2, 122, 104, 100, DOG, DSW),
        path("M74,72 Q96,36 140,30", "none", 0, f'stroke="{light(DOG, 0.45)}" stroke-width="14"'),
        # muzzle
        ellipse(w / 2, 178, 62, 44, light(DOG, 0.6), DSW * 0.8),
        path(f"M{w / 2 - 20},160 Q{w / 2},150 {w / 2 + 20},160 Q{w / 2 + 18},176 {w / 2},180 "
             f"Q{w / 2 - 18},176 {w / 2 - 20},160 Z", OUTLINE, 0),
        ellipse(w / 2 - 6, 160, 7, 4, WHITE, 0, 'opacity="0.8"'),
        line(f"M{w / 2},180 L{w / 2},192 M{w / 2 - 22},190 Q{w / 2 - 10},202 {w / 2},192 "
             f"Q{w / 2 + 10},202 {w / 2 + 22},190", OUTLINE, DSW * 0.7),
        path(f"M{w / 2 - 10},196 Q{w / 2},222 {w / 2 + 10},196 Z", RED, DSW * 0.5),
        # cheeks
        ellipse(ex - 72, ey + 50, 14, 9, light(RED, 0.4), 0, 'opacity="0.8"'),
        ellipse(ex + 68, ey + 50, 14, 9, light(RED, 0.4), 0, 'opacity="0.8"'),
        # closed eyes, covered by the open eyes when they show
        line(f"M{ex - 52},{ey + 2} Q{ex - 36},{ey + 14} {ex - 20},{ey + 2}", OUTLINE, DSW * 0.7),
        line(f"M{ex + 20},{ey + 2} Q{ex + 36},{ey + 14} {ex + 52},{ey + 2}", OUTLINE, DSW * 0.7),
        # brows
        line(f"M{ex - 50},{ey - 34} Q{ex - 36},{ey - 42} {ex - 22},{ey - 36}", DOG_EAR, DSW * 0.8),
        line(f"M{ex + 22},{ey - 36} Q{ex + 36},{ey - 42} {ex + 50},{ey - 34}", DOG_EAR, DSW * 0.8),
    ]
    return svg(w, h, "".join(body))


def dog_eyes():
    w, h = EYES_W, EYES_H
    cy = h / 2
    body = []
    for cx in (w / 2 - 36, w / 2 + 36):
        body.append(ellipse(cx, cy, 24, 27, WHITE, DSW * 0.7))
        body.append(circle(cx + 3, cy + 4, 14, OUTLINE, 0))
        body.append(circle(cx + 8, cy - 2, 5.5, WHITE, 0))
    return svg(w, h, "".join(body))


POPUP_W, POPUP_H = 529, 320


def popup():
    w, h = POPUP_W, POPUP_H
    body = [rect(6, 12, w - 12, h - 16, 40, dark(ORANGE), STROKE),
            rect(6, 6, w - 12, h - 16, 40, ORANGE, STROKE),
            rect(22, 22, w - 44, h - 48, 28, CREAM, STROKE),
            line(f"M44,36 L{w - 120},36", WHITE, 6, 'opacity="0.9"')]
    for (x, y, r) in ((56, 64, 16), (w - 60, h - 70, 14), (58, h - 68, 11)):
        body.append(star(x, y, r, SUN, STROKE_THIN))
    return svg(w, h, "".join(body))


def yes_no(col, icon):
    w, h = 124, 84
    body = (rect(4, 7, w - 8, h - 10, 26, dark(col), STROKE)
            + rect(4, 3, w - 8, h - 10, 26, col, STROKE)
            + line(f"M22,16 L{w - 30},16", light(col, 0.45), 6) + icon)
    return svg(w, h, body)


def rate_yes():
    return yes_no(GRASS, path("M40,40 L56,56 L86,24 L94,32 L56,70 L32,48 Z", WHITE, STROKE))


def cross_shape(cx, cy, r, t):
    """A plus rotated 45 degrees: arm half-length r, half-thickness t."""
    pts = [(-t, -r), (t, -r), (t, -t), (r, -t), (r, t), (t, t), (t, r), (-t, r), (-t, t), (-r, t),
           (-r, -t), (-t, -t)]
    c = math.cos(math.radians(45))
    out = []
    for (x, y) in pts:
        out.append(f"{cx + (x - y) * c:.2f},{cy + (x + y) * c:.2f}")
    return "M" + " L".join(out) + " Z"


def rate_no():
    return yes_no(RED, path(cross_shape(62, 40, 26, 7), WHITE, STROKE))


def close_button(size, sw=STROKE):
    c = size / 2
    return svg(size, size, round_button(size, RED, path(cross_shape(c, c - 1, size * 0.25, size * 0.07),
                                                        WHITE, sw)))


# ---------------------------------------------------------------- parental gate

HINT_W, HINT_H = 170, 112


def hold_hint():
    """A finger held down on a round button, with a clock: keep pressing."""
    w, h = HINT_W, HINT_H
    body = [rect(3, 7, w - 6, h - 10, 24, dark(CREAM, 0.15), STROKE),
            rect(3, 3, w - 6, h - 10, 24, CREAM, STROKE)]
    bx, by = 66, 84
    body.append(ellipse(bx, by + 4, 36, 11, dark(RED), STROKE))
    body.append(ellipse(bx, by, 36, 11, RED, STROKE))
    body.append(ellipse(bx - 12, by - 3, 10, 3, light(RED, 0.5), 0))
    for r in (46, 56):
        body.append(line(f"M{bx - r},{by - 2} Q{bx - r - 2},{by - 12} {bx - r + 6},{by - 20}", ORANGE, 4))
        body.append(line(f"M{bx + r},{by - 2} Q{bx + r + 2},{by - 12} {bx + r - 6},{by - 20}", ORANGE, 4))
    skin = _mix(CREAM, ORANGE, 0.3)
    # sleeve coming from the top right, the fist, and the index finger pointing down
    body.append(path("M96,8 L122,8 L122,34 L100,40 Z", TEAL, STROKE))
    body.append(rect(56, 12, 52, 38, 16, skin, STROKE))
    body.append(line("M108,24 Q98,26 96,34 M108,36 Q100,38 98,46", OUTLINE, STROKE_THIN))
    body.append(rect(58, 30, 18, 50, 9, skin, STROKE))
    body.append(line("M64,38 L64,54", light(skin, 0.5), 4))
    body.append(line("M80,16 Q88,22 86,32", light(skin, 0.5), 4))
    # a little clock with a quarter gone: keep holding
    cx, cy, r = 146, 66, 16
    body.append(circle(cx, cy, r, WHITE, STROKE))
    body.append(path(f"M{cx},{cy} L{cx},{cy - r + 3} A{r - 3},{r - 3} 0 0 1 {cx + r - 3},{cy} Z", GRASS, 0))
    body.append(line(f"M{cx},{cy} L{cx},{cy - 10} M{cx},{cy} L{cx + 7},{cy + 4}", OUTLINE, 3.5))
    body.append(circle(cx, cy, r, "none", STROKE))
    return svg(w, h, "".join(body))


def timer_rim():
    w, h = 23, 24
    return svg(w, h, circle(11.5, 12, 9.5, WHITE, 3))


def timer_fill():
    w = 15
    return svg(w, w, circle(7.5, 7.5, 6.2, GRASS, 0) + circle(5.8, 5.8, 2, light(GRASS, 0.6), 0))


# ---------------------------------------------------------------- settings

BAR_W, BAR_H = 480, 54


def slider_bar():
    w, h = BAR_W, BAR_H
    track = rect(4, 6, w - 8, h - 12, (h - 12) / 2, CREAM, STROKE)
    wedge = f"M22,{h - 15} L{w - 26},{h - 15} Q{w - 16},{h - 15} {w - 16},{h - 24} L{w - 16},{15} " \
            f"Q{w - 16},{11} {w - 22},{12} L24,{h - 21} Q18,{h - 20} 18,{h - 17} Z"
    body = [rect(4, 10, w - 8, h - 12, (h - 12) / 2, dark(CREAM, 0.2), STROKE), track,
            path(wedge, TEAL, STROKE_THIN),
            line(f"M40,{h - 19} L{w - 26},16", light(TEAL, 0.45), 3)]
    return svg(w, h + 2, "".join(body))


def knob():
    size = 64
    c = size / 2
    return svg(size, size, circle(c, c + 2, 26, dark(SUN), STROKE) + circle(c, c - 1, 25, SUN, 0)
               + circle(c - 8, c - 9, 8, light(SUN, 0.6), 0) + circle(c, c - 1, 25, "none", STROKE)
               + circle(c, c - 1, 7, ORANGE, STROKE_THIN))


def f_glyph(cx, cy, k=1.0, col=WHITE):
    d = ("M-4,30 L-4,2 L-14,2 L-14,-10 L-4,-10 L-4,-16 Q-4,-32 12,-32 L18,-32 L18,-20 L13,-20 "
         "Q8,-20 8,-15 L8,-10 L18,-10 L16,2 L8,2 L8,30 Z")
    return group(path(d, col, STROKE_THIN / k), f"translate({cx},{cy}) scale({k})")


def bird_glyph(cx, cy, k=1.0, col=WHITE):
    d = ("M-26,-4 Q-18,2 -8,0 Q-20,-8 -20,-22 Q-6,-8 8,-8 Q8,-22 20,-24 Q28,-24 32,-18 L40,-22 "
         "L36,-12 L42,-12 L34,-6 Q32,20 4,24 Q-14,26 -28,16 Q-12,16 -4,8 Q-18,6 -26,-4 Z")
    return group(path(d, col, STROKE_THIN / k), f"translate({cx},{cy}) scale({k})")


def camera_glyph(cx, cy, k=1.0, col=WHITE):
    w = STROKE_THIN / k
    return group(rect(-28, -28, 56, 56, 16, "none", 0, f'stroke="{col}" stroke-width="8"')
                 + circle(0, 0, 13, "none", 0, f'stroke="{col}" stroke-width="8"')
                 + circle(18, -18, 4.5, col, 0) + rect(-32, -32, 64, 64, 19, "none", w),
                 f"translate({cx},{cy}) scale({k})")


def fb_icon():
    size = 110
    c = size / 2
    return svg(size, size, round_button(size, BLUE, f_glyph(c + 1, c - 1, 1.1)))


def tweeter_icon():
    size = 110
    c = size / 2
    return svg(size, size, round_button(size, SKY, bird_glyph(c - 6, c, 1.0)))


def rate_icon():
    size = 110
    c = size / 2
    return svg(size, size, round_button(size, ORANGE, star(c, c, 30, SUN, STROKE)))


def house_glyph(cx, cy, k=1.0):
    w = STROKE / k
    return group(path("M-26,-2 L0,-24 L26,-2 L20,-2 L20,22 L-20,22 L-20,-2 Z", CREAM, w)
                 + rect(-7, 6, 14, 16, 3, RED, w * 0.7),
                 f"translate({cx},{cy}) scale({k})")


def btn_home():
    # centred 40 units from the corner: the wide transparent margin keeps the drawn button
    # clear of both edges while the touch box stays 80 x 80
    size = 80
    c = size / 2
    return svg(size, size, round_button(size, ORANGE, house_glyph(c, c - 1, 0.8), pad=8))


# ---------------------------------------------------------------- parents' pages

TAB_W, TAB_H = 340, 78


def tab(col):
    w, h = TAB_W, TAB_H
    d = f"M4,-20 L{w - 4},-20 L{w - 4},{h - 30} Q{w - 4},{h - 6} {w - 28},{h - 6} L28,{h - 6} " \
        f"Q4,{h - 6} 4,{h - 30} Z"
    body = [path(d, dark(col), STROKE, 'transform="translate(0,4)"'), path(d, col, STROKE),
            # the highlight sits low enough to stay on screen where the top of the tab is cut
            line(f"M20,18 L{w - 20},18", light(col, 0.35), 6, 'opacity="0.9"')]
    return svg(w, h, "".join(body))


def social_tile(col, glyph):
    size = 120
    return svg(size, size, rounded_tile(size, col, glyph))


def rateus():
    # sized to stay whole at its place in the bottom-right corner of the page
    w, h = 200, 76
    body = [rect(4, 8, w - 8, h - 12, 32, dark(SUN, 0.2), STROKE),
            rect(4, 4, w - 8, h - 12, 32, CREAM, STROKE),
            line(f"M28,14 L{w - 36},14", WHITE, 5)]
    for i, x in enumerate((54, 100, 146)):
        r = 24 if i == 1 else 19
        body.append(star(x, h / 2 - (3 if i == 1 else 0), r, SUN, STROKE))
    return svg(w, h, "".join(body))


def tractor(cx, cy, k):
    w = STROKE / k
    b = (rect(-40, -10, 70, 30, 8, RED, w) + path("M-30,-10 L-30,-44 L4,-44 L10,-10 Z", RED, w)
         + path("M-24,-38 L0,-38 L4,-14 L-24,-14 Z", light(SKY, 0.45), w * 0.7)
         + rect(22, -26, 8, 18, 3, ROAD, w * 0.7)
         + circle(-26, 22, 22, OUTLINE, 0) + circle(-26, 22, 10, SUN, w * 0.7)
         + circle(30, 28, 14, OUTLINE, 0) + circle(30, 28, 6, SUN, w * 0.7))
    return group(b, f"translate({cx},{cy}) scale({k})")


def train(cx, cy, k):
    w = STROKE / k
    b = (rect(-44, -6, 80, 30, 6, ORANGE, w) + rect(-44, -40, 34, 36, 6, ORANGE, w)
         + rect(-38, -34, 22, 16, 4, light(SKY, 0.45), w * 0.7) + rect(12, -30, 12, 24, 3, ROAD, w)
         + rect(8, -36, 20, 8, 3, ROAD, w * 0.8) + path("M36,10 L50,24 L36,24 Z", RED, w * 0.8)
         + circle(10, -50, 7, WHITE, w * 0.6) + circle(22, -58, 9, WHITE, w * 0.6))
    for x in (-30, -4, 22):
        b += circle(x, 26, 11, OUTLINE, 0) + circle(x, 26, 4.5, light(ROAD, 0.6), 0)
    return group(b, f"translate({cx},{cy}) scale({k})")


def boat(cx, cy, k):
    w = STROKE / k
    b = (path("M-4,-46 L-4,6 L34,6 Z", WHITE, w) + path("M-10,-38 L-10,6 L-34,6 Z", CREAM, w)
         + line("M-7,-50 L-7,10", OUTLINE, w)
         + path("M-46,10 L46,10 L32,32 L-32,32 Z", RED, w)
         + line("M-36,20 L36,20", light(RED, 0.45), 4 / k))
    return group(b, f"translate({cx},{cy}) scale({k})")


def plane(cx, cy, k):
    w = STROKE / k
    b = (path("M-46,0 Q-46,-12 -30,-12 L30,-12 Q50,-10 52,2 Q50,12 30,12 L-34,12 Q-46,12 -46,0 Z", WHITE, w)
         + path("M-40,-10 L-52,-34 L-38,-34 L-22,-12 Z", RED, w)
         + path("M-8,4 L-26,34 L-12,34 L14,6 Z", RED, w)
         + circle(36, -2, 6, light(SKY, 0.3), w * 0.6) + circle(18, -2, 5, light(SKY, 0.3), w * 0.6)
         + circle(2, -2, 5, light(SKY, 0.3), w * 0.6))
    return group(b, f"translate({cx},{cy}) scale({k})")


def moreapps(col, drawing, ground=None):
    size = 180
    c = size / 2
    scene = ""
    if ground:
        scene = path(f"M12,{size - 54} Q{c},{size - 72} {size - 12},{size - 54} L{size - 12},{size - 30} "
                     f"Q{size - 12},{size - 12} {size - 36},{size - 12} L36,{size - 12} "
                     f"Q12,{size - 12} 12,{size - 30} Z", ground, STROKE)
    return svg(size, size, rounded_tile(size, col, scene + drawing))


def app_icon():
    size = 256
    defs = (f'<linearGradient id="skyi" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{SKY}"/><stop offset="1" stop-color="{light(SKY, 0.55)}"/>'
            f'</linearGradient><clipPath id="ci"><rect x="8" y="8" width="240" height="240" rx="56"/>'
            f'</clipPath>')
    scene = (f'<rect x="0" y="0" width="{size}" height="{size}" fill="url(#skyi)"/>'
             + circle(196, 62, 28, SUN, STROKE_THIN) + cloud(70, 66, 0.8)
             + path("M0,166 Q128,130 256,166 L256,256 L0,256 Z", GRASS, STROKE)
             + path("M0,186 L256,186 L256,256 L0,256 Z", ROAD, STROKE)
             + rect(20, 216, 40, 8, 4, CREAM, 0) + rect(108, 216, 40, 8, 4, CREAM, 0)
             + rect(196, 216, 40, 8, 4, CREAM, 0)
             + group(car(RED, 1.08), "translate(20,98)"))
    body = group(scene, extra='clip-path="url(#ci)"') + rect(8, 8, 240, 240, 56, "none", STROKE + 2)
    return svg(size, size, body, defs)


def main_bg():
    w, h = 1400, 852
    defs = (f'<linearGradient id="bgsky" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{light(SKY, 0.25)}"/>'
            f'<stop offset="1" stop-color="{light(SKY, 0.7)}"/></linearGradient>')
    far = _mix(GRASS, CREAM, 0.55)
    mid = _mix(GRASS, CREAM, 0.35)
    near = _mix(GRASS, CREAM, 0.15)
    s = [f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#bgsky)"/>']
    # soft sun rays at the top middle
    cx, cy = 700, 120
    for i in range(12):
        a0 = math.radians(i * 30)
        a1 = math.radians(i * 30 + 12)
        s.append(path(f"M{cx},{cy} L{cx + 900 * math.cos(a0):.0f},{cy + 900 * math.sin(a0):.0f} "
                      f"L{cx + 900 * math.cos(a1):.0f},{cy + 900 * math.sin(a1):.0f} Z",
                      WHITE, 0, 'opacity="0.12"'))
    # clouds keep clear of the settings' sliders, so none peeks out from behind a bar
    for (x, y, k) in ((230, 210, 1.3), (560, 150, 1.0), (1000, 190, 1.4), (1180, 172, 0.9),
                      (120, 400, 0.8), (640, 236, 0.8)):
        s.append(cloud(x, y, k, WHITE, STROKE_THIN))
    s.append(path(f"M0,520 Q200,430 420,500 Q640,420 880,490 Q1120,420 1400,500 L1400,{h} L0,{h} Z",
                  far, STROKE_THIN))
    for (x, y, k) in ((160, 470, 0.9), (560, 470, 0.8), (1180, 462, 1.0), (1260, 470, 0.8)):
        s.append(tree(x, y, k, _mix(GRASS, CREAM, 0.3)))
    s.append(path(f"M0,600 Q300,540 640,590 Q980,530 1400,590 L1400,{h} L0,{h} Z", mid, STROKE_THIN))
    s.append(path(f"M0,700 Q360,650 720,690 Q1080,650 1400,690 L1400,{h} L0,{h} Z", near, STROKE_THIN))
    # a winding pale road through the meadow
    s.append(path(f"M560,{h} Q600,740 720,700 Q860,660 900,610 Q930,576 1000,560 L1030,560 "
                  f"Q980,584 960,616 Q920,690 790,730 Q690,770 700,{h} Z",
                  _mix(ROAD, CREAM, 0.6), STROKE_THIN))
    for (x, y, col) in ((260, 760, SUN), (300, 790, WHITE), (1010, 770, RED), (1080, 740, SUN),
                        (170, 700, WHITE), (1200, 720, WHITE), (430, 720, RED)):
        for a in range(0, 360, 72):
            s.append(circle(x + 7 * math.cos(math.radians(a)), y + 7 * math.sin(math.radians(a)),
                            5, col, 0, 'opacity="0.85"'))
        s.append(circle(x, y, 4, ORANGE, 0))
    return svg(w, h, "".join(s), defs)


# ---------------------------------------------------------------- sprite sheet frames

LETTER_H = 92
BALL = 120


LETTER_T = 19       # the glyphs' stroke (the outline adds STROKE on each side)
LETTER_MARGIN = 1.5  # clear pixels beside each glyph: frames hug the glyphs, so that the word
                     # centres under the star, but never cut an outline

# Clear room above each glyph. The ball comes to rest half a frame's height above the third
# letter's baseline (plus 0.57 of its own size), so the frames are taller than the glyphs:
# with this headroom the big ball sits on top of the R instead of hiding its bowl.
LETTER_HEAD = 47


def letter(shape, x_min, x_max, col):
    """A chunky letter: the skeleton (spanning x_min..x_max) drawn as a thick outlined stroke
    with a highlight, in a frame just wide enough for its outline."""
    h = LETTER_H
    t = LETTER_T
    reach = t / 2 + STROKE + LETTER_MARGIN
    left = x_min - reach
    width = (x_max + reach) - left
    glyph = (line(shape, OUTLINE, t + 2 * STROKE) + line(shape, col, t)
             + line(shape, light(col, 0.45), 5, 'transform="translate(-3,-4)" opacity="0.9"'))
    return svg(round(width), h + LETTER_HEAD, group(glyph, f"translate({-left},{LETTER_HEAD})"))


def sheet_frames():
    h = LETTER_H
    top, bot = 15, h - 15
    frames = {
        "anim_d.png": letter(f"M18,{top} L18,{bot} L30,{bot} Q56,{bot} 56,{h / 2} Q56,{top} 30,{top} Z",
                             18, 56, RED),
        "anim_o.png": letter(f"M37,{top} Q58,{top} 58,{h / 2} Q58,{bot} 37,{bot} Q16,{bot} 16,{h / 2} "
                             f"Q16,{top} 37,{top} Z", 16, 58, ORANGE),
        "anim_r.png": letter(f"M18,{bot} L18,{top} L34,{top} Q54,{top} 54,32 Q54,48 34,48 L20,48 "
                             f"M34,48 L54,{bot}", 18, 54, SUN),
        "anim_v.png": letter(f"M15,{top} L37,{bot} L59,{top}", 15, 59, GRASS),
        "anim_i.png": letter(f"M19,{top} L19,{bot}", 19, 19, SKY),
        "anim_x.png": letter(f"M17,{top} L55,{bot} M55,{top} L17,{bot}", 17, 55, PURPLE),
    }
    b = BALL
    c = b / 2
    r = c - 6
    ball = [circle(c, c, r, WHITE, 5)]
    for i, col in enumerate((RED, SUN, TEAL, ORANGE, PURPLE, SKY)):
        if i % 2 == 0:
            a0, a1 = math.radians(i * 60 - 90), math.radians(i * 60 - 30)
            ball.append(path(f"M{c},{c} L{c + r * math.cos(a0):.2f},{c + r * math.sin(a0):.2f} "
                             f"A{r},{r} 0 0 1 {c + r * math.cos(a1):.2f},{c + r * math.sin(a1):.2f} Z",
                             col, 0))
        else:
            a0, a1 = math.radians(i * 60 - 90), math.radians(i * 60 - 30)
            ball.append(path(f"M{c},{c} L{c + r * math.cos(a0):.2f},{c + r * math.sin(a0):.2f} "
                             f"A{r},{r} 0 0 1 {c + r * math.cos(a1):.2f},{c + r * math.sin(a1):.2f} Z",
                             col, 0))
    ball.append(circle(c, c, r * 0.22, WHITE, 4))
    ball.append(path(f"M{c - r * 0.75:.1f},{c - r * 0.2:.1f} A{r * 0.78:.1f},{r * 0.78:.1f} 0 0 1 "
                     f"{c - r * 0.1:.1f},{c - r * 0.76:.1f}", "none", 0,
                     f'stroke="{WHITE}" stroke-width="9" opacity="0.7"'))
    ball.append(path(f"M{c + r * 0.8:.1f},{c + r * 0.3:.1f} A{r * 0.85:.1f},{r * 0.85:.1f} 0 0 1 "
                     f"{c + r * 0.2:.1f},{c + r * 0.84:.1f}", "none", 0,
                     f'stroke="{OUTLINE}" stroke-width="8" opacity="0.18"'))
    ball.append(circle(c, c, r, "none", 6))
    frames["anim_pilka.png"] = svg(b, b, "".join(ball))
    # The letters are placed from the star's left edge, so the star's frame width decides
    # where the word lands: this width centres DOROVIX under the star.
    sw, sh = 42, 60
    frames["star.png"] = svg(sw, sh, star(sw / 2, sh / 2 + 2, 19, SUN, STROKE_THIN + 0.5))
    return frames


# ---------------------------------------------------------------- output

def front_images():
    return {
        "main_bg.png": main_bg(),
        "level_1.png": level_drive(),
        "level_2.png": level_garage(),
        "level_3.png": level_wash(),
        "play.png": play_sign(),
        "puzzle.png": puzzle(),
        "button_sound.png": sound_button(),
        "for_parents.png": for_parents(),
        "pies_cialko.png": dog_body(),
        "pies_ogon.png": dog_tail(),
        "pies_tabliczka1.png": dog_sign(),
        "pies_mordka.png": dog_face(),
        "pies_oczy.png": dog_eyes(),
        "popup_v1.png": popup(),
        "rate_yes2.png": rate_yes(),
        "rate_no2.png": rate_no(),
        "x_v1.png": close_button(64, STROKE_THIN + 0.5),
        "hold for 2 sec.png": hold_hint(),
        "czasomierz_obwodka.png": timer_rim(),
        "czasomierz_wypelnienie.png": timer_fill(),
        "suwaki_dzwiekow_1.png": slider_bar(),
        "suwaki_dzwiekow_2.png": music_icon(),
        "galka_glosnosci.png": knob(),
        "fb_icon.png": fb_icon(),
        "rate_icon.png": rate_icon(),
        "tweeter_icon.png": tweeter_icon(),
        "btn_home.png": btn_home(),
        "parents1.png": tab(TEAL),
        "parents2.png": tab(RED),
        "parents3.png": tab(ORANGE),
        "parents_fb.png": social_tile(BLUE, f_glyph(60, 60, 1.25)),
        "parents_twitter.png": social_tile(SKY, bird_glyph(56, 62, 1.15)),
        "parents_insta.png": social_tile(PURPLE, camera_glyph(60, 62, 1.0)),
        "rateus1.png": rateus(),
        "popup_close.png": close_button(72),
        "moreapps_icon1.png": moreapps(light(SKY, 0.2), tractor(90, 98, 1.2), GRASS),
        "moreapps_icon2.png": moreapps(light(SUN, 0.2), train(92, 100, 1.15), GRASS),
        "moreapps_icon3.png": moreapps(light(SKY, 0.4), boat(90, 96, 1.25), TEAL),
        "moreapps_icon4.png": moreapps(light(PURPLE, 0.35), plane(92, 92, 1.25)),
        "app_icon.png": app_icon(),
    }


def write_group(folder, files):
    folder.mkdir(parents=True, exist_ok=True)
    for name, text in files.items():
        (folder / (name[:-4] + ".svg")).write_text(text)


def main():
    write_group(SRC / "front", front_images())
    write_group(SRC / "sheet", sheet_frames())
    return 0


if __name__ == "__main__":
    sys.exit(main())
