"""Window pixels of design points, by the game's own screen adaptation (the 1136 x 640 frame
centred in the window, whole, at one scale).

Usage: design_px.py W H X,Y ...   prints one "x,y" a point, space-separated."""
import sys


def main(argv):
    w, h = float(argv[0]), float(argv[1])
    if 1136 / 640 >= w / h:
        scale, ox, oy = w / 1136, 0, (h / (w / 1136) - 640) / 2
    else:
        scale, ox, oy = h / 640, (w / (h / 640) - 1136) / 2, 0
    out = []
    for point in argv[2:]:
        x, y = (float(v) for v in point.split(","))
        out.append(f"{round((x + ox) * scale)},{round(h - (y + oy) * scale)}")
    print(" ".join(out))


if __name__ == "__main__":
    main(sys.argv[1:])
