#!/usr/bin/env python3
"""Draws the client's flat pictures as SVG and rasterises them with rsvg-convert.

Every picture is authored here from simple shapes in one palette: a dark outline, flat fills
and a soft top highlight. Writes PNG files under resources/Textures/ (the SVG of each goes through
a temporary folder; --svg DIR keeps them). Run from the repository root:

    python3 tools/pictures/draw.py            # all pictures
    python3 tools/pictures/draw.py --list     # only print the resource paths it makes

The map dressing is drawn by dressing.py. The item icons (cosmetics, pets, emotes) are baked from the models by tools/iconbake.
"""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "resources", "Textures")

INK = "#1d2233"
WHITE = "#ffffff"
GOLD, GOLD_DARK, GOLD_LIGHT = "#f2c53d", "#c98a1b", "#ffe98a"
GEM, GEM_DARK, GEM_LIGHT = "#b15cf0", "#6b2fa8", "#e6b8ff"
RED, GREEN, BLUE, ORANGE = "#e8524a", "#5cc46a", "#4a8fe8", "#f29a3a"
RARITY = {
    "None": "#6c7486",
    "Common": "#9aa7b8",
    "Uncommon": "#5cc46a",
    "Rare": "#4a8fe8",
    "Epic": "#a15ce0",
    "Legendary": "#f2b233",
}
STROKE = 'stroke="%s" stroke-width="8" stroke-linejoin="round" stroke-linecap="round"' % INK


def svg(body, w=256, h=256):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>'
            % (w, h, w, h, body))


def highlight(cx, cy, rx, ry):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" opacity="0.35"/>' % (cx, cy, rx, ry, WHITE)


# ---- currency ----------------------------------------------------------------------------

def coin(cx, cy, r):
    return ('<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (cx, cy, r, GOLD, STROKE)
            + '<circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" stroke-width="%g"/>'
            % (cx, cy, r * 0.68, GOLD_DARK, max(3, r * 0.09))
            + '<path d="M%g %gl%g %gl%g %gl%g %gz" fill="%s"/>'
            % (cx, cy - r * 0.4, r * 0.28, r * 0.4, -r * 0.28, r * 0.4, -r * 0.28, -r * 0.4, GOLD_DARK)
            + highlight(cx - r * 0.3, cy - r * 0.45, r * 0.35, r * 0.16))


def gem(cx, cy, r):
    top, mid, bot = cy - r * 0.75, cy - r * 0.2, cy + r * 0.9
    left, right = cx - r, cx + r
    return ('<path d="M%g %g L%g %g L%g %g L%g %g L%g %g Z" fill="%s" %s/>'
            % (cx - r * 0.55, top, cx + r * 0.55, top, right, mid, cx, bot, left, mid, GEM, STROKE)
            + '<path d="M%g %g L%g %g L%g %g Z" fill="%s"/>' % (left + 6, mid, right - 6, mid, cx, bot - 8, GEM_DARK)
            + '<path d="M%g %g L%g %g L%g %g Z" fill="%s" opacity="0.8"/>'
            % (cx - r * 0.5, top + 5, cx + r * 0.1, top + 5, cx - r * 0.25, mid - 3, GEM_LIGHT))


COIN_PILES = {1: [(128, 132, 70)],
              2: [(100, 150, 56), (160, 110, 56)],
              3: [(86, 168, 48), (170, 168, 48), (128, 96, 52)],
              4: [(70, 180, 42), (128, 186, 44), (186, 180, 42), (100, 112, 44), (158, 100, 44)]}
GEM_PILES = {1: [(128, 128, 72)],
             2: [(96, 150, 56), (164, 112, 58)],
             3: [(78, 170, 46), (178, 170, 46), (128, 100, 56)]}


def coins_picture(n):
    return svg("".join(coin(*c) for c in COIN_PILES[n]))


def gems_picture(n):
    return svg("".join(gem(*g) for g in GEM_PILES[n]))


# ---- packs and cards ---------------------------------------------------------------------

PACK_LOOKS = {
    "PackStarter": ("#4a8fe8", "#2d5fb0", "star"),
    "PackHalloween": ("#f29a3a", "#a8541b", "pumpkin"),
    "PackSpace": ("#3c3f8f", "#22245a", "planet"),
    "PackShop1": ("#5cc46a", "#2f8a3c", "star"),
    "PackShop2": ("#a15ce0", "#6b2fa8", "star"),
    "PackShop3": ("#f2b233", "#b07514", "crown"),
}


def emblem(kind, cx, cy, r, fill=WHITE):
    if kind == "star":
        pts = []
        import math
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            rr = r if i % 2 == 0 else r * 0.45
            pts.append("%.1f,%.1f" % (cx + rr * math.cos(a), cy + rr * math.sin(a)))
        return '<polygon points="%s" fill="%s" %s/>' % (" ".join(pts), fill, STROKE)
    if kind == "pumpkin":
        return ('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" %s/>' % (cx, cy + 4, r, r * 0.8, ORANGE, STROKE)
                + '<path d="M%g %g q6 -22 18 -24" fill="none" %s/>' % (cx, cy - r * 0.7, STROKE)
                + '<path d="M%g %g l12 -14 l12 14 z M%g %g l12 -14 l12 14 z" fill="%s"/>'
                % (cx - r * 0.6, cy, cx + r * 0.1, cy, INK)
                + '<path d="M%g %g q%g 18 %g 0" fill="none" %s/>' % (cx - r * 0.5, cy + r * 0.35, r * 0.5, r, STROKE))
    if kind == "planet":
        return ('<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (cx, cy, r * 0.7, ORANGE, STROKE)
                + '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="none" %s transform="rotate(-18 %g %g)"/>'
                % (cx, cy, r * 1.1, r * 0.32, STROKE, cx, cy)
                + highlight(cx - r * 0.25, cy - r * 0.35, r * 0.25, r * 0.12))
    if kind == "crown":
        return ('<path d="M%g %g L%g %g L%g %g L%g %g L%g %g L%g %g L%g %g Z" fill="%s" %s/>'
                % (cx - r, cy + r * 0.6, cx - r, cy - r * 0.5, cx - r * 0.5, cy, cx, cy - r * 0.8,
                   cx + r * 0.5, cy, cx + r, cy - r * 0.5, cx + r, cy + r * 0.6, GOLD_LIGHT, STROKE))
    raise ValueError(kind)


def pack_picture(main, dark, kind):
    return svg('<rect x="44" y="20" width="168" height="216" rx="22" fill="%s" %s/>' % (main, STROKE)
               + '<path d="M44 60 h168 M44 196 h168" stroke="%s" stroke-width="10"/>' % dark
               + '<path d="M60 20 l10 -10 h116 l10 10 M60 236 l10 10 h116 l10 -10" fill="none" %s/>' % STROKE
               + emblem(kind, 128, 128, 46)
               + highlight(96, 44, 40, 8))


def slot_background(color):
    return svg('<rect x="0" y="0" width="256" height="320" rx="26" fill="%s"/>' % color
               + '<rect x="10" y="10" width="236" height="300" rx="20" fill="none" stroke="%s" stroke-width="6" opacity="0.35"/>' % WHITE
               + '<rect x="0" y="0" width="256" height="150" rx="26" fill="%s" opacity="0.12"/>' % WHITE, 256, 320)


def price_background(color, dark):
    return svg('<rect x="4" y="4" width="248" height="64" rx="32" fill="%s" stroke="%s" stroke-width="6"/>' % (color, dark)
               + '<rect x="20" y="10" width="216" height="18" rx="9" fill="%s" opacity="0.3"/>' % WHITE, 256, 72)


