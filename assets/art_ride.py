"""Images of the horse ride: the scrolling strips, the roses, the horse's collecting area, the
progress bar, the instructions panel; and its contact sheet.

Each image is drawn by one function registered with @image(name, size, used_by, what, note).
Sizes follow the scene geometry: where a hit area, a snap point or a child offset is given in
design points, the image is sized and drawn so the visible part sits where the code tests it.
"""
import math
import random

import cairo

import draw as d
import registry
from registry import image
from _stage_common import (WIDE, WIDE_NOTE, X0, X1, _Stage, _prince_clean_hidden, periodic_wide,
    wide_note)


# ============================================================================================
# Horse ride (Horse_Riding)
# ============================================================================================

STRIP = (2048, 768)
STRIP_NOTE = ("2048 wide, the distance a layer scrolls in one pass; left and right edges match so "
              "two strips side by side scroll without a seam")


def _wrapped(ctx, width, x, draw):
    """Draws draw(x) and its copies one strip-width to each side, so the strip tiles."""
    for off in (-width, 0, width):
        draw(x + off)


def _profile_fill(ctx, pts, bottom, fill, outline):
    """Fills below a height profile; the side edges lie outside the strip so no outline shows
    at the seam."""
    ctx.move_to(pts[0][0] - 12, bottom + 12)
    ctx.line_to(pts[0][0] - 12, pts[0][1])
    for x, y in pts:
        ctx.line_to(x, y)
    ctx.line_to(pts[-1][0] + 12, pts[-1][1])
    ctx.line_to(pts[-1][0] + 12, bottom + 12)
    ctx.close_path()
    d.fill_outline(ctx, fill, outline)


@image("phase3bgsky.png", STRIP, ["Horse_Riding"],
       "blue sky with soft clouds (the far layer of the ride; also the tap area for jumps)",
       STRIP_NOTE + "; fixed behind the layers its 2048 x 768 box covers the whole screen")
def strip_sky(ctx, w, h):
    d.vertical_gradient(ctx, 0, 0, w, h, "#6cc3ff", "#d6f3ff")
    rng = random.Random(41)
    for i in range(9):
        cx, cy, s = i * w / 9.0 + rng.uniform(-40, 40), rng.uniform(60, 300), rng.uniform(0.8, 1.5)

        def cloud(x, cy=cy, s=s):
            for dx, dy, r in ((-50, 8, 30), (-18, -14, 40), (26, -6, 36), (60, 10, 26), (4, 14, 34)):
                d.ellipse(ctx, x + dx * s, cy + dy * s, r * s, r * s * 0.85)
            d.set_color(ctx, "#ffffff", 0.95)
            ctx.fill()
        _wrapped(ctx, w, cx, cloud)


@image("phase3bgrock.png", STRIP, ["Horse_Riding"],
       "lilac mountains with snowy tops far away (second layer of the ride)", STRIP_NOTE)
def strip_rock(ctx, w, h):
    pts = d.periodic_profile(w, 330, [(3, 60), (5, 35), (11, 14)], 42, 400)
    _profile_fill(ctx, pts, h, "#b9a7e0", "#7d68b0")
    rng = random.Random(43)
    # snow caps on the high points
    for i in range(1, len(pts) - 1):
        x, y = pts[i]
        if y < pts[i - 1][1] and y <= pts[i + 1][1] and y < 300:
            def cap(x, y=y):
                ctx.move_to(x - 40, y + 30)
                ctx.line_to(x - 12, y + 2)
                ctx.line_to(x, y)
                ctx.line_to(x + 14, y + 3)
                ctx.line_to(x + 42, y + 32)
                ctx.line_to(x + 16, y + 22)
                ctx.line_to(x, y + 34)
                ctx.line_to(x - 18, y + 22)
                ctx.close_path()
                d.fill_outline(ctx, "#ffffff", "#7d68b0", width=2)
            _wrapped(ctx, w, x, cap)
    # nearer foothills
    pts2 = d.periodic_profile(w, 430, [(4, 24), (9, 12)], 44, 400)
    _profile_fill(ctx, pts2, h, "#a2c4e8", "#6b8fb8")


@image("phase3bgbacktree.png", STRIP, ["Horse_Riding"],
       "line of soft dark-green trees on a hill (third layer of the ride)", STRIP_NOTE)
