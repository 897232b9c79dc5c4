"""Images of the menus, the shared scene kit and the prince activities, and their contact sheets.

Each make_* function draws one or a few images and returns their manifest entries. Sizes follow
the stage geometry of the scenes that use them (hit rectangles are the images' bounding boxes),
so where an image's size is chosen for a reason, its entry's note says why.
"""
import math
import random
from concurrent.futures import ProcessPoolExecutor

import cairo

import draw as d

SPA, HAIR, SALON = "Prince_Spa", "Hair_Remove", "Prince_Salon"
MENUS = ["SplashScreen", "MainScreen", "LevelScreen"]
ACTIVITIES = ["Prince_Spa", "Hair_Remove", "Prince_Salon", "Horse_Clining", "Horse_Zoom",
              "Horse_Riding", "Phase4", "Price_Eng"]
HAND_USERS = ["Prince_Spa", "Hair_Remove", "Prince_Salon", "Horse_Clining", "Horse_Zoom",
              "Horse_Riding", "Phase4", "Price_Eng"]
NEXT_USERS = ["Prince_Spa", "Hair_Remove", "Prince_Salon", "Horse_Clining", "Horse_Riding",
              "Phase4"]

OUT = d.OUTLINE_BROWN
LEAF = "#4fae3b"
TILE = "#cfeefa"
TILE_LINE = "#a9d8ec"
CUCUMBER = "#8fd36a"
FOAM_BLUE = d.FOAM_SHADE


def save(surface, out_dir, name, what, users, note=None):
    size = d.save(surface, out_dir, name)
    return d.image_entry(name, size, what, users, note)


def cy(y, height=768):
    """Cairo row of design height y in a full-screen picture."""
    return height - y


# Full-screen backgrounds are 1366 wide: the 1024-wide stage, centred, plus 171 columns on each
# side. Wide screens squeeze the scene's layer to 0.75 about x 512, so they show layer x -170.7 ..
# 1194.7; drawing continues into those columns instead of leaving black bars. The drawing code
# keeps the stage's own coordinates (x 0 .. 1024), and X0 .. X1 is the range the wide picture covers.
WIDE_SIDE = 171
WIDE_W = 1024 + 2 * WIDE_SIDE
X0, X1 = -WIDE_SIDE, 1024 + WIDE_SIDE
WIDE_NOTE = "1366 x 768: the 1024-wide stage plus 171 on each side for wide screens"


def new_wide_image():
    """A 1366 x 768 surface whose context draws in stage coordinates (x 0 is column 171)."""
    s, ctx = d.new_image(WIDE_W, 768)
    ctx.translate(WIDE_SIDE, 0)
    return s, ctx


# ---------------------------------------------------------------------------------------------
# shared kit: hand hint, next button, settings buttons, the invisible hit-area shapes
# ---------------------------------------------------------------------------------------------
def hand_path(ctx):
    """A pointing hand, index finger up; the fingertip is at about (22, 8)."""
    ctx.new_path()
    ctx.move_to(14, 22)
    ctx.curve_to(10, 8, 30, 4, 34, 18)          # fingertip
    ctx.line_to(50, 50)
    ctx.curve_to(58, 40, 70, 44, 70, 52)        # middle knuckle
    ctx.curve_to(78, 46, 88, 52, 86, 62)        # ring knuckle
    ctx.curve_to(96, 60, 100, 72, 94, 80)       # little finger
    ctx.curve_to(96, 96, 82, 106, 66, 106)      # heel of the palm
    ctx.curve_to(50, 106, 40, 100, 34, 88)
    ctx.line_to(20, 66)
    ctx.curve_to(12, 56, 20, 48, 30, 54)        # thumb
    ctx.line_to(36, 60)
    ctx.close_path()


def make_hand(out_dir):
    # 100 x 130 with the fingertip at (20, 5): 30 left of and 60 above the centre, which is where
    # the scenes' hint paths expect it (the salon taps an eye with the hand at (eye.x + 30, eye.y - 65))
    s, ctx = d.new_image(100, 130)
    ctx.translate(-2, -3)
    ctx.save()
    ctx.translate(2, 3)
    hand_path(ctx)
    ctx.set_source_rgba(0.2, 0.1, 0.1, 0.25)
    ctx.fill()
    ctx.restore()
    hand_path(ctx)
    d.fill_shaded(ctx, d.SKIN, d.SKIN_SHADE, OUT)
    ctx.set_source_rgb(*d.rgb(OUT))
    ctx.set_line_width(2)
    for x0, y0, x1, y1 in ((56, 62, 62, 72), (72, 64, 76, 74)):
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
    ctx.stroke()
    d.sparkle(ctx, 10, 8, 8, d.GOLD)
    return [save(s, out_dir, "Inidication_hand.png", "pointing hand that shows the next thing to touch",
                 HAND_USERS, "100 x 130, fingertip 30 left of and 60 above the centre")]


def arrow_icon(ctx, cx, cy_, size, color=d.WHITE):
    ctx.move_to(cx - size * 0.35, cy_ - size * 0.5)
    ctx.line_to(cx + size * 0.5, cy_)
    ctx.line_to(cx - size * 0.35, cy_ + size * 0.5)
    ctx.close_path()
    d.fill_flat(ctx, color, outline=d.darker(d.GRASS, 0.5), width=3)


def make_next(out_dir):
    s, ctx = d.new_image(88, 88)
    ctx.scale(88 / 96.0, 88 / 96.0)
    d.round_button(ctx, 46, 45, 42, d.GRASS)
    arrow_icon(ctx, 48, 45, 40)
    return [save(s, out_dir, "Next_View.png", "round green next button with a white arrow",
                 NEXT_USERS, "88 px: at (978.73, 716.45) it ends just inside the top-right corner")]