def card_texture(step):
    dots = "".join('<circle cx="%d" cy="%d" r="5" fill="%s" opacity="0.5"/>' % (x, y, WHITE)
                   for y in range(step // 2, 256, step) for x in range(step // 2, 256, step))
    return svg(dots)


def stripes_texture():
    lines = "".join('<path d="M%d 0 l-256 256" stroke="%s" stroke-width="14" opacity="0.45"/>' % (x, WHITE)
                    for x in range(0, 520, 48))
    return svg(lines)


# ---- rewards, stats, general icons --------------------------------------------------------

def ribbon_box(color):
    return svg('<rect x="40" y="96" width="176" height="128" rx="14" fill="%s" %s/>' % (color, STROKE)
               + '<rect x="28" y="70" width="200" height="42" rx="10" fill="%s" %s/>' % (color, STROKE)
               + '<path d="M128 70 v154" stroke="%s" stroke-width="22"/>' % GOLD_LIGHT
               + '<path d="M128 70 c-40 -50 -80 -20 -44 0 z M128 70 c40 -50 80 -20 44 0 z" fill="%s" %s/>' % (GOLD_LIGHT, STROKE))


def star_badge(color):
    return svg('<circle cx="128" cy="128" r="100" fill="%s" %s/>' % (color, STROKE) + emblem("star", 128, 132, 62, GOLD_LIGHT))


def fish_shape(body, fin, cx=128, cy=128, s=1.0, eye=True, spots=None):
    def p(x, y):
        return "%g %g" % (cx + x * s, cy + y * s)
    out = ('<path d="M%s L%s L%s Z" fill="%s" %s/>' % (p(60, 0), p(100, -40), p(100, 40), fin, STROKE)
           + '<path d="M%s Q%s %s Q%s %s Z" fill="%s" %s/>' % (p(-90, 0), p(-10, -70), p(70, 0), p(-10, 70), p(-90, 0), body, STROKE)
           + '<path d="M%s q%g %g %g %g" fill="none" stroke="%s" stroke-width="6"/>'
           % (p(-30, -40), 20 * s, -20 * s, 40 * s, 0, fin))
    if spots:
        for (x, y) in spots:
            out += '<circle cx="%g" cy="%g" r="%g" fill="%s" opacity="0.6"/>' % (cx + x * s, cy + y * s, 7 * s, fin)
    if eye:
        out += ('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (cx - 55 * s, cy - 10 * s, 11 * s, WHITE)
                + '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (cx - 57 * s, cy - 10 * s, 5 * s, INK))
    return out + highlight(cx - 20 * s, cy - 30 * s, 30 * s, 8 * s)


def rarity_fish(rarity):
    color = RARITY[rarity]
    return svg('<circle cx="128" cy="128" r="110" fill="%s" %s/>' % (color, STROKE)
               + fish_shape(WHITE, INK if rarity == "None" else color, 120, 128, 0.75))


def stat_icon(kind):
    if kind == "matches_played":
        return svg('<rect x="40" y="52" width="176" height="152" rx="20" fill="%s" %s/>' % (BLUE, STROKE)
                   + '<path d="M104 92 L168 128 L104 164 Z" fill="%s" %s/>' % (WHITE, STROKE))
    if kind == "matches_won":
        return svg('<path d="M72 48 h112 v50 a56 56 0 0 1 -112 0 Z" fill="%s" %s/>' % (GOLD, STROKE)
                   + '<path d="M72 64 h-28 a28 28 0 0 0 28 40 M184 64 h28 a28 28 0 0 1 -28 40" fill="none" %s/>' % STROKE
                   + '<rect x="112" y="150" width="32" height="40" fill="%s" %s/>' % (GOLD_DARK, STROKE)
                   + '<rect x="78" y="188" width="100" height="26" rx="6" fill="%s" %s/>' % (GOLD_DARK, STROKE))
    if kind == "tasks_done":
        return svg('<rect x="52" y="36" width="152" height="188" rx="16" fill="%s" %s/>' % (WHITE, STROKE)
                   + '<path d="M84 132 l28 28 l60 -64" fill="none" stroke="%s" stroke-width="20" stroke-linecap="round" stroke-linejoin="round"/>' % GREEN)
    if kind == "fish_caught":
        return svg('<circle cx="128" cy="128" r="104" fill="%s" %s/>' % (BLUE, STROKE) + fish_shape(WHITE, ORANGE, 120, 128, 0.7))
    if kind == "murders":
        return svg('<path d="M76 188 L172 52 L196 68 L100 204 Z" fill="#c8d0dc" %s/>' % STROKE
                   + '<path d="M60 184 l44 32" %s/>' % STROKE.replace('stroke-width="8"', 'stroke-width="22"'))
    raise ValueError(kind)


# ---- flags -------------------------------------------------------------------------------

def flag(kind):
    frame = '<rect x="8" y="8" width="240" height="176" rx="20" fill="none" %s/>' % STROKE
    clip = '<clipPath id="c"><rect x="8" y="8" width="240" height="176" rx="20"/></clipPath>'
    if kind == "EN":  # a blue field, a white chevron and a red disc
        body = ('<rect x="0" y="0" width="256" height="192" fill="%s"/>' % "#2d5fb0"
                + '<path d="M0 0 L120 96 L0 192" fill="none" stroke="%s" stroke-width="34"/>' % WHITE
                + '<circle cx="176" cy="96" r="34" fill="%s" stroke="%s" stroke-width="6"/>' % (RED, WHITE))
    elif kind == "PT":  # green and gold halves with a ring
        body = ('<rect x="0" y="0" width="104" height="192" fill="%s"/>' % GREEN
                + '<rect x="104" y="0" width="152" height="192" fill="%s"/>' % GOLD
                + '<circle cx="104" cy="96" r="38" fill="%s" %s/>' % (WHITE, STROKE))
    elif kind == "ES":  # red, gold, red bands with a small sun
        body = ('<rect x="0" y="0" width="256" height="192" fill="%s"/>' % RED
                + '<rect x="0" y="52" width="256" height="88" fill="%s"/>' % GOLD
                + '<circle cx="80" cy="96" r="24" fill="%s" stroke="%s" stroke-width="6"/>' % (ORANGE, INK))
    elif kind == "KO":  # white field, a two-colour disc and four bars
        body = ('<rect x="0" y="0" width="256" height="192" fill="%s"/>' % WHITE
                + '<circle cx="128" cy="96" r="44" fill="%s"/>' % BLUE
                + '<path d="M84 96 a44 44 0 0 1 88 0 z" fill="%s"/>' % RED
                + '<path d="M40 40 l24 -18 M192 22 l24 18 M40 152 l24 18 M192 170 l24 -18" stroke="%s" stroke-width="12"/>' % INK)
    else:
        raise ValueError(kind)
    return svg('<defs>%s</defs><g clip-path="url(#c)">%s</g>%s' % (clip, body, frame), 256, 192)


# ---- minimap -----------------------------------------------------------------------------

def round_icon(color, inner):
    return svg('<circle cx="128" cy="128" r="108" fill="%s" %s/>' % (color, STROKE) + inner)


EXCLAIM = ('<rect x="114" y="52" width="28" height="100" rx="12" fill="%s"/><circle cx="128" cy="186" r="16" fill="%s"/>'
           % (WHITE, WHITE))
CHECK = '<path d="M76 132 l36 36 l70 -80" fill="none" stroke="%s" stroke-width="26" stroke-linecap="round" stroke-linejoin="round"/>' % WHITE
WRENCH = ('<path d="M84 184 L160 108" stroke="%s" stroke-width="30" stroke-linecap="round"/>' % WHITE
          + '<circle cx="166" cy="96" r="36" fill="%s"/><circle cx="180" cy="82" r="16" fill="%s"/>' % (WHITE, RED))

SABOTAGE_GLYPHS = {
    "Door": '<rect x="84" y="52" width="88" height="152" rx="8" fill="%s" %s/><circle cx="152" cy="132" r="9" fill="%s"/>' % (WHITE, STROKE, INK),
    "Lights": ('<circle cx="128" cy="112" r="50" fill="%s" %s/>' % (GOLD_LIGHT, STROKE)
               + '<rect x="104" y="156" width="48" height="36" rx="6" fill="%s" %s/>' % ("#c8d0dc", STROKE)
               + '<path d="M104 212 h48" %s/>' % STROKE),
    "Network": ('<path d="M60 120 a96 96 0 0 1 136 0 M84 146 a60 60 0 0 1 88 0" fill="none" stroke="%s" stroke-width="18" stroke-linecap="round"/>' % WHITE
                + '<circle cx="128" cy="176" r="16" fill="%s"/>' % WHITE
                + '<path d="M70 70 L186 196" stroke="%s" stroke-width="14" stroke-linecap="round"/>' % INK),
    "AlienAbduction": ('<ellipse cx="128" cy="100" rx="84" ry="26" fill="#c8d0dc" %s/>' % STROKE
                       + '<path d="M92 88 a36 30 0 0 1 72 0 z" fill="%s" %s/>' % (GREEN, STROKE)
                       + '<path d="M100 126 L76 204 H180 L156 126 Z" fill="%s" opacity="0.7"/>' % GOLD_LIGHT),
    "ParticleAccelerator": ('<circle cx="128" cy="128" r="70" fill="none" stroke="%s" stroke-width="18"/>' % WHITE
                            + '<circle cx="128" cy="58" r="20" fill="%s" %s/>' % (GOLD, STROKE)
                            + '<circle cx="128" cy="128" r="16" fill="%s"/>' % WHITE),
    "StickyBugs": ('<ellipse cx="128" cy="138" rx="50" ry="60" fill="%s" %s/>' % (GREEN, STROKE)
                   + '<circle cx="128" cy="76" r="28" fill="%s" %s/>' % (GREEN, STROKE)
                   + '<path d="M78 120 l-30 -16 M78 156 l-30 16 M178 120 l30 -16 M178 156 l30 16 M128 84 v110" %s/>' % STROKE),
}


# ---- fishing -----------------------------------------------------------------------------

FISH_LOOKS = {
    "Sardine": ("#c8d0dc", "#7f8ca0", None),
    "Trout": ("#9ccf8a", "#5a8f48", [(-10, 10), (20, -8), (30, 20)]),
    "Salmon": ("#f2a08a", "#c0604a", None),
    "Catfish": ("#9a8672", "#5e4e3e", [(-20, 0), (10, 18)]),
    "Eel": ("#6e9a5a", "#3e5e30", None),
    "GoldenKoi": (GOLD, "#e8524a", [(-15, -10), (15, 12), (35, -6)]),
}
ROD_LOOKS = {
    "RodWooden": ("#b07a48", "#c8d0dc"),
    "RodCarbon": ("#3a3f4f", "#4a8fe8"),
    "RodGolden": (GOLD, GOLD_LIGHT),
    "RodTapWooden": ("#c48a52", "#c8d0dc"),
    "RodBamboo": ("#b9c85a", "#5cc46a"),
    "RodFineWood": ("#8a5a32", "#f29a3a"),
    "RodPlastic": ("#e8524a", WHITE),
}
BACKPACK_LOOKS = {
    "FishingBucketXS": ("bucket", "#9aa7b8", 0.7),
    "FishingBucketM": ("bucket", "#5cc46a", 0.85),
    "FishingBucketXL": ("bucket", "#a15ce0", 1.0),
    "BackpackBoxXS": ("box", "#c48a52", 0.7),
    "BackpackChestXS": ("chest", "#8a5a32", 0.75),
    "BackpackCrateXS": ("crate", "#b07a48", 0.75),
    "BackpackBoxS": ("box", "#a15ce0", 0.85),
}


def rod(pole, reel):
    return svg('<path d="M60 216 L204 40" stroke="%s" stroke-width="22" stroke-linecap="round"/>' % INK
               + '<path d="M60 216 L204 40" stroke="%s" stroke-width="10" stroke-linecap="round"/>' % pole
               + '<path d="M204 40 Q226 120 196 200" fill="none" stroke="%s" stroke-width="4" stroke-dasharray="2 0"/>' % INK
               + '<circle cx="96" cy="172" r="22" fill="%s" %s/>' % (reel, STROKE)
               + '<path d="M186 196 q10 18 0 26 q-10 -4 -6 -12" fill="none" stroke="%s" stroke-width="6"/>' % INK)


def container(kind, color, scale):
    s = scale
    w, h = 150 * s, 120 * s
    x, y = 128 - w / 2, 200 - h
    if kind == "bucket":
        return svg('<path d="M%g %g L%g %g L%g %g L%g %g Z" fill="%s" %s/>'
                   % (x, y, x + w, y, x + w - 20 * s, 208, x + 20 * s, 208, color, STROKE)
                   + '<ellipse cx="128" cy="%g" rx="%g" ry="%g" fill="%s" %s/>' % (y, w / 2, 14 * s, "#4a8fe8", STROKE)
                   + '<path d="M%g %g Q128 %g %g %g" fill="none" %s/>' % (x + 6, y, y - 90 * s, x + w - 6, y, STROKE)
                   + highlight(x + w * 0.3, y + h * 0.35, 12 * s, 30 * s))
    lid = {"box": color, "chest": GOLD, "crate": color}[kind]
    body = ('<rect x="%g" y="%g" width="%g" height="%g" rx="10" fill="%s" %s/>' % (x, y, w, h, color, STROKE)
            + '<rect x="%g" y="%g" width="%g" height="%g" rx="8" fill="%s" %s/>' % (x - 8, y - 20 * s, w + 16, 34 * s, lid, STROKE))
    if kind == "crate":
        body += '<path d="M%g %g L%g %g M%g %g L%g %g" %s/>' % (x + 8, y + 20, x + w - 8, y + h - 8, x + w - 8, y + 20, x + 8, y + h - 8, STROKE)
    if kind == "chest":
        body += '<rect x="%g" y="%g" width="24" height="30" rx="4" fill="%s" %s/>' % (116, y, GOLD_LIGHT, STROKE)
    return svg(body)


def bait(kind):
    if kind == "BaitWorm":
        return svg('<path d="M48 170 C80 90 120 220 150 140 S210 110 212 80" fill="none" stroke="%s" stroke-width="40" stroke-linecap="round"/>' % INK
                   + '<path d="M48 170 C80 90 120 220 150 140 S210 110 212 80" fill="none" stroke="%s" stroke-width="26" stroke-linecap="round"/>' % "#f2a08a"
                   + '<circle cx="206" cy="80" r="5" fill="%s"/>' % INK)
    return svg('<path d="M200 90 C200 180 110 220 60 170 C90 180 140 160 150 110 Z" fill="%s" %s/>' % ("#f29a3a", STROKE)
               + '<path d="M200 90 l30 -40 M190 84 l-4 -50" %s/>' % STROKE
               + '<path d="M120 180 l-6 24 M150 160 l4 26" %s/>' % STROKE
               + '<circle cx="184" cy="104" r="7" fill="%s"/>' % INK)


# ---- avatars -----------------------------------------------------------------------------

def avatar(kind):
    bg = {"AvatarAstronaut": BLUE, "AvatarGhost": "#6c7486", "AvatarAlien": GREEN,
          "AvatarWizard": GEM, "AvatarFisher": ORANGE}[kind]
    face = ""
    if kind == "AvatarAstronaut":
        face = ('<circle cx="128" cy="136" r="78" fill="%s" %s/>' % (WHITE, STROKE)
                + '<rect x="74" y="100" width="108" height="66" rx="30" fill="%s" %s/>' % ("#2d5fb0", STROKE)
                + highlight(104, 118, 20, 8))
    elif kind == "AvatarGhost":
        face = ('<path d="M60 220 V120 a68 68 0 0 1 136 0 V220 l-22 -18 l-23 18 l-23 -18 l-23 18 l-23 -18 Z" fill="%s" %s/>' % (WHITE, STROKE)
                + '<circle cx="104" cy="124" r="12" fill="%s"/><circle cx="152" cy="124" r="12" fill="%s"/>' % (INK, INK))
    elif kind == "AvatarAlien":
        face = ('<ellipse cx="128" cy="134" rx="72" ry="84" fill="#b9e89a" %s/>' % STROKE
                + '<ellipse cx="100" cy="130" rx="20" ry="30" fill="%s" transform="rotate(20 100 130)"/>' % INK
                + '<ellipse cx="156" cy="130" rx="20" ry="30" fill="%s" transform="rotate(-20 156 130)"/>' % INK)
    elif kind == "AvatarWizard":
        face = ('<circle cx="128" cy="160" r="54" fill="#f2c8a0" %s/>' % STROKE
                + '<path d="M56 128 L128 20 L200 128 Z" fill="%s" %s/>' % ("#3c3f8f", STROKE)
                + emblem("star", 132, 90, 16, GOLD_LIGHT)
                + '<circle cx="110" cy="160" r="7" fill="%s"/><circle cx="146" cy="160" r="7" fill="%s"/>' % (INK, INK))
    elif kind == "AvatarFisher":
        face = ('<circle cx="128" cy="152" r="62" fill="#f2c8a0" %s/>' % STROKE
                + '<path d="M58 116 Q128 40 198 116 Z" fill="%s" %s/>' % ("#e0c048", STROKE)
                + '<path d="M40 120 H216" %s/>' % STROKE
                + '<circle cx="106" cy="152" r="7" fill="%s"/><circle cx="150" cy="152" r="7" fill="%s"/>' % (INK, INK)
                + '<path d="M108 180 q20 14 40 0" fill="none" %s/>' % STROKE)
    return svg('<defs><clipPath id="a"><circle cx="128" cy="128" r="116"/></clipPath></defs>'
               + '<circle cx="128" cy="128" r="116" fill="%s"/>' % bg
               + '<g clip-path="url(#a)">%s</g>' % face
               + '<circle cx="128" cy="128" r="116" fill="none" %s/>' % STROKE)


def default_avatar():
    """The picture of a player who chose none: the character in its starting look, head and shoulders."""
    body = ('<path d="M40 250 Q40 178 128 172 Q216 178 216 250 Z" fill="#5a3d8a" %s/>' % STROKE
            + '<path d="M104 174 L128 204 L152 174" fill="none" %s/>' % STROKE
            + '<circle cx="128" cy="116" r="52" fill="#f2c8a0" %s/>' % STROKE
            + '<path d="M76 112 Q78 56 128 58 Q180 56 180 112 Q160 86 128 88 Q96 86 76 112 Z" fill="#3b2618" %s/>' % STROKE
            + '<circle cx="108" cy="122" r="7" fill="%s"/><circle cx="148" cy="122" r="7" fill="%s"/>' % (INK, INK)
            + '<path d="M110 146 q18 12 36 0" fill="none" %s/>' % STROKE
            + highlight(104, 96, 18, 7))
    return svg('<defs><clipPath id="a"><circle cx="128" cy="128" r="116"/></clipPath></defs>'
               + '<circle cx="128" cy="128" r="116" fill="#8796ad"/>'
               + '<g clip-path="url(#a)">%s</g>' % body
               + '<circle cx="128" cy="128" r="116" fill="none" %s/>' % STROKE)


# ---- pieces the previews have no model for ---------------------------------------------

def eyes(iris):
    one = lambda cx: ('<ellipse cx="%g" cy="128" rx="40" ry="48" fill="%s" %s/>' % (cx, WHITE, STROKE)
                      + '<circle cx="%g" cy="134" r="22" fill="%s"/>' % (cx + 4, iris)
                      + '<circle cx="%g" cy="134" r="10" fill="%s"/>' % (cx + 4, INK)
                      + '<circle cx="%g" cy="124" r="6" fill="%s"/>' % (cx + 10, WHITE))
    return svg(one(80) + one(176))


def lips(color):
    return svg('<path d="M40 128 Q84 70 128 104 Q172 70 216 128 Q128 210 40 128 Z" fill="%s" %s/>' % (color, STROKE)
               + '<path d="M48 128 Q128 146 208 128" fill="none" %s/>' % STROKE + highlight(150, 150, 26, 8))


def pompom(color):
    import math
    tufts = "".join('<circle cx="%.1f" cy="%.1f" r="30" fill="%s" %s/>'
                    % (128 + 62 * math.cos(i * math.pi / 4), 128 + 62 * math.sin(i * math.pi / 4), color, STROKE)
                    for i in range(8))
    return svg(tufts + '<circle cx="128" cy="128" r="64" fill="%s"/>' % color + highlight(104, 100, 26, 12))


def fisher_hat():
    return svg('<ellipse cx="128" cy="170" rx="110" ry="30" fill="%s" %s/>' % ("#e0c048", STROKE)
               + '<path d="M64 168 Q64 70 128 70 Q192 70 192 168 Z" fill="%s" %s/>' % ("#e0c048", STROKE)
               + '<path d="M66 150 Q128 170 190 150" fill="none" stroke="%s" stroke-width="14"/>' % "#a8541b"
               + highlight(104, 100, 24, 10))


def arrow_down():
    return svg('<path d="M40 84 L216 84 L128 196 Z" fill="%s" %s/>' % (WHITE, STROKE.replace('"8"', '"14"', 1)))


def check_mark():
    """A claimed day's tick: a white check on a green disc."""
    return svg('<circle cx="128" cy="128" r="112" fill="#3aa655" %s/>' % STROKE
               + '<path d="M70 132 L112 174 L190 88" fill="none" stroke="%s" stroke-width="30" stroke-linecap="round"'
               ' stroke-linejoin="round"/>' % WHITE)


def nothing():
    return svg('<circle cx="128" cy="128" r="90" fill="none" stroke="%s" stroke-width="18" opacity="0.6"/>' % "#9aa7b8"
               + '<path d="M64 192 L192 64" stroke="%s" stroke-width="18" stroke-linecap="round" opacity="0.6"/>' % "#9aa7b8")


# ---- suits: a whole outfit on a character, for the shop's suit deals ------------------------

SUIT_LOOKS = {
    "deal.cosmetic-reindeer-bundle": ("#9a6438", "#6e4323", "reindeer"),
    "deal.cosmetic-gingerbread-bundle": ("#c87a3a", "#8f5124", "gingerbread"),
    "deal.cosmetic-santa-bundle": (RED, "#a8302b", "santa"),
    "deal.cosmetic-elf-bundle": (GREEN, "#2f8a3c", "elf"),
    "deal.cosmetic-thanksgiving-bundle": (ORANGE, "#b0621c", "pilgrim"),
}


def suit_character(main, dark, cx):
    """A round character in a one-colour suit, facing right, centred on cx."""
    return ('<rect x="%g" y="170" width="34" height="46" rx="12" fill="%s" %s/>' % (cx - 44, dark, STROKE)
            + '<rect x="%g" y="170" width="34" height="46" rx="12" fill="%s" %s/>' % (cx + 10, dark, STROKE)
            + '<path d="M%g 196 V104 a62 62 0 0 1 124 0 V196 Z" fill="%s" %s/>' % (cx - 62, main, STROKE)
            + '<rect x="%g" y="84" width="70" height="42" rx="20" fill="#9fd8f2" %s/>' % (cx - 6, STROKE)
            + highlight(cx + 20, 96, 18, 7)
            + highlight(cx - 30, 78, 20, 10))


def suit_dress(kind, cx):
    if kind == "reindeer":
        antler = lambda x, d: ('<path d="M%g 52 q%g -26 %g -40 M%g 34 q%g -4 %g -14" fill="none" %s/>'
                               % (x, d * 6, d * 2, x + d * 4, d * 10, d * 16, STROKE.replace("8", "10", 1))
                               + '<path d="M%g 52 q%g -26 %g -40 M%g 34 q%g -4 %g -14" fill="none" stroke="#e0c08a" '
                               'stroke-width="5" stroke-linecap="round"/>' % (x, d * 6, d * 2, x + d * 4, d * 10, d * 16))
        return (antler(cx - 28, -1) + antler(cx + 28, 1)
                + '<circle cx="%g" cy="136" r="12" fill="%s" %s/>' % (cx + 56, RED, STROKE))
    if kind == "gingerbread":
        icing = lambda y: ('<path d="M%g %g q8 -10 16 0 q8 10 16 0 q8 -10 16 0 q8 10 16 0 q8 -10 16 0 q8 10 16 0" '
                           'fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % (cx - 48, y, WHITE))
        return (icing(64) + icing(184)
                + "".join('<circle cx="%g" cy="%g" r="8" fill="%s" %s/>' % (cx - 24, y, RED, STROKE) for y in (142, 166)))
    if kind == "santa":
        return ('<rect x="%g" y="156" width="128" height="18" fill="%s" %s/>' % (cx - 64, INK, STROKE)
                + '<rect x="%g" y="154" width="24" height="22" rx="4" fill="%s" %s/>' % (cx - 22, GOLD, STROKE)
                + '<path d="M%g 60 Q%g 0 %g 30 L%g 60 Z" fill="%s" %s/>' % (cx - 50, cx + 10, cx + 70, cx + 46, RED, STROKE)
                + '<circle cx="%g" cy="30" r="14" fill="%s" %s/>' % (cx + 72, WHITE, STROKE)
                + '<rect x="%g" y="52" width="112" height="20" rx="10" fill="%s" %s/>' % (cx - 58, WHITE, STROKE))
    if kind == "elf":
        return ('<path d="M%g 58 L%g 20 L%g 58 Z" fill="%s" %s/>' % (cx - 48, cx - 70, cx + 52, GREEN, STROKE)
                + '<circle cx="%g" cy="20" r="11" fill="%s" %s/>' % (cx - 70, GOLD, STROKE)
                + '<path d="M%g 150 l16 14 l16 -14 l16 14 l16 -14 l16 14 l16 -14 l16 14 l14 -14" fill="none" stroke="%s" '
                'stroke-width="8" stroke-linejoin="round"/>' % (cx - 62, RED)
                + '<rect x="%g" y="52" width="112" height="14" rx="7" fill="%s" %s/>' % (cx - 56, RED, STROKE))
    if kind == "pilgrim":
        return ('<rect x="%g" y="12" width="72" height="46" fill="%s" %s/>' % (cx - 36, INK, STROKE)
                + '<rect x="%g" y="52" width="130" height="14" rx="7" fill="%s" %s/>' % (cx - 65, INK, STROKE)
                + '<rect x="%g" y="36" width="24" height="18" fill="none" stroke="%s" stroke-width="6"/>' % (cx - 12, GOLD)
                + '<path d="M%g 136 L%g 136 L%g 160 Z" fill="%s" %s/>' % (cx - 44, cx + 44, cx, WHITE, STROKE))
    return ""


def suit_picture(main, dark, kind):
    cx = 160
    return svg('<ellipse cx="%g" cy="222" rx="110" ry="16" fill="%s" opacity="0.25"/>' % (cx, INK)
               + suit_character(main, dark, cx) + suit_dress(kind, cx), w=320, h=256)


# ---- vitals: a row's status icon and avatar, alive or dead -------------------------------------

HEART = "M128 214 C60 168 28 132 28 92 C28 58 54 36 84 36 C104 36 120 48 128 64 C136 48 152 36 172 36 C202 36 228 58 228 92 C228 132 196 168 128 214 Z"


def vitals_status(alive):
    if alive:
        return svg('<path d="%s" fill="%s" %s/>' % (HEART, RED, STROKE) + highlight(80, 70, 26, 12))
    crack = '<path d="M124 60 L104 104 L126 136 L106 190" fill="none" stroke="%s" stroke-width="10" stroke-linejoin="round"/>' % INK
    return svg('<path d="%s" fill="%s" %s/>' % (HEART, "#6c7486", STROKE) + crack)


def vitals_avatar(alive):
    """Head and shoulders: a smiling face on green, or a grey one with crossed-out eyes."""
    back, skin, shirt = (GREEN, "#f2c8a0", "#4a8fe8") if alive else ("#4a4f5e", "#b8bfca", "#6c7486")
    if alive:
        face = ('<circle cx="108" cy="112" r="8" fill="%s"/><circle cx="148" cy="112" r="8" fill="%s"/>' % (INK, INK)
                + '<path d="M106 140 q22 18 44 0" fill="none" %s/>' % STROKE)
    else:
        face = ('<path d="M98 102 l20 20 M118 102 l-20 20 M138 102 l20 20 M158 102 l-20 20" %s/>' % STROKE
                + '<path d="M108 148 h40" %s/>' % STROKE)
    body = ('<path d="M40 250 Q40 182 128 176 Q216 182 216 250 Z" fill="%s" %s/>' % (shirt, STROKE)
            + '<circle cx="128" cy="118" r="56" fill="%s" %s/>' % (skin, STROKE) + face)
    return svg('<defs><clipPath id="v"><circle cx="128" cy="128" r="116"/></clipPath></defs>'
               + '<circle cx="128" cy="128" r="116" fill="%s"/>' % back
               + '<g clip-path="url(#v)">%s</g>' % body
               + '<circle cx="128" cy="128" r="116" fill="none" %s/>' % STROKE)


def power_bolt():
    """A white lightning bolt, tinted by the game to its charge's colour."""
    return svg('<path d="M150 20 L60 140 L120 140 L100 236 L196 104 L134 104 Z" fill="%s" %s/>' % (WHITE, STROKE))


def lobby_crown():
    """The lobby leader's crown: three points on a band, gems along it."""
    crown = ('<path d="M40 196 L28 84 L88 132 L128 56 L168 132 L228 84 L216 196 Z" fill="%s" %s/>' % (GOLD, STROKE)
             + '<rect x="40" y="188" width="176" height="30" rx="6" fill="%s" %s/>' % (GOLD_DARK, STROKE))
    gems = "".join('<circle cx="%d" cy="203" r="9" fill="%s"/>' % (x, c) for x, c in ((84, RED), (128, BLUE), (172, GREEN)))
    return svg(crown + gems + highlight(96, 150, 22, 10))


def lobby_searching():
    """Searching for players: a magnifying glass."""
    return svg('<circle cx="108" cy="108" r="64" fill="%s" %s/>' % ("#bfe3ff", STROKE)
               + highlight(88, 88, 22, 14)
               + '<path d="M156 156 L218 218" stroke="%s" stroke-width="30" stroke-linecap="round"/>' % INK
               + '<path d="M160 160 L214 214" stroke="%s" stroke-width="16" stroke-linecap="round"/>' % GOLD_DARK)


# ---- the match's stings and cinematics --------------------------------------------------------

# The meeting caller, head and shoulders, in a 256 x 256 frame: the shirt is tinted by the game
# with the caller's colour; the head, hair and outlines lie over it.
CALLER_SHIRT = "M28 252 Q28 176 128 168 Q228 176 228 252 Z"


def caller_shirt():
    return svg('<path d="%s" fill="%s"/>' % (CALLER_SHIRT, WHITE))


def caller_detail():
    return svg('<path d="M28 252 Q28 214 128 206 Q228 214 228 252 Z" fill="%s" opacity="0.18"/>' % INK
               + '<path d="%s" fill="none" %s/>' % (CALLER_SHIRT, STROKE)
               + '<path d="M100 170 L128 204 L156 170" fill="none" %s/>' % STROKE
               + '<circle cx="128" cy="110" r="56" fill="#f2c8a0" %s/>' % STROKE
               + '<path d="M72 106 Q74 46 128 48 Q184 46 184 106 Q162 78 128 80 Q94 78 72 106 Z" fill="#3b2618" %s/>' % STROKE
               + '<ellipse cx="106" cy="118" rx="8" ry="11" fill="%s"/><ellipse cx="150" cy="118" rx="8" ry="11" fill="%s"/>'
               % (INK, INK)
               + '<ellipse cx="128" cy="146" rx="14" ry="10" fill="%s"/>' % INK
               + highlight(104, 88, 18, 7))


def body_found():
    """A player lying on the floor, crossed-out eyes, in a 320 x 160 frame."""
    return svg('<ellipse cx="160" cy="136" rx="146" ry="16" fill="%s" opacity="0.3"/>' % INK
               + '<rect x="196" y="104" width="100" height="26" rx="12" fill="#4a8fe8" %s/>' % STROKE
               + '<rect x="196" y="78" width="92" height="24" rx="11" fill="#2d5fb0" %s/>' % STROKE
               + '<path d="M96 72 H204 Q214 104 204 132 H96 Z" fill="%s" %s/>' % (RED, STROKE)
               + '<rect x="110" y="128" width="70" height="18" rx="9" fill="#f2c8a0" %s/>' % STROKE
               + '<circle cx="62" cy="104" r="40" fill="#f2c8a0" %s/>' % STROKE
               + '<path d="M24 96 Q30 56 70 62 Q92 66 98 84 Q70 74 50 84 Q34 90 24 96 Z" fill="#3b2618" %s/>' % STROKE
               + '<path d="M44 94 l14 14 M58 94 l-14 14 M70 94 l14 14 M84 94 l-14 14" %s/>' % STROKE
               + '<path d="M52 126 h22" %s/>' % STROKE, w=320, h=160)


def saucer():
    """The abducting saucer: a dome over a rim with lights, in a 420 x 160 frame."""
    lights = "".join('<circle cx="%g" cy="112" r="9" fill="%s" %s/>' % (x, GOLD_LIGHT, STROKE) for x in (110, 170, 250, 310))
    return svg('<ellipse cx="210" cy="70" rx="80" ry="58" fill="#9fd8f2" %s/>' % STROKE
               + highlight(180, 44, 26, 12)
               + '<ellipse cx="210" cy="108" rx="196" ry="40" fill="#8c97ab" %s/>' % STROKE
               + '<ellipse cx="210" cy="96" rx="150" ry="16" fill="#c8d0dc"/>'
               + lights, w=420, h=160)


def knife():
    """A kitchen knife, point to the right, in a 256 x 64 frame."""
    return svg('<rect x="8" y="20" width="80" height="26" rx="10" fill="#6e4323" %s/>' % STROKE
               + '<path d="M88 16 H200 Q244 20 250 40 H88 Z" fill="#dfe4ec" %s/>' % STROKE
               + '<path d="M100 24 H196" stroke="%s" stroke-width="4" opacity="0.6"/>' % WHITE, w=256, h=64)


def blood_splash():
    """A splash of blood."""
    drops = "".join('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (x, y, r, "#b3201a")
                    for x, y, r in ((40, 60, 14), (214, 70, 12), (60, 210, 10), (206, 200, 16), (128, 26, 9)))
    return svg('<path d="M128 50 C160 40 170 80 196 86 C230 96 214 136 200 150 C214 180 180 206 150 190 C128 214 92 206 86 180 '
               'C50 176 44 140 66 124 C48 96 84 70 104 80 C108 62 116 52 128 50 Z" fill="#b3201a" %s/>' % STROKE
               + drops + highlight(110, 100, 26, 12))


# ---- status effects shown over a player: a badge and the ring of its countdown ------------------

def status_badge(kind):
    if kind == "Blinded":
        inner = ('<path d="M52 128 Q128 52 204 128 Q128 204 52 128 Z" fill="%s" %s/>' % (WHITE, STROKE)
                 + '<circle cx="128" cy="128" r="26" fill="%s"/>' % INK
                 + '<path d="M62 194 L194 62" stroke="%s" stroke-width="26" stroke-linecap="round"/>' % INK
                 + '<path d="M62 194 L194 62" stroke="%s" stroke-width="12" stroke-linecap="round"/>' % RED)
        back = "#3c3f8f"
    else:
        arms = "".join('<path d="M128 128 L%g %g" stroke="%s" stroke-width="16" stroke-linecap="round"/>'
                       % (128 + 76 * c, 128 + 76 * s, WHITE) for c, s in ((1, 0), (-1, 0), (0.5, 0.866), (-0.5, 0.866),
                                                                          (0.5, -0.866), (-0.5, -0.866)))
        inner = arms + '<circle cx="128" cy="128" r="18" fill="%s"/>' % WHITE
        back = BLUE
    return svg('<circle cx="128" cy="128" r="110" fill="%s" %s/>' % (back, STROKE) + inner)


def status_ring():
    """The countdown ring in white, tinted by the game; the game shows the share of time left."""
    return svg('<circle cx="128" cy="128" r="112" fill="none" stroke="%s" stroke-width="24"/>' % WHITE)


# ---- the hide-and-seek monster: its body, calm to unleashed, as a sheet of three cells ---------

MONSTER_CELL = (192, 320)


def monster_cell(rage):
    """rage 0 calm, 1 stirring, 2 unleashed."""
    skin = ["#4f9a45", "#5a8f3a", "#6e8a2e"][rage]
    belly = ["#a8d88a", "#b8d47a", "#d8c86a"][rage]
    eye = ["#ffe14a", "#ffb03a", "#ff3a2a"][rage]
    out = ""
    if rage == 2:  # the glow around the raging body
        out += '<ellipse cx="96" cy="180" rx="92" ry="138" fill="%s" opacity="0.35"/>' % RED
    spikes = [10, 18, 30][rage]
    out += '<path d="M58 70 l-14 -%d l28 8 z M134 70 l14 -%d l-28 8 z" fill="%s" %s/>' % (spikes, spikes, "#e0d8c0", STROKE)
    arm = 18 if rage < 2 else 40  # arms raised when unleashed
    out += ('<path d="M34 150 Q4 %d 16 %d" fill="none" stroke="%s" stroke-width="30" stroke-linecap="round"/>' % (190 - arm, 240 - arm * 2, INK)
            + '<path d="M34 150 Q4 %d 16 %d" fill="none" stroke="%s" stroke-width="18" stroke-linecap="round"/>' % (190 - arm, 240 - arm * 2, skin)
            + '<path d="M158 150 Q188 %d 176 %d" fill="none" stroke="%s" stroke-width="30" stroke-linecap="round"/>' % (190 - arm, 240 - arm * 2, INK)
            + '<path d="M158 150 Q188 %d 176 %d" fill="none" stroke="%s" stroke-width="18" stroke-linecap="round"/>' % (190 - arm, 240 - arm * 2, skin))
    out += '<path d="M40 300 V130 Q40 60 96 60 Q152 60 152 130 V300 Z" fill="%s" %s/>' % (skin, STROKE)
    out += '<ellipse cx="96" cy="220" rx="38" ry="60" fill="%s"/>' % belly
    out += '<path d="M60 300 v14 M132 300 v14" %s/>' % STROKE.replace('"8"', '"22"', 1)
    lid = [0, 6, 12][rage]
    for cx in (74, 118):
        out += '<ellipse cx="%d" cy="112" rx="15" ry="%d" fill="%s" %s/>' % (cx, 17 - lid // 2, eye, STROKE)
        out += '<ellipse cx="%d" cy="114" rx="4" ry="%d" fill="%s"/>' % (cx, 11 - lid // 2, INK)
    if rage:  # brows drawn down towards the nose
        out += '<path d="M56 %d L90 %d M136 %d L102 %d" %s/>' % (92, 92 + lid, 92, 92 + lid, STROKE)
    if rage < 2:
        out += '<path d="M76 150 q20 %d 40 0" fill="none" %s/>' % (8 - rage * 8, STROKE)
    else:
        out += ('<path d="M66 142 Q96 196 126 142 Z" fill="%s" %s/>' % ("#5a1a2a", STROKE)
                + '<path d="M70 144 l8 12 l8 -12 l8 12 l8 -12 l8 12 l8 -12 l6 10" fill="%s"/>' % WHITE)
    out += highlight(72, 84, 20, 8)
    return out


def monster_sheet():
    w, h = MONSTER_CELL
    return svg("".join('<g transform="translate(%d 0)">%s</g>' % (i * w, monster_cell(i)) for i in range(3)), w * 3, h)


# ---- mouth pieces: drawn over the lips, leaving the lips' own expressions in sight ---------------

def mouth_piece(kind):
    """A 160 x 64 overlay of the mouth strip; the middle, where the lips move, stays clear."""
    if kind == "MouthSmile":  # rosy cheeks with a dimple each side of the lips
        body = "".join('<circle cx="%d" cy="30" r="15" fill="#f28a9a" opacity="0.7"/>' % x for x in (18, 142))
        body += '<path d="M40 22 q-6 8 0 16 M120 22 q6 8 0 16" fill="none" %s/>' % STROKE.replace('"8"', '"4"', 1)
    else:  # two fangs hanging below the lips
        body = "".join('<path d="M%d 34 l8 0 l-4 20 z" fill="%s" %s/>' % (x, WHITE, STROKE.replace('"8"', '"3"', 1)) for x in (58, 94))
    return svg(body, 160, 64)


def feet_disc():
    """The round mark under a player's feet, white with a soft rim: tinted to the player's colour,
    or dark at low alpha for the shadow."""
    return svg('<defs><radialGradient id="d"><stop offset="0.78" stop-color="%s"/>'
               '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient></defs>'
               '<circle cx="128" cy="128" r="126" fill="url(#d)"/>' % (WHITE, WHITE))


# The marks of a player's name plate: its role (told to those who may know it) and a report.
PLATE_GLYPHS = {
    # a dagger, point up
    "Turncloak": ('<path d="M128 36 L150 150 L106 150 Z" fill="%s"/>' % WHITE
                  + '<rect x="84" y="150" width="88" height="18" rx="8" fill="%s"/>' % WHITE
                  + '<rect x="118" y="168" width="20" height="44" rx="8" fill="%s"/>' % WHITE),
    # a fool's cap of three points, a bell on each
    "Jester": ('<path d="M64 172 Q84 120 44 64 Q110 96 128 44 Q146 96 212 64 Q172 120 192 172 Z" fill="%s"/>' % WHITE
               + '<rect x="56" y="166" width="144" height="24" rx="10" fill="%s"/>' % WHITE
               + "".join('<circle cx="%d" cy="%d" r="14" fill="%s"/>' % (x, y, GOLD_LIGHT) for x, y in ((44, 64), (128, 44), (212, 64)))),
}


def plate_icon(kind):
    if kind == "Sheriff":
        return star_badge(BLUE)
    if kind == "Report":
        return round_icon(ORANGE, EXCLAIM)
    return round_icon({"Turncloak": RED, "Jester": GEM}[kind], PLATE_GLYPHS[kind])


# ---- pets: each animal its data names, facing the viewer, in the pet's own colour ---------------

def pet_eyes(y, dx=30, r=13, cx=128):
    out = ""
    for x in (cx - dx, cx + dx):
        out += '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (x, y, r, WHITE, STROKE.replace('"8"', '"5"', 1))
        out += '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (x + 2, y + 2, r * 0.55, INK)
        out += '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (x + 5, y - 3, r * 0.2, WHITE)
    return out


def pet_dog(fur, dark):
    """A sitting dog: floppy ears, a pale muzzle with a black nose, a tongue and a wagging tail."""
    out = '<path d="M196 196 Q236 170 226 132" fill="none" stroke="%s" stroke-width="26" stroke-linecap="round"/>' % INK
    out += '<path d="M196 196 Q236 170 226 132" fill="none" stroke="%s" stroke-width="12" stroke-linecap="round"/>' % fur
    out += '<ellipse cx="128" cy="196" rx="70" ry="52" fill="%s" %s/>' % (fur, STROKE)
    out += '<path d="M92 238 v10 M164 238 v10" %s/>' % STROKE.replace('"8"', '"24"', 1)
    out += '<circle cx="128" cy="106" r="66" fill="%s" %s/>' % (fur, STROKE)
    for side in (-1, 1):
        out += ('<path d="M%g 64 Q%g 60 %g 136 Q%g 146 %g 120 Z" fill="%s" %s/>'
                % (128 + side * 40, 128 + side * 96, 128 + side * 86, 128 + side * 66, 128 + side * 58, dark, STROKE))
    out += pet_eyes(96, 26, 12)
    out += '<ellipse cx="128" cy="138" rx="36" ry="26" fill="#f3e3d0" %s/>' % STROKE.replace('"8"', '"5"', 1)
    out += '<ellipse cx="128" cy="126" rx="13" ry="9" fill="%s"/>' % INK
    out += '<path d="M118 152 q10 24 20 0 z" fill="#e8707a" %s/>' % STROKE.replace('"8"', '"4"', 1)
    return out + highlight(104, 62, 22, 9)


def pet_cat(fur, dark):
    """A sitting cat: pointed ears, whiskers, striped brow and a curled tail."""
    out = '<path d="M190 226 Q246 214 226 150" fill="none" stroke="%s" stroke-width="24" stroke-linecap="round"/>' % INK
    out += '<path d="M190 226 Q246 214 226 150" fill="none" stroke="%s" stroke-width="10" stroke-linecap="round"/>' % fur
    out += '<path d="M70 236 Q60 160 128 152 Q196 160 186 236 Z" fill="%s" %s/>' % (fur, STROKE)
    out += '<path d="M68 70 L76 14 L116 50 Z M188 70 L180 14 L140 50 Z" fill="%s" %s/>' % (fur, STROKE)
    out += '<path d="M80 54 L82 32 L102 50 Z M176 54 L174 32 L154 50 Z" fill="#f2a0b0"/>'
    out += '<ellipse cx="128" cy="104" rx="72" ry="62" fill="%s" %s/>' % (fur, STROKE)
    out += '<path d="M112 50 l4 22 M128 46 v24 M144 50 l-4 22" %s/>' % STROKE.replace(INK, dark, 1).replace('"8"', '"7"', 1)
    for cx in (98, 158):  # slit pupils
        out += '<ellipse cx="%d" cy="100" rx="14" ry="15" fill="#d8f07a" %s/>' % (cx, STROKE.replace('"8"', '"5"', 1))
        out += '<ellipse cx="%d" cy="100" rx="4" ry="12" fill="%s"/>' % (cx, INK)
    out += '<path d="M120 124 h16 l-8 9 z" fill="#f28a9a" %s/>' % STROKE.replace('"8"', '"3"', 1)
    out += '<path d="M128 133 q-8 12 -18 6 M128 133 q8 12 18 6" fill="none" %s/>' % STROKE.replace('"8"', '"4"', 1)
    whiskers = "".join('<path d="M%g %g L%g %g" %s/>' % (128 + side * 40, 128 + dy, 128 + side * 100, 120 + dy * 2,
                                                          STROKE.replace('"8"', '"3"', 1))
                       for side in (-1, 1) for dy in (-4, 6))
    return out + whiskers + highlight(104, 62, 22, 9)


def pet_bat(fur, dark):
    """A bat with its wings spread, big ears and two fangs."""
    wing = ('M128 110 Q90 70 40 64 Q8 70 4 110 Q24 104 34 124 Q50 110 62 132 Q78 118 92 142 Q108 128 128 150 Z')
    out = '<path d="%s" fill="%s" %s/>' % (wing, dark, STROKE)
    out += '<path d="%s" fill="%s" %s transform="translate(256 0) scale(-1 1)"/>' % (wing, dark, STROKE)
    out += '<path d="M96 82 L88 30 L120 66 Z M160 82 L168 30 L136 66 Z" fill="%s" %s/>' % (fur, STROKE)
    out += '<ellipse cx="128" cy="128" rx="46" ry="58" fill="%s" %s/>' % (fur, STROKE)
    out += pet_eyes(108, 18, 11)
    out += '<path d="M112 146 q16 12 32 0" fill="none" %s/>' % STROKE.replace('"8"', '"5"', 1)
    out += '<path d="M116 148 l5 14 l5 -12 M130 150 l5 12 l5 -14" fill="%s" %s/>' % (WHITE, STROKE.replace('"8"', '"3"', 1))
    out += '<path d="M112 184 v14 M144 184 v14" %s/>' % STROKE.replace('"8"', '"10"', 1)
    return out + highlight(112, 88, 14, 6)


def pet_ufo(hull, dark):
    """A flying saucer: a glass dome with a small green pilot, a ring of lights and a beam."""
    out = '<path d="M92 176 L64 250 H192 L164 176 Z" fill="#fff6a0" opacity="0.45"/>'
    out += '<path d="M74 110 Q74 44 128 44 Q182 44 182 110 Z" fill="#cdeffc" %s/>' % STROKE
    out += '<circle cx="128" cy="88" r="22" fill="%s" %s/>' % (GREEN, STROKE.replace('"8"', '"5"', 1))
    out += '<circle cx="120" cy="84" r="5" fill="%s"/><circle cx="136" cy="84" r="5" fill="%s"/>' % (INK, INK)
    out += '<path d="M116 62 l-6 -12 M140 62 l6 -12" %s/>' % STROKE.replace('"8"', '"4"', 1)
    out += '<ellipse cx="128" cy="134" rx="116" ry="40" fill="%s" %s/>' % (hull, STROKE)
    out += '<ellipse cx="128" cy="150" rx="70" ry="18" fill="%s"/>' % dark
    out += "".join('<circle cx="%g" cy="132" r="9" fill="%s" %s/>' % (x, c, STROKE.replace('"8"', '"4"', 1))
                   for x, c in ((48, GOLD_LIGHT), (88, RED), (128, GOLD_LIGHT), (168, RED), (208, GOLD_LIGHT)))
    return out + highlight(104, 60, 18, 7)


def pet_ghost(sheet, _dark):
    """A floating ghost: a sheet with a wavy hem, dark eyes, an open mouth and little arms."""
    body = ('M56 220 V112 Q56 32 128 32 Q200 32 200 112 V220 Q186 204 172 222 Q158 204 142 222 Q128 204 114 222 '
            'Q98 204 84 222 Q70 204 56 220 Z')
    out = '<ellipse cx="128" cy="246" rx="50" ry="8" fill="%s" opacity="0.25"/>' % INK
    out += '<path d="M58 140 Q24 132 28 110 M198 140 Q232 132 228 110" fill="none" %s/>' % STROKE.replace('"8"', '"22"', 1)
    out += '<path d="M58 140 Q24 132 28 110 M198 140 Q232 132 228 110" fill="none" stroke="%s" stroke-width="10" stroke-linecap="round"/>' % sheet
    out += '<path d="%s" fill="%s" %s/>' % (body, sheet, STROKE)
    for cx in (102, 154):
        out += '<ellipse cx="%d" cy="104" rx="15" ry="22" fill="%s"/>' % (cx, INK)
        out += '<circle cx="%d" cy="96" r="5" fill="%s"/>' % (cx + 4, WHITE)
    out += '<ellipse cx="128" cy="156" rx="18" ry="22" fill="%s" %s/>' % ("#5a1a2a", STROKE.replace('"8"', '"5"', 1))
    out += '<ellipse cx="90" cy="134" rx="12" ry="7" fill="#f2a0b0" opacity="0.7"/>'
    out += '<ellipse cx="166" cy="134" rx="12" ry="7" fill="#f2a0b0" opacity="0.7"/>'
    return out + highlight(100, 60, 26, 10)


# The animal a pet's data name ("Pet<Animal>") stands for, and its colours (the model's colour
# first, then a darker shade for ears and wings).
PET_LOOKS = {
    "Dog": (pet_dog, "#A1887F", "#6D4C41"),
    "Cat": (pet_cat, "#FFB74D", "#E65100"),
    "Bat": (pet_bat, "#5E35B1", "#311B92"),
    "Ufo": (pet_ufo, "#80CBC4", "#00796B"),
    "Ghost": (pet_ghost, "#ECEFF1", "#90A4AE"),
}


def pet_picture(name):
    animal = name[3:] if name.startswith("Pet") else name
    draw, main, dark = PET_LOOKS[animal]  # a pet in the data with no look here is an error
    return svg(draw(main, dark))


# ---- the list of pictures ----------------------------------------------------------------

def pictures():
    with open(os.path.join(ROOT, "resources", "Data", "Moltrane-data", "game.json")) as f:
        data = json.load(f)
    out = {}
    for n in range(1, 5):
        out["Shop/Coins/CoinsPack%d" % n] = coins_picture(n)
    out["Shop/Coins/coinsPack1"] = coins_picture(1)  # a daily reward of coins
    for n in range(1, 4):
        out["Shop/Credits/CreditsPack%d" % n] = gems_picture(n)
    out["Shop/Credits/creditsPack1"] = gems_picture(1)
    out["Shop/Gems/gemsPack1"] = gems_picture(1)  # a daily reward of gems
    for pack in data["packs"]:
        name = pack["internalName"]
        if name in PACK_LOOKS:
            out["Shop/Packs/" + name] = pack_picture(*PACK_LOOKS[name])
    for rarity, color in RARITY.items():
        out["Shop/SlotsBackgrounds/bg_slot_" + rarity] = slot_background(color)
    out["Shop/SlotsBackgrounds/bg_slot_epic"] = slot_background(RARITY["Epic"])
    out["Shop/SlotsBackgrounds/bg_slot_coins_currency"] = slot_background("#d9a52b")
    out["Shop/PricesBackgrounds/bg_price_blue"] = price_background(BLUE, "#2d5fb0")
    out["Shop/PricesBackgrounds/bg_price_yellow"] = price_background(GOLD, GOLD_DARK)
    out["Shop/BackgroundTextures/card_texture"] = card_texture(32)
    out["Shop/BackgroundTextures/currency_card_texture"] = stripes_texture()
    for sku, look in SUIT_LOOKS.items():
        out["Shop/Suits/" + sku] = suit_picture(*look)

    # Cosmetic pieces the previews draw nothing for (no model); the rest are baked by tools/iconbake.
    codes = {c["internalName"]: (c["variation"][0]["code"] if c.get("variation") else None) for c in data["cosmetics"]}
    for name in ("EyesRound", "EyesRound_V1", "EyesRound_V2"):
        out["Cosmetic/Eyes/" + name] = eyes(codes.get(name) or INK)
    out["Cosmetic/Lips/LipsNatural"] = lips(codes.get("LipsNatural") or RED)
    out["Cosmetic/Extra/ExtraBeaniePompom"] = pompom(RED)
    out["HUD/EmoteSlotEmpty"] = nothing()  # the emote wheel's empty slot
    for state, alive in (("Alive", True), ("Dead", False)):
        out["HUD/Vitals/Status" + state] = vitals_status(alive)
        out["HUD/Vitals/Avatar" + state] = vitals_avatar(alive)
    for kind in ("MouthSmile", "MouthFangs"):
        out["Characters/Mouth/" + kind] = mouth_piece(kind)
    out["Characters/Monster/MonsterBody"] = monster_sheet()  # the monster's body, calm to unleashed
    for pet in data["pets"]:
        if pet["internalName"] != "None":
            out["Characters/Pets/" + pet["internalName"]] = pet_picture(pet["internalName"])  # the pet's body
    out["Tasks/PowerBolt"] = power_bolt()  # the rocket game's charge mark
    out["HUD/Lobby/Crown"] = lobby_crown()  # the lobby leader's mark
    out["HUD/Lobby/Searching"] = lobby_searching()  # the lobby's "need more players" box
    out["HUD/Meeting/CallerShirt"] = caller_shirt()  # the emergency sting's caller, tinted
    out["HUD/Meeting/CallerDetail"] = caller_detail()
    out["HUD/Meeting/BodyFound"] = body_found()  # the body-found sting
    out["Cinematics/Saucer"] = saucer()  # the abduction's saucer
    out["Cinematics/Knife"] = knife()  # the kill scene's props
    out["Cinematics/BloodSplash"] = blood_splash()
    for kind in ("Blinded", "Frozen"):
        out["StatusEffects/" + kind] = status_badge(kind)
    out["StatusEffects/Ring"] = status_ring()
    out["HUD/CheckMark"] = check_mark()  # a claimed daily reward
    out["HUD/ArrowDown"] = arrow_down()  # the fishing screens' fold and dropdown arrows
    # The "None" choices of the wardrobe: nothing worn.
    for c in data["cosmetics"]:
        if c["internalName"] == "None":
            out["Cosmetic/%s/None" % c["type"]] = nothing()
    out["Cosmetic/Pets/None"] = nothing()
    out["Cosmetic/None"] = nothing()  # a daily reward without a picture of its own
    out["Cosmetic/Hat/Hat_Fisherman"] = fisher_hat()  # the fishing inventory's default picture
    out["RewardIcons/coins"] = svg(coin(128, 128, 96))
    out["RewardIcons/gems"] = svg(gem(128, 128, 96))
    out["RewardIcons/credits"] = svg(gem(128, 128, 96))
    out["RewardIcons/fishingExperience"] = star_badge(BLUE)
    out["RewardIcons/experience"] = star_badge(GREEN)
    out["RewardIcons/item"] = ribbon_box(RED)
    out["RewardIcons/pack"] = ribbon_box(GEM)
    out["Characters/FeetDisc"] = feet_disc()  # a player's colour and shadow on the ground
    for kind in ("Turncloak", "Jester", "Sheriff", "Report"):
        out["Characters/NamePlate/" + kind] = plate_icon(kind)

    out["GeneralIcons/None"] = rarity_fish("None")
    for rarity in RARITY:
        if rarity != "None":
            out["GeneralIcons/fish_" + rarity] = rarity_fish(rarity)
    for stat in ("matches_played", "matches_won", "tasks_done", "fish_caught", "murders"):
        out["StatsIcons/" + stat] = stat_icon(stat)
    for code in ("EN", "PT", "ES", "KO"):
        out["Languages/" + code] = flag(code)
    for a in data["avatarImages"]:
        out["Avatar/" + a["internalName"]] = avatar(a["internalName"])
    out["Avatar/AvatarDefault"] = default_avatar()  # a player who chose no avatar

    out["Minimap/MinimapIcons/Shared/icon_task_bg"] = round_icon(GOLD, EXCLAIM)
    out["Minimap/MinimapIcons/Shared/icon_task_completed_bg"] = round_icon(GREEN, CHECK)
    out["Minimap/MinimapIcons/Shared/icon_sabotage_bg"] = round_icon(RED, WRENCH)
    for kind in ("Door", "Lights", "Network"):
        out["Minimap/MinimapIcons/Shared/" + kind] = round_icon(RED, SABOTAGE_GLYPHS[kind])
    for m in data["maps"]:
        for kind in ("AlienAbduction", "ParticleAccelerator", "StickyBugs"):
            out["Minimap/MinimapIcons/%d/%s" % (m["id"], kind)] = round_icon(RED, SABOTAGE_GLYPHS[kind])

    for item in data["fishingItems"]:
        t, name = item["type"], item["internalName"]
        if t == "Fish":
            body, fin, spots = FISH_LOOKS[name]
            pic = svg(fish_shape(body, fin, spots=spots))
        elif t == "Rod":
            pic = rod(*ROD_LOOKS[name])
        elif t == "Backpack":
            pic = container(*BACKPACK_LOOKS[name])
        elif t == "Bait":
            pic = bait(name)
        else:
            continue
        out["Fishing/%s/%s" % (t, name)] = pic
    out["Fishing/Rod/TapWoodenRod"] = rod(*ROD_LOOKS["RodTapWooden"])  # the level-two message's rod

    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import dressing  # the map dressing: floors, walls, tables, consoles, vents, doors, the button
    out.update(dressing.pictures())
    return out


def main():
    pics = pictures()
    if "--list" in sys.argv:
        for path in sorted(pics):
            print("Textures/" + path)
        return
    keep = sys.argv[sys.argv.index("--svg") + 1] if "--svg" in sys.argv else None
    with tempfile.TemporaryDirectory() as tmp:
        svg_root = keep or tmp
        for path, text in sorted(pics.items()):
            svg_path = os.path.join(svg_root, path + ".svg")
            png_path = os.path.join(OUT, path + ".png")
            os.makedirs(os.path.dirname(svg_path), exist_ok=True)
            os.makedirs(os.path.dirname(png_path), exist_ok=True)
            with open(svg_path, "w") as f:
                f.write(text + "\n")
            subprocess.run(["rsvg-convert", "-o", png_path, svg_path], check=True)
    print("%d pictures" % len(pics))


if __name__ == "__main__":
    main()
