"""Images of the prince's salon: brushes, razor, mask bowl, towel, cucumber, shampoo and
comb; and its contact sheets.

Each make_* function, registered with @images, draws one or a few images and returns their
manifest entries; sizes follow the stage geometry of the scenes that use them, and where a size
is chosen for a reason, its entry's note says why.
"""
import math

import draw as d
import layout
import registry
from registry import images
from _kit_common import (FOAM_BLUE, HAIR, SALON, _box_at, _child, _size, _skeleton,
    heap_path, save)


CUCUMBER = "#8fd36a"


# ---------------------------------------------------------------------------------------------
# salon and close-up tools
# ---------------------------------------------------------------------------------------------
def brush_tool(ctx, handle_from, head_at, head_color, bristle_color, handle_color):
    """A brush whose handle runs from handle_from to the bristle head at head_at (cairo pixels)."""
    hx, hy = handle_from
    bx, by = head_at
    a = math.atan2(by - hy, bx - hx)
    ctx.move_to(hx, hy)
    ctx.line_to(bx - 26 * math.cos(a), by - 26 * math.sin(a))
    ctx.set_line_width(18)
    d.set_color(ctx, d.darker(handle_color, 0.45))
    ctx.stroke()
    ctx.move_to(hx, hy)
    ctx.line_to(bx - 26 * math.cos(a), by - 26 * math.sin(a))
    ctx.set_line_width(12)
    d.set_color(ctx, handle_color)
    ctx.stroke()
    ctx.save()
    ctx.translate(bx, by)
    ctx.rotate(a)
    d.rounded_rect(ctx, -30, -13, 18, 26, 4)
    d.fill_flat(ctx, "#c9ced6", outline="#7a808a", width=2)
    ctx.move_to(-13, -13)
    ctx.curve_to(8, -16, 22, -6, 24, 0)
    ctx.curve_to(22, 6, 8, 16, -13, 13)
    ctx.close_path()
    d.fill_flat(ctx, bristle_color, outline=d.darker(head_color, 0.4))
    ctx.restore()


@images
def make_brushes(out_dir):
    entries = []
    s, ctx = d.new_image(150, 150)
    # the finger holds (0.8, 0.8) = pixel (120, 30); the working point is 90 left, 50 down: (30, 80)
    brush_tool(ctx, (134, 16), (36, 84), d.WHITE, d.WHITE, d.ROYAL_BLUE)
    d.foam(ctx, 30, 90, 16, 10, seed=3, count=5)
    entries.append(save(s, out_dir, "phase1toolcreambrush.png", "blue brush with white foam on its bristles",
                        [HAIR, SALON], "150 x 150: bristles at the lower left, where both scenes put the working area"))
    s, ctx = d.new_image(150, 160)
    # held at (0.7, 0.5) = pixel (105, 80); the working point is 75 left, 70 down: (30, 150)
    brush_tool(ctx, (140, 22), (38, 138), "#9edc7a", "#9edc7a", d.ROSE_PINK)
    entries.append(save(s, out_dir, "phase1toolmaskbrush.png", "pink brush dipped in green face mask", [SALON],
                        "150 x 160: bristles at the lower left, over the working area"))
    return entries


