"""Images of the horse wash, the hoof close-up, the horse ride, the wedding hall and the princess
scene, and their contact sheets.

Each image is drawn by one function registered with @image(name, size, used_by, what, note).
Sizes follow the scene geometry: where a hit area, a snap point or a child offset is given in
design points, the image is sized and drawn so the visible part sits where the code tests it.
generate() draws every image (in parallel processes) and returns the manifest entries.
"""
import concurrent.futures
import math
import os
import pathlib
import random
import sys

import cairo

HERE = pathlib.Path(__file__).resolve().parent
_TOOLS = HERE.parent / "tools" / "assetgen"
if str(_TOOLS) not in sys.path:
    sys.path.insert(0, str(_TOOLS))

import draw_b as d  # noqa: E402

W, H = 1024, 768
# Full-screen backgrounds are 1366 wide: the 1024-wide stage, centred, plus 171 columns on each
# side. Wide screens squeeze the scene's layer to 0.75 about x 512, so they show layer x -170.7 ..
# 1194.7; drawing continues into those columns instead of leaving black bars. Their functions
# draw in stage coordinates (x 0 .. 1024, the w they get); X0 .. X1 is what the picture covers.
SIDE = 171
WIDE = (W + 2 * SIDE, H)
X0, X1 = -SIDE, W + SIDE
WIDE_NOTE = "1366 x 768: the 1024-wide stage plus 171 on each side for wide screens"

IMAGES = {}  # file name -> (function, (w, h), used_by, what, note)


def image(name, size, used_by, what, note=None):
    def register(fn):
        IMAGES[name] = (fn, size, used_by, what, note)
        return fn
    return register


def wide_note(note=None):
    return WIDE_NOTE + ("; " + note if note else "")


def periodic_wide(pts, period=W):
    """A profile of d.periodic_profile over 0 .. period continued to X0 .. X1 (and a sample
    beyond): the same heights shifted by whole periods, so the stage part is unchanged."""
    step = pts[1][0] - pts[0][0]
    left = [(x - period, y) for x, y in pts[:-1] if x - period >= X0 - step]
    right = [(x + period, y) for x, y in pts[1:] if x + period <= X1 + step]
    return left + pts + right


def design_to_px(x, y, h=H):
    """Design point (y up) to a full-screen image pixel (y down)."""
    return x, h - y


