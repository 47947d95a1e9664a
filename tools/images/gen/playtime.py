#!/usr/bin/env python3
"""Draws the daily play-time limit: the yawning car, the sleeping-car screen (night sky, moon,
stars, the car asleep in its night cap, its "Zzz"), the parents' panel and the limit's row.

Writes SVG sources into src/playtime/ (rasterised to assets/ one by one). Sizes are chosen
for the positions the scenes use at 1136 x 640; strokes are given at display size.
"""
import math
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))
sys.path.insert(0, str(HERE))

from palette import (CREAM, GRASS, ORANGE, OUTLINE, PURPLE, RED, ROAD, SKY,  # noqa: E402
                     STROKE, STROKE_THIN, SUN, TEAL, _mix, dark, light, night)
from front import (WHITE, car, circle, ellipse, group, line, path, rect, star,  # noqa: E402
                   svg, write_group)

SRC = HERE.parent / "src"
NIGHT_SKY_TOP = _mix(night(SKY), "#0B1030", 0.45)
NIGHT_SKY_LOW = night(SKY, 0.35)
MOUTH = _mix(RED, "#3A0A14", 0.6)
TONGUE = _mix(RED, CREAM, 0.35)


def sleepy_eye(cx, cy, r, sw=STROKE):
    """A closed eye: a downward arc with three short lashes."""
    body = line(f"M{cx - r},{cy} Q{cx},{cy + r * 0.9} {cx + r},{cy}", OUTLINE, sw)
    for k in (-0.6, 0, 0.6):
        x = cx + k * r
        y = cy + r * 0.45 * (1 - k * k) + 1
        body += line(f"M{x:.1f},{y:.1f} L{x + k * 5:.1f},{y + 8:.1f}", OUTLINE, sw * 0.7)
    return body


def yawn():
    """The car seen from the front, eyes shut and its mouth wide open in a big yawn."""
    w, h = 260, 214
    col = RED
    b = []
    # wheels peeking out below
    for x in (58, 202):
        b.append(rect(x - 20, 170, 40, 38, 10, OUTLINE, 0))
    # roof and windscreen
    b.append(path("M62,86 L84,30 Q88,20 100,20 L160,20 Q172,20 176,30 L198,86 Z", col, STROKE))
    b.append(path("M78,82 L94,38 Q96,32 104,32 L156,32 Q164,32 166,38 L182,82 Z", light(SKY, 0.45), STROKE_THIN))
    b.append(sleepy_eye(110, 56, 15))
    b.append(sleepy_eye(150, 56, 15))
    # the body
    b.append(rect(14, 80, 232, 100, 34, col, STROKE))
    b.append(rect(24, 150, 212, 22, 11, dark(col), 0))
    b.append(line("M34,96 L90,92", light(col, 0.5), 6))
    # headlights, dimmed a little
    for x in (50, 210):
        b.append(circle(x, 118, 18, _mix(SUN, CREAM, 0.3), STROKE))
        b.append(circle(x - 5, 113, 5, WHITE, 0))
    # the yawning mouth where the grille is
    b.append(ellipse(130, 128, 40, 34, MOUTH, STROKE))
    b.append(path("M102,146 Q130,126 158,146 Q150,160 130,162 Q110,160 102,146 Z", TONGUE, 0))
    b.append(ellipse(130, 128, 40, 34, "none", STROKE))
    # a tired little tear and the "ahh" lines
    b.append(path("M186,66 Q192,76 186,80 Q180,76 186,66 Z", light(SKY, 0.3), STROKE_THIN))
    for k, (x, y) in enumerate(((26, 44), (18, 64), (238, 44))):
        d = -1 if x > 130 else 1
        b.append(line(f"M{x},{y} l{d * 14},{8 - k * 4}", CREAM, 5))
        b.append(line(f"M{x},{y} l{d * 14},{8 - k * 4}", OUTLINE, 1.5))
    return svg(w, h, "".join(b))


