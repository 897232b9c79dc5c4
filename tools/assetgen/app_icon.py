#!/usr/bin/env python3
"""The game's launcher icon, drawn once and written at every size the platforms ask for.

Usage: app_icon.py OUT_DIR

The icon is a gold crown over a rose heart on a sky-to-lilac field with a grass hill. It is
drawn in the units of Android's adaptive icon, a 108 x 108 square whose middle circle of radius
33 is all that every launcher's mask keeps: the crown and the heart stay inside that circle.

OUT_DIR receives:
  android/mipmap-<density>/ic_launcher.png             rounded square, 48 dp
  android/mipmap-<density>/ic_launcher_round.png       circle, 48 dp
  android/mipmap-<density>/ic_launcher_foreground.png  adaptive foreground layer, 108 dp
  android/mipmap-<density>/ic_launcher_background.png  adaptive background layer, 108 dp
      for the densities mdpi (1 px per dp), hdpi (1.5), xhdpi (2), xxhdpi (3), xxxhdpi (4);
      the Android project's res/mipmap-anydpi-v26/ic_launcher.xml stacks the two layers;
  android/play-store-512.png                           the full square for a store listing;
  hicolor/256x256/apps/prince-care.png                 the desktop launcher's icon;
  hicolor/scalable/apps/prince-care.svg                the same drawing as vectors.
The hicolor/ tree has the layout of a desktop icon theme, so that it installs as it is.
"""
import math
import pathlib
import sys

import cairo

HERE = pathlib.Path(__file__).resolve().parent
if str(HERE) not in sys.path:
    sys.path.insert(0, str(HERE))

import draw as d  # noqa: E402

ADAPTIVE_UNITS = 108.0    # the adaptive icon's square, in dp
LEGACY_UNITS = 48.0       # a plain launcher icon, in dp
SAFE_RADIUS = 33.0        # what every launcher mask keeps, about the middle
DENSITIES = (("mdpi", 1.0), ("hdpi", 1.5), ("xhdpi", 2.0), ("xxhdpi", 3.0), ("xxxhdpi", 4.0))
DESKTOP_SIZE = 256
STORE_SIZE = 512
DESKTOP_NAME = "prince-care"


def draw_background(ctx):
    """The field behind the crown, filling the whole 108-unit square."""
    d.vertical_gradient(ctx, 0, 0, ADAPTIVE_UNITS, ADAPTIVE_UNITS, d.SKY, "#e6c8ff")
    # a grass hill along the bottom, with a lighter crest
    ctx.move_to(0, 86)
    ctx.curve_to(30, 74, 78, 74, ADAPTIVE_UNITS, 86)
    ctx.line_to(ADAPTIVE_UNITS, ADAPTIVE_UNITS)
    ctx.line_to(0, ADAPTIVE_UNITS)
    ctx.close_path()
    d.fill_shaded(ctx, d.GRASS, outline="none")
    for x, y, r in ((22, 26, 3.2), (86, 22, 2.6), (80, 66, 2.0), (26, 70, 1.8)):
        d.sparkle(ctx, x, y, r, alpha=0.85)


def _crown_path(ctx):
    left, right, base, band = 34.0, 74.0, 52.0, 45.0
    ctx.new_sub_path()
    ctx.move_to(left, base)
    ctx.line_to(left - 1.5, 30)
    ctx.line_to(44, 39)
    ctx.line_to(54, 25)
    ctx.line_to(64, 39)
    ctx.line_to(right + 1.5, 30)
    ctx.line_to(right, base)
    ctx.close_path()
    return band


def draw_foreground(ctx):
    """The crown over the heart, inside the safe circle of the 108-unit square."""
    outline = 1.6
    ctx.save()
    # drawn a little smaller about the middle, so that the crown's pearls stay inside the circle
    ctx.translate(54, 54)
    ctx.scale(0.88, 0.88)
    ctx.translate(-54, -54)
    # the heart, under the crown
    d.drop_shadow(ctx, lambda c: d.heart(c, 54, 66, 24), offset=1.6, alpha=0.22)
    d.heart(ctx, 54, 66, 24)
    d.fill_shaded(ctx, d.ROSE_PINK, outline=d.darker(d.ROSE_PINK, 0.4), width=outline)
    d.ellipse(ctx, 45, 57, 3.4, 2.2)
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ctx.fill()
    # the crown
    d.drop_shadow(ctx, _crown_path, offset=1.6, alpha=0.22)
    band = _crown_path(ctx)
    d.fill_shaded(ctx, d.GOLD, shade=d.GOLD_SHADE, outline=d.darker(d.GOLD, 0.45), width=outline)
    d.rounded_rect(ctx, 33, band, 42, 8, 2.5)
    d.fill_shaded(ctx, d.GOLD_SHADE, outline=d.darker(d.GOLD, 0.45), width=outline)
    # jewels: a blue one in the band's middle, rose ones beside it, pearls on the points
    d.circle(ctx, 54, band + 4, 2.6)
    d.fill_flat(ctx, d.ROYAL_BLUE, outline=d.darker(d.ROYAL_BLUE, 0.4), width=0.8)
    for x in (42, 66):
        d.circle(ctx, x, band + 4, 1.9)
        d.fill_flat(ctx, d.ROSE_PINK, outline=d.darker(d.ROSE_PINK, 0.4), width=0.8)
    for x, y in ((32.5, 30), (54, 25), (75.5, 30)):
        d.circle(ctx, x, y, 2.1)
        d.fill_flat(ctx, d.WHITE, outline=d.darker(d.GOLD, 0.45), width=0.8)
    d.sparkle(ctx, 66, 31, 3.0)
    ctx.restore()


