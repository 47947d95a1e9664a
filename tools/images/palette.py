"""One palette for every picture of the game. SVG generators import these names."""

SKY = "#6EC6FF"
GRASS = "#7ED957"
ROAD = "#5B5F6B"
SUN = "#FFD23F"
RED = "#FF5A5F"
ORANGE = "#FF9F1C"
TEAL = "#2EC4B6"
PURPLE = "#9B5DE5"
CREAM = "#FFF4E0"
OUTLINE = "#2B2D42"

# Outline width at the size the object is drawn at 1136 x 640 (thinner for small parts).
STROKE = 4
STROKE_THIN = 2.5


def _mix(a, b, t):
    a = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(a, b))


def light(color, t=0.35):
    """The one lighter highlight of a fill."""
    return _mix(color, "#FFFFFF", t)


def dark(color, t=0.25):
    """The one darker shade of a fill."""
    return _mix(color, "#000000", t)


def night(color, t=0.55):
    """The same fill seen at night: darker and bluer."""
    return _mix(_mix(color, "#1B2350", t), "#000000", 0.15)


def snow(color, t=0.8):
    """The same fill under snow."""
    return _mix(color, "#F4F8FF", t)
