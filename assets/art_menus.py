"""Images of the menus: the splash, the title screen and the level map; and their contact sheets.

Each make_* function, registered with @images, draws one or a few images and returns their
manifest entries; sizes follow the stage geometry of the scenes that use them, and where a size
is chosen for a reason, its entry's note says why.
"""
import math
import random

import cairo

import draw as d
import registry
from registry import images
from _kit_common import (FOAM_BLUE, LEAF, OUT, WIDE_NOTE, WIDE_W, X0, X1, _child, _size, _skeleton,
    cloud, hill, new_wide_image, save)


# ---------------------------------------------------------------------------------------------
# splash and title screen
# ---------------------------------------------------------------------------------------------
def sky(ctx, w, h, top=d.SKY, bottom="#e6f7ff"):
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgb(0, *d.rgb(top))
    g.add_color_stop_rgb(1, *d.rgb(bottom))
    ctx.set_source(g)
    ctx.rectangle(0, 0, w, h)
    ctx.fill()


def castle(ctx, x, y, s, wall="#f4e9ff", roof=d.ROSE_PINK):
    """A small castle; (x, y) is the bottom centre."""
    def tower(tx, w, h):
        d.rounded_rect(ctx, tx - w / 2, y - h, w, h, 4)
        d.fill_shaded(ctx, wall, "#e4d4f6", d.darker(d.LILAC, 0.4))
        ctx.move_to(tx - w / 2 - 6 * s, y - h)
        ctx.line_to(tx, y - h - w * 1.1)
        ctx.line_to(tx + w / 2 + 6 * s, y - h)
        ctx.close_path()
        d.fill_shaded(ctx, roof, d.darker(roof, 0.1))
        ctx.move_to(tx, y - h - w * 1.1)
        ctx.line_to(tx, y - h - w * 1.1 - 22 * s)
        d.set_color(ctx, OUT)
        ctx.set_line_width(2)
        ctx.stroke()
        ctx.move_to(tx, y - h - w * 1.1 - 22 * s)
        ctx.line_to(tx + 16 * s, y - h - w * 1.1 - 16 * s)
        ctx.line_to(tx, y - h - w * 1.1 - 10 * s)
        d.fill_flat(ctx, d.GOLD, outline="none")
        d.rounded_rect(ctx, tx - 7 * s, y - h + 18 * s, 14 * s, 22 * s, 7 * s)
        d.fill_flat(ctx, d.SKY, outline=d.darker(d.LILAC, 0.4), width=2)
    d.rounded_rect(ctx, x - 110 * s, y - 120 * s, 220 * s, 120 * s, 6)
    d.fill_shaded(ctx, wall, "#e4d4f6", d.darker(d.LILAC, 0.4))
    for i in range(6):
        d.rounded_rect(ctx, x - 110 * s + i * 40 * s, y - 136 * s, 24 * s, 20 * s, 3)
        d.fill_flat(ctx, wall, outline=d.darker(d.LILAC, 0.4))
    tower(x - 110 * s, 60 * s, 200 * s)
    tower(x + 110 * s, 60 * s, 200 * s)
    tower(x, 70 * s, 250 * s)
    ctx.new_sub_path()
    ctx.arc(x, y - 50 * s, 26 * s, math.pi, 0)
    ctx.line_to(x + 26 * s, y)
    ctx.line_to(x - 26 * s, y)
    ctx.close_path()
    d.fill_flat(ctx, d.WOOD, outline=d.darker(d.WOOD, 0.4))


def flowers(ctx, rnd, x0, x1, y0, y1, n, colors=(d.ROSE_PINK, d.GOLD, d.LILAC, d.WHITE)):
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        c = rnd.choice(colors)
        for k in range(5):
            a = k * 2 * math.pi / 5
            d.circle(ctx, x + 5 * math.cos(a), y + 5 * math.sin(a), 4)
        d.set_color(ctx, c)
        ctx.fill()
        d.circle(ctx, x, y, 3)
        d.set_color(ctx, d.GOLD_SHADE if c != d.GOLD else d.WHITE)
        ctx.fill()


@images
def make_splash(out_dir):
    s, ctx = d.new_image(1024, 768)
    sky(ctx, 1024, 768, "#8fd3ff", "#fbe3f2")
    for x, y, k in ((60, 260, 1.0), (820, 280, 0.9), (560, 240, 0.6)):
        cloud(ctx, x, y, k)
    hill(ctx, 1024, 590, 30, 140, 0.5, "#a5e07f")
    castle(ctx, 512, 600, 1.0)
    hill(ctx, 1024, 660, 20, 90, 2.0, d.GRASS)
    flowers(ctx, random.Random(3), 0, 1024, 680, 760, 60)
    d.drop_shadow(ctx, lambda c: d.rounded_rect(c, 212, 56, 600, 130, 60))
    d.rounded_rect(ctx, 212, 56, 600, 130, 60)
    d.fill_shaded(ctx, d.WHITE, d.FOAM_SHADE, d.darker(d.ROSE_PINK, 0.3), width=5)
    d.text(ctx, "Royal Care Day", 512, 120, 64, d.ROSE_PINK, outline=d.WHITE)
    for x, y, size in ((200, 60, 40), (824, 60, 40), (512, 214, 30)):
        d.heart(ctx, x, y, size)
        d.fill_shaded(ctx, d.ROSE_PINK, "#f2609a", d.darker(d.ROSE_PINK, 0.4))
    for x, y in ((150, 170), (880, 170), (330, 230), (700, 230)):
        d.sparkle(ctx, x, y, 16, d.WHITE)
    return [save(s, out_dir, "SplashIPAD.png", "splash picture: castle over the hills under the game's title",
                 ["SplashScreen"], "1024 x 768: covers the design space at its own size")]


