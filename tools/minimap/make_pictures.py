#!/usr/bin/env python3
"""Draws the minimap pictures of the packaged maps from their layout documents.

For every map of the game data it writes resources/Textures/Minimap/<id>/minimap_crew.png,
minimap_turncloak.png and minimap_admin.png: rooms as light floors and walls, obstacles and
doors as dark lines, placed with the map's minimap areas exactly as the minimap places its
icons (the picture is stretched over the 1200 x 800 minimap, its centre at local (0, 0)).
Run from the repository root after changing a layout.
"""
import json
import math
import os
import struct
import zlib

WIDTH, HEIGHT = 1200, 800
OFF_MAP_ROOMS = ("lobby", "meeting")
LOOKS = {
    "minimap_crew": {"back": (20, 30, 40), "floor": (58, 84, 96), "wall": (200, 222, 230)},
    "minimap_turncloak": {"back": (40, 18, 22), "floor": (96, 48, 56), "wall": (240, 200, 200)},
    "minimap_admin": {"back": (16, 24, 44), "floor": (46, 70, 120), "wall": (200, 215, 250)},
}


def png(path, pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    body = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0))
    body += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(body)


def projector(areas):
    def project(x, z):
        best = None
        for a in areas:
            d = math.hypot(x - a["worldOffset"]["x"], z - a["worldOffset"]["y"])
            if best is None or d <= best[0]:
                best = (d, a)
        a = best[1]
        lx = (x - a["worldOffset"]["x"]) / a["worldToLocal"]["x"] + a["localOffset"]["x"]
        ly = (z - a["worldOffset"]["y"]) / a["worldToLocal"]["y"] + a["localOffset"]["y"]
        return WIDTH / 2 + lx, HEIGHT / 2 - ly
    return project


def fill_rect(pixels, x0, y0, x1, y1, color):
    for y in range(max(0, int(min(y0, y1))), min(HEIGHT, int(math.ceil(max(y0, y1))))):
        row = pixels[y]
        for x in range(max(0, int(min(x0, x1))), min(WIDTH, int(math.ceil(max(x0, x1))))):
            row[3 * x:3 * x + 3] = color


def line(pixels, a, b, color, width=3):
    steps = int(max(abs(b[0] - a[0]), abs(b[1] - a[1]))) + 1
    for i in range(steps + 1):
        t = i / steps
        x, y = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
        fill_rect(pixels, x - width / 2, y - width / 2, x + width / 2, y + width / 2, color)


def left_out(layout, project):
    """The areas of the lobby or meeting rooms the picture cuts: they lie off the round's map
    (players wait or vote there) and are left out rather than shown as clipped boxes."""
    out = []
    for o in layout["objects"]:
        if o["kind"] != "room" or o.get("room") not in OFF_MAP_ROOMS:
            continue
        x0, z0, x1, z1 = o["area"]
        ax, ay = project(x0, z0)
        bx, by = project(x1, z1)
        if min(ax, bx) < 0 or max(ax, bx) > WIDTH or min(ay, by) < 0 or max(ay, by) > HEIGHT:
            out.append((min(x0, x1), min(z0, z1), max(x0, x1), max(z0, z1)))
    return out


def inside(areas, *points):
    return any(all(a[0] <= x <= a[2] and a[1] <= z <= a[3] for x, z in points) for a in areas)


def draw(layout, project, look):
    pixels = [bytearray(look["back"] * WIDTH) for _ in range(HEIGHT)]
    skipped = left_out(layout, project)
    for o in layout["objects"]:
        if o["kind"] == "room":
            x0, z0, x1, z1 = o["area"]
            if inside(skipped, (x0, z0), (x1, z1)):
                continue
            ax, ay = project(x0, z0)
            bx, by = project(x1, z1)
            fill_rect(pixels, ax, ay, bx, by, look["floor"])
    for o in layout["objects"]:
        if o["kind"] == "wall":
            if inside(skipped, o["from"], o["to"]):
                continue
            line(pixels, project(*o["from"]), project(*o["to"]), look["wall"])
        elif o["kind"] in ("obstacle", "door") and "size" in o:
            if inside(skipped, o["at"]):
                continue
            (x, z), (w, d) = o["at"], o["size"]
            ax, ay = project(x - w / 2, z - d / 2)
            bx, by = project(x + w / 2, z + d / 2)
            fill_rect(pixels, ax, ay, bx, by, look["wall"])
    return pixels


def main():
    game = json.load(open("resources/Data/Moltrane-data/game.json"))
    for m in game["maps"]:
        path = os.path.join("resources/Maps", m["sku"] + ".json")
        if not os.path.exists(path) or not m.get("minimap"):
            continue
        layout = json.load(open(path))
        out = os.path.join("resources/Textures/Minimap", str(m["id"]))
        os.makedirs(out, exist_ok=True)
        for name, look in LOOKS.items():
            png(os.path.join(out, name + ".png"), draw(layout, projector(m["minimap"]), look))


if __name__ == "__main__":
    main()
