"""Images of the horse wash: the paddock, the dustbin, the leaves, the soap bubbles, the hit
areas of body, mane and tail, and the wash's tools; and its contact sheets.

Each image is drawn by one function registered with @image(name, size, used_by, what, note).
Sizes follow the scene geometry: where a hit area, a snap point or a child offset is given in
design points, the image is sized and drawn so the visible part sits where the code tests it.
"""
import math
import random

import draw as d
import layout
import registry
from registry import image
from _stage_common import W, WIDE, X0, X1, _Stage, periodic_wide, wide_note


# --------------------------------------------------------------------------------------------
# The horse as the wash scene shows it (design points, y up). The skeleton "Dirty_horse" stands
# at (387, 110) facing right; these outlines follow the soap and leaf tables, so that the pixel
# hit area covers every bubble and leaf position and the mane and tail areas sit on the horse.
# --------------------------------------------------------------------------------------------
HORSE_BODY = [
    (620, 700), (640, 745), (672, 720), (720, 702), (770, 664), (790, 628), (776, 600),
    (730, 590), (682, 576), (662, 564), (659, 520), (658, 470), (658, 448), (638, 436), (630, 412),
    (627, 395), (617, 366), (603, 346), (588, 328), (580, 300), (574, 150),
    (578, 116), (517, 116), (517, 250), (513, 262), (509, 250), (509, 150), (510, 116),
    (452, 116), (455, 250), (430, 298), (330, 290), (262, 300), (250, 262), (246, 150),
    (250, 116), (199, 116), (199, 205), (196, 209), (194, 150), (195, 116), (130, 116),
    (134, 205), (126, 282), (134, 362), (150, 432), (188, 502), (250, 532), (320, 542), (390, 524),
    (460, 512), (520, 522), (560, 572), (592, 646),
]


def horse_body_path(ctx, to_px):
    d.smooth_closed(ctx, [to_px(x, y) for x, y in HORSE_BODY])


# ============================================================================================
# Horse wash (Horse_Clining)
# ============================================================================================

def _sky_and_clouds(ctx, w, h, horizon, rng, top="#7ccbff", bottom="#c9efff"):
    d.vertical_gradient(ctx, 0, 0, w, horizon + 10, top, bottom)
    for _ in range(int(w / 220)):
        cx, cy = rng.uniform(40, w - 40), rng.uniform(40, horizon * 0.55)
        s = rng.uniform(0.7, 1.2)
        for dx, dy, r in ((-40, 6, 26), (-12, -10, 34), (22, -4, 30), (48, 8, 22), (0, 12, 28)):
            d.ellipse(ctx, cx + dx * s, cy + dy * s, r * s, r * s * 0.85)
        d.set_color(ctx, "#ffffff", 0.92)
        ctx.fill()


@image("phase2background.png", WIDE, ["Horse_Clining"],
       "sunny paddock: sky, hills, wooden fence, stable and grass",
       wide_note("the horse stands on the grass at y 110"))