def strip_back_trees(ctx, w, h):
    rng = random.Random(45)
    pts = d.periodic_profile(w, 520, [(2, 16), (6, 8)], 46, 400)
    n = 28
    for i in range(n):
        x = i * w / n + rng.uniform(-15, 15)
        r = rng.uniform(50, 75)
        y = 500 - r * 0.3

        def crown(x, y=y, r=r):
            d.ellipse(ctx, x, y, r, r * 1.05)
            d.fill_outline(ctx, "#4f9e45", "#2f6a2a")
        _wrapped(ctx, w, x, crown)
    _profile_fill(ctx, pts, h, "#5fb04f", "#2f6a2a")


@image("phase3bgtree.png", STRIP, ["Horse_Riding"],
       "big round trees and bushes standing on the meadow (fourth layer, moves with the grass)",
       STRIP_NOTE)
def strip_trees(ctx, w, h):
    rng = random.Random(47)
    n = 7
    for i in range(n):
        x = (i + 0.5) * w / n + rng.uniform(-60, 60)
        top = rng.uniform(300, 380)
        kind = i % 3

        def tree(x, top=top, kind=kind):
            ground = 690
            d.rounded_rect(ctx, x - 16, top + 90, 32, ground - top - 90, 10)
            d.fill_outline(ctx, "#a8693a", "#5a3b2e")
            if kind == 1:  # pine
                for k in range(3):
                    y0 = top + k * 70
                    ctx.move_to(x, y0)
                    ctx.line_to(x + 80 + k * 18, y0 + 120)
                    ctx.line_to(x - 80 - k * 18, y0 + 120)
                    ctx.close_path()
                    d.fill_outline(ctx, "#3f9a52", "#24623a")
            else:
                col = "#6cc04a" if kind == 0 else "#88c84a"
                for dx, dy, r in ((-55, 90, 62), (55, 85, 64), (0, 50, 80), (0, 120, 66)):
                    d.ellipse(ctx, x + dx, top + dy, r, r * 0.92)
                    d.fill_outline(ctx, col, "#3f7f2a")
                if kind == 2:
                    for dx, dy in ((-40, 70), (30, 110), (10, 40), (50, 60)):
                        d.ellipse(ctx, x + dx, top + dy, 9, 9)
                        d.fill_outline(ctx, "#ff6b6b", "#a83232", width=2)
        _wrapped(ctx, w, x, tree)
    for i in range(10):  # bushes between
        x = (i + 0.25) * w / 10 + rng.uniform(-30, 30)
        r = rng.uniform(40, 60)

        def bush(x, r=r):
            for dx, rr in ((-r * 0.7, r * 0.7), (r * 0.7, r * 0.75), (0, r)):
                d.ellipse(ctx, x + dx, 690 - rr * 0.6, rr, rr * 0.8)
                d.fill_outline(ctx, "#5cb848", "#3f7f2a")
        _wrapped(ctx, w, x, bush)


@image("phase3bggrass.png", STRIP, ["Horse_Riding"],
       "bright grass ground with flowers along the bottom, where the horse runs", STRIP_NOTE +
       "; the grass band is the lowest 110 units, so the horse's hooves (y 50) run on it")
def strip_grass(ctx, w, h):
    rng = random.Random(49)
    pts = d.periodic_profile(w, 662, [(8, 6), (17, 4)], 50, 512)
    _profile_fill(ctx, pts, h + 4, "#7ccf5a", "#4e9a36")
    d.set_color(ctx, "#6ab84a")
    ctx.rectangle(0, 720, w, 48)
    ctx.fill()
    for i in range(120):
        x, y = rng.uniform(0, w), rng.uniform(675, 760)

        def tuft(x, y=y):
            d.set_color(ctx, "#4e9a36")
            ctx.set_line_width(3)
            for a in (-0.5, 0, 0.5):
                ctx.move_to(x, y)
                ctx.line_to(x + math.sin(a) * 12, y - 14)
            ctx.stroke()
        _wrapped(ctx, w, x, tuft)
    for i in range(40):
        x, y = rng.uniform(0, w), rng.uniform(680, 755)
        col = rng.choice(["#ffffff", "#ffcf3f", "#ff7fb0", "#b48cf0"])

        def flower(x, y=y, col=col):
            for k in range(5):
                a = 2 * math.pi * k / 5
                d.ellipse(ctx, x + math.cos(a) * 6, y + math.sin(a) * 6, 5, 5)
            d.set_color(ctx, col)
            ctx.fill()
            d.ellipse(ctx, x, y, 3.5, 3.5)
            d.set_color(ctx, "#ffb020")
            ctx.fill()
        _wrapped(ctx, w, x, flower)


