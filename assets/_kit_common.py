"""What the kit, menus, spa, leg and salon art modules share: saving an image with its entry, the
wide-picture geometry, the landscape and bathroom pieces more than one
scene draws, the jug, and the contact-sheet helpers.
"""
import math

import draw as d
from registry import WIDE, WIDE_SIDE


SPA, HAIR, SALON = "Prince_Spa", "Hair_Remove", "Prince_Salon"
MENUS = ["SplashScreen", "MainScreen", "LevelScreen"]

OUT = d.OUTLINE_BROWN
LEAF = "#4fae3b"
TILE = "#cfeefa"
TILE_LINE = "#a9d8ec"
FOAM_BLUE = d.FOAM_SHADE


def save(surface, out_dir, name, what, users, note=None):
    size = d.save(surface, out_dir, name)
    return d.image_entry(name, size, what, users, note)


# Full-screen backgrounds are 1366 wide: the 1024-wide stage, centred, plus 171 columns on each
# side. Wide screens squeeze the scene's layer to 0.75 about x 512, so they show layer x -170.7 ..
# 1194.7; drawing continues into those columns instead of leaving black bars. The drawing code
# keeps the stage's own coordinates (x 0 .. 1024), and X0 .. X1 is the range the wide picture covers.
WIDE_W = WIDE[0]
X0, X1 = -WIDE_SIDE, 1024 + WIDE_SIDE
WIDE_NOTE = "1366 x 768: the 1024-wide stage plus 171 on each side for wide screens"


def new_wide_image():
    """A 1366 x 768 surface whose context draws in stage coordinates (x 0 is column 171)."""
    s, ctx = d.new_image(WIDE_W, 768)
    ctx.translate(WIDE_SIDE, 0)
    return s, ctx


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


def shelf_bottles(ctx, x, y):
    d.rounded_rect(ctx, x, y, 200, 14, 5)
    d.fill_shaded(ctx, d.WOOD, d.darker(d.WOOD, 0.1), OUT)
    for i, (c, h) in enumerate(((d.ROSE_PINK, 60), (d.LILAC, 46), (d.WATER, 70), (d.GOLD, 40))):
        bx = x + 20 + i * 46
        d.rounded_rect(ctx, bx, y - h, 30, h, 8)
        d.fill_shaded(ctx, c, d.darker(c, 0.1))
        d.rounded_rect(ctx, bx + 9, y - h - 10, 12, 12, 3)
        d.fill_flat(ctx, d.WHITE, outline=d.darker(c, 0.4))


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


# ---------------------------------------------------------------------------------------------
# contact sheets: each scene's art at its stage positions, with the rectangles its code tests
# ---------------------------------------------------------------------------------------------
def heap_path(ctx, w, mouth):
    """The path of a soft heap piled high over a pot's mouth (row `mouth` of a picture w pixels
    wide, cairo y down), up to near the picture's top: the heap fills the picture's upper part,
    so that its box, the pot's pick area, is mostly picture."""
    ctx.move_to(16, mouth + 4)
    ctx.curve_to(14, mouth - 50, 50, 34, 92, 30)
    ctx.curve_to(112, 10, 150, 16, 160, 36)
    ctx.curve_to(196, 40, w - 12, mouth - 46, w - 16, mouth + 4)
    ctx.curve_to(w - 60, mouth + 20, 60, mouth + 20, 16, mouth + 4)
    ctx.close_path()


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