def bg_paddock(ctx, w, h):
    rng = random.Random(21)
    horizon = 420
    d.vertical_gradient(ctx, X0, 0, X1 - X0, horizon + 10, "#7ccbff", "#c9efff")
    _sky_and_clouds(ctx, w, h, horizon, rng)
    for cx, cy, s in ((-100, 135, 0.8), (1120, 175, 0.85)):  # a cloud over each side column, clear of the gear
        for dx, dy, r in ((-40, 6, 26), (-12, -10, 34), (22, -4, 30), (48, 8, 22), (0, 12, 28)):
            d.ellipse(ctx, cx + dx * s, cy + dy * s, r * s, r * s * 0.85)
        d.set_color(ctx, "#ffffff", 0.92)
        ctx.fill()
    # far hills
    d.set_color(ctx, "#a9df8a")
    pts = periodic_wide(d.periodic_profile(w, 360, [(1, 30), (2, 18), (5, 6)], 3, 64))
    ctx.move_to(pts[0][0], h)
    for x, y in pts:
        ctx.line_to(x, y)
    ctx.line_to(pts[-1][0], h)
    ctx.close_path()
    ctx.fill_preserve()
    d.set_color(ctx, d.darker("#a9df8a", 0.2))
    ctx.set_line_width(3)
    ctx.stroke()
    # stable on the left, whole on wide screens
    d.rounded_rect(ctx, -10, 215, 170, 210, 6)
    d.fill_outline(ctx, "#e0714f", "#8f3b25")
    ctx.move_to(-20, 225)
    ctx.line_to(75, 150)
    ctx.line_to(175, 225)
    ctx.close_path()
    d.fill_outline(ctx, "#9a5a3c", "#5a3b2e")
    d.rounded_rect(ctx, 30, 300, 90, 125, 4)
    d.fill_outline(ctx, "#c98b52", "#5a3b2e")
    d.set_color(ctx, "#5a3b2e")
    ctx.set_line_width(3)
    ctx.move_to(30, 300)
    ctx.line_to(120, 425)
    ctx.move_to(120, 300)
    ctx.line_to(30, 425)
    ctx.stroke()
    # a round tree on the right
    d.rounded_rect(ctx, 862, 240, 26, 150, 8)
    d.fill_outline(ctx, "#a8693a", "#5a3b2e")
    for dx, dy, r in ((-40, -10, 55), (35, -20, 60), (0, -60, 65), (-5, 10, 50)):
        d.ellipse(ctx, 875 + dx, 215 + dy, r, r * 0.9)
        d.fill_outline(ctx, "#6cc04a", "#3f7f2a")
    # ground
    d.set_color(ctx, "#8fdc66")
    ctx.rectangle(X0, horizon, X1 - X0, h - horizon)
    ctx.fill()
    d.vertical_gradient(ctx, X0, horizon + 120, X1 - X0, h - horizon - 120, "#8fdc66", "#72c24d")
    # fence along the horizon
    for x in range(-200, X1 + 40, 90):
        d.rounded_rect(ctx, x, horizon - 70, 18, 95, 5)
        d.fill_outline(ctx, "#d9a066", "#5a3b2e")
    for y in (horizon - 58, horizon - 28):
        d.rounded_rect(ctx, X0 - 10, y, X1 - X0 + 20, 14, 6)
        d.fill_outline(ctx, "#e3b07a", "#5a3b2e")
    # grass tufts and flowers; the side columns draw theirs from a generator of their own so
    # the stage part stays as it was
    side_rng = random.Random(121)
    sides = ((X0 + 12, -4), (W + 4, X1 - 12))

    def tuft(x, y):
        d.set_color(ctx, "#5fb84a")
        ctx.set_line_width(3)
        for a in (-0.5, 0, 0.5):
            ctx.move_to(x, y)
            ctx.line_to(x + math.sin(a) * 14, y - 16)
        ctx.stroke()
    for _ in range(70):
        tuft(rng.uniform(0, w), rng.uniform(horizon + 30, h - 10))
    for lo, hi in sides:
        for _ in range(12):
            tuft(side_rng.uniform(lo, hi), side_rng.uniform(horizon + 30, h - 10))
    flower_spots = [(rng, 0, w)] * 26 + [(side_rng, lo, hi) for lo, hi in sides for _ in range(5)]
    for gen, lo, hi in flower_spots:
        x, y = gen.uniform(lo, hi), gen.uniform(horizon + 40, h - 20)
        col = gen.choice(["#ffffff", "#ffcf3f", "#ff7fb0", "#b48cf0"])
        for i in range(5):
            a = 2 * math.pi * i / 5
            d.ellipse(ctx, x + math.cos(a) * 5, y + math.sin(a) * 5, 4.5, 4.5)
        d.set_color(ctx, col)
        ctx.fill()
        d.ellipse(ctx, x, y, 3, 3)
        d.set_color(ctx, "#ffb020")
        ctx.fill()


@image("phase2horseshadow.png", (540, 90), ["Horse_Clining"],
       "soft oval shadow under the horse's hooves",
       "centred at (375, 117) under the four hooves (x 130..580)")
def horse_shadow(ctx, w, h):
    d.soft_shadow(ctx, w / 2, h / 2, w / 2 - 4, h / 2 - 4, alpha=0.35)


BIN_W, BIN_H = 180, 230
BIN_RIM_Y, BIN_RIM_RX, BIN_RIM_RY = 40, 84, 30


