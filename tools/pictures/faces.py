#!/usr/bin/env python3
"""Draws the face sheets of every expression set and points the sets at them.

An expression set (resources/Data/Expressions/{Eyes,Lips}/<name>.json) lists one sheet per
expression state with its columns and rows. For each entry this draws a sheet of that many cells
(row 0 at the top, cells left to right), writes it to
resources/Textures/Expressions/<Eyes|Lips>/<name>/<State>.png and sets the entry's
"expressionSpritesheet" to it. The sheets draw the whole eye, iris included (coloured with the
cosmetic's own colour code from the game data), so each entry also gets "pupilMask", a black mask
that keeps the pupil layer out. Run from the repository root:

    python3 tools/pictures/faces.py
"""
import json
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw import INK, WHITE, ROOT, svg  # noqa: E402

SETS = os.path.join(ROOT, "resources", "Data", "Expressions")
TEXTURES = os.path.join(ROOT, "resources", "Textures")
MASK = "Textures/Expressions/PupilMaskNone"
EYE_CELL = (128, 48)  # the eye strip of the body: two eyes side by side
LIP_CELL = (128, 56)
MOUTH_DARK = "#5a1a2a"
TONGUE = "#e8707a"
GHOST_GLOW = "#bfe6ff"


def stroke(width):
    return 'stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"' % (INK, width)


# ---- eyes: one cell, drawn in a 128 x 48 box -------------------------------------------------

EYE_X = (36, 92)
EYE_Y = 24


def open_eye(n, cx, iris, lid=0.0, slant=0.0, ry=18, iris_r=10, look=(0, 0)):
    """An open eye; `lid` closes it from the top (0 open, 1 shut); `slant` tilts the lid line
    (positive: lower towards the nose)."""
    rx = 16
    cy = EYE_Y
    side = -1 if cx < 64 else 1  # the nose is between the eyes
    top = cy - ry + lid * 2 * ry
    inner, outer = top + slant * 10, top - slant * 10
    left, right = (outer, inner) if side < 0 else (inner, outer)
    cid = "e%d%d" % (n, cx)
    clip = ('<clipPath id="%s"><path d="M%g %g L%g %g L%g %g L%g %g Z"/></clipPath>'
            % (cid, cx - rx - 6, left, cx + rx + 6, right, cx + rx + 6, cy + ry + 6, cx - rx - 6, cy + ry + 6))
    eye = ('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"/>' % (cx, cy, rx, ry, WHITE)
           + '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (cx + look[0], cy + 2 + look[1], iris_r, iris)
           + '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (cx + look[0], cy + 2 + look[1], iris_r * 0.5, INK)
           + '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (cx + look[0] + 3, cy - 2 + look[1], 2.5, WHITE)
           + '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="none" %s/>' % (cx, cy, rx, ry, stroke(4)))
    out = '<defs>%s</defs><g clip-path="url(#%s)">%s</g>' % (clip, cid, eye)
    if lid > 0 or slant != 0:
        # The lid's edge across the eye.
        half = math.sqrt(max(0.0, 1 - ((top - cy) / ry) ** 2)) * rx if abs(top - cy) < ry else 0
        reach = max(half, rx * 0.7)
        y_at = lambda x: left + (right - left) * (x - (cx - rx - 6)) / (2 * rx + 12)
        out += '<path d="M%g %g L%g %g" %s/>' % (cx - reach, y_at(cx - reach), cx + reach, y_at(cx + reach), stroke(5))
    return out


def shut_eye(cx, curve=4.0, dy=0.0):
    return '<path d="M%g %g Q%g %g %g %g" fill="none" %s/>' % (cx - 15, EYE_Y + dy, cx, EYE_Y + dy + curve, cx + 15, EYE_Y + dy, stroke(5))


def happy_eye(cx, dy=0.0, height=12):
    return '<path d="M%g %g Q%g %g %g %g" fill="none" %s/>' % (cx - 15, EYE_Y + 6 + dy, cx, EYE_Y + 6 + dy - 2 * height, cx + 15, EYE_Y + 6 + dy, stroke(5))


def cross_eye(cx):
    return '<path d="M%g %g L%g %g M%g %g L%g %g" %s/>' % (cx - 11, EYE_Y - 11, cx + 11, EYE_Y + 11, cx + 11, EYE_Y - 11, cx - 11, EYE_Y + 11, stroke(6))


