"""Images of the princess scene: the kiss, the tiara and crown, lipstick, perfume, the lips
area and the white flash; and its contact sheets.

Each image is drawn by one function registered with @image(name, size, used_by, what, note).
Sizes follow the scene geometry: where a hit area, a snap point or a child offset is given in
design points, the image is sized and drawn so the visible part sits where the code tests it.
"""
import math

import cairo

import draw as d
import layout
import registry
from registry import image
from _royal_headwear import draw_crown, draw_tiara
from _stage_common import (H, W, WIDE, WIDE_NOTE, _Stage, _prince_clean_hidden)


# ============================================================================================
# Princess crown, make-up and kiss (Price_Eng)
# ============================================================================================

@image("phase4kisslips.png", (150, 100), ["Price_Eng"],
       "big glossy pink kiss lips: tap them for the kiss", "150 x 100 at (512, 454)")
def kiss_lips(ctx, w, h):
    cx, cy = w / 2, h / 2
    ctx.move_to(8, cy)
    ctx.curve_to(30, 12, 60, 8, cx, 28)
    ctx.curve_to(w - 60, 8, w - 30, 12, w - 8, cy)
    ctx.curve_to(w - 30, h - 6, 30, h - 6, 8, cy)
    ctx.close_path()
    d.fill_outline(ctx, "#ff4f8e", "#b0245e")
    ctx.move_to(14, cy)
    ctx.curve_to(50, cy + 10, w - 50, cy + 10, w - 14, cy)
    d.set_color(ctx, "#b0245e")
    ctx.set_line_width(3)
    ctx.stroke()
    d.ellipse(ctx, cx - 26, cy + 20, 16, 6)
    d.set_color(ctx, "#ffffff", 0.55)
    ctx.fill()


@image("phase4kisslipsray.png", (280, 280), ["Price_Eng"],
       "pink burst of rays, little hearts and twinkles drawn around the kiss lips",
       "280 x 280, same centre as the lips")
def kiss_ray(ctx, w, h):
    cx, cy = w / 2, h / 2
    for i in range(12):
        a0 = 2 * math.pi * i / 12
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, w / 2 - 4, a0, a0 + math.pi / 14)
        ctx.close_path()
    g = cairo.RadialGradient(cx, cy, 30, cx, cy, w / 2)
    g.add_color_stop_rgba(0, 1, 0.6, 0.8, 0.8)
    g.add_color_stop_rgba(1, 1, 0.6, 0.8, 0)
    ctx.set_source(g)
    ctx.fill()
    for i in range(6):
        a = 2 * math.pi * i / 6 + 0.3
        d.heart_wide(ctx, cx + math.cos(a) * 105, cy + math.sin(a) * 105, 12)
        d.fill_outline(ctx, "#ff7fb0", "#c24a7e", width=2)
    for i in range(6):
        a = 2 * math.pi * i / 6
        d.sparkle_pointed(ctx, cx + math.cos(a) * 80, cy + math.sin(a) * 80, 10)


@image("phase4tiaras.png", (170, 110), ["Price_Eng"],
       "silver tiara with three peaks on a golden band, pink gems and pearls", "170 x 110; it meets the 50 x 50 head rectangle "
       "when dragged onto the top of the princess's head")
def tiara(ctx, w, h):
    draw_tiara(ctx, w, h)


@image("phase4crown.png", (150, 130), ["Price_Eng"],
       "golden king's crown with red and blue jewels and a velvet cap",
       "150 x 130; it meets the 50 x 50 head rectangle when dragged onto the prince's head")
def crown(ctx, w, h):
    draw_crown(ctx, w, h)


LIPSTICK_SIZE = (70, 230)


@image("phase4toollipstic.png", LIPSTICK_SIZE, ["Price_Eng"],
       "pink lipstick, open, bullet up, in a gold and lilac case",
       "70 x 230, anchor (0.5, 0.3): the bullet's tip is 140 above the finger, where the tip "
       "mark rubs the lips")
