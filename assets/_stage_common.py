"""What the horse, ride, wedding and princess art modules share: the stage and wide-picture
geometry in the names these modules use, and the contact-sheet stage.
"""
import math
import pathlib

import cairo

import draw as d
from registry import STAGE, WIDE, WIDE_SIDE  # noqa: F401  (WIDE: the scenes' size)


W, H = STAGE
# Full-screen backgrounds are 1366 wide: the 1024-wide stage, centred, plus 171 columns on each
# side. Wide screens squeeze the scene's layer to 0.75 about x 512, so they show layer x -170.7 ..
# 1194.7; drawing continues into those columns instead of leaving black bars. Their functions
# draw in stage coordinates (x 0 .. 1024, the w they get); X0 .. X1 is what the picture covers.
SIDE = WIDE_SIDE
X0, X1 = -SIDE, W + SIDE
WIDE_NOTE = "1366 x 768: the 1024-wide stage plus 171 on each side for wide screens"

def wide_note(note=None):
    return WIDE_NOTE + ("; " + note if note else "")


def periodic_wide(pts, period=W):
    """A profile of d.periodic_profile over 0 .. period continued to X0 .. X1 (and a sample
    beyond): the same heights shifted by whole periods, so the stage part is unchanged."""
    step = pts[1][0] - pts[0][0]
    left = [(x - period, y) for x, y in pts[:-1] if x - period >= X0 - step]
    right = [(x + period, y) for x, y in pts[1:] if x + period <= X1 + step]
    return left + pts + right


# ============================================================================================
# Contact sheets: each scene's images at their design positions, skeletons in setup pose, and
# the rectangles the scene's code tests (red: touch / pick boxes, blue: tool-vs-area overlaps).
# Positions use design scale 1 and iphonPos 0. Hit areas that the game keeps behind the
# background are overlaid faintly so their placement can be judged.
# ============================================================================================

class _Stage:
    """A contact sheet with helpers for the things these scenes do."""

    def __init__(self, pack_dir, title):
        self.pack_dir = pathlib.Path(pack_dir)
        self.sheet = d.Sheet(pack_dir, title)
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