def _bin_body(ctx, top):
    ctx.move_to(BIN_W / 2 - BIN_RIM_RX + 2, top)
    ctx.line_to(BIN_W / 2 - 66, BIN_H - 14)
    ctx.curve_to(BIN_W / 2 - 60, BIN_H - 2, BIN_W / 2 + 60, BIN_H - 2, BIN_W / 2 + 66, BIN_H - 14)
    ctx.line_to(BIN_W / 2 + BIN_RIM_RX - 2, top)
    ctx.close_path()


@image("phase2dustbinback.png", (BIN_W, BIN_H), ["Horse_Clining"],
       "green dustbin seen from the front: back wall and dark opening",
       "the ring hint sits on its top edge (y + height / 2); dropped leaves land 40-80 below it, "
       "between this image and the bin's front")
def dustbin_back(ctx, w, h):
    _bin_body(ctx, BIN_RIM_Y)
    d.fill_outline(ctx, "#57b35a", "#2f6e33")
    d.ellipse(ctx, w / 2, BIN_RIM_Y, BIN_RIM_RX, BIN_RIM_RY)
    d.fill_outline(ctx, "#6cc46e", "#2f6e33", light=False)
    d.ellipse(ctx, w / 2, BIN_RIM_Y + 2, BIN_RIM_RX - 10, BIN_RIM_RY - 7)
    d.fill_outline(ctx, "#24502a", "#1b3b1f", light=False)


@image("phase2dustbinfront.png", (BIN_W, BIN_H), ["Horse_Clining"],
       "front wall of the dustbin with a leaf sign, drawn over the leaves inside",
       "same size and position as phase2dustbinback.png")
def dustbin_front(ctx, w, h):
    _bin_body(ctx, BIN_RIM_Y)
    path = ctx.copy_path()
    d.fill_outline(ctx, "#57b35a", "#2f6e33")
    d.shade_lower(ctx, lambda c: c.append_path(path), "#57b35a", 0.35, 0.4)
    # front half of the rim
    ctx.save()
    ctx.rectangle(0, BIN_RIM_Y, w, h)
    ctx.clip()
    d.ellipse(ctx, w / 2, BIN_RIM_Y, BIN_RIM_RX, BIN_RIM_RY)
    d.fill_outline(ctx, "#6cc46e", "#2f6e33", light=False)
    ctx.restore()
    d.set_color(ctx, "#2f6e33")
    ctx.set_line_width(3)
    ctx.move_to(w / 2 - BIN_RIM_RX, BIN_RIM_Y)
    ctx.curve_to(w / 2 - BIN_RIM_RX, BIN_RIM_Y + BIN_RIM_RY * 1.3, w / 2 + BIN_RIM_RX,
                 BIN_RIM_Y + BIN_RIM_RY * 1.3, w / 2 + BIN_RIM_RX, BIN_RIM_Y)
    ctx.stroke()
    # ribs and a leaf sign
    d.set_color(ctx, "#3f8e43", 0.8)
    ctx.set_line_width(4)
    for dx in (-45, 45):
        ctx.move_to(w / 2 + dx, 62)
        ctx.line_to(w / 2 + dx * 0.85, h - 22)
    ctx.stroke()
    d.ellipse(ctx, w / 2, 128, 30, 30)
    d.fill_outline(ctx, "#ffffff", "#2f6e33")
    d.draw_leaf(ctx, w / 2, 128, 40, 22, -0.7, "#7ccf5a", veins=False)


LEAVES = {
    # N: (size, colour, kind)
    1: ((78, 62), "#8cc63f", "oval"),
    2: ((84, 70), "#f2a93b", "maple"),
    3: ((70, 56), "#c7d94a", "oval"),
    4: ((80, 66), "#e0703a", "maple"),
    5: ((74, 60), "#a77a3e", "oval"),
    6: ((88, 70), "#6fbf4a", "twig"),
    7: ((76, 64), "#d6b13a", "round"),
}


def _maple(ctx, cx, cy, r):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + 2 * math.pi * i / 10
        rr = r if i % 2 == 0 else r * 0.55
        if i in (4, 6):
            rr *= 0.8
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr * 0.9))
    d.smooth_closed(ctx, pts)


