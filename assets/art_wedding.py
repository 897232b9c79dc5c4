"""Images of the wedding hall: the hall, the decoration, the candles and matches, the roses
and their targets, the hands and the ring; and its contact sheet.

Each image is drawn by one function registered with @image(name, size, used_by, what, note).
Sizes follow the scene geometry: where a hit area, a snap point or a child offset is given in
design points, the image is sized and drawn so the visible part sits where the code tests it.
"""
import math
import random

import cairo

import draw as d
import layout
import registry
from registry import image
from _stage_common import W, WIDE, X0, X1, _Stage, wide_note


# ============================================================================================
# Wedding decoration (Phase4)
# ============================================================================================

@image("phase4background.png", WIDE, ["Phase4"],
       "wedding hall: lilac wall with pillars and an arched window, pink carpet, plain wall in both "
       "top corners where the decoration outlines hang",
       wide_note("the corners around (166, 617) and (861, 618) stay free for the outlines"))
def bg_hall(ctx, w, h):
    PILLARS = (352, 672)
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
    ctx.move_to(404, 470)
    ctx.line_to(404, 230)
    ctx.arc(512, 230, 108, math.pi, 2 * math.pi)
    ctx.line_to(620, 470)
    ctx.close_path()
    d.fill_outline(ctx, "#ffffff", "#a890d0", width=6)
    ctx.move_to(420, 462)
    ctx.line_to(420, 232)
    ctx.arc(512, 232, 92, math.pi, 2 * math.pi)
    ctx.line_to(604, 462)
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
    ctx.move_to(420, 300)
    ctx.line_to(604, 300)
    ctx.stroke()
    # pillars beside the window, clear of the outlines' corners (x up to 306 and from 721)
    for x in PILLARS:
        d.rounded_rect(ctx, x - 28, 90, 56, 380, 8)
        d.fill_outline(ctx, "#ffffff", "#a890d0")
        d.rounded_rect(ctx, x - 36, 70, 72, 26, 8)
        d.fill_outline(ctx, "#ffffff", "#a890d0")
        d.rounded_rect(ctx, x - 36, 446, 72, 26, 8)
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
        if 382 < x < 642 or any(abs(x - px) < 46 for px in PILLARS):
            continue
        d.heart_wide(ctx, x, y, 9)
        d.set_color(ctx, "#ffffff", 0.6)
        ctx.fill()


DECO_SIZE = (280, 220)


