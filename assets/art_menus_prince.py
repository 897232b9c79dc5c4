"""Images of the menus, the shared kit and the prince activities."""
import draw


def make_next_button(out_dir):
    surface, ctx = draw.new_image(120, 120)
    draw.round_button(ctx, 58, 56, 52, draw.GRASS)
    ctx.move_to(46, 34)
    ctx.line_to(76, 56)
    ctx.line_to(46, 78)
    ctx.close_path()
    draw.fill_flat(ctx, draw.WHITE, outline=draw.darker(draw.GRASS, 0.45))
    size = draw.save(surface, out_dir, "Next.png")
    return [draw.image_entry("Next.png", size, "round green button with a white arrow",
                             ["Prince_Spa"])]


def generate(out_dir):
    return make_next_button(out_dir)