def _leaf_image(n):
    (w, h), col, kind = LEAVES[n]

    def fn(ctx, w, h):
        if kind == "oval":
            d.draw_leaf(ctx, w / 2, h / 2, w * 0.94, h * 0.9, -0.12, col)
        elif kind == "round":
            d.draw_leaf(ctx, w / 2, h / 2, w * 0.9, h * 0.9, 0.15, col)
        elif kind == "twig":
            d.set_color(ctx, "#8a5a2b")
            ctx.set_line_width(5)
            ctx.move_to(8, h - 10)
            ctx.curve_to(w * 0.4, h * 0.6, w * 0.6, h * 0.45, w - 10, 12)
            ctx.stroke()
            d.draw_leaf(ctx, w * 0.35, h * 0.38, w * 0.46, h * 0.4, -0.9, col)
            d.draw_leaf(ctx, w * 0.68, h * 0.64, w * 0.46, h * 0.4, 0.5, col)
        else:
            _maple(ctx, w / 2, h / 2 - 2, min(w, h) * 0.46)
            d.fill_outline(ctx, col)
            d.set_color(ctx, d.darker(col, 0.3))
            ctx.set_line_width(2)
            for a in (-90, -30, -150, 20, 160):
                ctx.move_to(w / 2, h / 2 + 6)
                ctx.line_to(w / 2 + math.cos(math.radians(a)) * h * 0.35,
                            h / 2 + 6 + math.sin(math.radians(a)) * h * 0.35)
            ctx.stroke()
            ctx.move_to(w / 2, h / 2 + 6)
            ctx.line_to(w / 2 + 2, h - 3)
            ctx.set_line_width(4)
            ctx.stroke()
    return fn


for _n in LEAVES:
    image("phase2lefdirt%d.png" % _n, LEAVES[_n][0], ["Horse_Clining"],
          "leaf stuck to the horse (%s), dragged into the dustbin" % LEAVES[_n][2],
          "about 75 x 60 so the leaf tables' neighbours stay separately pickable")(_leaf_image(_n))


def bubble_size(k):
    return 56 + (k * 7) % 13  # 56..68: a little variety, all large enough to meet the sponge


def _bubble_image(k):
    def fn(ctx, w, h):
        r = w / 2 - 3
        d.ellipse(ctx, w / 2, h / 2, r, r)
        d.fill_outline(ctx, "#ffffff", "#9ccbe8")
        d.ellipse(ctx, w / 2 + r * 0.18, h / 2 + r * 0.2, r * 0.7, r * 0.65)
        d.set_color(ctx, "#d8f0ff", 0.7)
        ctx.fill()
        d.ellipse(ctx, w / 2 - r * 0.38, h / 2 - r * 0.4, r * 0.22, r * 0.15)
        d.set_color(ctx, "#ffffff", 1)
        ctx.fill()
    return fn


for _k in range(1, 36):
    _s = bubble_size(_k)
    image("%d_bubble.png" % _k, (_s, _s), ["Horse_Clining"],
          "soap bubble hit area %d on the horse (never seen: behind the background)" % _k,
          "circle of %d px: sponge and jug-water rectangles are tested against it" % _s)(
        _bubble_image(_k))

BODY_AREA_CENTRE = (425.64, 403.97)
BODY_AREA_SIZE = (760, 700)


@image("phase2spongebubble.png", BODY_AREA_SIZE, ["Horse_Clining"],
       "silhouette of the horse's body and head: the pixel hit area of brush, sponge and jug",
       "centred at (425.64, 403.97); drawn pixels follow the wash horse's outline (hooves at y 116, "
       "ears at 745, muzzle at x 790), transparent elsewhere, so the pixel test hits only on the horse")
def body_area(ctx, w, h):
    to_px = d.DesignFrame(BODY_AREA_CENTRE, (w, h))
    horse_body_path(ctx, to_px)
    d.set_color(ctx, "#7a5230", 0.85)
    ctx.fill()


MANE_CENTRE, MANE_SIZE = (596.86, 568.7), (170, 220)
TAIL_CENTRE, TAIL_SIZE = (165.07, 402.97), (130, 230)


@image("phase2cumbhaildirt.png", MANE_SIZE, ["Horse_Clining"],
       "tangled muddy mane along the top of the neck: the comb's mane area",
       "centred at (596.86, 568.7) over the mane (neck top from 520,505 to 622,666)")