def ghost_eye(cx, dy):
    return ('<ellipse cx="%g" cy="%g" rx="15" ry="19" fill="%s" opacity="0.7"/>' % (cx, EYE_Y + dy, GHOST_GLOW)
            + '<ellipse cx="%g" cy="%g" rx="11" ry="15" fill="%s"/>' % (cx, EYE_Y + dy, INK)
            + '<circle cx="%g" cy="%g" r="3" fill="%s"/>' % (cx + 4, EYE_Y + dy - 6, WHITE))


def eyes_cell(state, i, n, iris):
    """Cell i of n of an eye sheet. One-shot sheets ease in on their first cell and hold the look
    on the last, where a pass that has no follow-up leaves the face."""
    t = i / max(1, n - 1)
    bob = math.sin(t * math.pi * 2) * 1.5
    onset = 0.5 if i == 0 else 1.0
    both = lambda f: "".join(f(cx) for cx in EYE_X)
    if state == "Blink":
        lid = [0.55, 1.0, 1.0, 0.55][i] if n == 4 else math.sin((i + 0.5) / n * math.pi)
        return both(lambda cx: shut_eye(cx) if lid >= 1 else open_eye(i, cx, iris, lid=lid))
    if state == "Neutral":
        look = (2, 0) if i in (5, 6) else (0, 0)
        return both(lambda cx: open_eye(i, cx, iris, look=look))
    if state == "Happy":
        return both(lambda cx: open_eye(i, cx, iris, lid=0.5) if i == 0 else happy_eye(cx, bob))
    if state == "Laughing":
        return both(lambda cx: happy_eye(cx, -2 if i % 2 else 2, 10))
    if state == "Angry":
        return both(lambda cx: open_eye(i, cx, iris, lid=0.35 * onset, slant=0.9 * onset, look=(0, 1)))
    if state == "Sad":
        return both(lambda cx: open_eye(i, cx, iris, lid=0.3 * onset, slant=-0.9 * onset, look=(0, 4)))
    if state == "Scared":
        shake = (-1.5 if i % 2 else 1.5) if i else 0
        return both(lambda cx: open_eye(i, cx + shake, iris, ry=20, iris_r=7 if i else 9))
    if state == "Surprised":
        return both(lambda cx: open_eye(i, cx, iris, ry=18 + 3 * onset, iris_r=10 - 3 * onset))
    if state == "Dead":
        return both(cross_eye)
    if state == "Ghost":
        return both(lambda cx: ghost_eye(cx, bob))
    raise ValueError(state)


# ---- mouth: one cell, drawn in a 128 x 56 box -----------------------------------------------

def open_mouth(width, depth, top=24, teeth=True, tongue=True):
    x0, x1 = 64 - width / 2, 64 + width / 2
    shape = 'M%g %g Q64 %g %g %g Z' % (x0, top, top + depth * 2, x1, top)
    cid = "m%d%d" % (width, depth)
    out = '<defs><clipPath id="%s"><path d="%s"/></clipPath></defs>' % (cid, shape)
    out += '<path d="%s" fill="%s"/>' % (shape, MOUTH_DARK)
    inner = ""
    if teeth:
        inner += '<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (x0, top - 2, width, 6, WHITE)
    if tongue:
        inner += '<ellipse cx="64" cy="%g" rx="%g" ry="%g" fill="%s"/>' % (top + depth, width * 0.22, depth * 0.45, TONGUE)
    out += '<g clip-path="url(#%s)">%s</g>' % (cid, inner)
    return out + '<path d="%s" fill="none" %s/>' % (shape, stroke(4))


# On the body the cell shrinks to about 10 x 5 pixels, sampled texel by texel: every mouth keeps
# a core at least a fifth of the cell tall (LIP_CORE texels) so that some row of the face meets it.
LIP_CORE = 14


def lips_line(curve, width=48, lip="#C2185B", dy=0.0):
    """A closed mouth: a full lip lens along a line bent by `curve` (positive smiles)."""
    x0, x1, y = 64 - width / 2, 64 + width / 2, 28 + dy
    return ('<path d="M%g %g Q64 %g %g %g Q64 %g %g %g Z" fill="%s" %s/>'
            % (x0, y, y + curve - LIP_CORE, x1, y, y + curve + LIP_CORE, x0, y, lip, stroke(4))
            + '<path d="M%g %g Q64 %g %g %g" fill="none" %s/>' % (x0 + 2, y, y + curve, x1 - 2, y, stroke(3)))