def decoration_art(ctx, w, h):
    """Pleated satin fan for a top corner of the wall: pink and white pleats rising from a ribbon
    at its foot, pearls along its rim, a bow and three roses with leaves at the foot.

    The decoration is picked by the pixel test while it bobs at 0.75 to 0.85 of its size, and
    that test reads the picture at the touch's local point divided by the scale: the point
    moves away from the lower-left corner (the lower-right one for the mirrored copy). The fan
    is therefore one solid shape standing on the picture's bottom edge from corner to corner,
    its rim rising and falling smoothly, so that every pixel the test can reach from a drawn
    point is drawn too: a tap on the fan's foot and middle picks it at any size, only its outer
    rim answers at the larger sizes alone, and a tap on the bare wall beside it never does.
    """
    cx, foot = w / 2, h - 4
    rx, ry = w / 2 - 2, h - 10
    # the fan: pleats in two colours inside a half ellipse standing on the foot
    ctx.save()
    ctx.translate(cx, foot)
    ctx.scale(rx, ry)
    ctx.arc(0, 0, 1, math.pi, 2 * math.pi)
    ctx.restore()
    ctx.close_path()
    fan = ctx.copy_path()
    d.set_color(ctx, "#fff2f8")
    ctx.fill()
    ctx.save()
    ctx.append_path(fan)
    ctx.clip()
    pleats = 14
    for i in range(pleats):
        if i % 2:
            continue
        a0 = math.pi + i * math.pi / pleats
        a1 = a0 + math.pi / pleats
        ctx.move_to(cx, foot)
        ctx.line_to(cx + math.cos(a0) * rx * 1.2, foot + math.sin(a0) * ry * 1.2)
        ctx.line_to(cx + math.cos(a1) * rx * 1.2, foot + math.sin(a1) * ry * 1.2)
        ctx.close_path()
    d.set_color(ctx, "#ffc2dc")
    ctx.fill()
    d.set_color(ctx, "#e89ac0", 0.8)  # the folds
    ctx.set_line_width(2)
    for i in range(pleats + 1):
        a = math.pi + i * math.pi / pleats
        ctx.move_to(cx, foot)
        ctx.line_to(cx + math.cos(a) * rx * 1.2, foot + math.sin(a) * ry * 1.2)
    ctx.stroke()
    # a soft light on the upper pleats
    g = cairo.RadialGradient(cx, foot, ry * 0.3, cx, foot, ry)
    g.add_color_stop_rgba(0, 1, 1, 1, 0)
    g.add_color_stop_rgba(1, 1, 1, 1, 0.35)
    ctx.set_source(g)
    ctx.paint()
    ctx.restore()
    ctx.append_path(fan)
    d.set_color(ctx, "#b48cf0")
    ctx.set_line_width(6)
    ctx.stroke()
    # pearls just inside the rim
    for i in range(1, 16):
        a = math.pi + i * math.pi / 16
        d.ellipse(ctx, cx + math.cos(a) * (rx - 13), foot + math.sin(a) * (ry - 13), 5.5, 5.5)
        d.fill_outline(ctx, "#ffffff", "#b9a7d6", width=2)
    # the inner half-rosette at the foot
    ctx.save()
    ctx.translate(cx, foot)
    ctx.scale(78, 74)
    ctx.arc(0, 0, 1, math.pi, 2 * math.pi)
    ctx.restore()
    ctx.close_path()
    d.fill_outline(ctx, "#ffe08a", "#d6a21e", width=3)
    # leaves along the foot, inside the fan's outline
    for x, y, ang in ((46, 186, -2.6), (74, 168, -2.2), (234, 186, -0.55), (206, 168, -0.95),
                      (100, 150, -1.9), (180, 150, -1.25)):
        d.draw_leaf(ctx, x, y, 40, 20, ang, "#6cc04a", veins=False)
    # the ribbon across the foot, from corner to corner
    d.rounded_rect(ctx, 1, h - 24, w - 2, 22, 9)
    d.fill_outline(ctx, "#ff7fb0", "#c24a7e", width=3)
    # bow and roses at the middle of the foot
    for sgn in (-1, 1):
        ctx.move_to(cx, 160)
        ctx.curve_to(cx + sgn * 30, 124, cx + sgn * 70, 132, cx + sgn * 64, 162)
        ctx.curve_to(cx + sgn * 60, 186, cx + sgn * 26, 180, cx, 160)
        ctx.close_path()
        d.fill_outline(ctx, "#ff7fb0", "#c24a7e")
    for x, y, r, col in ((cx - 44, 170, 24, "#ff5c8a"), (cx + 44, 170, 24, "#ffffff"), (cx, 150, 30, "#ff7fb0")):
        d.draw_rose(ctx, x, y, r, col, leaves=False)


@image("phase4decoration.png", DECO_SIZE, ["Phase4"],
       "pleated satin fan: pink and white pleats with a pearl rim, a ribbon at its foot, a bow "
       "and three roses",
       "280 x 220; pixel-tested at 0.75 to 0.85 of its size, so it is one solid shape standing on "
       "its bottom edge from corner to corner; mirrored for the left corner")
def decoration(ctx, w, h):
    decoration_art(ctx, w, h)


@image("phase4decorationshadow.png", DECO_SIZE, ["Phase4"],
       "pale outline of the satin fan where it belongs (top corners of the hall)",
       "same size and shape as phase4decoration.png, so the placed fan covers it exactly")
def decoration_outline(ctx, w, h):
    shape, sc = d.new_image(w, h)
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
        d.heart_wide(ctx, x, y, 14)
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


@image("phase4candleflame.png", (60, 100), ["Phase4", "Price_Eng"],
       "round flickering candle flame with a warm glow",
       "60 x 100, anchor (0.5, 0.3): its round base sits on the wick, where the match head "
       "lit it, and fills the space around the wick's tip")
def candle_flame(ctx, w, h):
    base = h * 0.7  # the anchor line: the wick's tip
    g = cairo.RadialGradient(w / 2, base - 14, 4, w / 2, base - 14, w / 2)
    g.add_color_stop_rgba(0, 1, 0.9, 0.4, 0.6)
    g.add_color_stop_rgba(1, 1, 0.9, 0.4, 0)
    ctx.set_source(g)
    ctx.paint()
    # a teardrop, widest a little above the wick
    ctx.move_to(w / 2, 4)
    ctx.curve_to(w / 2 + 12, 22, w / 2 + 27, 44, w / 2 + 26, base - 10)
    ctx.curve_to(w / 2 + 25, base + 8, w / 2 + 10, base + 12, w / 2, base + 12)
    ctx.curve_to(w / 2 - 10, base + 12, w / 2 - 25, base + 8, w / 2 - 26, base - 10)
    ctx.curve_to(w / 2 - 27, 44, w / 2 - 12, 22, w / 2, 4)
    ctx.close_path()
    d.fill_outline(ctx, "#ffb020", "#e07010", width=2)
    ctx.move_to(w / 2, 26)
    ctx.curve_to(w / 2 + 8, 38, w / 2 + 15, 52, w / 2 + 14, base - 6)
    ctx.curve_to(w / 2 + 13, base + 4, w / 2 + 6, base + 5, w / 2, base + 5)
    ctx.curve_to(w / 2 - 6, base + 5, w / 2 - 13, base + 4, w / 2 - 14, base - 6)
    ctx.curve_to(w / 2 - 15, 52, w / 2 - 8, 38, w / 2, 26)
    ctx.close_path()
    d.set_color(ctx, "#fff3a0")
    ctx.fill()
    d.ellipse(ctx, w / 2, base + 4, 4, 5)  # the wick's glowing tip in the flame's heart
    d.set_color(ctx, "#c86a20")
    ctx.fill()