def mane_area(ctx, w, h):
    rng = random.Random(5)
    to_px = d.DesignFrame(MANE_CENTRE, (w, h))
    pts = [(532, 506), (566, 560), (592, 618), (622, 656), (604, 666), (568, 628), (538, 576),
           (520, 522)]
    d.smooth_closed(ctx, [to_px(*p) for p in pts])
    d.fill_outline(ctx, "#6b3f1f", "#3e2412")
    for _ in range(9):
        x, y = to_px(rng.uniform(535, 605), rng.uniform(520, 640))
        d.random_blob(ctx, x, y, rng.uniform(8, 13), rng)
        d.set_color(ctx, "#7a5230", 0.85)
        ctx.fill()


@image("phase2cumbtaildirt.png", TAIL_SIZE, ["Horse_Clining"],
       "tangled muddy tail hanging from the rump: the comb's tail area",
       "centred at (165.07, 402.97) over the tail (from the rump at 150,470 down to 110,310)")
def tail_area(ctx, w, h):
    rng = random.Random(6)
    to_px = d.DesignFrame(TAIL_CENTRE, (w, h))
    pts = [(160, 495), (190, 470), (185, 400), (170, 340), (140, 305), (112, 320), (128, 380),
           (135, 450)]
    d.smooth_closed(ctx, [to_px(*p) for p in pts])
    d.fill_outline(ctx, "#6b3f1f", "#3e2412")
    for _ in range(8):
        x, y = to_px(rng.uniform(125, 180), rng.uniform(320, 480))
        d.random_blob(ctx, x, y, rng.uniform(8, 12), rng)
        d.set_color(ctx, "#7a5230", 0.85)
        ctx.fill()


TOOL_BRUSH_SIZE = (210, 110)


@image("phase2toolbrush.png", TOOL_BRUSH_SIZE, ["Horse_Clining", "Horse_Zoom"],
       "grooming brush: wooden back with a handle on the left, bristles under the finger",
       "anchor (0.85, 0.5) falls on the bristle block, so what the pixel test and the stamp use "
       "is where the bristles are")
def tool_brush(ctx, w, h):
    # handle
    d.rounded_rect(ctx, 6, h * 0.36, w * 0.5, h * 0.28, 14)
    d.fill_outline(ctx, "#c98b52", "#5a3b2e")
    d.ellipse(ctx, 24, h / 2, 7, 7)
    d.fill_outline(ctx, "#5a3b2e", "#3a241a", light=False)
    # bristles below the block
    d.rounded_rect(ctx, w * 0.53, h * 0.62, w * 0.45, h * 0.3, 8)
    d.fill_outline(ctx, "#f4e2b8", "#8a6a3a")
    d.set_color(ctx, "#b89a62")
    ctx.set_line_width(2)
    for i in range(9):
        x = w * 0.56 + i * w * 0.045
        ctx.move_to(x, h * 0.66)
        ctx.line_to(x, h * 0.9)
    ctx.stroke()
    # block
    d.rounded_rect(ctx, w * 0.5, h * 0.12, w * 0.48, h * 0.55, 22)
    d.fill_outline(ctx, "#3f6fd8", "#23408a")
    d.rounded_rect(ctx, w * 0.58, h * 0.24, w * 0.32, h * 0.14, 7)
    d.set_color(ctx, "#ffffff", 0.35)
    ctx.fill()


@image("phase2toolcumb.png", (230, 90), ["Horse_Clining"],
       "wide mane comb: pink handle on the left, teeth on the right",
       "anchor (0.85, 0.5) sits on the teeth; its box is tested against the mane and tail areas")
def tool_comb(ctx, w, h):
    d.rounded_rect(ctx, 6, h * 0.3, w * 0.42, h * 0.4, 16)
    d.fill_outline(ctx, "#ff7fb0", "#b8446f")
    x0, x1 = w * 0.42, w - 6
    d.rounded_rect(ctx, x0, 10, x1 - x0, h * 0.32, 10)
    d.fill_outline(ctx, "#ff9cc3", "#b8446f")
    n = 11
    for i in range(n):
        x = x0 + 8 + i * (x1 - x0 - 16) / (n - 1)
        d.rounded_rect(ctx, x - 4, h * 0.3, 8, h * 0.62, 4)
        d.fill_outline(ctx, "#ff9cc3", "#b8446f", width=2)
    for x, y in ((30, h / 2), (55, h / 2)):
        d.heart_wide(ctx, x, y, 7)
        d.set_color(ctx, "#ffffff", 0.8)
        ctx.fill()


JUG_SIZE = (160, 160)


