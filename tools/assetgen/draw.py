"""Shared cairo drawing helpers for the asset pack, so every image has the same look.

Style: flat cartoon, soft rounded shapes, 3 px outlines a shade darker than the fill (brown
#5a3b2e for skin and brown things), gentle two-tone shading, at most a subtle top light.
Everything outside the drawn shape stays fully transparent.

Coordinates in these helpers are cairo's: origin top-left, y down, in pixels of the image.
Design points of a scene (y up) come into an image through DesignFrame (a point) or
design_canvas (a whole context). A colour is '#rrggbb', a PALETTE name or an (r, g, b) tuple;
darker(c, amount) and lighter(c, amount) move it that fraction towards black or white.
"""
import math
import pathlib
import random

import cairo

# ---- palette ---------------------------------------------------------------------------------
SKIN = "#ffd9b8"
SKIN_SHADE = "#f2b994"
OUTLINE_BROWN = "#5a3b2e"
PRINCE_HAIR = "#8a5a2b"
PRINCESS_HAIR = "#f4c542"
ROYAL_BLUE = "#3f6fd8"
ROSE_PINK = "#ff7fb0"
LILAC = "#b48cf0"
GRASS = "#7ccf5a"
SKY = "#9fdcff"
WATER = "#6fc8ff"
WHITE = "#ffffff"
FOAM_SHADE = "#d8f0ff"
GOLD = "#ffcf3f"
GOLD_SHADE = "#e0a21a"
WOOD = "#c98b52"
HORSE_COAT = "#d9a066"
HORSE_MANE = "#6b3f1f"
DIRT = "#7a5230"
DIRT_ALPHA = 0.85
OUTLINE_WIDTH = 3.0
SHADOW_OFFSET = 4.0
# how much darker than its fill fill_outline() strokes a shape (darker(fill, OUTLINE_SHADE))
OUTLINE_SHADE = 0.38

# the palette by name: rgb() and every helper that takes a colour accept these names too
PALETTE = {
    "skin": SKIN, "skin_shade": SKIN_SHADE, "outline_brown": OUTLINE_BROWN,
    "prince_hair": PRINCE_HAIR, "princess_hair": PRINCESS_HAIR,
    "royal": ROYAL_BLUE, "rose": ROSE_PINK, "lilac": LILAC, "grass": GRASS,
    "sky": SKY, "water": WATER, "foam": WHITE, "foam_shade": FOAM_SHADE,
    "gold": GOLD, "gold_shade": GOLD_SHADE, "wood": WOOD,
    "coat": HORSE_COAT, "mane": HORSE_MANE, "mud": DIRT,
}


