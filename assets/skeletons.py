"""Every skeleton of the pack (JSON + atlas + one atlas page each), drawn with cairo.

Slots that the scenes test against fixed design points sit where those points fall in the
skeleton's own space: local = (design point - node position) / node scale, for the node
position and scale of the scene that tests them. Patches that a scene fades in from nothing
(foam, bubbles, mask, cucumber slices, crown, leaves, painted lips) start at alpha 0.
Animations never key a colour on a slot that a scene fades, so the scene's alpha stays.
"""
import math
import random

import cairo

import draw as D
import layout
import skeleton_pack as SP
from _royal_headwear import CROWN_FRAME, TIARA_FRAME, draw_crown, draw_tiara

OUT = "#5a3b2e"


def region(atlas, name, w, h, paint):
    """A region whose paint(ctx) works around the region's centre (cairo y down)."""
    def cb(ctx, rw, rh):
        ctx.translate(rw / 2.0, rh / 2.0)
        paint(ctx)
    return atlas.region(name, w, h, cb)


def oval(ctx, cx, cy, rx, ry, fill, outline=None, shade=None, light=True):
    D.ellipse(ctx, cx, cy, rx, ry)
    D.fill_shaded(ctx, fill, shade=shade, outline=outline, light=light)


# ---- bee ------------------------------------------------------------------------------------
def build_bee():
    a = SP.Atlas("Bee")

    def wing(ctx):
        D.ellipse(ctx, 0, 0, 20, 30)
        ctx.set_source_rgba(1, 1, 1, 0.75)
        ctx.fill_preserve()
        D.set_color(ctx, "#7fb8d8")
        ctx.set_line_width(3)
        ctx.stroke()

    def body(ctx):
        D.ellipse(ctx, 0, 6, 26, 32)
        D.fill_shaded(ctx, D.GOLD, shade=D.GOLD_SHADE, outline=OUT)
        ctx.save()
        D.ellipse(ctx, 0, 6, 24.5, 30.5)
        ctx.clip()
        D.set_color(ctx, "#3a2a22")
        for y in (2, 20):
            ctx.rectangle(-30, y, 60, 8)
        ctx.fill()
        ctx.restore()
        ctx.move_to(-5, 37)
        ctx.line_to(0, 46)
        ctx.line_to(5, 37)
        D.fill_flat(ctx, "#3a2a22", outline=OUT, width=2)

    def head(ctx):
        D.set_color(ctx, "#3a2a22")
        ctx.set_line_width(3)
        for s in (-1, 1):
            ctx.move_to(s * 8, -12)
            ctx.curve_to(s * 10, -24, s * 18, -26, s * 20, -30)
            ctx.stroke()
            D.circle(ctx, s * 20, -30, 4)
            ctx.fill()
        D.circle(ctx, 0, 0, 18)
        D.fill_shaded(ctx, D.GOLD, shade=D.GOLD_SHADE, outline=OUT)
        for s in (-1, 1):
            D.circle(ctx, s * 7, -2, 5)
            D.set_color(ctx, "#2a1a12")
            ctx.fill()
            D.circle(ctx, s * 7 + 1.5, -3.5, 1.6)
            ctx.set_source_rgb(1, 1, 1)
            ctx.fill()
        ctx.arc(0, 4, 6, 0.2 * math.pi, 0.8 * math.pi)
        D.set_color(ctx, OUT)
        ctx.set_line_width(2)
        ctx.stroke()

    region(a, "bee_wing", 46, 66, wing)
    region(a, "bee_body", 58, 96, body)
    region(a, "bee_head", 54, 70, head)
    sk = SP.Skeleton("Bee", a)
    sk.bone("body", "root", 0, -8)
    sk.bone("wing_l", "body", -14, 10)
    sk.bone("wing_r", "body", 14, 10)
    sk.bone("head", "body", 0, 30)
    sk.slot("Wing_Left", "wing_l", "bee_wing", x=-16, y=12, rotation=25)
    sk.slot("Wing_Right", "wing_r", "bee_wing", x=16, y=12, rotation=-25)
    sk.slot("Body", "body", "bee_body", x=0, y=-6)
    sk.slot("Head", "head", "bee_head", x=0, y=4)
    idle = sk.animation("Idle", 1.2)
    flap = [(i * 0.1, 1.0 if i % 2 == 0 else 0.55) for i in range(13)]
    idle.scale("wing_l", [(t, s, 1) for t, s in flap])
    idle.scale("wing_r", [(t, s, 1) for t, s in flap])
    idle.translate("body", [(0, 0, 0), (0.6, 0, 4), (1.2, 0, 0)])
    idle.rotate("head", [(0, 0), (0.6, 6), (1.2, 0)])
    fly = sk.animation("Fly", 0.6)
    fast = [(i * 0.05, 1.0 if i % 2 == 0 else 0.35) for i in range(13)]
    fly.scale("wing_l", [(t, s, 1) for t, s in fast])
    fly.scale("wing_r", [(t, s, 1) for t, s in fast])
    fly.translate("body", [(0, -3, 0), (0.3, 3, 2), (0.6, -3, 0)])
    fly.rotate("head", [(0, -4), (0.3, 4), (0.6, -4)])
    sk.check(animations=("Idle", "Fly"))
    return sk



# ---- shared face and body parts (cairo y down, around the region centre) ---------------------
def eye_pair(ctx, dx, state, iris="#4a7fd0", r=26):
    """Two eyes dx apart from the centre: 'open', 'closed' (happy arcs) or 'squint'."""
    for s in (-1, 1):
        x = s * dx
        if state == "open":
            D.ellipse(ctx, x, 0, r * 0.82, r)
            D.fill_flat(ctx, D.WHITE, outline=OUT)
            D.circle(ctx, x + 2, 3, r * 0.58)
            D.set_color(ctx, iris)
            ctx.fill()
            D.circle(ctx, x + 2, 4, r * 0.32)
            D.set_color(ctx, "#1e1a2a")
            ctx.fill()
            D.circle(ctx, x - r * 0.15, -r * 0.3, r * 0.2)
            ctx.set_source_rgb(1, 1, 1)
            ctx.fill()
        elif state == "closed":
            ctx.new_path()
            ctx.arc(x, -4, r * 0.75, 0.15 * math.pi, 0.85 * math.pi)
            D.set_color(ctx, OUT)
            ctx.set_line_width(5)
            ctx.stroke()
        else:  # squint: tight lines pointing inwards
            D.set_color(ctx, OUT)
            ctx.set_line_width(5)
            ctx.move_to(x - s * r * 0.7, -r * 0.45)
            ctx.line_to(x + s * r * 0.5, 0)
            ctx.line_to(x - s * r * 0.7, r * 0.45)
            ctx.stroke()


def mouth(ctx, kind, w=46, lips="#d9576e"):
    D.set_color(ctx, OUT)
    ctx.set_line_width(4)
    if kind == "smile":
        ctx.arc(0, -w * 0.35, w * 0.6, 0.25 * math.pi, 0.75 * math.pi)
        ctx.stroke()
    elif kind == "open":
        ctx.move_to(-w / 2, -4)
        ctx.curve_to(-w / 3, w * 0.55, w / 3, w * 0.55, w / 2, -4)
        ctx.close_path()
        D.fill_flat(ctx, "#a8344a", outline=OUT)
        D.ellipse(ctx, 0, w * 0.22, w * 0.22, w * 0.1)
        D.set_color(ctx, "#ff8fa0")
        ctx.fill()
    elif kind == "o":
        D.ellipse(ctx, 0, 4, w * 0.2, w * 0.26)
        D.fill_flat(ctx, "#a8344a", outline=OUT)
    elif kind == "kiss":
        D.heart(ctx, 0, 2, w * 0.55)
        D.fill_flat(ctx, lips, outline=OUT)


def face(ctx, rx, ry, ears=True):
    if ears:
        for s in (-1, 1):
            D.ellipse(ctx, s * (rx - 4), 8, 26, 34)
            D.fill_shaded(ctx, D.SKIN, shade=D.SKIN_SHADE, outline=OUT)
    D.ellipse(ctx, 0, 0, rx, ry)
    D.fill_shaded(ctx, D.SKIN, shade=D.SKIN_SHADE, outline=OUT, shade_side=0.3)
    for s in (-1, 1):
        D.ellipse(ctx, s * rx * 0.55, ry * 0.25, rx * 0.16, ry * 0.09)
        ctx.set_source_rgba(1.0, 0.55, 0.6, 0.45)
        ctx.fill()
    D.ellipse(ctx, 0, ry * 0.1, 9, 7)
    D.set_color(ctx, D.SKIN_SHADE)
    ctx.fill()


def foam_patch(ctx, w, h, seed):
    """A heap of white puffs with a soft blue rim, so it reads on skin, hair and white tubs."""
    rnd = random.Random(seed)
    puffs = []
    for _ in range(7):
        ang, d = rnd.uniform(0, 2 * math.pi), rnd.uniform(0, 0.55)
        puffs.append((math.cos(ang) * w * 0.4 * d, math.sin(ang) * h * 0.36 * d,
                      min(w, h) * rnd.uniform(0.18, 0.27)))
    for x, y, r in puffs:
        D.circle(ctx, x, y, r + 1.5)
        D.set_color(ctx, "#8fb8d8")
        ctx.fill()
    for x, y, r in puffs:
        D.circle(ctx, x, y, r)
        D.set_color(ctx, D.WHITE)
        ctx.fill()
    for x, y, r in puffs[:4]:
        D.ellipse(ctx, x, y + r * 0.45, r * 0.7, r * 0.3)
        D.set_color(ctx, D.FOAM_SHADE)
        ctx.fill()


def soap_bubbles(ctx, w, h, seed):
    rnd = random.Random(seed)
    foam_patch(ctx, w * 0.9, h * 0.75, seed)
    for _ in range(3):
        D.bubble(ctx, rnd.uniform(-w * 0.3, w * 0.3), rnd.uniform(-h * 0.3, h * 0.2),
                 rnd.uniform(6, 11))


def mud(ctx, w, h, seed, color=D.DIRT, alpha=D.DIRT_ALPHA, count=6):
    rnd = random.Random(seed)
    for _ in range(count):
        x, y = rnd.uniform(-w * 0.32, w * 0.32), rnd.uniform(-h * 0.3, h * 0.3)
        r = rnd.uniform(0.12, 0.2) * min(w, h) * 1.4
        D.blob(ctx, x, y, r, lobes=rnd.choice((5, 6, 7)), wobble=0.22, phase=rnd.uniform(0, 6))
        D.set_color(ctx, color, alpha)
        ctx.fill()
        D.circle(ctx, x + r * 1.2, y - r * 0.8, r * 0.25)
        D.set_color(ctx, color, alpha)
        ctx.fill()


# What the princess and the prince wear on their heads: the drawings of the tools a child gives
# them, scaled to the region (whose centre is the region's origin).
WORN_TIARA_SIZE = (150, 97)
WORN_CROWN_SIZE = (140, 121)


def worn(ctx, draw_tool, frame, size):
    ctx.translate(-size[0] / 2.0, -size[1] / 2.0)
    ctx.scale(size[0] / float(frame[0]), size[1] / float(frame[1]))
    draw_tool(ctx)


# ---- the prince ------------------------------------------------------------------------------
PRINCE_FACE = (0, 420)       # skeleton space, feet at (0, 0)
PRINCE_EYES = 71             # eyes at (+-71, 483)


def prince_regions(a, pre=""):
    """The prince's regions (shared by prince, Bath_character, Main_screen, Level_Screen)."""
    n = lambda s: pre + s  # noqa: E731
    region(a, n("face"), 372, 340, lambda c: face(c, 158, 165))
    region(a, n("eyes_open"), 200, 64, lambda c: eye_pair(c, PRINCE_EYES, "open"))
    region(a, n("eyes_closed"), 200, 64, lambda c: eye_pair(c, PRINCE_EYES, "closed"))
    region(a, n("eyes_squint"), 200, 64, lambda c: eye_pair(c, PRINCE_EYES, "squint"))
    region(a, n("mouth_smile"), 70, 40, lambda c: mouth(c, "smile"))
    region(a, n("mouth_open"), 70, 44, lambda c: mouth(c, "open"))
    region(a, n("mouth_o"), 40, 40, lambda c: mouth(c, "o"))
    region(a, n("mouth_kiss"), 40, 40, lambda c: mouth(c, "kiss", lips="#e8828f"))

    def hair(c):  # neat cap with a side fringe; bottom edge at region y +100 (skeleton 530)
        c.move_to(-165, 100)
        c.curve_to(-190, -60, -110, -118, 0, -118)
        c.curve_to(120, -118, 190, -60, 165, 100)
        c.curve_to(150, 40, 120, 20, 95, 30)
        c.curve_to(60, 60, 10, 40, -20, 20)
        c.curve_to(-60, 55, -120, 40, -140, 30)
        c.curve_to(-150, 50, -158, 80, -165, 100)
        c.close_path()
        D.fill_shaded(c, D.PRINCE_HAIR, shade="#74491f", outline=OUT)
        c.set_line_width(3)
        D.set_color(c, "#74491f")
        for x in (-80, -20, 50):
            c.move_to(x, -95)
            c.curve_to(x + 20, -60, x + 10, -20, x - 10, 10)
            c.stroke()
    region(a, n("hair"), 380, 244, hair)
    return n