def _jug(ctx, w, h, tilt):
    """Water jug; tilt > 0 turns it so the spout points down-left (pouring)."""
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.rotate(-tilt)
    ctx.translate(-w / 2, -h / 2)
    # handle on the right
    d.set_color(ctx, "#2e6fb0")
    ctx.set_line_width(16)
    ctx.arc(w * 0.72, h * 0.5, 28, -1.2, 1.2)
    ctx.stroke()
    ctx.set_line_width(8)
    d.set_color(ctx, "#6fc8ff")
    ctx.arc(w * 0.72, h * 0.5, 28, -1.2, 1.2)
    ctx.stroke()
    # body
    ctx.move_to(w * 0.3, h * 0.22)
    ctx.line_to(w * 0.7, h * 0.22)
    ctx.curve_to(w * 0.8, h * 0.5, w * 0.82, h * 0.78, w * 0.7, h * 0.9)
    ctx.line_to(w * 0.3, h * 0.9)
    ctx.curve_to(w * 0.18, h * 0.78, w * 0.2, h * 0.5, w * 0.3, h * 0.22)
    ctx.close_path()
    d.fill_outline(ctx, "#6fc8ff", "#2e6fb0")
    # spout on the left
    ctx.move_to(w * 0.31, h * 0.24)
    ctx.line_to(w * 0.1, h * 0.14)
    ctx.line_to(w * 0.14, h * 0.26)
    ctx.line_to(w * 0.27, h * 0.36)
    ctx.close_path()
    d.fill_outline(ctx, "#6fc8ff", "#2e6fb0")
    d.rounded_rect(ctx, w * 0.26, h * 0.17, w * 0.48, h * 0.08, 5)
    d.fill_outline(ctx, "#9fdcff", "#2e6fb0")
    # water inside and a shine
    d.ellipse(ctx, w * 0.42, h * 0.55, w * 0.06, h * 0.16)
    d.set_color(ctx, "#ffffff", 0.45)
    ctx.fill()
    d.heart_wide(ctx, w * 0.55, h * 0.62, 11)
    d.set_color(ctx, "#ffffff", 0.7)
    ctx.fill()
    ctx.restore()


# Standing, the jug's frame is no larger than the jug (drawn from x 16 to 151 and y 22 to 144 of
# the pouring frame): the frame is the box a child takes it by.
JUG_STANDING_SIZE = (140, 128)


@image("phase2tooljug.png", JUG_STANDING_SIZE, ["Horse_Clining"],
       "blue water jug standing upright, spout on the left",
       "140 x 128, the jug filling it: its box is the pick area. Held, the jug shows "
       "use_phase2tooljug.png (160 x 160), under whose spout the water stream child at "
       "(-1.41, -62.28) from the lower-left corner hangs; the water hit area follows at "
       "(-80, -170) from its centre")
def tool_jug(ctx, w, h):
    ctx.translate(-14, -20)
    _jug(ctx, *JUG_SIZE, 0.0)


@image("use_phase2tooljug.png", JUG_SIZE, ["Horse_Clining"],
       "the water jug tilted to pour, spout at the lower left",
       "same size as phase2tooljug.png; the spout ends near the lower-left corner, where the "
       "water stream starts")
def tool_jug_use(ctx, w, h):
    ctx.translate(0, 14)
    _jug(ctx, w, h, math.radians(76))


# layout number -> [(leaf image number, design point), ...]
LEAF_LAYOUTS = {int(number): [(entry["leaf"], tuple(entry["at"])) for entry in leaves]
                for number, leaves in layout.table("Horse_Clining", "leaf_layouts").items()}
SOAP = layout.points("Horse_Clining", "soap_bubbles")

HORSE_AT = (W / 2 - 125, 110)


def _horse_wash_base(st, layout, hide_extra=(), show_extra=()):
    st.img("phase2background.png", 512, 384)
    st.img("phase2horseshadow.png", 375.23, 117.44)
    other = 2 if layout == 1 else 1
    hide = ["L_%d" % k for k in range(1, 18)] if layout == 2 else []
    hide += ["L_1_%d" % k for k in range(1, 18)] if layout == 1 else []
    hide += ["%d_bubble" % k for k in range(1, 36)] + ["Teeth_d"] + list(hide_extra)
    show = (["L_%d" % k for k in range(1, 18)] if layout == 1 else
            ["L_1_%d" % k for k in range(1, 18)]) + list(show_extra)
    st.skeleton("Dirty_horse", HORSE_AT[0], HORSE_AT[1], 1.0, hide=hide, show=show)
    back = st.img("phase2dustbinback.png", 922.82, 201.8)
    return back