ROSE_SIZE = (120, 120)


@image("phase3rose.png", ROSE_SIZE, ["Horse_Riding"],
       "red-pink rose with two leaves: the roses to collect (and the big rose of the end picture)",
       "120 x 120; the ride shows it at 0.8 (96 units), the end picture at 1")
def ride_rose(ctx, w, h):
    d.draw_rose(ctx, w / 2, h / 2 - 6, 38, "#ff4f7e")


HORSE_IMG_SIZE = (880, 480)


@image("Horse_img.png", HORSE_IMG_SIZE, ["Horse_Riding"],
       "the running horse's body seen as one shape: the rectangle that collects roses (hidden "
       "behind the sky)",
       "880 x 480 at scale 0.4 = 352 x 192 centred at (264, 309): the drawn body and saddle of "
       "the running horse (350 x 175 there), so a rose is collected when it touches the body")
def horse_img(ctx, w, h):
    # the body ellipse with the saddle on top, filling the image as the body fills the box
    d.ellipse(ctx, w / 2, h / 2 + 10, w / 2 - 4, h / 2 - 24)
    d.set_color(ctx, "#d9a066", 0.9)
    ctx.fill()
    d.rounded_rect(ctx, w / 2 - 150, 4, 330, 110, 40)
    d.set_color(ctx, "#3f6fd8", 0.9)
    ctx.fill()


@image("phase3progressbar.png", (440, 56), ["Horse_Riding"],
       "ride progress frame: white rounded bar with a dark track and a horseshoe",
       "440 x 56 at (462, 720); the fill image sits on its track")
def progress_frame(ctx, w, h):
    d.rounded_rect(ctx, 3, 5, w - 6, h - 8, (h - 8) / 2)
    d.set_color(ctx, "#000000", 0.2)
    ctx.fill()
    d.rounded_rect(ctx, 3, 2, w - 6, h - 8, (h - 8) / 2)
    d.fill_outline(ctx, "#ffffff", "#9a6a3a")
    d.rounded_rect(ctx, 12, 10, w - 24, h - 24, (h - 24) / 2)
    d.fill_outline(ctx, "#7a5a46", "#5a3b2e", light=False)


@image("phase3progressbarfill.png", (416, 32), ["Horse_Riding"],
       "golden fill of the ride progress bar", "416 x 32: the inside of the frame's track")
def progress_fill(ctx, w, h):
    d.rounded_rect(ctx, 1.5, 1.5, w - 3, h - 3, (h - 3) / 2)
    d.fill_outline(ctx, "#ffcf3f", "#e0a21a", width=2)
    d.rounded_rect(ctx, 10, 5, w - 20, 7, 3.5)
    d.set_color(ctx, "#ffffff", 0.55)
    ctx.fill()


@image("phase3rosecounting.png", (190, 76), ["Horse_Riding"],
       "rose counter: pink pill with a rose on the left and a deep rose field on the right, where "
       "the two-digit count is written in white",
       "190 x 76 at (850, 720); the label (white, 32 units) sits at (width / 2 + 20, height / 2 + 5)")
def rose_counter(ctx, w, h):
    d.rounded_rect(ctx, 4, 7, w - 8, h - 10, (h - 10) / 2)
    d.set_color(ctx, "#000000", 0.2)
    ctx.fill()
    d.rounded_rect(ctx, 4, 3, w - 8, h - 10, (h - 10) / 2)
    d.fill_outline(ctx, "#ff7fb0", "#b8446f")
    d.rounded_rect(ctx, 12, 10, w - 24, h - 24, (h - 24) / 2)
    d.fill_outline(ctx, "#c2306a", "#8f1f4c", width=2, light=False)
    d.circle(ctx, 42, h / 2 - 3, 25)
    d.fill_flat(ctx, "#ffffff", outline="#e08ab0", width=2)
    d.draw_rose(ctx, 42, h / 2 - 3, 19, "#ff4f7e", leaves=False)


@image("phase3zoombackground.png", WIDE, ["Horse_Riding"],
       "castle garden at sunset: pink sky, a white castle on a hill, hedges and a path",
       wide_note("backdrop of the intro and the end picture"))