# ---- the salon's treated art: where a child foams, lathers, dries and combs --------------------
# The salon tests its tools against fixed hit areas (the foam patches, the hair area and the hair
# bubbles of its layout), so the art it treats is drawn inside them. With the prince at
# (512, -16) in the salon, a slot at skeleton (x, y) shows at design (512 + x, y - 16), and a
# point drawn at cairo (u, v) of that slot's region at design (512 + x + u, y - 16 - v).
SALON_FOAM_POINTS = layout.points("Prince_Salon", "foam")
SALON_HAIR_BUBBLES = layout.points("Prince_Salon", "hair_bubbles")
SALON_HAIR_BOX = (343.03, 522.63, 643.03, 692.63)   # "dumy_hair.png" (300 x 170) at (493.03, 607.63)
SALON_STUBBLE_SIZE = (280, 220)
SALON_WET_HAIR_SIZE = (360, 290)
SALON_TANGLES_SIZE = (420, 300)


def _salon_local(slot_y, point):
    """A design point in cairo coordinates of a prince region whose slot is at skeleton y."""
    return point[0] - 512, (slot_y - 16) - point[1]


def salon_stubble(c):
    """Stubble on the cheeks, round the mouth and on the chin's top: only where the foam patches
    lie (within 18 of a patch's centre, its hit box being 45 wide), so every dot the child sees
    is one the cream, razor and towel reach. The mouth and the cheeks under the eyes (the top
    patches' upper halves) stay clear."""
    centres = [_salon_local(340, p) for p in SALON_FOAM_POINTS]   # "Beard_2" stands at y 340
    mouth = _salon_local(340, (512, 334))
    rnd = random.Random(7)
    placed = 0
    while placed < 260:
        x, y = rnd.uniform(-125, 130), rnd.uniform(-110, 70)
        if y < 324 - 392:   # above design y 392
            continue
        if abs(x - mouth[0]) < 38 and abs(y - mouth[1]) < 20:
            continue
        if not any((x - cx) ** 2 + (y - cy) ** 2 < 18 ** 2 for cx, cy in centres):
            continue
        D.circle(c, x, y, 2.2)
        D.set_color(c, "#7a5a40", 0.8)
        c.fill()
        placed += 1


def salon_wet_hair(c):
    """The shaggy wet hair the towel dries: a dark wet mop over the cap with spiky tufts, all
    inside the salon's hair area, and a wet lock over each temple, the left one under the two
    lather areas that lie there."""
    x0, y0 = _salon_local(640, SALON_HAIR_BOX[:2])    # "Hair_1" stands at y 640
    x1, y1 = _salon_local(640, SALON_HAIR_BOX[2:])    # y1 < y0: cairo y runs down
    rnd = random.Random(5)
    wet = "#6e4420"
    for i in range(15):                   # tufts whose tips stay inside the hair area
        x = x0 + 22 + i * (x1 - x0 - 44) / 14.0
        sway = rnd.uniform(-14, 14)
        c.move_to(x - 12, y1 + 70)
        c.curve_to(x - 8, y1 + 40, x + sway, y1 + 20, x + sway, y1 + 6)
        c.curve_to(x + 6, y1 + 26, x + 12, y1 + 44, x + 12, y1 + 70)
        c.close_path()
        D.fill_flat(c, wet, outline=OUT, width=2.5)
    # the mop itself, its lower edge a wet fringe
    c.move_to(x0 + 14, y1 + 62)
    c.curve_to(x0 + 40, y1 + 44, x1 - 40, y1 + 44, x1 - 12, y1 + 62)
    c.line_to(x1 - 12, y0 - 60)
    for k in range(8, -1, -1):
        fx = x0 + 14 + k * (x1 - x0 - 26) / 8.0
        c.line_to(fx + 9, y0 - 42 - (k % 2) * 10)
        c.line_to(fx, y0 - 60)
    c.close_path()
    D.fill_flat(c, wet, outline=OUT, width=2.5)
    for side, (bx, by) in ((-1, SALON_HAIR_BUBBLES[6]), (1, (1024 - SALON_HAIR_BUBBLES[6][0], 540))):
        lx, ly = _salon_local(640, (bx, by))
        c.move_to(lx - 24, y0 - 70)
        c.curve_to(lx - 28, ly, lx - 16, ly + 26, lx + side * 2, ly + 32)
        c.curve_to(lx + 16, ly + 26, lx + 28, ly, lx + 24, y0 - 70)
        c.close_path()
        D.fill_flat(c, wet, outline=OUT, width=2.5)
    # drops of water all over it: the hair reads wet until the towel has dried it
    for i in range(12):
        x = x0 + 30 + (i % 6) * (x1 - x0 - 60) / 5.0 + rnd.uniform(-10, 10)
        y = (y1 + 40 if i < 6 else y0 - 62) + rnd.uniform(-8, 8)
        D.ellipse(c, x, y, 6, 9)
        D.fill_flat(c, D.WATER, outline="#3f8fc8", width=1.5)
        D.ellipse(c, x - 2, y - 3, 2, 3)
        D.set_color(c, D.WHITE, 0.8)
        c.fill()


def lather_cloud(c, w, h, seed, cloud):
    """Lather raised at a hit area (the salon's hair bubbles, the horse's soap bubbles): a cloud
    that fills the middle of its w x h region, with puffs and soap bubbles round it, so the child
    sees lather wherever the area is; `cloud` is the cloud's radii, the area's half size."""
    D.ellipse(c, 0, 2, *cloud)
    D.fill_flat(c, D.WHITE, outline="#8fb8d8", width=1.5)
    soap_bubbles(c, w, h, seed)


def salon_tangles(c):
    """The tangles the comb combs out: curly light strands over the hair cap, inside the salon's
    hair area."""
    x0, y0 = _salon_local(625, SALON_HAIR_BOX[:2])    # "Hair_2" stands at y 625
    x1, y1 = _salon_local(625, SALON_HAIR_BOX[2:])
    rnd = random.Random(9)
    for row, y in enumerate((y1 + 30, y1 + 70, y1 + 108)):
        for k in range(5 - row % 2):
            x = x0 + 40 + (k + 0.5 * (row % 2)) * (x1 - x0 - 80) / 4.0
            x, y_ = x + rnd.uniform(-8, 8), y + rnd.uniform(-6, 6)
            c.move_to(x - 26, y_ + 6)
            c.curve_to(x - 14, y_ - 24, x + 6, y_ - 20, x, y_)
            c.curve_to(x - 6, y_ + 16, x + 18, y_ + 18, x + 26, y_ - 6)
            for width, color in ((8, OUT), (5, "#c48a4a")):
                c.set_line_width(width)
                D.set_color(c, color)
                c.stroke_preserve()
            c.new_path()


def prince_body_regions(a):
    """Legs, shirt, royal coat, arms and sleeves, jewellery and the treatment patches."""
    def legs(c):
        for s in (-1, 1):
            D.rounded_rect(c, s * 45 - 32, -50, 64, 80, 24)
            D.fill_shaded(c, "#f4f0ea", shade="#ddd5c8", outline="#8c8070")
            D.ellipse(c, s * 48, 36, 42, 20)
            D.fill_shaded(c, "#6b3f1f", shade="#56311a", outline=OUT)
    region(a, "legs", 200, 112, legs)

    def shirt(c):
        c.move_to(-108, 95)
        c.curve_to(-120, 20, -125, -50, -95, -92)
        c.curve_to(-40, -110, 40, -110, 95, -92)
        c.curve_to(125, -50, 120, 20, 108, 95)
        c.close_path()
        D.fill_shaded(c, "#ffffff", shade="#e2ecf5", outline="#7d8ea0")
        D.ellipse(c, 0, -98, 34, 16)
        D.fill_shaded(c, D.SKIN, shade=D.SKIN_SHADE, outline=OUT)
        D.set_color(c, "#7d8ea0")
        c.set_line_width(3)
        c.move_to(0, -80)
        c.line_to(0, 90)
        c.stroke()
    region(a, "shirt", 260, 216, shirt)

    def coat(c):
        c.move_to(-112, 100)
        c.curve_to(-124, 20, -128, -50, -98, -94)
        c.line_to(-30, -104)
        c.line_to(0, -30)
        c.line_to(30, -104)
        c.line_to(98, -94)
        c.curve_to(128, -50, 124, 20, 112, 100)
        c.close_path()
        D.fill_shaded(c, D.ROYAL_BLUE, shade="#3360bf", outline="#24468f")
        D.set_color(c, D.GOLD)
        c.set_line_width(6)
        c.move_to(-4, -28)
        c.line_to(-4, 96)
        c.stroke()
        for y in (-5, 30, 65):
            D.circle(c, 14, y, 6)
            D.fill_flat(c, D.GOLD, outline=D.GOLD_SHADE, width=2)
        c.rectangle(-112, 62, 224, 16)
        D.fill_flat(c, D.GOLD, outline=D.GOLD_SHADE, width=2)
    region(a, "coat", 264, 222, coat)

    def arm(c, s):
        D.rounded_rect(c, -30, -70, 60, 130, 28)
        D.fill_shaded(c, "#ffffff", shade="#e2ecf5", outline="#7d8ea0")
        D.circle(c, 0, 66, 24)
        D.fill_shaded(c, D.SKIN, shade=D.SKIN_SHADE, outline=OUT)
    region(a, "arm", 72, 172, lambda c: arm(c, 1))

    def sleeve(c):
        D.rounded_rect(c, -33, -72, 66, 118, 28)
        D.fill_shaded(c, D.ROYAL_BLUE, shade="#3360bf", outline="#24468f")
        c.rectangle(-33, 30, 66, 12)
        D.fill_flat(c, D.GOLD, outline=D.GOLD_SHADE, width=2)
    region(a, "sleeve", 76, 156, sleeve)

    def band(c):
        D.rounded_rect(c, -40, -16, 80, 32, 14)
        D.fill_shaded(c, D.GOLD, shade=D.GOLD_SHADE, outline="#a0700a")
        c.set_line_width(3)
        D.set_color(c, "#a0700a")
        for x in range(-30, 34, 12):
            c.move_to(x, 14)
            c.line_to(x, 26)
            c.stroke()
    region(a, "shoulder_band", 90, 60, band)

    def chain(c):
        for i in range(8):
            t = i / 7.0
            x, y = -40 + 80 * t, -30 + 60 * t + math.sin(t * math.pi) * 14
            D.ellipse(c, x, y, 8, 5)
            c.set_line_width(3.5)
            D.set_color(c, D.GOLD_SHADE)
            c.stroke()
    region(a, "shoulder_chain", 104, 90, chain)

    def necklace(c):
        c.arc(0, -40, 56, 0.15 * math.pi, 0.85 * math.pi)
        D.set_color(c, D.GOLD)
        c.set_line_width(5)
        c.stroke()
        D.star(c, 0, 22, 18, 8)
        D.fill_shaded(c, D.GOLD, shade=D.GOLD_SHADE, outline="#a0700a")
    region(a, "golden_chain", 130, 80, necklace)

    def sideburns(c):
        for s in (-1, 1):
            D.rounded_rect(c, s * 142 - 9, -28, 18, 56, 8)
            D.set_color(c, D.PRINCE_HAIR)
            c.fill()
    region(a, "sideburns", 310, 64, sideburns)

    region(a, "stubble", *SALON_STUBBLE_SIZE, salon_stubble)

    def mask(c):
        CLEAR, OVER = cairo.OPERATOR_CLEAR, cairo.OPERATOR_OVER
        D.blob(c, 0, 0, 128, lobes=9, wobble=0.05)
        c.save()
        c.scale(1.0, 0.86)
        D.blob(c, 0, 0, 128, lobes=9, wobble=0.05)
        c.restore()
        c.new_path()
        D.ellipse(c, 0, 0, 136, 108)
        D.fill_shaded(c, "#9be0a0", shade="#85cf8a", outline="#5aa060", light=False)
        rnd = random.Random(3)
        for _ in range(14):
            D.circle(c, rnd.uniform(-100, 100), rnd.uniform(10, 80), rnd.uniform(2, 4))
            D.set_color(c, "#c8f0c8")
            c.fill()
        # Eye holes cut through the mask, with a rim: the eyes under it look out, and the
        # cucumber slices go onto eyes the child can see.
        for s in (-1, 1):
            D.ellipse(c, s * 73, -24, 36, 30)
            D.set_color(c, "#5aa060")
            c.set_line_width(4)
            c.stroke_preserve()
            c.set_operator(CLEAR)
            c.fill()
            c.set_operator(OVER)
    region(a, "mask", 290, 232, mask)

    def cucumber(c):
        D.circle(c, 0, 0, 36)
        D.fill_flat(c, "#5cae4a", outline="#3b7a2e")
        D.circle(c, 0, 0, 29)
        D.fill_flat(c, "#d8f5b0", outline="none")
        for i in range(6):
            ang = i * math.pi / 3
            D.ellipse(c, math.cos(ang) * 15, math.sin(ang) * 15, 3, 5)
            D.set_color(c, "#a8d880")
            c.fill()
    region(a, "cucumber", 80, 80, cucumber)
    # The crown he wears is the crown tool's own drawing, a little smaller.
    region(a, "crown", *WORN_CROWN_SIZE, lambda c: worn(c, draw_crown, CROWN_FRAME, WORN_CROWN_SIZE))

    def dirt_face(c):
        mud(c, 90, 60, 11, count=4)
    region(a, "dirt_face", 96, 66, dirt_face)
    region(a, "dirt_body", 150, 96, lambda c: mud(c, 150, 96, 12, count=6))

    region(a, "hair_shaggy", *SALON_WET_HAIR_SIZE, salon_wet_hair)
    region(a, "hair_strands", *SALON_TANGLES_SIZE, salon_tangles)
    for k in range(1, 8):
        region(a, "hair_bubble_%d" % k, 84, 72, lambda c, k=k: lather_cloud(c, 84, 72, 40 + k, (24, 21)))
    for k in range(1, 21):
        region(a, "foam_%d" % k, 66, 56, lambda c, k=k: foam_patch(c, 66, 56, 60 + k))