@images
def make_main_background(out_dir):
    s, ctx = new_wide_image()
    ctx.save()
    ctx.translate(X0, 0)
    sky(ctx, WIDE_W, 768)
    ctx.restore()
    # the side clouds stay clear of the corner buttons that wide screens move outwards
    for x, y, k in ((80, 90, 1.0), (600, 60, 0.8), (860, 140, 1.1), (-135, 330, 0.8), (1075, 250, 0.8)):
        cloud(ctx, x, y, k)
    castle(ctx, 360, 470, 1.3)
    hill(ctx, X1 + 16, 480, 26, 160, 0.0, "#a5e07f", x0=-192)
    hill(ctx, X1 + 16, 600, 18, 110, 1.3, d.GRASS, x0=-192)
    flowers(ctx, random.Random(5), 0, 1024, 620, 760, 70)
    # the side columns get flowers of their own, as densely as the stage
    flowers(ctx, random.Random(105), X0 + 12, -6, 620, 760, 12)
    flowers(ctx, random.Random(106), 1030, X1 - 12, 620, 760, 12)
    return [save(s, out_dir, "mainbackground.png", "title screen background: castle, hills and flowers",
                 ["MainScreen"], WIDE_NOTE)]


@images
def make_title(out_dir):
    w, h = 440, 250
    s, ctx = d.new_image(w, h)
    # the badge fills the picture below the crown, so that the title's box (its tap area) is
    # mostly title also while it sways
    d.drop_shadow(ctx, lambda c: d.rounded_rect(c, 6, 62, 428, 182, 64))
    d.rounded_rect(ctx, 6, 62, 428, 182, 64)
    d.fill_shaded(ctx, d.WHITE, d.FOAM_SHADE, d.darker(d.ROSE_PINK, 0.35), width=5)
    d.text(ctx, "Royal", 220, 122, 60, d.ROYAL_BLUE, outline=d.WHITE)
    d.text(ctx, "Care Day", 220, 192, 60, d.ROSE_PINK, outline=d.WHITE)
    # crown on top
    ctx.move_to(160, 72)
    for x, y in ((150, 20), (185, 45), (220, 8), (255, 45), (290, 20), (280, 72)):
        ctx.line_to(x, y)
    ctx.close_path()
    d.fill_shaded(ctx, d.GOLD, d.GOLD_SHADE, d.darker(d.GOLD_SHADE, 0.35))
    for x, y, c in ((150, 20, d.ROSE_PINK), (220, 8, d.ROYAL_BLUE), (290, 20, d.ROSE_PINK)):
        d.circle(ctx, x, y, 8)
        d.fill_flat(ctx, c)
    return [save(s, out_dir, "title.png", "game title on a white cloud badge under a gold crown",
                 ["MainScreen"], "440 x 250, anchor (0.5, 0.1): the hearts fly out to y 600 across it; the badge fills "
                 "the picture below the crown, as its box is the tap area")]


@images
def make_play(out_dir):
    s, ctx = d.new_image(200, 200)
    d.round_button(ctx, 98, 96, 90, d.ROSE_PINK, rim_width=12)
    d.text(ctx, "PLAY", 98, 40, 26, d.WHITE, outline=d.darker(d.ROSE_PINK, 0.4))
    e1 = save(s, out_dir, "play2.png", "big round pink play button (base)", ["MainScreen"],
              "200 px: the tap area of the play button")
    s, ctx = d.new_image(110, 110)
    d.circle(ctx, 55, 55, 50)
    d.fill_shaded(ctx, d.GOLD, d.GOLD_SHADE, d.darker(d.GOLD_SHADE, 0.35))
    ctx.move_to(42, 30)
    ctx.line_to(80, 55)
    ctx.line_to(42, 80)
    ctx.close_path()
    d.fill_flat(ctx, d.WHITE, outline=d.darker(d.GOLD_SHADE, 0.4))
    e2 = save(s, out_dir, "play1.png", "gold disc with a white play triangle, spins on the play button",
              ["MainScreen"], "110 px: sits 20 units below the base's centre")
    return [e1, e2]