# --------------------------------------------------------------------------------------------
# The horse as the wash scene shows it (design points, y up). The skeleton "Dirty_horse" stands
# at (387, 110) facing right; these outlines follow the soap and leaf tables, so that the pixel
# hit area covers every bubble and leaf position and the mane and tail areas sit on the horse.
# --------------------------------------------------------------------------------------------
HORSE_BODY = [
    (620, 700), (640, 745), (672, 720), (720, 702), (770, 664), (790, 628), (776, 600),
    (730, 590), (680, 574), (642, 546), (618, 482), (603, 420), (588, 362), (580, 300), (574, 150),
    (578, 116), (522, 116), (526, 250), (512, 268), (505, 250), (500, 150), (505, 116),
    (452, 116), (455, 250), (430, 298), (330, 290), (262, 300), (250, 262), (246, 150),
    (250, 116), (196, 116), (198, 205), (186, 210), (184, 150), (186, 116), (130, 116),
    (134, 205), (126, 282), (134, 362), (150, 432), (188, 502), (280, 536), (360, 534),
    (520, 522), (560, 572), (592, 646),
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
    d.set_color(ctx, d.darker("#a9df8a", 0.8))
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
            d.draw_leaf(ctx, w / 2, h / 2, w * 0.9, h * 0.62, -0.45, col)
        elif kind == "round":
            d.draw_leaf(ctx, w / 2, h / 2, w * 0.82, h * 0.8, 0.3, col)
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
            d.set_color(ctx, d.darker(col, 0.7))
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
        d.blob(ctx, x, y, rng.uniform(8, 13), rng)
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
        d.blob(ctx, x, y, rng.uniform(8, 12), rng)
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
        d.heart(ctx, x, y, 7)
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
    d.heart(ctx, w * 0.55, h * 0.62, 11)
    d.set_color(ctx, "#ffffff", 0.7)
    ctx.fill()
    ctx.restore()


@image("phase2tooljug.png", JUG_SIZE, ["Horse_Clining"],
       "blue water jug standing upright, spout on the left",
       "160 x 160: the water stream child at (-1.41, -62.28) from its lower-left corner hangs "
       "under the spout when tilted; the water hit area follows at (-80, -170) from its centre")
def tool_jug(ctx, w, h):
    _jug(ctx, w, h, 0.0)


@image("use_phase2tooljug.png", JUG_SIZE, ["Horse_Clining"],
       "the water jug tilted to pour, spout at the lower left",
       "same size as phase2tooljug.png; the spout ends near the lower-left corner, where the "
       "water stream starts")
def tool_jug_use(ctx, w, h):
    ctx.translate(0, 14)
    _jug(ctx, w, h, math.radians(76))



# ============================================================================================
# Hoof close-up (Horse_Zoom)
# ============================================================================================

HOOF_SIZE = (420, 400)
HOOF_LEFT = (327.31, 262.2)    # the right hoof is the same image mirrored at (715.17, 327.59)
HOOF_RIGHT = (715.17, 327.59)
LEG_SIZE = (260, 600)

# The 50 check rectangles of the close-up (design points); 1..25 lie on the left hoof.
LEG_CHECKS = [
    (179.05, 298.64), (159.58, 251.72), (213.49, 245.73), (164.07, 193.31), (211, 192.32),
    (206.01, 141.9), (246.94, 274.18), (262.41, 201.8), (309.33, 239.74), (251.93, 142.9),
    (293.86, 161.87), (324.81, 197.31), (365.74, 238.74), (366.24, 180.34), (334.29, 127.42),
    (417.16, 253.22), (409.67, 206.29), (385.21, 118.94), (465.58, 249.72), (416.66, 159.87),
    (459.59, 181.33), (500.02, 210.29), (444.11, 132.41), (270.9, 239.74), (482.05, 296.64),
    (561.92, 351.05), (600.86, 322.6), (559.92, 302.63), (595.86, 267.19), (641.79, 288.16),
    (685.22, 273.68), (615.83, 218.27), (748.11, 299.64), (754.6, 223.76), (853.44, 311.12),
    (834.97, 230.75), (794.54, 303.63), (889.88, 337.08), (892.87, 275.68), (798.53, 254.71),
    (670.24, 204.8), (667.75, 317.61), (717.66, 238.24), (714.17, 182.33), (802.52, 187.32),
    (556.43, 242.73), (836.97, 321.1), (713.17, 324.1), (853.44, 265.69), (642.79, 243.73),
]


def hoof_local_checks():
    """Check points in the hoof image's own pixels (y down), from both hooves."""
    w, h = HOOF_SIZE
    pts = []
    for x, y in LEG_CHECKS:
        if x < 521:  # left hoof, unmirrored
            pts.append((x - HOOF_LEFT[0] + w / 2, h - (y - HOOF_LEFT[1] + h / 2)))
        else:        # right hoof, mirrored
            pts.append((w - (x - HOOF_RIGHT[0] + w / 2), h - (y - HOOF_RIGHT[1] + h / 2)))
    return pts


def hoof_path(ctx, w=HOOF_SIZE[0], h=HOOF_SIZE[1], inset=0.0):
    """Hoof wall seen from the front: narrow at the coronet (top), wide and round at the floor."""
    i = inset
    ctx.move_to(78 + i, 34 + i)
    ctx.curve_to(150, 18 + i, 270, 18 + i, 342 - i, 34 + i)
    ctx.curve_to(372 - i, 140, 410 - i, 270, 408 - i, 330 - i * 0.5)
    ctx.curve_to(404 - i, 378 - i, 320, 392 - i, 210, 392 - i)
    ctx.curve_to(100, 392 - i, 16 + i, 378 - i, 12 + i, 330 - i * 0.5)
    ctx.curve_to(10 + i, 270, 48 + i, 140, 78 + i, 34 + i)
    ctx.close_path()


@image("phase2nailshining.png", HOOF_SIZE, ["Horse_Zoom"],
       "clean shining hoof (front view) with a sparkle, seen when all dirt is gone",
       "420 x 400 at (327, 262) and mirrored at (715, 328): the hoof wall covers all 50 check "
       "rectangles; its top band hides under the leg")
def hoof_clean(ctx, w, h):
    hoof_path(ctx)
    path = ctx.copy_path()
    d.fill_outline(ctx, "#6e5a52", "#3b2c26")
    d.shade_lower(ctx, lambda c: c.append_path(path), "#6e5a52", 0.3, 0.35)
    # sole rim along the floor
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    d.ellipse(ctx, w / 2, 392, 200, 26)
    d.set_color(ctx, "#4a3a34")
    ctx.fill()
    # vertical growth lines
    d.set_color(ctx, "#8a766c", 0.6)
    ctx.set_line_width(3)
    for x in (110, 160, 210, 260, 310):
        ctx.move_to(x, 50)
        ctx.curve_to(x - (210 - x) * 0.1, 160, x - (210 - x) * 0.35, 280, x - (210 - x) * 0.55, 380)
    ctx.stroke()
    ctx.restore()
    # coronet band
    d.rounded_rect(ctx, 70, 20, 280, 40, 20)
    d.fill_outline(ctx, "#8a6a55", "#3b2c26")
    # shine
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    ctx.move_to(110, 80)
    ctx.curve_to(90, 170, 80, 250, 78, 330)
    ctx.line_to(112, 330)
    ctx.curve_to(114, 250, 122, 170, 140, 80)
    ctx.close_path()
    d.set_color(ctx, "#ffffff", 0.45)
    ctx.fill()
    ctx.restore()
    d.sparkle(ctx, 300, 140, 26, "#ffffff", 0.95)
    d.sparkle(ctx, 160, 260, 16, "#ffffff", 0.85)
    d.sparkle(ctx, 330, 300, 12, "#fff6c8", 0.85)


def _dirt_over_checks(ctx, rng, radius, draw_one):
    """Calls draw_one at every check point and between neighbours, clipped to the hoof."""
    ctx.save()
    hoof_path(ctx)
    ctx.clip()
    pts = hoof_local_checks()
    for (x, y) in pts:
        draw_one(x + rng.uniform(-6, 6), y + rng.uniform(-6, 6), radius * rng.uniform(0.8, 1.2))
    for _ in range(26):
        x, y = rng.uniform(30, 390), rng.uniform(70, 380)
        draw_one(x, y, radius * rng.uniform(0.5, 0.9))
    ctx.restore()


@image("phase2nailbrushdirt.png", HOOF_SIZE, ["Horse_Zoom"],
       "clumps of mud, pebbles and straw stuck on the hoof: brushed away first",
       "same frame as phase2nailshining.png; a mud clump sits on every check rectangle")
def hoof_mud(ctx, w, h):
    rng = random.Random(11)

    def clump(x, y, r):
        d.blob(ctx, x, y, r, rng, n=8, jitter=0.3)
        d.fill_outline(ctx, "#7a5230", "#4a3018", alpha=0.95, light=False)
        d.ellipse(ctx, x - r * 0.3, y - r * 0.35, r * 0.3, r * 0.18)
        d.set_color(ctx, "#a07448", 0.8)
        ctx.fill()

    _dirt_over_checks(ctx, rng, 30, clump)
    ctx.save()
    hoof_path(ctx)
    ctx.clip()
    for _ in range(14):  # straw and pebbles
        x, y = rng.uniform(40, 380), rng.uniform(80, 370)
        if rng.random() < 0.5:
            a = rng.uniform(0, math.pi)
            d.set_color(ctx, "#e8c85a")
            ctx.set_line_width(5)
            ctx.move_to(x, y)
            ctx.line_to(x + math.cos(a) * 40, y + math.sin(a) * 40)
            ctx.stroke()
        else:
            d.ellipse(ctx, x, y, 9, 7)
            d.fill_outline(ctx, "#a9a39b", "#5f5a54", width=2, light=False)
    ctx.restore()


@image("phase2nailnailfiledirt.png", HOOF_SIZE, ["Horse_Zoom"],
       "rough, chipped hoof wall with grey flakes and a ragged rim: filed smooth second",
       "same frame as phase2nailshining.png; flakes cover every check rectangle")
def hoof_rough(ctx, w, h):
    rng = random.Random(12)

    def flake(x, y, r):
        pts = [(x + math.cos(a) * r * rng.uniform(0.6, 1.1), y + math.sin(a) * r * 0.7 *
                rng.uniform(0.6, 1.1)) for a in [i * math.pi / 3 for i in range(6)]]
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        ctx.close_path()
        d.fill_outline(ctx, "#b7aca3", "#6d625a", width=2.5, light=False)
        d.set_color(ctx, "#6d625a", 0.8)
        ctx.set_line_width(2)
        ctx.move_to(x - r * 0.5, y)
        ctx.line_to(x + r * 0.3, y - r * 0.2)
        ctx.stroke()

    _dirt_over_checks(ctx, rng, 27, flake)
    # ragged, overgrown rim along the floor
    ctx.save()
    hoof_path(ctx)
    ctx.clip()
    ctx.move_to(0, 400)
    x = 0
    while x <= 420:
        ctx.line_to(x, 360 + rng.uniform(-14, 10))
        x += 18
    ctx.line_to(420, 400)
    ctx.close_path()
    d.fill_outline(ctx, "#9c9088", "#5b514a", light=False)
    ctx.restore()


@image("phase2nailoildirt.png", HOOF_SIZE, ["Horse_Zoom"],
       "dull, dry hoof with pale cracked patches: oiled last",
       "same frame as phase2nailshining.png; dry patches cover every check rectangle")
def hoof_dry(ctx, w, h):
    rng = random.Random(13)

    def patch(x, y, r):
        d.blob(ctx, x, y, r, rng, n=7, jitter=0.22, squash=0.8)
        d.set_color(ctx, "#d9d0c4", 0.9)
        ctx.fill()
        d.set_color(ctx, "#8e8478", 0.9)
        ctx.set_line_width(2)
        ctx.move_to(x - r * 0.6, y - r * 0.2)
        ctx.line_to(x - r * 0.1, y + r * 0.1)
        ctx.line_to(x + r * 0.2, y - r * 0.3)
        ctx.line_to(x + r * 0.6, y + r * 0.15)
        ctx.stroke()

    ctx.save()
    hoof_path(ctx)
    ctx.clip()
    hoof_path(ctx, inset=4)
    d.set_color(ctx, "#c8bdb0", 0.55)
    ctx.fill()
    ctx.restore()
    _dirt_over_checks(ctx, rng, 30, patch)


@image("phase2horseleg2.png", LEG_SIZE, ["Horse_Zoom"],
       "horse's lower leg coming down from the top, with a fluffy fetlock fringe",
       "260 x 600 at (321, 701) and mirrored at (721, 767): reaches past the top edge and its "
       "fringe covers the hoof's coronet band")
def horse_leg(ctx, w, h):
    coat = "#d9a066"
    ctx.move_to(40, -4)
    ctx.line_to(220, -4)
    ctx.curve_to(214, 200, 226, 380, 236, 470)
    ctx.line_to(24, 470)
    ctx.curve_to(34, 380, 46, 200, 40, -4)
    ctx.close_path()
    path = ctx.copy_path()
    d.fill_outline(ctx, coat, "#5a3b2e")
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    d.set_color(ctx, d.darker(coat, 0.85))
    ctx.rectangle(160, 0, 100, 480)
    ctx.fill()
    ctx.restore()
    # fetlock fringe: overlapping tufts
    rng = random.Random(7)
    pts = [(14, 440)]
    for i in range(13):
        x = 14 + i * 18.5
        pts.append((x + 9, 590 - rng.uniform(0, 30)))
        pts.append((x + 18.5, 540 + rng.uniform(0, 18)))
    pts[-1] = (w - 12, 440)
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.curve_to(w - 40, 400, 40, 400, 14, 440)
    ctx.close_path()
    d.fill_outline(ctx, "#f0dcc0", "#8a6a4a")
    d.set_color(ctx, "#c9b08e", 0.9)
    ctx.set_line_width(2.5)
    for i in range(10):
        x = 30 + i * 21
        ctx.move_to(x, 470)
        ctx.line_to(x + rng.uniform(-6, 6), 540)
    ctx.stroke()


@image("phase2zoombackground.png", WIDE, ["Horse_Zoom"],
       "inside the stable: plank wall, a window and a straw-covered floor",
       wide_note("the hooves stand on the straw"))
def bg_stable(ctx, w, h):
    rng = random.Random(31)
    side_rng = random.Random(131)  # knots and straw of the side columns

    def plank(i, x, gen):
        col = "#c98b52" if i % 2 else "#d39a62"
        ctx.rectangle(x, 0, 96, 470)
        d.set_color(ctx, col)
        ctx.fill()
        d.set_color(ctx, "#8e5c33")
        ctx.set_line_width(3)
        ctx.move_to(x, 0)
        ctx.line_to(x, 470)
        ctx.stroke()
        for _ in range(2):
            d.ellipse(ctx, x + gen.uniform(20, 76), gen.uniform(30, 440), 7, 4)
            d.set_color(ctx, "#8e5c33", 0.7)
            ctx.fill()
    # plank wall, left to right so each plank's seam line lies over its left neighbour
    for i in (-2, -1):
        plank(i, i * 96, side_rng)
    for i, x in enumerate(range(0, w, 96)):
        plank(i, x, rng)
    for i in range(len(range(0, w, 96)), (X1 + 95) // 96):
        plank(i, i * 96, side_rng)
    d.rounded_rect(ctx, 400, 40, 224, 150, 10)  # window with sky
    d.fill_outline(ctx, "#9fdcff", "#5a3b2e")
    d.set_color(ctx, "#5a3b2e")
    ctx.set_line_width(8)
    ctx.move_to(512, 40)
    ctx.line_to(512, 190)
    ctx.move_to(400, 115)
    ctx.line_to(624, 115)
    ctx.stroke()
    d.rounded_rect(ctx, X0 - 10, 440, X1 - X0 + 20, 30, 6)
    d.fill_outline(ctx, "#a86f3f", "#5a3b2e")
    d.vertical_gradient(ctx, X0, 470, X1 - X0, h - 470, "#f1d67a", "#e2bb55")
    # straw: the stage's strokes, then as many again per width in each side column
    sides = ((X0 - 20, 0), (w, X1 + 20))
    d.set_color(ctx, "#c99a34", 0.9)
    ctx.set_line_width(3)
    spots = [(rng, 0, w)] * 260 + [(side_rng, lo, hi) for lo, hi in sides for _ in range(48)]
    for gen, lo, hi in spots:
        x, y = gen.uniform(lo, hi), gen.uniform(478, h)
        a = gen.uniform(-0.5, 0.5) + (0 if gen.random() < 0.5 else math.pi)
        ctx.move_to(x, y)
        ctx.line_to(x + math.cos(a) * 30, y + math.sin(a) * 8)
    ctx.stroke()
    d.set_color(ctx, "#fff2b0", 0.8)
    spots = [(rng, 0, w)] * 120 + [(side_rng, lo, hi) for lo, hi in sides for _ in range(22)]
    for gen, lo, hi in spots:
        x, y = gen.uniform(lo, hi), gen.uniform(478, h)
        ctx.move_to(x, y)
        ctx.line_to(x + gen.uniform(-24, 24), y + gen.uniform(-4, 4))
    ctx.stroke()


NAIL_FILE_SIZE = (60, 300)


@image("phase2toolnailfile.png", NAIL_FILE_SIZE, ["Horse_Zoom"],
       "big pink nail file with a gritty top half and a lilac grip",
       "60 x 300, anchor (0.85, 0.3): turned by 30 degrees while held, its gritty end lands on "
       "the stamp point 65 left and 130 up from the finger")
def tool_nail_file(ctx, w, h):
    d.rounded_rect(ctx, 8, 6, w - 16, h - 12, (w - 16) / 2)
    d.fill_outline(ctx, "#ff7fb0", "#b8446f")
    rng = random.Random(3)
    ctx.save()
    d.rounded_rect(ctx, 12, 10, w - 24, h * 0.55, (w - 24) / 2)
    ctx.clip()
    d.set_color(ctx, "#ffb3d1")
    ctx.paint()
    d.set_color(ctx, "#d9668f", 0.9)
    for _ in range(160):
        ctx.arc(rng.uniform(10, w - 10), rng.uniform(10, h * 0.57), rng.uniform(1, 2.2), 0, 6.3)
        ctx.fill()
    ctx.restore()
    d.rounded_rect(ctx, 8, h * 0.62, w - 16, h * 0.34, 14)
    d.fill_outline(ctx, "#b48cf0", "#6d4fb0")
    for y in (h * 0.7, h * 0.77, h * 0.84):
        ctx.move_to(16, y)
        ctx.line_to(w - 16, y)
    d.set_color(ctx, "#6d4fb0")
    ctx.set_line_width(3)
    ctx.stroke()


OIL_SIZE = (180, 180)


def _oil_bottle(ctx, w, h, tilt):
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.rotate(-tilt)
    ctx.translate(-w / 2, -h / 2)
    # body
    d.rounded_rect(ctx, 55, 62, 70, 100, 24)
    d.fill_outline(ctx, "#ffcf3f", "#b07a10")
    d.rounded_rect(ctx, 66, 92, 48, 42, 8)
    d.fill_outline(ctx, "#ffffff", "#b07a10", width=2)
    ctx.save()
    ctx.translate(90, 113)
    d.set_color(ctx, "#e0a21a")
    ctx.move_to(0, -14)
    ctx.curve_to(10, 0, 10, 12, 0, 12)
    ctx.curve_to(-10, 12, -10, 0, 0, -14)
    ctx.fill()
    ctx.restore()
    # neck, cap and dropper tip pointing up
    d.rounded_rect(ctx, 76, 40, 28, 26, 6)
    d.fill_outline(ctx, "#7ccf5a", "#3f8e2e")
    ctx.move_to(82, 42)
    ctx.line_to(90, 8)
    ctx.line_to(98, 42)
    ctx.close_path()
    d.fill_outline(ctx, "#7ccf5a", "#3f8e2e")
    ctx.restore()


@image("phase2tooloil.png", OIL_SIZE, ["Horse_Zoom"],
       "golden hoof-oil bottle with a green dropper cap, standing",
       "180 x 180, same frame as phase2tooloiluse.png")
def tool_oil(ctx, w, h):
    _oil_bottle(ctx, w, h, 0.0)


@image("phase2tooloiluse.png", OIL_SIZE, ["Horse_Zoom"],
       "the oil bottle tipped over to the lower left, a drop at its tip",
       "the dropper tip sits at about (-70, -60) from the centre: the stamp offset of the oil step")
def tool_oil_use(ctx, w, h):
    _oil_bottle(ctx, w, h, math.radians(128))
    d.set_color(ctx, "#ffcf3f")
    ctx.move_to(20, 140)
    ctx.curve_to(30, 156, 30, 166, 20, 166)
    ctx.curve_to(10, 166, 10, 156, 20, 140)
    ctx.fill_preserve()
    d.set_color(ctx, "#b07a10")
    ctx.set_line_width(2)
    ctx.stroke()



# ============================================================================================
# Horse ride (Horse_Riding)
# ============================================================================================

STRIP = (2048, 768)
STRIP_NOTE = ("2048 wide, the distance a layer scrolls in one pass; left and right edges match so "
              "two strips side by side scroll without a seam")


def _wrapped(ctx, width, x, draw):
    """Draws draw(x) and its copies one strip-width to each side, so the strip tiles."""
    for off in (-width, 0, width):
        draw(x + off)


def _profile_fill(ctx, pts, bottom, fill, outline):
    """Fills below a height profile; the side edges lie outside the strip so no outline shows
    at the seam."""
    ctx.move_to(pts[0][0] - 12, bottom + 12)
    ctx.line_to(pts[0][0] - 12, pts[0][1])
    for x, y in pts:
        ctx.line_to(x, y)
    ctx.line_to(pts[-1][0] + 12, pts[-1][1])
    ctx.line_to(pts[-1][0] + 12, bottom + 12)
    ctx.close_path()
    d.fill_outline(ctx, fill, outline)


@image("phase3bgsky.png", STRIP, ["Horse_Riding"],
       "blue sky with soft clouds (the far layer of the ride; also the tap area for jumps)",
       STRIP_NOTE + "; fixed behind the layers its 2048 x 768 box covers the whole screen")
def strip_sky(ctx, w, h):
    d.vertical_gradient(ctx, 0, 0, w, h, "#6cc3ff", "#d6f3ff")
    rng = random.Random(41)
    for i in range(9):
        cx, cy, s = i * w / 9.0 + rng.uniform(-40, 40), rng.uniform(60, 300), rng.uniform(0.8, 1.5)

        def cloud(x, cy=cy, s=s):
            for dx, dy, r in ((-50, 8, 30), (-18, -14, 40), (26, -6, 36), (60, 10, 26), (4, 14, 34)):
                d.ellipse(ctx, x + dx * s, cy + dy * s, r * s, r * s * 0.85)
            d.set_color(ctx, "#ffffff", 0.95)
            ctx.fill()
        _wrapped(ctx, w, cx, cloud)


@image("phase3bgrock.png", STRIP, ["Horse_Riding"],
       "lilac mountains with snowy tops far away (second layer of the ride)", STRIP_NOTE)
def strip_rock(ctx, w, h):
    pts = d.periodic_profile(w, 330, [(3, 60), (5, 35), (11, 14)], 42, 400)
    _profile_fill(ctx, pts, h, "#b9a7e0", "#7d68b0")
    rng = random.Random(43)
    # snow caps on the high points
    for i in range(1, len(pts) - 1):
        x, y = pts[i]
        if y < pts[i - 1][1] and y <= pts[i + 1][1] and y < 300:
            def cap(x, y=y):
                ctx.move_to(x - 40, y + 30)
                ctx.line_to(x - 12, y + 2)
                ctx.line_to(x, y)
                ctx.line_to(x + 14, y + 3)
                ctx.line_to(x + 42, y + 32)
                ctx.line_to(x + 16, y + 22)
                ctx.line_to(x, y + 34)
                ctx.line_to(x - 18, y + 22)
                ctx.close_path()
                d.fill_outline(ctx, "#ffffff", "#7d68b0", width=2)
            _wrapped(ctx, w, x, cap)
    # nearer foothills
    pts2 = d.periodic_profile(w, 430, [(4, 24), (9, 12)], 44, 400)
    _profile_fill(ctx, pts2, h, "#a2c4e8", "#6b8fb8")


@image("phase3bgbacktree.png", STRIP, ["Horse_Riding"],
       "line of soft dark-green trees on a hill (third layer of the ride)", STRIP_NOTE)
def strip_back_trees(ctx, w, h):
    rng = random.Random(45)
    pts = d.periodic_profile(w, 520, [(2, 16), (6, 8)], 46, 400)
    n = 28
    for i in range(n):
        x = i * w / n + rng.uniform(-15, 15)
        r = rng.uniform(50, 75)
        y = 500 - r * 0.3

        def crown(x, y=y, r=r):
            d.ellipse(ctx, x, y, r, r * 1.05)
            d.fill_outline(ctx, "#4f9e45", "#2f6a2a")
        _wrapped(ctx, w, x, crown)
    _profile_fill(ctx, pts, h, "#5fb04f", "#2f6a2a")


@image("phase3bgtree.png", STRIP, ["Horse_Riding"],
       "big round trees and bushes standing on the meadow (fourth layer, moves with the grass)",
       STRIP_NOTE)
def strip_trees(ctx, w, h):
    rng = random.Random(47)
    n = 7
    for i in range(n):
        x = (i + 0.5) * w / n + rng.uniform(-60, 60)
        top = rng.uniform(300, 380)
        kind = i % 3

        def tree(x, top=top, kind=kind):
            ground = 690
            d.rounded_rect(ctx, x - 16, top + 90, 32, ground - top - 90, 10)
            d.fill_outline(ctx, "#a8693a", "#5a3b2e")
            if kind == 1:  # pine
                for k in range(3):
                    y0 = top + k * 70
                    ctx.move_to(x, y0)
                    ctx.line_to(x + 80 + k * 18, y0 + 120)
                    ctx.line_to(x - 80 - k * 18, y0 + 120)
                    ctx.close_path()
                    d.fill_outline(ctx, "#3f9a52", "#24623a")
            else:
                col = "#6cc04a" if kind == 0 else "#88c84a"
                for dx, dy, r in ((-55, 90, 62), (55, 85, 64), (0, 50, 80), (0, 120, 66)):
                    d.ellipse(ctx, x + dx, top + dy, r, r * 0.92)
                    d.fill_outline(ctx, col, "#3f7f2a")
                if kind == 2:
                    for dx, dy in ((-40, 70), (30, 110), (10, 40), (50, 60)):
                        d.ellipse(ctx, x + dx, top + dy, 9, 9)
                        d.fill_outline(ctx, "#ff6b6b", "#a83232", width=2)
        _wrapped(ctx, w, x, tree)
    for i in range(10):  # bushes between
        x = (i + 0.25) * w / 10 + rng.uniform(-30, 30)
        r = rng.uniform(40, 60)

        def bush(x, r=r):
            for dx, rr in ((-r * 0.7, r * 0.7), (r * 0.7, r * 0.75), (0, r)):
                d.ellipse(ctx, x + dx, 690 - rr * 0.6, rr, rr * 0.8)
                d.fill_outline(ctx, "#5cb848", "#3f7f2a")
        _wrapped(ctx, w, x, bush)


@image("phase3bggrass.png", STRIP, ["Horse_Riding"],
       "bright grass ground with flowers along the bottom, where the horse runs", STRIP_NOTE +
       "; the grass band is the lowest 110 units, so the horse's hooves (y 50) run on it")
def strip_grass(ctx, w, h):
    rng = random.Random(49)
    pts = d.periodic_profile(w, 662, [(8, 6), (17, 4)], 50, 512)
    _profile_fill(ctx, pts, h + 4, "#7ccf5a", "#4e9a36")
    d.set_color(ctx, "#6ab84a")
    ctx.rectangle(0, 720, w, 48)
    ctx.fill()
    for i in range(120):
        x, y = rng.uniform(0, w), rng.uniform(675, 760)

        def tuft(x, y=y):
            d.set_color(ctx, "#4e9a36")
            ctx.set_line_width(3)
            for a in (-0.5, 0, 0.5):
                ctx.move_to(x, y)
                ctx.line_to(x + math.sin(a) * 12, y - 14)
            ctx.stroke()
        _wrapped(ctx, w, x, tuft)
    for i in range(40):
        x, y = rng.uniform(0, w), rng.uniform(680, 755)
        col = rng.choice(["#ffffff", "#ffcf3f", "#ff7fb0", "#b48cf0"])

        def flower(x, y=y, col=col):
            for k in range(5):
                a = 2 * math.pi * k / 5
                d.ellipse(ctx, x + math.cos(a) * 6, y + math.sin(a) * 6, 5, 5)
            d.set_color(ctx, col)
            ctx.fill()
            d.ellipse(ctx, x, y, 3.5, 3.5)
            d.set_color(ctx, "#ffb020")
            ctx.fill()
        _wrapped(ctx, w, x, flower)


ROSE_SIZE = (120, 120)


@image("phase3rose.png", ROSE_SIZE, ["Horse_Riding"],
       "red-pink rose with two leaves: the roses to collect (and the big rose of the end picture)",
       "120 x 120; the ride shows it at 0.8 (96 units), the end picture at 1")
def ride_rose(ctx, w, h):
    d.draw_rose(ctx, w / 2, h / 2 - 6, 38, "#ff4f7e")


HORSE_IMG_SIZE = (600, 500)


@image("Horse_img.png", HORSE_IMG_SIZE, ["Horse_Riding"],
       "galloping horse silhouette: the body rectangle that collects roses (hidden behind the sky)",
       "600 x 500 at scale 0.4 = 240 x 200 centred at (264, 309), over the running horse's body "
       "and rider")
def horse_img(ctx, w, h):
    pts = [(70, 250), (120, 180), (250, 170), (380, 150), (440, 70), (480, 40), (500, 60),
           (560, 110), (575, 150), (530, 160), (490, 150), (470, 220), (460, 300), (520, 380),
           (560, 440), (520, 460), (450, 380), (380, 330), (300, 340), (200, 330), (150, 400),
           (80, 460), (50, 440), (110, 360), (100, 300), (20, 330), (10, 300)]
    d.smooth_closed(ctx, pts)
    d.set_color(ctx, "#d9a066", 0.9)
    ctx.fill()


@image("phase3progressbar.png", (440, 56), ["Horse_Riding"],
       "ride progress frame: white rounded bar with a dark track and a horseshoe",
       "440 x 56 at (462, 720); the fill image sits on its track")
def progress_frame(ctx, w, h):
    d.rounded_rect(ctx, 3, 5, w - 6, h - 8, (h - 8) / 2)
    d.set_color(ctx, "#000000", 0.2)
    ctx.fill()
    d.rounded_rect(ctx, 3, 2, w - 6, h - 8, (h - 8) / 2)
    d.fill_outline(ctx, "#ffffff", "#9a6a3a")
    d.rounded_rect(ctx, 12, 10, w - 24, h - 24, (h - 24) / 2)
    d.fill_outline(ctx, "#7a5a46", "#5a3b2e", light=False)


@image("phase3progressbarfill.png", (416, 32), ["Horse_Riding"],
       "golden fill of the ride progress bar", "416 x 32: the inside of the frame's track")
def progress_fill(ctx, w, h):
    d.rounded_rect(ctx, 1.5, 1.5, w - 3, h - 3, (h - 3) / 2)
    d.fill_outline(ctx, "#ffcf3f", "#e0a21a", width=2)
    d.rounded_rect(ctx, 10, 5, w - 20, 7, 3.5)
    d.set_color(ctx, "#ffffff", 0.55)
    ctx.fill()


@image("phase3rosecounting.png", (190, 76), ["Horse_Riding"],
       "rose counter: white pill with a rose on the left; the two-digit count is written on the right",
       "190 x 76 at (850, 720); the label sits at (width / 2 + 20, height / 2 + 5)")
def rose_counter(ctx, w, h):
    d.rounded_rect(ctx, 4, 7, w - 8, h - 10, (h - 10) / 2)
    d.set_color(ctx, "#000000", 0.2)
    ctx.fill()
    d.rounded_rect(ctx, 4, 3, w - 8, h - 10, (h - 10) / 2)
    d.fill_outline(ctx, "#ff7fb0", "#b8446f")
    d.rounded_rect(ctx, 12, 10, w - 24, h - 24, (h - 24) / 2)
    d.fill_outline(ctx, "#ffffff", "#e08ab0", width=2)
    d.draw_rose(ctx, 42, h / 2 - 3, 19, "#ff4f7e", leaves=False)


@image("phase3zoombackground.png", WIDE, ["Horse_Riding"],
       "castle garden at sunset: pink sky, a white castle on a hill, hedges and a path",
       wide_note("backdrop of the intro and the end picture"))
def bg_castle_garden(ctx, w, h):
    d.vertical_gradient(ctx, X0, 0, X1 - X0, 480, "#ffb3c9", "#ffe6c4")
    ctx.arc(780, 300, 70, 0, 2 * math.pi)
    d.set_color(ctx, "#fff2a8", 0.9)
    ctx.fill()
    pts = periodic_wide(d.periodic_profile(w, 430, [(1, 30), (3, 14)], 61, 80))
    _profile_fill(ctx, pts, h, "#9ed67a", "#5f9e45")
    # castle
    cx = 300
    for dx, tw, th in ((-110, 60, 190), (110, 60, 190), (0, 90, 250)):
        d.rounded_rect(ctx, cx + dx - tw / 2, 420 - th, tw, th, 6)
        d.fill_outline(ctx, "#ffffff", "#9a8ab8")
        ctx.move_to(cx + dx - tw / 2 - 10, 420 - th)
        ctx.line_to(cx + dx, 420 - th - 70)
        ctx.line_to(cx + dx + tw / 2 + 10, 420 - th)
        ctx.close_path()
        d.fill_outline(ctx, "#b48cf0", "#6d4fb0")
        d.rounded_rect(ctx, cx + dx - 10, 420 - th + 40, 20, 30, 10)
        d.fill_outline(ctx, "#3f6fd8", "#23408a", width=2)
    d.rounded_rect(ctx, cx - 150, 320, 300, 110, 6)
    d.fill_outline(ctx, "#ffffff", "#9a8ab8")
    d.rounded_rect(ctx, cx - 25, 360, 50, 70, 25)
    d.fill_outline(ctx, "#c98b52", "#5a3b2e")
    # path and hedges
    ctx.move_to(cx - 25, 430)
    ctx.curve_to(cx - 60, 560, 420, 640, 380, h)
    ctx.line_to(640, h)
    ctx.curve_to(620, 640, cx + 60, 560, cx + 25, 430)
    ctx.close_path()
    d.fill_outline(ctx, "#f3dcae", "#c9a66b")
    rng = random.Random(62)
    side_rng = random.Random(162)
    # one more hedge in the left column; the row's last one (x 1080) is whole on wide screens
    hedges = [(-130, side_rng)] + [(x, rng) for x in range(-20, w + 60, 110)]
    for x, gen in hedges:
        y = 560 + gen.uniform(-10, 10)
        if 300 < x < 680:
            continue
        d.rounded_rect(ctx, x, y, 100, 70, 30)
        d.fill_outline(ctx, "#5cb848", "#3f7f2a")
        for k in range(3):
            d.ellipse(ctx, x + 20 + k * 30, y + 20, 7, 7)
            d.fill_outline(ctx, "#ff7fb0", "#b8446f", width=2)
    d.vertical_gradient(ctx, X0, 640, X1 - X0, h - 640, "#8fdc66", "#72c24d")


@image("Black.png", WIDE, ["Horse_Riding"], "plain black screen behind the instructions",
       WIDE_NOTE)
def black(ctx, w, h):
    ctx.set_source_rgb(0, 0, 0)
    ctx.paint()


HINT_SIZE = (620, 440)
HINT_CLOSE_SIZE = (96, 96)


@image("phase3hint.png", HINT_SIZE, ["Horse_Riding"],
       "instructions panel in pictures: a finger taps, the horse jumps over a rose arc, roses count up",
       "620 x 440 at the centre; the close button sits in its top-right corner")
def hint_panel(ctx, w, h):
    d.rounded_rect(ctx, 8, 12, w - 16, h - 16, 40)
    d.set_color(ctx, "#000000", 0.25)
    ctx.fill()
    d.rounded_rect(ctx, 6, 6, w - 16, h - 16, 40)
    d.fill_outline(ctx, "#ffffff", "#b48cf0", width=6)
    d.rounded_rect(ctx, 26, 26, w - 56, h - 56, 28)
    d.fill_outline(ctx, "#fff3f8", "#f2b6d0", light=False)
    # ground
    d.rounded_rect(ctx, 60, 220, 500, 24, 12)
    d.fill_outline(ctx, "#7ccf5a", "#4e9a36")
    # jump arc of dots with roses along it
    for i in range(9):
        t = i / 8.0
        x = 170 + t * 280
        y = 220 - math.sin(t * math.pi) * 150
        if i in (2, 4, 6):
            d.draw_rose(ctx, x, y - 10, 20, "#ff4f7e", leaves=False)
        else:
            d.ellipse(ctx, x, y, 6, 6)
            d.set_color(ctx, "#b48cf0")
            ctx.fill()
    for hx in (120, 480):  # a little horse at both ends of the arc
        _mini_horse(ctx, hx, 222)
    # tapping finger with ripples
    cx, cy = 310, 312
    for r in (16, 28):
        ctx.new_path()
        ctx.arc(cx, cy - 4, r, math.pi * 1.1, math.pi * 1.9)
        d.set_color(ctx, "#3f6fd8", 0.7)
        ctx.set_line_width(4)
        ctx.stroke()
    d.rounded_rect(ctx, cx - 11, cy, 22, 44, 11)
    d.fill_outline(ctx, "#ffd9b8", "#5a3b2e")
    d.ellipse(ctx, cx, cy + 56, 28, 20)
    d.fill_outline(ctx, "#ffd9b8", "#5a3b2e")
    # a rose and an arrow into the counter: roses count up
    d.draw_rose(ctx, 430, 345, 18, "#ff4f7e", leaves=False)
    d.set_color(ctx, "#b48cf0")
    ctx.set_line_width(6)
    ctx.move_to(456, 345)
    ctx.line_to(494, 345)
    ctx.stroke()
    ctx.move_to(500, 345)
    ctx.line_to(486, 334)
    ctx.line_to(486, 356)
    ctx.close_path()
    ctx.fill()
    d.rounded_rect(ctx, 508, 325, 60, 40, 20)
    d.fill_outline(ctx, "#ff7fb0", "#b8446f")
    for k in range(3):
        d.ellipse(ctx, 524 + k * 14, 345, 4, 4)
        d.set_color(ctx, "#ffffff")
        ctx.fill()


def _mini_horse(ctx, x, y):
    """A small side-view horse facing right, its hooves at y."""
    coat, out = "#d9a066", "#5a3b2e"
    d.set_color(ctx, "#6b3f1f")
    ctx.set_line_width(9)
    ctx.move_to(x - 36, y - 52)
    ctx.curve_to(x - 54, y - 46, x - 56, y - 30, x - 50, y - 18)
    ctx.stroke()
    for lx in (-26, -14, 14, 26):
        d.rounded_rect(ctx, x + lx - 5, y - 34, 10, 34, 5)
        d.fill_outline(ctx, coat, out, width=2.5)
    d.ellipse(ctx, x, y - 46, 40, 20)
    d.fill_outline(ctx, coat, out, width=2.5)
    ctx.move_to(x + 22, y - 56)
    ctx.line_to(x + 34, y - 86)
    ctx.line_to(x + 50, y - 80)
    ctx.line_to(x + 40, y - 46)
    ctx.close_path()
    d.fill_outline(ctx, coat, out, width=2.5)
    d.ellipse(ctx, x + 50, y - 86, 18, 12)
    d.fill_outline(ctx, coat, out, width=2.5)
    ctx.move_to(x + 36, y - 96)
    ctx.line_to(x + 40, y - 110)
    ctx.line_to(x + 46, y - 96)
    ctx.close_path()
    d.fill_outline(ctx, coat, out, width=2)
    d.set_color(ctx, "#6b3f1f")
    ctx.set_line_width(6)
    ctx.move_to(x + 34, y - 94)
    ctx.line_to(x + 24, y - 62)
    ctx.stroke()
    d.ellipse(ctx, x + 52, y - 89, 2.5, 2.5)
    d.set_color(ctx, out)
    ctx.fill()


@image("phase3hintclose.png", HINT_CLOSE_SIZE, ["Horse_Riding"],
       "round pink close button with a white cross",
       "96 px round like the other buttons; placed in the panel's top-right corner")
def hint_close(ctx, w, h):
    import draw as da
    da.round_button(ctx, w / 2 - 2, h / 2 - 3, 42, "#ff7fb0")
    d.set_color(ctx, "#ffffff")
    ctx.set_line_width(10)
    for a, b in (((-14, -14), (14, 14)), ((14, -14), (-14, 14))):
        ctx.move_to(w / 2 - 2 + a[0], h / 2 - 3 + a[1])
        ctx.line_to(w / 2 - 2 + b[0], h / 2 - 3 + b[1])
    ctx.stroke()


@image("phase3ray.png", (1100, 1100), ["Horse_Riding"],
       "soft golden light rays turning behind the big rose of the end picture",
       "1100 x 1100 so the turning rays reach the screen corners from the centre")
def rays(ctx, w, h):
    cx, cy = w / 2, h / 2
    n = 16
    for i in range(n):
        a0 = 2 * math.pi * i / n
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, w / 2, a0, a0 + math.pi / n)
        ctx.close_path()
    g = cairo.RadialGradient(cx, cy, 40, cx, cy, w / 2)
    g.add_color_stop_rgba(0, 1, 0.95, 0.6, 0.85)
    g.add_color_stop_rgba(0.6, 1, 0.85, 0.35, 0.4)
    g.add_color_stop_rgba(1, 1, 0.85, 0.35, 0)
    ctx.set_source(g)
    ctx.fill()
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, 200)
    g.add_color_stop_rgba(0, 1, 1, 0.9, 0.8)
    g.add_color_stop_rgba(1, 1, 1, 0.9, 0)
    ctx.set_source(g)
    ctx.arc(cx, cy, 200, 0, 2 * math.pi)
    ctx.fill()