def build_prince():
    a = SP.Atlas("prince")
    prince_regions(a)
    prince_body_regions(a)
    fx, fy = PRINCE_FACE
    sk = SP.Skeleton("prince", a)
    sk.bone("hip", "root", 0, 0)
    sk.bone("body", "hip", 0, 90)
    sk.bone("arm_l", "body", -122, 150)
    sk.bone("arm_r", "body", 122, 150)
    sk.bone("head", "body", 0, 195)       # neck, world (0, 285)
    hb = (0, 285)
    H = lambda x, y: dict(x=x - hb[0], y=y - hb[1])  # noqa: E731  world -> head bone
    B = lambda x, y: dict(x=x, y=y - 90)              # noqa: E731  world -> body bone
    sk.slot("Legs", "hip", "legs", x=0, y=52)
    sk.slot("Arm_Left", "arm_l", "arm", x=-2, y=-62)
    sk.slot("Arm_Right", "arm_r", "arm", x=2, y=-62)
    sk.slot("Shirt", "body", "shirt", **B(0, 170))
    sk.slot("Dress", "body", "coat", **B(0, 168))
    sk.slot("Sleeve_Left", "arm_l", "sleeve", x=-2, y=-42)
    sk.slot("Sleeve_Right", "arm_r", "sleeve", x=2, y=-42)
    sk.slot("Dirt_2", "body", "dirt_body", **B(30, 150))
    sk.slot("Shoulder_Chain_Left", "body", "shoulder_chain", **B(-70, 215))
    sk.slot("Shoulder_Chain_Right", "body", "shoulder_chain", scale_x=-1, **B(70, 215))
    sk.slot("Golden_Chain", "body", "golden_chain", **B(0, 232))
    sk.slot("Shoulder_Band_Left", "body", "shoulder_band", rotation=12, **B(-105, 252))
    sk.slot("Shoulder_Band_Right", "body", "shoulder_band", rotation=-12, **B(105, 252))
    sk.slot("Head", "head", "face", **H(fx, fy))
    sk.slot("Beard_1", "head", "sideburns", **H(0, 450))
    sk.slot("Beard_2", "head", "stubble", **H(0, 340))
    sk.slot("Dirt_1", "head", "dirt_face", **H(-95, 385))
    sk.slot("Mouth", "head", "mouth_smile", extra=[("mouth_open", *H(0, 345).values()),
                                                  ("mouth_o", *H(0, 350).values())],
            **H(0, 350))
    sk.slot("Eyes", "head", "eyes_open", extra=[("eyes_closed", *H(0, 483).values()),
                                                ("eyes_squint", *H(0, 483).values())],
            **H(0, 483))
    sk.slot("phase1mask", "head", "mask", alpha=0, **H(-2, 459))
    sk.slot("phase1cucumberuse", "head", "cucumber", alpha=0, **H(70.89, 484.86))
    sk.slot("phase1cucumberuse2", "head", "cucumber", alpha=0, **H(-70.88, 481.87))
    foam_pts = [(620.32, 405.47), (538.46, 301.64), (451.1, 358.04), (485.55, 312.12),
                (605.35, 364.53), (585.38, 340.07), (574.4, 319.11), (547.94, 335.08),
                (512.5, 304.13), (472.07, 299.14), (449.6, 326.59), (426.64, 342.57),
                (412.17, 409.46), (528.47, 384), (492.03, 339.07), (584.88, 375.02),
                (425.64, 376.01), (490.04, 386.5), (564.91, 388.99), (513, 282.67)]
    for k, (px, py) in enumerate(foam_pts, 1):   # salon: prince at (512, -16), scale 1
        sk.slot("Foam_%d" % k, "head", "foam_%d" % k, alpha=0, **H(px - 512, py + 16))
    sk.slot("Hair", "head", "hair", **H(0, 620))
    sk.slot("Hair_1", "head", "hair_shaggy", **H(0, 640))
    sk.slot("Hair_2", "head", "hair_strands", **H(0, 625))
    hair_pts = [(648.78, 609.63), (372.23, 549.73), (583.88, 684.51), (467.08, 686.5),
                (429.14, 621.61), (386.21, 634.59), (370.23, 518.78)]
    for k, (px, py) in enumerate(hair_pts, 1):
        sk.slot("Hair_Bubble_%d" % k, "head", "hair_bubble_%d" % k, alpha=0,
                **H(px - 512, py + 16))
    # The crown sits low on the hair, so that all of it stays on screen in the final pose.
    sk.slot("Crown2", "head", "crown", alpha=0, **H(10, 690))
    person_animations(sk, eyes="Eyes", mouth="Mouth", mouth_open="mouth_open",
                      mouth_rest="mouth_smile", eyes_open="eyes_open")
    # treatments
    eyes_closed_loop(sk, "Idle_eyeclose", 2.0)
    sf = sk.animation("Shaving_Foam", 0.55)
    sf.rotate("head", [(0, 0), (0.12, 7), (0.4, 7), (0.55, 0)])
    sf.attachment("Eyes", [(0, "eyes_squint"), (0.5, "eyes_open")])
    sf.attachment("Mouth", [(0, "mouth_o"), (0.5, "mouth_smile")])
    sf.rotate("arm_l", [(0, 0), (0.12, -25), (0.4, -25), (0.55, 0)])
    sf2 = sk.animation("Shaving_Foam2", 1.1)
    sf2.rotate("head", [(0, 0), (0.15, -7), (0.3, -4), (0.45, -8), (0.9, -6), (1.1, 0)])
    sf2.attachment("Eyes", [(0, "eyes_squint"), (1.0, "eyes_open")])
    sf2.attachment("Mouth", [(0, "mouth_o"), (1.0, "mouth_smile")])
    sf2.rotate("arm_r", [(0, 0), (0.15, 25), (0.9, 25), (1.1, 0)])
    crown_apply(sk, 2.0, mouth="Mouth", mouth_open="mouth_open", mouth_rest="mouth_smile")
    slots = (["Crown2", "phase1cucumberuse", "phase1cucumberuse2", "phase1mask", "Beard_1",
              "Beard_2", "Hair_1", "Hair_2", "Shoulder_Band_Left", "Shoulder_Band_Right",
              "Shoulder_Chain_Left", "Shoulder_Chain_Right", "Dirt_1", "Dirt_2", "Golden_Chain",
              "Dress"] + ["Hair_Bubble_%d" % k for k in range(1, 8)]
             + ["Foam_%d" % k for k in range(1, 21)])
    sk.check(slots=slots, animations=("Idle", "Idle_EB", "Idle_eyeclose", "Happy", "Happy_EB",
                                      "Shaving_Foam", "Shaving_Foam2", "Crown_Apply"))
    return sk


def blink(anim, slot, at, open_name, closed_name):
    anim.attachment(slot, [(0, open_name), (at, closed_name), (at + 0.15, open_name)])


def person_animations(sk, eyes, mouth, mouth_open, mouth_rest, eyes_open, head="head",
                      body="body", hip="hip", arms=("arm_l", "arm_r"), closed="eyes_closed"):
    """Idle (breathing), Idle_EB (breathing and a blink), Happy and Happy_EB (bounces)."""
    for name, blinks in (("Idle", False), ("Idle_EB", True)):
        an = sk.animation(name, 2.0)
        an.scale(body, [(0, 1, 1), (1.0, 1.012, 1.025, [0.25, 0, 0.75, 1]), (2.0, 1, 1)])
        an.rotate(head, [(0, 0), (1.0, 1.5, [0.25, 0, 0.75, 1]), (2.0, 0)])
        an.rotate(arms[0], [(0, 0), (1.0, -3), (2.0, 0)])
        an.rotate(arms[1], [(0, 0), (1.0, 3), (2.0, 0)])
        if blinks:
            blink(an, eyes, 1.0, eyes_open, closed)
        else:
            an.attachment(eyes, [(0, eyes_open)])
        an.attachment(mouth, [(0, mouth_rest)])
    for name, blinks in (("Happy", False), ("Happy_EB", True)):
        an = sk.animation(name, 2.33)
        hop = [(0, 0, 0)]
        for i in range(3):
            t0 = i * 0.7
            hop += [(t0 + 0.3, 0, 34, [0.2, 0.6, 0.5, 1]), (t0 + 0.6, 0, 0), (t0 + 0.7, 0, 0)]
        hop.append((2.33, 0, 0))
        an.translate(hip, hop)
        an.rotate(arms[0], [(0, 0), (0.3, -150), (2.0, -150), (2.33, 0)])
        an.rotate(arms[1], [(0, 0), (0.3, 150), (2.0, 150), (2.33, 0)])
        an.rotate(head, [(0, 0), (0.6, 5), (1.3, -5), (2.0, 4), (2.33, 0)])
        an.attachment(mouth, [(0, mouth_open), (2.2, mouth_rest)])
        if blinks:
            blink(an, eyes, 1.2, eyes_open, closed)
        else:
            an.attachment(eyes, [(0, closed), (2.2, eyes_open)])


def eyes_closed_loop(sk, name, duration, eyes="Eyes", body="body", head="head"):
    an = sk.animation(name, duration)
    an.attachment(eyes, [(0, "eyes_closed")])
    an.scale(body, [(0, 1, 1), (duration / 2, 1.01, 1.02), (duration, 1, 1)])
    an.rotate(head, [(0, 0), (duration / 2, 2), (duration, 0)])
    return an


def crown_apply(sk, duration, mouth, mouth_open, mouth_rest, head="head", hip="hip",
                arms=("arm_l", "arm_r"), eyes="Eyes"):
    """The crown is put on: a little bow, head held high, a proud hop and a big smile."""
    an = sk.animation("Crown_Apply", duration)
    an.rotate(head, [(0, 0), (0.3, -6), (0.8, 6), (1.4, 0), (duration, 0)])
    an.translate(hip, [(0, 0, 0), (0.3, 0, -10), (0.8, 0, 28, [0.2, 0.6, 0.5, 1]),
                       (1.2, 0, 0), (duration, 0, 0)])
    an.rotate(arms[0], [(0, 0), (0.5, -120), (1.5, -120), (duration, 0)])
    an.rotate(arms[1], [(0, 0), (0.5, 120), (1.5, 120), (duration, 0)])
    an.attachment(mouth, [(0, mouth_open), (duration - 0.2, mouth_rest)])
    an.attachment(eyes, [(0, "eyes_closed"), (0.3, "eyes_open")])
    return an


