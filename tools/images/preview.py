#!/usr/bin/env python3
"""Composes the front-end screens from the rasterised pictures, to check the art by eye.

Each screen is laid out as the scenes place it (positions, anchors, scales, rotations,
children in their parent's space, view units stretched over the visible view) in one
SVG that embeds the PNGs, then rasterised with rsvg-convert. Output goes to a folder
outside the project.

  preview.py [OUT_DIR]      default /tmp/front_preview
"""
import base64
import os
import pathlib
import struct
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
ASSETS = HERE.parent.parent / "assets"
SHEET_SRC = HERE / "src" / "sheet"
FONT = "Righteous, DejaVu Sans, sans-serif"

VIEWS = {"1136x640": (1136, 640), "2to1": (1280, 640), "4to3": (1136, 852)}

_frames_dir = None


def png_file(name):
    if (ASSETS / name).exists():
        return ASSETS / name
    return _frames_dir / name


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


class Node:
    """A sprite (or an empty node, or a label) with the engine's placement rules."""

    def __init__(self, image=None, pos=(0, 0), anchor=(0.5, 0.5), scale=1.0, rot=0.0,
                 size=None, opacity=1.0, text=None, font_size=0, color="#FFFFFF", width=None):
        self.image, self.pos, self.anchor, self.rot = image, pos, anchor, rot
        self.scale = scale if isinstance(scale, tuple) else (scale, scale)
        self.opacity, self.text, self.font_size, self.color = opacity, text, font_size, color
        self.width = width
        self.children = []
        if image:
            self.size = png_size(png_file(image))
        else:
            self.size = size or (0, 0)

    def add(self, *nodes):
        self.children.extend(nodes)
        return nodes[0] if len(nodes) == 1 else nodes

    def svg(self):
        w, h = self.size
        tf = (f"translate({self.pos[0]:.2f},{self.pos[1]:.2f}) rotate({-self.rot:.2f}) "
              f"scale({self.scale[0]:.3f},{self.scale[1]:.3f}) "
              f"translate({-self.anchor[0] * w:.2f},{-self.anchor[1] * h:.2f})")
        out = [f'<g transform="{tf}" opacity="{self.opacity}">']
        if self.image:
            data = base64.b64encode(png_file(self.image).read_bytes()).decode()
            out.append(f'<image x="0" y="0" width="{w}" height="{h}" '
                       f'transform="translate(0,{h}) scale(1,-1)" '
                       f'href="data:image/png;base64,{data}"/>')
        if self.text:
            lines = self.text.split("\n")
            lh = self.font_size * 1.2
            top = h / 2 + lh * (len(lines) - 1) / 2
            for i, t in enumerate(lines):
                y = top - i * lh
                out.append(f'<text x="{w / 2}" y="{-y + self.font_size * 0.35}" '
                           f'transform="scale(1,-1)" text-anchor="middle" font-family="{FONT}" '
                           f'font-size="{self.font_size}" fill="{self.color}">{t}</text>')
        out.extend(c.svg() for c in self.children)
        out.append("</g>")
        return "".join(out)


def wrap(text, size, width):
    """Greedy line wrap with an average glyph width, close enough for a preview."""
    per_line = max(1, int(width / (size * 0.52)))
    out = []
    for para in text.split("\n"):
        words, cur = para.split(" "), ""
        for word in words:
            if cur and len(cur) + 1 + len(word) > per_line:
                out.append(cur)
                cur = word
            else:
                cur = f"{cur} {word}".strip()
        out.append(cur)
    return "\n".join(out)


def label(text, pos, size, color="#FFFFFF", width=None):
    if width:
        text = wrap(text, size, width)
    n = text.count("\n") + 1
    return Node(pos=pos, size=(width or 0, n * size * 1.2), text=text, font_size=size, color=color)