# ============================================================================================
# Wedding decoration (Phase4)
# ============================================================================================

@image("phase4background.png", WIDE, ["Phase4"],
       "wedding hall: lilac wall with pillars and an arched window, pink carpet, plain wall in both "
       "top corners where the decoration outlines hang",
       wide_note("the corners around (166, 617) and (861, 618) stay free for the outlines"))
def bg_hall(ctx, w, h):
    d.vertical_gradient(ctx, X0, 0, X1 - X0, 560, "#efe2ff", "#dcc8f7")
    # wainscot and floor
    d.rounded_rect(ctx, X0 - 10, 470, X1 - X0 + 20, 24, 6)
    d.fill_outline(ctx, "#ffffff", "#a890d0")
    d.vertical_gradient(ctx, X0, 494, X1 - X0, h - 494, "#f7d9e8", "#eab7cf")
    for i in range(-12, 13):  # floor tiles in perspective, out to both side columns' corners
        ctx.move_to(512 + i * 60, 494)
        ctx.line_to(512 + i * 200, h)
    d.set_color(ctx, "#d89bb8", 0.6)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.move_to(362, h)  # carpet
    ctx.line_to(452, 494)
    ctx.line_to(572, 494)
    ctx.line_to(662, h)
    ctx.close_path()
    d.fill_outline(ctx, "#ff7fb0", "#c24a7e")
    # arched window in the middle
    ctx.move_to(392, 470)
    ctx.line_to(392, 230)
    ctx.arc(512, 230, 120, math.pi, 2 * math.pi)
    ctx.line_to(632, 470)
    ctx.close_path()
    d.fill_outline(ctx, "#ffffff", "#a890d0", width=6)
    ctx.move_to(408, 462)
    ctx.line_to(408, 232)
    ctx.arc(512, 232, 104, math.pi, 2 * math.pi)
    ctx.line_to(616, 462)
    ctx.close_path()
    path = ctx.copy_path()
    d.set_color(ctx, "#bfe8ff")
    ctx.fill()
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    d.vertical_gradient(ctx, 400, 120, 230, 350, "#9fdcff", "#e0f6ff")
    d.ellipse(ctx, 470, 200, 40, 18)
    d.ellipse(ctx, 560, 260, 50, 20)
    d.set_color(ctx, "#ffffff", 0.9)
    ctx.fill()
    ctx.restore()
    d.set_color(ctx, "#a890d0")
    ctx.set_line_width(5)
    ctx.move_to(512, 128)
    ctx.line_to(512, 462)
    ctx.move_to(408, 300)
    ctx.line_to(616, 300)
    ctx.stroke()
    # pillars
    for x in (300, 724):
        d.rounded_rect(ctx, x - 28, 90, 56, 380, 8)
        d.fill_outline(ctx, "#ffffff", "#a890d0")
        d.rounded_rect(ctx, x - 40, 70, 80, 26, 8)
        d.fill_outline(ctx, "#ffffff", "#a890d0")
        d.rounded_rect(ctx, x - 40, 446, 80, 26, 8)
        d.fill_outline(ctx, "#ffffff", "#a890d0")
        d.set_color(ctx, "#d8cdef")
        ctx.set_line_width(3)
        for dx in (-12, 0, 12):
            ctx.move_to(x + dx, 100)
            ctx.line_to(x + dx, 440)
        ctx.stroke()
    # a faint heart pattern on the lower wall, continued in the side columns
    rng = random.Random(71)
    side_rng = random.Random(171)
    spots = [(rng, 20, w - 20)] * 18 + [(side_rng, lo, hi) for lo, hi in ((X0 + 15, -20), (w + 20, X1 - 15))
                                        for _ in range(4)]
    for gen, lo, hi in spots:
        x, y = gen.uniform(lo, hi), gen.uniform(300, 450)
        if 370 < x < 654 or abs(x - 300) < 50 or abs(x - 724) < 50:
            continue
        d.heart(ctx, x, y, 9)
        d.set_color(ctx, "#ffffff", 0.6)
        ctx.fill()


