"""The map dressing: what the map builder lays on floors, walls, tables, consoles, vents, doors and
the emergency button. draw.py writes them with the other pictures, under Textures/Map/.

Every picture is drawn at 32 pixels a world unit. The builder lays them three ways:
  - tiles (floors): repeated over the room, lined up on the world grid, so the picture's
    edges must meet their opposite edges;
  - framed (walls, obstacles, tables, doors): a border of FRAME pixels kept as drawn at each
    side, the middle repeated to the object's size;
  - whole (consoles, vents, the button): the picture over the object's usable spot.
Tiles and frames are drawn with crisp edges so that repeated pixels match exactly.
"""

INK = "#1d2233"
FRAME = {"wall": 4, "block": 6, "table": 8, "door": 5}  # border pixels of the framed pictures


def picture(body, w, h, crisp=False):
    mode = ' shape-rendering="crispEdges"' if crisp else ""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d"%s>%s</svg>'
            % (w, h, w, h, mode, body))


def rect(x, y, w, h, fill, extra=""):
    return '<rect x="%g" y="%g" width="%g" height="%g" fill="%s"%s/>' % (x, y, w, h, fill, extra)


# ---- floors: 64 x 64 tiles, two units a side ----------------------------------------------

def floor_plates(base, seam, light, rivet):
    """Four steel plates, their seams a quarter unit off the world grid, a rivet in each corner."""
    body = rect(0, 0, 64, 64, base)
    for at in (8, 40):
        body += rect(at, 0, 2, 64, seam) + rect(at + 2, 0, 1, 64, light)
        body += rect(0, at, 64, 2, seam) + rect(0, at + 2, 64, 1, light)
    for x in (14, 34, 46, 2):
        for y in (14, 34, 46, 2):
            body += rect(x - 1, y - 1, 2, 2, rivet)
    return picture(body, 64, 64, crisp=True)


def floor_planks(colours, seam):
    """Four rows of planks, their end joints staggered; the joints repeat every tile."""
    body = ""
    for row in range(4):
        y = row * 16
        body += rect(0, y, 64, 16, colours[row % len(colours)])
        body += rect(0, y, 64, 1, seam)
        joint = (row * 24) % 64
        body += rect(joint, y, 1, 16, seam)
        body += rect((joint + 32) % 64, y, 1, 16, seam)
        body += rect(joint + 5, y + 7, 10, 1, seam, ' opacity="0.35"')  # grain
    return picture(body, 64, 64, crisp=True)


def floor_paving(stone, grout, light):
    """Square paving stones in courses, each course shifted half a stone."""
    body = rect(0, 0, 64, 64, grout)
    for row in range(2):
        y = row * 32
        shift = row * 16
        for col in range(-1, 3):
            x = col * 32 + shift
            body += rect(x + 2, y + 2, 28, 28, stone)
            body += rect(x + 2, y + 2, 28, 2, light)
    return picture(body, 64, 64, crisp=True)


def floor_sand(sand, grain, dark):
    body = rect(0, 0, 64, 64, sand)
    for (x, y) in ((5, 9), (21, 3), (40, 14), (55, 6), (12, 30), (33, 27), (50, 38), (7, 49), (26, 55), (44, 58), (60, 47)):
        body += rect(x, y, 2, 2, grain)
    for (x, y) in ((15, 19), (47, 25), (29, 43), (58, 61)):
        body += rect(x, y, 2, 1, dark)
    return picture(body, 64, 64, crisp=True)


# ---- framed pictures: 32 x 32, a border kept and a middle repeated ------------------------

def framed(outline, rim, fill, seam, border):
    """An outline and a rim inside it, then the middle: a fill with a seam on its first row and column."""
    inner = 32 - 2 * border
    rim_w = border - 2
    body = rect(0, 0, 32, 32, outline)
    body += rect(2, 2, 28, 28, rim)
    body += rect(border, border, inner, inner, fill)
    body += rect(border, border, inner, 1, seam) + rect(border, border, 1, inner, seam)
    if rim_w > 1:
        body += rect(2, 2, 28, 1, "#ffffff", ' opacity="0.25"')
    return picture(body, 32, 32, crisp=True)