def night_cap(x, y, s=1.0):
    """A striped night cap lying over the roof, its pompom hanging at the back."""
    b = [path("M10,4 Q40,-40 90,-30 Q120,-24 126,0 Q70,-12 10,10 Z", PURPLE, STROKE),
         path("M26,-8 Q10,-30 -14,-22 Q-24,-10 -16,4 Q0,-12 18,0 Z", PURPLE, STROKE),
         line("M50,-24 Q54,-12 52,-2 M82,-28 Q86,-16 84,-6", light(PURPLE, 0.5), 6),
         path("M4,6 Q60,-18 130,0 L128,10 Q60,-8 6,16 Z", CREAM, STROKE_THIN),
         circle(-18, 12, 13, WHITE, STROKE)]
    return group("".join(b), f"translate({x},{y}) scale({s})")


def sleep_car():
    """The toy car asleep: its eye shut on the front window, a smile on the bumper, a night cap."""
    w, h = 430, 262
    s = 2.0
    b = [ellipse(215, 246, 190, 14, _mix(night(GRASS), "#000000", 0.3), 0, 'opacity="0.6"'),
         group(car(RED, s), "translate(15,48)"),
         # the eye on the front window and a sleepy smile at the front
         sleepy_eye(15 + 133 * s, 48 + 30 * s, 18),
         line(f"M{15 + 172 * s},{48 + 70 * s} Q{15 + 182 * s},{48 + 76 * s} {15 + 192 * s},{48 + 68 * s}",
              OUTLINE, STROKE),
         night_cap(15 + 70 * s, 48 + 10 * s, 1.25)]
    return svg(w, h, "".join(b))


