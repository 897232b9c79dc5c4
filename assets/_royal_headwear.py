"""The royal headwear, drawn once for the tool a child drags and for what the princess and the
prince then wear, so that the two look alike: the princess's silver tiara with pink gems on a
golden band, the prince's golden crown with its velvet cap and red and blue jewels.

Both draw in cairo pixels of their tool picture's frame (origin top-left, y down): the tiara in
170 x 110, the crown in 150 x 130. A skeleton region scales the same drawing to its own size.
"""
import draw as d

TIARA_FRAME = (170, 110)
CROWN_FRAME = (150, 130)


def draw_tiara(ctx, w=TIARA_FRAME[0], h=TIARA_FRAME[1]):
    # three peaks on a broad band: the picture is the box that picks the tiara up
    ctx.move_to(6, 100)
    ctx.line_to(10, 50)
    ctx.line_to(40, 66)
    ctx.line_to(52, 30)
    ctx.line_to(70, 46)
    ctx.line_to(85, 6)
    ctx.line_to(100, 46)
    ctx.line_to(118, 30)
    ctx.line_to(130, 66)
    ctx.line_to(160, 50)
    ctx.line_to(164, 100)
    ctx.close_path()
    d.fill_outline(ctx, "#e8ecf5", "#8890a8")
    for x, y in ((10, 50), (52, 30), (85, 6), (118, 30), (160, 50)):
        d.ellipse(ctx, x, y + 4, 6, 6)
        d.fill_outline(ctx, "#ffffff", "#8890a8", width=2)
    d.rounded_rect(ctx, 4, 82, w - 8, 24, 10)
    d.fill_outline(ctx, "#ffcf3f", "#b07a10")
    for x, y, r in ((85, 44, 12), (52, 62, 8), (118, 62, 8), (24, 70, 6), (146, 70, 6)):
        d.ellipse(ctx, x, y, r, r * 1.2)
        d.fill_outline(ctx, "#ff7fb0", "#c24a7e", width=2)
        d.ellipse(ctx, x - r * 0.3, y - r * 0.4, r * 0.3, r * 0.25)
        d.set_color(ctx, "#ffffff", 0.8)
        ctx.fill()
    for x in (34, 60, 85, 110, 136):
        d.ellipse(ctx, x, 94, 5, 5)
        d.fill_outline(ctx, "#ffffff", "#b07a10", width=2)
    d.sparkle_pointed(ctx, 100, 16, 9)


def draw_crown(ctx, w=CROWN_FRAME[0], h=CROWN_FRAME[1]):
    d.ellipse(ctx, w / 2, 70, 55, 40)
    d.fill_outline(ctx, "#e0463a", "#8f2a22")
    ctx.move_to(12, 118)
    ctx.line_to(8, 40)
    ctx.line_to(40, 70)
    ctx.line_to(w / 2, 20)
    ctx.line_to(w - 40, 70)
    ctx.line_to(w - 8, 40)
    ctx.line_to(w - 12, 118)
    ctx.close_path()
    path = ctx.copy_path()
    d.fill_outline(ctx, "#ffcf3f", "#b07a10")
    d.shade_lower(ctx, lambda c: c.append_path(path), "#ffcf3f", 0.3, 0.4)
    d.rounded_rect(ctx, 8, 100, w - 16, 22, 8)
    d.fill_outline(ctx, "#ffcf3f", "#b07a10")
    for x, col in ((35, "#3f6fd8"), (w / 2, "#e0463a"), (w - 35, "#3f6fd8")):
        d.ellipse(ctx, x, 111, 7, 7)
        d.fill_outline(ctx, col, d.darker(col, d.OUTLINE_SHADE), width=2)
    for x, y in ((8, 40), (w / 2, 20), (w - 8, 40)):
        d.ellipse(ctx, x, y, 8, 8)
        d.fill_outline(ctx, "#ffffff", "#b07a10", width=2)