def table_top(outline, rim, wood, plank):
    """A wooden top: a dark rim round planks running along the table."""
    b = FRAME["table"]
    body = rect(0, 0, 32, 32, outline)
    body += rect(3, 3, 26, 26, rim)
    body += rect(b, b, 32 - 2 * b, 32 - 2 * b, wood)
    body += rect(b, b, 32 - 2 * b, 1, plank)
    body += rect(b, b + 8, 32 - 2 * b, 1, plank, ' opacity="0.5"')
    body += rect(3, 3, 26, 1, "#ffffff", ' opacity="0.3"')
    return picture(body, 32, 32, crisp=True)


def door_panel(outline, rim, panel, groove):
    """A door leaf: a yellow and dark rim, a light panel with a groove on its first row and column."""
    b = FRAME["door"]
    body = rect(0, 0, 32, 32, outline)
    body += rect(1, 1, 30, 30, rim)
    body += rect(b, b, 32 - 2 * b, 32 - 2 * b, panel)
    body += rect(b, b, 32 - 2 * b, 2, groove) + rect(b, b, 2, 32 - 2 * b, groove)
    return picture(body, 32, 32, crisp=True)


# ---- whole pictures: 64 x 64 over a spot ---------------------------------------------------

def console_face():
    """A desk console seen from above: a dark case, a lit screen and a row of buttons."""
    stroke = 'stroke="%s" stroke-width="4" stroke-linejoin="round"' % INK
    body = '<rect x="4" y="6" width="56" height="52" rx="7" fill="#3d4a60" %s/>' % stroke
    body += '<rect x="11" y="12" width="42" height="26" rx="3" fill="#2fc4e0" stroke="%s" stroke-width="3"/>' % INK
    body += '<path d="M16 20 h20 M16 26 h28 M16 32 h14" stroke="#b8f4ff" stroke-width="3" stroke-linecap="round"/>'
    for x, colour in ((18, "#f2c53d"), (32, "#5cc46a"), (46, "#e8524a")):
        body += '<circle cx="%d" cy="48" r="4.5" fill="%s" stroke="%s" stroke-width="2"/>' % (x, colour, INK)
    body += '<rect x="8" y="9" width="48" height="2" rx="1" fill="#ffffff" opacity="0.3"/>'
    return picture(body, 64, 64)


def vent_grate(open_):
    """A square vent: a steel frame round slats, or round the dark duct once it is opened."""
    stroke = 'stroke="%s" stroke-width="4" stroke-linejoin="round"' % INK
    body = '<rect x="4" y="4" width="56" height="56" rx="5" fill="#7d8799" %s/>' % stroke
    body += '<rect x="11" y="11" width="42" height="42" fill="#1b1e26"/>'
    if not open_:
        for y in range(14, 52, 8):
            body += '<rect x="12" y="%d" width="40" height="4" fill="#aab4c4"/>' % y
    for x, y in ((8, 8), (56, 8), (8, 56), (56, 56)):
        body += '<circle cx="%d" cy="%d" r="1.8" fill="%s"/>' % (x, y, INK)
    return picture(body, 64, 64)


def emergency_button():
    """The emergency button from above: a grey plinth, a red dome with its rim and shine."""
    stroke = 'stroke="%s" stroke-width="4" stroke-linejoin="round"' % INK
    body = '<rect x="4" y="4" width="56" height="56" rx="12" fill="#8a93a3" %s/>' % stroke
    body += '<circle cx="32" cy="32" r="21" fill="#a8302b" %s/>' % stroke
    body += '<circle cx="32" cy="32" r="15" fill="#e8524a"/>'
    body += '<ellipse cx="26" cy="25" rx="7" ry="4" fill="#ffffff" opacity="0.45"/>'
    return picture(body, 64, 64)


def wardrobe():
    """The menu room's wardrobe from the front: three doors under a cornice, knobs, feet, a hat on top."""
    stroke = 'stroke="%s" stroke-width="3" stroke-linejoin="round"' % INK
    body = '<rect x="14" y="66" width="6" height="4" fill="%s"/><rect x="76" y="66" width="6" height="4" fill="%s"/>' % (INK, INK)
    body += '<rect x="4" y="16" width="88" height="51" rx="3" fill="#8a5fd1" %s/>' % stroke
    body += '<rect x="1.5" y="12" width="93" height="7" rx="2" fill="#6c45ad" %s/>' % stroke
    for x in (8, 37, 66):
        body += '<rect x="%d" y="22" width="22" height="41" rx="2" fill="#a47ee6" stroke="%s" stroke-width="2"/>' % (x, INK)
        body += '<rect x="%d" y="25" width="16" height="14" rx="1.5" fill="#b996f0"/>' % (x + 3)
        body += '<rect x="%d" y="43" width="16" height="16" rx="1.5" fill="#b996f0"/>' % (x + 3)
    for x in (33, 62):
        body += '<circle cx="%d" cy="43" r="2.2" fill="#f2c53d" stroke="%s" stroke-width="1.2"/>' % (x, INK)
    # a top hat left on the cornice
    body += '<rect x="60" y="1.5" width="14" height="10" rx="1.5" fill="#2b2f3f" stroke="%s" stroke-width="1.5"/>' % INK
    body += '<rect x="56" y="9.5" width="22" height="3" rx="1.5" fill="#2b2f3f" stroke="%s" stroke-width="1.5"/>' % INK
    body += '<rect x="60.5" y="7" width="13" height="2" fill="#e8524a"/>'
    body += '<rect x="6" y="17" width="84" height="2" fill="#ffffff" opacity="0.25"/>'
    return picture(body, 96, 70)