MATCHES_SIZE = (280, 150)


@image("phase4matches.png", MATCHES_SIZE, ["Phase4"],
       "open red matchbox full of matches, held at its corner, with a long match reaching up-left, "
       "its big head glowing",
       "280 x 150, anchor (0.96, 0.1): the match head is 230 left and 90 up from the finger, "
       "where the match-head mark follows")
def matches(ctx, w, h):
    head = (w * 0.96 - 230, h - (h * 0.1 + 90))  # (38.8, 45)
    # the match stick from the box to the head
    d.set_color(ctx, "#8a5a2b")
    ctx.set_line_width(13)
    ctx.move_to(112, 70)
    ctx.line_to(head[0] + 6, head[1] + 3)
    ctx.stroke()
    d.set_color(ctx, "#e8c48a")
    ctx.set_line_width(8)
    ctx.move_to(112, 70)
    ctx.line_to(head[0] + 6, head[1] + 3)
    ctx.stroke()
    # a big head: the match-head mark around it is what touches the wicks
    d.ellipse(ctx, head[0], head[1], 22, 17)
    d.fill_outline(ctx, "#e0463a", "#8f2a22")
    d.ellipse(ctx, head[0] - 7, head[1] - 6, 7, 4)
    d.set_color(ctx, "#ffffff", 0.5)
    ctx.fill()
    # the box, open, spare matches standing in its drawer; it fills the lower right of the
    # picture, where the finger holds it (anchor (0.96, 0.1))
    for i, x in enumerate((104, 126, 148, 170, 192, 214, 236, 258)):
        top = 14 + (i % 3) * 8
        d.set_color(ctx, "#e8c48a")
        ctx.set_line_width(8)
        ctx.move_to(x, 64)
        ctx.line_to(x, top + 8)
        ctx.stroke()
        d.ellipse(ctx, x, top + 6, 8, 9)
        d.fill_outline(ctx, "#e0463a", "#8f2a22", width=2)
    d.rounded_rect(ctx, 80, 54, 196, 94, 10)
    d.fill_outline(ctx, "#ff6b6b", "#a83232")
    d.rounded_rect(ctx, 98, 72, 160, 40, 6)
    d.fill_outline(ctx, "#ffffff", "#a83232", width=2)
    d.star(ctx, 178, 92, 14, 6)
    d.set_color(ctx, "#ffcf3f")
    ctx.fill()
    d.rounded_rect(ctx, 80, 124, 196, 12, 4)
    d.set_color(ctx, "#6b3f1f", 0.8)
    ctx.fill()


@image("phase4rose.png", (100, 100), ["Phase4"],
       "pink rose head with two leaves to carry onto the arrangement",
       "100 x 100, filled by the rose, whose box picks it up; it is dropped within 20 units of "
       "its own target mark")
def wedding_rose(ctx, w, h):
    # Big in its picture: the whole picture is the box that picks the rose up.
    d.draw_leaf(ctx, w / 2 - 22, h / 2 + 28, 48, 26, math.radians(150), "#5fb84a", veins=False)
    d.draw_leaf(ctx, w / 2 + 22, h / 2 + 28, 48, 26, math.radians(30), "#5fb84a", veins=False)
    d.draw_rose(ctx, w / 2, h / 2 - 4, 42, "#ff6f9f", leaves=False)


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
        d.heart_wide(ctx, w / 2 + math.cos(a) * 30, h / 2 + math.sin(a) * 30, 7)
        d.set_color(ctx, "#ff7fb0")
        ctx.fill()


