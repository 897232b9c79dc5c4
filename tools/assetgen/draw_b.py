"""Small cairo drawing helpers for the horse and wedding images.

Everything draws in image pixels with cairo's usual y-down axis. The house style is flat cartoon:
a fill, a gentle second tone, a faint top light and a 3 px outline in a darker shade of the fill.
Helpers that take design points (y up) say so and take the image's centre and size.
"""
import math
import random

import cairo

from draw import ellipse, rounded_rect  # noqa: F401  (the shared path shapes)

OUTLINE = 3.0

PALETTE = {
    "skin": "#ffd9b8", "skin_shade": "#f2b994", "outline_brown": "#5a3b2e",
    "prince_hair": "#8a5a2b", "princess_hair": "#f4c542",
    "royal": "#3f6fd8", "rose": "#ff7fb0", "lilac": "#b48cf0", "grass": "#7ccf5a",
    "sky": "#9fdcff", "water": "#6fc8ff", "foam": "#ffffff", "foam_shade": "#d8f0ff",
    "gold": "#ffcf3f", "gold_shade": "#e0a21a", "wood": "#c98b52",
    "coat": "#d9a066", "mane": "#6b3f1f", "mud": "#7a5230",
}


def rgb(color):
    """'#rrggbb' (or a palette name) -> (r, g, b) floats."""
    if not color.startswith("#"):
        color = PALETTE[color]
    return tuple(int(color[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


def mix(a, b, t):
    """Blend two colours ('#hex' or tuples) by t (0 -> a, 1 -> b)."""
    a = rgb(a) if isinstance(a, str) else a
    b = rgb(b) if isinstance(b, str) else b
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def darker(color, f=0.62):
    c = rgb(color) if isinstance(color, str) else color
    return tuple(x * f for x in c)


def lighter(color, f=0.35):
    return mix(color, (1.0, 1.0, 1.0), f)


def surface(w, h):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    ctx = cairo.Context(surf)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surf, ctx


def set_color(ctx, color, alpha=1.0):
    c = rgb(color) if isinstance(color, str) else color
    ctx.set_source_rgba(c[0], c[1], c[2], alpha)


def fill_outline(ctx, fill, outline=None, width=OUTLINE, alpha=1.0, light=True):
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
        set_color(ctx, outline if outline else darker(fill), alpha)
        ctx.set_line_width(width)
        ctx.stroke_preserve()
    ctx.new_path()


def shade_lower(ctx, path_fn, color, frac=0.45, alpha=0.35):
    """Second tone: the lower part of a shape (given by path_fn(ctx)) in a darker colour."""
    ctx.save()
    path_fn(ctx)
    x0, y0, x1, y1 = ctx.fill_extents()
    ctx.clip()
    set_color(ctx, darker(color, 0.8), alpha)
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


def blob(ctx, cx, cy, r, rng, n=9, jitter=0.25, squash=1.0):
    """An irregular soft blob (mud clump, bush, cloud puff)."""
    pts = []
    phase = rng.random() * math.pi
    for i in range(n):
        a = phase + 2 * math.pi * i / n
        rr = r * (1 + jitter * (rng.random() * 2 - 1))
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr * squash))
    smooth_closed(ctx, pts)


def star(ctx, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + math.pi * i / points
        (ctx.move_to if i == 0 else ctx.line_to)(cx + math.cos(a) * r, cy + math.sin(a) * r)
    ctx.close_path()


def sparkle(ctx, cx, cy, r, color="#ffffff", alpha=0.9):
    """A four-pointed twinkle."""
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


def heart(ctx, cx, cy, s):
    """Heart of width about 2s, point down, centred near (cx, cy)."""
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
    set_color(ctx, darker(fill, 0.85), 0.5)
    ctx.rectangle(0, 0, length, width)
    ctx.fill()
    ctx.restore()
    ctx.append_path(path)
    set_color(ctx, darker(fill), 1)
    ctx.set_line_width(OUTLINE)
    ctx.stroke()
    if veins:
        set_color(ctx, darker(fill, 0.7), 0.9)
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
    out = darker(base, 0.6)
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
    fill_outline(ctx, darker(base, 0.9), out, width=2.2)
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
    """Maps design points (y up) of a scene into the pixels of an image centred at `centre`."""

    def __init__(self, centre, size):
        self.cx, self.cy = centre
        self.w, self.h = size

    def __call__(self, x, y):
        return (x - self.cx + self.w / 2.0, self.h - (y - self.cy + self.h / 2.0))
