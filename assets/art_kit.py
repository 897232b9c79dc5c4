"""Images of the scene kit every scene shares: the hand hint, the next button, the settings
row's buttons and the invisible hit-area shapes; and the settings row's contact sheet.

Each make_* function, registered with @images, draws one or a few images and returns their
manifest entries; sizes follow the stage geometry of the scenes that use them, and where a size
is chosen for a reason, its entry's note says why.
"""
import math

import cairo

import draw as d
import registry
from registry import images
from _kit_common import FOAM_BLUE, HAIR, OUT, SALON, SPA, save


ACTIVITIES = ["Prince_Spa", "Hair_Remove", "Prince_Salon", "Horse_Clining", "Horse_Zoom",
              "Horse_Riding", "Phase4", "Price_Eng"]
HAND_USERS = ["Prince_Spa", "Hair_Remove", "Prince_Salon", "Horse_Clining", "Horse_Zoom",
              "Horse_Riding", "Phase4", "Price_Eng"]
NEXT_USERS = ["Prince_Spa", "Hair_Remove", "Prince_Salon", "Horse_Clining", "Horse_Riding",
              "Phase4"]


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


@images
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


@images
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


@images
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


@images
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
    # phase1mask.png: the face area; drawn as the green mask so it also reads as one. Centred on
    # (510, 443), it takes the whole drawn face, 320 wide from cheek to cheek and down to the
    # chin with its stubble (design y 238); being centred, it reaches as far into the hair above.
    w, h = 320, 410
    s, ctx = d.new_image(w, h)
    mask_shape(ctx, w / 2, h / 2, w / 2 - 10, h / 2 - 8)
    d.fill_shaded(ctx, "#9edc7a", "#86c765", d.darker("#9edc7a", 0.4))
    for ex in (w / 2 - 72, w / 2 + 72):
        d.ellipse(ctx, ex, h / 2 - 40, 30, 22)
        ctx.set_operator(cairo.OPERATOR_CLEAR)
        ctx.fill()
        ctx.set_operator(cairo.OPERATOR_OVER)
    entries.append(save(s, out_dir, "phase1mask.png", "green face mask; in the salon the invisible face area",
                        [SALON], "320 x 410 at (510, 443): the whole face, cheek to cheek and down to the "
                        "stubble on the chin"))
    return entries


def mask_shape(ctx, cx, cy_, rx, ry):
    ctx.new_path()
    ctx.move_to(cx, cy_ - ry)
    ctx.curve_to(cx + rx * 1.1, cy_ - ry, cx + rx, cy_ + ry * 0.4, cx + rx * 0.55, cy_ + ry * 0.8)
    ctx.curve_to(cx + rx * 0.3, cy_ + ry * 1.02, cx - rx * 0.3, cy_ + ry * 1.02, cx - rx * 0.55, cy_ + ry * 0.8)
    ctx.curve_to(cx - rx, cy_ + ry * 0.4, cx - rx * 1.1, cy_ - ry, cx, cy_ - ry)
    ctx.close_path()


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


def generate(out_dir):
    return registry.generate(__name__, out_dir)


def contact_sheets(pack_dir, sheet_dir):
    sheet_settings(pack_dir, sheet_dir)