# ---- the princess ----------------------------------------------------------------------------
def princess_regions(a, pre=""):
    n = lambda s: pre + s  # noqa: E731
    region(a, n("p_face"), 330, 312, lambda c: face(c, 150, 150, ears=False))
    region(a, n("p_eyes_open"), 190, 70,
           lambda c: eye_pair(c, 64, "open", iris="#3fa070", r=28) or lashes(c, 64))
    region(a, n("p_eyes_closed"), 190, 70, lambda c: eye_pair(c, 64, "closed", r=28))
    region(a, n("p_mouth_smile"), 70, 40, lambda c: mouth(c, "smile", w=40))
    region(a, n("p_mouth_open"), 70, 44, lambda c: mouth(c, "open", w=42))

    def back_hair(c):
        c.move_to(-150, 200)
        c.curve_to(-230, 60, -220, -220, 0, -230)
        c.curve_to(220, -220, 230, 60, 150, 200)
        c.curve_to(90, 230, -90, 230, -150, 200)
        c.close_path()
        D.fill_shaded(c, D.PRINCESS_HAIR, shade="#e0ad2a", outline="#a87a18")
    region(a, n("p_back_hair"), 470, 470, back_hair)

    def fringe(c):
        c.move_to(-168, 110)
        c.curve_to(-190, -70, -100, -120, 0, -120)
        c.curve_to(100, -120, 190, -70, 168, 110)
        c.curve_to(150, 20, 110, -10, 60, 10)
        c.curve_to(30, -20, -10, -20, -30, 10)
        c.curve_to(-80, -10, -140, 20, -168, 110)
        c.close_path()
        D.fill_shaded(c, D.PRINCESS_HAIR, shade="#e0ad2a", outline="#a87a18")
        D.set_color(c, "#fff2b0", 0.8)
        c.set_line_width(6)
        c.arc(-40, -20, 90, 1.15 * math.pi, 1.45 * math.pi)
        c.stroke()
    region(a, n("p_fringe"), 380, 250, fringe)

    def gown(c):
        c.move_to(-70, -110)
        c.curve_to(-80, -40, -160, 40, -170, 110)
        c.curve_to(-60, 125, 60, 125, 170, 110)
        c.curve_to(160, 40, 80, -40, 70, -110)
        c.curve_to(30, -125, -30, -125, -70, -110)
        c.close_path()
        D.fill_shaded(c, D.ROSE_PINK, shade="#f06a9e", outline="#c04a7a")
        D.set_color(c, "#ffffff", 0.9)
        c.set_line_width(5)
        c.move_to(-150, 95)
        for i in range(12):
            c.curve_to(-150 + i * 25 + 6, 80, -150 + i * 25 + 19, 80, -150 + (i + 1) * 25, 95)
        c.stroke()
        D.ellipse(c, 0, -118, 30, 14)
        D.fill_shaded(c, D.SKIN, shade=D.SKIN_SHADE, outline=OUT)
        D.heart(c, 0, -70, 26)
        D.fill_flat(c, D.GOLD, outline=D.GOLD_SHADE, width=2)
    region(a, n("p_gown"), 350, 250, gown)

    def arm(c):
        D.rounded_rect(c, -22, -60, 44, 115, 20)
        D.fill_shaded(c, D.SKIN, shade=D.SKIN_SHADE, outline=OUT)
        D.ellipse(c, 0, -52, 32, 22)
        D.fill_shaded(c, "#ffb0d0", shade="#ff9cc4", outline="#c04a7a")
    region(a, n("p_arm"), 72, 130, arm)
    region(a, n("p_shoes"), 160, 40, lambda c: shoes(c))
    # The tiara she wears is the tiara tool's own drawing.
    region(a, n("tiara"), *WORN_TIARA_SIZE, lambda c: worn(c, draw_tiara, TIARA_FRAME, WORN_TIARA_SIZE))

    def lips(c, painted):
        c.move_to(-26, 0)
        c.curve_to(-14, -12, -4, -10, 0, -5)
        c.curve_to(4, -10, 14, -12, 26, 0)
        c.curve_to(14, 14, -14, 14, -26, 0)
        c.close_path()
        if painted:
            D.fill_shaded(c, "#e8283f", shade="#c81e35", outline="#8a1424")
            D.ellipse(c, -8, -3, 6, 2.5)
            c.set_source_rgba(1, 1, 1, 0.7)
            c.fill()
        else:
            D.fill_flat(c, "#f0a090", outline="#b0706a", width=2.5)
    region(a, n("lips"), 60, 34, lambda c: lips(c, True))
    region(a, n("lips_bare"), 60, 34, lambda c: lips(c, False))
    return n


def lashes(c, dx):
    D.set_color(c, OUT)
    c.set_line_width(3)
    for s in (-1, 1):
        for k in (-1, 0, 1):
            x = s * dx + s * (16 + 4 * k)
            c.move_to(x, -22 + 4 * abs(k))
            c.line_to(x + s * 8, -30 + 4 * abs(k))
            c.stroke()


def shoes(c):
    for s in (-1, 1):
        D.ellipse(c, s * 40, 0, 34, 15)
        D.fill_shaded(c, "#c04a7a", shade="#a83a68", outline="#7a2448")


PRINCESS_FACE = (-4, 375)


def rig_princess(sk, pre="", ox=0.0, oy=0.0, tilt=0.0, parent="root", lips=True,
                 tiara_alpha=1.0, bones_pre=""):
    """Bones and slots of a princess whose feet stand at (ox, oy) of the skeleton."""
    b = lambda s: bones_pre + s  # noqa: E731
    sk.bone(b("hip"), parent, ox, oy)
    sk.bone(b("body"), b("hip"), 0, 110)
    sk.bone(b("arm_l"), b("body"), -62, 95)
    sk.bone(b("arm_r"), b("body"), 62, 95)
    sk.bone(b("head"), b("body"), 0, 122, rotation=tilt)  # neck at (0, 232)
    fx, fy = PRINCESS_FACE
    H = lambda x, y: dict(x=x, y=y - 232)  # noqa: E731
    sk.slot(b("Back_Hair"), b("head"), pre + "p_back_hair", **H(fx, 400))
    sk.slot(b("Shoes"), b("hip"), pre + "p_shoes", x=0, y=12)
    sk.slot(b("Arm_Left"), b("arm_l"), pre + "p_arm", x=-4, y=-50, rotation=-12)
    sk.slot(b("Arm_Right"), b("arm_r"), pre + "p_arm", x=4, y=-50, rotation=12)
    sk.slot(b("Gown"), b("body"), pre + "p_gown", x=0, y=0)
    sk.slot(b("Face"), b("head"), pre + "p_face", **H(fx, fy))
    sk.slot(b("P_Eyes"), b("head"), pre + "p_eyes_open",
            extra=[(pre + "p_eyes_closed", *H(fx, 405).values())], **H(fx, 405))
    if lips:
        sk.slot("Lips_d", b("head"), pre + "lips_bare", **H(-5.71, 286.19))
        sk.slot("Lips", b("head"), pre + "lips", alpha=0, **H(-5.71, 286.19))
    else:
        sk.slot(b("P_Mouth"), b("head"), pre + "p_mouth_smile",
                extra=[(pre + "p_mouth_open", *H(-5.71, 286).values())], **H(-5.71, 286))
    sk.slot(b("Fringe"), b("head"), pre + "p_fringe", **H(fx, 560))
    sk.slot(b("Crown") if bones_pre else "Crown", b("head"), pre + "tiara", alpha=tiara_alpha,
            **H(16, 650))


def build_princess_crown():
    a = SP.Atlas("Princess_crown")
    princess_regions(a)
    sk = SP.Skeleton("Princess_crown", a)
    rig_princess(sk, tiara_alpha=0)
    # Idle and Idle_EB; the lips are faded by the scene, so the mouth does not change
    for name, blinks in (("Idle", False), ("Idle_EB", True)):
        an = sk.animation(name, 2.0)
        an.scale("body", [(0, 1, 1), (1.0, 1.01, 1.02, [0.25, 0, 0.75, 1]), (2.0, 1, 1)])
        an.rotate("head", [(0, 0), (1.0, -1.5, [0.25, 0, 0.75, 1]), (2.0, 0)])
        an.rotate("arm_l", [(0, 0), (1.0, -3), (2.0, 0)])
        an.rotate("arm_r", [(0, 0), (1.0, 3), (2.0, 0)])
        if blinks:
            blink(an, "P_Eyes", 1.0, "p_eyes_open", "p_eyes_closed")
        else:
            an.attachment("P_Eyes", [(0, "p_eyes_open")])
    an = sk.animation("Crown_Apply", 2.1)
    an.rotate("head", [(0, 0), (0.3, 6), (0.8, -6), (1.4, 0), (2.1, 0)])
    an.translate("hip", [(0, 0, 0), (0.3, 0, -8), (0.8, 0, 26, [0.2, 0.6, 0.5, 1]),
                         (1.2, 0, 0), (2.1, 0, 0)])
    an.rotate("arm_l", [(0, 0), (0.5, -110), (1.5, -110), (2.1, 0)])
    an.rotate("arm_r", [(0, 0), (0.5, 110), (1.5, 110), (2.1, 0)])
    an.attachment("P_Eyes", [(0, "p_eyes_closed"), (0.3, "p_eyes_open")])
    sk.check(slots=("Crown", "Lips", "Lips_d"), animations=("Idle", "Idle_EB", "Crown_Apply"))
    return sk


def rig_prince_dressed(sk, ox=0.0, oy=0.0, tilt=0.0, bones_pre="pr_", crown_on=True, parent="root"):
    """A dressed prince (couples): feet at (ox, oy); regions of prince_regions and
    prince_body_regions must be in the atlas."""
    b = lambda s: bones_pre + s  # noqa: E731
    sk.bone(b("hip"), parent, ox, oy)
    sk.bone(b("body"), b("hip"), 0, 90)
    sk.bone(b("arm_l"), b("body"), -122, 150)
    sk.bone(b("arm_r"), b("body"), 122, 150)
    sk.bone(b("head"), b("body"), 0, 195, rotation=tilt)
    H = lambda x, y: dict(x=x, y=y - 285)  # noqa: E731
    sk.slot(b("Legs"), b("hip"), "legs", x=0, y=52)
    sk.slot(b("Arm_Left"), b("arm_l"), "arm", x=-2, y=-62)
    sk.slot(b("Arm_Right"), b("arm_r"), "arm", x=2, y=-62)
    sk.slot(b("Coat"), b("body"), "coat", x=0, y=78)
    sk.slot(b("Sleeve_Left"), b("arm_l"), "sleeve", x=-2, y=-42)
    sk.slot(b("Sleeve_Right"), b("arm_r"), "sleeve", x=2, y=-42)
    sk.slot(b("Band_Left"), b("body"), "shoulder_band", rotation=12, x=-105, y=162)
    sk.slot(b("Band_Right"), b("body"), "shoulder_band", rotation=-12, x=105, y=162)
    sk.slot(b("Head"), b("head"), "face", **H(*PRINCE_FACE))
    sk.slot(b("Mouth"), b("head"), "mouth_smile",
            extra=[("mouth_open", *H(0, 345).values()), ("mouth_kiss", *H(0, 350).values())],
            **H(0, 350))
    sk.slot(b("Eyes"), b("head"), "eyes_open", extra=[("eyes_closed", *H(0, 483).values())],
            **H(0, 483))
    sk.slot(b("Hair"), b("head"), "hair", **H(0, 620))
    if crown_on:
        sk.slot(b("Crown"), b("head"), "crown", **H(10, 690))


def couple_idles(sk, pairs):
    """Idle and Idle_EB of several characters at once: pairs of (bones prefix, eyes slot,
    open region, closed region)."""
    for name, blinks in (("Idle", False), ("Idle_EB", True)):
        an = sk.animation(name, 2.0)
        for i, (bp, eyes, op, cl) in enumerate(pairs):
            sgn = 1 if i % 2 == 0 else -1
            an.scale(bp + "body", [(0, 1, 1), (1.0, 1.01, 1.02, [0.25, 0, 0.75, 1]), (2.0, 1, 1)])
            an.rotate(bp + "head", [(0, 0), (1.0, sgn * 1.5), (2.0, 0)])
            if blinks:
                blink(an, eyes, 0.9 + 0.1 * i, op, cl)
            else:
                an.attachment(eyes, [(0, op)])