DECO_SIZE = (280, 220)


def decoration_art(ctx, w, h):
    """Floral swag for a top corner: a bow, ribbon tails, a draped garland and three roses."""
    # draped garland of leaves from the top-left to the right edge
    pts = [(18, 40), (80, 120), (160, 150), (230, 120), (262, 60)]
    d.set_color(ctx, "#3f8e2e")
    ctx.set_line_width(26)
    d.smooth_open(ctx, pts)
    ctx.stroke_preserve()
    d.set_color(ctx, "#7ccf5a")
    ctx.set_line_width(20)
    ctx.stroke()
    for i, (x, y) in enumerate([(40, 72), (70, 108), (105, 132), (140, 146), (180, 146),
                                (212, 132), (240, 100), (255, 70)]):
        d.draw_leaf(ctx, x, y + 8, 34, 18, 0.8 if i % 2 else -0.6, "#6cc04a", veins=False)
    # pearls hanging along the garland
    for i in range(12):
        t = i / 11.0
        x = 30 + t * 220
        y = 150 + math.sin(t * math.pi) * 50
        d.ellipse(ctx, x, y, 6, 6)
        d.fill_outline(ctx, "#ffffff", "#b9a7d6", width=2)
    # ribbon tails and bow at the top centre
    for sgn in (-1, 1):
        ctx.move_to(140, 40)
        ctx.curve_to(140 + sgn * 20, 80, 140 + sgn * 40, 120, 140 + sgn * 30, 196)
        ctx.line_to(140 + sgn * 50, 186)
        ctx.curve_to(140 + sgn * 56, 120, 140 + sgn * 30, 70, 140, 40)
        ctx.close_path()
        d.fill_outline(ctx, "#ff7fb0", "#c24a7e")
        ctx.move_to(140, 40)
        ctx.curve_to(140 + sgn * 40, 0, 140 + sgn * 80, 8, 140 + sgn * 76, 40)
        ctx.curve_to(140 + sgn * 72, 70, 140 + sgn * 30, 60, 140, 40)
        ctx.close_path()
        d.fill_outline(ctx, "#ff7fb0", "#c24a7e")
    # three roses in front
    for x, y, r, col in ((92, 118, 24, "#ff5c8a"), (190, 118, 24, "#ffffff"), (140, 148, 28, "#ff7fb0")):
        d.draw_rose(ctx, x, y, r, col, leaves=False)
    d.ellipse(ctx, 140, 40, 16, 14)
    d.fill_outline(ctx, "#ff9cc3", "#c24a7e")


