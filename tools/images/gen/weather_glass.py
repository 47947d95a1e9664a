#!/usr/bin/env python3
"""The rain and snow on the windscreen: four patches, two for each weather, one covering the
area the wipers sweep and one the rest of the glass, so together they cover the windscreen's
opening and the wipers clear exactly the inner one.

Imported by weather.py, which writes the pictures into src/weather/. The geometry is taken
from the cockpit as the game builds it: the base picture, the windscreen picture and the wiper
picture are read from their SVG sources (written earlier by drive_cabin.py and
drive_controls.py), the glass opening from drive_cabin.WS_OPEN, and the placements below
mirror scenes/drive/cockpit.cpp and scenes/drive/Weather.cpp. Resize any of those pictures
and this file follows.
"""
import math
import pathlib
import random
import re

from world_svg import SNOW, WHITE, Svg, circle_d, ellipse_d, fill, poly_d, stroke
from palette import OUTLINE, SKY, _mix, light

HERE = pathlib.Path(__file__).resolve().parent
DRIVE_SRC = HERE.parent / "src" / "drive"

# --- placements in the game (scenes/drive/cockpit.cpp, Weather.cpp) ---
# The windscreen: centred at these fractions of the cockpit base, drawn at 1.1.
WS_AT = (0.4984375, 0.7)
WS_SCALE = 1.1
# The two wipers' pivots (anchor (0, 0), the picture's lower left corner) on the base.
WIPERS_AT = [(0.3228805, 0.565), (0.533, 0.5645833)]
# A stroke turns the wiper 120 degrees up from rest; on its way back the blade grows from
# 0.85 of its length at the top to its full length at rest, which is the wider of the two
# strokes, so the swept area is bounded by that.
SWEEP = 120
SHORT_BLADE = 0.85
# The blade in the wiper picture, as fractions of its size (y up from the pivot's corner).
BLADE_FROM, BLADE_TO, BLADE_Y = 36 / 256, 250 / 256, 24 / 34
# Where the patches sit, fractions of the windscreen (their centres).
PATCH_AT = {
    "szyba_prz_okolo_deszcz": (0.51, 0.52),
    "szyba_prz_wycieraczki_deszcz": (0.51, 0.4),
    "szyba_prz_okolo": (0.5, 0.53),
    "szyba_prz_wycieraczki": (0.4474, 0.458),
}
# The patches reach this far past the glass's edges, under the cabin's frame, so no dry rim shows.
BLEED = 8


def svg_size(name):
    text = (DRIVE_SRC / f"{name}.svg").read_text()
    w = re.search(r'width="([\d.]+)"', text).group(1)
    h = re.search(r'height="([\d.]+)"', text).group(1)
    return float(w), float(h)


class Glass:
    """The windscreen's own space (its picture's pixels, y up) and the shapes in it."""

    def __init__(self):
        import drive_cabin
        self.bw, self.bh = svg_size("kokpit_base")
        self.w, self.h = svg_size("szyba_prz")
        self.cx, self.cy = WS_AT[0] * self.bw, WS_AT[1] * self.bh
        self.opening = [self.from_base(x, y) for x, y in drive_cabin.WS_OPEN]
        ww, wh = svg_size("wycieraczka")
        self.sweeps = [self.sweep(fx * self.bw, fy * self.bh, ww, wh) for fx, fy in WIPERS_AT]

    def from_base(self, x, y):
        return ((x - self.cx) / WS_SCALE + self.w / 2, (y - self.cy) / WS_SCALE + self.h / 2)

    def sweep(self, px, py, ww, wh):
        """The area one blade wipes, as a polygon: its tip's path up, its root's path back."""
        tips, roots = [], []
        for step in range(0, SWEEP + 1, 3):
            a = math.radians(step)
            scale = 1 - (1 - SHORT_BLADE) * step / SWEEP
            for frac, out in ((BLADE_TO, tips), (BLADE_FROM, roots)):
                lx, ly = frac * ww * scale, BLADE_Y * wh
                bx = px + lx * math.cos(a) - ly * math.sin(a)
                by = py + lx * math.sin(a) + ly * math.cos(a)
                out.append(self.from_base(bx, by))
        return tips + roots[::-1]

    def bounds(self, polygons):
        xs = [x for p in polygons for x, _ in p]
        ys = [y for p in polygons for _, y in p]
        return min(xs) - BLEED, min(ys) - BLEED, max(xs) + BLEED, max(ys) + BLEED