@images
def make_razor(out_dir):
    s, ctx = d.new_image(200, 170)
    # held at (0.75, 0.4) = pixel (150, 102); the blade (working point 130 left, 70 up) at (20, 32).
    # A chunky razor that fills its frame from corner to corner, so that its pick box is mostly
    # razor: a fat handle with a rubber grip to the lower right, a broad head across the axis at
    # the upper left with the blade along its far edge.
    gx, gy = 192, 160          # the end of the handle
    hx, hy = 36, 62            # the middle of the head
    a = math.atan2(hy - gy, hx - gx)
    length = math.hypot(hx - gx, hy - gy)
    ctx.save()
    ctx.translate(gx, gy)
    ctx.rotate(a)
    d.rounded_rect(ctx, -14, -48, length - 10, 96, 44)
    d.fill_shaded(ctx, d.ROYAL_BLUE, d.darker(d.ROYAL_BLUE, 0.25), d.darker(d.ROYAL_BLUE, 0.5))
    d.rounded_rect(ctx, 8, -34, 76, 68, 28)
    d.fill_flat(ctx, "#2c4fa8", outline=d.darker(d.ROYAL_BLUE, 0.5), width=2)
    for x in (22, 38, 54, 70):
        d.rounded_rect(ctx, x, -24, 6, 48, 3)
        d.fill_flat(ctx, "#5a86e8", outline="none")
    d.circle(ctx, 104, 0, 8)
    d.fill_flat(ctx, d.WHITE, outline="none", alpha=0.7)
    ctx.restore()
    ctx.save()
    ctx.translate(hx, hy)
    ctx.rotate(a + math.pi / 2)
    d.rounded_rect(ctx, -50, -32, 100, 70, 16)
    d.fill_shaded(ctx, "#e4e8ee", "#c9ced6", "#6a707a")
    d.rounded_rect(ctx, -48, -30, 96, 16, 6)
    d.fill_flat(ctx, d.WHITE, outline="#6a707a", width=2)
    for x in range(-36, 40, 18):
        ctx.move_to(x, -6)
        ctx.line_to(x, 26)
    ctx.set_line_width(3)
    d.set_color(ctx, "#a9b0ba")
    ctx.stroke()
    ctx.restore()
    return [save(s, out_dir, "phase1toolrazor.png", "chunky blue razor filling its frame, blade at the upper left",
                 [HAIR, SALON],
                 "200 x 170, anchor (0.75, 0.4): the blade sits where the working area goes, 130 left and 70 up; "
                 "the razor fills the frame, so its pick box is mostly razor")]


@images
def make_mask_bowl(out_dir):
    # The mask brush stands in the bowl at (w/2 + 40, h/2 + 40); its picture (150 x 160, drawn
    # from x 19 to 148 and y 13 to 158) then reaches 113 right of and 107 above the bowl's centre,
    # so the bowl's picture is 230 x 218 and the whole brush stands inside its pick box, its
    # bristles in the mask at the bowl's mouth (18 below the centre).
    w, h = 230, 218
    s, ctx = d.new_image(w, h)
    mouth = h / 2 + 18
    d.drop_shadow(ctx, lambda c: d.ellipse(c, w / 2, mouth + 40, 104, 52))
    ctx.move_to(8, mouth)
    ctx.curve_to(10, h + 4, w - 10, h + 4, w - 8, mouth)
    ctx.close_path()
    d.fill_shaded(ctx, d.WHITE, FOAM_BLUE, d.darker(d.LILAC, 0.45))
    d.ellipse(ctx, w / 2, mouth, w / 2 - 8, 24)
    d.fill_flat(ctx, "#9edc7a", outline=d.darker(d.LILAC, 0.45))
    # The mask heaped high in the bowl, so that the bowl's pick box is mostly picture: a child
    # tapping the heap or the brush in it takes the brush.
    heap_path(ctx, w, mouth)
    d.fill_shaded(ctx, "#9edc7a", "#86c765", d.darker("#9edc7a", 0.4))
    for x, y in ((w / 2 - 30, mouth - 24), (w / 2 + 36, mouth - 14), (w / 2 - 64, mouth - 6),
                 (w / 2 - 6, 56), (w / 2 + 58, mouth - 44)):
        d.circle(ctx, x, y, 6)
        d.fill_flat(ctx, "#c3ed9f", outline="none")
    d.heart(ctx, w / 2, mouth + 50, 26)
    d.fill_flat(ctx, d.LILAC, outline="none")
    return [save(s, out_dir, "phase1toolmask.png", "white bowl heaped with green face mask", [SALON],
                 "230 x 218: its box is the pick area of the mask brush, and the brush standing in it "
                 "at (w/2 + 40, h/2 + 40) lies inside that box")]


@images
def make_towel(out_dir):
    s, ctx = d.new_image(170, 130)
    d.drop_shadow(ctx, lambda c: d.rounded_rect(c, 8, 10, 152, 108, 18))
    d.rounded_rect(ctx, 8, 10, 152, 108, 18)
    d.fill_shaded(ctx, d.ROSE_PINK, "#f2609a")
    d.rounded_rect(ctx, 8, 48, 152, 30, 10)
    d.fill_flat(ctx, "#ffb3d0", outline=d.darker(d.ROSE_PINK, 0.35), width=2)
    ctx.set_line_width(3)
    d.set_color(ctx, d.WHITE)
    for y in (90, 100):
        ctx.move_to(16, y)
        ctx.line_to(152, y)
    ctx.stroke()
    return [save(s, out_dir, "phase1tooltowel.png", "folded pink towel with white stripes", [SALON],
                 "170 x 130: the face towel and the hair towel; wide enough to wipe a few foam patches at once")]