@image("phase4decoration.png", DECO_SIZE, ["Phase4"],
       "floral swag: pink bow, ribbon tails, a leafy garland with pearls and three roses",
       "280 x 220; pixel-tested, so only the drawn swag is grabbable; mirrored for the left corner")
def decoration(ctx, w, h):
    decoration_art(ctx, w, h)


@image("phase4decorationshadow.png", DECO_SIZE, ["Phase4"],
       "pale outline of the floral swag where it belongs (top corners of the hall)",
       "same size and shape as phase4decoration.png, so the placed swag covers it exactly")
def decoration_outline(ctx, w, h):
    shape, sc = d.surface(w, h)
    decoration_art(sc, w, h)
    shape.flush()
    ctx.set_source_rgba(0.55, 0.4, 0.8, 0.9)  # rim: the silhouette nudged all around
    for a in range(0, 360, 30):
        ctx.save()
        ctx.translate(math.cos(math.radians(a)) * 3, math.sin(math.radians(a)) * 3)
        ctx.mask_surface(shape, 0, 0)
        ctx.restore()
    ctx.set_operator(cairo.OPERATOR_SOURCE)
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.mask_surface(shape, 0, 0)


@image("phase4zoombackground.png", WIDE, ["Phase4", "Price_Eng"],
       "warm candle-lit wall with a heart garland and a lace-covered table at the bottom",
       wide_note("the candles (bottom at y 147) stand on the table"))
def bg_candles(ctx, w, h):
    d.vertical_gradient(ctx, X0, 0, X1 - X0, 620, "#ffe1c8", "#ffc9b0")
    g = cairo.RadialGradient(512, 300, 20, 512, 300, 520)
    g.add_color_stop_rgba(0, 1, 1, 0.85, 0.55)
    g.add_color_stop_rgba(1, 1, 1, 0.85, 0)
    ctx.set_source(g)
    ctx.paint()
    for i in range(-2, 15):  # garland of hearts along the top, rising out of the picture at the sides
        t = i / 12.0
        x = 40 + t * (w - 80)
        y = 60 + math.sin(t * math.pi) * 60
        d.heart(ctx, x, y, 14)
        d.fill_outline(ctx, "#ff7fb0" if i % 2 else "#b48cf0")
    d.set_color(ctx, "#c24a7e", 0.6)
    ctx.set_line_width(2)
    d.smooth_open(ctx, [(-256, -18), (0, 40), (256, 100), (512, 122), (768, 100), (1024, 40),
                        (1280, -18)])
    ctx.stroke()
    # table with a lace cloth
    d.rounded_rect(ctx, X0 - 10, 612, X1 - X0 + 20, 170, 8)
    d.fill_outline(ctx, "#ffffff", "#d9b8c8")
    for x in range(-200, X1 + 40, 40):
        ctx.arc(x, 640, 16, 0, math.pi)
        d.set_color(ctx, "#f4dbe6")
        ctx.fill()
        ctx.arc(x, 640, 6, 0, 2 * math.pi)
        d.set_color(ctx, "#ffffff")
        ctx.fill()
    d.set_color(ctx, "#d9b8c8")
    ctx.set_line_width(2)
    ctx.move_to(X0, 660)
    ctx.line_to(X1, 660)
    ctx.stroke()


CANDLE_SIZE = (120, 310)


@image("phase4candle.png", CANDLE_SIZE, ["Phase4", "Price_Eng"],
       "tall cream candle in a golden holder, wick at the top",
       "120 x 310 at y 302: its wick top is at y 454-457, where the wick marks are; the flame "
       "child sits 12 px below the top edge")
def candle(ctx, w, h):
    # wick
    d.set_color(ctx, "#4a3a34")
    ctx.set_line_width(4)
    ctx.move_to(w / 2 - 2, 24)
    ctx.curve_to(w / 2 - 4, 16, w / 2, 10, w / 2 - 2, 4)
    ctx.stroke()
    # candle body with a drip
    d.rounded_rect(ctx, 24, 22, w - 48, 240, 14)
    path = ctx.copy_path()
    d.fill_outline(ctx, "#fff6e6", "#c9a98a")
    d.shade_lower(ctx, lambda c: c.append_path(path), "#fff6e6", 0.4, 0.5)
    ctx.move_to(30, 30)
    ctx.curve_to(34, 60, 42, 70, 44, 40)
    ctx.curve_to(50, 80, 58, 84, 60, 36)
    d.set_color(ctx, "#ffffff")
    ctx.set_line_width(5)
    ctx.stroke()
    d.ellipse(ctx, w / 2, 30, w / 2 - 26, 9)
    d.fill_outline(ctx, "#ffffff", "#c9a98a", width=2, light=False)
    # ribbon band
    d.rounded_rect(ctx, 24, 150, w - 48, 22, 4)
    d.fill_outline(ctx, "#ff7fb0", "#c24a7e", width=2)
    # holder
    d.ellipse(ctx, w / 2, 262, w / 2 - 8, 16)
    d.fill_outline(ctx, "#ffcf3f", "#b07a10")
    d.rounded_rect(ctx, w / 2 - 16, 262, 32, 26, 6)
    d.fill_outline(ctx, "#e0a21a", "#b07a10")
    d.ellipse(ctx, w / 2, 294, w / 2 - 4, 12)
    d.fill_outline(ctx, "#ffcf3f", "#b07a10")


@image("phase4candleflame.png", (44, 80), ["Phase4", "Price_Eng"],
       "small flickering candle flame with a warm glow",
       "44 x 80, anchor (0.5, 0.3): its base sits on the wick")
def candle_flame(ctx, w, h):
    g = cairo.RadialGradient(w / 2, h * 0.62, 2, w / 2, h * 0.62, w / 2)
    g.add_color_stop_rgba(0, 1, 0.9, 0.4, 0.5)
    g.add_color_stop_rgba(1, 1, 0.9, 0.4, 0)
    ctx.set_source(g)
    ctx.paint()
    ctx.move_to(w / 2, 4)
    ctx.curve_to(w / 2 + 20, 30, w / 2 + 18, h * 0.72, w / 2, h * 0.74)
    ctx.curve_to(w / 2 - 18, h * 0.72, w / 2 - 20, 30, w / 2, 4)
    ctx.close_path()
    d.fill_outline(ctx, "#ffb020", "#e07010", width=2)
    ctx.move_to(w / 2, 26)
    ctx.curve_to(w / 2 + 10, 40, w / 2 + 9, h * 0.68, w / 2, h * 0.69)
    ctx.curve_to(w / 2 - 9, h * 0.68, w / 2 - 10, 40, w / 2, 26)
    ctx.close_path()
    d.set_color(ctx, "#fff3a0")
    ctx.fill()


MATCHES_SIZE = (280, 150)


@image("phase4matches.png", MATCHES_SIZE, ["Phase4"],
       "red matchbox held at its corner with a long match reaching up-left, its head glowing",
       "280 x 150, anchor (0.96, 0.1): the match head is 230 left and 90 up from the finger, "
       "where the match-head mark follows")
def matches(ctx, w, h):
    head = (w * 0.96 - 230, h - (h * 0.1 + 90))  # (38.8, 45)
    # the match stick from the box to the head
    d.set_color(ctx, "#8a5a2b")
    ctx.set_line_width(11)
    ctx.move_to(200, 100)
    ctx.line_to(head[0] + 6, head[1] + 3)
    ctx.stroke()
    d.set_color(ctx, "#e8c48a")
    ctx.set_line_width(6)
    ctx.move_to(200, 100)
    ctx.line_to(head[0] + 6, head[1] + 3)
    ctx.stroke()
    d.ellipse(ctx, head[0], head[1], 16, 12)
    d.fill_outline(ctx, "#e0463a", "#8f2a22")
    # box
    d.rounded_rect(ctx, 150, 82, 126, 64, 8)
    d.fill_outline(ctx, "#ff6b6b", "#a83232")
    d.rounded_rect(ctx, 162, 92, 102, 24, 5)
    d.fill_outline(ctx, "#ffffff", "#a83232", width=2)
    d.star(ctx, 213, 104, 9, 4)
    d.set_color(ctx, "#ffcf3f")
    ctx.fill()
    d.rounded_rect(ctx, 150, 124, 126, 10, 4)
    d.set_color(ctx, "#6b3f1f", 0.8)
    ctx.fill()


@image("phase4rose.png", (100, 100), ["Phase4"],
       "pink rose head to carry onto the arrangement",
       "100 x 100; it is dropped within 20 units of its own target mark")
def wedding_rose(ctx, w, h):
    d.draw_rose(ctx, w / 2, h / 2 - 4, 32, "#ff6f9f")


@image("phase4roseshadow.png", (110, 110), ["Phase4"],
       "spinning target mark: dashed pink ring with four little hearts",
       "110 x 110, a little larger than the rose so it shows around it while the rose nears")
def rose_target(ctx, w, h):
    ctx.arc(w / 2, h / 2, 46, 0, 2 * math.pi)
    d.set_color(ctx, "#ffffff", 0.5)
    ctx.fill()
    ctx.set_dash([14, 9])
    ctx.arc(w / 2, h / 2, 46, 0, 2 * math.pi)
    d.set_color(ctx, "#ff4f8e")
    ctx.set_line_width(5)
    ctx.stroke()
    ctx.set_dash([])
    for i in range(4):
        a = i * math.pi / 2
        d.heart(ctx, w / 2 + math.cos(a) * 30, h / 2 + math.sin(a) * 30, 7)
        d.set_color(ctx, "#ff7fb0")
        ctx.fill()


HAND_SIZE = (300, 560)
GIRL_HAND_AT = (392.7, 525.77)
BOY_HAND_AT = (309.83, 285.16)
RING_SPOT = (405.19, 398.32)


def _hand_shape(ctx, palm_c, palm_r, fingers, skin="#ffd9b8"):
    for (x0, y0, x1, y1, wid) in fingers:
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        d.set_color(ctx, "#5a3b2e")
        ctx.set_line_width(wid + 6)
        ctx.stroke()
    d.ellipse(ctx, palm_c[0], palm_c[1], palm_r[0], palm_r[1])
    d.fill_outline(ctx, skin, "#5a3b2e")
    for (x0, y0, x1, y1, wid) in fingers:
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        d.set_color(ctx, skin)
        ctx.set_line_width(wid)
        ctx.stroke()
    d.ellipse(ctx, palm_c[0], palm_c[1], palm_r[0] - 3, palm_r[1] - 3)
    d.set_color(ctx, skin)
    ctx.fill()


@image("ghand.png", HAND_SIZE, ["Phase4"],
       "the princess's hand hanging from a lilac lace sleeve, fingers down, ring finger apart",
       "300 x 560 at (392.7, 525.77): the ring spot (405.19, 398.32) lies on the base of its "
       "ring finger")
def girl_hand(ctx, w, h):
    f = d.DesignFrame(GIRL_HAND_AT, (w, h))
    rx, ry = f(*RING_SPOT)  # (162.5, 407.5)
    # sleeve
    ctx.move_to(70, -5)
    ctx.line_to(230, -5)
    ctx.line_to(214, 270)
    ctx.line_to(92, 270)
    ctx.close_path()
    d.fill_outline(ctx, "#b48cf0", "#6d4fb0")
    for i in range(8):
        ctx.arc(96 + i * 16, 272, 9, 0, math.pi)
        d.fill_outline(ctx, "#ffffff", "#b9a7d6", width=2)
    fingers = [(rx - 60, 340, rx - 66, ry + 62, 27), (rx - 31, 350, rx - 32, ry + 94, 28),
               (rx, 352, rx + 2, ry + 100, 28), (rx + 30, 346, rx + 36, ry + 70, 25)]
    # thumb, tucked on the left
    ctx.move_to(rx - 70, 300)
    ctx.line_to(rx - 96, 372)
    d.set_color(ctx, "#5a3b2e")
    ctx.set_line_width(32)
    ctx.stroke()
    ctx.move_to(rx - 70, 300)
    ctx.line_to(rx - 96, 372)
    d.set_color(ctx, "#ffd9b8")
    ctx.set_line_width(26)
    ctx.stroke()
    _hand_shape(ctx, (rx - 14, 318), (66, 50), fingers)
    for x0, y1 in ((rx - 62, ry + 62), (rx - 28, ry + 92), (rx + 2, ry + 100), (rx + 40, ry + 66)):
        d.ellipse(ctx, x0, y1 - 4, 7, 6)
        d.set_color(ctx, "#ff9cc3")
        ctx.fill()


