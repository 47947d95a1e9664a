#!/usr/bin/env python3
"""Seeded random input for the headless runner: writes one script of about LINES lines that
taps, drags, holds, presses two and three fingers at once, presses the back key and waits (now
and then for long) across every scene, then ends with a probe: every finger lifts, the back
key leads to the menu, an open rate popup is closed, and the sound button must open the
settings. Prints the script's length in seconds of game time.

    random_input.py SEED LINES OUT.txt
"""
import random
import sys

# Places worth touching on a 1136 x 640 window (pixels, origin top-left): the menu's buttons
# and signs, the home buttons, the parents' tabs and items, the settings' sliders and links,
# the drive's cockpit.
HOT = [
    (1081, 585), (130, 50), (842, 177), (276, 465), (714, 443), (860, 560), (40, 600), (568, 20),
    (947, 20), (189, 20), (568, 190), (568, 290), (378, 420), (568, 420), (758, 420), (450, 400),
    (680, 400), (1017, 591), (220, 320), (560, 320), (330, 500), (560, 470), (800, 520), (950, 420),
    (100, 420), (1040, 320), (700, 60),
]
# The buttons behind the hold gate: the parents' button and the settings' three links.
GATES = [(135, 50), (378, 420), (568, 420), (758, 420)]
INTRO = 6.0  # seconds before the menu takes touches


def point(rng):
    if rng.random() < 0.7:
        x, y = rng.choice(HOT)
        return x + rng.randint(-30, 30), y + rng.randint(-30, 30)
    return rng.randint(-40, 1180), rng.randint(-40, 680)


def generate(seed, lines):
    rng = random.Random(seed)
    out = [f"# random input, seed {seed}", f"wait {INTRO}"]
    seconds = INTRO
    down = set()

    def wait(s):
        nonlocal seconds
        out.append(f"wait {s:g}")
        seconds += round(s * 60) / 60

    while len(out) < lines:
        r = rng.random()
        if r < 0.25:  # a tap
            out.append("tap %d %d" % point(rng))
            seconds += 1 / 60
        elif r < 0.35:  # two presses in one frame, the pattern that once left the game deaf
            for _ in range(2):
                out.append("down %d %d" % point(rng))
                out.append("up")
        elif r < 0.47:  # a drag
            out.append("down %d %d" % point(rng))
            for _ in range(rng.randint(1, 5)):
                wait(1 / 60)
                out.append("move %d %d" % point(rng))
            out.append("up")
        elif r < 0.60:  # a batch of fingers: down together, moved, lifted in any order
            fingers = rng.sample(range(10), rng.randint(2, 3))
            for f in fingers:
                out += [f"finger {f}", "down %d %d" % point(rng)]
                down.add(f)
            wait(rng.choice([0, 1 / 60, 0.1, 0.5]))
            rng.shuffle(fingers)
            for f in fingers:
                out.append(f"finger {f}")
                if rng.random() < 0.5:
                    out.append("move %d %d" % point(rng))
                out.append("up")
                down.discard(f)
            out.append("finger 0")
        elif r < 0.66:  # a hold on a button, long enough for a gate (often one with a gate)
            x, y = rng.choice(GATES) if rng.random() < 0.5 else rng.choice(HOT)
            out.append("down %d %d" % (x + rng.randint(-15, 15), y + rng.randint(-15, 15)))
            wait(rng.choice([0.5, 0.95, 1.2]))
            out.append("up")
        elif r < 0.73:
            out.append("key back")
        elif r < 0.995:
            wait(rng.choice([0, 0, 1 / 60, 2 / 60, 0.05, 0.1, 0.2, 0.45]))
        else:  # a long wait: timers run out, the drive's world moves on
            wait(rng.choice([2, 3, 5]))
    # The probe.
    for f in sorted(down):
        out += [f"finger {f}", "up"]
    out.append("finger 0")
    wait(3)
    for _ in range(2):
        out.append("key back")
        wait(1.5)
    out.append("tap @rate_no2.png")
    wait(1)
    probe = seconds
    out.append("tap @button_sound.png")
    wait(1)
    return out, probe


if __name__ == "__main__":
    seed, lines, path = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    script, probe = generate(seed, lines)
    with open(path, "w") as f:
        f.write("\n".join(script) + "\n")
    print(f"{probe:.4f}")