def bg_castle_garden(ctx, w, h):
    d.vertical_gradient(ctx, X0, 0, X1 - X0, 480, "#ffb3c9", "#ffe6c4")
    ctx.arc(780, 300, 70, 0, 2 * math.pi)
    d.set_color(ctx, "#fff2a8", 0.9)
    ctx.fill()
    pts = periodic_wide(d.periodic_profile(w, 430, [(1, 30), (3, 14)], 61, 80))
    _profile_fill(ctx, pts, h, "#9ed67a", "#5f9e45")
    # castle
    cx = 300
    for dx, tw, th in ((-110, 60, 190), (110, 60, 190), (0, 90, 250)):
        d.rounded_rect(ctx, cx + dx - tw / 2, 420 - th, tw, th, 6)
        d.fill_outline(ctx, "#ffffff", "#9a8ab8")
        ctx.move_to(cx + dx - tw / 2 - 10, 420 - th)
        ctx.line_to(cx + dx, 420 - th - 70)
        ctx.line_to(cx + dx + tw / 2 + 10, 420 - th)
        ctx.close_path()
        d.fill_outline(ctx, "#b48cf0", "#6d4fb0")
        d.rounded_rect(ctx, cx + dx - 10, 420 - th + 40, 20, 30, 10)
        d.fill_outline(ctx, "#3f6fd8", "#23408a", width=2)
    d.rounded_rect(ctx, cx - 150, 320, 300, 110, 6)
    d.fill_outline(ctx, "#ffffff", "#9a8ab8")
    d.rounded_rect(ctx, cx - 25, 360, 50, 70, 25)
    d.fill_outline(ctx, "#c98b52", "#5a3b2e")
    # path and hedges
    ctx.move_to(cx - 25, 430)
    ctx.curve_to(cx - 60, 560, 420, 640, 380, h)
    ctx.line_to(640, h)
    ctx.curve_to(620, 640, cx + 60, 560, cx + 25, 430)
    ctx.close_path()
    d.fill_outline(ctx, "#f3dcae", "#c9a66b")
    rng = random.Random(62)
    side_rng = random.Random(162)
    # one more hedge in the left column; the row's last one (x 1080) is whole on wide screens
    hedges = [(-130, side_rng)] + [(x, rng) for x in range(-20, w + 60, 110)]
    for x, gen in hedges:
        y = 560 + gen.uniform(-10, 10)
        if 300 < x < 680:
            continue
        d.rounded_rect(ctx, x, y, 100, 70, 30)
        d.fill_outline(ctx, "#5cb848", "#3f7f2a")
        for k in range(3):
            d.ellipse(ctx, x + 20 + k * 30, y + 20, 7, 7)
            d.fill_outline(ctx, "#ff7fb0", "#b8446f", width=2)
    d.vertical_gradient(ctx, X0, 640, X1 - X0, h - 640, "#8fdc66", "#72c24d")


@image("Black.png", WIDE, ["Horse_Riding"], "plain black screen behind the instructions",
       WIDE_NOTE)
def black(ctx, w, h):
    ctx.set_source_rgb(0, 0, 0)
    ctx.paint()


HINT_SIZE = (620, 440)
HINT_CLOSE_SIZE = (96, 96)


@image("phase3hint.png", HINT_SIZE, ["Horse_Riding"],
       "instructions panel in pictures: a finger taps, the horse jumps over a rose arc, roses count up",
       "620 x 440 at the centre; the close button sits in its top-right corner")