@image("bhand.png", HAND_SIZE, ["Phase4"],
       "the prince's hand in a royal-blue sleeve, coming up to hold the princess's fingertips",
       "300 x 560 at (309.83, 285.16): the cupped fingers reach up to y 330, under her fingertips")
def boy_hand(ctx, w, h):
    ctx.move_to(30, h + 5)
    ctx.line_to(40, 330)
    ctx.line_to(170, 300)
    ctx.line_to(190, h + 5)
    ctx.close_path()
    d.fill_outline(ctx, "#3f6fd8", "#23408a")
    d.rounded_rect(ctx, 30, 300, 160, 40, 14)
    d.fill_outline(ctx, "#ffffff", "#a0b4e8")
    d.ellipse(ctx, 110, 312, 12, 12)
    d.fill_outline(ctx, "#ffcf3f", "#b07a10", width=2)
    fingers = [(140, 250, 205, 226, 24), (150, 270, 220, 258, 24), (150, 292, 214, 290, 22)]
    _hand_shape(ctx, (125, 262), (62, 44), fingers)
    ctx.move_to(120, 230)
    ctx.line_to(176, 200)
    d.set_color(ctx, "#5a3b2e")
    ctx.set_line_width(28)
    ctx.stroke()
    ctx.move_to(120, 230)
    ctx.line_to(176, 200)
    d.set_color(ctx, "#ffd9b8")
    ctx.set_line_width(22)
    ctx.stroke()


@image("phase4ringbackground.png", WIDE, ["Phase4"],
       "rose-pink backdrop with soft hearts and twinkles for the ring moment",
       wide_note("background of the ring stage"))
def bg_ring(ctx, w, h):
    g = cairo.RadialGradient(420, 400, 40, 420, 400, 700)
    g.add_color_stop_rgb(0, *d.rgb("#fff0f6"))
    g.add_color_stop_rgb(1, *d.rgb("#ffb9d4"))
    ctx.set_source(g)
    ctx.paint()
    rng = random.Random(81)
    for _ in range(30):
        x, y, s = rng.uniform(0, w), rng.uniform(0, h), rng.uniform(10, 26)
        d.heart(ctx, x, y, s)
        d.set_color(ctx, "#ffffff", rng.uniform(0.25, 0.5))
        ctx.fill()
    for _ in range(25):
        d.sparkle(ctx, rng.uniform(0, w), rng.uniform(0, h), rng.uniform(6, 14), "#ffffff", 0.8)
    # the side columns: hearts and twinkles as dense as on the stage, from their own generator
    side_rng = random.Random(181)
    for lo, hi in ((X0 + 36, -12), (w + 12, X1 - 36)):  # hearts up to 34 wide stay whole
        for _ in range(5):
            x, y, s = side_rng.uniform(lo, hi), side_rng.uniform(20, h - 20), side_rng.uniform(10, 26)
            d.heart(ctx, x, y, s)
            d.set_color(ctx, "#ffffff", side_rng.uniform(0.25, 0.5))
            ctx.fill()
        for _ in range(4):
            d.sparkle(ctx, side_rng.uniform(lo, hi), side_rng.uniform(20, h - 20),
                      side_rng.uniform(6, 14), "#ffffff", 0.8)


PANEL_SIZE = (240, 300)


@image("phase4panel.png", PANEL_SIZE, ["Phase4", "Price_Eng"],
       "lilac velvet display stand in a gold frame, on which the ring and the princess's tools wait",
       "240 x 300: the ring (41 above its centre) and the tools (46-96 above) stand in front of it")
def tool_panel(ctx, w, h):
    d.rounded_rect(ctx, 10, 18, w - 20, h - 50, 30)
    d.set_color(ctx, "#000000", 0.2)
    ctx.fill()
    d.rounded_rect(ctx, 6, 12, w - 20, h - 50, 30)
    d.fill_outline(ctx, "#ffcf3f", "#b07a10")
    d.rounded_rect(ctx, 22, 28, w - 52, h - 82, 20)
    d.fill_outline(ctx, "#b48cf0", "#6d4fb0", light=False)
    d.rounded_rect(ctx, 22, 28, w - 52, (h - 82) * 0.4, 20)
    d.set_color(ctx, "#ffffff", 0.15)
    ctx.fill()
    d.rounded_rect(ctx, w / 2 - 60, h - 44, 110, 36, 12)
    d.fill_outline(ctx, "#ffcf3f", "#b07a10")
    d.heart(ctx, w / 2 - 5, h - 26, 9)
    d.set_color(ctx, "#ff7fb0")
    ctx.fill()


@image("phase4ring.png", (110, 110), ["Phase4"],
       "golden wedding ring with a big pink diamond",
       "110 x 110: its box contains the drop mark when the ring is within about 55 units of it")
def ring(ctx, w, h):
    d.ellipse(ctx, w / 2, h * 0.62, 38, 30)
    d.set_color(ctx, "#b07a10")
    ctx.set_line_width(16)
    ctx.stroke_preserve()
    d.set_color(ctx, "#ffcf3f")
    ctx.set_line_width(10)
    ctx.stroke()
    d.ellipse(ctx, w / 2 - 14, h * 0.5, 10, 5)
    d.set_color(ctx, "#ffffff", 0.7)
    ctx.fill()
    cx, cy = w / 2, h * 0.26
    ctx.move_to(cx - 22, cy - 4)
    ctx.line_to(cx - 12, cy - 18)
    ctx.line_to(cx + 12, cy - 18)
    ctx.line_to(cx + 22, cy - 4)
    ctx.line_to(cx, cy + 20)
    ctx.close_path()
    d.fill_outline(ctx, "#ff7fb0", "#c24a7e")
    ctx.move_to(cx - 22, cy - 4)
    ctx.line_to(cx + 22, cy - 4)
    ctx.move_to(cx, cy + 20)
    ctx.line_to(cx - 8, cy - 4)
    ctx.line_to(cx, cy - 18)
    ctx.line_to(cx + 8, cy - 4)
    ctx.line_to(cx, cy + 20)
    d.set_color(ctx, "#c24a7e")
    ctx.set_line_width(1.5)
    ctx.stroke()
    d.sparkle(ctx, cx + 20, cy - 16, 10)


# ============================================================================================
# Princess crown, make-up and kiss (Price_Eng)
# ============================================================================================

@image("phase4kisslips.png", (150, 100), ["Price_Eng"],
       "big glossy pink kiss lips: tap them for the kiss", "150 x 100 at (512, 454)")
def kiss_lips(ctx, w, h):
    cx, cy = w / 2, h / 2
    ctx.move_to(8, cy)
    ctx.curve_to(30, 12, 60, 8, cx, 28)
    ctx.curve_to(w - 60, 8, w - 30, 12, w - 8, cy)
    ctx.curve_to(w - 30, h - 6, 30, h - 6, 8, cy)
    ctx.close_path()
    d.fill_outline(ctx, "#ff4f8e", "#b0245e")
    ctx.move_to(14, cy)
    ctx.curve_to(50, cy + 10, w - 50, cy + 10, w - 14, cy)
    d.set_color(ctx, "#b0245e")
    ctx.set_line_width(3)
    ctx.stroke()
    d.ellipse(ctx, cx - 26, cy + 20, 16, 6)
    d.set_color(ctx, "#ffffff", 0.55)
    ctx.fill()


@image("phase4kisslipsray.png", (280, 280), ["Price_Eng"],
       "pink burst of rays, little hearts and twinkles drawn around the kiss lips",
       "280 x 280, same centre as the lips")
def kiss_ray(ctx, w, h):
    cx, cy = w / 2, h / 2
    for i in range(12):
        a0 = 2 * math.pi * i / 12
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, w / 2 - 4, a0, a0 + math.pi / 14)
        ctx.close_path()
    g = cairo.RadialGradient(cx, cy, 30, cx, cy, w / 2)
    g.add_color_stop_rgba(0, 1, 0.6, 0.8, 0.8)
    g.add_color_stop_rgba(1, 1, 0.6, 0.8, 0)
    ctx.set_source(g)
    ctx.fill()
    for i in range(6):
        a = 2 * math.pi * i / 6 + 0.3
        d.heart(ctx, cx + math.cos(a) * 105, cy + math.sin(a) * 105, 12)
        d.fill_outline(ctx, "#ff7fb0", "#c24a7e", width=2)
    for i in range(6):
        a = 2 * math.pi * i / 6
        d.sparkle(ctx, cx + math.cos(a) * 80, cy + math.sin(a) * 80, 10)


@image("phase4tiaras.png", (170, 110), ["Price_Eng"],
       "silver-and-gold tiara with pink gems", "170 x 110; it meets the 50 x 50 head rectangle "
       "when dragged onto the top of the princess's head")
def tiara(ctx, w, h):
    ctx.move_to(8, 96)
    ctx.curve_to(30, 70, 50, 40, 58, 52)
    ctx.line_to(70, 30)
    ctx.line_to(85, 8)
    ctx.line_to(100, 30)
    ctx.line_to(112, 52)
    ctx.curve_to(120, 40, 140, 70, 162, 96)
    ctx.curve_to(120, 80, 50, 80, 8, 96)
    ctx.close_path()
    d.fill_outline(ctx, "#e8ecf5", "#8890a8")
    ctx.move_to(10, 98)
    ctx.curve_to(50, 82, 120, 82, 160, 98)
    d.set_color(ctx, "#e0a21a")
    ctx.set_line_width(8)
    ctx.stroke()
    for x, y, r in ((85, 40, 11), (55, 66, 7), (115, 66, 7), (30, 84, 5), (140, 84, 5)):
        d.ellipse(ctx, x, y, r, r * 1.2)
        d.fill_outline(ctx, "#ff7fb0", "#c24a7e", width=2)
        d.ellipse(ctx, x - r * 0.3, y - r * 0.4, r * 0.3, r * 0.25)
        d.set_color(ctx, "#ffffff", 0.8)
        ctx.fill()
    d.sparkle(ctx, 100, 16, 9)


@image("phase4crown.png", (150, 130), ["Price_Eng"],
       "golden king's crown with red and blue jewels and a velvet cap",
       "150 x 130; it meets the 50 x 50 head rectangle when dragged onto the prince's head")
def crown(ctx, w, h):
    d.ellipse(ctx, w / 2, 70, 55, 40)
    d.fill_outline(ctx, "#e0463a", "#8f2a22")
    ctx.move_to(12, 118)
    ctx.line_to(8, 40)
    ctx.line_to(40, 70)
    ctx.line_to(w / 2, 20)
    ctx.line_to(w - 40, 70)
    ctx.line_to(w - 8, 40)
    ctx.line_to(w - 12, 118)
    ctx.close_path()
    path = ctx.copy_path()
    d.fill_outline(ctx, "#ffcf3f", "#b07a10")
    d.shade_lower(ctx, lambda c: c.append_path(path), "#ffcf3f", 0.3, 0.4)
    d.rounded_rect(ctx, 8, 100, w - 16, 22, 8)
    d.fill_outline(ctx, "#ffcf3f", "#b07a10")
    for x, col in ((35, "#3f6fd8"), (w / 2, "#e0463a"), (w - 35, "#3f6fd8")):
        d.ellipse(ctx, x, 111, 7, 7)
        d.fill_outline(ctx, col, d.darker(col), width=2)
    for x, y in ((8, 40), (w / 2, 20), (w - 8, 40)):
        d.ellipse(ctx, x, y, 8, 8)
        d.fill_outline(ctx, "#ffffff", "#b07a10", width=2)


LIPSTICK_SIZE = (70, 230)


@image("phase4toollipstic.png", LIPSTICK_SIZE, ["Price_Eng"],
       "pink lipstick, open, bullet up, in a gold and lilac case",
       "70 x 230, anchor (0.5, 0.3): the bullet's tip is 140 above the finger, where the tip "
       "mark rubs the lips")
def lipstick(ctx, w, h):
    ctx.move_to(18, 72)
    ctx.line_to(18, 30)
    ctx.curve_to(18, 14, 40, 6, 52, 8)
    ctx.line_to(52, 72)
    ctx.close_path()
    d.fill_outline(ctx, "#ff4f8e", "#b0245e")
    d.rounded_rect(ctx, 12, 70, 46, 70, 6)
    d.fill_outline(ctx, "#ffcf3f", "#b07a10")
    d.rounded_rect(ctx, 8, 138, 54, 86, 10)
    d.fill_outline(ctx, "#b48cf0", "#6d4fb0")
    d.heart(ctx, w / 2, 180, 10)
    d.set_color(ctx, "#ffffff", 0.8)
    ctx.fill()


PERFUME_SIZE = (160, 200)


@image("phase4toolperfume.png", PERFUME_SIZE, ["Price_Eng"],
       "heart-shaped perfume bottle with a gold pump and a pink squeeze ball; nozzle points up-left",
       "160 x 200, anchor (0.5, 0.2): the nozzle is 40 left and 135 up from the finger, where "
       "the tip mark meets the spray marks")