def cucumber_slice(ctx, cx, cy_, r):
    d.circle(ctx, cx, cy_, r)
    d.fill_flat(ctx, "#3f9a2e", outline="#2d6e21")
    d.circle(ctx, cx, cy_, r * 0.82)
    d.fill_flat(ctx, "#d9f5b0", outline="none")
    d.circle(ctx, cx, cy_, r * 0.6)
    d.set_color(ctx, CUCUMBER)
    ctx.fill()
    for k in range(6):
        a = k * math.pi / 3
        d.ellipse(ctx, cx + r * 0.32 * math.cos(a), cy_ + r * 0.32 * math.sin(a), r * 0.07, r * 0.12)
        d.set_color(ctx, "#f4fbe6")
        ctx.fill()


@images
def make_cucumber(out_dir):
    entries = []
    s, ctx = d.new_image(200, 130)
    d.drop_shadow(ctx, lambda c: d.ellipse(c, 100, 72, 94, 50))
    d.ellipse(ctx, 100, 72, 94, 50)
    d.fill_shaded(ctx, d.WHITE, FOAM_BLUE, d.darker(d.SKY, 0.45))
    d.ellipse(ctx, 100, 70, 70, 34)
    d.set_color(ctx, FOAM_BLUE)
    ctx.fill()
    entries.append(save(s, out_dir, "phase1toolcucumber.png", "white plate for two cucumber slices", [SALON],
                        "200 x 130: the two slices lie at (w/2 -/+ 40, 90)"))
    s, ctx = d.new_image(70, 70)
    cucumber_slice(ctx, 35, 35, 31)
    entries.append(save(s, out_dir, "phase1cucumberthumb.png", "cucumber slice lying on the plate", [SALON]))
    s, ctx = d.new_image(80, 72)
    d.ellipse(ctx, 40, 36, 37, 33)
    ctx.save()
    ctx.clip()
    cucumber_slice(ctx, 40, 36, 37)
    ctx.restore()
    entries.append(save(s, out_dir, "phase1cucumberuse.png", "cucumber slice held over an eye; falls when rinsed",
                        [SALON], "80 x 72: about the size of an eye area"))
    return entries


def bottle(ctx, tilt, squeezed, centre=(95, 95)):
    ctx.save()
    ctx.translate(*centre)
    ctx.rotate(tilt)
    ctx.translate(-55, -95)
    w = 70 if squeezed else 78
    d.rounded_rect(ctx, 55 - w / 2, 50, w, 130, 24)
    d.fill_shaded(ctx, d.LILAC, d.darker(d.LILAC, 0.1))
    d.rounded_rect(ctx, 38, 20, 34, 34, 8)
    d.fill_flat(ctx, d.ROSE_PINK, outline=d.darker(d.ROSE_PINK, 0.4))
    ctx.move_to(48, 20)
    ctx.line_to(52, 4)
    ctx.line_to(60, 4)
    ctx.line_to(62, 20)
    ctx.close_path()
    d.fill_flat(ctx, d.ROSE_PINK, outline=d.darker(d.ROSE_PINK, 0.4))
    d.rounded_rect(ctx, 30, 90, 50, 50, 12)
    d.fill_flat(ctx, d.WHITE, outline=d.darker(d.LILAC, 0.4), width=2)
    for x, y, r in ((46, 108, 8), (62, 118, 10), (50, 126, 6)):
        d.bubble(ctx, x, y, r)
    if squeezed:
        d.foam(ctx, 56, 0, 14, 10, seed=12, count=4)
    ctx.restore()