def build_couple(name, kiss):
    """The prince and princess side by side (princess left, prince right)."""
    a = SP.Atlas(name)
    prince_regions(a)
    prince_body_regions_for_couple(a)
    princess_regions(a)
    if kiss:
        region(a, "kiss_hearts", 150, 130, kiss_hearts)
    sk = SP.Skeleton(name, a)
    if kiss:
        # the faces touch at (-35, ~480), side by side, neither covering the other: the kiss
        # lips of the princess scene stand there
        rig_princess(sk, ox=-210, oy=40, tilt=-10, lips=False, bones_pre="pc_")
        rig_prince_dressed(sk, ox=155, oy=0, tilt=10)
    else:
        # On the map the couple stands small under the wedding arch (the arch's centre is 93
        # units left of the node), so that the arch shows around them and every part of them
        # lies inside the arch's tap area.
        sk.bone("couple", "root", -93, 0, scale_x=0.5, scale_y=0.5)
        rig_princess(sk, ox=-150, oy=0, lips=False, bones_pre="pc_", parent="couple")
        rig_prince_dressed(sk, ox=150, oy=0, parent="couple")
    if kiss:
        sk.bone("hearts", "root", 0, 0)
        sk.slot("Kiss_Hearts", "hearts", "kiss_hearts", alpha=0, x=-40, y=600)
    pairs = [("pc_", "pc_P_Eyes", "p_eyes_open", "p_eyes_closed"),
             ("pr_", "pr_Eyes", "eyes_open", "eyes_closed")]
    couple_idles(sk, pairs)
    if kiss:
        an = sk.animation("Idle2", 2.67)   # the two turn to each other and lean in
        an.rotate("pc_head", [(0, 12), (0.8, 12), (2.0, 0, [0.25, 0, 0.75, 1]), (2.67, 0)])
        an.rotate("pr_head", [(0, -12), (0.8, -12), (2.0, 0, [0.25, 0, 0.75, 1]), (2.67, 0)])
        an.translate("pc_hip", [(0, -40, -30), (0.8, -40, -30), (2.0, 0, 0), (2.67, 0, 0)])
        an.translate("pr_hip", [(0, 40, 0), (0.8, 40, 0), (2.0, 0, 0), (2.67, 0, 0)])
        an.rotate("pc_arm_r", [(0, 0), (1.6, 70), (2.67, 70)])
        an.rotate("pr_arm_l", [(0, 0), (1.6, -70), (2.67, -70)])
        blink(an, "pc_P_Eyes", 0.4, "p_eyes_open", "p_eyes_closed")
        an.attachment("pr_Eyes", [(0, "eyes_open"), (0.5, "eyes_closed"), (0.65, "eyes_open")])
        an = sk.animation("Tap", 2.6)     # the kiss: lean closer, eyes shut, hearts rise
        an.rotate("pc_head", [(0, 0), (0.4, -8), (2.0, -8), (2.6, 0)])
        an.rotate("pr_head", [(0, 0), (0.4, 8), (2.0, 8), (2.6, 0)])
        an.translate("pc_hip", [(0, 0, 0), (0.4, 12, 6), (2.0, 12, 6), (2.6, 0, 0)])
        an.translate("pr_hip", [(0, 0, 0), (0.4, -12, 0), (2.0, -12, 0), (2.6, 0, 0)])
        # they sink into the kiss, shoulders drawn up, so that their faces lie below the hearts
        # that rise to design height 510 from 0.4 s until the hearts are gone at 2.1 s
        for bone in ("pc_body", "pr_body"):
            an.translate(bone, [(0, 0, 0), (0.4, 0, -35), (2.1, 0, -35), (2.6, 0, 0)])
        for bone in ("pc_head", "pr_head"):
            an.translate(bone, [(0, 0, 0), (0.4, 0, -30), (2.1, 0, -30), (2.6, 0, 0)])
        an.attachment("pc_P_Eyes", [(0, "p_eyes_closed"), (2.2, "p_eyes_open")])
        an.attachment("pr_Eyes", [(0, "eyes_closed"), (2.2, "eyes_open")])
        an.attachment("pr_Mouth", [(0, "mouth_kiss"), (2.2, "mouth_smile")])
        an.color("Kiss_Hearts", [(0, (1, 1, 1, 0)), (0.4, (1, 1, 1, 1)), (2.0, (1, 1, 1, 1)),
                                 (2.6, (1, 1, 1, 0))])
        an.translate("hearts", [(0, 0, -40), (2.6, 0, 60)])
        an.scale("hearts", [(0, 0.6, 0.6), (0.5, 1.1, 1.1), (2.6, 1, 1)])
        sk.check(animations=("Idle2", "Tap", "Idle", "Idle_EB"))
    else:
        sk.check(animations=("Idle", "Idle_EB"))
    return sk


def prince_body_regions_for_couple(a):
    """Only the body regions a dressed prince needs (keeps the couple's page small)."""
    full = SP.Atlas("scratch")
    prince_body_regions(full)
    for name in ("legs", "coat", "arm", "sleeve", "shoulder_band", "crown"):
        r = full.regions[name]
        a.region(name, r["w"], r["h"], r["draw"])


def kiss_hearts(c):
    for x, y, s in ((-40, 20, 40), (30, -10, 52), (-5, -40, 30)):
        D.heart(c, x, y, s)
        D.fill_flat(c, "#ff4f7f", outline="#c02a55")


# ---- the prince in the bath ------------------------------------------------------------------
# the tub node at (window width / 2 - 20, window height / 2 - 300), scale 1
SPA_BATH_NODE = layout.point("Prince_Spa", "bath_node")
SPA_BUBBLES = layout.points("Prince_Spa", "bubbles")


# The bathing prince leans on the front rim of the tub: his folded arms lie on the rim, his
# shoulders and chin rise above them, and at the right end one knee pokes out of the water with
# its foot propped on the rim. The sponge's bubble areas 1 to 9 lie on his shoulders, chin and
# arms, 11 on his knee and 10 on his foot, so the foam grows on him where the sponge works.
# Design points (y up) of that pose; the skeleton's own space is design - SPA_BATH_NODE.
BATH_RIM_TOP = 350                           # top edge of the tub's front rim
BATH_FACE_X = 305                            # the prince sits in the left half of the tub
BATH_HEAD_SCALE = 0.58                       # his head, smaller than the standing prince's
BATH_CHIN_Y = 455                            # the chin just above the folded arms
BATH_FOREARMS = (((190, 366), (392, 372)),   # lower forearm: elbow, hand
                 ((420, 388), (222, 394)))   # upper forearm, drawn over the lower one
BATH_ARM_R = 24
BATH_KNEE = (664, 402)
BATH_ANKLE = (768, 366)
BATH_FOOT = (794, 390)


def design_region(atlas, name, box, paint):
    """A region covering the design rectangle box = (x0, y0, x1, y1); paint(ctx) draws in design
    points (y up). Returns (name, centre): place the slot at centre - bone position."""
    x0, y0, x1, y1 = box
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0

    def paint_design(c):
        c.scale(1, -1)
        c.translate(-cx, -cy)
        paint(c)
    region(atlas, name, x1 - x0, y1 - y0, paint_design)
    return name, (cx, cy)


def capsule(c, p0, p1, r0, r1):
    """A limb from p0 to p1 with round ends of radius r0 and r1, as one closed path."""
    (x0, y0), (x1, y1) = p0, p1
    a = math.atan2(y1 - y0, x1 - x0)
    c.new_path()
    c.arc(x1, y1, r1, a - math.pi / 2, a + math.pi / 2)
    c.arc(x0, y0, r0, a + math.pi / 2, a + 3 * math.pi / 2)
    c.close_path()