def hint_panel(ctx, w, h):
    d.rounded_rect(ctx, 8, 12, w - 16, h - 16, 40)
    d.set_color(ctx, "#000000", 0.25)
    ctx.fill()
    d.rounded_rect(ctx, 6, 6, w - 16, h - 16, 40)
    d.fill_outline(ctx, "#ffffff", "#b48cf0", width=6)
    d.rounded_rect(ctx, 26, 26, w - 56, h - 56, 28)
    d.fill_outline(ctx, "#fff3f8", "#f2b6d0", light=False)
    # ground
    d.rounded_rect(ctx, 60, 220, 500, 24, 12)
    d.fill_outline(ctx, "#7ccf5a", "#4e9a36")
    # jump arc of dots with roses along it
    for i in range(9):
        t = i / 8.0
        x = 170 + t * 280
        y = 220 - math.sin(t * math.pi) * 150
        if i in (2, 4, 6):
            d.draw_rose(ctx, x, y - 10, 20, "#ff4f7e", leaves=False)
        else:
            d.ellipse(ctx, x, y, 6, 6)
            d.set_color(ctx, "#b48cf0")
            ctx.fill()
    for hx in (120, 480):  # a little horse at both ends of the arc
        _mini_horse(ctx, hx, 222)
    # tapping finger with ripples
    cx, cy = 310, 312
    for r in (16, 28):
        ctx.new_path()
        ctx.arc(cx, cy - 4, r, math.pi * 1.1, math.pi * 1.9)
        d.set_color(ctx, "#3f6fd8", 0.7)
        ctx.set_line_width(4)
        ctx.stroke()
    d.rounded_rect(ctx, cx - 11, cy, 22, 44, 11)
    d.fill_outline(ctx, "#ffd9b8", "#5a3b2e")
    d.ellipse(ctx, cx, cy + 56, 28, 20)
    d.fill_outline(ctx, "#ffd9b8", "#5a3b2e")
    # a rose and an arrow into the counter: roses count up
    d.draw_rose(ctx, 430, 345, 18, "#ff4f7e", leaves=False)
    d.set_color(ctx, "#b48cf0")
    ctx.set_line_width(6)
    ctx.move_to(456, 345)
    ctx.line_to(494, 345)
    ctx.stroke()
    ctx.move_to(500, 345)
    ctx.line_to(486, 334)
    ctx.line_to(486, 356)
    ctx.close_path()
    ctx.fill()
    d.rounded_rect(ctx, 508, 325, 60, 40, 20)
    d.fill_outline(ctx, "#ff7fb0", "#b8446f")
    for k in range(3):
        d.ellipse(ctx, 524 + k * 14, 345, 4, 4)
        d.set_color(ctx, "#ffffff")
        ctx.fill()


def _mini_horse(ctx, x, y):
    """A small side-view horse facing right, its hooves at y."""
    coat, out = "#d9a066", "#5a3b2e"
    d.set_color(ctx, "#6b3f1f")
    ctx.set_line_width(9)
    ctx.move_to(x - 36, y - 52)
    ctx.curve_to(x - 54, y - 46, x - 56, y - 30, x - 50, y - 18)
    ctx.stroke()
    for lx in (-26, -14, 14, 26):
        d.rounded_rect(ctx, x + lx - 5, y - 34, 10, 34, 5)
        d.fill_outline(ctx, coat, out, width=2.5)
    d.ellipse(ctx, x, y - 46, 40, 20)
    d.fill_outline(ctx, coat, out, width=2.5)
    ctx.move_to(x + 22, y - 56)
    ctx.line_to(x + 34, y - 86)
    ctx.line_to(x + 50, y - 80)
    ctx.line_to(x + 40, y - 46)
    ctx.close_path()
    d.fill_outline(ctx, coat, out, width=2.5)
    d.ellipse(ctx, x + 50, y - 86, 18, 12)
    d.fill_outline(ctx, coat, out, width=2.5)
    ctx.move_to(x + 36, y - 96)
    ctx.line_to(x + 40, y - 110)
    ctx.line_to(x + 46, y - 96)
    ctx.close_path()
    d.fill_outline(ctx, coat, out, width=2)
    d.set_color(ctx, "#6b3f1f")
    ctx.set_line_width(6)
    ctx.move_to(x + 34, y - 94)
    ctx.line_to(x + 24, y - 62)
    ctx.stroke()
    d.ellipse(ctx, x + 52, y - 89, 2.5, 2.5)
    d.set_color(ctx, out)
    ctx.fill()


@image("phase3hintclose.png", HINT_CLOSE_SIZE, ["Horse_Riding"],
       "round pink close button with a white cross",
       "96 px round like the other buttons; placed in the panel's top-right corner")
def hint_close(ctx, w, h):
    import draw as da
    da.round_button(ctx, w / 2 - 2, h / 2 - 3, 42, "#ff7fb0")
    d.set_color(ctx, "#ffffff")
    ctx.set_line_width(10)
    for a, b in (((-14, -14), (14, 14)), ((14, -14), (-14, 14))):
        ctx.move_to(w / 2 - 2 + a[0], h / 2 - 3 + a[1])
        ctx.line_to(w / 2 - 2 + b[0], h / 2 - 3 + b[1])
    ctx.stroke()


@image("phase3ray.png", (1100, 1100), ["Horse_Riding"],
       "soft golden light rays turning behind the big rose of the end picture",
       "1100 x 1100 so the turning rays reach the screen corners from the centre")