class Screen:
    def __init__(self, view, background="#FFFFFF"):
        self.vw, self.vh = view
        self.gx = max(0.0, (self.vw - 1136) / 2)
        self.gy = max(0.0, (self.vh - 640) / 2)
        self.long = 35 if self.vw > 1136 + 35 else 0
        self.root = Node(size=(self.vw, self.vh))
        self.root.anchor = (0, 0)
        self.background = background

    def v(self, x, y):
        return (self.vw * x / 1136, self.vh * y / 640)

    def add(self, node):
        return self.root.add(node)

    def render(self, out):
        body = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.vw}" height="{self.vh}">'
                f'<rect width="100%" height="100%" fill="{self.background}"/>'
                f'<g transform="translate(0,{self.vh}) scale(1,-1)">{self.root.svg()}</g></svg>')
        with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
            f.write(body)
        subprocess.run(["rsvg-convert", "-o", str(out), f.name], check=True, env=font_env())
        pathlib.Path(f.name).unlink()


def font_env():
    """Lets rsvg-convert find the game's own font in assets/ (falls back to the system's)."""
    conf = pathlib.Path(tempfile.gettempdir()) / "front_preview_fonts.conf"
    if not conf.exists():
        conf.write_text('<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig>'
                        f'<include ignore_missing="yes">/etc/fonts/fonts.conf</include><dir>{ASSETS}</dir>'
                        '</fontconfig>')
    return dict(os.environ, FONTCONFIG_FILE=str(conf))


# ---------------------------------------------------------------- screens

def bezier(p0, c1, c2, p1, t):
    u = 1 - t
    return tuple(u ** 3 * a + 3 * u * u * t * b + 3 * u * t * t * c + t ** 3 * d
                 for a, b, c, d in zip(p0, c1, c2, p1))


def intro(view):
    sc = Screen(view)
    star = sc.add(Node("star.png", (sc.v(568, 400)[0], sc.v(568, 400)[1] - sc.gy)))
    names = ["anim_d.png", "anim_o.png", "anim_r.png", "anim_o.png", "anim_v.png", "anim_i.png",
             "anim_x.png"]
    widths = [png_size(png_file(n))[0] for n in names]
    xs = [0.0] * 7
    xs[6] = 232.888916
    for k in range(5, -1, -1):
        xs[k] = xs[k + 1] - 0.55 * (widths[k + 1] + widths[k])
    base = -273
    ball_size = png_size(png_file("anim_pilka.png"))
    b = ball_size[1]
    s = star.size[1]
    start = (-290.92590, 24.775574)
    L = [(x, base) for x in xs]
    hit = [(x, base + b * 0.2 * 0.5) for x in xs]
    paths = [
        (start, (start[0] + (L[0][0] - start[0]) * 0.7, L[0][1] + (start[1] - L[0][1]) * 1.5),
         (start[0] + (L[0][0] - start[0]) * 0.7, L[0][1] + (start[1] - L[0][1]) * 0.5), hit[0]),
        (hit[0], (L[0][0] + (L[6][0] - L[0][0]) * 0.4, s * 4), (L[0][0] + (L[6][0] - L[0][0]) * 0.8, s * 4),
         hit[6]),
        (hit[6], (L[6][0] + (L[1][0] - L[6][0]) * 0.4, s * 0.5), (L[6][0] + (L[1][0] - L[6][0]) * 0.8, s * 0.5),
         hit[1]),
        (hit[1], (L[1][0] + (L[5][0] - L[1][0]) * 0.4, s * -2), (L[1][0] + (L[5][0] - L[1][0]) * 0.8, s * -2),
         hit[5]),
    ]
    # the ball's trail, faint, to show the flight
    for p in paths:
        for i in range(1, 12):
            star.add(Node("anim_pilka.png", bezier(*p, i / 12), scale=0.2, opacity=0.25))
    h3 = png_size(png_file(names[2]))[1]
    star.add(Node("anim_pilka.png", (L[2][0], L[2][1] + h3 * 0.5 + b * 0.57), scale=0.9))
    for k, n in enumerate(names):
        star.add(Node(n, L[k], anchor=(0.5, 0)))
    return sc