def wardrobe_tall():
    """The lobby's wardrobe from above the floor: a tall two-door cabinet with knobs and a hat on top."""
    stroke = 'stroke="%s" stroke-width="3" stroke-linejoin="round"' % INK
    body = '<rect x="4" y="12" width="48" height="80" rx="3" fill="#8a5fd1" %s/>' % stroke
    body += '<rect x="1.5" y="8" width="53" height="7" rx="2" fill="#6c45ad" %s/>' % stroke
    for x in (8, 30):
        body += '<rect x="%d" y="19" width="18" height="68" rx="2" fill="#a47ee6" stroke="%s" stroke-width="2"/>' % (x, INK)
        body += '<rect x="%d" y="22" width="12" height="28" rx="1.5" fill="#b996f0"/>' % (x + 3)
        body += '<rect x="%d" y="55" width="12" height="28" rx="1.5" fill="#b996f0"/>' % (x + 3)
    for x in (24, 32):
        body += '<circle cx="%d" cy="53" r="2" fill="#f2c53d" stroke="%s" stroke-width="1.2"/>' % (x, INK)
    body += '<rect x="21" y="0.5" width="14" height="7" rx="1.5" fill="#2b2f3f" stroke="%s" stroke-width="1.2"/>' % INK
    body += '<rect x="23" y="4" width="10" height="1.5" fill="#e8524a"/>'
    body += '<rect x="6" y="13" width="44" height="2" fill="#ffffff" opacity="0.25"/>'
    return picture(body, 56, 96)


# The floor and walls of each map's look; the rest is shared.
THEMES = {
    "Hull": (floor_plates("#9ea8b3", "#6e7888", "#c4ccd6", "#5d6573"),
             framed(INK, "#5b677c", "#3b4557", "#2b3342", FRAME["wall"])),
    "Manor": (floor_planks(["#7a5034", "#845939", "#704a30", "#7f5536"], "#3f2a1c"),
              framed("#1f1716", "#6b5a57", "#4a3b3c", "#362b2c", FRAME["wall"])),
    "Plaza": (floor_paving("#cfc6b2", "#9a917f", "#e2dccd"),
              framed("#2a1e1a", "#a85a44", "#8a4b3a", "#6e3a2d", FRAME["wall"])),
    "Shore": (floor_sand("#dcc795", "#c4ad78", "#a88f5c"),
              framed("#2b2018", "#9a7248", "#7a5a3a", "#5e4329", FRAME["wall"])),
    "Room": (floor_planks(["#5d6b8c", "#65739a", "#586584", "#617096"], "#36405a"),
             framed(INK, "#4a5878", "#2f3a52", "#26304a", FRAME["wall"])),
}


def pictures():
    out = {}
    for theme, (floor, wall) in THEMES.items():
        out["Map/%s/Floor" % theme] = floor
        out["Map/%s/Wall" % theme] = wall
    out["Map/Block"] = framed(INK, "#8d8376", "#6f665b", "#5c544a", FRAME["block"])
    out["Map/Table"] = table_top(INK, "#7a4e2c", "#c48a52", "#a2703f")
    out["Map/Door"] = door_panel(INK, "#f2c53d", "#b7c1d0", "#8893a5")
    out["Map/Console"] = console_face()
    out["Map/VentClosed"] = vent_grate(False)
    out["Map/VentOpen"] = vent_grate(True)
    out["Map/Button"] = emergency_button()
    out["Map/Wardrobe"] = wardrobe()
    out["Map/WardrobeTall"] = wardrobe_tall()
    return out
