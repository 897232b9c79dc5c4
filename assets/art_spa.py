"""Images of the prince's spa (the bath): its background, the bee, the sponges and the jugs; and
its contact sheet.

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
from _kit_common import (FOAM_BLUE, LEAF, OUT, SALON, SPA, WIDE_NOTE, WIDE_W, X0, X1, _box_at,
    _child, _skeleton, cloud, hill, jug, new_wide_image, save, shelf_bottles, tiles)


def window(ctx, x, y, w, h):
    d.rounded_rect(ctx, x - 8, y - 8, w + 16, h + 16, 18)
    d.fill_shaded(ctx, d.WHITE, FOAM_BLUE, d.darker(d.WOOD, 0.3))
    d.rounded_rect(ctx, x, y, w, h, 12)
    d.set_color(ctx, d.SKY)
    ctx.fill()
    ctx.save()
    d.rounded_rect(ctx, x, y, w, h, 12)
    ctx.clip()
    hill(ctx, x + w, y + h * 0.75, 8, 30, 0.0, d.GRASS)
    cloud(ctx, x + w * 0.25, y + h * 0.3, 0.6)
    ctx.restore()
    d.set_color(ctx, d.WHITE)
    ctx.set_line_width(8)
    ctx.move_to(x + w / 2, y)
    ctx.line_to(x + w / 2, y + h)
    ctx.move_to(x, y + h / 2)
    ctx.line_to(x + w, y + h / 2)
    ctx.stroke()


@images
def make_bath_background(out_dir):
    s, ctx = new_wide_image()
    # wall, ledge and floor run through the side columns; the grids keep the stage's phase
    tiles(ctx, -192, 0, X1 + 21, 600, 64)
    d.rounded_rect(ctx, X0 - 10, 560, WIDE_W + 20, 24, 6)
    d.fill_shaded(ctx, d.WHITE, FOAM_BLUE, d.darker(FOAM_BLUE, 0.3))
    ctx.rectangle(X0, 584, WIDE_W, 184)
    d.set_color(ctx, "#e7b98a")
    ctx.fill()
    d.set_color(ctx, "#d6a676")
    ctx.set_line_width(3)
    for x in range(-128, X1 + 128, 128):
        ctx.move_to(x, 584)
        ctx.line_to(x - 90, 768)
    ctx.stroke()
    window(ctx, 70, 90, 200, 170)
    shelf_bottles(ctx, 760, 200)
    # The wall right of the prince stays bare tiles: the salon's tools wait there, and nothing
    # painted on it may look like one of them (a towel on a rail was taken for the towel).
    # plant in the corner
    d.rounded_rect(ctx, 900, 520, 70, 70, 12)
    d.fill_shaded(ctx, d.WOOD, d.darker(d.WOOD, 0.1), OUT)
    for a in (-2.4, -1.9, -1.5, -1.1, -0.7):
        ctx.move_to(935, 524)
        ctx.curve_to(935 + 60 * math.cos(a - 0.3), 524 + 60 * math.sin(a - 0.3),
                     935 + 90 * math.cos(a), 524 + 90 * math.sin(a), 935 + 90 * math.cos(a), 524 + 90 * math.sin(a))
        ctx.curve_to(935 + 60 * math.cos(a + 0.3), 524 + 60 * math.sin(a + 0.3), 935, 524, 935, 524)
        d.fill_shaded(ctx, LEAF, d.darker(LEAF, 0.1), d.darker(LEAF, 0.45))
    # bath mat where the prince stands
    d.ellipse(ctx, 512, 730, 220, 34)
    d.fill_shaded(ctx, d.LILAC, d.darker(d.LILAC, 0.1))
    return [save(s, out_dir, "phase1background.png", "bathroom: blue tiles, window, shelf with bottles, "
                 "plant, wooden floor, bath mat", [SPA, SALON], WIDE_NOTE)]


def bee_body(ctx, cx, cy_, rx, ry):
    d.ellipse(ctx, cx, cy_, rx, ry)
    d.fill_shaded(ctx, d.GOLD, d.GOLD_SHADE, "#5a3b12")
    ctx.save()
    d.ellipse(ctx, cx, cy_, rx, ry)
    ctx.clip()
    d.set_color(ctx, "#3b2a1a")
    for k in (-0.35, 0.15):
        ctx.rectangle(cx + k * rx * 2, cy_ - ry, rx * 0.3, ry * 2)
    ctx.fill()
    ctx.restore()


@images
def make_bee_parts(out_dir):
    s, ctx = d.new_image(72, 52)
    bee_body(ctx, 34, 28, 28, 20)
    d.circle(ctx, 56, 22, 4)
    d.fill_flat(ctx, d.WHITE, outline="#3b2a1a", width=2)
    d.circle(ctx, 57, 22, 1.8)
    d.set_color(ctx, "#3b2a1a")
    ctx.fill()
    ctx.move_to(6, 28)
    ctx.line_to(0, 28)
    ctx.set_line_width(3)
    ctx.stroke()
    entries = [save(s, out_dir, "Fly.png", "body of a swatted bee, without wings; falls and spins",
                    [SPA], "72 x 52: the size of the bee skeleton's body")]
    for i, (tilt) in enumerate((-0.4, 0.4), start=1):
        s, ctx = d.new_image(44, 32)
        ctx.save()
        ctx.translate(22, 16)
        ctx.rotate(tilt)
        d.ellipse(ctx, 0, 0, 19, 11)
        ctx.restore()
        d.fill_flat(ctx, "#e8f7ff", outline="#8ab6d0", alpha=0.95)
        entries.append(save(s, out_dir, "wing%d.png" % i, "a bee's wing, pale blue, falls away when swatted", [SPA]))
    return entries


def sponge_shape(ctx, w, h, color, holes_seed):
    d.drop_shadow(ctx, lambda c: d.rounded_rect(c, 6, 8, w - 14, h - 16, 22))
    d.rounded_rect(ctx, 6, 8, w - 14, h - 16, 22)
    d.fill_shaded(ctx, color, d.darker(color, 0.12), d.darker(color, 0.45))
    rnd = random.Random(holes_seed)
    for _ in range(9):
        d.ellipse(ctx, rnd.uniform(22, w - 26), rnd.uniform(22, h - 24), rnd.uniform(4, 8), rnd.uniform(3, 6))
        d.set_color(ctx, d.darker(color, 0.2))
        ctx.fill()


@images
def make_sponges(out_dir):
    s, ctx = d.new_image(150, 110)
    sponge_shape(ctx, 150, 110, "#ffe066", 1)
    d.foam(ctx, 60, 20, 40, 12, seed=2, count=6)
    e1 = save(s, out_dir, "phase1toolsponge.png", "yellow bath sponge with a little foam on top", [SPA],
              "150 x 110: dragged over the tub rectangle (490 x 120) it covers a few bubble areas at once")
    s, ctx = d.new_image(130, 100)
    sponge_shape(ctx, 130, 100, "#7fd6ff", 6)
    e2 = save(s, out_dir, "phase2toolsponge.png", "blue sponge; also the invisible area under the jug's stream",
              [SPA, "Horse_Clining"], "130 x 100: under the spa jug's stream it spans two or three bubble areas")
    return [e1, e2]


@images
def make_jugs(out_dir):
    s, ctx = d.new_image(180, 170)
    jug(ctx)
    e1 = save(s, out_dir, "phase1tooljug.png", "blue water jug with a heart, spout to the left", [SPA, SALON],
              "180 x 170: the stream hangs from (13, -62) of its lower-left corner, as the scenes place it")
    s, ctx = d.new_image(180, 170)
    jug(ctx, -1.1, 0.85)
    e2 = save(s, out_dir, "use_phase1tooljug.png", "the blue jug tipped to pour from its lower-left spout",
              [SPA, SALON], "same 180 x 170 frame as the upright jug")
    entries = [e1, e2]
    # The water leaves the spout at the top as a narrow stream that fans out into a curtain as
    # wide as the frame, with a crest of splashing water where it widens (row 70). Each scene's
    # working area under the stream lies on it: the salon's eye and mask area on the crest, the
    # 130-wide rinse areas of the spa and the wash on the curtain below it.
    crest = 70
    for f in range(1, 4):
        w, h = 130, 170
        s, ctx = d.new_image(w, h)
        wob = (f - 2) * 3
        ctx.move_to(52, 0)
        ctx.curve_to(50 + wob, 20, 20, 46, 6, crest)
        ctx.curve_to(4, 110, 8 - wob, 140, 10, 162)
        for x in range(10, 121, 22):
            ctx.curve_to(x + 6, 170 - (x // 22 + f) % 2 * 8, x + 16, 166, x + 22, 160 + (x // 22 + f) % 2 * 6)
        ctx.curve_to(122 + wob, 140, 126, 110, 124, crest)
        ctx.curve_to(110, 46, 80 - wob, 20, 78, 0)
        ctx.close_path()
        d.fill_flat(ctx, d.WATER, outline=d.darker(d.WATER, 0.25), width=2, alpha=0.7)
        d.set_color(ctx, d.WHITE, 0.75)
        ctx.set_line_width(4)
        for x0, x1 in ((60, 30), (66, 64), (72, 100)):
            ctx.move_to(x0, 6)
            ctx.curve_to(x0 + wob, 40, x1 - wob, 90, x1 + wob, 150)
        ctx.stroke()
        rnd = random.Random(f)
        for k in range(9):
            d.ellipse(ctx, 12 + k * 13.5, crest + rnd.uniform(-4, 4), rnd.uniform(9, 13), rnd.uniform(5, 8))
            d.set_color(ctx, d.WHITE, 0.9)
            ctx.fill()
        for _ in range(14):
            d.circle(ctx, rnd.uniform(6, 124), crest - rnd.uniform(6, 26), rnd.uniform(2.5, 5))
            d.set_color(ctx, d.WATER if rnd.random() < 0.5 else d.WHITE, 0.9)
            ctx.fill()
        entries.append(save(s, out_dir, "jug_Water_%d.png" % f, "water fanning out from the jug into a curtain, frame %d of 3" % f,
                            [SPA, SALON, "Horse_Clining"],
                            "130 x 170, as wide as the rinse areas under it, the crest 70 down over the salon's "
                            "eye and mask area; in the salon frame 1 is also the invisible lather and rinse area"))
    return entries


SPA_BUBBLES = layout.points("Prince_Spa", "bubbles")


def sheet_spa(pack, out):
    sh = d.Sheet(pack, "Prince_Spa, bees: prince at (512, -16), bees at their start, next button pulsing")
    sh.place("phase1background.png", 512, 384)
    nxt = sh.place("Next_View.png", 978.73, 716.45)
    _skeleton(sh, "prince", 512, -16, 1, hide=["Crown2", "phase1cucumberuse", "phase1cucumberuse2",
                                               "phase1mask"] + ["Hair_Bubble_%d" % i for i in range(1, 8)]
              + ["Foam_%d" % i for i in range(1, 21)])
    for x, y, rot, lab in ((738.63, 144.89, -80, "Bee_2"), (696.7, 618.12, -80, "Bee_3"),
                           (374.23, 181.33, 0, "Bee_1 (after its entry)")):
        _skeleton(sh, "Bee", x, y, 1, rotation=rot, label=lab + " box")
    for x, y in ((400, 300),):
        for name, bx, by, w, h in (("Bee_1 probe", x - 25, y - 5, 40, 25),):
            sh.rect(bx, by, w, h, label=name, color="blue")
    sh.place("Fly.png", 560, 520)
    sh.place("wing1.png", 540, 540)
    sh.place("wing2.png", 580, 540)
    sh.rect(*nxt, label="Next_Button")
    sh.save(out, "Prince_Spa_bees.png")

    sh = d.Sheet(pack, "Prince_Spa, bath: foam shown; bubble areas (blue), tub rectangle, sponge home, "
                       "jug held at (470, 640) pouring")
    sh.place("phase1background.png", 512, 384)
    _skeleton(sh, "Bath_character", 492, 84, 1, hide=["Shadow_Tub1"],
              show=["Sponge_bubble_%d" % k for k in range(1, 12)])
    for k, (x, y) in enumerate(SPA_BUBBLES, start=1):
        sh.rect(*_box_at(sh, "brush.png", x, y), label=str(k), color="blue")
    sh.rect(237.95, 390, 490, 120, label="tub rectangle 490 x 120", color="blue")
    sponge = sh.place("phase1toolsponge.png", 665.25, 585.17)
    sh.rect(*sponge, label="Sponge_Tool (home)")
    jug_home = _box_at(sh, "phase1tooljug.png", 880, 448.01)
    sh.place("phase1tooljug.png", 880, 448.01, opacity=0.5)
    sh.rect(*jug_home, label="Jug_Tool (slid in)")
    jx, jy = 470, 640
    jug = sh.place("use_phase1tooljug.png", jx, jy)
    _child(sh, jug, "jug_Water_1.png", 13, -62.28)
    sh.rect(*_box_at(sh, "phase2toolsponge.png", jx - 80, jy - 170), label="Jug_Water_Dumy", color="blue")
    sh.place("Inidication_hand.png", 289.87, 390)
    sh.point(289.87, 390, "hand path start")
    sh.point(779.87, 320, "hand path end")
    sh.save(out, "Prince_Spa_bath.png")


def generate(out_dir):
    return registry.generate(__name__, out_dir)


def contact_sheets(pack_dir, sheet_dir):
    sheet_spa(pack_dir, sheet_dir)