def perfume(ctx, w, h):
    # squeeze ball on a tube to the right
    d.set_color(ctx, "#8a5a7a")
    ctx.set_line_width(5)
    ctx.move_to(96, 40)
    ctx.curve_to(130, 34, 140, 60, 138, 80)
    ctx.stroke()
    d.ellipse(ctx, 138, 92, 16, 18)
    d.fill_outline(ctx, "#ff7fb0", "#c24a7e")
    # bottle
    d.heart(ctx, 78, 140, 56)
    d.fill_outline(ctx, "#d8c4ff", "#7a5cc0", alpha=1.0)
    d.heart(ctx, 78, 150, 36)
    d.set_color(ctx, "#b48cf0", 0.8)
    ctx.fill()
    d.ellipse(ctx, 58, 112, 10, 16)
    d.set_color(ctx, "#ffffff", 0.6)
    ctx.fill()
    # neck, pump head, nozzle
    d.rounded_rect(ctx, 64, 58, 28, 62, 5)
    d.fill_outline(ctx, "#ffcf3f", "#b07a10")
    d.rounded_rect(ctx, 52, 22, 52, 38, 10)
    d.fill_outline(ctx, "#ffcf3f", "#b07a10")
    d.rounded_rect(ctx, 34, 30, 22, 12, 4)
    d.fill_outline(ctx, "#e0a21a", "#b07a10", width=2)
    d.ellipse(ctx, 37, 36, 3, 3)
    d.set_color(ctx, "#5a3b2e")
    ctx.fill()


@image("Lips_d.png", (96, 52), ["Price_Eng"],
       "the princess's bare lips: the lipstick's area (never seen: behind the background)",
       "96 x 52 at (336.29, 266.19), under her painted-lips slot")
def lips_area(ctx, w, h):
    cx, cy = w / 2, h / 2
    ctx.move_to(6, cy)
    ctx.curve_to(24, 6, 40, 6, cx, 16)
    ctx.curve_to(w - 40, 6, w - 24, 6, w - 6, cy)
    ctx.curve_to(w - 24, h - 2, 24, h - 2, 6, cy)
    ctx.close_path()
    d.fill_outline(ctx, "#f2a4b4", "#b86a7e")


@image("WhiteScreen.png", WIDE, ["Price_Eng"],
       "plain white full-screen flash that covers each character swap", WIDE_NOTE)
def white(ctx, w, h):
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()



# ============================================================================================
# Contact sheets: each scene's images at their design positions, skeletons in setup pose, and
# the rectangles the scene's code tests (red: touch / pick boxes, blue: tool-vs-area overlaps).
# Positions use design scale 1 and iphonPos 0. Hit areas that the game keeps behind the
# background are overlaid faintly so their placement can be judged.
# ============================================================================================

class _Stage:
    """A contact sheet with helpers for the things these scenes do."""

    def __init__(self, pack_dir, title):
        import draw as da
        self.da = da
        self.pack_dir = pathlib.Path(pack_dir)
        self.sheet = da.Sheet(pack_dir, title)
        self.ctx = self.sheet.ctx

    def img(self, name, x, y, anchor=(0.5, 0.5), scale=1.0, rotation=0.0, opacity=1.0,
            flip_x=False):
        return self.sheet.place(name, x, y, anchor, scale, rotation, opacity, flip_x)

    def child(self, parent_box, name, lx, ly, anchor=(0.5, 0.5), scale=1.0, **kw):
        """An image placed in a parent's content space (origin at the parent's lower left)."""
        return self.img(name, parent_box[0] + lx, parent_box[1] + ly, anchor, scale, **kw)

    def skeleton(self, name, x, y, sx=1.0, sy=None, hide=(), show=()):
        import skeleton_pack as sp
        sy = sx if sy is None else sy
        ctx = self.ctx
        try:
            ctx.save()
            ctx.translate(0, 768)
            ctx.scale(1, -1)
            box = sp.draw_skeleton(ctx, self.pack_dir, name, x, y, sx, sy, hide=hide, show=show)
            ctx.restore()
            return box
        except Exception as err:  # skeleton not in this pack yet: mark where it would stand
            ctx.restore()
            self.sheet.point(x, y, "%s origin (not drawn: %s)" % (name, type(err).__name__),
                             "red")
            return None

    def box(self, b, label, color="red"):
        if b:
            self.sheet.rect(b[0], b[1], b[2], b[3], label, color)

    def point(self, x, y, label, color="blue"):
        self.sheet.point(x, y, label, color)

    def circle(self, x, y, r, label, color="blue"):
        ctx = self.ctx
        c = (0.1, 0.25, 0.95) if color == "blue" else (0.9, 0.05, 0.05)
        ctx.save()
        ctx.set_source_rgba(c[0], c[1], c[2], 0.9)
        ctx.set_line_width(1.5)
        ctx.set_dash([4, 3])
        ctx.new_path()
        ctx.arc(x, 768 - y, r, 0, 2 * math.pi)
        ctx.stroke()
        ctx.restore()
        if label:
            self.point(x, y, label, color)

    def ghost_area(self, name, x, y, scale=1.0, flip_x=False, tint=(0.1, 0.3, 1.0), alpha=0.3):
        """Shows an invisible hit image as a faint tint of its drawn pixels, with its box."""
        im = self.sheet.image(name)
        if im is None:
            return self.img(name, x, y)
        w, h = im.get_width() * scale, im.get_height() * scale
        ctx = self.ctx
        ctx.save()
        ctx.translate(x, 768 - y)
        ctx.scale(-scale if flip_x else scale, scale)
        ctx.translate(-im.get_width() / 2.0, -im.get_height() / 2.0)
        ctx.set_source_rgba(tint[0], tint[1], tint[2], alpha)
        ctx.mask_surface(im, 0, 0)
        ctx.restore()
        return (x - w / 2, y - h / 2, w, h)

    def text(self, x, y, s, size=32):
        ctx = self.ctx
        ctx.save()
        ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
        ctx.set_font_size(size)
        ext = ctx.text_extents(s)
        ctx.move_to(x - ext.width / 2 - ext.x_bearing, 768 - y + ext.height / 2)
        ctx.set_source_rgb(0.75, 0.25, 0.45)
        ctx.show_text(s)
        ctx.restore()

    def save(self, sheet_dir, name):
        self.sheet.save(sheet_dir, name)


def _prince_clean_hidden():
    return (["Dirt_1", "Dirt_2", "Crown2", "phase1cucumberuse", "phase1cucumberuse2", "Beard_1",
             "Beard_2", "Hair_1", "Hair_2", "phase1mask"]
            + ["Hair_Bubble_%d" % k for k in range(1, 8)] + ["Foam_%d" % k for k in range(1, 21)])


LEAF_LAYOUTS = {
    1: [(2, (592.87, 535.75)), (3, (531.97, 312.12)), (3, (447.11, 487.83)), (4, (614.83, 604.64)),
        (4, (183.54, 385)), (5, (202.51, 305.13)), (5, (568.91, 443.9)), (6, (255.42, 502.81)),
        (7, (226.47, 369.03)), (1, (508.01, 377.01)), (3, (408.17, 395.98)), (4, (345.28, 470.86)),
        (7, (516.99, 532.76)), (5, (475.06, 429.93)), (1, (544.95, 579.68)), (4, (248.43, 425.93)),
        (5, (331.3, 411.95))],
    2: [(2, (535.96, 314.25)), (3, (585.88, 536.88)), (3, (255.42, 507.93)), (4, (554.93, 427.06)),
        (4, (194.52, 300.27)), (5, (179.55, 398.11)), (5, (620.82, 637.71)), (6, (435.13, 488.96)),
        (7, (499.02, 391.12)), (1, (245.44, 374.15)), (2, (400.19, 399.11)), (5, (331.3, 493.95)),
        (1, (512, 524.9)), (4, (474.06, 431.05)), (7, (553.93, 590.79)), (5, (268.4, 437.05)),
        (4, (327.31, 406.1))],
}

SOAP = [(497.03, 427.43), (542.95, 531.76), (633.8, 630.59), (212.99, 460.87), (555.43, 498.31),
        (669.74, 614.62), (271.4, 450.89), (271.4, 350.56), (231.96, 369.52), (201.01, 238.24),
        (510.5, 321.1), (491.53, 214.28), (498.02, 265.69), (552.93, 322.1), (531.97, 231.25),
        (536.46, 175.34), (523.98, 347.06), (513.5, 252.22), (463.08, 187.82), (206.5, 174.84),
        (147.6, 164.86), (190.53, 304.13), (231.96, 255.21), (186.54, 240.74), (582.38, 616.62),
        (666.25, 599.15), (669.24, 612.13), (679.23, 651.06), (423.15, 439.41), (338.79, 517.78),
        (287.37, 509.79), (574.9, 567.7), (372.23, 390.99), (166.57, 391.49), (572.4, 478.35)]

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


def sheet_hoof(pack_dir, sheet_dir):
    st = _Stage(pack_dir, "Horse_Zoom - start (blue: 50 check rectangles, dirt areas)")
    st.img("phase2zoombackground.png", 512, 384)
    for name, flip in (("phase2nailshining.png", False), ("phase2nailoildirt.png", False),
                       ("phase2nailnailfiledirt.png", False), ("phase2nailbrushdirt.png", False)):
        at = HOOF_LEFT if name != "phase2nailnailfiledirt.png" else (324.81, 264.2)
        st.img(name, at[0], at[1])
        st.img(name, HOOF_RIGHT[0], HOOF_RIGHT[1], flip_x=True)
    st.box(st.img("phase2nailbrushdirt.png", *HOOF_LEFT, opacity=0), "Brush_Dirt_Left", "blue")
    st.box(st.img("phase2nailbrushdirt.png", *HOOF_RIGHT, opacity=0), "Brush_Dirt_Right", "blue")
    st.img("phase2horseleg2.png", 321.31, 701.48)
    st.img("phase2horseleg2.png", 720.66, 767.37, flip_x=True)
    for i, (x, y) in enumerate(LEG_CHECKS, 1):
        st.box(st.img("brush.png", x, y, scale=0.7, opacity=0.25), "%d" % i, "blue")
    st.box(st.img("phase2toolbrush.png", 960.86, 400, anchor=(0.85, 0.5)), "Hoof_Brush")
    st.point(211.99, 257.71, "hand path 1", "red")
    st.point(853.94, 303.63, "", "red")
    st.save(sheet_dir, "Horse_Zoom.png")

    st = _Stage(pack_dir, "Horse_Zoom - nail file and oil held (red cross: touch, blue: stamp point)")
    st.img("phase2zoombackground.png", 512, 384)
    for name in ("phase2nailshining.png", "phase2nailoildirt.png"):
        st.img(name, *HOOF_LEFT)
        st.img(name, HOOF_RIGHT[0], HOOF_RIGHT[1], flip_x=True)
    st.img("phase2horseleg2.png", 321.31, 701.48)
    st.img("phase2horseleg2.png", 720.66, 767.37, flip_x=True)
    touch = (380, 90)
    st.img("phase2toolnailfile.png", *touch, anchor=(0.85, 0.3), rotation=-30)
    st.point(*touch, label="file touch", color="red")
    st.box(st.img("brush.png", touch[0] - 65, touch[1] + 130, opacity=0.4), "file stamp", "blue")
    touch = (820, 330)
    st.img("phase2tooloiluse.png", *touch)
    st.point(*touch, label="oil touch", color="red")
    st.box(st.img("brush.png", touch[0] - 70, touch[1] - 60, opacity=0.4), "oil stamp", "blue")
    st.box(st.img("phase2toolnailfile.png", 960.86, 450, anchor=(0.85, 0.3)), "Nail_File home")
    st.save(sheet_dir, "Horse_Zoom_tools.png")