def main_menu(view, popup=False, hint_on=None):
    sc = Screen(view)
    sc.add(Node("main_bg.png", sc.v(568, 320)))
    spots = [(842.568726, 463.361115), (275.953644, 174.933548), (713.715027, 197.12027)]
    rots = [5, -5, 2]
    for i, p in enumerate(spots):
        sc.add(Node(f"level_{i + 1}.png", sc.v(*p), rot=rots[i]))
        sc.add(Node("play.png", sc.v(*p), scale=0.75))
    sc.add(Node("puzzle.png", sc.v(386.033997, 494.081238), rot=-18))
    sc.add(Node("button_sound.png", sc.v(1081, 55)))
    parents = sc.add(Node("for_parents.png", (60, sc.v(0, 590)[1]), anchor=(0, 0.5)))
    body = sc.add(Node("pies_cialko.png", sc.v(940, -5), anchor=(1, 0), scale=0.45, rot=-4))
    w, h = body.size
    body.add(Node("pies_ogon.png", (0.6 * w, 0.3 * h), anchor=(0, 0), rot=20))
    body.add(Node("pies_tabliczka1.png", (0.5 * w, 0.8 * h), anchor=(0.5, 1)))
    face = body.add(Node("pies_mordka.png", (0.4780757904052734 * w, 1.2421890258789061 * h)))
    fw, fh = face.size
    face.add(Node("pies_oczy.png", (0.5170747756958007 * fw, 0.593167495727539 * fh)))
    hint = None
    if popup:
        sc.add(Shade(sc.vw, sc.vh, 50 / 255))
        panel = sc.add(Node("popup_v1.png", (568, 320)))
        panel.add(label("Would you like to\nrate us?", (264.5, 220), 36, "#000000"))
        yes = panel.add(Node("rate_yes2.png", (194.5, 110)))
        panel.add(Node("rate_no2.png", (334.5, 110)), Node("x_v1.png", (504, 286)))
        if hint_on == "yes":
            hs = png_size(png_file("hold for 2 sec.png"))
            hint = (yes.pos[0] - hs[0] / 2 + panel.pos[0] - panel.size[0] / 2,
                    yes.pos[1] + yes.size[1] * 0.7)
    if hint_on == "parents":
        hint = (parents.pos[0], parents.pos[1] - 2 * parents.size[1])
    if hint:
        gate(sc, hint, filled=3)
    return sc


class Shade(Node):
    def __init__(self, w, h, alpha):
        super().__init__(size=(w, h))
        self.alpha = alpha

    def svg(self):
        w, h = self.size
        return f'<rect width="{w}" height="{h}" fill="#000000" opacity="{self.alpha:.3f}"/>'


def gate(sc, pos, filled):
    hint = sc.add(Node("hold for 2 sec.png", pos, anchor=(0, 0)))
    for i in range(5):
        rim = hint.add(Node("czasomierz_obwodka.png", (30 + 25 * i, -10)))
        if i < filled:
            rim.add(Node("czasomierz_wypelnienie.png", (11.5, 12)))


def settings(view, sound_pct=8, music_pct=4, hint_on=True):
    sc = Screen(view)
    sc.add(Node("main_bg.png", sc.v(568, 320)))
    for (y, pct, icon) in ((450, sound_pct, "button_sound.png"), (350, music_pct, "suwaki_dzwiekow_2.png")):
        bar = sc.add(Node("suwaki_dzwiekow_1.png", sc.v(568, y)))
        bw, bh = bar.size
        bar.add(Node(icon, (-65, bh / 2)))
        bar.add(Node("galka_glosnosci.png", (bw * pct / 8, bh / 2), scale=0.6 + pct * 0.05))
    icons = [sc.add(Node(n, sc.v(x, 220))) for n, x in
             (("fb_icon.png", 378), ("rate_icon.png", 568), ("tweeter_icon.png", 758))]
    sc.add(Node("btn_home.png", (sc.v(40, 0)[0] + sc.long, sc.v(0, 40)[1])))
    if hint_on:
        ic = icons[1]
        gate(sc, (ic.pos[0] + ic.size[0] * 0.3, ic.pos[1] + ic.size[1] * 0.5), filled=2)
    return sc