def rays(ctx, w, h):
    cx, cy = w / 2, h / 2
    n = 16
    for i in range(n):
        a0 = 2 * math.pi * i / n
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, w / 2, a0, a0 + math.pi / n)
        ctx.close_path()
    g = cairo.RadialGradient(cx, cy, 40, cx, cy, w / 2)
    g.add_color_stop_rgba(0, 1, 0.95, 0.6, 0.85)
    g.add_color_stop_rgba(0.6, 1, 0.85, 0.35, 0.4)
    g.add_color_stop_rgba(1, 1, 0.85, 0.35, 0)
    ctx.set_source(g)
    ctx.fill()
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, 200)
    g.add_color_stop_rgba(0, 1, 1, 0.9, 0.8)
    g.add_color_stop_rgba(1, 1, 1, 0.9, 0)
    ctx.set_source(g)
    ctx.arc(cx, cy, 200, 0, 2 * math.pi)
    ctx.fill()


def sheet_ride(pack_dir, sheet_dir):
    st = _Stage(pack_dir, "Horse_Riding - running (blue: horse body box at rest, +80 and +200 "
                "jumps; red: tap areas)")
    sky = st.img("phase3bgsky.png", 512, 384)
    for name in ("phase3bgsky.png", "phase3bgrock.png", "phase3bgbacktree.png", "phase3bgtree.png",
                 "phase3bggrass.png"):
        st.img(name, 512 - 700, 384)  # part of strip A and of strip B: the seam is at x 836
        st.img(name, 512 - 700 + 2048, 384)
    for x, y in ((560, 260), (840, 520), (1000, 380), (330, 470)):
        st.box(st.img("phase3rose.png", x, y, scale=0.8), "rose")
    st.img("phase3progressbar.png", 462, 720)
    st.img("phase3progressbarfill.png", 462, 720, anchor=(0.5, 0.5))
    counter = st.img("phase3rosecounting.png", 850, 720)
    st.text(counter[0] + counter[2] / 2 + 20, counter[1] + counter[3] / 2 + 5, "07", 30)
    st.skeleton("Run_horse", 200, 50, 0.45)
    for dy in (0, 80, 200):
        b = st.img("Horse_img.png", 264.41, 308.71 + dy, scale=0.4, opacity=0.25 if dy else 0.35)
        st.box(b, "Horse_Body" + (" +%d" % dy if dy else ""), "blue")
    st.box(sky, "Sky_Back (jump tap area)")
    st.point(836, 384, "strip seam", "red")
    st.save(sheet_dir, "Horse_Riding.png")

    st = _Stage(pack_dir, "Horse_Riding - intro, then the instructions over black")
    st.img("phase3zoombackground.png", 512, 384)
    st.skeleton("1", 512 - 240, -120, 1.2)
    st.skeleton("prince", 250, 120, 0.6,
                hide=["phase1cucumberuse", "phase1cucumberuse2", "phase1mask", "Crown2", "Beard_2",
                      "Hair_1", "Hair_2", "Dirt_1", "Dirt_2"] + ["Foam_%d" % k for k in range(1, 21)]
                + ["Hair_Bubble_%d" % k for k in range(1, 8)])
    st.img("Black.png", 512, 384, opacity=0.55)
    panel = st.img("phase3hint.png", 512, 384)
    cim = st.sheet.image("phase3hintclose.png")
    cw, ch = (cim.get_width(), cim.get_height()) if cim else (96, 96)
    st.box(st.img("phase3hintclose.png", 512 + panel[2] / 2 - cw / 2, 384 + panel[3] / 2 - ch / 2),
           "Hint_Close")
    st.save(sheet_dir, "Horse_Riding_intro.png")

    st = _Stage(pack_dir, "Horse_Riding - end picture")
    st.img("phase3zoombackground.png", 512, 384)
    st.img("phase3ray.png", 512, 384)
    st.img("phase3rose.png", 512, 384)
    st.skeleton("1", 1020, -150, -1.2, 1.2)
    st.skeleton("prince", 250, 120, 0.6, hide=_prince_clean_hidden())
    st.box(st.img("Next_View.png", 978.73, 716.45), "Next_Button")
    st.save(sheet_dir, "Horse_Riding_end.png")


def generate(out_dir):
    return registry.generate(__name__, out_dir)


def contact_sheets(pack_dir, sheet_dir):
    sheet_ride(pack_dir, sheet_dir)
