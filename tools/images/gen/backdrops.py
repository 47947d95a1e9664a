#!/usr/bin/env python3
"""Draws the far backdrops that stand on the horizon behind the grass: green hills with trees
(meadows, towns, forests and fields), desert mesas with dunes, and snowy peaks.

Writes SVG sources into src/backdrops/. Each picture is placed by its bottom centre a little
below the road's tip (design x 568, y 440), so its foot hides behind the grass strips. The
tall shapes stand left and right of the inner mirror, where the windscreen shows them above
the grass's own low hills; towards both ends the silhouette sinks below the grass line, so
the door windows (where the sun and the moon rise and set) keep their sky. Far things are
drawn paler and bluer, with thinner outlines than the scenery that passes the car.
"""
from world_svg import SNOW, SNOW_SHADE, Svg, blob, fill, outline, poly_d, shape, stroke
from palette import GRASS, ORANGE, PURPLE, RED, SKY, SUN, _mix, dark, light

GROUP = "backdrops"
W, H = 720, 190
SW = 3.0

FAR_GRASS = _mix(light(GRASS, 0.15), SKY, 0.22)
FAR_GRASS_BACK = _mix(FAR_GRASS, SKY, 0.3)
FAR_LEAF = _mix(dark(GRASS, 0.3), SKY, 0.2)
SANDSTONE = _mix(light(ORANGE, 0.15), RED, 0.22)
SANDSTONE_BACK = _mix(SANDSTONE, SKY, 0.35)
DUNE = light(SUN, 0.45)
FAR_ROCK = _mix(_mix(PURPLE, "#8A94AE", 0.62), SKY, 0.25)
FAR_ROCK_BACK = _mix(FAR_ROCK, SKY, 0.3)


def ridge(points):
    """A closed silhouette through the given (x, top) points, smoothed, down to the bottom."""
    d = f"M{-10},{H + 10} L{points[0][0]},{points[0][1]}"
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        mx = (x0 + x1) / 2
        d += f" C{mx},{y0} {mx},{y1} {x1},{y1}"
    return d + f" L{W + 10},{H + 10} Z"


def jagged(points):
    return poly_d([(-10, H + 10)] + points + [(W + 10, H + 10)])


def far_tree(p, x, ground, h):
    """A round tree on a far hill: a trunk and a two-ball crown."""
    r = h * 0.3
    trunk = f"M{x - 3},{ground + 4} L{x - 2.5},{ground - h * 0.45} L{x + 2.5},{ground - h * 0.45} L{x + 3},{ground + 4} Z"
    crown = [(x, ground - h + r, r), (x - r * 0.6, ground - h * 0.5, r * 0.75), (x + r * 0.6, ground - h * 0.5, r * 0.8)]
    return (shape(p, trunk, _mix(ORANGE, "#7A4A1E", 0.45), 2.2)
            + blob(p, crown, FAR_LEAF, 2.2, shade_dy=3, high=[(x - r * 0.35, ground - h + r * 0.7, r * 0.3)],
                   high_col=light(FAR_LEAF, 0.3)))


def meadow_hills():
    p = Svg(W, H)
    back = ridge([(0, 185), (60, 120), (170, 70), (280, 112), (360, 122), (460, 100), (560, 62), (660, 118),
                  (720, 185)])
    front = ridge([(0, 188), (40, 150), (120, 108), (200, 132), (300, 140), (400, 150), (500, 126), (600, 114),
                   (680, 150), (720, 188)])
    p.add(shape(p, back, FAR_GRASS_BACK, SW))
    p.add(shape(p, front, FAR_GRASS, SW, shade=f"M0,{H - 30} H{W} V{H + 10} H0 Z"))
    # groves on the two big hills and a few trees along the near ridge
    for x, g, h in ((150, 80, 44), (172, 74, 52), (196, 82, 40), (540, 72, 46), (566, 66, 56), (590, 74, 42),
                    (110, 112, 30), (620, 118, 30), (470, 104, 28), (250, 124, 26)):
        p.add(far_tree(p, x, g, h))
    # hedges along the fields of the near ridge
    for x0, y0, x1, y1 in ((40, 160, 120, 128), (500, 140, 600, 130), (300, 150, 400, 156)):
        p.add(stroke(f"M{x0},{y0} Q{(x0 + x1) / 2},{min(y0, y1) - 6} {x1},{y1}", dark(FAR_GRASS, 0.18), 3))
    return p


