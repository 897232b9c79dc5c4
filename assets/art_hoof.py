"""Images of the hoof close-up: the hoof in its dirt layers, the leg, the stable and the hoof
tools; and its contact sheet.

Each image is drawn by one function registered with @image(name, size, used_by, what, note).
Sizes follow the scene geometry: where a hit area, a snap point or a child offset is given in
design points, the image is sized and drawn so the visible part sits where the code tests it.
"""
import math
import random

import draw as d
import registry
from registry import image
from _stage_common import WIDE, X0, X1, _Stage, wide_note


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
    d.sparkle_pointed(ctx, 300, 140, 26, "#ffffff", 0.95)
    d.sparkle_pointed(ctx, 160, 260, 16, "#ffffff", 0.85)
    d.sparkle_pointed(ctx, 330, 300, 12, "#fff6c8", 0.85)


def _near_a_check(rng, spread=14):
    """A point close to one of the check rectangles (45 wide), so dirt drawn there is dirt the
    tool's working point can reach and mark."""
    x, y = rng.choice(hoof_local_checks())
    return x + rng.uniform(-spread, spread), y + rng.uniform(-spread, spread)


def _dirt_over_checks(ctx, rng, radius, draw_one):
    """Calls draw_one at every check point and between neighbours, clipped to the hoof: all the
    dirt lies on the check rectangles, none where no check would take the tool's stroke."""
    ctx.save()
    hoof_path(ctx)
    ctx.clip()
    pts = hoof_local_checks()
    for (x, y) in pts:
        draw_one(x + rng.uniform(-6, 6), y + rng.uniform(-6, 6), radius * rng.uniform(0.8, 1.2))
    for _ in range(26):
        x, y = _near_a_check(rng)
        draw_one(x, y, radius * rng.uniform(0.5, 0.9))
    ctx.restore()


@image("phase2nailbrushdirt.png", HOOF_SIZE, ["Horse_Zoom"],
       "clumps of mud, pebbles and straw stuck on the hoof: brushed away first",
       "same frame as phase2nailshining.png; a mud clump sits on every check rectangle")
def hoof_mud(ctx, w, h):
    rng = random.Random(11)

    def clump(x, y, r):
        d.random_blob(ctx, x, y, r, rng, n=8, jitter=0.3)
        d.fill_outline(ctx, "#7a5230", "#4a3018", alpha=0.95, light=False)
        d.ellipse(ctx, x - r * 0.3, y - r * 0.35, r * 0.3, r * 0.18)
        d.set_color(ctx, "#a07448", 0.8)
        ctx.fill()

    _dirt_over_checks(ctx, rng, 22, clump)
    ctx.save()
    hoof_path(ctx)
    ctx.clip()
    for _ in range(14):  # straw and pebbles
        x, y = _near_a_check(rng, 8)
        if rng.random() < 0.5:
            a = rng.uniform(0, math.pi)
            d.set_color(ctx, "#e8c85a")
            ctx.set_line_width(5)
            ctx.move_to(x - math.cos(a) * 14, y - math.sin(a) * 14)
            ctx.line_to(x + math.cos(a) * 14, y + math.sin(a) * 14)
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

    _dirt_over_checks(ctx, rng, 19, flake)
    # ragged, overgrown rim along the floor
    ctx.save()
    hoof_path(ctx)
    ctx.clip()
    ctx.move_to(0, 400)
    x = 0
    while x <= 420:
        ctx.line_to(x, 380 + rng.uniform(-6, 4))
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
        d.random_blob(ctx, x, y, r, rng, n=7, jitter=0.22, squash=0.8)
        d.set_color(ctx, "#d9d0c4", 0.9)
        ctx.fill()
        d.set_color(ctx, "#8e8478", 0.9)
        ctx.set_line_width(2)
        ctx.move_to(x - r * 0.6, y - r * 0.2)
        ctx.line_to(x - r * 0.1, y + r * 0.1)
        ctx.line_to(x + r * 0.2, y - r * 0.3)
        ctx.line_to(x + r * 0.6, y + r * 0.15)
        ctx.stroke()

    _dirt_over_checks(ctx, rng, 23, patch)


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
    d.set_color(ctx, d.darker(coat, 0.15))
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


# Standing, the bottle's frame is no larger than the bottle (drawn from x 55 to 125 and y 8 to
# 162 of the tipped frame): the frame is the box a child takes it by.
OIL_STANDING_SIZE = (84, 164)


@image("phase2tooloil.png", OIL_STANDING_SIZE, ["Horse_Zoom"],
       "golden hoof-oil bottle with a green dropper cap, standing",
       "84 x 164, the bottle filling it: its box is the pick area (the tipped bottle in use has "
       "a 180 x 180 frame)")
def tool_oil(ctx, w, h):
    ctx.translate(-48, -4)
    _oil_bottle(ctx, *OIL_SIZE, 0.0)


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


def generate(out_dir):
    return registry.generate(__name__, out_dir)


def contact_sheets(pack_dir, sheet_dir):
    sheet_hoof(pack_dir, sheet_dir)