def lipstick(ctx, w, h):
    ctx.move_to(18, 72)
    ctx.line_to(18, 30)
    ctx.curve_to(18, 14, 40, 6, 52, 8)
    ctx.line_to(52, 72)
    ctx.close_path()
    d.fill_outline(ctx, "#ff4f8e", "#b0245e")
    d.rounded_rect(ctx, 12, 70, 46, 70, 6)
    d.fill_outline(ctx, "#ffcf3f", "#b07a10")
    d.rounded_rect(ctx, 8, 138, 54, 86, 10)
    d.fill_outline(ctx, "#b48cf0", "#6d4fb0")
    d.heart_wide(ctx, w / 2, 180, 10)
    d.set_color(ctx, "#ffffff", 0.8)
    ctx.fill()


PERFUME_SIZE = (160, 200)


@image("phase4toolperfume.png", PERFUME_SIZE, ["Price_Eng"],
       "big heart-shaped bottle of pink glass on a gold foot, with a gold pump and a pink squeeze "
       "ball; nozzle points up-left",
       "160 x 200, anchor (0.5, 0.2): the nozzle is 40 left and 135 up from the finger, where "
       "the tip mark meets the spray marks")
def perfume(ctx, w, h):
    # squeeze ball on a tube to the right
    d.set_color(ctx, "#8a5a7a")
    ctx.set_line_width(5)
    ctx.move_to(96, 40)
    ctx.curve_to(130, 34, 142, 56, 140, 74)
    ctx.stroke()
    d.ellipse(ctx, 140, 86, 18, 20)
    d.fill_outline(ctx, "#ff7fb0", "#c24a7e")
    # a big heart of pink glass standing on a gold foot: the picture is the box that picks it up
    d.rounded_rect(ctx, 14, 176, 132, 22, 9)
    d.fill_outline(ctx, "#ffcf3f", "#b07a10")
    d.heart_wide(ctx, 80, 124, 72)
    d.fill_outline(ctx, "#ffc2e2", "#c24a7e", alpha=1.0)
    d.heart_wide(ctx, 80, 136, 46)
    d.set_color(ctx, "#ff8cc6", 0.9)
    ctx.fill()
    d.ellipse(ctx, 52, 104, 11, 18)
    d.set_color(ctx, "#ffffff", 0.7)
    ctx.fill()
    # neck, pump head, nozzle
    d.rounded_rect(ctx, 64, 58, 28, 50, 5)
    d.fill_outline(ctx, "#ffcf3f", "#b07a10")
    d.rounded_rect(ctx, 52, 22, 52, 38, 10)
    d.fill_outline(ctx, "#ffcf3f", "#b07a10")
    d.rounded_rect(ctx, 34, 30, 22, 12, 4)
    d.fill_outline(ctx, "#e0a21a", "#b07a10", width=2)
    d.ellipse(ctx, 37, 36, 3, 3)
    d.set_color(ctx, "#5a3b2e")
    ctx.fill()


# Where the lips area stands (shared with the game).
LIPS_AREA = layout.point("Price_Eng", "lips_area")


@image("Lips_d.png", (56, 28), ["Price_Eng"],
       "the princess's bare lips: the lipstick's area (never seen: behind the background)",
       "56 x 28 at (326.29, 266.19), the size of her drawn lips, so the area lies on them while "
       "she stands on stage for the lipstick; the lipstick's 64 x 64 tip mark only has to meet it")
def lips_area(ctx, w, h):
    cx, cy = w / 2, h / 2
    ctx.move_to(2, cy)
    ctx.curve_to(12, 2, 22, 2, cx, 7)
    ctx.curve_to(w - 22, 2, w - 12, 2, w - 2, cy)
    ctx.curve_to(w - 12, h - 1, 12, h - 1, 2, cy)
    ctx.close_path()
    d.fill_outline(ctx, "#f2a4b4", "#b86a7e", width=2)