def desert_mesas():
    p = Svg(W, H)
    # a far flat ridge, then two big mesas and a thin butte, with dunes at their feet
    far = poly_d([(-10, H + 10), (-10, 150), (40, 132), (60, 112), (300, 112), (330, 128), (400, 126), (420, 108),
                  (680, 108), (700, 132), (730, 150), (730, H + 10)])
    p.add(shape(p, far, SANDSTONE_BACK, SW))
    butte_l = poly_d([(62, H + 10), (72, 62), (78, 52), (80, 44), (140, 44), (142, 54), (150, 64), (164, H + 10)])
    mesa_l = poly_d([(150, H + 10), (168, 90), (176, 80), (178, 74), (262, 74), (266, 84), (280, 96), (296, H + 10)])
    mesa_r = poly_d([(430, H + 10), (446, 62), (454, 54), (456, 46), (556, 46), (560, 56), (572, 66), (590, H + 10)])
    spire = poly_d([(604, H + 10), (612, 48), (618, 40), (620, 34), (640, 34), (642, 42), (648, 50), (656, H + 10)])
    for d, x0, x1, top in ((mesa_l, 150, 296, 74), (butte_l, 62, 164, 44), (mesa_r, 430, 590, 46),
                           (spire, 604, 656, 34)):
        p.add(shape(p, d, SANDSTONE, SW, shade=f"M{(x0 + x1) / 2 + 10},0 H{x1 + 20} V{H + 10} H{(x0 + x1) / 2} Z"))
        cid = p.clip(d)
        bands = "".join(stroke(f"M{x0 - 10},{y} H{x1 + 10}", dark(SANDSTONE, 0.16), 3) for y in (top + 26, top + 50))
        p.add(f'<g clip-path="url(#{cid})">{bands}'
              + fill(f"M{x0 - 10},{-10} H{x1 + 10} V{top + 8} H{x0 - 10} Z", light(SANDSTONE, 0.18))
              + f"</g>{outline(d, SW)}")
    dunes = ridge([(0, 186), (70, 140), (180, 156), (300, 134), (380, 146), (470, 132), (580, 150), (660, 136),
                   (720, 186)])
    p.add(shape(p, dunes, DUNE, SW, shade=ridge([(0, 190), (90, 156), (200, 168), (320, 150), (480, 150),
                                                    (600, 164), (720, 190)]), shade_col=dark(DUNE, 0.08)))
    # far saguaros on the dunes
    for x, g, h in ((190, 156, 26), (600, 150, 30), (330, 136, 20)):
        body = f"M{x - 3},{g} L{x - 3},{g - h + 3} Q{x},{g - h - 1} {x + 3},{g - h + 3} L{x + 3},{g} Z"
        arm = f"M{x - 3},{g - h * 0.45} Q{x - 9},{g - h * 0.45} {x - 9},{g - h * 0.7} L{x - 6},{g - h * 0.7} " \
              f"Q{x - 6},{g - h * 0.55} {x - 3},{g - h * 0.55} Z"
        p.add(shape(p, body + " " + arm, _mix(GRASS, "#2EC4B6", 0.45), 2.0))
    return p


def snowy_peaks():
    p = Svg(W, H)
    back = jagged([(-10, 150), (40, 110), (90, 60), (120, 78), (178, 14), (236, 70), (262, 58), (320, 104),
                   (360, 112), (410, 96), (450, 60), (486, 76), (560, 20), (620, 64), (650, 56), (700, 110),
                   (730, 150)])
    front = jagged([(-10, 170), (30, 150), (80, 118), (140, 140), (220, 112), (300, 138), (380, 130),
                    (460, 116), (520, 134), (600, 112), (680, 140), (730, 170)])
    p.add(shape(p, back, FAR_ROCK_BACK, SW, shade="M178,0 L236,70 L262,58 L320,104 L330,200 L200,200 Z "
                                                  "M560,0 L620,64 L650,56 L700,110 L720,200 L590,200 Z"))
    # snow caps on the high peaks: the top of the back range, with a wavy lower edge
    cid = p.clip(back)
    caps = poly_d([(60, 0), (660, 0), (660, 60), (630, 70), (610, 58), (590, 74), (566, 56), (540, 70), (520, 54),
                   (500, 68), (470, 52), (440, 80), (250, 80), (232, 62), (210, 76), (190, 56), (168, 72),
                   (148, 56), (126, 74), (100, 60), (80, 74), (60, 60)])
    shadow = poly_d([(178, 14), (236, 70), (200, 66), (186, 40)]) + " " + poly_d([(560, 20), (620, 64), (584, 62),
                                                                                   (568, 40)])
    p.add(f'<g clip-path="url(#{cid})">' + fill(caps, SNOW) + fill(shadow, SNOW_SHADE)
          + stroke(caps.replace(" Z", ""), dark(SNOW_SHADE, 0.1), 2.2) + f"</g>{outline(back, SW)}")
    p.add(shape(p, front, _mix(SNOW, SKY, 0.18), SW, shade=f"M0,{H - 24} H{W} V{H + 10} H0 Z",
                shade_col=SNOW_SHADE))
    # a few snowy firs on the near slopes
    for x, g, h in ((120, 138, 26), (140, 140, 20), (600, 114, 28), (622, 118, 22), (420, 124, 20)):
        tree = poly_d([(x, g - h), (x + h * 0.32, g), (x - h * 0.32, g)])
        p.add(shape(p, tree, _mix(GRASS, "#0F4D3A", 0.6), 2.0)
              + fill(poly_d([(x, g - h), (x + h * 0.14, g - h * 0.55), (x - h * 0.14, g - h * 0.55)]), SNOW))
    return p


def main():
    meadow_hills().write(GROUP, "tlo_dal_laka")
    desert_mesas().write(GROUP, "tlo_dal_pustynia")
    snowy_peaks().write(GROUP, "tlo_dal_snieg")


if __name__ == "__main__":
    main()
