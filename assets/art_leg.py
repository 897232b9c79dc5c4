"""Images of the leg close-up (hair removal): the legs, their hair and foam, the zoomed scene;
and its contact sheet.

Each make_* function, registered with @images, draws one or a few images and returns their
manifest entries; sizes follow the stage geometry of the scenes that use them, and where a size
is chosen for a reason, its entry's note says why.
"""
import math
import random

import draw as d
import layout
import registry
from registry import images
from _kit_common import (FOAM_BLUE, HAIR, OUT, WIDE_NOTE, X1, _box_at, _child, _size,
    heap_path, new_wide_image, save, shelf_bottles, tiles)


# ---------------------------------------------------------------------------------------------
# leg hair removal: close-up of the legs in the tub
# ---------------------------------------------------------------------------------------------
# Foam dab positions of the close-up, index 1..150 (the leg art is drawn around them).
HAIR_FORM = layout.points("Hair_Remove", "foam_dabs")

# The two legs as tapered limbs in design coordinates: (start, end, start radius, end radius).
# Both lie inside the field of foam dabs: the near leg runs up the diagonal band of dabs to the
# ankle under the last dabs (x 690 .. 740, y 370 .. 460); the far leg lies along the lower band
# (y 190 .. 260), which stops at x 545, so its foot stands up there.
NEAR_LEG = ((200, 275), (710, 418), 82, 52)
FAR_LEG = ((185, 216), (515, 220), 50, 42)
NEAR_FOOT = (745, 445)
FAR_FOOT = (545, 236)

# The far leg's hair picture is centred at (487.04, 207.29); it is as large as the hairy part of
# that leg, its shin from x 402 to the foot, and no taller than the leg.
FAR_HAIR_SIZE = (170, 110)
FAR_HAIR_START = (402 - 185) / (515 - 185.0)   # where the shin begins along the far limb


def limb(ctx, leg):
    """A tapered limb with round ends as one closed polygon (works in flipped canvases too)."""
    (x0, y0), (x1, y1), r0, r1 = leg
    a = math.atan2(y1 - y0, x1 - x0)
    pts = []
    for i in range(25):                     # the far end: from one side round the tip
        t = a - math.pi / 2 + math.pi * i / 24
        pts.append((x1 + r1 * math.cos(t), y1 + r1 * math.sin(t)))
    for i in range(25):                     # the near end, round the back
        t = a + math.pi / 2 + math.pi * i / 24
        pts.append((x0 + r0 * math.cos(t), y0 + r0 * math.sin(t)))
    ctx.new_path()
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def foot(ctx, x, y, angle, size):
    """A foot standing up from the ankle at (x, y), turned by angle (design space, y up)."""
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    d.ellipse(ctx, 0, size * 0.55, size * 0.42, size * 0.75)
    ctx.restore()


def leg_image(leg, foot_at, foot_angle, cx, cy_, w, h):
    s, ctx = d.design_canvas(cx, cy_, w, h)
    (x0, y0), (x1, y1), r0, r1 = leg
    foot(ctx, x1, y1, foot_angle, r1 * 1.6)
    d.fill_flat(ctx, d.SKIN, OUT)
    limb(ctx, leg)
    d.fill_flat(ctx, d.SKIN, OUT)
    # a soft shade along the lower edge of the limb
    ctx.save()
    limb(ctx, leg)
    ctx.clip()
    ctx.move_to(x0, y0 - r0 * 0.75)
    ctx.line_to(x1, y1 - r1 * 0.75)
    ctx.set_line_width(r1 * 0.6)
    d.set_color(ctx, d.SKIN_SHADE)
    ctx.stroke()
    ctx.restore()
    # toes on top of the foot
    ctx.save()
    ctx.translate(x1, y1)
    ctx.rotate(foot_angle)
    for k in range(5):
        tx = -r1 * 0.5 + k * r1 * 0.25
        d.circle(ctx, tx, r1 * 1.6 * 1.28 - abs(k - 1) * 3, r1 * 0.16)
        d.fill_flat(ctx, d.SKIN, OUT, width=2)
    ctx.restore()
    # foam where the leg leaves the bath water, so the limb starts in the tub
    d.foam(ctx, x0 - r0 * 0.2, y0, r0 * 1.15, r0 * 1.1, seed=int(x0), count=12)
    return s