@images
def make_shampoo(out_dir):
    # Standing, the bottle's frame is no wider than the bottle: the frame is its pick box.
    s, ctx = d.new_image(100, 190)
    bottle(ctx, 0.0, False, centre=(50, 95))
    e1 = save(s, out_dir, "phase1toolshampoo.png", "lilac shampoo bottle with a pink cap", [SALON],
              "100 x 190, the bottle (about 80 x 180) filling it: its box is the pick area")
    s, ctx = d.new_image(190, 190)
    bottle(ctx, -2.3, True)
    e2 = save(s, out_dir, "phase1toolshampoouse.png", "the shampoo bottle tipped, squeezing lather down-left",
              [SALON], "same 190 x 190 frame; the lather comes out where the lather area is (80 left, 100 down)")
    return [e1, e2]


@images
def make_comb(out_dir):
    s, ctx = d.new_image(200, 100)
    # held at (0.5, 0.85) = pixel (100, 15): the spine is at the top, teeth point down
    d.rounded_rect(ctx, 8, 6, 184, 30, 12)
    d.fill_shaded(ctx, d.GOLD, d.GOLD_SHADE, d.darker(d.GOLD_SHADE, 0.4))
    for i in range(17):
        x = 18 + i * 10
        d.rounded_rect(ctx, x, 30, 6, 64 - (6 if i % 2 else 0), 3)
        d.fill_flat(ctx, d.GOLD, outline=d.darker(d.GOLD_SHADE, 0.4), width=1.5)
    d.star(ctx, 100, 20, 9, 4)
    d.fill_flat(ctx, d.WHITE, outline="none")
    return [save(s, out_dir, "phase1toolcumb.png", "gold comb, teeth down", [SALON],
                 "200 x 100, anchor (0.5, 0.85): held by its spine, the teeth sweep the hair area")]


SALON_FOAM = layout.points("Prince_Salon", "foam")
SALON_HAIR = layout.points("Prince_Salon", "hair_bubbles")
EYES = layout.points("Prince_Salon", "eyes")
SALON_HIDDEN = ["Crown2", "Shoulder_Band_Left", "Shoulder_Band_Right", "Shoulder_Chain_Left",
                "Shoulder_Chain_Right", "Dirt_1", "Dirt_2", "Golden_Chain", "Dress"]


