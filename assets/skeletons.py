"""Every skeleton of the pack (JSON + atlas + one atlas page each), drawn with cairo.

Slots that the scenes test against fixed design points sit where those points fall in the
skeleton's own space: local = (design point - node position) / node scale, for the node
position and scale of the scene that tests them. Patches that a scene fades in from nothing
(foam, bubbles, mask, cucumber slices, crown, leaves, painted lips) start at alpha 0.
Animations never key a colour on a slot that a scene fades, so the scene's alpha stays.
"""
import math
import random

import draw as D
import skeleton_pack as SP

OUT = "#5a3b2e"


def region(atlas, name, w, h, paint):
    """A region whose paint(ctx) works around the region's centre (cairo y down)."""
    def cb(ctx, rw, rh):
        ctx.translate(rw / 2.0, rh / 2.0)
        paint(ctx)
    return atlas.region(name, w, h, cb)


def oval(ctx, cx, cy, rx, ry, fill, outline=None, shade=None, light=True):
    D.ellipse(ctx, cx, cy, rx, ry)
    D.fill_shaded(ctx, fill, shade=shade, outline=outline, light=light)


# ---- bee ------------------------------------------------------------------------------------
def build_bee():
    a = SP.Atlas("Bee")

    def wing(ctx):
        D.ellipse(ctx, 0, 0, 20, 30)
        ctx.set_source_rgba(1, 1, 1, 0.75)
        ctx.fill_preserve()
        D.set_color(ctx, "#7fb8d8")
        ctx.set_line_width(3)
        ctx.stroke()

    def body(ctx):
        D.ellipse(ctx, 0, 6, 26, 32)
        D.fill_shaded(ctx, D.GOLD, shade=D.GOLD_SHADE, outline=OUT)
        ctx.save()
        D.ellipse(ctx, 0, 6, 24.5, 30.5)
        ctx.clip()
        D.set_color(ctx, "#3a2a22")
        for y in (2, 20):
            ctx.rectangle(-30, y, 60, 8)
        ctx.fill()
        ctx.restore()
        ctx.move_to(-5, 37)
        ctx.line_to(0, 46)
        ctx.line_to(5, 37)
        D.fill_flat(ctx, "#3a2a22", outline=OUT, width=2)

    def head(ctx):
        D.set_color(ctx, "#3a2a22")
        ctx.set_line_width(3)
        for s in (-1, 1):
            ctx.move_to(s * 8, -12)
            ctx.curve_to(s * 10, -24, s * 18, -26, s * 20, -30)
            ctx.stroke()
            D.circle(ctx, s * 20, -30, 4)
            ctx.fill()
        D.circle(ctx, 0, 0, 18)
        D.fill_shaded(ctx, D.GOLD, shade=D.GOLD_SHADE, outline=OUT)
        for s in (-1, 1):
            D.circle(ctx, s * 7, -2, 5)
            D.set_color(ctx, "#2a1a12")
            ctx.fill()
            D.circle(ctx, s * 7 + 1.5, -3.5, 1.6)
            ctx.set_source_rgb(1, 1, 1)
            ctx.fill()
        ctx.arc(0, 4, 6, 0.2 * math.pi, 0.8 * math.pi)
        D.set_color(ctx, OUT)
        ctx.set_line_width(2)
        ctx.stroke()

    region(a, "bee_wing", 46, 66, wing)
    region(a, "bee_body", 58, 96, body)
    region(a, "bee_head", 54, 70, head)
    sk = SP.Skeleton("Bee", a)
    sk.bone("body", "root", 0, -8)
    sk.bone("wing_l", "body", -14, 10)
    sk.bone("wing_r", "body", 14, 10)
    sk.bone("head", "body", 0, 30)
    sk.slot("Wing_Left", "wing_l", "bee_wing", x=-16, y=12, rotation=25)
    sk.slot("Wing_Right", "wing_r", "bee_wing", x=16, y=12, rotation=-25)
    sk.slot("Body", "body", "bee_body", x=0, y=-6)
    sk.slot("Head", "head", "bee_head", x=0, y=4)
    idle = sk.animation("Idle", 1.2)
    flap = [(i * 0.1, 1.0 if i % 2 == 0 else 0.55) for i in range(13)]
    idle.scale("wing_l", [(t, s, 1) for t, s in flap])
    idle.scale("wing_r", [(t, s, 1) for t, s in flap])
    idle.translate("body", [(0, 0, 0), (0.6, 0, 4), (1.2, 0, 0)])
    idle.rotate("head", [(0, 0), (0.6, 6), (1.2, 0)])
    fly = sk.animation("Fly", 0.6)
    fast = [(i * 0.05, 1.0 if i % 2 == 0 else 0.35) for i in range(13)]
    fly.scale("wing_l", [(t, s, 1) for t, s in fast])
    fly.scale("wing_r", [(t, s, 1) for t, s in fast])
    fly.translate("body", [(0, -3, 0), (0.3, 3, 2), (0.6, -3, 0)])
    fly.rotate("head", [(0, -4), (0.3, 4), (0.6, -4)])
    sk.check(animations=("Idle", "Fly"))
    return sk


BUILDERS = {
    "Bee": (build_bee, "a round striped bee seen from above, head up (the node's rotation "
            "turns it along its flight); wings flutter in Idle and beat fast in Fly",
            ["Prince_Spa"], None),
}


def generate(out_dir):
    entries = []
    for name, (build, what, used_by, note) in BUILDERS.items():
        sk = build()
        entries += sk.write(out_dir, what, used_by, note)
    return entries
