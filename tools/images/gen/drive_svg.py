"""Small SVG helpers shared by the drive pictures (cockpit, controls, road).

Drawings are written in SVG's own coordinates (y down). Stroke widths are given in
image pixels; the cockpit is shown at 0.9 of its pixel size, so 4.5 px here is about
4 px on the 1136 x 640 screen.
"""
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))

import palette as P  # noqa: E402

OUT = HERE.parent / "src" / "drive"

SW = 4.5        # main outline
SW_MID = 3.5    # medium parts
SW_THIN = 2.5   # small parts

mix = P._mix
light = P.light
dark = P.dark
OL = P.OUTLINE

# Calm cabin colours, all mixed from the palette.
DASH = mix(mix(OL, P.SKY, 0.4), P.CREAM, 0.2)      # dashboard face
DASH_TOP = dark(DASH, 0.3)                          # the dashboard's upper shelf
TRIM = mix(OL, P.CREAM, 0.62)                       # headliner, pillars
TRIM_D = dark(TRIM, 0.18)
DOOR = mix(mix(OL, P.PURPLE, 0.45), P.CREAM, 0.25)  # door trim
FLOOR = mix(OL, P.SKY, 0.12)
BODY = P.RED                                        # the toy car's paint
GLASS = "#DDF3FF"
BLACKISH = mix(OL, "#000000", 0.2)


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{fmt(v)}"')
    return " ".join(out)


def style(fill="none", stroke=OL, sw=SW, opacity=None, extra=None):
    d = dict(fill=fill, stroke=stroke if sw else "none", stroke_width=sw if sw else None,
             stroke_linejoin="round", stroke_linecap="round", opacity=opacity)
    if extra:
        d.update(extra)
    return d


def rect(x, y, w, h, r=0, fill="none", stroke=OL, sw=SW, opacity=None, **kw):
    return f'<rect {attrs(x=x, y=y, width=w, height=h, rx=r, ry=r, **style(fill, stroke, sw, opacity), **kw)}/>'


def circle(cx, cy, r, fill="none", stroke=OL, sw=SW, opacity=None, **kw):
    return f'<circle {attrs(cx=cx, cy=cy, r=r, **style(fill, stroke, sw, opacity), **kw)}/>'


def ellipse(cx, cy, rx, ry, fill="none", stroke=OL, sw=SW, opacity=None, **kw):
    return f'<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, **style(fill, stroke, sw, opacity), **kw)}/>'


def path(d, fill="none", stroke=OL, sw=SW, opacity=None, **kw):
    return f'<path {attrs(d=d, **style(fill, stroke, sw, opacity), **kw)}/>'


def line(x1, y1, x2, y2, stroke=OL, sw=SW, opacity=None, **kw):
    return f'<line {attrs(x1=x1, y1=y1, x2=x2, y2=y2, **style("none", stroke, sw, opacity), **kw)}/>'


def poly(points, fill="none", stroke=OL, sw=SW, opacity=None, closed=True, **kw):
    d = "M" + " L".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points) + (" Z" if closed else "")
    return path(d, fill, stroke, sw, opacity, **kw)


def rounded_poly(points, r, fill="none", stroke=OL, sw=SW, opacity=None, **kw):
    """A closed polygon with every corner rounded by radius r (quadratic corners)."""
    n = len(points)
    segs = []
    for i in range(n):
        p0 = points[i - 1]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        a = _toward(p1, p0, r)
        b = _toward(p1, p2, r)
        segs.append((a, p1, b))
    d = f"M{fmt(float(segs[0][2][0]))},{fmt(float(segs[0][2][1]))}"
    for a, c, b in segs[1:] + segs[:1]:
        d += f" L{fmt(float(a[0]))},{fmt(float(a[1]))} Q{fmt(float(c[0]))},{fmt(float(c[1]))} {fmt(float(b[0]))},{fmt(float(b[1]))}"
    return path(d + " Z", fill, stroke, sw, opacity, **kw)


def rounded_poly_d(points, r):
    n = len(points)
    segs = []
    for i in range(n):
        a = _toward(points[i], points[i - 1], r)
        b = _toward(points[i], points[(i + 1) % n], r)
        segs.append((a, points[i], b))
    d = f"M{fmt(float(segs[0][2][0]))},{fmt(float(segs[0][2][1]))}"
    for a, c, b in segs[1:] + segs[:1]:
        d += f" L{fmt(float(a[0]))},{fmt(float(a[1]))} Q{fmt(float(c[0]))},{fmt(float(c[1]))} {fmt(float(b[0]))},{fmt(float(b[1]))}"
    return d + " Z"


def _toward(p, q, r):
    dx, dy = q[0] - p[0], q[1] - p[1]
    length = (dx * dx + dy * dy) ** 0.5 or 1.0
    t = min(r, length / 2) / length
    return (p[0] + dx * t, p[1] + dy * t)


def group(body, transform=None, opacity=None, clip=None):
    a = attrs(transform=transform, opacity=opacity)
    if clip:
        a += f' clip-path="url(#{clip})"'
    return f"<g {a}>{''.join(body) if isinstance(body, (list, tuple)) else body}</g>"


def clip_path(cid, shape):
    return f'<clipPath id="{cid}">{shape}</clipPath>'


def doc(w, h, body, defs=""):
    inner = "".join(body) if isinstance(body, (list, tuple)) else body
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{d}{inner}</svg>\n')


def write(name, svg_text):
    OUT.mkdir(parents=True, exist_ok=True)
    (OUT / (name[:-4] + ".svg" if name.endswith(".png") else name)).write_text(svg_text)