@images
def make_heart(out_dir):
    s, ctx = d.new_image(64, 60)
    d.heart(ctx, 32, 32, 44)
    d.fill_shaded(ctx, d.ROSE_PINK, "#f2609a", d.darker(d.ROSE_PINK, 0.4))
    d.ellipse(ctx, 20, 20, 6, 4)
    d.set_color(ctx, d.WHITE, 0.8)
    ctx.fill()
    return [save(s, out_dir, "PlayArea_kiss_heart.png", "pink heart that flies out", ["MainScreen", "Price_Eng"])]


@images
def make_ray(out_dir):
    n = 560
    s, ctx = d.new_image(n, n)
    c = n / 2
    for i in range(16):
        a0 = i * 2 * math.pi / 16
        ctx.move_to(c, c)
        ctx.arc(c, c, c - 2, a0, a0 + math.pi / 16)
        ctx.close_path()
    g = cairo.RadialGradient(c, c, 20, c, c, c)
    g.add_color_stop_rgba(0, 1, 0.95, 0.7, 0.8)
    g.add_color_stop_rgba(1, 1, 0.95, 0.7, 0.0)
    ctx.set_source(g)
    ctx.fill()
    return [save(s, out_dir, "mainray.png", "soft golden ray burst shown behind the kissing couple",
                 ["MainScreen"], "560 px: wider than the couple at scale 0.65")]