def sheet_ride(pack_dir, sheet_dir):
    st = _Stage(pack_dir, "Horse_Riding - running (blue: horse body box at rest, +80 and +200 "
                "jumps; red: tap areas)")
    sky = st.img("phase3bgsky.png", 512, 384)
    for name in ("phase3bgsky.png", "phase3bgrock.png", "phase3bgbacktree.png", "phase3bgtree.png",
                 "phase3bggrass.png"):
        st.img(name, 512 - 700, 384)  # part of strip A and of strip B: the seam is at x 836
        st.img(name, 512 - 700 + 2048, 384)
    for x, y in ((560, 260), (840, 520), (1000, 380), (330, 470)):
        st.box(st.img("phase3rose.png", x, y, scale=0.8), "rose")
    st.img("phase3progressbar.png", 462, 720)
    st.img("phase3progressbarfill.png", 462, 720, anchor=(0.5, 0.5))
    counter = st.img("phase3rosecounting.png", 850, 720)
    st.text(counter[0] + counter[2] / 2 + 20, counter[1] + counter[3] / 2 + 5, "07", 30)
    st.skeleton("Run_horse", 200, 50, 0.45)
    for dy in (0, 80, 200):
        b = st.img("Horse_img.png", 264.41, 308.71 + dy, scale=0.4, opacity=0.25 if dy else 0.35)
        st.box(b, "Horse_Body" + (" +%d" % dy if dy else ""), "blue")
    st.box(sky, "Sky_Back (jump tap area)")
    st.point(836, 384, "strip seam", "red")
    st.save(sheet_dir, "Horse_Riding.png")

    st = _Stage(pack_dir, "Horse_Riding - intro, then the instructions over black")
    st.img("phase3zoombackground.png", 512, 384)
    st.skeleton("1", 512 - 240, -120, 1.2)
    st.skeleton("prince", 250, 120, 0.6,
                hide=["phase1cucumberuse", "phase1cucumberuse2", "phase1mask", "Crown2", "Beard_2",
                      "Hair_1", "Hair_2", "Dirt_1", "Dirt_2"] + ["Foam_%d" % k for k in range(1, 21)]
                + ["Hair_Bubble_%d" % k for k in range(1, 8)])
    st.img("Black.png", 512, 384, opacity=0.55)
    panel = st.img("phase3hint.png", 512, 384)
    cim = st.sheet.image("phase3hintclose.png")
    cw, ch = (cim.get_width(), cim.get_height()) if cim else (96, 96)
    st.box(st.img("phase3hintclose.png", 512 + panel[2] / 2 - cw / 2, 384 + panel[3] / 2 - ch / 2),
           "Hint_Close")
    st.save(sheet_dir, "Horse_Riding_intro.png")

    st = _Stage(pack_dir, "Horse_Riding - end picture")
    st.img("phase3zoombackground.png", 512, 384)
    st.img("phase3ray.png", 512, 384)
    st.img("phase3rose.png", 512, 384)
    st.skeleton("1", 1020, -150, -1.2, 1.2)
    st.skeleton("prince", 250, 120, 0.6, hide=_prince_clean_hidden())
    st.box(st.img("Next_View.png", 978.73, 716.45), "Next_Button")
    st.save(sheet_dir, "Horse_Riding_end.png")


# Where the collected roses stand, by how many were collected: the rose arrangement skeleton's
# own table, drawn here on the contact sheet.
from skeletons import ROSE_TARGETS  # noqa: E402


def sheet_wedding(pack_dir, sheet_dir):
    st = _Stage(pack_dir, "Phase4 - hall (red: decoration boxes, pixel-tested; blue: outlines, "
                "40-unit snap circles)")
    st.img("phase4background.png", 512, 384)
    st.box(st.img("phase4decorationshadow.png", 861.43, 617.62), "Decoration_Shadow_1", "blue")
    st.box(st.img("phase4decorationshadow.png", 166.07, 617.12, flip_x=True),
           "Decoration_Shadow_2", "blue")
    st.circle(861.43, 617.62, 40, "snap 1")
    st.circle(166.07, 617.12, 40, "snap 2")
    st.box(st.img("phase4decoration.png", 513.52, 395.06, scale=0.85), "Decoration_1")
    st.box(st.img("phase4decoration.png", 657.76, 254.3, scale=0.85, flip_x=True), "Decoration_2")
    st.point(978.73, 716.45, "Next_Button (scale 0 until done)", "red")
    st.save(sheet_dir, "Phase4.png")

    st = _Stage(pack_dir, "Phase4 - candles (blue: wick marks and match-head mark; ghost: matches "
                "lighting wick 1)")
    st.img("phase4zoombackground.png", 512, 384)
    for cx in (W / 2 - 150, W / 2 + 150):
        c = st.img("phase4candle.png", cx, 302.13)
        st.child(c, "phase4candleflame.png", c[2] / 2 - 2, c[3] - 12, anchor=(0.5, 0.3))
    for (x, y), lab in (((366.74, 454.38), "Wick_Dumy_1"), ((658.76, 447.4), "Wick_Dumy_2")):
        st.box(st.img("brush.png", x, y, opacity=0.3), lab, "blue")
        st.circle(x, y, 20, "")
    st.point(366.74, 447.4, "Candle_Hint_1", "blue")
    st.point(658.76, 447.4, "Candle_Hint_2", "blue")
    st.box(st.img("phase4matches.png", 963.76, 189.82, anchor=(0.96, 0.1)), "Matches_Tool")
    m = (366.74 + 230, 454.38 - 90)
    st.img("phase4matches.png", m[0], m[1], anchor=(0.96, 0.1), opacity=0.6)
    st.box(st.img("brush.png", m[0] - 230, m[1] + 90, opacity=0.0), "Match_Head_Dumy", "blue")
    st.point(*m, label="finger", color="red")
    st.save(sheet_dir, "Phase4_candles.png")

    for n in (7, 4):
        st = _Stage(pack_dir, "Phase4 - roses, n = %d (blue: targets with 20-unit drop circles; "
                    "arrangement slots shown)" % n)
        st.img("phase4background.png", 512, 384, opacity=0.0)
        st.ctx.set_source_rgb(0.96, 0.9, 0.95)
        st.ctx.paint()
        show = (["Rose_%d" % k for k in range(1, 8)] if n == 7 else
                ["Rose_%d_%d" % (n, k) for k in range(1, n + 1)])
        hide = ["Rose_%d" % k for k in range(1, 8)] + ["Rose_%d_%d" % (m_, k) for m_ in range(2, 7)
                                                       for k in range(1, m_ + 1)]
        hide = [x for x in hide if x not in show]
        st.skeleton("Rose", W / 2, -5, 1.0, hide=hide, show=show)
        for i, (x, y) in enumerate(ROSE_TARGETS[n], 1):
            st.img("phase4roseshadow.png", x, y, opacity=0.8)
            st.circle(x, y, 20, "target %d" % i)
        ys = [560, 405, 250]
        right = [660, 505, 350, 195] if n == 7 else [560, 405, 250, 95]
        starts = [(90, y) for y in ys] + [(922, y) for y in right]
        for i, (x, y) in enumerate(starts[:n], 1):
            st.box(st.img("phase4rose.png", x, y), "rose %d" % i)
        st.save(sheet_dir, "Phase4_roses%s.png" % ("" if n == 7 else "_4"))

    st = _Stage(pack_dir, "Phase4 - ring (blue: drop mark; ghost: ring given)")
    st.img("phase4ringbackground.png", 512, 384)
    st.img("bhand.png", *BOY_HAND_AT)
    st.img("ghand.png", *GIRL_HAND_AT)
    st.img("phase4panel.png", 801.53, 239.49)
    st.box(st.img("phase4ring.png", 808.51, 280.42), "Ring_Tool")
    st.img("phase4ring.png", *RING_SPOT, opacity=0.55)
    st.point(*RING_SPOT, label="Ring_Drop_Hint", color="blue")
    st.save(sheet_dir, "Phase4_ring.png")


def sheet_princess(pack_dir, sheet_dir):
    def base(st):
        st.img("phase4zoombackground.png", 512, 384)
        for cx in (W / 2 - 150, W / 2 + 150):
            c = st.img("phase4candle.png", cx, 302.13)
            st.child(c, "phase4candleflame.png", c[2] / 2 - 2, c[3] - 12, anchor=(0.5, 0.3))
        st.img("phase4panel.png", 801.53, 220)

    st = _Stage(pack_dir, "Price_Eng - princess, tiara and lipstick (blue: head rectangle, lips "
                "area, lipstick tip)")
    base(st)
    st.skeleton("Princess_crown", W / 2 - 170, -20, 1.0, hide=["Crown", "Lips"])
    st.box(st.ghost_area("Lips_d.png", 336.29, 266.19, alpha=0.4), "Lips_Dumy", "blue")
    st.box((333.3, 596.65, 50, 50), "head rect", "blue")
    st.box(st.img("phase4tiaras.png", 793.04, 316.11), "Tiara_Tool")
    st.img("phase4tiaras.png", 358.3, 640, opacity=0.5)
    touch = (336.29 + 60, 266.19 - 140)
    st.img("phase4toollipstic.png", *touch, anchor=(0.5, 0.3))
    st.point(*touch, label="lipstick touch", color="red")
    st.box(st.img("brush.png", touch[0], touch[1] + 140, opacity=0.3), "Tip_Dumy", "blue")
    st.point(336.29, 216.19, "hand hint 2", "red")
    st.save(sheet_dir, "Price_Eng.png")

    st = _Stage(pack_dir, "Price_Eng - prince, crown and perfume (blue: head rectangle, spray marks, "
                "perfume tip)")
    base(st)
    st.skeleton("prince", W / 2 - 180, H / 2 - 400, 1.0, hide=_prince_clean_hidden())
    st.box((333.3, 596.65, 50, 50), "head rect", "blue")
    st.box(st.img("phase4crown.png", 793.04, 316.11), "Crown_Tool")
    st.img("phase4crown.png", 358.3, 640, opacity=0.5)
    st.point(240.61, 175.34, "Spray_Hint_1", "blue")
    st.point(445.11, 181.33, "Spray_Hint_2", "blue")
    st.box(st.img("phase4toolperfume.png", 793.04, 266.11, anchor=(0.5, 0.2)), "Perfume_Tool")
    touch = (445.11 + 40, 181.33 - 135)
    st.img("phase4toolperfume.png", *touch, anchor=(0.5, 0.2), opacity=0.8)
    st.point(*touch, label="perfume touch", color="red")
    st.box(st.img("brush.png", touch[0] - 40, touch[1] + 135, opacity=0.3), "Tip_Dumy", "blue")
    st.save(sheet_dir, "Price_Eng_prince.png")

    st = _Stage(pack_dir, "Price_Eng - kiss (red: kiss lips tap box; hearts at the end of their flight)")
    base(st)
    st.skeleton("Main_screen", W / 2 + 40, -25, 1.0)
    st.img("phase4kisslipsray.png", W / 2, 454.38)
    st.box(st.img("phase4kisslips.png", W / 2, 454.38), "Kiss_Lips")
    for x, rot in ((445.45, -15), (585.45, 0), (725.45, 15)):
        st.img("PlayArea_kiss_heart.png", x, 510, anchor=(0.5, 0.2), rotation=rot)
    st.save(sheet_dir, "Price_Eng_kiss.png")


def contact_sheets(pack_dir, sheet_dir):
    sheet_dir = pathlib.Path(sheet_dir)
    sheet_dir.mkdir(parents=True, exist_ok=True)
    sheet_horse_wash_leaves(pack_dir, sheet_dir, 1)
    sheet_horse_wash_leaves(pack_dir, sheet_dir, 2)
    sheet_horse_wash_tools(pack_dir, sheet_dir)
    sheet_hoof(pack_dir, sheet_dir)
    sheet_ride(pack_dir, sheet_dir)
    sheet_wedding(pack_dir, sheet_dir)
    sheet_princess(pack_dir, sheet_dir)


# ============================================================================================
# Generation
# ============================================================================================

def render(name, out_dir):
    """Draws one image and writes it; returns its manifest entry."""
    fn, (w, h), used_by, what, note = IMAGES[name]
    surf, ctx = d.surface(w, h)
    if (w, h) == WIDE:  # a full-screen background: drawn in stage coordinates, centred
        ctx.translate(SIDE, 0)
        fn(ctx, W, h)
    else:
        fn(ctx, w, h)
    surf.flush()
    surf.write_to_png(str(pathlib.Path(out_dir) / name))
    entry = {"file": name, "kind": "image", "what": what, "size": [w, h], "used_by": used_by}
    if note:
        entry["note"] = note
    return entry


def _render_many(names, out_dir):
    return [render(n, out_dir) for n in names]


def generate(out_dir):
    out_dir = pathlib.Path(out_dir)
    out_dir.mkdir(parents=True, exist_ok=True)
    names = sorted(IMAGES)
    workers = max(1, min(4, os.cpu_count() or 1))
    # big images first, spread over the workers
    names.sort(key=lambda n: -IMAGES[n][1][0] * IMAGES[n][1][1])
    chunks = [names[i::workers] for i in range(workers)]
    entries = []
    try:
        with concurrent.futures.ProcessPoolExecutor(max_workers=workers) as pool:
            for part in pool.map(_render_many, chunks, [str(out_dir)] * len(chunks)):
                entries.extend(part)
    except (OSError, concurrent.futures.process.BrokenProcessPool, ImportError,
            AttributeError) as err:  # no process pool here (or it broke): draw in this process
        print("art_horse_wedding: drawing in one process (%s)" % err, file=sys.stderr)
        entries = _render_many(names, out_dir)
    entries.sort(key=lambda e: e["file"])
    return entries


if __name__ == "__main__":
    # development: python3 assets/art_horse_wedding.py OUT_DIR
    for e in generate(sys.argv[1] if len(sys.argv) > 1 else "."):
        print(e["file"], e["size"])
