#!/usr/bin/env python3
"""Draws the weather: the rain and snow curtain tiles, the lightning bolt and the rain and
snow patches on the windscreen (weather_glass.py).

Writes SVG sources into src/weather/. A curtain is eight tiles, four across and two
down from the top-left corner, so a tile is a quarter of the view's width and half its
height (284 x 320) and wraps seamlessly on every side. The tiles shiver by 2 px, so drops
and flakes are drawn with a thin darker rim that keeps them visible on sky and on snow.
"""
import random

import weather_glass

from world_svg import SNOW, WHITE, Svg, blob, circle_d, fill, shape, stroke
from palette import OUTLINE, SKY, SUN, _mix, light

GROUP = "weather"
TILE_W, TILE_H = 284, 320


def wrapped(x, y, margin):
    """The copies of a mark at (x, y) needed for the tile to wrap at its edges."""
    xs = [x] + ([x + TILE_W] if x < margin else []) + ([x - TILE_W] if x > TILE_W - margin else [])
    ys = [y] + ([y + TILE_H] if y < margin else []) + ([y - TILE_H] if y > TILE_H - margin else [])
    return [(a, b) for a in xs for b in ys]


def rain():
    p = Svg(TILE_W, TILE_H)
    rnd = random.Random(7)
    rim = _mix(SKY, OUTLINE, 0.45)
    drop = light(SKY, 0.7)
    for _ in range(46):
        x, y = rnd.uniform(0, TILE_W), rnd.uniform(0, TILE_H)
        length = rnd.uniform(18, 30)
        for a, b in wrapped(x, y, 40):
            d = f"M{a:.1f},{b:.1f} l{-length * 0.22:.1f},{length:.1f}"
            p.add(stroke(d, rim, 5.2, 'opacity="0.55"'), stroke(d, drop, 2.8, 'opacity="0.9"'))
    return p


def snow():
    p = Svg(TILE_W, TILE_H)
    rnd = random.Random(11)
    rim = _mix("#9FB3D9", OUTLINE, 0.2)
    for _ in range(34):
        x, y = rnd.uniform(0, TILE_W), rnd.uniform(0, TILE_H)
        r = rnd.choice((3.5, 4.5, 5.5, 7))
        for a, b in wrapped(x, y, 12):
            p.add(shape(p, circle_d(a, b, r), SNOW, 1.6 if r > 4 else 1.2), )
            p.add(fill(circle_d(a - r * 0.3, b - r * 0.3, r * 0.35), WHITE))
    # the outline helper draws in the outline colour; soften it to the snow rim
    p.body = [b.replace(f'stroke="{OUTLINE}"', f'stroke="{rim}"') for b in p.body]
    return p


def lightning():
    w, h = 150, 380
    p = Svg(w, h)
    pts = [(70, 2), (104, 2), (84, 120), (120, 116), (58, 250), (90, 246), (30, 378), (44, 262),
           (16, 266), (54, 140), (24, 144)]
    d = "M" + " L".join(f"{x},{y}" for x, y in pts) + " Z"
    p.add(stroke(d, light(SUN, 0.5), 16, 'opacity="0.35"'))
    p.add(shape(p, d, SUN, 4, high="M74,10 L96,10 L78,122 L62,140 Z M80,130 L104,124 L62,240 Z",
                high_col=light(SUN, 0.7)))
    return p


# The cloud that hides the sun (and, tinted darker, the moon) while it rains, snows or storms:
# shown at the body's own scale (0.6), so at 460 x 300 it covers the sun's 400-pixel disc and
# rays, a soft grey-white heap with the drive's outline, one shade below and one highlight.
CLOUD_W, CLOUD_H = 460, 300
CLOUD = _mix(SNOW, OUTLINE, 0.16)


def cloud():
    p = Svg(CLOUD_W, CLOUD_H)
    circles = [(96, 196, 74), (178, 142, 92), (274, 118, 104), (356, 170, 80), (386, 214, 58),
               (226, 212, 80), (60, 226, 50)]
    p.add(blob(p, circles, CLOUD, 7, shade_dy=26, shade_col=_mix(CLOUD, OUTLINE, 0.22)))
    # one highlight: a crescent along the top of the three upper puffs
    tops = [(178, 142, 92), (274, 118, 104), (356, 170, 80)]
    cid = p.clip(" ".join(circle_d(*c) for c in circles))
    lit = " ".join(circle_d(x - 8, y - 4, r - 20) for x, y, r in tops)
    shadow = " ".join(circle_d(x + 4, y + 14, r - 18) for x, y, r in tops)
    p.add(f'<g clip-path="url(#{cid})">{fill(lit, light(CLOUD, 0.6))}{fill(shadow, CLOUD)}</g>')
    return p


def main():
    pictures = {"deszcz": rain(), "snieg": snow(), "piorun": lightning()}
    pictures.update(weather_glass.pictures())
    pictures["chmura"] = cloud()
    for name, pic in pictures.items():
        pic.write(GROUP, name)


if __name__ == "__main__":
    main()