def hair_image(leg, cx, cy_, w, h, seed, density, start=0.05):
    """Short dark hair strokes over the hairy part of a leg (from `start` along it to the ankle),
    kept on the limb."""
    s, ctx = d.design_canvas(cx, cy_, w, h)
    (x0, y0), (x1, y1), r0, r1 = leg
    rnd = random.Random(seed)
    limb(ctx, leg)
    ctx.clip()
    d.set_color(ctx, "#6b4424")
    ctx.set_line_width(2.2)
    for _ in range(density):
        t = rnd.uniform(start, 0.95)
        r = r0 + (r1 - r0) * t
        off = rnd.uniform(-0.85, 0.85) * r
        a = math.atan2(y1 - y0, x1 - x0)
        px = x0 + (x1 - x0) * t - math.sin(a) * off
        py = y0 + (y1 - y0) * t + math.cos(a) * off
        da = a + math.pi / 2 + rnd.uniform(-0.6, 0.6)
        ctx.move_to(px, py)
        ctx.curve_to(px + 4 * math.cos(da), py + 4 * math.sin(da), px + 8 * math.cos(da + 0.4),
                     py + 8 * math.sin(da + 0.4), px + 10 * math.cos(da + 0.5), py + 10 * math.sin(da + 0.5))
    ctx.stroke()
    return s


@images
def make_legs(out_dir):
    entries = []
    s = leg_image(NEAR_LEG, NEAR_FOOT, -0.35, 453.1, 319.11, 690, 460)
    entries.append(save(s, out_dir, "phase1leg1.png", "the prince's near leg rising out of the tub, foot up",
                        [HAIR], "690 x 460 at (453.1, 319.11): the limb runs under foam dabs of the near leg"))
    s = leg_image(FAR_LEG, FAR_FOOT, -0.2, 526.98, 161.37, 760, 300)
    entries.append(save(s, out_dir, "phase1leg2.png", "the prince's far leg lying in the tub", [HAIR],
                        "760 x 300 at (526.98, 161.37): the limb runs under the far-leg foam dabs"))
    s = hair_image(NEAR_LEG, 447.11, 332.09, 660, 330, 5, 260)
    entries.append(save(s, out_dir, "phase1leghair1.png", "hair strokes over the near leg; fades when shaved",
                        [HAIR], "660 x 330 at (447.11, 332.09): its box is the 'on the legs' area, both legs"))
    s = hair_image(FAR_LEG, 487.04, 207.29, FAR_HAIR_SIZE[0], FAR_HAIR_SIZE[1], 6, 70,
                   start=FAR_HAIR_START)
    entries.append(save(s, out_dir, "phase1leghair2.png", "hair strokes over the far leg; fades when shaved",
                        [HAIR], "%d x %d at (487.04, 207.29): over the far leg's shin, the razor's area for "
                        "that leg" % FAR_HAIR_SIZE))
    for i in (1, 2):
        s, ctx = d.new_image(44, 40)
        d.foam(ctx, 22, 21, 18, 15, seed=20 + i, count=5 + i)
        entries.append(save(s, out_dir, "Hair_form%d.png" % i, "a small dab of white hair-removal foam",
                            [HAIR], "44 x 40: the 150 dabs overlap into one layer of foam on the legs"))
    return entries


# The cream brush stands in the jar at (w/2 + 40, h/2 + 40); its picture (150 x 150, drawn from
# x 14 to 142 and y 7 to 101) then reaches 108 right of and above the jar's centre, so the jar's
# picture is 224 x 224 and the whole brush stands inside its box, the pick area of the brush.
# The bristles reach the jar's mouth 31 above its centre.
JAR_SIZE = 224