@images
def make_more_apps(out_dir):
    s, ctx = d.new_image(70, 180)
    d.set_color(ctx, OUT)
    ctx.set_line_width(3)
    ctx.move_to(18, 0)
    ctx.line_to(18, 90)
    ctx.move_to(52, 0)
    ctx.line_to(52, 90)
    ctx.stroke()
    d.rounded_rect(ctx, 4, 86, 62, 86, 12)
    d.fill_shaded(ctx, d.WOOD, d.darker(d.WOOD, 0.1), OUT)
    for i, c in enumerate((d.ROSE_PINK, d.ROYAL_BLUE, d.GRASS, d.GOLD)):
        d.rounded_rect(ctx, 12 + (i % 2) * 25, 96 + (i // 2) * 25, 20, 20, 5)
        d.fill_flat(ctx, c)
    d.text(ctx, "MORE", 35, 158, 14, d.WHITE, outline=OUT)
    return [save(s, out_dir, "Moreapps.png", "small wooden sign with four app squares hanging from two ropes",
                 ["MainScreen"], "70 x 180, anchor (0.15, 0.95): hangs from above the top edge, right corner")]


# ---------------------------------------------------------------------------------------------
# level map
# ---------------------------------------------------------------------------------------------
MAP_TILE_W = 1280          # both tiles; placed at 512 and 512 + 1280 - 5 they span -128 .. 2427
MAP_LEFT = 512 - MAP_TILE_W / 2
MAP_PATH = [(-140, 110), (107, 150), (350, 240), (601, 285), (900, 250), (1187, 262), (1480, 215),
            (1748, 270), (2060, 245), (2440, 190)]


def smooth_path(ctx, pts, ox):
    """A Catmull-Rom curve through design points, drawn in panorama pixels (x + ox, 768 - y)."""
    p = [(x + ox, 768 - y) for x, y in pts]
    ctx.move_to(*p[0])
    for i in range(len(p) - 1):
        p0, p1, p2, p3 = p[max(i - 1, 0)], p[i], p[i + 1], p[min(i + 2, len(p) - 1)]
        ctx.curve_to(p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6,
                     p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6, p2[0], p2[1])


def background_tree(ctx, x, y, s, color=LEAF):
    d.rounded_rect(ctx, x - 8 * s, y - 60 * s, 16 * s, 62 * s, 5 * s)
    d.fill_flat(ctx, d.WOOD, outline=d.darker(d.WOOD, 0.4))
    for dx, dy, r in ((0, -90, 40), (-28, -66, 28), (28, -66, 28)):
        d.circle(ctx, x + dx * s, y + dy * s, r * s)
    d.fill_union(ctx, color, d.darker(color, 0.1), d.darker(color, 0.4))


def draw_landscape(width):
    """The whole map landscape as one picture; design x of pixel 0 is MAP_LEFT."""
    s, ctx = d.new_image(width, 768)
    ox = -MAP_LEFT
    sky(ctx, width, 768)
    rnd = random.Random(11)
    for i in range(9):
        cloud(ctx, 120 + i * 290 + rnd.uniform(-40, 40), rnd.uniform(60, 170), rnd.uniform(0.7, 1.1))
    # a sun over the bath end and a rainbow over the middle of the map
    d.circle(ctx, 260 + ox, 110, 54)
    d.fill_shaded(ctx, d.GOLD, d.GOLD_SHADE, d.darker(d.GOLD_SHADE, 0.3))
    for i in range(12):
        a = i * math.pi / 6
        ctx.move_to(260 + ox + 66 * math.cos(a), 110 + 66 * math.sin(a))
        ctx.line_to(260 + ox + 86 * math.cos(a), 110 + 86 * math.sin(a))
    ctx.set_line_width(6)
    d.set_color(ctx, d.GOLD)
    ctx.stroke()
    for k, c in enumerate(("#ff8a8a", "#ffc36b", "#fff176", "#9be37f", "#8fd0ff", "#c3a4f5")):
        ctx.new_sub_path()
        ctx.arc(1250 + ox, 420, 330 - k * 16, math.pi, 2 * math.pi)
        ctx.set_line_width(16)
        d.set_color(ctx, c, 0.75)
        ctx.stroke()
    # far castle above the wedding entry, on the horizon
    hill(ctx, width, 330, 28, 210, 0.7, "#b7e59a")
    castle(ctx, 2006 + ox + 150, 300, 0.7)
    hill(ctx, width, 420, 24, 150, 2.1, "#a5e07f")
    for i in range(14):
        x = 60 + i * 185 + rnd.uniform(-30, 30)
        background_tree(ctx, x, 430 + rnd.uniform(-10, 10), rnd.uniform(0.7, 1.0))
    hill(ctx, width, 470, 14, 120, 0.3, d.GRASS)
    # the path that joins the four entries
    smooth_path(ctx, MAP_PATH, ox)
    d.set_color(ctx, "#b98654")
    ctx.set_line_width(96)
    ctx.stroke_preserve()
    d.set_color(ctx, "#e8c08a")
    ctx.set_line_width(84)
    ctx.stroke_preserve()
    d.set_color(ctx, "#f3d5a6")
    ctx.set_line_width(40)
    ctx.stroke()
    for i in range(120):
        x = rnd.uniform(0, width)
        y = rnd.uniform(560, 760)
        d.ellipse(ctx, x, y, rnd.uniform(6, 12), rnd.uniform(3, 5))
        d.set_color(ctx, "#66b84a", 0.7)
        ctx.fill()
    flowers(ctx, rnd, 0, width, 500, 760, 160)
    # a pond beside the bath entry
    d.ellipse(ctx, 330 + ox, 768 - 120, 120, 34)
    d.fill_shaded(ctx, d.WATER, d.darker(d.WATER, 0.1), d.darker(d.WATER, 0.4))
    # a fence along the ride
    for i in range(10):
        x = 1000 + ox + i * 38
        d.rounded_rect(ctx, x, 768 - 420, 10, 50, 3)
        d.fill_flat(ctx, d.WOOD, outline=d.darker(d.WOOD, 0.4), width=2)
    d.rounded_rect(ctx, 995 + ox, 768 - 410, 360, 8, 3)
    d.fill_flat(ctx, d.WOOD, outline=d.darker(d.WOOD, 0.4), width=2)
    return s


@images
def make_map(out_dir):
    pano_w = 2 * MAP_TILE_W - 5
    pano = draw_landscape(pano_w)
    entries = []
    for i, x0 in ((1, 0), (2, MAP_TILE_W - 5)):
        s, ctx = d.new_image(MAP_TILE_W, 768)
        ctx.set_source_surface(pano, -x0, 0)
        ctx.paint()
        name = "levelbackground_%d.png" % i
        users = ["LevelScreen"]
        entries.append(save(s, out_dir, name, "level map landscape, %s half: meadow, path, hills, sky"
                            % ("left" if i == 1 else "right"), users,
                            "1280 wide: at x 512 and 512 + 1280 - 5 the two tiles overlap by 5 and span "
                            "-128 .. 2427, covering both scroll ends also under the 0.75 squeeze"))
    return entries


@images
def make_level_arrows(out_dir):
    entries = []
    colors = [d.WATER, d.GRASS, d.GOLD, d.ROSE_PINK]
    for n in range(1, 5):
        w, h = 90, 120
        s, ctx = d.new_image(w, h)
        c = colors[n - 1]
        # a marker pin: round head with the number, pointing down at the path
        ctx.move_to(45, 114)
        ctx.curve_to(30, 90, 8, 72, 8, 46)
        ctx.arc(45, 46, 37, math.pi, 0)
        ctx.curve_to(82, 72, 60, 90, 45, 114)
        ctx.close_path()
        d.fill_shaded(ctx, c, d.darker(c, 0.12), d.darker(c, 0.45))
        d.circle(ctx, 45, 46, 26)
        d.fill_flat(ctx, d.WHITE, outline=d.darker(c, 0.45))
        d.text(ctx, str(n), 45, 47, 34, d.darker(c, 0.45))
        entries.append(save(s, out_dir, "Level_arrow%d.png" % n, "map pin with the number %d" % n,
                            ["LevelScreen"], "90 x 120, anchor (0.5, 0.4): its box is a tap area of entry %d" % n))
    return entries


@images
def make_care(out_dir):
    """The horse-wash stall: back wall, front posts with a bucket, and the towel on a peg."""
    w, h = 320, 330
    s, ctx = d.new_image(w, h)
    d.rounded_rect(ctx, 20, 70, 280, 250, 12)
    d.fill_shaded(ctx, "#e9b982", d.darker("#e9b982", 0.08), OUT)
    ctx.set_line_width(2)
    d.set_color(ctx, d.darker("#e9b982", 0.3))
    for x in range(50, 300, 34):
        ctx.move_to(x, 74)
        ctx.line_to(x, 316)
    ctx.stroke()
    ctx.move_to(0, 86)
    ctx.line_to(160, 6)
    ctx.line_to(320, 86)
    ctx.close_path()
    d.fill_shaded(ctx, d.ROYAL_BLUE, d.darker(d.ROYAL_BLUE, 0.1))
    d.circle(ctx, 160, 58, 22)
    d.fill_flat(ctx, d.WHITE, outline=d.darker(d.ROYAL_BLUE, 0.4))
    for dx, dy in ((-8, 4), (6, -6), (4, 8)):
        d.circle(ctx, 160 + dx, 58 + dy, 6)
        d.fill_flat(ctx, FOAM_BLUE, outline="none")
    e1 = save(s, out_dir, "levelcareback.png", "back wall of the horse-wash stall with a blue roof",
              ["LevelScreen"], "320 x 330 at (784.5, 437.41): frames the dirty horse standing at (807.52, 302.63)")
    s, ctx = d.new_image(w, h)
    for x in (14, 282):
        d.rounded_rect(ctx, x, 70, 24, 258, 8)
        d.fill_shaded(ctx, d.WOOD, d.darker(d.WOOD, 0.1), OUT)
    d.rounded_rect(ctx, 8, 74, 304, 26, 10)
    d.fill_shaded(ctx, d.WOOD, d.darker(d.WOOD, 0.1), OUT)
    d.rounded_rect(ctx, 50, 80, 220, 18, 8)
    d.fill_flat(ctx, d.WHITE, outline=d.darker(d.WOOD, 0.4), width=2)
    d.text(ctx, "WASH", 160, 89, 15, d.ROYAL_BLUE)
    # bucket at the foot of the left post
    ctx.move_to(36, 270)
    ctx.line_to(96, 270)
    ctx.line_to(88, 326)
    ctx.line_to(44, 326)
    ctx.close_path()
    d.fill_shaded(ctx, "#9ab4c8", "#849eb2")
    d.foam(ctx, 66, 268, 34, 12, seed=4, count=6)
    d.circle(ctx, w - 32, h / 2 - 40, 5)
    d.fill_flat(ctx, d.GOLD, outline=d.GOLD_SHADE)
    e2 = save(s, out_dir, "levelcarefront.png", "front posts and sign of the horse-wash stall, bucket of foam",
              ["LevelScreen"], "same 320 x 330 frame as the back; its box is the tap area of entry 2; "
              "peg for the towel at (w - 32, h / 2 + 40)")
    s, ctx = d.new_image(60, 96)
    ctx.move_to(8, 8)
    ctx.line_to(52, 8)
    ctx.line_to(54, 90)
    ctx.line_to(6, 90)
    ctx.close_path()
    d.fill_shaded(ctx, d.ROSE_PINK, "#f2609a")
    ctx.set_line_width(3)
    d.set_color(ctx, d.WHITE)
    for y in (72, 80):
        ctx.move_to(8, y)
        ctx.line_to(52, y)
    ctx.stroke()
    d.circle(ctx, 30, 5, 4)
    d.fill_flat(ctx, d.GOLD)
    e3 = save(s, out_dir, "levelcaretowel.png", "pink towel hanging from its top", ["LevelScreen"],
              "anchor (0.5, 0.95) is the hanging point")
    return [e1, e2, e3]


@images
def make_level_signs(out_dir):
    entries = []
    # ride: the paddock gate the map's horse stands in. The picture's box is the entry's tap
    # area, so it holds the whole entry: the "RIDE" board on two posts above the horse and the
    # rail behind it. The horse (node at (1375.89, 224.76), scale 0.5) moves within
    # x 1202 .. 1585, y 218 .. 579 while it prances; the 400 x 500 box centred at
    # (1401.27, 463.37) spans x 1201 .. 1601, y 213 .. 713.
    w, h = 400, 500
    s, ctx = d.new_image(w, h)
    ride = d.DesignFrame((1401.27, 463.37), (w, h))
    ground = ride(0, 226)[1]
    # soft ground patch the gate stands on
    d.ellipse(ctx, w / 2, ground - 2, w / 2 - 6, 16)
    d.set_color(ctx, "#6fb34a", 0.55)
    ctx.fill()
    for px in (26, w - 26 - 24):        # the two posts, from the ground up through the board
        d.rounded_rect(ctx, px, 40, 24, ground - 40, 8)
        d.fill_shaded(ctx, d.WOOD, d.darker(d.WOOD, 0.12), OUT)
    for ry in (ride(0, 330)[1], ride(0, 420)[1]):   # two rails behind the horse
        d.rounded_rect(ctx, 30, ry, w - 60, 16, 7)
        d.fill_shaded(ctx, "#e9b982", d.darker("#e9b982", 0.1), OUT)
    # the board, above the horse's head also when it rears
    d.rounded_rect(ctx, 8, 8, w - 16, 118, 22)
    d.fill_shaded(ctx, "#e9b982", d.darker("#e9b982", 0.08), OUT)
    d.rounded_rect(ctx, 20, 20, w - 40, 94, 14)
    d.set_color(ctx, d.WHITE, 0.25)
    ctx.fill()
    ctx.set_line_width(12)
    d.set_color(ctx, "#9aa4ad")
    ctx.new_sub_path()
    ctx.arc(72, 67, 28, 0.25 * math.pi, 2.75 * math.pi)
    ctx.stroke()
    for hx, hy in ((52, 88), (92, 88), (46, 58), (98, 58)):  # the horseshoe's nails
        d.circle(ctx, hx, hy, 3)
        d.set_color(ctx, d.darker("#9aa4ad", 0.4))
        ctx.fill()
    d.text(ctx, "RIDE", 240, 70, 58, d.ROYAL_BLUE, outline=d.WHITE)
    entries.append(save(s, out_dir, "levelride.png", "paddock gate with a 'RIDE' board on two posts, "
                        "the ride's horse stands in it", ["LevelScreen"],
                        "400 x 500 at (1401.27, 463.37): its box is the tap area of entry 3 and holds "
                        "the board and the whole prancing horse"))
    # wedding: a flower arch with a heart, tall enough to frame the couple standing at its foot
    w, h = 320, 500
    s, ctx = d.new_image(w, h)
    cx, top = 160, 200
    for x in (cx - 130, cx + 130):
        d.rounded_rect(ctx, x - 11, top, 22, h - top - 6, 8)
        d.fill_shaded(ctx, d.WHITE, FOAM_BLUE, d.darker(d.LILAC, 0.4))
    ctx.new_sub_path()
    ctx.arc(cx, top, 130, math.pi, 0)
    ctx.set_line_width(22)
    d.set_color(ctx, d.darker(d.LILAC, 0.4))
    ctx.stroke_preserve()
    ctx.set_line_width(16)
    d.set_color(ctx, d.WHITE)
    ctx.stroke()
    rnd = random.Random(2)
    for i in range(17):
        a_ = math.pi + i * math.pi / 16
        x, y = cx + 130 * math.cos(a_), top + 130 * math.sin(a_)
        d.circle(ctx, x, y, rnd.uniform(10, 14))
        d.fill_flat(ctx, rnd.choice((d.ROSE_PINK, d.LILAC, "#ffb3d0")), width=2)
    for i in range(8):
        for x in (cx - 130, cx + 130):
            d.circle(ctx, x + rnd.uniform(-6, 6), top + 30 + i * 36, rnd.uniform(7, 10))
            d.fill_flat(ctx, rnd.choice((d.ROSE_PINK, "#ffb3d0", LEAF)), width=2)
    d.heart(ctx, cx, top - 70, 60)
    d.fill_shaded(ctx, d.ROSE_PINK, "#f2609a", d.darker(d.ROSE_PINK, 0.4))
    entries.append(save(s, out_dir, "levelwedding.png", "white wedding arch with roses and a heart",
                        ["LevelScreen"], "320 x 500 at (2006.1, 365.53): reaches down to the couple's feet "
                        "at y 102.52; its box is the tap area of entry 4"))
    return entries


@images
def make_level_decor(out_dir):
    entries = []
    # foreground tree: the anchor (0.5, 0.2) sits 20 % up; its foot is below the screen edge
    s, ctx = d.new_image(240, 420)
    ctx.move_to(104, 420)
    ctx.curve_to(110, 300, 108, 220, 116, 170)
    ctx.line_to(130, 170)
    ctx.curve_to(136, 240, 134, 320, 142, 420)
    ctx.close_path()
    d.fill_shaded(ctx, d.WOOD, d.darker(d.WOOD, 0.12), OUT)
    for dx, dy, r in ((120, 110, 80), (64, 150, 56), (178, 150, 56), (120, 60, 56), (80, 80, 46),
                      (164, 84, 46)):
        d.circle(ctx, dx, dy, r)
    d.fill_union(ctx, LEAF, d.darker(LEAF, 0.12), d.darker(LEAF, 0.45))
    for x, y in ((90, 100), (150, 70), (170, 140), (70, 150)):
        d.circle(ctx, x, y, 7)
        d.fill_flat(ctx, "#ff5a5a")
    entries.append(save(s, out_dir, "leveltree.png", "round apple tree", ["LevelScreen"],
                        "240 x 420, anchor (0.5, 0.2): sways at its base"))
    s, ctx = d.new_image(200, 130)
    for dx, dy, r in ((60, 80, 48), (110, 66, 56), (152, 84, 44), (100, 96, 40)):
        d.circle(ctx, dx, dy, r)
    d.fill_union(ctx, "#5fbf45", d.darker("#5fbf45", 0.12), d.darker("#5fbf45", 0.45))
    flowers(ctx, random.Random(8), 40, 170, 40, 110, 7)
    entries.append(save(s, out_dir, "levelbush.png", "round flowering bush", ["LevelScreen"],
                        "200 x 130, anchor (0.5, 0.2)"))
    s, ctx = d.new_image(220, 200)
    for a, l in ((-2.2, 150), (-1.8, 180), (-1.4, 170), (-1.0, 140), (-2.6, 120)):
        x1, y1 = 198 + l * math.cos(a), 190 + l * math.sin(a)
        ctx.move_to(198, 190)
        ctx.curve_to(198 + l * 0.5 * math.cos(a - 0.3), 190 + l * 0.5 * math.sin(a - 0.3), x1, y1, x1, y1)
        ctx.curve_to(x1, y1, 198 + l * 0.5 * math.cos(a + 0.3), 190 + l * 0.5 * math.sin(a + 0.3), 198, 190)
        ctx.close_path()
        d.fill_shaded(ctx, "#46a835", d.darker("#46a835", 0.1), d.darker("#46a835", 0.45))
    entries.append(save(s, out_dir, "levellef.png", "cluster of big leaves growing from the lower right",
                        ["LevelScreen"], "220 x 200, anchor (0.9, 0.2): the stems meet near the anchor"))
    s, ctx = d.new_image(200, 130)
    ctx.move_to(10, 124)
    ctx.curve_to(10, 60, 50, 14, 100, 14)
    ctx.curve_to(160, 14, 192, 70, 192, 124)
    ctx.close_path()
    d.fill_shaded(ctx, "#b7b2c4", "#9e98ae", "#6e6880")
    d.ellipse(ctx, 150, 110, 40, 16)
    d.fill_flat(ctx, "#5fbf45", outline=d.darker("#5fbf45", 0.4))
    entries.append(save(s, out_dir, "levelrock.png", "grey boulder with a tuft of grass", ["LevelScreen"],
                        "200 x 130 at the map's left end"))
    s, ctx = d.new_image(150, 110)
    d.rounded_rect(ctx, 6, 20, 138, 84, 26)
    d.fill_shaded(ctx, "#f4d35e", "#e0b94a", "#a07a22")
    ctx.set_line_width(2)
    d.set_color(ctx, "#c99a2e")
    rnd = random.Random(4)
    for _ in range(22):
        x, y = rnd.uniform(16, 134), rnd.uniform(30, 96)
        ctx.move_to(x, y)
        ctx.line_to(x + rnd.uniform(-10, 10), y + rnd.uniform(-8, 8))
    ctx.stroke()
    d.rounded_rect(ctx, 6, 54, 138, 10, 4)
    d.fill_flat(ctx, d.WOOD, outline=d.darker(d.WOOD, 0.4), width=2)
    entries.append(save(s, out_dir, "levelhay.png", "bale of golden hay tied with a band", ["LevelScreen"],
                        "150 x 110"))
    return entries


def sheet_splash(pack, out):
    sh = d.Sheet(pack, "SplashScreen: SplashIPAD.png at (512, 384), own size")
    sh.place("SplashIPAD.png", 512, 384)
    sh.save(out, "SplashScreen.png")


def sheet_main(pack, out):
    sh = d.Sheet(pack, "MainScreen: final pose after the entrances; hearts at their flight targets; ray shown")
    sh.place("mainbackground.png", 512, 384)
    title = sh.place("title.png", 769.08, 436.41, anchor=(0.5, 0.1))
    play = sh.place("play2.png", 783.55, 237.74)
    w, h = _size(sh, "play2.png")
    _child(sh, play, "play1.png", w / 2, h / 2 - 20)
    sh.place("mainray.png", 340.28, 248.22)
    couple = _skeleton(sh, "Main_screen", 350, 15, 0.65)
    sh.place("Moreapps.png", 965.78, 792.37, anchor=(0.15, 0.95))
    snd = sh.place("Sound.png", 57.75, 573.19)
    mus = sh.place("Music_on.png", 57.25, 699.48)
    for i, rot in enumerate((-15, 0, 15, 25)):
        sh.place("PlayArea_kiss_heart.png", 769.08 - 220 + 130 * i, 600, anchor=(0.5, 0.2), rotation=rot)
    sh.rect(*title, label="Title box")
    sh.rect(*play, label="Play_Button box")
    sh.rect(*snd, label="Sound_Button")
    sh.rect(*mus, label="Music_Button")
    if couple:
        sh.rect(*couple, label="Couple box (setup pose)")
    sh.save(out, "MainScreen.png")


LEVEL_ARROWS = [(106.98, 176.84), (600.97, 314.15), (1187.3, 287.16), (1747.7, 297.64)]


def sheet_level(pack, out, layer_x, name, title):
    sh = d.Sheet(pack, title)
    sh.place("levelbackground_1.png", 512, 384)

    def at(x, y):
        return x + layer_x, y

    tile1 = sh.place("levelbackground_1.png", *at(512, 384))
    sh.place("levelbackground_2.png", *at(512 + _size(sh, "levelbackground_1.png")[0] - 5, 384))
    hide_horse = (["L_1_%d" % i for i in range(1, 18)] + ["Teeth_d", "scrub_dirt"]
                  + ["%d_bubble" % i for i in range(1, 36)])
    boxes = {}
    boxes[1] = _skeleton(sh, "Bath_character", *at(216.49, 155.38), 0.6, hide=["Shadow_Tub"])
    sh.place("levelcareback.png", *at(784.5, 437.41))
    _skeleton(sh, "Dirty_horse", *at(807.52, 302.63), 0.4, hide=hide_horse)
    boxes[2] = sh.place("levelcarefront.png", *at(784.5, 437.41))
    w, h = _size(sh, "levelcarefront.png")
    _child(sh, boxes[2], "levelcaretowel.png", w - 32, h / 2 + 40, anchor=(0.5, 0.95))
    boxes[3] = sh.place("levelride.png", *at(1401.27, 463.37))
    _skeleton(sh, "Level_Screen_Horse", *at(1375.89, 224.76), 0.5)
    boxes[4] = sh.place("levelwedding.png", *at(2006.1, 365.53))
    _skeleton(sh, "Level_Screen", *at(2076.48, 102.52), 0.75)
    arrows = [sh.place("Level_arrow%d.png" % (i + 1), *at(x, y), anchor=(0.5, 0.4))
              for i, (x, y) in enumerate(LEVEL_ARROWS)]
    sh.place("leveltree.png", *at(1481.46, -50), anchor=(0.5, 0.2))
    sh.place("levelbush.png", *at(2366.84, 181.33), anchor=(0.5, 0.2))
    sh.place("levelbush.png", *at(1750.19, 88.49), anchor=(0.5, 0.2))
    sh.place("levellef.png", *at(2374.82, 24.09), anchor=(0.9, 0.2))
    sh.place("levelrock.png", *at(0, 85.49))
    sh.place("levelhay.png", *at(855.75, 110.95))
    home = sh.place("Home.png", 50, 710)
    for i in range(1, 5):
        if boxes.get(i):
            sh.rect(*boxes[i], label="entry %d picture" % i)
        sh.rect(*arrows[i - 1], label="entry %d arrow" % i)
    sh.rect(*home, label="Home_Button")
    sh.rect(0, 0, 1024, 768, label="", color="red")
    tx, ty, tw, th = tile1
    sh.rect(tx, 4, tw, 760, label="Map_Tile_1", color="blue")
    sh.save(out, name)


def sheet_level_whole(pack, out):
    """The whole scroll range at 0.4 scale, with the screen at both scroll ends."""
    sh = d.Sheet(pack, "LevelScreen: whole landscape at 0.39 (x -128 .. 2427); both scroll ends outlined")
    k = 0.39
    ox = 12
    base = 230

    def at(x, y):
        return ox + (x + 128) * k, base + y * k

    t1 = sh.place("levelbackground_1.png", *at(512, 384), scale=k)
    sh.place("levelbackground_2.png", *at(512 + 1280 - 5, 384), scale=k)
    sh.rect(*t1, label="Map_Tile_1", color="blue")
    x2 = at(512 + 1280 - 5 - 640, 0)[0]
    sh.rect(x2, base, 1280 * k, 768 * k, label="Map_Tile_2", color="blue")
    for layer_x, lab in ((116, "screen at the left end (x 116)"), (-1364, "screen at the right end (x -1364)")):
        x0, y0 = at(-layer_x, 0)
        sh.rect(x0, y0, 1024 * k, 768 * k, label=lab)
    for layer_x, lab in ((-51, "wide screen, left end"), (-1197, "wide screen, right end")):
        x0, y0 = at(-170.7 - layer_x, 0)
        sh.rect(x0, y0 - 14, 1365.3 * k, 768 * k + 28, label=lab)
    sh.save(out, "LevelScreen_whole.png")


def generate(out_dir):
    return registry.generate(__name__, out_dir)


def contact_sheets(pack_dir, sheet_dir):
    sheet_splash(pack_dir, sheet_dir)
    sheet_main(pack_dir, sheet_dir)
    sheet_level(pack_dir, sheet_dir, 116, "LevelScreen_left.png",
                "LevelScreen at its left end (layer x 116); red: tap areas")
    sheet_level(pack_dir, sheet_dir, -1364, "LevelScreen_right.png",
                "LevelScreen at its right end (layer x -1364); red: tap areas")
    sheet_level_whole(pack_dir, sheet_dir)