def sleep_bg():
    """A calm night over the meadow: the same hills as the menu's, seen at night."""
    w, h = 1400, 852
    defs = (f'<linearGradient id="nightsky" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{NIGHT_SKY_TOP}"/>'
            f'<stop offset="1" stop-color="{NIGHT_SKY_LOW}"/></linearGradient>')
    s = [f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#nightsky)"/>']
    # tiny far stars (the big ones are touchable sprites)
    seed = 7
    for i in range(70):
        seed = (seed * 1103515245 + 12345) % 2147483648
        x = seed % w
        seed = (seed * 1103515245 + 12345) % 2147483648
        y = seed % 520
        r = 1.5 + (i % 3) * 0.8
        s.append(circle(x, y, r, light(SUN, 0.6), 0, f'opacity="{0.5 + (i % 4) * 0.12:.2f}"'))
    far, mid, near = night(GRASS, 0.6), night(GRASS, 0.5), night(GRASS, 0.42)
    s.append(path(f"M0,560 Q200,470 420,540 Q640,460 880,530 Q1120,460 1400,540 L1400,{h} L0,{h} Z",
                  far, STROKE_THIN))
    s.append(path(f"M0,620 Q300,570 640,610 Q980,560 1400,615 L1400,{h} L0,{h} Z", mid, STROKE_THIN))
    s.append(path(f"M0,700 Q360,660 720,690 Q1080,655 1400,690 L1400,{h} L0,{h} Z", near, STROKE_THIN))
    # a little house far off with one warm window
    hx, hy = 300, 560
    s.append(rect(hx - 40, hy - 50, 80, 56, 6, night(CREAM, 0.5), STROKE_THIN))
    s.append(path(f"M{hx - 52},{hy - 46} L{hx},{hy - 90} L{hx + 52},{hy - 46} Z", night(RED, 0.5), STROKE_THIN))
    s.append(rect(hx - 12, hy - 36, 24, 22, 4, _mix(SUN, ORANGE, 0.3), STROKE_THIN))
    for (x, y, k) in ((1130, 585, 1.0), (1210, 600, 0.8), (170, 600, 0.9)):
        s.append(group(circle(0, -52, 36, night(GRASS, 0.62), STROKE_THIN)
                       + rect(-8, -22, 16, 30, 4, night(ORANGE, 0.6), STROKE_THIN), f"translate({x},{y}) scale({k})"))
    return svg(w, h, "".join(s), defs)


def moon():
    """A crescent moon asleep: one closed eye and a small smile."""
    w = h = 164
    cx, cy, r = 82, 82, 70
    a = math.radians(62)
    tx, ty, by = cx + r * math.cos(a), cy - r * math.sin(a), cy + r * math.sin(a)
    r2 = r * 0.95
    d = (f"M{tx:.1f},{ty:.1f} A{r},{r} 0 1 0 {tx:.1f},{by:.1f} "
         f"A{r2:.1f},{r2:.1f} 0 0 1 {tx:.1f},{ty:.1f} Z")
    b = [
         path(d, _mix(SUN, CREAM, 0.35), STROKE),
         path(f"M{cx - 40},{cy - 40} Q{cx - 56},{cy} {cx - 38},{cy + 36}", "none", 0,
              f'stroke="{light(SUN, 0.6)}" stroke-width="7"'),
         sleepy_eye(cx - 26, cy - 10, 11, STROKE_THIN + 0.5),
         line(f"M{cx - 34},{cy + 26} Q{cx - 24},{cy + 34} {cx - 12},{cy + 28}", OUTLINE, STROKE_THIN + 0.5)]
    return svg(w, h, "".join(b))


def sleep_star():
    return svg(48, 48, star(24, 25, 20, _mix(SUN, CREAM, 0.2), STROKE_THIN))


def zzz():
    """Three "Z"s rising, smaller and smaller."""
    w, h = 110, 96
    b = []
    for (x, y, k) in ((8, 58, 1.0), (48, 30, 0.75), (78, 8, 0.55)):
        d = f"M0,0 L30,0 L30,6 L9,28 L30,28 L30,34 L0,34 L0,28 L21,6 L0,6 Z"
        b.append(group(path(d, CREAM, STROKE_THIN), f"translate({x},{y}) scale({k})"))
    return svg(w, h, "".join(b))


def panel():
    """The parents' panel: a calm cream card with a night band at the top."""
    w, h = 820, 440
    b = [rect(4, 10, w - 8, h - 14, 36, dark(CREAM, 0.18), STROKE),
         rect(4, 4, w - 8, h - 14, 36, CREAM, STROKE),
         path(f"M8,40 Q8,8 40,8 L{w - 40},8 Q{w - 8},8 {w - 8},40 L{w - 8},86 L8,86 Z", light(PURPLE, 0.55), 0),
         line(f"M8,86 L{w - 8},86", OUTLINE, STROKE_THIN)]
    return svg(w, h, "".join(b))


def choice(lit):
    w, h = 100, 60
    col = TEAL if lit else WHITE
    b = [rect(4, 7, w - 8, h - 10, 18, dark(col, 0.2), STROKE),
         rect(4, 4, w - 8, h - 10, 18, col, STROKE),
         line(f"M18,14 L{w - 30},14", light(col, 0.5), 4)]
    return svg(w, h, "".join(b))


def more_button():
    w, h = 300, 84
    b = [rect(4, 9, w - 8, h - 12, 30, dark(ORANGE), STROKE),
         rect(4, 4, w - 8, h - 12, 30, ORANGE, STROKE),
         line(f"M26,16 L{w - 50},16", light(ORANGE, 0.45), 6)]
    return svg(w, h, "".join(b))


def clock_icon():
    """A clock with a small moon on its shoulder: how long a day may be played."""
    w = h = 64
    cx, cy, r = 30, 36, 24
    b = [circle(cx, cy, r, WHITE, STROKE_THIN + 0.5),
         path(f"M{cx},{cy} L{cx},{cy - r + 4} A{r - 4},{r - 4} 0 0 1 {cx + r - 4},{cy} Z", light(TEAL, 0.2), 0),
         line(f"M{cx},{cy} L{cx},{cy - 14} M{cx},{cy} L{cx + 10},{cy + 5}", OUTLINE, 3.5),
         circle(cx, cy, r, "none", STROKE_THIN + 0.5),
         path("M50,4 A12,12 0 1 0 60,20 A9,9 0 1 1 50,4 Z", _mix(SUN, CREAM, 0.3), STROKE_THIN)]
    return svg(w, h, "".join(b))


def playtime_images():
    return {
        "playtime_yawn.png": yawn(),
        "sleep_car.png": sleep_car(),
        "sleep_bg.png": sleep_bg(),
        "sleep_moon.png": moon(),
        "sleep_star.png": sleep_star(),
        "sleep_zzz.png": zzz(),
        "playtime_panel.png": panel(),
        "playtime_choice.png": choice(False),
        "playtime_choice_on.png": choice(True),
        "playtime_more.png": more_button(),
        "playtime_icon.png": clock_icon(),
    }


def main():
    write_group(SRC / "playtime", playtime_images())
    return 0


if __name__ == "__main__":
    sys.exit(main())