def sheet_salon(pack, out):
    sh = d.Sheet(pack, "Prince_Salon, face: foam, hair bubbles, mask and slices shown; blue: their hit areas")
    sh.place("phase1background.png", 512, 384)
    _skeleton(sh, "prince", 512, -16, 1, hide=SALON_HIDDEN,
              show=["Foam_%d" % k for k in range(1, 21)] + ["Hair_Bubble_%d" % k for k in range(1, 8)]
              + ["phase1cucumberuse", "phase1cucumberuse2"])
    sh.rect(*_box_at(sh, "dumy_hair.png", 493.03, 607.63), label="Dumy_Hair", color="blue")
    sh.rect(*_box_at(sh, "phase1mask.png", 510.01, 442.9), label="Fase_Mask", color="blue")
    for k, (x, y) in enumerate(SALON_FOAM, start=1):
        sh.rect(*_box_at(sh, "brush.png", x, y, scale=0.7), label=str(k), color="blue")
    for k, (x, y) in enumerate(SALON_HAIR, start=1):
        sh.rect(*_box_at(sh, "brush.png", x, y, scale=0.7), label="h%d" % k, color="blue")
    for k, (x, y) in enumerate(EYES, start=1):
        sh.rect(*_box_at(sh, "brush.png", x, y), label="Dumy_Eye%d" % k, color="blue")
    jar = sh.place("phase1toolcream.png", 882.34, 395.95)
    w, h = _size(sh, "phase1toolcream.png")
    _child(sh, jar, "phase1toolcreambrush.png", w / 2 + 40, h / 2 + 40)
    sh.rect(*jar, label="Cream_Jar")
    nxt = sh.place("Next_View.png", 978.73, 716.45)
    sh.rect(*nxt, label="Next_Button (after the comb)")
    # the cucumber hint taps eye 2 with the hand at (e2.x + 30, e2.y - 65)
    sh.place("Inidication_hand.png", EYES[1][0] + 30, EYES[1][1] - 65)
    sh.place("Inidication_hand.png", 958.73, 714.46, opacity=0.6)
    sh.save(out, "Prince_Salon_face.png")

    sh = d.Sheet(pack, "Prince_Salon, tools: each held at a sample touch (+) with its working area (blue); "
                       "right column: slide-in places")
    sh.place("phase1background.png", 512, 384)
    _skeleton(sh, "prince", 512, -16, 1, hide=SALON_HIDDEN + ["phase1cucumberuse", "phase1cucumberuse2"],
              show=["phase1mask"])
    sh.rect(*_box_at(sh, "dumy_hair.png", 493.03, 607.63), label="Dumy_Hair", color="blue")
    sh.rect(*_box_at(sh, "phase1mask.png", 510.01, 442.9), label="Fase_Mask", color="blue")
    # cream brush right of the middle (unflipped): working area at (x - 75, y - 70)
    x, y = 640, 400
    sh.place("phase1toolcreambrush.png", x, y, anchor=(0.5, 0.8))
    sh.point(x, y, "cream")
    sh.rect(*_box_at(sh, "brush.png", x - 75, y - 70, scale=0.7), label="cream", color="blue")
    # cream brush left of the middle (flipped): working area at (x + 75, y - 70)
    x, y = 340, 400
    sh.place("phase1toolcreambrush.png", x, y, anchor=(0.5, 0.8), flip_x=True)
    sh.point(x, y, "cream flipped")
    sh.rect(*_box_at(sh, "brush.png", x + 75, y - 70, scale=0.7), label="cream", color="blue")
    # razor: blade at (x - 130, y + 70)
    x, y = 660, 250
    sh.place("phase1toolrazor.png", x, y, anchor=(0.75, 0.4))
    sh.point(x, y, "razor")
    sh.rect(*_box_at(sh, "brush.png", x - 130, y + 70, scale=0.7), label="razor", color="blue")
    # mask brush: (x - 75, y - 70)
    x, y = 300, 560
    sh.place("phase1toolmaskbrush.png", x, y, anchor=(0.7, 0.5))
    sh.point(x, y, "mask")
    sh.rect(*_box_at(sh, "brush.png", x - 75, y - 70, scale=0.7), label="mask", color="blue")
    # shampoo in use: lather at (x - 80, y - 100)
    x, y = 600, 740
    sh.place("phase1toolshampoouse.png", x, y)
    sh.point(x, y, "shampoo")
    sh.rect(*_box_at(sh, "jug_Water_1.png", x - 80, y - 100), label="lather", color="blue")
    # jug: drawn at (x, y + 100), stream child, rinse areas
    x, y = 260, 520
    jug = sh.place("use_phase1tooljug.png", x, y + 100)
    _child(sh, jug, "jug_Water_1.png", 13, -62.28)
    sh.point(x, y, "jug touch")
    sh.rect(*_box_at(sh, "jug_Water_1.png", x - 80, y - 30), label="rinse hair", color="blue")
    sh.rect(*_box_at(sh, "brush.png", x - 100, y - 30, scale=0.7), label="rinse face", color="blue")
    # comb on the hair
    x, y = 520, 700
    comb = sh.place("phase1toolcumb.png", x, y, anchor=(0.5, 0.85))
    sh.rect(*comb, label="Comb_Tool")
    # slide-in places (right column)
    for name, px, py, anchor in (("phase1toolmask.png", 850, 395.95, (0.5, 0.5)),
                                 ("phase1tooltowel.png", 950.86, 415.95, (0.5, 0.5)),
                                 ("phase1toolcucumber.png", 900.86, 250, (0.5, 0.5)),
                                 ("phase1toolshampoo.png", 890, 560, (0.5, 0.5))):
        box = sh.place(name, px, py, anchor=anchor)
        sh.rect(*box, label=name.replace(".png", ""))
        if name == "phase1toolmask.png":
            w, h = _size(sh, name)
            _child(sh, box, "phase1toolmaskbrush.png", w / 2 + 40, h / 2 + 40)
        if name == "phase1toolcucumber.png":
            w, h = _size(sh, name)
            _child(sh, box, "phase1cucumberthumb.png", w / 2 - 40, 90)
            _child(sh, box, "phase1cucumberthumb.png", w / 2 + 40, 90)
    sh.place("phase1cucumberuse.png", 760, 120)
    sh.save(out, "Prince_Salon_tools.png")


def generate(out_dir):
    return registry.generate(__name__, out_dir)


def contact_sheets(pack_dir, sheet_dir):
    sheet_salon(pack_dir, sheet_dir)