def _in_safe_zone(ctx, size_units, draw_fn):
    """Draws draw_fn in adaptive units so that its safe circle fills a size_units square."""
    ctx.save()
    scale = size_units / (2 * SAFE_RADIUS) * 0.92
    ctx.translate(size_units / 2, size_units / 2)
    ctx.scale(scale, scale)
    ctx.translate(-ADAPTIVE_UNITS / 2, -ADAPTIVE_UNITS / 2)
    draw_fn(ctx)
    ctx.restore()


def draw_icon(ctx, size, shape):
    """The whole icon in a size x size pixel square: shape 'rounded', 'circle' or 'square'."""
    ctx.save()
    units = LEGACY_UNITS
    ctx.scale(size / units, size / units)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    margin = 0.0 if shape == "square" else 2.0
    inner = units - 2 * margin
    if shape == "circle":
        d.circle(ctx, units / 2, units / 2, inner / 2)
    elif shape == "rounded":
        d.rounded_rect(ctx, margin, margin, inner, inner, inner * 0.2)
    else:
        ctx.rectangle(0, 0, units, units)
    path = ctx.copy_path()
    ctx.save()
    ctx.clip()
    # the field fills the shape; the crown and heart keep their share of the adaptive layer
    ctx.save()
    ctx.scale(units / ADAPTIVE_UNITS * 1.4, units / ADAPTIVE_UNITS * 1.4)
    ctx.translate(-ADAPTIVE_UNITS * 0.2 + 1.0, -ADAPTIVE_UNITS * 0.2 + 1.0)
    draw_background(ctx)
    ctx.restore()
    _in_safe_zone(ctx, units, draw_foreground)
    ctx.restore()
    if shape != "square":
        ctx.new_path()
        ctx.append_path(path)
        d.set_color(ctx, d.darker(d.LILAC, 0.35))
        ctx.set_line_width(1.0)
        ctx.stroke()
    ctx.restore()


def _layer(size, draw_fn):
    surface, ctx = d.new_image(size, size)
    ctx.scale(size / ADAPTIVE_UNITS, size / ADAPTIVE_UNITS)
    draw_fn(ctx)
    return surface


def _write(surface, path):
    path.parent.mkdir(parents=True, exist_ok=True)
    surface.flush()
    surface.write_to_png(str(path))
    return path


def _icon_png(size, shape, path):
    surface, ctx = d.new_image(size, size)
    draw_icon(ctx, size, shape)
    return _write(surface, path)


def write_icons(out_dir):
    """Writes every size of the icon under out_dir; returns the paths written."""
    out_dir = pathlib.Path(out_dir)
    written = []
    for density, factor in DENSITIES:
        folder = out_dir / "android" / ("mipmap-" + density)
        legacy = round(LEGACY_UNITS * factor)
        adaptive = round(ADAPTIVE_UNITS * factor)
        written.append(_icon_png(legacy, "rounded", folder / "ic_launcher.png"))
        written.append(_icon_png(legacy, "circle", folder / "ic_launcher_round.png"))
        written.append(_write(_layer(adaptive, draw_foreground), folder / "ic_launcher_foreground.png"))
        written.append(_write(_layer(adaptive, draw_background), folder / "ic_launcher_background.png"))
    written.append(_icon_png(STORE_SIZE, "square", out_dir / "android" / "play-store-512.png"))
    theme = out_dir / "hicolor"
    written.append(_icon_png(DESKTOP_SIZE, "rounded",
                             theme / ("%dx%d" % (DESKTOP_SIZE, DESKTOP_SIZE)) / "apps" / (DESKTOP_NAME + ".png")))
    svg_path = theme / "scalable" / "apps" / (DESKTOP_NAME + ".svg")
    svg_path.parent.mkdir(parents=True, exist_ok=True)
    svg = cairo.SVGSurface(str(svg_path), DESKTOP_SIZE, DESKTOP_SIZE)
    draw_icon(cairo.Context(svg), DESKTOP_SIZE, "rounded")
    svg.finish()
    written.append(svg_path)
    return written


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    for path in write_icons(argv[1]):
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