def sheet_horse_wash_leaves(pack_dir, sheet_dir, layout):
    st = _Stage(pack_dir, "Horse_Clining - leaves, layout %d (leaf sprites hidden in the game: their "
                "boxes are the pick areas)" % layout)
    back = _horse_wash_base(st, layout)
    hint = (922.82, 201.8 + back[3] / 2)
    st.img("phase2dustbinfront.png", 922.82, 201.8)
    for k, (n, (x, y)) in enumerate(LEAF_LAYOUTS[layout], 1):
        b = st.img("phase2lefdirt%d.png" % n, x, y, opacity=0.45)
        st.box(b, "leaf %d" % k)
    # a leaf dropped in the bin: its box must contain the hint point
    b = st.img("phase2lefdirt2.png", hint[0] - 10, hint[1] - 60)
    st.point(hint[0], hint[1], "Bin_Hint (leaf box must contain it)", "blue")
    st.img("phase2dustbinfront.png", 922.82, 201.8)
    st.box(st.img("phase2toolbrush.png", 900.86, 378.01, anchor=(0.85, 0.5)), "Brush_Tool")
    st.point(467.57, 414.95, "hand hint path", "red")
    st.point(925, 250.72, "", "red")
    st.save(sheet_dir, "Horse_Clining%s.png" % ("" if layout == 1 else "_layout2"))


def sheet_horse_wash_tools(pack_dir, sheet_dir):
    st = _Stage(pack_dir, "Horse_Clining - brush, sponge, jug, comb (blue: pixel body area, bubble "
                "areas, mane and tail areas)")
    _horse_wash_base(st, 1, hide_extra=["L_%d" % k for k in range(1, 18)],
                     show_extra=["%d_bubble" % k for k in range(1, 36)])
    body = st.ghost_area("phase2spongebubble.png", *BODY_AREA_CENTRE, alpha=0.22)
    st.box(body, "Body_Dirt_Area (pixel test)", "blue")
    for k, (x, y) in enumerate(SOAP, 1):
        st.box(st.ghost_area("%d_bubble.png" % k, x, y, alpha=0.25), "%d" % k, "blue")
    st.box(st.ghost_area("phase2cumbhaildirt.png", *MANE_CENTRE, alpha=0.35), "Mane_Dirt_Area",
           "blue")
    st.box(st.ghost_area("phase2cumbtaildirt.png", *TAIL_CENTRE, alpha=0.35), "Tail_Dirt_Area",
           "blue")
    st.img("phase2dustbinback.png", 922.82, 201.8)
    st.img("phase2dustbinfront.png", 922.82, 201.8)
    # tools at their slide-in homes
    st.box(st.img("phase2toolsponge.png", 900.86, 378.01, anchor=(0.85, 0.5)), "Sponge_Tool home")
    st.box(st.img("phase2tooljug.png", 850, 378.01, opacity=0.6), "Jug_Tool home")
    # held: sponge on the belly, jug pouring on the back, comb on the mane
    st.box(st.img("phase2toolsponge.png", 330, 300, anchor=(0.85, 0.5)), "sponge held", "blue")
    st.point(330, 300, "sponge pixel-test point", "red")
    touch = (420, 640)
    jug = st.img("use_phase2tooljug.png", *touch)
    water = st.child(jug, "jug_Water_1.png", -1.41, -62.28)
    st.box(jug, "jug held", "red")
    st.box(st.img("phase2toolsponge.png", touch[0] - 80, touch[1] - 170, opacity=0.0),
           "Jug_Water_Dumy", "blue")
    st.box(st.img("phase2toolcumb.png", 640, 600, anchor=(0.85, 0.5)), "comb held", "blue")
    st.save(sheet_dir, "Horse_Clining_tools.png")


def generate(out_dir):
    return registry.generate(__name__, out_dir)


def contact_sheets(pack_dir, sheet_dir):
    sheet_horse_wash_leaves(pack_dir, sheet_dir, 1)
    sheet_horse_wash_leaves(pack_dir, sheet_dir, 2)
    sheet_horse_wash_tools(pack_dir, sheet_dir)