def build_bath_character():
    a = SP.Atlas("Bath_character")
    prince_regions(a)
    nx, ny = SPA_BATH_NODE
    rim_y = ny + 175 - BATH_RIM_TOP          # the rim band's top in the tub region (y down)

    def tub(c):
        top = rim_y + 16
        c.move_to(-350, top)
        c.line_to(350, top)
        c.curve_to(345, top + 130, 300, 120, 200, 140)
        c.line_to(-200, 140)
        c.curve_to(-300, 120, -345, top + 130, -350, top)
        c.close_path()
        D.fill_shaded(c, "#ffffff", shade=D.FOAM_SHADE, outline="#6f9ec0")
        D.rounded_rect(c, -362, rim_y, 724, 32, 16)
        D.fill_shaded(c, "#ffffff", shade="#e8f4fc", outline="#6f9ec0")
        for s in (-1, 1):
            D.ellipse(c, s * 230, 150, 34, 18)
            D.fill_shaded(c, D.GOLD, shade=D.GOLD_SHADE, outline="#a0700a")
        D.set_color(c, "#a8d4ee")
        c.set_line_width(4)
        c.move_to(-280, top + 45)
        c.curve_to(-250, top + 110, -200, 70, -140, 95)
        c.stroke()
    region(a, "tub", 740, 340, tub)

    def water(c):
        D.ellipse(c, 0, 0, 350, 30)
        D.fill_shaded(c, D.WATER, shade="#5cb6ee", outline="#3f8fc8", light=False)
        D.set_color(c, "#ffffff", 0.7)
        c.set_line_width(4)
        for x in (-220, -60, 150):
            c.arc(x, -2, 30, 1.15 * math.pi, 1.85 * math.pi)
            c.stroke()
    region(a, "water", 720, 70, water)

    def torso(c):
        # shoulders and chest above the water, as wide as the head and its ears
        x0, x1, top = BATH_FACE_X - 125, BATH_FACE_X + 125, 482
        c.move_to(x0, BATH_RIM_TOP - 20)
        c.line_to(x0, top - 64)
        c.curve_to(x0, top - 22, x0 + 40, top - 4, x0 + 88, top)
        c.line_to(x1 - 88, top)
        c.curve_to(x1 - 40, top - 4, x1, top - 22, x1, top - 64)
        c.line_to(x1, BATH_RIM_TOP - 20)
        c.close_path()
        D.fill_shaded(c, D.SKIN, shade=D.SKIN_SHADE, outline=OUT)
    torso_region = design_region(a, "torso", (BATH_FACE_X - 132, BATH_RIM_TOP - 24, BATH_FACE_X + 132, 488),
                                 torso)

    def hand(c, at, facing):
        x, y = at
        D.ellipse(c, x + facing * 6, y, 24, 20)
        D.fill_shaded(c, D.SKIN, shade=D.SKIN_SHADE, outline=OUT)
        c.set_line_width(2)
        D.set_color(c, OUT)
        for k in (-8, 0, 8):                  # the fingers curled round the rim
            c.move_to(x + facing * 14, y + k)
            c.line_to(x + facing * 26, y + k)
        c.stroke()

    def arms(c):
        for elbow, hand_at in BATH_FOREARMS:
            capsule(c, elbow, hand_at, BATH_ARM_R + 2, BATH_ARM_R - 3)
            D.fill_shaded(c, D.SKIN, shade=D.SKIN_SHADE, outline=OUT)
            hand(c, hand_at, 1 if hand_at[0] > elbow[0] else -1)
    arms_region = design_region(a, "arms_on_rim", (150, BATH_RIM_TOP - 20, 460, 430), arms)

    def leg(c):
        # the thigh rises out of the water to the bent knee, the shin comes down to the foot
        # propped on the rim
        capsule(c, (590, BATH_RIM_TOP - 5), BATH_KNEE, 38, 35)
        D.fill_shaded(c, D.SKIN, shade=D.SKIN_SHADE, outline=OUT)
        capsule(c, BATH_KNEE, BATH_ANKLE, 31, 19)
        D.fill_shaded(c, D.SKIN, shade=D.SKIN_SHADE, outline=OUT)
        kx, ky = BATH_KNEE
        c.set_line_width(2.5)
        D.set_color(c, D.SKIN_SHADE)
        c.arc(kx + 2, ky - 4, 17, 0.15 * math.pi, 0.85 * math.pi)   # the knee cap
        c.stroke()
        fx, fy = BATH_FOOT
        c.save()
        c.translate(fx, fy)
        c.rotate(-0.2)
        D.ellipse(c, 0, 0, 22, 36)                     # the sole, toes up
        D.fill_shaded(c, D.SKIN, shade=D.SKIN_SHADE, outline=OUT)
        for tx, ty, tr in ((-13, 30, 7.5), (-3, 35, 6), (6, 35, 5.5), (13, 31, 5), (18, 25, 4.5)):
            D.circle(c, tx, ty, tr)
            D.fill_shaded(c, D.SKIN, shade=D.SKIN_SHADE, outline=OUT, width=2)
        c.restore()
        D.foam(c, 590, BATH_RIM_TOP + 6, 52, 16, seed=7, count=7)   # where the thigh leaves the water
    leg_region = design_region(a, "knee_and_foot", (530, BATH_RIM_TOP - 30, 840, 450), leg)

    def shadow(c, rx, ry, alpha):
        D.ellipse(c, 0, 0, rx, ry)
        c.set_source_rgba(0.15, 0.1, 0.2, alpha)
        c.fill()
    region(a, "shadow_floor", 760, 80, lambda c: shadow(c, 370, 34, 0.28))
    region(a, "shadow_soft", 800, 110, lambda c: shadow(c, 390, 50, 0.18))
    def bath_foam(c, seed):
        # a thick cloud of foam over the whole of its bubble area (64 x 64), with a few bubbles
        rnd = random.Random(seed)
        puffs = [(0, 0, 22)] + [(math.cos(t) * 22 * rnd.uniform(0.9, 1.1), math.sin(t) * 18 * rnd.uniform(0.9, 1.1),
                                 rnd.uniform(15, 18)) for t in (i * math.pi / 4 + rnd.uniform(-0.2, 0.2)
                                                                for i in range(8))]
        for x, y, r in puffs:
            D.circle(c, x, y, r + 1.5)
            D.set_color(c, "#8fb8d8")
            c.fill()
        for x, y, r in puffs:
            D.circle(c, x, y, r)
            D.set_color(c, D.WHITE)
            c.fill()
        for x, y, r in puffs[1:5]:
            D.ellipse(c, x, y + r * 0.45, r * 0.7, r * 0.3)
            D.set_color(c, D.FOAM_SHADE)
            c.fill()
        for _ in range(3):
            D.bubble(c, rnd.uniform(-30, 30), rnd.uniform(-28, 10), rnd.uniform(6, 10))
    for k in range(1, 12):
        region(a, "sponge_bubble_%d" % k, 96, 80, lambda c, k=k: bath_foam(c, 90 + k))

    def duck(c):
        D.ellipse(c, 0, 8, 30, 20)
        D.fill_shaded(c, D.GOLD, shade=D.GOLD_SHADE, outline="#a0700a")
        D.circle(c, 14, -14, 14)
        D.fill_shaded(c, D.GOLD, shade=D.GOLD_SHADE, outline="#a0700a")
        c.move_to(26, -16)
        c.line_to(40, -12)
        c.line_to(26, -8)
        D.fill_flat(c, "#ff8a3a", outline="#c05a1a", width=2)
        D.circle(c, 17, -18, 3)
        c.set_source_rgb(0.1, 0.1, 0.1)
        c.fill()
    region(a, "duck", 84, 64, duck)

    sk = SP.Skeleton("Bath_character", a)
    hs = BATH_HEAD_SCALE
    # the head bone sits 40 above the body bone; the chin is 15 head units below the head bone
    body = (BATH_FACE_X - nx, BATH_CHIN_Y + 15 * hs - 40 - ny)
    T = lambda r: dict(x=r[1][0] - nx, y=r[1][1] - ny)                        # noqa: E731  on the tub
    Bd = lambda r: dict(x=r[1][0] - nx - body[0], y=r[1][1] - ny - body[1])    # noqa: E731  on the body
    sk.bone("tub", "root", 0, 0)
    sk.bone("body", "root", *body)
    sk.bone("head", "body", 0, 40)
    H = lambda x, y: dict(x=x * hs, y=y * hs, scale_x=hs, scale_y=hs)  # noqa: E731
    sk.slot("Shadow_Tub1", "tub", "shadow_soft", x=10, y=12)
    sk.slot("Shadow_Tub", "tub", "shadow_floor", x=10, y=10)
    sk.slot("Shoulders", "body", torso_region[0], **Bd(torso_region))
    sk.slot("Head", "head", "face", **H(0, 150))
    sk.slot("Mouth", "head", "mouth_smile", extra=[("mouth_open", 0, 70 * hs)], **H(0, 75))
    sk.slot("Eyes", "head", "eyes_open", extra=[("eyes_closed", 0, 198 * hs)], **H(0, 198))
    sk.slot("Hair", "head", "hair", **H(0, 335))
    sk.slot("Water", "tub", "water", x=0, y=BATH_RIM_TOP - 15 - ny)
    sk.slot("Knee", "tub", leg_region[0], **T(leg_region))
    sk.slot("Tub", "tub", "tub", x=0, y=175)
    sk.slot("Arms", "tub", arms_region[0], **T(arms_region))
    sk.slot("Duck", "tub", "duck", x=525 - nx, y=BATH_RIM_TOP + 24 - ny)
    for k, (px, py) in enumerate(SPA_BUBBLES, 1):
        sk.slot("Sponge_bubble_%d" % k, "tub", "sponge_bubble_%d" % k, alpha=0,
                x=px - nx, y=py - ny)
    for name, blinks in (("Idle", False), ("Idle_EB", True)):
        an = sk.animation(name, 2.0)
        an.translate("body", [(0, 0, 0), (1.0, 0, 6, [0.25, 0, 0.75, 1]), (2.0, 0, 0)])
        an.rotate("head", [(0, 0), (0.5, 3), (1.5, -3), (2.0, 0)])
        an.rotate("tub", [(0, 0), (2.0, 0)])
        if blinks:
            blink(an, "Eyes", 1.1, "eyes_open", "eyes_closed")
        else:
            an.attachment("Eyes", [(0, "eyes_open")])
    sk.check(slots=["Shadow_Tub", "Shadow_Tub1"] + ["Sponge_bubble_%d" % k for k in range(1, 12)],
             animations=("Idle", "Idle_EB"))
    return sk


# ---- horses ----------------------------------------------------------------------------------
# Unit geometry (the horse wash's horse at scale 1, feet at y 0): body centre (20, 290), head
# up and to the right at (300, 540), tail down-left from (-190, 330).
def horse_regions(a, k, hair=D.HORSE_MANE, coat=D.HORSE_COAT, saddle=False):
    S = lambda f: (lambda c: (c.scale(k, k), f(c)))  # noqa: E731
    shade = "#c48a52"
    outl = OUT

    def body(c):
        if saddle:
            D.ellipse(c, 0, 0, 218, 108)
            D.fill_shaded(c, coat, shade=shade, outline=outl)
            D.rounded_rect(c, -60, -112, 130, 70, 24)
            D.fill_shaded(c, D.ROYAL_BLUE, shade="#3360bf", outline="#24468f")
            c.rectangle(-60, -70, 130, 10)
            D.fill_flat(c, D.GOLD, outline=D.GOLD_SHADE, width=2)
            return
        # Without a saddle the rump rises over the hind legs above the line of the back, as a
        # horse's croup does: the wash's soap bubbles 30 and 31 sit on it, not on the sky.
        D.smooth_closed(c, [(218, 0), (200, 48), (150, 86), (70, 106), (0, 108), (-80, 104), (-150, 86),
                            (-200, 50), (-218, 0), (-212, -56), (-186, -100), (-140, -128), (-84, -138),
                            (-24, -122), (40, -106), (110, -96), (170, -70), (205, -36)])
        D.fill_shaded(c, coat, shade=shade, outline=outl)
    region(a, "h_body", 450 * k, (240 if saddle else 300) * k, S(body))

    def neck(c):
        c.move_to(-70, 120)
        c.curve_to(-60, 20, -10, -90, 40, -130)
        c.line_to(110, -90)
        c.curve_to(80, -20, 70, 60, 80, 120)
        c.close_path()
        D.fill_shaded(c, coat, shade=shade, outline=outl)
    region(a, "h_neck", 200 * k, 270 * k, S(neck))

    def head(c):
        c.save()
        c.rotate(math.radians(28))
        D.ellipse(c, 10, 0, 95, 56)
        D.fill_shaded(c, coat, shade=shade, outline=outl)
        D.ellipse(c, 75, 8, 34, 36)
        D.fill_shaded(c, "#f0c49a", shade="#e0b088", outline=outl)
        D.ellipse(c, 88, 0, 6, 8)
        D.set_color(c, OUT)
        c.fill()
        c.restore()
        for dx in (-40, -10):
            c.move_to(dx - 14, -40)
            c.line_to(dx, -95)
            c.line_to(dx + 16, -42)
            c.close_path()
            D.fill_shaded(c, coat, shade=shade, outline=outl)
    region(a, "h_head", 240 * k, 220 * k, S(head))

    def eye(c, state):
        if state == "open":
            D.ellipse(c, 0, 0, 15, 18)
            D.fill_flat(c, D.WHITE, outline=OUT)
            D.circle(c, 3, 3, 10)
            D.set_color(c, "#3a2418")
            c.fill()
            D.circle(c, -1, -2, 4)
            c.set_source_rgb(1, 1, 1)
            c.fill()
        elif state == "closed":
            c.arc(0, -2, 12, 0.15 * math.pi, 0.85 * math.pi)
            D.set_color(c, OUT)
            c.set_line_width(4)
            c.stroke()
        else:
            D.set_color(c, OUT)
            c.set_line_width(4)
            c.move_to(-12, -8)
            c.line_to(8, 0)
            c.line_to(-12, 8)
            c.stroke()
    for st in ("open", "closed", "squint"):
        region(a, "h_eye_" + st, 40 * k, 44 * k, S(lambda c, st=st: eye(c, st)))

    def mane_shape(c):
        c.move_to(-30, 110)
        for i in range(6):
            y = 110 - i * 40
            c.curve_to(-70, y - 10, -60, y - 35, -35 + i * 8, y - 40)
        c.curve_to(0, -150, 30, -150, 40, -120)
        c.curve_to(20, -40, 10, 40, 20, 110)
        c.close_path()
    def mane(c):
        mane_shape(c)
        D.fill_shaded(c, hair, shade=D.darker(hair, 0.15), outline=D.darker(hair, 0.4))
    region(a, "h_mane", 150 * k, 280 * k, S(mane))

    def tail_shape(c):
        c.move_to(10, -110)
        c.curve_to(50, -60, 40, 40, 20, 110)
        c.curve_to(0, 90, -20, 100, -30, 110)
        c.curve_to(-45, 40, -40, -50, -10, -110)
        c.close_path()
    def tail(c):
        tail_shape(c)
        D.fill_shaded(c, hair, shade=D.darker(hair, 0.15), outline=D.darker(hair, 0.4))
    region(a, "h_tail", 110 * k, 240 * k, S(tail))

    def leg(c, front):
        D.rounded_rect(c, -24, -100, 48, 190, 22)
        D.fill_shaded(c, coat if front else D.darker(coat, 0.06), shade=shade, outline=outl)
        D.rounded_rect(c, -27, 70, 54, 30, 8)
        D.fill_shaded(c, "#5a3b2e", shade="#4a2e22", outline="#2e1c14")
    region(a, "h_leg_front", 62 * k, 210 * k, S(lambda c: leg(c, True)))
    region(a, "h_leg_back", 62 * k, 210 * k, S(lambda c: leg(c, False)))

    def teeth(c):
        D.rounded_rect(c, -20, -8, 40, 16, 6)
        D.fill_flat(c, D.WHITE, outline=OUT, width=2.5)
        D.set_color(c, OUT)
        c.set_line_width(2)
        for x in (-7, 7):
            c.move_to(x, -8)
            c.line_to(x, 8)
            c.stroke()
    region(a, "h_teeth", 50 * k, 24 * k, S(teeth))
    return mane_shape, tail_shape


def rig_horse(sk, k=1.0, ox=0.0, oy=0.0, prefix=""):
    """Bones and the coat slots of a horse; returns (W, body-bone mapper) helpers."""
    b = lambda s: prefix + s  # noqa: E731
    W = lambda x, y: (k * x + ox, k * y + oy)  # noqa: E731  unit -> skeleton space
    bx, by = W(20, 290)
    sk.bone(b("body"), "root", bx, by)
    sk.bone(b("neck"), b("body"), 150 * k, 60 * k)
    sk.bone(b("head"), b("neck"), 130 * k, 190 * k)
    sk.bone(b("tail"), b("body"), -210 * k, 40 * k)
    for nm, x in (("leg_hind_far", -160), ("leg_front_far", 150), ("leg_hind", -215),
                  ("leg_front", 95)):
        sk.bone(b(nm), b("body"), (x - 20) * k, -90 * k)
    L = lambda bone, x, y: dict(x=x * k, y=y * k)  # noqa: E731
    sk.slot(b("Tail"), b("tail"), "h_tail", x=-30 * k, y=-40 * k, rotation=-10)
    sk.slot(b("Leg_Hind_Far"), b("leg_hind_far"), "h_leg_back", **L(0, 0, -95))
    sk.slot(b("Leg_Front_Far"), b("leg_front_far"), "h_leg_back", **L(0, 0, -95))
    sk.slot(b("Neck"), b("neck"), "h_neck", x=20 * k, y=100 * k)
    sk.slot(b("Body"), b("body"), "h_body", x=0, y=0)
    sk.slot(b("Leg_Hind"), b("leg_hind"), "h_leg_front", **L(0, 0, -95))
    sk.slot(b("Leg_Front"), b("leg_front"), "h_leg_front", **L(0, 0, -95))
    sk.slot(b("Mane"), b("neck"), "h_mane", x=30 * k, y=110 * k, rotation=-8)
    sk.slot(b("Head"), b("head"), "h_head", x=0, y=0)
    sk.slot(b("Eye"), b("head"), "h_eye_open",
            extra=[("h_eye_closed", -5 * k, 18 * k), ("h_eye_squint", -5 * k, 18 * k)],
            x=-5 * k, y=18 * k)
    return W