def rgb(color):
    """(r, g, b) in 0..1 from '#rrggbb', 'rrggbb', a PALETTE name or an (r, g, b) tuple of 0..1
    floats."""
    if isinstance(color, (tuple, list)):
        return tuple(float(c) for c in color[:3])
    color = PALETTE.get(color, color)
    c = color.lstrip("#")
    return tuple(int(c[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    """Colour between a (t = 0) and b (t = 1)."""
    ca, cb = rgb(a), rgb(b)
    return tuple(x + (y - x) * t for x, y in zip(ca, cb))


def darker(color, amount=0.35):
    """A darker shade of the colour: the outline colour for a fill."""
    return tuple(c * (1.0 - amount) for c in rgb(color))


def lighter(color, amount=0.35):
    return tuple(c + (1.0 - c) * amount for c in rgb(color))


def set_color(ctx, color, alpha=1.0):
    r, g, b = rgb(color)
    ctx.set_source_rgba(r, g, b, alpha)


# ---- surfaces --------------------------------------------------------------------------------
def new_image(width, height):
    """A transparent ARGB surface and a context with round joins and caps."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(width), int(height))
    ctx = cairo.Context(surface)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surface, ctx


def save(surface, out_dir, name):
    """Writes the surface as out_dir/name and returns its [width, height]."""
    path = pathlib.Path(out_dir) / name
    surface.flush()
    surface.write_to_png(str(path))
    return [surface.get_width(), surface.get_height()]


def image_entry(name, size, what, used_by, note=None):
    """A manifest entry for an image."""
    e = {"file": name, "kind": "image", "what": what, "size": list(size), "used_by": list(used_by)}
    if note:
        e["note"] = note
    return e


# ---- paths -----------------------------------------------------------------------------------
def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 1e-3), max(ry, 1e-3))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)


def star(ctx, cx, cy, r_outer, r_inner, points=5, rotation=-math.pi / 2):
    ctx.new_sub_path()
    for i in range(points * 2):
        r = r_outer if i % 2 == 0 else r_inner
        a = rotation + i * math.pi / points
        if i == 0:
            ctx.move_to(cx + r * math.cos(a), cy + r * math.sin(a))
        else:
            ctx.line_to(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()


def heart(ctx, cx, cy, size):
    s = size / 2.0
    ctx.new_sub_path()
    ctx.move_to(cx, cy + s)
    ctx.curve_to(cx - 2.2 * s, cy - 0.2 * s, cx - 0.9 * s, cy - 1.6 * s, cx, cy - 0.6 * s)
    ctx.curve_to(cx + 0.9 * s, cy - 1.6 * s, cx + 2.2 * s, cy - 0.2 * s, cx, cy + s)
    ctx.close_path()


def blob(ctx, cx, cy, r, lobes=7, wobble=0.18, phase=0.0):
    """A soft cloud/foam shape: a circle with rounded lobes."""
    ctx.new_sub_path()
    steps = 96
    for i in range(steps + 1):
        a = 2 * math.pi * i / steps
        rr = r * (1.0 + wobble * math.cos(lobes * a + phase))
        x, y = cx + rr * math.cos(a), cy + rr * math.sin(a)
        if i == 0:
            ctx.move_to(x, y)
        else:
            ctx.line_to(x, y)
    ctx.close_path()


# ---- painting --------------------------------------------------------------------------------
def fill_shaded(ctx, fill, shade=None, outline=None, width=OUTLINE_WIDTH, light=True,
                shade_side=0.38, alpha=1.0):
    """Fills the current path in the house style and clears it.

    fill: base colour; shade: second tone in the lower part (default: a slightly darker fill);
    outline: stroke colour (default: a darker shade of the fill; None-like 'none' for no stroke);
    light: a subtle top highlight.
    """
    path = ctx.copy_path()
    x1, y1, x2, y2 = ctx.fill_extents()
    set_color(ctx, fill, alpha)
    ctx.fill_preserve()
    # second tone: lower part of the shape
    ctx.save()
    ctx.clip_preserve()
    shade_color = shade if shade is not None else darker(fill, 0.12)
    set_color(ctx, shade_color, alpha)
    ctx.new_path()
    h = y2 - y1
    ctx.rectangle(x1 - 2, y2 - h * shade_side, x2 - x1 + 4, h * shade_side + 2)
    ctx.fill()
    if light and h > 6:
        grad = cairo.LinearGradient(0, y1, 0, y1 + h * 0.45)
        grad.add_color_stop_rgba(0, 1, 1, 1, 0.28 * alpha)
        grad.add_color_stop_rgba(1, 1, 1, 1, 0.0)
        ctx.set_source(grad)
        ctx.rectangle(x1 - 2, y1 - 2, x2 - x1 + 4, h * 0.45 + 2)
        ctx.fill()
    ctx.restore()
    ctx.new_path()
    ctx.append_path(path)
    if outline != "none" and width > 0:
        set_color(ctx, outline if outline is not None else darker(fill), alpha)
        ctx.set_line_width(width)
        ctx.stroke()
    ctx.new_path()


def fill_flat(ctx, fill, outline=None, width=OUTLINE_WIDTH, alpha=1.0):
    """Fills the current path with one colour and an outline, then clears it."""
    set_color(ctx, fill, alpha)
    if outline == "none" or width <= 0:
        ctx.fill()
        return
    ctx.fill_preserve()
    set_color(ctx, outline if outline is not None else darker(fill), alpha)
    ctx.set_line_width(width)
    ctx.stroke()


def drop_shadow(ctx, draw_path, offset=SHADOW_OFFSET, alpha=0.25):
    """Paints a soft dark copy of the path drawn by draw_path(ctx), offset down-right."""
    ctx.save()
    ctx.translate(offset * 0.5, offset)
    draw_path(ctx)
    ctx.set_source_rgba(0.15, 0.1, 0.2, alpha)
    ctx.fill()
    ctx.restore()


def round_button(ctx, cx, cy, r, fill, rim=WHITE, rim_width=None):
    """A round button: drop shadow, thick white rim, shaded face. The icon goes on top."""
    rim_width = rim_width if rim_width is not None else max(4.0, r * 0.14)
    drop_shadow(ctx, lambda c: circle(c, cx, cy, r))
    circle(ctx, cx, cy, r)
    fill_flat(ctx, rim, outline=darker(fill, 0.45), width=OUTLINE_WIDTH)
    circle(ctx, cx, cy, r - rim_width)
    fill_shaded(ctx, fill, outline="none")


def pill_button(ctx, x, y, w, h, fill, rim=WHITE, rim_width=None):
    """A rounded-rectangle button in the same style as round_button."""
    rim_width = rim_width if rim_width is not None else max(4.0, h * 0.1)
    r = h / 2.0
    drop_shadow(ctx, lambda c: rounded_rect(c, x, y, w, h, r))
    rounded_rect(ctx, x, y, w, h, r)
    fill_flat(ctx, rim, outline=darker(fill, 0.45))
    rounded_rect(ctx, x + rim_width, y + rim_width, w - 2 * rim_width, h - 2 * rim_width,
                 r - rim_width)
    fill_shaded(ctx, fill, outline="none")


def text(ctx, s, cx, cy, size, color=WHITE, outline=None, weight_bold=True, family="DejaVu Sans"):
    """Centred text with an optional outline (uses a system sans font)."""
    ctx.save()
    ctx.select_font_face(family, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if weight_bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    xb, yb, tw, th, _, _ = ctx.text_extents(s)
    ctx.move_to(cx - tw / 2 - xb, cy - th / 2 - yb)
    ctx.text_path(s)
    if outline is not None:
        set_color(ctx, outline)
        ctx.set_line_width(max(2.0, size * 0.12))
        ctx.stroke_preserve()
    set_color(ctx, color)
    ctx.fill()
    ctx.restore()


def sparkle(ctx, cx, cy, r, color=WHITE, alpha=0.9):
    """A four-point twinkle."""
    ctx.new_sub_path()
    ctx.move_to(cx, cy - r)
    ctx.curve_to(cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy)
    ctx.curve_to(cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r)
    ctx.curve_to(cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy)
    ctx.curve_to(cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r)
    ctx.close_path()
    set_color(ctx, color, alpha)
    ctx.fill()


def bubble(ctx, cx, cy, r, alpha=0.85):
    """A soap bubble: pale fill, blue-white rim, a highlight."""
    circle(ctx, cx, cy, r)
    ctx.set_source_rgba(1, 1, 1, 0.35 * alpha)
    ctx.fill_preserve()
    set_color(ctx, FOAM_SHADE, alpha)
    ctx.set_line_width(max(1.5, r * 0.12))
    ctx.stroke()
    ellipse(ctx, cx - r * 0.35, cy - r * 0.38, r * 0.28, r * 0.18)
    ctx.set_source_rgba(1, 1, 1, 0.9 * alpha)
    ctx.fill()


def foam(ctx, cx, cy, rx, ry, seed=0, count=9):
    """A heap of foam: overlapping white puffs with the blue-white shade below."""
    rnd = random.Random(seed)
    puffs = []
    for _ in range(count):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(0, 0.6)
        puffs.append((cx + math.cos(a) * rx * d, cy + math.sin(a) * ry * d,
                      min(rx, ry) * rnd.uniform(0.35, 0.55)))
    for x, y, r in puffs:
        circle(ctx, x, y + r * 0.12, r)
        set_color(ctx, FOAM_SHADE)
        ctx.fill()
    for x, y, r in puffs:
        circle(ctx, x, y, r * 0.92)
        set_color(ctx, WHITE)
        ctx.fill()
    for x, y, r in puffs[:3]:
        circle(ctx, x - r * 0.3, y - r * 0.3, r * 0.18)
        ctx.set_source_rgba(1, 1, 1, 1)
        ctx.fill()


def hit_rect(ctx, x, y, w, h, label, color="red"):
    """Outline of a tested rectangle on a contact sheet, in cairo coordinates, labelled small."""
    c = (0.9, 0.05, 0.05) if color == "red" else (0.1, 0.25, 0.95) if color == "blue" else rgb(color)
    ctx.save()
    ctx.set_source_rgba(c[0], c[1], c[2], 0.95)
    ctx.set_line_width(1.5)
    ctx.rectangle(x, y, w, h)
    ctx.stroke()
    if label:
        ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
        ctx.set_font_size(9)
        ctx.move_to(x + 2, y + 10)
        ctx.set_source_rgba(1, 1, 1, 0.85)
        ctx.text_path(label)
        ctx.set_line_width(2.5)
        ctx.stroke()
        ctx.move_to(x + 2, y + 10)
        ctx.set_source_rgba(c[0], c[1], c[2], 1)
        ctx.show_text(label)
    ctx.restore()


# ---- contact sheets --------------------------------------------------------------------------
class Sheet:
    """A 1024 x 768 contact sheet in design space (y up, like the game's stage).

    place() draws a pack image with the anchor at a design position, scaled, rotated (degrees,
    clockwise as the engine's sprites are) and in call order (callers sort by z-order).
    """

    WIDTH, HEIGHT = 1024, 768

    def __init__(self, pack_dir, title=""):
        self.pack_dir = pathlib.Path(pack_dir)
        self.surface, self.ctx = new_image(self.WIDTH, self.HEIGHT)
        self.ctx.set_source_rgb(0.55, 0.55, 0.58)
        self.ctx.paint()
        self.title = title
        self._cache = {}

    def image(self, name):
        if name not in self._cache:
            path = self.pack_dir / name
            try:
                self._cache[name] = cairo.ImageSurface.create_from_png(str(path))
            except Exception:
                self._cache[name] = None
        return self._cache[name]

    def to_sheet(self, x, y):
        return x, self.HEIGHT - y

    def place(self, name, x, y, anchor=(0.5, 0.5), scale=1.0, rotation=0.0, opacity=1.0,
              flip_x=False):
        """Draws image `name` at design (x, y). Returns its design bounding box (x, y, w, h)."""
        img = self.image(name)
        sx, sy = (scale, scale) if not isinstance(scale, (tuple, list)) else scale
        if img is None:
            cx, cy = self.to_sheet(x, y)
            hit_rect(self.ctx, cx - 20, cy - 20, 40, 40, "missing " + name, color="#ff00ff")
            return (x - 20, y - 20, 40, 40)
        w, h = img.get_width(), img.get_height()
        ctx = self.ctx
        ctx.save()
        px, py = self.to_sheet(x, y)
        ctx.translate(px, py)
        ctx.rotate(math.radians(rotation))
        ctx.scale(-sx if flip_x else sx, sy)
        ctx.translate(-anchor[0] * w, -(1.0 - anchor[1]) * h)
        ctx.set_source_surface(img, 0, 0)
        ctx.paint_with_alpha(opacity)
        ctx.restore()
        bw, bh = w * abs(sx), h * abs(sy)
        return (x - anchor[0] * bw, y - anchor[1] * bh, bw, bh)

    def rect(self, x, y, w, h, label, color="red"):
        """Outline of a tested rectangle given in design units (x, y = bottom-left)."""
        hit_rect(self.ctx, x, self.HEIGHT - y - h, w, h, label, color)

    def point(self, x, y, label="", color="red"):
        px, py = self.to_sheet(x, y)
        ctx = self.ctx
        c = (0.9, 0.05, 0.05) if color == "red" else (0.1, 0.25, 0.95)
        ctx.save()
        ctx.set_source_rgba(c[0], c[1], c[2], 1)
        ctx.set_line_width(1.5)
        ctx.move_to(px - 5, py)
        ctx.line_to(px + 5, py)
        ctx.move_to(px, py - 5)
        ctx.line_to(px, py + 5)
        ctx.stroke()
        if label:
            ctx.set_font_size(9)
            ctx.move_to(px + 4, py - 4)
            ctx.show_text(label)
        ctx.restore()

    def save(self, sheet_dir, name):
        if self.title:
            ctx = self.ctx
            ctx.save()
            ctx.set_source_rgba(0, 0, 0, 0.55)
            ctx.rectangle(0, self.HEIGHT - 18, self.WIDTH, 18)
            ctx.fill()
            ctx.set_source_rgb(1, 1, 1)
            ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
            ctx.set_font_size(12)
            ctx.move_to(6, self.HEIGHT - 5)
            ctx.show_text(self.title)
            ctx.restore()
        pathlib.Path(sheet_dir).mkdir(parents=True, exist_ok=True)
        self.surface.write_to_png(str(pathlib.Path(sheet_dir) / name))


def fill_union(ctx, fill, shade=None, outline=None, width=OUTLINE_WIDTH, alpha=1.0):
    """Like fill_shaded, for a path made of overlapping sub-paths (puffs, foliage): the outline
    runs round the union only, not through the overlaps."""
    path = ctx.copy_path()
    set_color(ctx, outline if outline is not None else darker(fill), alpha)
    ctx.set_line_width(width * 2)
    ctx.stroke()
    ctx.append_path(path)
    fill_shaded(ctx, fill, shade, outline="none", alpha=alpha)


# ---- shapes with a top light, smooth curves, leaves and roses, gradients, seamless strips -------
def fill_outline(ctx, fill, outline=None, width=OUTLINE_WIDTH, alpha=1.0, light=True):
    """Fills the current path, adds a faint top light, then strokes it with a darker outline."""
    set_color(ctx, fill, alpha)
    ctx.fill_preserve()
    if light:
        x0, y0, x1, y1 = ctx.fill_extents()
        g = cairo.LinearGradient(0, y0, 0, y1)
        g.add_color_stop_rgba(0.0, 1, 1, 1, 0.22 * alpha)
        g.add_color_stop_rgba(0.55, 1, 1, 1, 0.0)
        ctx.set_source(g)
        ctx.fill_preserve()
    if outline is not False and width > 0:
        set_color(ctx, outline if outline else darker(fill, OUTLINE_SHADE), alpha)
        ctx.set_line_width(width)
        ctx.stroke_preserve()
    ctx.new_path()


def shade_lower(ctx, path_fn, color, frac=0.45, alpha=0.35):
    """Second tone: the lower part of a shape (given by path_fn(ctx)) in a darker colour."""
    ctx.save()
    path_fn(ctx)
    x0, y0, x1, y1 = ctx.fill_extents()
    ctx.clip()
    set_color(ctx, darker(color, 0.2), alpha)
    ctx.rectangle(x0 - 5, y0 + (y1 - y0) * (1 - frac), x1 - x0 + 10, (y1 - y0) * frac + 5)
    ctx.fill()
    ctx.restore()


def smooth_closed(ctx, pts):
    """Closed curve through the points (Catmull-Rom turned into cubic Beziers)."""
    n = len(pts)
    ctx.move_to(*pts[0])
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    ctx.close_path()


def smooth_open(ctx, pts):
    n = len(pts)
    ctx.move_to(*pts[0])
    for i in range(n - 1):
        p0 = pts[max(i - 1, 0)]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])


def random_blob(ctx, cx, cy, r, rng, n=9, jitter=0.25, squash=1.0):
    """An irregular soft blob (mud clump, bush, cloud puff)."""
    pts = []
    phase = rng.random() * math.pi
    for i in range(n):
        a = phase + 2 * math.pi * i / n
        rr = r * (1 + jitter * (rng.random() * 2 - 1))
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr * squash))
    smooth_closed(ctx, pts)


def sparkle_pointed(ctx, cx, cy, r, color="#ffffff", alpha=0.9):
    """A four-pointed twinkle with straight, sharp points (sparkle() has curved ones)."""
    ctx.move_to(cx, cy - r)
    for a, b in (((cx + r * 0.18, cy - r * 0.18), (cx + r, cy)),
                 ((cx + r * 0.18, cy + r * 0.18), (cx, cy + r)),
                 ((cx - r * 0.18, cy + r * 0.18), (cx - r, cy)),
                 ((cx - r * 0.18, cy - r * 0.18), (cx, cy - r))):
        ctx.line_to(*a)
        ctx.line_to(*b)
    ctx.close_path()
    set_color(ctx, color, alpha)
    ctx.fill()


def heart_wide(ctx, cx, cy, s):
    """A wider heart than heart(): width about 2s, point down, centred near (cx, cy)."""
    ctx.move_to(cx, cy + s * 0.95)
    ctx.curve_to(cx - s * 1.25, cy + s * 0.1, cx - s * 0.95, cy - s * 0.95, cx, cy - s * 0.4)
    ctx.curve_to(cx + s * 0.95, cy - s * 0.95, cx + s * 1.25, cy + s * 0.1, cx, cy + s * 0.95)
    ctx.close_path()


def leaf_path(ctx, length, width, bend=0.15):
    """A leaf along +x from (0, 0) to (length, 0)."""
    ctx.move_to(0, 0)
    ctx.curve_to(length * 0.3, -width * (0.9 + bend), length * 0.75, -width * (0.7 + bend),
                 length, 0)
    ctx.curve_to(length * 0.75, width * (0.7 - bend), length * 0.3, width * (0.9 - bend), 0, 0)
    ctx.close_path()


def draw_leaf(ctx, cx, cy, length, width, angle, fill, rng=None, veins=True):
    """A friendly leaf centred at (cx, cy) with its stem and veins."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.translate(-length / 2.0, 0)
    leaf_path(ctx, length, width / 2.0)
    path = ctx.copy_path()
    fill_outline(ctx, fill)
    # second tone on one half
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    set_color(ctx, darker(fill, 0.15), 0.5)
    ctx.rectangle(0, 0, length, width)
    ctx.fill()
    ctx.restore()
    ctx.append_path(path)
    set_color(ctx, darker(fill, OUTLINE_SHADE), 1)
    ctx.set_line_width(OUTLINE_WIDTH)
    ctx.stroke()
    if veins:
        set_color(ctx, darker(fill, 0.3), 0.9)
        ctx.set_line_width(2)
        ctx.move_to(-length * 0.12, 0)
        ctx.line_to(length * 0.92, 0)
        ctx.stroke()
        for t in (0.3, 0.5, 0.7):
            for sgn in (-1, 1):
                ctx.move_to(length * t, 0)
                ctx.line_to(length * (t + 0.14), sgn * width * 0.22)
                ctx.stroke()
    ctx.restore()


def draw_rose(ctx, cx, cy, r, petal="#ff5c8a", leaves=True):
    """A round cartoon rose head (spiral of petals) with two leaves."""
    if leaves:
        draw_leaf(ctx, cx - r * 0.95, cy + r * 0.55, r * 1.1, r * 0.6, math.radians(200), "#5fb84a",
                  veins=False)
        draw_leaf(ctx, cx + r * 0.95, cy + r * 0.55, r * 1.1, r * 0.6, math.radians(-20), "#5fb84a",
                  veins=False)
    base = rgb(petal)
    out = darker(base, 0.4)
    ellipse(ctx, cx, cy, r, r * 0.95)
    fill_outline(ctx, base, out)
    # outer petals as scallops
    for i in range(6):
        a = math.pi * 2 * i / 6 + 0.3
        ellipse(ctx, cx + math.cos(a) * r * 0.55, cy + math.sin(a) * r * 0.5, r * 0.5, r * 0.42)
        set_color(ctx, mix(base, (1, 1, 1), 0.12), 1)
        ctx.fill_preserve()
        set_color(ctx, out, 0.8)
        ctx.set_line_width(2)
        ctx.stroke()
    ellipse(ctx, cx, cy - r * 0.05, r * 0.55, r * 0.5)
    fill_outline(ctx, darker(base, 0.1), out, width=2.2)
    # spiral centre
    set_color(ctx, out, 1)
    ctx.set_line_width(2.4)
    ctx.new_path()
    steps = 40
    for i in range(steps):
        t = i / float(steps - 1)
        a = t * math.pi * 3.2
        rr = r * 0.38 * (1 - t) + r * 0.04
        x, y = cx + math.cos(a) * rr, cy - r * 0.05 + math.sin(a) * rr * 0.9
        (ctx.move_to if i == 0 else ctx.line_to)(x, y)
    ctx.stroke()
    ellipse(ctx, cx - r * 0.35, cy - r * 0.45, r * 0.2, r * 0.12)
    set_color(ctx, "#ffffff", 0.45)
    ctx.fill()


def soft_shadow(ctx, cx, cy, rx, ry, alpha=0.28):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, 1)
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    g = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    g.add_color_stop_rgba(0, 0.15, 0.1, 0.05, alpha)
    g.add_color_stop_rgba(0.7, 0.15, 0.1, 0.05, alpha * 0.8)
    g.add_color_stop_rgba(1, 0.15, 0.1, 0.05, 0)
    ctx.set_source(g)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


def vertical_gradient(ctx, x, y, w, h, top, bottom):
    g = cairo.LinearGradient(0, y, 0, y + h)
    t, b = (rgb(top) if isinstance(top, str) else top), (rgb(bottom) if isinstance(bottom, str) else bottom)
    g.add_color_stop_rgb(0, *t)
    g.add_color_stop_rgb(1, *b)
    ctx.set_source(g)
    ctx.rectangle(x, y, w, h)
    ctx.fill()


def periodic_profile(width, base, amps, seed, samples=None):
    """Heights along a strip that tile seamlessly: sum of sines with whole periods over width."""
    rng = random.Random(seed)
    terms = [(k, a, rng.random() * 2 * math.pi) for k, a in amps]
    n = samples or int(width) + 1

    def h(x):
        return base + sum(a * math.sin(2 * math.pi * k * x / width + ph) for k, a, ph in terms)

    return [(width * i / (n - 1), h(width * i / (n - 1))) for i in range(n)]


class DesignFrame:
    """Maps design points (y up) of a scene into the pixels of an image centred at `centre`: the
    one design-to-pixel conversion of the art. A full-screen picture is
    DesignFrame((512, 384), (1024, 768)); design_canvas() is the same mapping as a cairo context."""

    def __init__(self, centre, size):
        self.cx, self.cy = centre
        self.w, self.h = size

    def __call__(self, x, y):
        return (x - self.cx + self.w / 2.0, self.h - (y - self.cy + self.h / 2.0))


def design_canvas(cx, cy_, w, h):
    """An image of w x h pixels whose centre is design point (cx, cy): the context draws in design
    coordinates (y up)."""
    s, ctx = new_image(w, h)
    ctx.translate(w / 2.0 - cx, h / 2.0 + cy_)
    ctx.scale(1, -1)
    return s, ctx