@images
def make_cream_jar(out_dir):
    w = h = JAR_SIZE
    s, ctx = d.new_image(w, h)
    mouth = h / 2 - 20
    body = lambda c: d.rounded_rect(c, 14, mouth, w - 28, h - 8 - mouth, 28)  # noqa: E731
    d.drop_shadow(ctx, body)
    body(ctx)
    d.fill_shaded(ctx, "#ffc2dc", "#f7a8cb", d.darker(d.ROSE_PINK, 0.4))
    d.ellipse(ctx, w / 2, mouth + 2, w / 2 - 14, 22)
    d.fill_flat(ctx, d.WHITE, outline=d.darker(d.ROSE_PINK, 0.4))
    # The foam heaped high over the mouth, so that the jar's pick box is mostly picture: a
    # child tapping the foam or the brush in it takes the brush.
    heap_path(ctx, w, mouth)
    d.fill_shaded(ctx, d.WHITE, FOAM_BLUE, d.darker(FOAM_BLUE, 0.35))
    d.foam(ctx, w / 2 - 20, mouth - 30, 60, 22, seed=9, count=8)
    d.rounded_rect(ctx, 46, mouth + 44, w - 92, 56, 16)
    d.fill_flat(ctx, d.WHITE, outline=d.darker(d.ROSE_PINK, 0.4), width=2)
    d.heart(ctx, w / 2, mouth + 72, 30)
    d.fill_flat(ctx, d.ROSE_PINK, outline="none")
    return [save(s, out_dir, "phase1toolcream.png", "pink jar of white foam cream", [HAIR, "Prince_Salon"],
                 "224 x 224: its box is the pick area, and the brush standing in it at "
                 "(w/2 + 40, h/2 + 40) lies inside that box")]


@images
def make_zoom_scene(out_dir):
    s, ctx = new_wide_image()
    tiles(ctx, -192, 0, X1 + 13, 768, 96, "#d6f1fb", "#b3dff0")
    d.ellipse(ctx, 860, 160, 110, 80)
    d.set_color(ctx, d.WHITE, 0.35)
    ctx.fill()
    shelf_bottles(ctx, 90, 150)
    # the bench runs along the wall out of the picture on the right
    d.rounded_rect(ctx, 760, 560, X1 + 30 - 760, 208, 20)
    d.fill_shaded(ctx, "#e7b98a", "#d6a676", OUT)
    # a rubber duck and a soap bar on the bench
    d.ellipse(ctx, 960, 530, 40, 28)
    d.fill_shaded(ctx, d.GOLD, d.GOLD_SHADE, d.darker(d.GOLD_SHADE, 0.4))
    d.circle(ctx, 935, 496, 20)
    d.fill_shaded(ctx, d.GOLD, d.GOLD_SHADE, d.darker(d.GOLD_SHADE, 0.4))
    ctx.move_to(916, 494)
    ctx.line_to(898, 500)
    ctx.line_to(916, 504)
    ctx.close_path()
    d.fill_flat(ctx, "#ff9a3c", outline=d.darker("#ff9a3c", 0.4), width=2)
    d.circle(ctx, 930, 490, 3)
    d.set_color(ctx, OUT)
    ctx.fill()
    d.rounded_rect(ctx, 800, 528, 80, 34, 12)
    d.fill_shaded(ctx, d.ROSE_PINK, "#f2609a")
    for x, y, r in ((820, 520, 8), (846, 514, 10), (866, 522, 6)):
        d.bubble(ctx, x, y, r)
    e1 = save(s, out_dir, "phase1zoombackground.png", "close-up of the bathroom's tiled wall and a wooden bench",
              [HAIR], WIDE_NOTE)
    # The tub runs out of the picture on the left, also on wide screens (whose left edge is at
    # design x -171): the images reach L = 180 further left than the tub's old 420 x 300 frame,
    # and as far to the right (transparent there), so that their centre stays at (199.52, 149.39).
    L = 180
    w, h = 420 + 2 * L, 300

    def row(y):  # pixel row of design height y in the tub images (centre at 149.39)
        return h / 2.0 + 149.39 - y

    # back of the tub: the far rim and the water surface, behind the legs; a long tub whose
    # right end stays where it was
    s, ctx = d.new_image(w, h)
    ctx.translate(L, 0)
    d.ellipse(ctx, 200 - L, row(228), 206 + L, 66)
    d.fill_flat(ctx, "#ffe3f0", outline=d.darker(d.ROSE_PINK, 0.4))
    d.ellipse(ctx, 200 - L, row(222), 188 + L, 52)
    d.fill_flat(ctx, d.WATER, outline=d.darker(d.WATER, 0.3))
    ctx.rectangle(-L - 2, row(222), 420 + L + 4, h)
    d.set_color(ctx, d.WATER)
    ctx.fill()
    for x, y in ((-110, 225), (80, 230), (300, 215), (190, 240)):
        d.ellipse(ctx, x, row(y), 30, 6)
        d.set_color(ctx, d.WHITE, 0.5)
        ctx.fill()
    e2 = save(s, out_dir, "phase1zoomtubback.png", "inside of the pink tub with water, behind the legs",
              [HAIR], "780 x 300 at (199.52, 149.39): the tub in the lower-left corner, running out "
              "of the picture on the left also on wide screens; transparent right of x 410")
    s, ctx = d.new_image(w, h)
    ctx.translate(L, 0)
    ctx.move_to(-L - 4, row(182))
    ctx.curve_to(120, row(194), 300, row(192), 424, row(172))
    ctx.line_to(424, h + 4)
    ctx.line_to(-L - 4, h + 4)
    ctx.close_path()
    d.fill_shaded(ctx, "#ffe3f0", "#f7c6dd", d.darker(d.ROSE_PINK, 0.4), shade_side=0.45)
    d.rounded_rect(ctx, 40 - L, row(120), 330 + L, 14, 7)
    d.fill_flat(ctx, d.ROSE_PINK, outline=d.darker(d.ROSE_PINK, 0.4), width=2)
    for x, y, r in ((-120, 146, 16), (-40, 138, 12), (60, 150, 20), (120, 140, 14), (270, 150, 18),
                    (340, 136, 12)):
        d.bubble(ctx, x, row(y), r)
    for x in range(20 - 3 * 70, 420, 70):
        d.foam(ctx, x, row(186), 40, 14, seed=x, count=5)
    e3 = save(s, out_dir, "phase1zoomtubfront.png", "front wall of the tub with foam on the rim, over the legs",
              [HAIR], "same 780 x 300 frame as the back; the wall stays below y 196 so the foam dabs above "
              "stay visible")
    return [e1, e2, e3]