def horse_animations(sk, names, prefix=""):
    b = lambda s: prefix + s  # noqa: E731
    eye = b("Eye")
    legs = [b(n) for n in ("leg_front", "leg_front_far", "leg_hind", "leg_hind_far")]
    smooth = [0.25, 0, 0.75, 1]
    for name in names:
        if name in ("Idle", "Idle_EB"):
            an = sk.animation(name, 2.0)
            an.scale(b("body"), [(0, 1, 1), (1.0, 1.01, 1.02, smooth), (2.0, 1, 1)])
            an.rotate(b("neck"), [(0, 0), (1.0, 2, smooth), (2.0, 0)])
            an.rotate(b("head"), [(0, 0), (1.0, -3, smooth), (2.0, 0)])
            an.rotate(b("tail"), [(0, 0), (0.6, 8), (1.4, -6), (2.0, 0)])
            if name == "Idle_EB":
                blink(an, eye, 1.0, "h_eye_open", "h_eye_closed")
            else:
                an.attachment(eye, [(0, "h_eye_open")])
        elif name in ("Happy", "Happy_EB"):
            an = sk.animation(name, 1.67)
            an.rotate(b("neck"), [(0, 0), (0.3, 10), (1.2, 10), (1.67, 0)])
            an.rotate(b("head"), [(0, 0), (0.3, 8), (0.6, -4), (0.9, 8), (1.67, 0)])
            an.rotate(legs[0], [(0, 0), (0.3, 45), (0.9, 45), (1.2, 0), (1.67, 0)])
            an.translate(b("body"), [(0, 0, 0), (0.3, 0, 12), (0.9, 0, 12), (1.2, 0, 0),
                                     (1.67, 0, 0)])
            an.rotate(b("tail"), [(0, 0), (0.4, 20), (0.8, -15), (1.2, 20), (1.67, 0)])
            if name == "Happy_EB":
                an.attachment(eye, [(0, "h_eye_closed"), (1.5, "h_eye_open")])
            else:
                an.attachment(eye, [(0, "h_eye_open")])
        elif name == "Happy_2":
            an = sk.animation(name, 2.0)
            hop = [(0, 0, 0)]
            for i in range(4):
                hop += [(i * 0.5 + 0.25, 0, 22, [0.2, 0.6, 0.5, 1]), (i * 0.5 + 0.5, 0, 0)]
            an.translate(b("body"), hop)
            an.rotate(b("body"), [(0, 0), (0.5, 3), (1.0, -3), (1.5, 3), (2.0, 0)])
            for i, lg in enumerate(legs):
                sgn = 1 if i % 2 == 0 else -1
                an.rotate(lg, [(0, 0), (0.25, 20 * sgn), (0.5, 0), (0.75, -20 * sgn),
                               (1.0, 0), (1.25, 20 * sgn), (1.5, 0), (1.75, -20 * sgn), (2.0, 0)])
            an.rotate(b("tail"), [(0, 0), (0.5, 18), (1.0, -12), (1.5, 18), (2.0, 0)])
            an.attachment(eye, [(0, "h_eye_open")])
        elif name == "Dance":
            an = sk.animation(name, 1.5)
            an.rotate(b("body"), [(0, 0), (0.375, 6), (0.75, 0), (1.125, -6), (1.5, 0)])
            an.translate(b("body"), [(0, 0, 0), (0.375, 0, 20), (0.75, 0, 0), (1.125, 0, 20),
                                     (1.5, 0, 0)])
            an.rotate(b("neck"), [(0, 0), (0.375, -10), (0.75, 8), (1.125, -10), (1.5, 0)])
            an.rotate(legs[0], [(0, 0), (0.375, 50), (0.75, 0), (1.5, 0)])
            an.rotate(legs[1], [(0, 0), (0.75, 0), (1.125, 50), (1.5, 0)])
            an.rotate(b("tail"), [(0, 0), (0.375, 25), (0.75, -20), (1.125, 25), (1.5, 0)])
            an.attachment(eye, [(0, "h_eye_closed"), (1.4, "h_eye_open")])
        elif name == "Pain":
            an = sk.animation(name, 1.67)
            shake = [(0, 0, 0)] + [(0.08 * (i + 1), 6 if i % 2 == 0 else -6, 0)
                                   for i in range(8)] + [(1.67, 0, 0)]
            an.translate(b("body"), shake)
            an.rotate(b("neck"), [(0, 0), (0.15, 14), (1.2, 14), (1.67, 0)])
            an.rotate(b("head"), [(0, 0), (0.15, 12), (1.2, 12), (1.67, 0)])
            an.rotate(legs[2], [(0, 0), (0.15, -30), (0.8, -30), (1.1, 0), (1.67, 0)])
            an.rotate(b("tail"), [(0, 0), (0.15, 35), (1.2, 35), (1.67, 0)])
            an.attachment(eye, [(0, "h_eye_squint"), (1.5, "h_eye_open")])
        elif name == "Soap_Water_Apply":
            an = sk.animation(name, 1.2)
            an.rotate(b("head"), [(0, 0), (0.3, 6), (0.6, 0), (0.9, 6), (1.2, 0)])
            an.rotate(b("neck"), [(0, 0), (0.6, 4), (1.2, 0)])
            an.rotate(b("tail"), [(0, 0), (0.3, 25), (0.6, -15), (0.9, 25), (1.2, 0)])
            an.scale(b("body"), [(0, 1, 1), (0.6, 1.01, 1.015), (1.2, 1, 1)])
            an.attachment(eye, [(0, "h_eye_closed")])
        elif name == "Run":
            an = sk.animation(name, 0.5)
            sw = [(0, 35), (0.25, -35), (0.5, 35)]
            an.rotate(legs[0], sw)
            an.rotate(legs[1], [(0, 20), (0.25, -45), (0.5, 20)])
            an.rotate(legs[2], [(0, -35), (0.25, 35), (0.5, -35)])
            an.rotate(legs[3], [(0, -20), (0.25, 45), (0.5, -20)])
            an.translate(b("body"), [(0, 0, 0), (0.125, 0, 30), (0.25, 0, 0), (0.375, 0, 30),
                                     (0.5, 0, 0)])
            an.rotate(b("body"), [(0, 2), (0.25, -2), (0.5, 2)])
            an.rotate(b("neck"), [(0, -4), (0.25, 6), (0.5, -4)])
            an.rotate(b("tail"), [(0, 30), (0.25, 40), (0.5, 30)])
            an.attachment(eye, [(0, "h_eye_open")])
        elif name == "Jump":
            an = sk.animation(name, 0.83)
            an.rotate(b("body"), [(0, 0), (0.25, 12), (0.55, -6), (0.83, 0)])
            an.rotate(legs[0], [(0, 0), (0.2, 70), (0.6, 70), (0.83, 0)])
            an.rotate(legs[1], [(0, 0), (0.2, 60), (0.6, 60), (0.83, 0)])
            an.rotate(legs[2], [(0, 0), (0.2, -50), (0.6, -50), (0.83, 0)])
            an.rotate(legs[3], [(0, 0), (0.2, -40), (0.6, -40), (0.83, 0)])
            an.rotate(b("neck"), [(0, 0), (0.25, 10), (0.83, 0)])
            an.rotate(b("tail"), [(0, 0), (0.3, 50), (0.83, 0)])
            an.attachment(eye, [(0, "h_eye_open")])
        else:
            raise ValueError("no horse animation " + name)


HORSE_WASH_NODE = (387.0, 110.0)   # (window width / 2 - 125, 110), scale 1
# The wash's soap bubbles and its two leaf layouts: where the game places the soap areas and the
# leaves (assets/layout.json; the game's layout tests hold its scene to the same points).
SOAP_POINTS = layout.points("Horse_Clining", "soap_bubbles")
_LEAF_LAYOUTS = layout.table("Horse_Clining", "leaf_layouts")
LEAVES_1, LEAVES_2 = ([(entry["leaf"], entry["at"][0], entry["at"][1]) for entry in _LEAF_LAYOUTS[number]]
                      for number in ("1", "2"))
LEAF_SIZES = {1: (78, 62), 2: (84, 70), 3: (70, 56), 4: (80, 66), 5: (74, 60), 6: (88, 70),
              7: (76, 64)}   # the sizes of the loose leaf pictures the child drags


def leaf(c, n, w, h):
    colors = {1: ("#7cc84a", "#4f8f2a"), 2: ("#f6a93a", "#b8741a"), 3: ("#c8d84a", "#8a9a2a"),
              4: ("#e8643a", "#a8401e"), 5: ("#a87a44", "#6e4a22"), 6: ("#6cbc4a", "#3f7f2a"),
              7: ("#e0b83a", "#a07e1a")}
    fill, line = colors[n]
    # Each leaf fills most of its frame: the frame is the box a child takes it by.
    if n in (2, 4):
        D.star(c, 0, -2, min(w, h) * 0.5, min(w, h) * 0.36, points=5)
        c.set_line_join(1)  # round: plump lobes
        c.set_line_width(7)
        D.set_color(c, fill)
        c.stroke_preserve()
        D.fill_shaded(c, fill, outline=line)
        c.move_to(0, 0)
        c.line_to(0, h * 0.48)
        D.set_color(c, line)
        c.set_line_width(3)
        c.stroke()
        return
    if n == 6:
        D.set_color(c, "#8a5a2b")
        c.set_line_width(4)
        c.move_to(-w * 0.42, h * 0.4)
        c.line_to(w * 0.42, -h * 0.4)
        c.stroke()
        for dx, dy, ang in ((-16, -14, -0.9), (18, 12, 0.4), (-14, 14, 0.5), (16, -14, -0.6)):
            c.save()
            c.translate(dx, dy)
            c.rotate(ang)
            D.ellipse(c, 0, 0, 22, 14)
            D.fill_shaded(c, fill, outline=line)
            c.restore()
        return
    c.save()
    c.rotate(-0.12)
    c.move_to(-w * 0.47, 0)
    c.curve_to(-w * 0.3, -h * 0.62, w * 0.3, -h * 0.6, w * 0.47, 0)
    c.curve_to(w * 0.3, h * 0.58, -w * 0.3, h * 0.6, -w * 0.47, 0)
    c.close_path()
    D.fill_shaded(c, fill, outline=line)
    D.set_color(c, line)
    c.set_line_width(2)
    c.move_to(-w * 0.45, 0)
    c.line_to(w * 0.4, 0)
    c.stroke()
    c.restore()