def o_mouth(rx, ry, dy=0.0):
    return ('<ellipse cx="64" cy="%g" rx="%g" ry="%g" fill="%s" %s/>' % (28 + dy, rx, ry, MOUTH_DARK, stroke(4))
            + '<ellipse cx="64" cy="%g" rx="%g" ry="%g" fill="%s"/>' % (28 + dy + ry * 0.45, rx * 0.55, ry * 0.35, TONGUE))


def wavy(amplitude, dy=0.0):
    pts = " ".join("%g %g" % (40 + k * 6, 30 + dy + (amplitude if k % 2 else -amplitude)) for k in range(9))
    return '<polyline points="%s" fill="none" %s/>' % (pts, stroke(LIP_CORE - 2 * amplitude + 4))


def lips_cell(state, i, n, lip):
    t = i / max(1, n - 1)
    bob = math.sin(t * math.pi * 2)
    first = i == 0
    if state == "Neutral":
        return lips_line(4, lip=lip)
    if state == "Happy":
        return lips_line(8, lip=lip) if first else open_mouth(52, 13 + bob)
    if state == "Laughing":
        return open_mouth(56, 16 if i % 2 else 10, top=20)
    if state == "Angry":
        return lips_line(-6, width=40, lip=lip) if first else open_mouth(44, LIP_CORE - 3 + bob, top=22, tongue=False)
    if state == "Sad":
        return lips_line(-8 if not first else -3, width=38, lip=lip, dy=bob)
    if state == "Scared":
        return wavy(3 if i % 2 else 4, 0)
    if state == "Surprised":
        return o_mouth(10, 10) if first else o_mouth(13, 16 + bob)
    if state == "Dead":
        return wavy(2) + '<ellipse cx="74" cy="38" rx="7" ry="9" fill="%s" %s/>' % (TONGUE, stroke(3))
    if state == "Ghost":
        return o_mouth(12 + bob * 2, 16 + bob * 3, dy=bob)
    raise ValueError(state)


# ---- sheets and sets ------------------------------------------------------------------------

def sheet(cell, columns, rows, draw):
    w, h = cell
    body = ""
    for index in range(columns * rows):
        col, row = index % columns, index // columns
        body += '<g transform="translate(%d %d)">%s</g>' % (col * w, row * h, draw(index, columns * rows))
    return svg(body, w * columns, h * rows)


def colour_codes():
    with open(os.path.join(ROOT, "resources", "Data", "Moltrane-data", "game.json")) as f:
        data = json.load(f)
    return {c["internalName"]: c["variation"][0]["code"] for c in data["cosmetics"] if c.get("variation")}


def rasterise(tmp, path, text):
    svg_path = os.path.join(tmp, path.replace("/", "_") + ".svg")
    png_path = os.path.join(ROOT, "resources", path + ".png")
    os.makedirs(os.path.dirname(png_path), exist_ok=True)
    with open(svg_path, "w") as f:
        f.write(text + "\n")
    subprocess.run(["rsvg-convert", "-o", png_path, svg_path], check=True)


def main():
    codes = colour_codes()
    count = 0
    with tempfile.TemporaryDirectory() as tmp:
        rasterise(tmp, MASK, svg('<rect width="4" height="4" fill="#000000"/>', 4, 4))
        for folder, cell, draw_cell, fallback in (("Eyes", EYE_CELL, eyes_cell, "#4E342E"),
                                                  ("Lips", LIP_CELL, lips_cell, "#C2185B")):
            for file in sorted(os.listdir(os.path.join(SETS, folder))):
                if not file.endswith(".json"):
                    continue
                name = file[:-5]
                colour = codes.get(name, fallback)
                path = os.path.join(SETS, folder, file)
                with open(path) as f:
                    doc = json.load(f)
                for entry in doc["expressionData"]:
                    state = entry["expressionState"]
                    columns, rows = entry.get("spritesheetColumns", 1), entry.get("spritesheetRows", 1)
                    target = "Textures/Expressions/%s/%s/%s" % (folder, name, state)
                    rasterise(tmp, target, sheet(cell, columns, rows,
                                                 lambda i, n, s=state: draw_cell(s, i, n, colour)))
                    entry["expressionSpritesheet"] = target
                    entry["pupilMask"] = MASK
                    count += 1
                with open(path, "w") as f:
                    json.dump(doc, f, indent=1)
                    f.write("\n")
    print("%d sheets" % count)


if __name__ == "__main__":
    main()