def grown(points, by):
    """A convex polygon pushed out from its centre by `by` units."""
    cx = sum(x for x, _ in points) / len(points)
    cy = sum(y for _, y in points) / len(points)
    out = []
    for x, y in points:
        d = max(math.hypot(x - cx, y - cy), 1e-6)
        out.append((x + (x - cx) / d * by, y + (y - cy) / d * by))
    return out


class Patch:
    """One patch picture centred on its place; draws in windscreen units, y up."""

    def __init__(self, glass, name, area):
        fx, fy = PATCH_AT[name]
        self.px, self.py = fx * glass.w, fy * glass.h
        x0, y0, x1, y1 = area
        self.hw = math.ceil(max(self.px - x0, x1 - self.px))
        self.hh = math.ceil(max(self.py - y0, y1 - self.py))
        self.svg = Svg(2 * self.hw, 2 * self.hh)
        self.name = name

    def pt(self, x, y):
        return x - (self.px - self.hw), (self.py + self.hh) - y

    def poly(self, points):
        return poly_d([self.pt(x, y) for x, y in points])

    def inside(self, x, y):
        """The picture's own pixels of a windscreen point, or None off the picture."""
        sx, sy = self.pt(x, y)
        return (sx, sy) if 0 <= sx <= self.svg.w and 0 <= sy <= self.svg.h else None


def point_in(poly, x, y):
    hit = False
    for (ax, ay), (bx, by) in zip(poly, poly[1:] + poly[:1]):
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            hit = not hit
    return hit


def masked(patch, glass, inner):
    """Wraps the patch's marks in a mask: the wiped area (inner) or the glass without it."""
    opening = patch.poly(grown(glass.opening, BLEED))
    sweeps = "".join(fill(patch.poly(s), WHITE if inner else "#000") for s in glass.sweeps)
    base = fill(opening, "#000" if inner else WHITE)
    mid = f"m{next(_mask_ids)}"
    patch.svg.defs.append(f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="0" y="0" '
                          f'width="{patch.svg.w}" height="{patch.svg.h}">{base}{sweeps}</mask>')
    if inner:
        # only the wiped area that lies on the glass
        clip = patch.svg.clip(opening)
        return lambda marks: f'<g clip-path="url(#{clip})"><g mask="url(#{mid})">{marks}</g></g>'
    return lambda marks: f'<g mask="url(#{mid})">{marks}</g>'


def _counter():
    n = 0
    while True:
        n += 1
        yield n


_mask_ids = _counter()


def covered(glass, inner):
    """Is a windscreen point part of this patch's area?"""
    def test(x, y):
        on_glass = point_in(grown(glass.opening, BLEED), x, y)
        swept = any(point_in(s, x, y) for s in glass.sweeps)
        return on_glass and (swept if inner else not swept)
    return test


# --- rain: a wet film with drops and a few trickles ---

WATER = light(SKY, 0.55)
WATER_RIM = _mix(SKY, OUTLINE, 0.35)


def rain_marks(patch, glass, inner, seed):
    rnd = random.Random(seed)
    x0, y0, x1, y1 = glass.bounds([glass.opening])
    area = covered(glass, inner)
    marks = [fill(patch.poly(grown(glass.opening, BLEED)), light(SKY, 0.4), 'opacity="0.16"')]
    count = 105 if inner else 140
    placed = 0
    tries = 0
    while placed < count and tries < count * 20:
        tries += 1
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        if not area(x, y):
            continue
        placed += 1
        sx, sy = patch.pt(x, y)
        r = rnd.choice((3, 4, 4, 5, 6, 8))
        if r >= 6 and rnd.random() < 0.45:
            # a drop that has run down, leaving a thin wet trail above it
            length = rnd.uniform(18, 46)
            wob = rnd.uniform(-3, 3)
            trail = f"M{sx:.1f},{sy - length:.1f} q{wob:.1f},{length / 2:.1f} 0,{length:.1f}"
            marks.append(stroke(trail, WATER_RIM, r * 0.9, 'opacity="0.28"'))
            marks.append(stroke(trail, WATER, r * 0.55, 'opacity="0.6"'))
        ry = r * rnd.uniform(1.0, 1.25)
        marks.append(f'<path d="{ellipse_d(sx, sy, r, ry)}" fill="{WATER}" fill-opacity="0.55" '
                     f'stroke="{WATER_RIM}" stroke-opacity="0.7" stroke-width="1.6"/>')
        marks.append(fill(circle_d(sx - r * 0.35, sy - ry * 0.4, max(1.2, r * 0.3)), WHITE, 'opacity="0.9"'))
    return marks