def build_dirty_horse():
    a = SP.Atlas("Dirty_horse")
    mane_shape, tail_shape = horse_regions(a, 1.0)
    for n, (w, h) in LEAF_SIZES.items():
        region(a, "leaf_%d" % n, w, h, lambda c, n=n, w=w, h=h: leaf(c, n, w, h))
    for k in range(1, 36):
        region(a, "soap_%d" % k, 66, 60, lambda c, k=k: lather_cloud(c, 66, 60, 200 + k, (29, 26)))
    region(a, "mud_body", 420, 220, lambda c: mud(c, 420, 200, 31, count=11))
    def leg_mud(c):
        for i, x in enumerate((-195, -140, 115, 170)):
            c.save()
            c.translate(x, 0)
            mud(c, 44, 130, 32 + i, count=3)
            c.restore()
    region(a, "mud_legs", 440, 150, leg_mud)
    region(a, "dust_body", 430, 220,
           lambda c: mud(c, 420, 200, 33, color="#9a8470", alpha=0.55, count=9))
    region(a, "dust_neck", 190, 230,
           lambda c: mud(c, 150, 200, 34, color="#9a8470", alpha=0.55, count=5))

    def tangled(c, shape, w, h, seed):
        shape(c)
        c.save()
        c.clip()
        mud(c, w, h, seed, count=8)
        c.restore()
        rnd = random.Random(seed)
        D.set_color(c, "#4a2a12")
        c.set_line_width(3)
        for _ in range(9):
            x, y = rnd.uniform(-w * 0.3, w * 0.3), rnd.uniform(-h * 0.4, h * 0.4)
            c.move_to(x, y)
            c.curve_to(x + 14, y - 10, x - 10, y - 14, x + 4, y + 12)
            c.stroke()
    region(a, "mane_dirt", 150, 280, lambda c: tangled(c, mane_shape, 110, 260, 41))
    region(a, "tail_dirt", 110, 240, lambda c: tangled(c, tail_shape, 80, 220, 42))

    sk = SP.Skeleton("Dirty_horse", a)
    rig_horse(sk)
    nx, ny = HORSE_WASH_NODE
    bx, by = 20.0, 290.0
    B = lambda px, py: dict(x=px - nx - bx, y=py - ny - by)  # noqa: E731  design -> body bone
    sk.slot("scrub_dirt", "body", "mud_body", x=0, y=10)
    sk.slot("sponge_dirt2", "body", "mud_legs", x=-40, y=-170)
    sk.slot("sponge_dirt", "body", "dust_body", x=10, y=0)
    sk.slot("scrub_dirt2", "neck", "dust_neck", x=40, y=110)
    sk.slot("cumb_Hair", "neck", "mane_dirt", x=30, y=110, rotation=-8)
    sk.slot("Cumb_tail", "tail", "tail_dirt", x=-30, y=-40, rotation=-10)
    sk.slot("Teeth_d", "head", "h_teeth", alpha=0, x=72, y=-52, rotation=-28)
    for k, (n, px, py) in enumerate(LEAVES_1, 1):
        sk.slot("L_%d" % k, "body", "leaf_%d" % n, alpha=0, **B(px, py))
    for k, (n, px, py) in enumerate(LEAVES_2, 1):
        sk.slot("L_1_%d" % k, "body", "leaf_%d" % n, alpha=0, **B(px, py))
    for k, (px, py) in enumerate(SOAP_POINTS, 1):
        sk.slot("%d_bubble" % k, "body", "soap_%d" % k, alpha=0, **B(px, py))
    names = ("Idle", "Idle_EB", "Happy", "Happy_EB", "Happy_2", "Dance", "Pain",
             "Soap_Water_Apply")
    horse_animations(sk, names)
    sk.check(slots=(["L_%d" % k for k in range(1, 18)] + ["L_1_%d" % k for k in range(1, 18)]
                    + ["%d_bubble" % k for k in range(1, 36)]
                    + ["scrub_dirt", "sponge_dirt2", "sponge_dirt", "scrub_dirt2", "cumb_Hair",
                       "Cumb_tail", "Teeth_d"]),
             animations=names)
    return sk


def build_level_horse():
    a = SP.Atlas("Level_Screen_Horse")
    horse_regions(a, 1.0, saddle=True)
    sk = SP.Skeleton("Level_Screen_Horse", a)
    rig_horse(sk, ox=-20)
    names = ("Idle", "Idle_EB", "Happy_EB", "Happy_2")
    horse_animations(sk, names)
    sk.check(animations=names)
    return sk


def build_run_horse():
    a = SP.Atlas("Run_horse")
    # shown at 0.45, the body (436 x 216 at k 1) comes out 349 x 173: the size of the ride's
    # body rectangle ("Horse_img.png" at 0.4, 352 x 192), with the hooves on the grass
    k = 0.8 / 0.45
    horse_regions(a, k, saddle=True)
    sk = SP.Skeleton("Run_horse", a)
    # the ride's body rectangle stands at (264.41, 308.71) with the node at (200, 50), scale
    # 0.45: the body centre is at ((264.41 - 200) / 0.45, (308.71 - 50) / 0.45) = (143, 575)
    rig_horse(sk, k=k, ox=143 - 20 * k, oy=575 - 290 * k)
    names = ("Idle", "Idle_EB", "Run", "Jump")
    horse_animations(sk, names)
    sk.check(animations=names)
    return sk


def build_figure():
    a = SP.Atlas("1")
    # shown at 1.2 beside the prince (at 0.6, feet at y 120), a little smaller than he is: the
    # node at (272, -120) puts the hooves (skeleton y 200) on his ground line with the tail just
    # behind him in the intro; mirrored at (1020, -150) at the end its head stays clear of the
    # big rose at the centre (its left edge near x 575)
    k = 0.46
    horse_regions(a, k, saddle=True)
    sk = SP.Skeleton("1", a)
    rig_horse(sk, k=k, ox=160, oy=200)
    names = ("Idle", "Idle_EB")
    horse_animations(sk, names)
    sk.check(animations=names)
    return sk


# ---- the rose arrangement --------------------------------------------------------------------
# the vase node at (window width / 2, -5) in the rose layer, design scale
ROSE_NODE = layout.point("Phase4", "rose_node")
ROSE_TARGETS = layout.points_by_number("Phase4", "rose_targets")


def rose_flower(c, r=34, fill="#ff4f7f"):
    D.blob(c, 0, 0, r, lobes=5, wobble=0.12)
    D.fill_shaded(c, fill, shade=D.darker(fill, 0.12), outline=D.darker(fill, 0.4))
    D.set_color(c, D.darker(fill, 0.4))
    c.set_line_width(3)
    for i, rr in enumerate((r * 0.62, r * 0.38, r * 0.16)):
        c.new_path()
        c.arc(0, 0, rr, i * 1.3, i * 1.3 + 4.4)
        c.stroke()


def build_rose():
    a = SP.Atlas("Rose")
    region(a, "rose", 80, 80, rose_flower)

    def bush(c):
        rnd = random.Random(9)
        D.blob(c, 0, -20, 270, lobes=11, wobble=0.07)
        D.fill_shaded(c, "#5cb84a", shade="#4aa03a", outline="#2f7a24")
        for _ in range(40):
            x, y = rnd.uniform(-220, 220), rnd.uniform(-240, 180)
            if x * x / 240 ** 2 + (y + 20) ** 2 / 250 ** 2 > 0.9:
                continue
            c.save()
            c.translate(x, y)
            c.rotate(rnd.uniform(0, math.pi))
            D.ellipse(c, 0, 0, 22, 11)
            D.fill_shaded(c, "#7ccf5a", outline="#3f8f2a")
            c.restore()
    region(a, "bush", 580, 600, bush)

    def vase(c):
        c.move_to(-120, -90)
        c.curve_to(-150, -20, -90, 60, -70, 100)
        c.line_to(70, 100)
        c.curve_to(90, 60, 150, -20, 120, -90)
        c.close_path()
        D.fill_shaded(c, D.GOLD, shade=D.GOLD_SHADE, outline="#a0700a")
        D.rounded_rect(c, -140, -110, 280, 30, 14)
        D.fill_shaded(c, D.GOLD, shade=D.GOLD_SHADE, outline="#a0700a")
        D.heart(c, 0, 0, 50)
        D.fill_flat(c, D.ROSE_PINK, outline="#c04a7a", width=2)
    region(a, "vase", 300, 230, vase)

    def ribbon(c):
        for s in (-1, 1):
            D.ellipse(c, s * 36, 0, 34, 20)
            D.fill_shaded(c, D.WHITE, shade=D.FOAM_SHADE, outline="#9ab0c8")
        D.circle(c, 0, 0, 14)
        D.fill_shaded(c, D.WHITE, shade=D.FOAM_SHADE, outline="#9ab0c8")
    region(a, "ribbon", 160, 60, ribbon)
    sk = SP.Skeleton("Rose", a)
    sk.bone("vase", "root", 0, 0)
    sk.bone("bush", "vase", 0, 200)
    nx, ny = ROSE_NODE
    sk.slot("Bush", "bush", "bush", x=0, y=200)
    sk.slot("Vase", "vase", "vase", x=0, y=115)
    sk.slot("Ribbon", "vase", "ribbon", x=0, y=215)
    for k, (px, py) in enumerate(ROSE_TARGETS[7], 1):
        sk.slot("Rose_%d" % k, "bush", "rose", alpha=0, x=px - nx, y=py - ny - 200)
    for n in range(2, 7):
        for k, (px, py) in enumerate(ROSE_TARGETS[n], 1):
            sk.slot("Rose_%d_%d" % (n, k), "bush", "rose", alpha=0, x=px - nx, y=py - ny - 200)
    an = sk.animation("Idle", 3.0)
    an.rotate("bush", [(0, 0), (1.5, 1.2, [0.25, 0, 0.75, 1]), (3.0, 0)])
    an.scale("bush", [(0, 1, 1), (1.5, 1.01, 1.015, [0.25, 0, 0.75, 1]), (3.0, 1, 1)])
    an.scale("vase", [(0, 1, 1), (3.0, 1, 1)])
    sk.check(slots=(["Rose_%d" % k for k in range(1, 8)]
                    + ["Rose_%d_%d" % (n, k) for n in range(2, 7) for k in range(1, n + 1)]),
             animations=("Idle",))
    return sk


BUILDERS = {
    "Bee": (build_bee, "a round striped bee seen from above, head up (the node's rotation "
            "turns it along its flight); wings flutter in Idle and beat fast in Fly",
            ["Prince_Spa"], None),
    "prince": (build_prince, "the prince standing, feet at the origin: white shirt under a "
               "royal-blue coat, shoulder bands and chains, sideburns, stubble, messy hair "
               "layers, mud smudges; hidden patches for foam, mask, cucumber slices, hair lather "
               "and the crown", ["Prince_Spa", "Prince_Salon", "Horse_Riding", "Price_Eng"],
               "face, eye, foam, hair-bubble and crown slots sit at the salon's hit areas for "
               "the node at (512, -16), scale 1"),
    "Princess_crown": (build_princess_crown, "the princess standing in a pink gown, feet at the "
                       "origin; bare lips, hidden painted lips and hidden tiara",
                       ["Price_Eng"], "lips at the lips area and the tiara over the head "
                       "rectangle for the node at (342, -20), scale 1"),
    "Main_screen": (build_couple, "the couple, princess left and prince right, dressed for the "
                    "wedding; Idle2 turns them to each other, Tap is the kiss with rising hearts",
                    ["MainScreen", "Price_Eng"], "their heads meet under the kiss lips of the "
                    "princess scene (node at (552, -25), scale 1)"),
    "Level_Screen": (build_couple, "the couple standing side by side under the map's "
                     "wedding arch (half size, inside the arch's tap area), breathing and blinking", ["LevelScreen"], None),
    "Bath_character": (build_bath_character, "the prince in a white claw-foot tub with a duck; "
                       "hidden foam heaps on the water and two floor shadows",
                       ["LevelScreen", "Prince_Spa"], "foam slots at the spa's bubble areas "
                       "for the node at (492, 84), scale 1; the tub spans the sponge's tub "
                       "rectangle"),
    "Dirty_horse": (build_dirty_horse, "the horse of the wash, facing right: mud, dust, a "
                    "tangled mane and tail, two hidden leaf layouts, 35 hidden soap bubbles, a "
                    "hidden smile", ["LevelScreen", "Horse_Clining"], "leaf, bubble, mane and "
                    "tail art at the wash's tables for the node at (387, 110), scale 1"),
    "Level_Screen_Horse": (build_level_horse, "a clean saddled horse prancing by the ride "
                           "entry of the map", ["LevelScreen"], None),
    "Run_horse": (build_run_horse, "the saddled horse galloping to the right (Run) and "
                  "jumping (Jump)", ["Horse_Riding"], "drawn at 1.78 times the wash's size: the ride "
                  "shows it at 0.45 with its body and saddle filling the rose-collecting rectangle"),
    "1": (build_figure, "the saddled horse standing beside the prince in the ride's intro and "
          "end picture", ["Horse_Riding"], "drawn at about half the wash's size: the ride "
          "shows it at 1.2 (mirrored at the end), hooves on the prince's ground line"),
    "Rose": (build_rose, "a golden vase of green leaves onto which the placed roses appear",
             ["Phase4"], "rose slots at the rose targets for the node at (512, -5), design "
             "scale"),
}


def generate(out_dir):
    entries = []
    for name, (build, what, used_by, note) in BUILDERS.items():
        if build is build_couple:
            sk = build_couple(name, kiss=(name == "Main_screen"))
        else:
            sk = build()
        entries += sk.write(out_dir, what, used_by, note)
    return entries