@image("WhiteScreen.png", WIDE, ["Price_Eng"],
       "plain white full-screen flash that covers each character swap", WIDE_NOTE)
def white(ctx, w, h):
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()


def sheet_princess(pack_dir, sheet_dir):
    def base(st):
        st.img("phase4zoombackground.png", 512, 384)
        for cx in (W / 2 - 150, W / 2 + 150):
            c = st.img("phase4candle.png", cx, 302.13)
            st.child(c, "phase4candleflame.png", c[2] / 2 - 2, c[3] - 12, anchor=(0.5, 0.3))
        st.img("phase4panel.png", 801.53, 220)

    st = _Stage(pack_dir, "Price_Eng - princess, tiara and lipstick (blue: head rectangle, lips "
                "area, lipstick tip)")
    base(st)
    # on stage for the lipstick (she starts 10 further right, for the tiara)
    st.skeleton("Princess_crown", W / 2 - 180, -20, 1.0, hide=["Crown", "Lips"])
    st.box(st.ghost_area("Lips_d.png", *LIPS_AREA, alpha=0.4), "Lips_Dumy", "blue")
    st.box((333.3, 596.65, 50, 50), "head rect", "blue")
    st.box(st.img("phase4tiaras.png", 793.04, 316.11), "Tiara_Tool")
    st.img("phase4tiaras.png", 358.3, 640, opacity=0.5)
    touch = (LIPS_AREA[0] + 60, LIPS_AREA[1] - 140)
    st.img("phase4toollipstic.png", *touch, anchor=(0.5, 0.3))
    st.point(*touch, label="lipstick touch", color="red")
    st.box(st.img("brush.png", touch[0], touch[1] + 140, opacity=0.3), "Tip_Dumy", "blue")
    st.point(336.29, 216.19, "hand hint 2", "red")
    st.save(sheet_dir, "Price_Eng.png")

    st = _Stage(pack_dir, "Price_Eng - prince, crown and perfume (blue: head rectangle, spray marks, "
                "perfume tip)")
    base(st)
    st.skeleton("prince", W / 2 - 180, H / 2 - 400, 1.0, hide=_prince_clean_hidden())
    st.box((333.3, 596.65, 50, 50), "head rect", "blue")
    st.box(st.img("phase4crown.png", 793.04, 316.11), "Crown_Tool")
    st.img("phase4crown.png", 358.3, 640, opacity=0.5)
    st.point(240.61, 175.34, "Spray_Hint_1", "blue")
    st.point(445.11, 181.33, "Spray_Hint_2", "blue")
    st.box(st.img("phase4toolperfume.png", 793.04, 266.11, anchor=(0.5, 0.2)), "Perfume_Tool")
    touch = (445.11 + 40, 181.33 - 135)
    st.img("phase4toolperfume.png", *touch, anchor=(0.5, 0.2), opacity=0.8)
    st.point(*touch, label="perfume touch", color="red")
    st.box(st.img("brush.png", touch[0] - 40, touch[1] + 135, opacity=0.3), "Tip_Dumy", "blue")
    st.save(sheet_dir, "Price_Eng_prince.png")

    st = _Stage(pack_dir, "Price_Eng - kiss (red: kiss lips tap box; hearts at the end of their flight)")
    base(st)
    st.skeleton("Main_screen", W / 2 + 40, -25, 1.0)
    st.img("phase4kisslipsray.png", W / 2, 454.38)
    st.box(st.img("phase4kisslips.png", W / 2, 454.38), "Kiss_Lips")
    for x, rot in ((445.45, -15), (585.45, 0), (725.45, 15)):
        st.img("PlayArea_kiss_heart.png", x, 510, anchor=(0.5, 0.2), rotation=rot)
    st.save(sheet_dir, "Price_Eng_kiss.png")


def generate(out_dir):
    return registry.generate(__name__, out_dir)


def contact_sheets(pack_dir, sheet_dir):
    sheet_princess(pack_dir, sheet_dir)
