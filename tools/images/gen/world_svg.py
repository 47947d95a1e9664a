#!/usr/bin/env python3
"""Small SVG drawing helpers shared by the landscape, road-event and weather generators.

Run on its own it writes nothing; world.py, events.py and weather.py import it.
Every shape is a filled path with one darker shade and one lighter highlight clipped
to it, and the dark outline drawn last on top, so silhouettes stay bold when the game
scales a picture down to a few pixels or tints it dark at night.
"""
import itertools
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))

from palette import OUTLINE, dark, light  # noqa: E402

SRC = HERE.parent / "src"
WHITE = "#FFFFFF"
SNOW = "#F4F8FF"
SNOW_SHADE = "#C9D6EE"

_ids = itertools.count(1)


class Svg:
    """One picture: a canvas size, its <defs> and its body, written out as a file."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        # What of the drawing the picture shows (x from, x to) and at what size.
        self.view_x = (0, w)
        self.zoom = 1.0
        # Height against width: a drawing shown taller than it was drawn (1: as drawn).
        self.stretch = 1.0

    def resize(self, zoom, view_x=None, stretch=1.0):
        """Rasterise the drawing `zoom` times its drawn size, showing only the columns
        view_x (so a narrow drawing loses its empty sides), and `stretch` times taller
        again (a tall plant drawn a little taller, not wider). Snow pictures that lie on a
        drawing are resized alike, so they still line up."""
        self.zoom = zoom
        self.stretch = stretch
        if view_x is not None:
            self.view_x = view_x
        return self

    def add(self, *parts):
        self.body.extend(parts)
        return self

    def clip(self, d):
        cid = f"c{next(_ids)}"
        self.defs.append(f'<clipPath id="{cid}"><path d="{d}"/></clipPath>')
        return cid

    def text(self):
        x0, x1 = self.view_x
        width, height = round((x1 - x0) * self.zoom), round(self.h * self.zoom * self.stretch)
        aspect = ' preserveAspectRatio="none"' if self.stretch != 1.0 else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
                f'viewBox="{x0} 0 {x1 - x0} {self.h}"{aspect}>\n<defs>{"".join(self.defs)}</defs>\n'
                f'<g stroke-linejoin="round" stroke-linecap="round">\n'
                + "\n".join(self.body) + "\n</g>\n</svg>\n")

    def write(self, group, name):
        out = SRC / group / f"{name}.svg"
        out.parent.mkdir(parents=True, exist_ok=True)
        out.write_text(self.text())
        return out


def fill(d, col, extra=""):
    return f'<path d="{d}" fill="{col}" stroke="none" {extra}/>'


def outline(d, sw, col=OUTLINE):
    return f'<path d="{d}" fill="none" stroke="{col}" stroke-width="{sw:.2f}"/>'


def stroke(d, col, sw, extra=""):
    return f'<path d="{d}" fill="none" stroke="{col}" stroke-width="{sw:.2f}" {extra}/>'


def shape(pic, d, col, sw, shade=None, high=None, shade_col=None, high_col=None):
    """A filled outline with its shade and highlight paths clipped inside it."""
    parts = [fill(d, col)]
    if shade or high:
        cid = pic.clip(d)
        inner = ""
        if shade:
            inner += fill(shade, shade_col or dark(col))
        if high:
            inner += fill(high, high_col or light(col))
        parts.append(f'<g clip-path="url(#{cid})">{inner}</g>')
    if sw:
        parts.append(outline(d, sw))
    return "".join(parts)


def circle_d(cx, cy, r):
    return (f"M{cx - r:.2f},{cy:.2f} A{r:.2f},{r:.2f} 0 1 0 {cx + r:.2f},{cy:.2f} "
            f"A{r:.2f},{r:.2f} 0 1 0 {cx - r:.2f},{cy:.2f} Z")


def ellipse_d(cx, cy, rx, ry):
    return (f"M{cx - rx:.2f},{cy:.2f} A{rx:.2f},{ry:.2f} 0 1 0 {cx + rx:.2f},{cy:.2f} "
            f"A{rx:.2f},{ry:.2f} 0 1 0 {cx - rx:.2f},{cy:.2f} Z")


def rect_d(x, y, w, h, r=0):
    r = min(r, w / 2, h / 2)
    if r <= 0:
        return f"M{x:.2f},{y:.2f} h{w:.2f} v{h:.2f} h{-w:.2f} Z"
    return (f"M{x + r:.2f},{y:.2f} H{x + w - r:.2f} Q{x + w:.2f},{y:.2f} {x + w:.2f},{y + r:.2f} "
            f"V{y + h - r:.2f} Q{x + w:.2f},{y + h:.2f} {x + w - r:.2f},{y + h:.2f} "
            f"H{x + r:.2f} Q{x:.2f},{y + h:.2f} {x:.2f},{y + h - r:.2f} "
            f"V{y + r:.2f} Q{x:.2f},{y:.2f} {x + r:.2f},{y:.2f} Z")


def poly_d(points, closed=True):
    d = "M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in points)
    return d + (" Z" if closed else "")


def round_poly_d(points, r):
    """A closed polygon with every corner rounded by about r."""
    n = len(points)
    out = []
    for i in range(n):
        px, py = points[i - 1]
        x, y = points[i]
        nx, ny = points[(i + 1) % n]

        def towards(ax, ay, bx, by, dist):
            dx, dy = bx - ax, by - ay
            length = max((dx * dx + dy * dy) ** 0.5, 1e-6)
            t = min(dist / length, 0.5)
            return ax + dx * t, ay + dy * t
        a = towards(x, y, px, py, r)
        b = towards(x, y, nx, ny, r)
        out.append((a, (x, y), b))
    d = f"M{out[0][0][0]:.2f},{out[0][0][1]:.2f}"
    for i, (a, c, b) in enumerate(out):
        if i:
            d += f" L{a[0]:.2f},{a[1]:.2f}"
        d += f" Q{c[0]:.2f},{c[1]:.2f} {b[0]:.2f},{b[1]:.2f}"
    return d + " Z"


def blob_d(circles):
    """Union outline of a row of overlapping circles, as one path (for crowns, clouds, bushes).

    The circles are drawn as separate subpaths with nonzero fill; the outline is drawn
    by stroking each circle below the union fill (see blob)."""
    return " ".join(circle_d(*c) for c in circles)


def blob(pic, circles, col, sw, shade_dy=0.0, high=None, shade_col=None, high_col=None,
         extra=()):
    """Overlapping circles (and extra paths) read as one soft shape: the outline first at
    twice the width, so only its outer half shows, then the fill, the shade and the
    highlight over it."""
    d = " ".join([blob_d(circles), *extra])
    parts = [stroke(d, OUTLINE, sw * 2), fill(d, col)]
    cid = pic.clip(d)
    inner = ""
    if shade_dy:
        # the shade is a crescent on the lower side of every circle: the whole shape in
        # the shade colour, then the circles again in the fill, moved up
        inner += fill(d, shade_col or dark(col))
        moved = " ".join(circle_d(x - shade_dy * 0.4, y - shade_dy, r) for x, y, r in circles)
        inner += fill(moved, col)
    if high:
        inner += fill(blob_d(high), high_col or light(col))
    parts.append(f'<g clip-path="url(#{cid})">{inner}</g>')
    return "".join(parts)


if __name__ == "__main__":
    pass