PAGE_COLOURS = ["#4CB5B2", "#ED6D66", "#F6CF49"]

STORY = [("Dear Parent! Thank you for downloading our app :)", (568, 551), 32, "#F2B279", None),
         ("Kids love to play inside a real car and discover inside devices. Using their natural "
          "curiosity, intrigued by cause-and-effect phenomena they are actually learning :)",
          (568, 451), 29, "#FFFFFF", 1100),
         ("In our app we connect the driving experience with a role play of a driver, who cares for "
          "his/her vehicle. There are no levels or limits and a lot to discover, enjoy!",
          (568, 351), 26, "#FFFFFF", 1100)]
HOWTO = ("Let’s start the adventure by choosing to drive! Grab the car keys and go for a Test Ride. "
         "Start the engine and put the pedal to the metal to have a lot of fun while driving. You can "
         "turn the lights on, use the indicators, honk the horn, open the windows and more - just like a "
         "real driver! There is a lot to discover and learn. \n\nPlaying this game our little driver "
         "needs to take care of his/her car. Let’s take a look under the hood and fill up all the "
         "liquids needed to have a smooth ride, and then let’s go to the car wash and give the car a "
         "good valet:)! \n\nBe sure to listen to the stories created in your child's imagination "
         "during his/her play!\n\nIf you like our game please rate us :)")


def row(names, centre, pad=50):
    sizes = [png_size(png_file(n)) for n in names]
    total = sum(w for w, _ in sizes) + pad * (len(names) - 1)
    x = centre[0] - total / 2
    out = []
    for n, (w, _) in zip(names, sizes):
        out.append(Node(n, (x + w / 2, centre[1])))
        x += w + pad
    return out


def parents(view, page):
    sc = Screen(view, PAGE_COLOURS[page - 1])
    sc.add(Shade(sc.vw, sc.vh, 10 / 255))
    p = sc.add(Node(pos=(sc.gx, sc.gy), size=(1136, 640), anchor=(0, 0)))
    if page == 1:
        for text, pos, size, col, width in STORY:
            p.add(label(text, pos, size, col, width))
        for n in row(["parents_fb.png", "parents_twitter.png", "parents_insta.png"], (568, 160)):
            p.add(n)
    elif page == 2:
        p.add(label("Playing Tiny Road Buddy.", (568, 551), 32, "#7FBCC3"))
        p.add(label(HOWTO, (568, 320), 26, "#FFFFFF", 1100))
        p.add(Node("rateus1.png", (1017, 49)))
    else:
        p.add(label("Natural kids, curiosity matters. Let’s develop it the right way!", (568, 551), 32,
                    "#32759C"))
        for n in row([f"moreapps_icon{i}.png" for i in range(1, 5)], (568, 320)):
            p.add(n)
    for name, x, text in (("parents1.png", 568, "Story"), ("parents2.png", 947, "How to play"),
                          ("parents3.png", 189, "Our other games")):
        t = sc.add(Node(name, sc.v(x, 611)))
        t.add(label(text, (t.size[0] / 2, t.size[1] / 2), 36))
    sc.add(Node("popup_close.png", (sc.v(40, 0)[0] + sc.long, sc.v(0, 40)[1])))
    return sc


def main(args):
    global _frames_dir
    out = pathlib.Path(args[0] if args else "/tmp/front_preview")
    out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        _frames_dir = pathlib.Path(tmp)
        for svg in SHEET_SRC.glob("*.svg"):
            subprocess.run(["rsvg-convert", "-o", str(_frames_dir / (svg.stem + ".png")), str(svg)],
                           check=True)
        for tag, view in VIEWS.items():
            screens = {"intro": intro(view), "menu": main_menu(view),
                       "menu_gate": main_menu(view, hint_on="parents"),
                       "menu_popup": main_menu(view, popup=True, hint_on="yes"),
                       "settings": settings(view), "parents1": parents(view, 1),
                       "parents2": parents(view, 2), "parents3": parents(view, 3)}
            for name, sc in screens.items():
                sc.render(out / f"{name}_{tag}.png")
    print(f"preview.py: screens in {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