HAND_SIZE = (300, 560)
GIRL_HAND_AT = (392.7, 525.77)
BOY_HAND_AT = (309.83, 285.16)
# Where the ring is given, on the ring finger drawn below (shared with the game).
RING_SPOT = layout.point("Phase4", "ring_spot")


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
        d.heart_wide(ctx, x, y, s)
        d.set_color(ctx, "#ffffff", rng.uniform(0.25, 0.5))
        ctx.fill()
    for _ in range(25):
        d.sparkle_pointed(ctx, rng.uniform(0, w), rng.uniform(0, h), rng.uniform(6, 14), "#ffffff", 0.8)
    # the side columns: hearts and twinkles as dense as on the stage, from their own generator
    side_rng = random.Random(181)
    for lo, hi in ((X0 + 36, -12), (w + 12, X1 - 36)):  # hearts up to 34 wide stay whole
        for _ in range(5):
            x, y, s = side_rng.uniform(lo, hi), side_rng.uniform(20, h - 20), side_rng.uniform(10, 26)
            d.heart_wide(ctx, x, y, s)
            d.set_color(ctx, "#ffffff", side_rng.uniform(0.25, 0.5))
            ctx.fill()
        for _ in range(4):
            d.sparkle_pointed(ctx, side_rng.uniform(lo, hi), side_rng.uniform(20, h - 20),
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
    d.heart_wide(ctx, w / 2 - 5, h - 26, 9)
    d.set_color(ctx, "#ff7fb0")
    ctx.fill()


@image("phase4ring.png", (110, 110), ["Phase4"],
       "golden wedding ring with a broad band and a big pink diamond",
       "110 x 110: its box contains the drop mark when the ring is within about 55 units of it")
def ring(ctx, w, h):
    # a broad band and a big stone: the picture is the box that picks the ring up
    d.ellipse(ctx, w / 2, h * 0.64, 44, 33)
    d.set_color(ctx, "#b07a10")
    ctx.set_line_width(24)
    ctx.stroke_preserve()
    d.set_color(ctx, "#ffcf3f")
    ctx.set_line_width(18)
    ctx.stroke()
    d.ellipse(ctx, w / 2 - 20, h * 0.5, 12, 5)
    d.set_color(ctx, "#ffffff", 0.7)
    ctx.fill()
    cx, cy = w / 2, h * 0.25
    ctx.move_to(cx - 32, cy - 6)
    ctx.line_to(cx - 18, cy - 24)
    ctx.line_to(cx + 18, cy - 24)
    ctx.line_to(cx + 32, cy - 6)
    ctx.line_to(cx, cy + 28)
    ctx.close_path()
    d.fill_outline(ctx, "#ff7fb0", "#c24a7e")
    ctx.move_to(cx - 32, cy - 6)
    ctx.line_to(cx + 32, cy - 6)
    ctx.move_to(cx, cy + 28)
    ctx.line_to(cx - 11, cy - 6)
    ctx.line_to(cx, cy - 24)
    ctx.line_to(cx + 11, cy - 6)
    ctx.line_to(cx, cy + 28)
    d.set_color(ctx, "#c24a7e")
    ctx.set_line_width(1.5)
    ctx.stroke()
    d.sparkle_pointed(ctx, cx + 28, cy - 20, 11)


# Where the collected roses stand, by how many were collected: the rose arrangement skeleton's
# own table, drawn here on the contact sheet.
ROSE_TARGETS = layout.points_by_number("Phase4", "rose_targets")
# The decorations' outlines and the wick marks, as the game places them.
OUTLINES = layout.points("Phase4", "decoration_outlines")
WICKS = layout.points("Phase4", "wicks")


def sheet_wedding(pack_dir, sheet_dir):
    st = _Stage(pack_dir, "Phase4 - hall (red: decoration boxes, pixel-tested; blue: outlines, "
                "40-unit snap circles)")
    st.img("phase4background.png", 512, 384)
    st.box(st.img("phase4decorationshadow.png", *OUTLINES[0]), "Decoration_Shadow_1", "blue")
    st.box(st.img("phase4decorationshadow.png", *OUTLINES[1], flip_x=True),
           "Decoration_Shadow_2", "blue")
    st.circle(*OUTLINES[0], 40, "snap 1")
    st.circle(*OUTLINES[1], 40, "snap 2")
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
    for (x, y), lab in zip(WICKS, ("Wick_Dumy_1", "Wick_Dumy_2")):
        st.box(st.img("brush.png", x, y, opacity=0.3), lab, "blue")
        st.circle(x, y, 20, "")
    st.point(366.74, 447.4, "Candle_Hint_1", "blue")
    st.point(658.76, 447.4, "Candle_Hint_2", "blue")
    st.box(st.img("phase4matches.png", 963.76, 189.82, anchor=(0.96, 0.1)), "Matches_Tool")
    m = (WICKS[0][0] + 230, WICKS[0][1] - 90)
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


def generate(out_dir):
    return registry.generate(__name__, out_dir)


def contact_sheets(pack_dir, sheet_dir):
    sheet_wedding(pack_dir, sheet_dir)