def sheet_hair(pack, out):
    sh = d.Sheet(pack, "Hair_Remove: dabs fully creamed; razor slid in; brush held at (640, 470); "
                       "blue: dab boxes, working areas, legs area")
    sh.place("phase1zoombackground.png", 512, 384)
    sh.place("phase1zoomtubback.png", 199.52, 149.39)
    sh.place("phase1leg2.png", 526.98, 161.37)
    hair2 = sh.place("phase1leghair2.png", 487.04, 207.29)
    sh.place("phase1leg1.png", 453.1, 319.11)
    hair1 = sh.place("phase1leghair1.png", 447.11, 332.09)
    for i, (x, y) in enumerate(HAIR_FORM, start=1):
        sh.place("Hair_form1.png" if i % 2 else "Hair_form2.png", x, y)
    for i, (x, y) in enumerate(HAIR_FORM, start=1):
        sh.rect(*_box_at(sh, "Hair_form1.png" if i % 2 else "Hair_form2.png", x, y), label="", color="blue")
    sh.place("phase1zoomtubfront.png", 199.52, 149.39)
    jar = sh.place("phase1toolcream.png", 922.34, 320.95)
    w, h = _size(sh, "phase1toolcream.png")
    _child(sh, jar, "phase1toolcreambrush.png", w / 2 + 40, h / 2 + 40)
    razor = sh.place("phase1toolrazor.png", 950.86, 215.95, anchor=(0.75, 0.4))
    tx, ty = 640, 470
    sh.place("phase1toolcreambrush.png", tx, ty, anchor=(0.8, 0.8))
    sh.point(tx, ty, "touch")
    sh.rect(*_box_at(sh, "brush.png", tx - 90, ty - 50, scale=0.7), label="Brush_Dumy (cream)", color="blue")
    rx, ry = 330, 150
    sh.place("phase1toolrazor.png", rx, ry, anchor=(0.75, 0.4))
    sh.point(rx, ry, "touch")
    sh.rect(*_box_at(sh, "brush.png", rx - 130, ry + 70, scale=0.7), label="Brush_Dumy (razor)", color="blue")
    nxt = sh.place("Next_View.png", 978.73, 716.45)
    sh.rect(*hair1, label="Leg_Hair_Area / Leg_Hair_Front", color="blue")
    sh.rect(*hair2, label="Leg_Hair_Back", color="blue")
    sh.rect(*jar, label="Cream_Jar")
    sh.rect(*razor, label="Razor_Tool")
    sh.rect(*nxt, label="Next_Button (revealed)")
    sh.save(out, "Hair_Remove.png")


def generate(out_dir):
    return registry.generate(__name__, out_dir)


def contact_sheets(pack_dir, sheet_dir):
    sheet_hair(pack_dir, sheet_dir)