# --- snow: frost gathered at the edges and flakes stuck on the glass ---

FROST = SNOW
FLAKE_RIM = _mix("#9FB3D9", OUTLINE, 0.2)


def snow_marks(patch, glass, inner, seed):
    rnd = random.Random(seed)
    x0, y0, x1, y1 = glass.bounds([glass.opening])
    area = covered(glass, inner)
    opening = patch.poly(grown(glass.opening, BLEED))
    # a light frost over the whole patch, thicker outside the wiped area
    marks = [fill(opening, FROST, f'opacity="{0.12 if inner else 0.2}"')]
    # drifts: soft white heaps along the glass's lower edge and its corners (outside only)
    if not inner:
        for _ in range(70):
            x = rnd.uniform(x0, x1)
            y = rnd.choice((rnd.uniform(y0, y0 + 30), rnd.uniform(y1 - 26, y1)))
            if not area(x, y):
                continue
            sx, sy = patch.pt(x, y)
            r = rnd.uniform(12, 26)
            marks.append(fill(circle_d(sx, sy, r), FROST, 'opacity="0.55"'))
    count = 60 if inner else 95
    placed = tries = 0
    while placed < count and tries < count * 20:
        tries += 1
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        if not area(x, y):
            continue
        placed += 1
        sx, sy = patch.pt(x, y)
        if rnd.random() < 0.4:
            # a snow crystal stuck on the glass: six arms with a rim, a bright middle
            r = rnd.uniform(6, 10)
            turn = rnd.uniform(0, math.pi / 3)
            arms = " ".join(f"M{sx:.1f},{sy:.1f} l{r * math.cos(turn + k * math.pi / 3):.1f},"
                            f"{r * math.sin(turn + k * math.pi / 3):.1f}" for k in range(6))
            marks.append(stroke(arms, FLAKE_RIM, 4.2, 'opacity="0.75"'))
            marks.append(stroke(arms, WHITE, 2.2))
            marks.append(fill(circle_d(sx, sy, r * 0.28), WHITE))
            continue
        r = rnd.choice((2.5, 3, 3.5, 4.5))
        marks.append(f'<path d="{circle_d(sx, sy, r)}" fill="{SNOW}" stroke="{FLAKE_RIM}" '
                     f'stroke-width="{1.4 if r > 3 else 1.1}" stroke-opacity="0.8"/>')
        marks.append(fill(circle_d(sx - r * 0.3, sy - r * 0.3, r * 0.35), WHITE))
    return marks


def pictures():
    """The four patches, by file name (without .png)."""
    glass = Glass()
    on_glass = glass.bounds([glass.opening])
    swept = glass.bounds(glass.sweeps)
    # The wiped area on the glass: the sweeps' box cut to the glass's box.
    wiped = (max(swept[0], on_glass[0]), max(swept[1], on_glass[1]),
             min(swept[2], on_glass[2]), min(swept[3], on_glass[3]))
    out = {}
    for name, inner, marks, seed in (
            ("szyba_prz_okolo_deszcz", False, rain_marks, 3),
            ("szyba_prz_wycieraczki_deszcz", True, rain_marks, 5),
            ("szyba_prz_okolo", False, snow_marks, 13),
            ("szyba_prz_wycieraczki", True, snow_marks, 17)):
        patch = Patch(glass, name, wiped if inner else on_glass)
        wrap = masked(patch, glass, inner)
        patch.svg.add(wrap("".join(marks(patch, glass, inner, seed))))
        out[name] = patch.svg
    return out