def gear(ctx, cx, cy_, r, teeth=8):
    ctx.new_sub_path()
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        rr = r if (i // 2) % 2 == 0 else r * 0.75
        x, y = cx + rr * math.cos(a), cy_ + rr * math.sin(a)
        ctx.line_to(x, y) if i else ctx.move_to(x, y)
    ctx.close_path()
    d.fill_flat(ctx, d.WHITE, outline=d.darker(d.LILAC, 0.5))
    d.circle(ctx, cx, cy_, r * 0.32)
    d.fill_flat(ctx, d.LILAC, outline=d.darker(d.LILAC, 0.5))


def speaker(ctx, cx, cy_, on):
    ctx.move_to(cx - 22, cy_ - 9)
    ctx.line_to(cx - 10, cy_ - 9)
    ctx.line_to(cx + 4, cy_ - 22)
    ctx.line_to(cx + 4, cy_ + 22)
    ctx.line_to(cx - 10, cy_ + 9)
    ctx.line_to(cx - 22, cy_ + 9)
    ctx.close_path()
    d.fill_flat(ctx, d.WHITE, outline=d.darker(d.ROYAL_BLUE, 0.5))
    ctx.set_line_width(5)
    d.set_color(ctx, d.WHITE)
    if on:
        for r in (12, 22):
            ctx.new_sub_path()
            ctx.arc(cx + 6, cy_, r, -0.8, 0.8)
        ctx.stroke()
    else:
        d.set_color(ctx, "#ff5a5a")
        ctx.move_to(cx + 10, cy_ - 12)
        ctx.line_to(cx + 26, cy_ + 12)
        ctx.move_to(cx + 26, cy_ - 12)
        ctx.line_to(cx + 10, cy_ + 12)
        ctx.stroke()


def note_icon(ctx, cx, cy_, on):
    d.set_color(ctx, d.WHITE)
    d.ellipse(ctx, cx - 12, cy_ + 16, 10, 8)
    d.ellipse(ctx, cx + 14, cy_ + 10, 10, 8)
    ctx.fill()
    ctx.set_line_width(5)
    ctx.move_to(cx - 3, cy_ + 16)
    ctx.line_to(cx - 3, cy_ - 18)
    ctx.line_to(cx + 23, cy_ - 24)
    ctx.line_to(cx + 23, cy_ + 10)
    ctx.stroke()
    if not on:
        d.set_color(ctx, "#ff5a5a")
        ctx.set_line_width(6)
        ctx.move_to(cx - 24, cy_ - 24)
        ctx.line_to(cx + 26, cy_ + 26)
        ctx.stroke()


def house_icon(ctx, cx, cy_):
    ctx.move_to(cx - 26, cy_ - 2)
    ctx.line_to(cx, cy_ - 24)
    ctx.line_to(cx + 26, cy_ - 2)
    ctx.line_to(cx + 18, cy_ - 2)
    ctx.line_to(cx + 18, cy_ + 22)
    ctx.line_to(cx - 18, cy_ + 22)
    ctx.line_to(cx - 18, cy_ - 2)
    ctx.close_path()
    d.fill_flat(ctx, d.WHITE, outline=d.darker(d.WOOD, 0.5))
    d.rounded_rect(ctx, cx - 6, cy_ + 6, 12, 16, 3)
    d.fill_flat(ctx, d.WOOD, outline="none")


def map_icon(ctx, cx, cy_):
    ctx.move_to(cx - 26, cy_ - 16)
    for x, y in ((-9, -22), (9, -16), (26, -22), (26, 18), (9, 24), (-9, 18), (-26, 24)):
        ctx.line_to(cx + x, cy_ + y)
    ctx.close_path()
    d.fill_flat(ctx, d.WHITE, outline=d.darker(d.GOLD, 0.5))
    ctx.set_line_width(2.5)
    d.set_color(ctx, d.darker(d.GOLD, 0.3))
    for x in (-9, 9):
        ctx.move_to(cx + x, cy_ - 20)
        ctx.line_to(cx + x, cy_ + 21)
    ctx.stroke()
    d.star(ctx, cx + 1, cy_ + 2, 9, 4)
    d.fill_flat(ctx, "#ff5a5a", outline="none")


def share_icon(ctx, cx, cy_):
    pts = [(cx - 18, cy_), (cx + 16, cy_ - 18), (cx + 16, cy_ + 18)]
    ctx.set_line_width(5)
    d.set_color(ctx, d.WHITE)
    ctx.move_to(*pts[1])
    ctx.line_to(*pts[0])
    ctx.line_to(*pts[2])
    ctx.stroke()
    for x, y in pts:
        d.circle(ctx, x, y, 9)
        d.fill_flat(ctx, d.WHITE, outline=d.darker(d.ROSE_PINK, 0.5))


def make_buttons(out_dir):
    entries = []
    buttons = [
        ("Setting.png", d.LILAC, lambda c: gear(c, 48, 46, 26), "gear button that opens the settings row",
         ACTIVITIES),
        ("Level.png", d.GOLD, lambda c: map_icon(c, 48, 46), "level map button (back to the map)",
         ACTIVITIES),
        ("Sound.png", d.ROYAL_BLUE, lambda c: speaker(c, 46, 46, True), "sound effects on: speaker with waves",
         ["MainScreen"] + ACTIVITIES),
        ("Mute.png", d.ROYAL_BLUE, lambda c: speaker(c, 44, 46, False), "sound effects off: speaker with a red cross",
         ["MainScreen"] + ACTIVITIES),
        ("Music_on.png", d.ROSE_PINK, lambda c: note_icon(c, 46, 44, True), "music on: two notes",
         ["MainScreen"] + ACTIVITIES),
        ("Music_off.png", d.ROSE_PINK, lambda c: note_icon(c, 46, 44, False), "music off: notes struck through",
         ["MainScreen"] + ACTIVITIES),
        ("Share.png", d.ROSE_PINK, lambda c: share_icon(c, 47, 46), "share button (screenshot to the share sheet)",
         ACTIVITIES),
        ("Home.png", d.WOOD, lambda c: house_icon(c, 47, 46), "home button (back to the title screen)",
         ["LevelScreen"]),
    ]
    for name, color, icon, what, users in buttons:
        # drawn on a 96 grid, scaled to 84 px so the gear at (42, 716) stays inside the corner
        s, ctx = d.new_image(84, 84)
        ctx.scale(84 / 96.0, 84 / 96.0)
        d.round_button(ctx, 46, 45, 42, color)
        icon(ctx)
        entries.append(save(s, out_dir, name, what, users,
                            "84 px round: the gear at (42, 716) touches the corner; the row is 112 apart"))
    return entries


def make_hit_shapes(out_dir):
    entries = []
    # brush.png: an opaque soft-edged round dab. It is the working point of tools, the bubble,
    # foam and eye areas, the hoof check rectangles and the eraser stamp of the hoof dirt, so its
    # alpha is a solid disc.
    s, ctx = d.new_image(64, 64)
    d.circle(ctx, 32, 32, 30)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()
    d.circle(ctx, 32, 32, 30)
    d.set_color(ctx, FOAM_BLUE)
    ctx.set_line_width(3)
    ctx.stroke()
    entries.append(save(s, out_dir, "brush.png", "plain white disc: invisible hit area and eraser stamp",
                        [SPA, HAIR, SALON, "Horse_Zoom", "Phase4", "Price_Eng"],
                        "64 px: neighbouring bubble and foam areas overlap, two eye areas stay apart"))
    # dumy_hair.png: the prince's hair area in the salon.
    s, ctx = d.new_image(300, 170)
    d.rounded_rect(ctx, 4, 4, 292, 162, 60)
    d.fill_flat(ctx, d.PRINCE_HAIR, alpha=0.6)
    entries.append(save(s, out_dir, "dumy_hair.png", "plain hair-shaped area (never shown)", [SALON],
                        "300 x 170 at (493, 608): covers the seven hair bubble areas and the hair"))
    # phase1mask.png: the face area; drawn as the green mask so it also reads as one.
    s, ctx = d.new_image(240, 270)
    mask_shape(ctx, 120, 135, 110, 128)
    d.fill_shaded(ctx, "#9edc7a", "#86c765", d.darker("#9edc7a", 0.4))
    for ex in (72, 168):
        d.ellipse(ctx, ex, 120, 24, 16)
        ctx.set_operator(cairo.OPERATOR_CLEAR)
        ctx.fill()
        ctx.set_operator(cairo.OPERATOR_OVER)
    entries.append(save(s, out_dir, "phase1mask.png", "green face mask; in the salon the invisible face area",
                        [SALON], "240 x 270 at (510, 443): the face from the eyes to the chin"))
    return entries


def mask_shape(ctx, cx, cy_, rx, ry):
    ctx.new_path()
    ctx.move_to(cx, cy_ - ry)
    ctx.curve_to(cx + rx * 1.1, cy_ - ry, cx + rx, cy_ + ry * 0.4, cx + rx * 0.55, cy_ + ry * 0.8)
    ctx.curve_to(cx + rx * 0.3, cy_ + ry * 1.02, cx - rx * 0.3, cy_ + ry * 1.02, cx - rx * 0.55, cy_ + ry * 0.8)
    ctx.curve_to(cx - rx, cy_ + ry * 0.4, cx - rx * 1.1, cy_ - ry, cx, cy_ - ry)
    ctx.close_path()


# ---------------------------------------------------------------------------------------------
# splash and title screen
# ---------------------------------------------------------------------------------------------
def sky(ctx, w, h, top=d.SKY, bottom="#e6f7ff"):
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgb(0, *d.rgb(top))
    g.add_color_stop_rgb(1, *d.rgb(bottom))
    ctx.set_source(g)
    ctx.rectangle(0, 0, w, h)
    ctx.fill()


def cloud(ctx, x, y, s):
    for dx, dy, r in ((0, 0, 26), (28, -12, 32), (60, 0, 26), (30, 8, 28)):
        d.circle(ctx, x + dx * s, y + dy * s, r * s)
    d.set_color(ctx, d.WHITE, 0.95)
    ctx.fill()


def hill(ctx, w, base_y, amp, period, phase, color, x0=0):
    """A wavy hill from x0 to w, filled downwards. x0 is kept a multiple of 8 so that wider
    hills pass through the same points as the narrow ones."""
    ctx.move_to(x0, base_y)
    for x in range(x0, int(w) + 9, 8):
        ctx.line_to(x, base_y - amp * math.sin(x / period + phase))
    ctx.line_to(w, 2000)
    ctx.line_to(x0, 2000)
    ctx.close_path()
    d.fill_flat(ctx, color, outline=d.darker(color, 0.2), width=3)


def castle(ctx, x, y, s, wall="#f4e9ff", roof=d.ROSE_PINK):
    """A small castle; (x, y) is the bottom centre."""
    def tower(tx, w, h):
        d.rounded_rect(ctx, tx - w / 2, y - h, w, h, 4)
        d.fill_shaded(ctx, wall, "#e4d4f6", d.darker(d.LILAC, 0.4))
        ctx.move_to(tx - w / 2 - 6 * s, y - h)
        ctx.line_to(tx, y - h - w * 1.1)
        ctx.line_to(tx + w / 2 + 6 * s, y - h)
        ctx.close_path()
        d.fill_shaded(ctx, roof, d.darker(roof, 0.1))
        ctx.move_to(tx, y - h - w * 1.1)
        ctx.line_to(tx, y - h - w * 1.1 - 22 * s)
        d.set_color(ctx, OUT)
        ctx.set_line_width(2)
        ctx.stroke()
        ctx.move_to(tx, y - h - w * 1.1 - 22 * s)
        ctx.line_to(tx + 16 * s, y - h - w * 1.1 - 16 * s)
        ctx.line_to(tx, y - h - w * 1.1 - 10 * s)
        d.fill_flat(ctx, d.GOLD, outline="none")
        d.rounded_rect(ctx, tx - 7 * s, y - h + 18 * s, 14 * s, 22 * s, 7 * s)
        d.fill_flat(ctx, d.SKY, outline=d.darker(d.LILAC, 0.4), width=2)
    d.rounded_rect(ctx, x - 110 * s, y - 120 * s, 220 * s, 120 * s, 6)
    d.fill_shaded(ctx, wall, "#e4d4f6", d.darker(d.LILAC, 0.4))
    for i in range(6):
        d.rounded_rect(ctx, x - 110 * s + i * 40 * s, y - 136 * s, 24 * s, 20 * s, 3)
        d.fill_flat(ctx, wall, outline=d.darker(d.LILAC, 0.4))
    tower(x - 110 * s, 60 * s, 200 * s)
    tower(x + 110 * s, 60 * s, 200 * s)
    tower(x, 70 * s, 250 * s)
    ctx.new_sub_path()
    ctx.arc(x, y - 50 * s, 26 * s, math.pi, 0)
    ctx.line_to(x + 26 * s, y)
    ctx.line_to(x - 26 * s, y)
    ctx.close_path()
    d.fill_flat(ctx, d.WOOD, outline=d.darker(d.WOOD, 0.4))


def flowers(ctx, rnd, x0, x1, y0, y1, n, colors=(d.ROSE_PINK, d.GOLD, d.LILAC, d.WHITE)):
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        c = rnd.choice(colors)
        for k in range(5):
            a = k * 2 * math.pi / 5
            d.circle(ctx, x + 5 * math.cos(a), y + 5 * math.sin(a), 4)
        d.set_color(ctx, c)
        ctx.fill()
        d.circle(ctx, x, y, 3)
        d.set_color(ctx, d.GOLD_SHADE if c != d.GOLD else d.WHITE)
        ctx.fill()


def make_splash(out_dir):
    s, ctx = d.new_image(1024, 768)
    sky(ctx, 1024, 768, "#8fd3ff", "#fbe3f2")
    for x, y, k in ((60, 260, 1.0), (820, 280, 0.9), (560, 240, 0.6)):
        cloud(ctx, x, y, k)
    hill(ctx, 1024, 590, 30, 140, 0.5, "#a5e07f")
    castle(ctx, 512, 600, 1.0)
    hill(ctx, 1024, 660, 20, 90, 2.0, d.GRASS)
    flowers(ctx, random.Random(3), 0, 1024, 680, 760, 60)
    d.drop_shadow(ctx, lambda c: d.rounded_rect(c, 212, 56, 600, 130, 60))
    d.rounded_rect(ctx, 212, 56, 600, 130, 60)
    d.fill_shaded(ctx, d.WHITE, d.FOAM_SHADE, d.darker(d.ROSE_PINK, 0.3), width=5)
    d.text(ctx, "Royal Care Day", 512, 120, 64, d.ROSE_PINK, outline=d.WHITE)
    for x, y, size in ((200, 60, 40), (824, 60, 40), (512, 214, 30)):
        d.heart(ctx, x, y, size)
        d.fill_shaded(ctx, d.ROSE_PINK, "#f2609a", d.darker(d.ROSE_PINK, 0.4))
    for x, y in ((150, 170), (880, 170), (330, 230), (700, 230)):
        d.sparkle(ctx, x, y, 16, d.WHITE)
    return [save(s, out_dir, "SplashIPAD.png", "splash picture: castle over the hills under the game's title",
                 ["SplashScreen"], "1024 x 768: covers the design space at its own size")]


def make_main_background(out_dir):
    s, ctx = new_wide_image()
    ctx.save()
    ctx.translate(X0, 0)
    sky(ctx, WIDE_W, 768)
    ctx.restore()
    # the side clouds stay clear of the corner buttons that wide screens move outwards
    for x, y, k in ((80, 90, 1.0), (600, 60, 0.8), (860, 140, 1.1), (-135, 330, 0.8), (1075, 250, 0.8)):
        cloud(ctx, x, y, k)
    castle(ctx, 360, 470, 1.3)
    hill(ctx, X1 + 16, 480, 26, 160, 0.0, "#a5e07f", x0=-192)
    hill(ctx, X1 + 16, 600, 18, 110, 1.3, d.GRASS, x0=-192)
    flowers(ctx, random.Random(5), 0, 1024, 620, 760, 70)
    # the side columns get flowers of their own, as densely as the stage
    flowers(ctx, random.Random(105), X0 + 12, -6, 620, 760, 12)
    flowers(ctx, random.Random(106), 1030, X1 - 12, 620, 760, 12)
    return [save(s, out_dir, "mainbackground.png", "title screen background: castle, hills and flowers",
                 ["MainScreen"], WIDE_NOTE)]


def make_title(out_dir):
    w, h = 440, 250
    s, ctx = d.new_image(w, h)
    d.drop_shadow(ctx, lambda c: d.rounded_rect(c, 20, 70, 400, 150, 70))
    d.rounded_rect(ctx, 20, 70, 400, 150, 70)
    d.fill_shaded(ctx, d.WHITE, d.FOAM_SHADE, d.darker(d.ROSE_PINK, 0.35), width=5)
    d.text(ctx, "Royal", 220, 118, 54, d.ROYAL_BLUE, outline=d.WHITE)
    d.text(ctx, "Care Day", 220, 178, 54, d.ROSE_PINK, outline=d.WHITE)
    # crown on top
    ctx.move_to(160, 72)
    for x, y in ((150, 20), (185, 45), (220, 8), (255, 45), (290, 20), (280, 72)):
        ctx.line_to(x, y)
    ctx.close_path()
    d.fill_shaded(ctx, d.GOLD, d.GOLD_SHADE, d.darker(d.GOLD_SHADE, 0.35))
    for x, y, c in ((150, 20, d.ROSE_PINK), (220, 8, d.ROYAL_BLUE), (290, 20, d.ROSE_PINK)):
        d.circle(ctx, x, y, 8)
        d.fill_flat(ctx, c)
    return [save(s, out_dir, "title.png", "game title on a white cloud badge under a gold crown",
                 ["MainScreen"], "440 x 250, anchor (0.5, 0.1): the hearts fly out to y 600 across it")]


def make_play(out_dir):
    s, ctx = d.new_image(200, 200)
    d.round_button(ctx, 98, 96, 90, d.ROSE_PINK, rim_width=12)
    d.text(ctx, "PLAY", 98, 40, 26, d.WHITE, outline=d.darker(d.ROSE_PINK, 0.4))
    e1 = save(s, out_dir, "play2.png", "big round pink play button (base)", ["MainScreen"],
              "200 px: the tap area of the play button")
    s, ctx = d.new_image(110, 110)
    d.circle(ctx, 55, 55, 50)
    d.fill_shaded(ctx, d.GOLD, d.GOLD_SHADE, d.darker(d.GOLD_SHADE, 0.35))
    ctx.move_to(42, 30)
    ctx.line_to(80, 55)
    ctx.line_to(42, 80)
    ctx.close_path()
    d.fill_flat(ctx, d.WHITE, outline=d.darker(d.GOLD_SHADE, 0.4))
    e2 = save(s, out_dir, "play1.png", "gold disc with a white play triangle, spins on the play button",
              ["MainScreen"], "110 px: sits 20 units below the base's centre")
    return [e1, e2]


def make_heart(out_dir):
    s, ctx = d.new_image(64, 60)
    d.heart(ctx, 32, 32, 44)
    d.fill_shaded(ctx, d.ROSE_PINK, "#f2609a", d.darker(d.ROSE_PINK, 0.4))
    d.ellipse(ctx, 20, 20, 6, 4)
    d.set_color(ctx, d.WHITE, 0.8)
    ctx.fill()
    return [save(s, out_dir, "PlayArea_kiss_heart.png", "pink heart that flies out", ["MainScreen", "Price_Eng"])]


def make_ray(out_dir):
    n = 560
    s, ctx = d.new_image(n, n)
    c = n / 2
    for i in range(16):
        a0 = i * 2 * math.pi / 16
        ctx.move_to(c, c)
        ctx.arc(c, c, c - 2, a0, a0 + math.pi / 16)
        ctx.close_path()
    g = cairo.RadialGradient(c, c, 20, c, c, c)
    g.add_color_stop_rgba(0, 1, 0.95, 0.7, 0.8)
    g.add_color_stop_rgba(1, 1, 0.95, 0.7, 0.0)
    ctx.set_source(g)
    ctx.fill()
    return [save(s, out_dir, "mainray.png", "soft golden ray burst shown behind the kissing couple",
                 ["MainScreen"], "560 px: wider than the couple at scale 0.65")]


def make_more_apps(out_dir):
    s, ctx = d.new_image(70, 180)
    d.set_color(ctx, OUT)
    ctx.set_line_width(3)
    ctx.move_to(18, 0)
    ctx.line_to(18, 90)
    ctx.move_to(52, 0)
    ctx.line_to(52, 90)
    ctx.stroke()
    d.rounded_rect(ctx, 4, 86, 62, 86, 12)
    d.fill_shaded(ctx, d.WOOD, d.darker(d.WOOD, 0.1), OUT)
    for i, c in enumerate((d.ROSE_PINK, d.ROYAL_BLUE, d.GRASS, d.GOLD)):
        d.rounded_rect(ctx, 12 + (i % 2) * 25, 96 + (i // 2) * 25, 20, 20, 5)
        d.fill_flat(ctx, c)
    d.text(ctx, "MORE", 35, 158, 14, d.WHITE, outline=OUT)
    return [save(s, out_dir, "Moreapps.png", "small wooden sign with four app squares hanging from two ropes",
                 ["MainScreen"], "70 x 180, anchor (0.15, 0.95): hangs from above the top edge, right corner")]


# ---------------------------------------------------------------------------------------------
# level map
# ---------------------------------------------------------------------------------------------
MAP_TILE_W = 1280          # both tiles; placed at 512 and 512 + 1280 - 5 they span -128 .. 2427
MAP_LEFT = 512 - MAP_TILE_W / 2
MAP_PATH = [(-140, 110), (107, 150), (350, 240), (601, 285), (900, 250), (1187, 262), (1480, 215),
            (1748, 270), (2060, 245), (2440, 190)]


def smooth_path(ctx, pts, ox):
    """A Catmull-Rom curve through design points, drawn in panorama pixels (x + ox, 768 - y)."""
    p = [(x + ox, 768 - y) for x, y in pts]
    ctx.move_to(*p[0])
    for i in range(len(p) - 1):
        p0, p1, p2, p3 = p[max(i - 1, 0)], p[i], p[i + 1], p[min(i + 2, len(p) - 1)]
        ctx.curve_to(p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6,
                     p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6, p2[0], p2[1])


def background_tree(ctx, x, y, s, color=LEAF):
    d.rounded_rect(ctx, x - 8 * s, y - 60 * s, 16 * s, 62 * s, 5 * s)
    d.fill_flat(ctx, d.WOOD, outline=d.darker(d.WOOD, 0.4))
    for dx, dy, r in ((0, -90, 40), (-28, -66, 28), (28, -66, 28)):
        d.circle(ctx, x + dx * s, y + dy * s, r * s)
    d.fill_union(ctx, color, d.darker(color, 0.1), d.darker(color, 0.4))


def draw_landscape(width):
    """The whole map landscape as one picture; design x of pixel 0 is MAP_LEFT."""
    s, ctx = d.new_image(width, 768)
    ox = -MAP_LEFT
    sky(ctx, width, 768)
    rnd = random.Random(11)
    for i in range(9):
        cloud(ctx, 120 + i * 290 + rnd.uniform(-40, 40), rnd.uniform(60, 170), rnd.uniform(0.7, 1.1))
    # a sun over the bath end and a rainbow over the middle of the map
    d.circle(ctx, 260 + ox, 110, 54)
    d.fill_shaded(ctx, d.GOLD, d.GOLD_SHADE, d.darker(d.GOLD_SHADE, 0.3))
    for i in range(12):
        a = i * math.pi / 6
        ctx.move_to(260 + ox + 66 * math.cos(a), 110 + 66 * math.sin(a))
        ctx.line_to(260 + ox + 86 * math.cos(a), 110 + 86 * math.sin(a))
    ctx.set_line_width(6)
    d.set_color(ctx, d.GOLD)
    ctx.stroke()
    for k, c in enumerate(("#ff8a8a", "#ffc36b", "#fff176", "#9be37f", "#8fd0ff", "#c3a4f5")):
        ctx.new_sub_path()
        ctx.arc(1250 + ox, 420, 330 - k * 16, math.pi, 2 * math.pi)
        ctx.set_line_width(16)
        d.set_color(ctx, c, 0.75)
        ctx.stroke()
    # far castle above the wedding entry, on the horizon
    hill(ctx, width, 330, 28, 210, 0.7, "#b7e59a")
    castle(ctx, 2006 + ox + 150, 300, 0.7)
    hill(ctx, width, 420, 24, 150, 2.1, "#a5e07f")
    for i in range(14):
        x = 60 + i * 185 + rnd.uniform(-30, 30)
        background_tree(ctx, x, 430 + rnd.uniform(-10, 10), rnd.uniform(0.7, 1.0))
    hill(ctx, width, 470, 14, 120, 0.3, d.GRASS)
    # the path that joins the four entries
    smooth_path(ctx, MAP_PATH, ox)
    d.set_color(ctx, "#b98654")
    ctx.set_line_width(96)
    ctx.stroke_preserve()
    d.set_color(ctx, "#e8c08a")
    ctx.set_line_width(84)
    ctx.stroke_preserve()
    d.set_color(ctx, "#f3d5a6")
    ctx.set_line_width(40)
    ctx.stroke()
    for i in range(120):
        x = rnd.uniform(0, width)
        y = rnd.uniform(560, 760)
        d.ellipse(ctx, x, y, rnd.uniform(6, 12), rnd.uniform(3, 5))
        d.set_color(ctx, "#66b84a", 0.7)
        ctx.fill()
    flowers(ctx, rnd, 0, width, 500, 760, 160)
    # a pond beside the bath entry
    d.ellipse(ctx, 330 + ox, 768 - 120, 120, 34)
    d.fill_shaded(ctx, d.WATER, d.darker(d.WATER, 0.1), d.darker(d.WATER, 0.4))
    # a fence along the ride
    for i in range(10):
        x = 1000 + ox + i * 38
        d.rounded_rect(ctx, x, 768 - 420, 10, 50, 3)
        d.fill_flat(ctx, d.WOOD, outline=d.darker(d.WOOD, 0.4), width=2)
    d.rounded_rect(ctx, 995 + ox, 768 - 410, 360, 8, 3)
    d.fill_flat(ctx, d.WOOD, outline=d.darker(d.WOOD, 0.4), width=2)
    return s


def make_map(out_dir):
    pano_w = 2 * MAP_TILE_W - 5
    pano = draw_landscape(pano_w)
    entries = []
    for i, x0 in ((1, 0), (2, MAP_TILE_W - 5)):
        s, ctx = d.new_image(MAP_TILE_W, 768)
        ctx.set_source_surface(pano, -x0, 0)
        ctx.paint()
        name = "levelbackground_%d.png" % i
        users = ["LevelScreen"]
        entries.append(save(s, out_dir, name, "level map landscape, %s half: meadow, path, hills, sky"
                            % ("left" if i == 1 else "right"), users,
                            "1280 wide: at x 512 and 512 + 1280 - 5 the two tiles overlap by 5 and span "
                            "-128 .. 2427, covering both scroll ends also under the 0.75 squeeze"))
    return entries


def make_level_arrows(out_dir):
    entries = []
    colors = [d.WATER, d.GRASS, d.GOLD, d.ROSE_PINK]
    for n in range(1, 5):
        w, h = 90, 120
        s, ctx = d.new_image(w, h)
        c = colors[n - 1]
        # a marker pin: round head with the number, pointing down at the path
        ctx.move_to(45, 114)
        ctx.curve_to(30, 90, 8, 72, 8, 46)
        ctx.arc(45, 46, 37, math.pi, 0)
        ctx.curve_to(82, 72, 60, 90, 45, 114)
        ctx.close_path()
        d.fill_shaded(ctx, c, d.darker(c, 0.12), d.darker(c, 0.45))
        d.circle(ctx, 45, 46, 26)
        d.fill_flat(ctx, d.WHITE, outline=d.darker(c, 0.45))
        d.text(ctx, str(n), 45, 47, 34, d.darker(c, 0.45))
        entries.append(save(s, out_dir, "Level_arrow%d.png" % n, "map pin with the number %d" % n,
                            ["LevelScreen"], "90 x 120, anchor (0.5, 0.4): its box is a tap area of entry %d" % n))
    return entries


def make_care(out_dir):
    """The horse-wash stall: back wall, front posts with a bucket, and the towel on a peg."""
    w, h = 320, 330
    s, ctx = d.new_image(w, h)
    d.rounded_rect(ctx, 20, 70, 280, 250, 12)
    d.fill_shaded(ctx, "#e9b982", d.darker("#e9b982", 0.08), OUT)
    ctx.set_line_width(2)
    d.set_color(ctx, d.darker("#e9b982", 0.3))
    for x in range(50, 300, 34):
        ctx.move_to(x, 74)
        ctx.line_to(x, 316)
    ctx.stroke()
    ctx.move_to(0, 86)
    ctx.line_to(160, 6)
    ctx.line_to(320, 86)
    ctx.close_path()
    d.fill_shaded(ctx, d.ROYAL_BLUE, d.darker(d.ROYAL_BLUE, 0.1))
    d.circle(ctx, 160, 58, 22)
    d.fill_flat(ctx, d.WHITE, outline=d.darker(d.ROYAL_BLUE, 0.4))
    for dx, dy in ((-8, 4), (6, -6), (4, 8)):
        d.circle(ctx, 160 + dx, 58 + dy, 6)
        d.fill_flat(ctx, FOAM_BLUE, outline="none")
    e1 = save(s, out_dir, "levelcareback.png", "back wall of the horse-wash stall with a blue roof",
              ["LevelScreen"], "320 x 330 at (784.5, 437.41): frames the dirty horse standing at (807.52, 302.63)")
    s, ctx = d.new_image(w, h)
    for x in (14, 282):
        d.rounded_rect(ctx, x, 70, 24, 258, 8)
        d.fill_shaded(ctx, d.WOOD, d.darker(d.WOOD, 0.1), OUT)
    d.rounded_rect(ctx, 8, 74, 304, 26, 10)
    d.fill_shaded(ctx, d.WOOD, d.darker(d.WOOD, 0.1), OUT)
    d.rounded_rect(ctx, 50, 80, 220, 18, 8)
    d.fill_flat(ctx, d.WHITE, outline=d.darker(d.WOOD, 0.4), width=2)
    d.text(ctx, "WASH", 160, 89, 15, d.ROYAL_BLUE)
    # bucket at the foot of the left post
    ctx.move_to(36, 270)
    ctx.line_to(96, 270)
    ctx.line_to(88, 326)
    ctx.line_to(44, 326)
    ctx.close_path()
    d.fill_shaded(ctx, "#9ab4c8", "#849eb2")
    d.foam(ctx, 66, 268, 34, 12, seed=4, count=6)
    d.circle(ctx, w - 32, h / 2 - 40, 5)
    d.fill_flat(ctx, d.GOLD, outline=d.GOLD_SHADE)
    e2 = save(s, out_dir, "levelcarefront.png", "front posts and sign of the horse-wash stall, bucket of foam",
              ["LevelScreen"], "same 320 x 330 frame as the back; its box is the tap area of entry 2; "
              "peg for the towel at (w - 32, h / 2 + 40)")
    s, ctx = d.new_image(60, 96)
    ctx.move_to(8, 8)
    ctx.line_to(52, 8)
    ctx.line_to(54, 90)
    ctx.line_to(6, 90)
    ctx.close_path()
    d.fill_shaded(ctx, d.ROSE_PINK, "#f2609a")
    ctx.set_line_width(3)
    d.set_color(ctx, d.WHITE)
    for y in (72, 80):
        ctx.move_to(8, y)
        ctx.line_to(52, y)
    ctx.stroke()
    d.circle(ctx, 30, 5, 4)
    d.fill_flat(ctx, d.GOLD)
    e3 = save(s, out_dir, "levelcaretowel.png", "pink towel hanging from its top", ["LevelScreen"],
              "anchor (0.5, 0.95) is the hanging point")
    return [e1, e2, e3]


def make_level_signs(out_dir):
    entries = []
    # ride: a signpost with a horseshoe and a rose
    s, ctx = d.new_image(230, 190)
    d.rounded_rect(ctx, 104, 90, 22, 100, 6)
    d.fill_shaded(ctx, d.WOOD, d.darker(d.WOOD, 0.1), OUT)
    ctx.move_to(12, 14)
    ctx.line_to(196, 14)
    ctx.line_to(224, 58)
    ctx.line_to(196, 102)
    ctx.line_to(12, 102)
    ctx.close_path()
    d.fill_shaded(ctx, "#e9b982", d.darker("#e9b982", 0.08), OUT)
    ctx.set_line_width(12)
    d.set_color(ctx, "#9aa4ad")
    ctx.new_sub_path()
    ctx.arc(62, 52, 24, 0.25 * math.pi, 2.75 * math.pi)
    ctx.stroke()
    d.text(ctx, "RIDE", 140, 58, 30, d.ROYAL_BLUE, outline=d.WHITE)
    entries.append(save(s, out_dir, "levelride.png", "wooden arrow signpost 'RIDE' with a horseshoe",
                        ["LevelScreen"], "230 x 190: its box is the tap area of entry 3"))
    # wedding: a flower arch with a heart, tall enough to frame the couple standing at its foot
    w, h = 320, 500
    s, ctx = d.new_image(w, h)
    cx, top = 160, 200
    for x in (cx - 130, cx + 130):
        d.rounded_rect(ctx, x - 11, top, 22, h - top - 6, 8)
        d.fill_shaded(ctx, d.WHITE, FOAM_BLUE, d.darker(d.LILAC, 0.4))
    ctx.new_sub_path()
    ctx.arc(cx, top, 130, math.pi, 0)
    ctx.set_line_width(22)
    d.set_color(ctx, d.darker(d.LILAC, 0.4))
    ctx.stroke_preserve()
    ctx.set_line_width(16)
    d.set_color(ctx, d.WHITE)
    ctx.stroke()
    rnd = random.Random(2)
    for i in range(17):
        a_ = math.pi + i * math.pi / 16
        x, y = cx + 130 * math.cos(a_), top + 130 * math.sin(a_)
        d.circle(ctx, x, y, rnd.uniform(10, 14))
        d.fill_flat(ctx, rnd.choice((d.ROSE_PINK, d.LILAC, "#ffb3d0")), width=2)
    for i in range(8):
        for x in (cx - 130, cx + 130):
            d.circle(ctx, x + rnd.uniform(-6, 6), top + 30 + i * 36, rnd.uniform(7, 10))
            d.fill_flat(ctx, rnd.choice((d.ROSE_PINK, "#ffb3d0", LEAF)), width=2)
    d.heart(ctx, cx, top - 70, 60)
    d.fill_shaded(ctx, d.ROSE_PINK, "#f2609a", d.darker(d.ROSE_PINK, 0.4))
    entries.append(save(s, out_dir, "levelwedding.png", "white wedding arch with roses and a heart",
                        ["LevelScreen"], "320 x 500 at (2006.1, 365.53): reaches down to the couple's feet "
                        "at y 102.52; its box is the tap area of entry 4"))
    return entries


def make_level_decor(out_dir):
    entries = []
    # foreground tree: the anchor (0.5, 0.2) sits 20 % up; its foot is below the screen edge
    s, ctx = d.new_image(240, 420)
    ctx.move_to(104, 420)
    ctx.curve_to(110, 300, 108, 220, 116, 170)
    ctx.line_to(130, 170)
    ctx.curve_to(136, 240, 134, 320, 142, 420)
    ctx.close_path()
    d.fill_shaded(ctx, d.WOOD, d.darker(d.WOOD, 0.12), OUT)
    for dx, dy, r in ((120, 110, 80), (64, 150, 56), (178, 150, 56), (120, 60, 56), (80, 80, 46),
                      (164, 84, 46)):
        d.circle(ctx, dx, dy, r)
    d.fill_union(ctx, LEAF, d.darker(LEAF, 0.12), d.darker(LEAF, 0.45))
    for x, y in ((90, 100), (150, 70), (170, 140), (70, 150)):
        d.circle(ctx, x, y, 7)
        d.fill_flat(ctx, "#ff5a5a")
    entries.append(save(s, out_dir, "leveltree.png", "round apple tree", ["LevelScreen"],
                        "240 x 420, anchor (0.5, 0.2): sways at its base"))
    s, ctx = d.new_image(200, 130)
    for dx, dy, r in ((60, 80, 48), (110, 66, 56), (152, 84, 44), (100, 96, 40)):
        d.circle(ctx, dx, dy, r)
    d.fill_union(ctx, "#5fbf45", d.darker("#5fbf45", 0.12), d.darker("#5fbf45", 0.45))
    flowers(ctx, random.Random(8), 40, 170, 40, 110, 7)
    entries.append(save(s, out_dir, "levelbush.png", "round flowering bush", ["LevelScreen"],
                        "200 x 130, anchor (0.5, 0.2)"))
    s, ctx = d.new_image(220, 200)
    for a, l in ((-2.2, 150), (-1.8, 180), (-1.4, 170), (-1.0, 140), (-2.6, 120)):
        x1, y1 = 198 + l * math.cos(a), 190 + l * math.sin(a)
        ctx.move_to(198, 190)
        ctx.curve_to(198 + l * 0.5 * math.cos(a - 0.3), 190 + l * 0.5 * math.sin(a - 0.3), x1, y1, x1, y1)
        ctx.curve_to(x1, y1, 198 + l * 0.5 * math.cos(a + 0.3), 190 + l * 0.5 * math.sin(a + 0.3), 198, 190)
        ctx.close_path()
        d.fill_shaded(ctx, "#46a835", d.darker("#46a835", 0.1), d.darker("#46a835", 0.45))
    entries.append(save(s, out_dir, "levellef.png", "cluster of big leaves growing from the lower right",
                        ["LevelScreen"], "220 x 200, anchor (0.9, 0.2): the stems meet near the anchor"))
    s, ctx = d.new_image(200, 130)
    ctx.move_to(10, 124)
    ctx.curve_to(10, 60, 50, 14, 100, 14)
    ctx.curve_to(160, 14, 192, 70, 192, 124)
    ctx.close_path()
    d.fill_shaded(ctx, "#b7b2c4", "#9e98ae", "#6e6880")
    d.ellipse(ctx, 150, 110, 40, 16)
    d.fill_flat(ctx, "#5fbf45", outline=d.darker("#5fbf45", 0.4))
    entries.append(save(s, out_dir, "levelrock.png", "grey boulder with a tuft of grass", ["LevelScreen"],
                        "200 x 130 at the map's left end"))
    s, ctx = d.new_image(150, 110)
    d.rounded_rect(ctx, 6, 20, 138, 84, 26)
    d.fill_shaded(ctx, "#f4d35e", "#e0b94a", "#a07a22")
    ctx.set_line_width(2)
    d.set_color(ctx, "#c99a2e")
    rnd = random.Random(4)
    for _ in range(22):
        x, y = rnd.uniform(16, 134), rnd.uniform(30, 96)
        ctx.move_to(x, y)
        ctx.line_to(x + rnd.uniform(-10, 10), y + rnd.uniform(-8, 8))
    ctx.stroke()
    d.rounded_rect(ctx, 6, 54, 138, 10, 4)
    d.fill_flat(ctx, d.WOOD, outline=d.darker(d.WOOD, 0.4), width=2)
    entries.append(save(s, out_dir, "levelhay.png", "bale of golden hay tied with a band", ["LevelScreen"],
                        "150 x 110"))
    return entries


# ---------------------------------------------------------------------------------------------
# prince spa: bathroom, bee pieces, sponges, jug and its water
# ---------------------------------------------------------------------------------------------
def tiles(ctx, x0, y0, x1, y1, size, fill=TILE, line=TILE_LINE):
    ctx.rectangle(x0, y0, x1 - x0, y1 - y0)
    d.set_color(ctx, fill)
    ctx.fill()
    d.set_color(ctx, line)
    ctx.set_line_width(2)
    x = x0
    while x <= x1:
        ctx.move_to(x, y0)
        ctx.line_to(x, y1)
        x += size
    y = y0
    while y <= y1:
        ctx.move_to(x0, y)
        ctx.line_to(x1, y)
        y += size
    ctx.stroke()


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


def shelf_bottles(ctx, x, y):
    d.rounded_rect(ctx, x, y, 200, 14, 5)
    d.fill_shaded(ctx, d.WOOD, d.darker(d.WOOD, 0.1), OUT)
    for i, (c, h) in enumerate(((d.ROSE_PINK, 60), (d.LILAC, 46), (d.WATER, 70), (d.GOLD, 40))):
        bx = x + 20 + i * 46
        d.rounded_rect(ctx, bx, y - h, 30, h, 8)
        d.fill_shaded(ctx, c, d.darker(c, 0.1))
        d.rounded_rect(ctx, bx + 9, y - h - 10, 12, 12, 3)
        d.fill_flat(ctx, d.WHITE, outline=d.darker(c, 0.4))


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
    # towel rail with a folded towel
    d.rounded_rect(ctx, 760, 330, 200, 10, 5)
    d.fill_flat(ctx, "#c9ced6", outline="#8a909a")
    d.rounded_rect(ctx, 800, 336, 110, 120, 14)
    d.fill_shaded(ctx, d.ROSE_PINK, "#f2609a")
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
                 "towel rail, plant, wooden floor, bath mat", [SPA, SALON], WIDE_NOTE)]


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


JUG_SPOUT = (14, 30)       # spout tip of the upright jug, pixels of its 180 x 170 image
JUG_POUR_SPOUT = (14, 146)  # where the tipped jug's spout goes: the top of the stream that the
                            # scenes hang at (13, -62) from the jug's lower-left corner


def jug(ctx, tilt=0.0, scale=1.0):
    """The water jug in a 180 x 170 image. With a tilt (radians, negative tips it forward) the
    jug turns about its spout, and the spout is moved to the top of the water stream."""
    ctx.save()
    if tilt:
        ctx.translate(*JUG_POUR_SPOUT)
        ctx.rotate(tilt)
        ctx.scale(scale, scale)
        ctx.translate(-JUG_SPOUT[0], -JUG_SPOUT[1])
    # handle
    ctx.new_sub_path()
    ctx.arc(146, 84, 30, -1.4, 1.4)
    ctx.set_line_width(14)
    d.set_color(ctx, d.darker(d.ROYAL_BLUE, 0.45))
    ctx.stroke_preserve()
    ctx.set_line_width(9)
    d.set_color(ctx, d.ROYAL_BLUE)
    ctx.stroke()
    # body with the spout on the left
    ctx.move_to(54, 24)
    ctx.line_to(14, 30)
    ctx.line_to(44, 50)
    ctx.curve_to(28, 90, 40, 150, 62, 158)
    ctx.line_to(136, 158)
    ctx.curve_to(156, 150, 160, 80, 142, 24)
    ctx.close_path()
    d.fill_shaded(ctx, "#8fb5ff", "#7aa0ef", d.darker(d.ROYAL_BLUE, 0.35))
    d.rounded_rect(ctx, 48, 16, 100, 14, 7)
    d.fill_flat(ctx, d.WHITE, outline=d.darker(d.ROYAL_BLUE, 0.35))
    d.heart(ctx, 96, 96, 34)
    d.fill_flat(ctx, d.WHITE, outline="none")
    ctx.restore()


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
    for f in range(1, 4):
        w, h = 70, 170
        s, ctx = d.new_image(w, h)
        wob = (f - 2) * 4
        ctx.move_to(26, 0)
        ctx.curve_to(20 + wob, 60, 30 - wob, 110, 18, 150)
        ctx.line_to(52, 150)
        ctx.curve_to(44 + wob, 110, 50 - wob, 60, 44, 0)
        ctx.close_path()
        d.fill_flat(ctx, d.WATER, outline=d.darker(d.WATER, 0.25), width=2, alpha=0.85)
        ctx.move_to(34, 10)
        ctx.curve_to(30 + wob, 60, 38 - wob, 110, 32, 146)
        ctx.set_line_width(4)
        d.set_color(ctx, d.WHITE, 0.8)
        ctx.stroke()
        rnd = random.Random(f)
        for _ in range(7):
            d.circle(ctx, 35 + rnd.uniform(-26, 26), 152 + rnd.uniform(-6, 14), rnd.uniform(3, 6))
            d.set_color(ctx, d.WATER if rnd.random() < 0.5 else d.WHITE, 0.9)
            ctx.fill()
        entries.append(save(s, out_dir, "jug_Water_%d.png" % f, "falling water stream with splashes, frame %d of 3" % f,
                            [SPA, SALON, "Horse_Clining"],
                            "70 x 170; in the salon frame 1 is also the invisible lather and rinse area"))
    return entries


# ---------------------------------------------------------------------------------------------
# leg hair removal: close-up of the legs in the tub
# ---------------------------------------------------------------------------------------------
# Foam dab positions of the close-up, index 1..150 (the leg art is drawn around them).
HAIR_FORM = [
    (679.23, 445.9), (683.72, 420.94), (714.67, 436.41), (652.27, 433.92), (606.85, 429.43),
    (656.76, 409.96), (558.43, 410.96), (631.31, 410.96), (595.86, 403.47), (608.34, 370.02),
    (664.25, 389.99), (637.3, 393.98), (606.35, 393.98), (545.94, 406.96), (554.43, 387.49),
    (570.9, 373.52), (570.41, 358.04), (524.98, 401.97), (515.99, 392.98), (529.47, 367.03),
    (528.47, 351.05), (638.29, 366.53), (628.81, 394.48), (499.52, 401.47), (473.06, 400.47),
    (436.13, 384), (481.05, 368.03), (443.61, 345.06), (430.14, 378.51), (408.17, 380.01),
    (394.19, 373.52), (369.24, 365.53), (382.21, 332.09), (460.59, 305.13), (378.22, 297.64),
    (325.31, 318.11), (324.81, 350.06), (278.89, 338.08), (302.84, 284.16), (253.93, 257.21),
    (265.91, 322.6), (249.43, 347.06), (273.89, 305.63), (238.95, 258.71), (231.46, 238.74),
    (206.01, 249.72), (208.5, 228.76), (242.45, 282.67), (295.86, 262.2), (335.79, 288.66),
    (431.63, 321.6), (480.05, 345.56), (496.03, 322.1), (552.93, 332.09), (509.01, 352.55),
    (418.16, 350.56), (451.1, 366.03), (478.56, 383.5), (352.26, 330.59), (300.85, 351.55),
    (336.79, 372.52), (383.71, 357.54), (359.75, 296.64), (390.2, 311.62), (407.17, 330.59),
    (437.62, 296.64), (356.26, 267.69), (409.67, 273.68), (479.55, 328.09), (577.39, 338.08),
    (502.02, 306.63), (533.47, 323.1), (436.62, 287.66), (261.41, 278.17), (288.37, 287.66),
    (319.82, 306.63), (320.32, 332.59), (229.47, 322.1), (222.98, 345.06), (218.48, 278.17),
    (184.54, 243.23), (211.5, 206.79), (605.35, 348.06), (674.73, 382), (701.69, 398.48),
    (726.65, 415.45), (664.75, 372.52), (588.38, 379.51), (631.31, 375.02), (552.43, 365.53),
    (580.89, 350.56), (465.58, 324.6), (397.19, 284.66), (351.77, 351.05), (268.9, 349.56),
    (243.44, 324.1), (328.3, 260.2), (379.72, 258.21), (265.91, 261.2), (499.02, 208.29),
    (472.57, 224.76), (460.59, 200.3), (420.65, 207.29), (388.7, 210.79), (343.28, 204.8),
    (325.31, 204.8), (331.8, 226.26), (333.3, 241.73), (375.72, 238.74), (365.24, 240.24),
    (407.67, 229.75), (435.63, 237.24), (431.63, 253.22), (401.68, 256.71), (534.96, 218.27),
    (502.02, 194.81), (542.45, 191.32), (512, 216.28), (465.08, 233.75), (231.46, 288.66),
    (245.44, 309.12), (220.98, 311.62), (205.01, 326.1), (355.76, 311.62), (268.9, 294.15),
    (475.06, 301.14), (508.01, 382), (577.39, 405.96), (644.78, 422.94), (361.25, 214.78),
    (714.67, 454.38), (416.66, 194.31), (372.23, 192.32), (376.72, 221.77), (236.95, 222.77),
    (239.95, 200.3), (268.4, 223.76), (282.38, 239.74), (312.83, 287.16), (201.01, 270.19),
    (717.66, 377.51), (704.19, 437.91), (708.18, 390.49), (189.03, 300.64), (204.51, 304.13),
    (440.12, 193.81), (480.05, 210.79), (526.48, 200.8), (404.68, 318.61), (412.16, 216.78)]

# The two legs as tapered limbs in design coordinates: (start, end, start radius, end radius).
NEAR_LEG = ((200, 275), (700, 425), 82, 46)
FAR_LEG = ((190, 212), (630, 212), 52, 40)
NEAR_FOOT = (735, 448)
FAR_FOOT = (672, 232)


def design_canvas(cx, cy_, w, h):
    """An image of w x h pixels whose centre is design point (cx, cy): the context draws in design
    coordinates (y up)."""
    s, ctx = d.new_image(w, h)
    ctx.translate(w / 2.0 - cx, h / 2.0 + cy_)
    ctx.scale(1, -1)
    return s, ctx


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
    s, ctx = design_canvas(cx, cy_, w, h)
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


def hair_image(leg, cx, cy_, w, h, seed, density):
    """Short dark hair strokes over the hairy part of a leg."""
    s, ctx = design_canvas(cx, cy_, w, h)
    (x0, y0), (x1, y1), r0, r1 = leg
    rnd = random.Random(seed)
    d.set_color(ctx, "#6b4424")
    ctx.set_line_width(2.2)
    for _ in range(density):
        t = rnd.uniform(0.05, 0.95)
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
    s = hair_image(FAR_LEG, 487.04, 207.29, 620, 150, 6, 160)
    entries.append(save(s, out_dir, "phase1leghair2.png", "hair strokes over the far leg; fades when shaved",
                        [HAIR], "620 x 150 at (487.04, 207.29)"))
    for i in (1, 2):
        s, ctx = d.new_image(44, 40)
        d.foam(ctx, 22, 21, 18, 15, seed=20 + i, count=5 + i)
        entries.append(save(s, out_dir, "Hair_form%d.png" % i, "a small dab of white hair-removal foam",
                            [HAIR], "44 x 40: the 150 dabs overlap into one layer of foam on the legs"))
    return entries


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


def make_razor(out_dir):
    s, ctx = d.new_image(200, 170)
    # held at (0.75, 0.4) = pixel (150, 102); the blade (working point 130 left, 70 up) at (20, 32)
    ctx.move_to(178, 150)
    ctx.line_to(58, 60)
    ctx.set_line_width(24)
    d.set_color(ctx, d.darker(d.ROYAL_BLUE, 0.45))
    ctx.stroke()
    ctx.move_to(178, 150)
    ctx.line_to(58, 60)
    ctx.set_line_width(17)
    d.set_color(ctx, d.ROYAL_BLUE)
    ctx.stroke()
    ctx.save()
    ctx.translate(34, 44)
    ctx.rotate(math.atan2(90, 120) + math.pi / 2)
    d.rounded_rect(ctx, -42, -16, 84, 32, 8)
    d.fill_shaded(ctx, "#e4e8ee", "#c9ced6", "#6a707a")
    ctx.rectangle(-38, -20, 76, 6)
    d.fill_flat(ctx, d.WHITE, outline="#6a707a", width=2)
    ctx.restore()
    for t in (0.25, 0.5, 0.75):
        d.circle(ctx, 58 + 120 * t, 60 + 90 * t, 3)
        d.set_color(ctx, d.WHITE, 0.7)
        ctx.fill()
    return [save(s, out_dir, "phase1toolrazor.png", "blue razor, blade at the upper left", [HAIR, SALON],
                 "200 x 170, anchor (0.75, 0.4): the blade sits where the working area goes, 130 left and 70 up")]


def make_jar_and_bowl(out_dir):
    s, ctx = d.new_image(150, 150)
    d.drop_shadow(ctx, lambda c: d.rounded_rect(c, 14, 40, 122, 104, 20))
    d.rounded_rect(ctx, 14, 40, 122, 104, 20)
    d.fill_shaded(ctx, "#ffc2dc", "#f7a8cb", d.darker(d.ROSE_PINK, 0.4))
    d.ellipse(ctx, 75, 42, 61, 16)
    d.fill_flat(ctx, d.WHITE, outline=d.darker(d.ROSE_PINK, 0.4))
    d.foam(ctx, 75, 38, 44, 10, seed=9, count=6)
    d.rounded_rect(ctx, 30, 80, 90, 40, 12)
    d.fill_flat(ctx, d.WHITE, outline=d.darker(d.ROSE_PINK, 0.4), width=2)
    d.heart(ctx, 75, 100, 22)
    d.fill_flat(ctx, d.ROSE_PINK, outline="none")
    e1 = save(s, out_dir, "phase1toolcream.png", "pink jar of white foam cream", [HAIR, SALON],
              "150 x 150: its box is the pick area; the brush stands in it at (w/2 + 40, h/2 + 40)")
    s, ctx = d.new_image(160, 120)
    d.drop_shadow(ctx, lambda c: d.ellipse(c, 80, 70, 72, 44))
    ctx.move_to(8, 42)
    ctx.curve_to(10, 120, 150, 120, 152, 42)
    ctx.close_path()
    d.fill_shaded(ctx, d.WHITE, FOAM_BLUE, d.darker(d.LILAC, 0.45))
    d.ellipse(ctx, 80, 42, 72, 18)
    d.fill_flat(ctx, "#9edc7a", outline=d.darker(d.LILAC, 0.45))
    for x, y in ((60, 40), (98, 44)):
        d.circle(ctx, x, y, 5)
        d.fill_flat(ctx, "#c3ed9f", outline="none")
    e2 = save(s, out_dir, "phase1toolmask.png", "white bowl of green face mask", [SALON],
              "160 x 120: its box is the pick area of the mask brush")
    return [e1, e2]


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


def bottle(ctx, tilt, squeezed):
    ctx.save()
    ctx.translate(95, 95)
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


def make_shampoo(out_dir):
    s, ctx = d.new_image(190, 190)
    bottle(ctx, 0.0, False)
    e1 = save(s, out_dir, "phase1toolshampoo.png", "lilac shampoo bottle with a pink cap", [SALON],
              "190 x 190 frame (the bottle is about 80 x 180)")
    s, ctx = d.new_image(190, 190)
    bottle(ctx, -2.3, True)
    e2 = save(s, out_dir, "phase1toolshampoouse.png", "the shampoo bottle tipped, squeezing lather down-left",
              [SALON], "same 190 x 190 frame; the lather comes out where the lather area is (80 left, 100 down)")
    return [e1, e2]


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


# ---------------------------------------------------------------------------------------------
# the pack
# ---------------------------------------------------------------------------------------------
MAKERS = [make_hand, make_next, make_buttons, make_hit_shapes, make_splash, make_main_background,
          make_title, make_play, make_heart, make_ray, make_more_apps, make_map, make_level_arrows,
          make_care, make_level_signs, make_level_decor, make_bath_background, make_bee_parts,
          make_sponges, make_jugs, make_legs, make_zoom_scene, make_brushes, make_razor,
          make_jar_and_bowl, make_towel, make_cucumber, make_shampoo, make_comb]


def _run_maker(args):
    index, out_dir = args
    return MAKERS[index](out_dir)


def generate(out_dir):
    out_dir = str(out_dir)
    entries = []
    with ProcessPoolExecutor(max_workers=2) as pool:
        for result in pool.map(_run_maker, [(i, out_dir) for i in range(len(MAKERS))]):
            entries.extend(result)
    return entries


# ---------------------------------------------------------------------------------------------
# contact sheets: each scene's art at its stage positions, with the rectangles its code tests
# ---------------------------------------------------------------------------------------------
def _skeleton(sheet, name, x, y, sx, sy=None, hide=(), show=(), rotation=0.0, label=None):
    """Draws a skeleton's setup pose on the sheet; returns its design box (x, y, w, h) or None."""
    sy = sx if sy is None else sy
    try:
        import skeleton_pack
        ctx = sheet.ctx
        ctx.save()
        try:
            ctx.translate(0, sheet.HEIGHT)
            ctx.scale(1, -1)
            skeleton_pack.draw_skeleton(ctx, sheet.pack_dir, name, x, y, sx, sy, hide=hide,
                                        show=show, rotation=rotation)
        finally:
            ctx.restore()
        x0, y0, x1, y1 = skeleton_pack.skeleton_box(sheet.pack_dir, name, x, y, sx, sy, hide=hide,
                                                    rotation=rotation)
        box = (x0, y0, x1 - x0, y1 - y0)
    except Exception as err:  # a skeleton not made yet: mark its origin instead
        sheet.point(x, y, "%s missing (%s)" % (name, type(err).__name__), color="red")
        return None
    if label:
        sheet.rect(*box, label=label)
    return box


def _child(sheet, parent_box, name, lx, ly, anchor=(0.5, 0.5), scale=1.0, rotation=0.0):
    """Places a child image at (lx, ly) in its parent's content space (origin bottom-left)."""
    px, py, pw, ph = parent_box
    img = sheet.image(name)
    pimg_scale = 1.0
    return sheet.place(name, px + lx * pimg_scale, py + ly * pimg_scale, anchor=anchor, scale=scale,
                       rotation=rotation)


def _size(sheet, name):
    img = sheet.image(name)
    return (img.get_width(), img.get_height()) if img is not None else (40, 40)


def _box_at(sheet, name, x, y, anchor=(0.5, 0.5), scale=1.0):
    w, h = _size(sheet, name)
    return (x - anchor[0] * w * scale, y - anchor[1] * h * scale, w * scale, h * scale)


def sheet_splash(pack, out):
    sh = d.Sheet(pack, "SplashScreen: SplashIPAD.png at (512, 384), own size")
    sh.place("SplashIPAD.png", 512, 384)
    sh.save(out, "SplashScreen.png")


def sheet_main(pack, out):
    sh = d.Sheet(pack, "MainScreen: final pose after the entrances; hearts at their flight targets; ray shown")
    sh.place("mainbackground.png", 512, 384)
    title = sh.place("title.png", 769.08, 436.41, anchor=(0.5, 0.1))
    play = sh.place("play2.png", 783.55, 237.74)
    w, h = _size(sh, "play2.png")
    _child(sh, play, "play1.png", w / 2, h / 2 - 20)
    sh.place("mainray.png", 340.28, 248.22)
    couple = _skeleton(sh, "Main_screen", 350, 15, 0.65)
    sh.place("Moreapps.png", 965.78, 792.37, anchor=(0.15, 0.95))
    snd = sh.place("Sound.png", 57.75, 573.19)
    mus = sh.place("Music_on.png", 57.25, 699.48)
    for i, rot in enumerate((-15, 0, 15, 25)):
        sh.place("PlayArea_kiss_heart.png", 769.08 - 220 + 130 * i, 600, anchor=(0.5, 0.2), rotation=rot)
    sh.rect(*title, label="Title box")
    sh.rect(*play, label="Play_Button box")
    sh.rect(*snd, label="Sound_Button")
    sh.rect(*mus, label="Music_Button")
    if couple:
        sh.rect(*couple, label="Couple box (setup pose)")
    sh.save(out, "MainScreen.png")


LEVEL_ARROWS = [(106.98, 176.84), (600.97, 314.15), (1187.3, 287.16), (1747.7, 297.64)]


def sheet_level(pack, out, layer_x, name, title):
    sh = d.Sheet(pack, title)
    sh.place("levelbackground_1.png", 512, 384)

    def at(x, y):
        return x + layer_x, y

    tile1 = sh.place("levelbackground_1.png", *at(512, 384))
    sh.place("levelbackground_2.png", *at(512 + _size(sh, "levelbackground_1.png")[0] - 5, 384))
    hide_horse = (["L_1_%d" % i for i in range(1, 18)] + ["Teeth_d", "scrub_dirt"]
                  + ["%d_bubble" % i for i in range(1, 36)])
    boxes = {}
    boxes[1] = _skeleton(sh, "Bath_character", *at(216.49, 155.38), 0.6, hide=["Shadow_Tub"])
    sh.place("levelcareback.png", *at(784.5, 437.41))
    _skeleton(sh, "Dirty_horse", *at(807.52, 302.63), 0.4, hide=hide_horse)
    boxes[2] = sh.place("levelcarefront.png", *at(784.5, 437.41))
    w, h = _size(sh, "levelcarefront.png")
    _child(sh, boxes[2], "levelcaretowel.png", w - 32, h / 2 + 40, anchor=(0.5, 0.95))
    boxes[3] = sh.place("levelride.png", *at(1401.27, 463.37))
    _skeleton(sh, "Level_Screen_Horse", *at(1375.89, 224.76), 0.5)
    boxes[4] = sh.place("levelwedding.png", *at(2006.1, 365.53))
    _skeleton(sh, "Level_Screen", *at(2076.48, 102.52), 0.75)
    arrows = [sh.place("Level_arrow%d.png" % (i + 1), *at(x, y), anchor=(0.5, 0.4))
              for i, (x, y) in enumerate(LEVEL_ARROWS)]
    sh.place("leveltree.png", *at(1481.46, -50), anchor=(0.5, 0.2))
    sh.place("levelbush.png", *at(2366.84, 181.33), anchor=(0.5, 0.2))
    sh.place("levelbush.png", *at(1750.19, 88.49), anchor=(0.5, 0.2))
    sh.place("levellef.png", *at(2374.82, 24.09), anchor=(0.9, 0.2))
    sh.place("levelrock.png", *at(0, 85.49))
    sh.place("levelhay.png", *at(855.75, 110.95))
    home = sh.place("Home.png", 50, 710)
    for i in range(1, 5):
        if boxes.get(i):
            sh.rect(*boxes[i], label="entry %d picture" % i)
        sh.rect(*arrows[i - 1], label="entry %d arrow" % i)
    sh.rect(*home, label="Home_Button")
    sh.rect(0, 0, 1024, 768, label="", color="red")
    tx, ty, tw, th = tile1
    sh.rect(tx, 4, tw, 760, label="Map_Tile_1", color="blue")
    sh.save(out, name)


def sheet_level_whole(pack, out):
    """The whole scroll range at 0.4 scale, with the screen at both scroll ends."""
    sh = d.Sheet(pack, "LevelScreen: whole landscape at 0.39 (x -128 .. 2427); both scroll ends outlined")
    k = 0.39
    ox = 12
    base = 230

    def at(x, y):
        return ox + (x + 128) * k, base + y * k

    t1 = sh.place("levelbackground_1.png", *at(512, 384), scale=k)
    sh.place("levelbackground_2.png", *at(512 + 1280 - 5, 384), scale=k)
    sh.rect(*t1, label="Map_Tile_1", color="blue")
    x2 = at(512 + 1280 - 5 - 640, 0)[0]
    sh.rect(x2, base, 1280 * k, 768 * k, label="Map_Tile_2", color="blue")
    for layer_x, lab in ((116, "screen at the left end (x 116)"), (-1364, "screen at the right end (x -1364)")):
        x0, y0 = at(-layer_x, 0)
        sh.rect(x0, y0, 1024 * k, 768 * k, label=lab)
    for layer_x, lab in ((-51, "wide screen, left end"), (-1197, "wide screen, right end")):
        x0, y0 = at(-170.7 - layer_x, 0)
        sh.rect(x0, y0 - 14, 1365.3 * k, 768 * k + 28, label=lab)
    sh.save(out, "LevelScreen_whole.png")


def sheet_settings(pack, out):
    sh = d.Sheet(pack, "Setting_panel: folded out over an activity (4:3), gear at design (42, 716), 112 apart")
    sh.place("phase1background.png", 512, 384)
    items = [("Setting.png", 0, "Setting_Item"), ("Level.png", 112, "Level_Item"),
             ("Sound.png", 224, "Sound_Item"), ("Music_on.png", 336, "Music_Item"),
             ("Share.png", 448, "Share_Item")]
    for name, dx, label in items:
        box = sh.place(name, 42 + dx, 716)
        sh.rect(*box, label=label)
    for name, dx in (("Mute.png", 224), ("Music_off.png", 336)):
        sh.place(name, 42 + dx, 600, scale=0.8)
    sh.place("Next_View.png", 978.73, 716.45)
    sh.place("Inidication_hand.png", 958.73, 714.46)
    sh.save(out, "Setting_panel.png")


SPA_BUBBLES = [(403.18, 437.91), (361.75, 461.37), (310.33, 456.88), (277.89, 437.41), (206.01, 428.43),
               (238.45, 399.47), (283.88, 384), (322.31, 385), (360.75, 365.03), (792.54, 390.49),
               (669.24, 372.52)]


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


SALON_FOAM = [(620.32, 405.47), (538.46, 301.64), (451.1, 358.04), (485.55, 312.12), (605.35, 364.53),
              (585.38, 340.07), (574.4, 319.11), (547.94, 335.08), (512.5, 304.13), (472.07, 299.14),
              (449.6, 326.59), (426.64, 342.57), (412.17, 409.46), (528.47, 384), (492.03, 339.07),
              (584.88, 375.02), (425.64, 376.01), (490.04, 386.5), (564.91, 388.99), (513, 282.67)]
SALON_HAIR = [(648.78, 609.63), (372.23, 549.73), (583.88, 684.51), (467.08, 686.5), (429.14, 621.61),
              (386.21, 634.59), (370.23, 518.78)]
EYES = [(582.89, 468.86), (441.12, 465.87)]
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


SHEETS = [sheet_splash, sheet_main, lambda p, o: sheet_level(p, o, 116, "LevelScreen_left.png",
          "LevelScreen at its left end (layer x 116); red: tap areas"),
          lambda p, o: sheet_level(p, o, -1364, "LevelScreen_right.png",
                                   "LevelScreen at its right end (layer x -1364); red: tap areas"),
          sheet_level_whole, sheet_settings, sheet_spa, sheet_hair, sheet_salon]


def contact_sheets(pack_dir, sheet_dir):
    for make in SHEETS:
        make(pack_dir, sheet_dir)
