"""The particle effects of the game (.plist) and their small textures.

Each effect is an XML property list holding one dict of emitter settings, the layout the engine's
particle loader reads; the texture is a separate small PNG named by textureFileName. Textures are
drawn white or pale so that the particle colours tint them.

Emission rate is maxParticles / particleLifespan, so a short burst (finite duration) needs a
large maxParticles to release many particles in its short time.
"""
import math
import pathlib
import xml.sax.saxutils

import cairo
import numpy as np

GL_ONE = 1
GL_SRC_ALPHA = 770
GL_ONE_MINUS_SRC_ALPHA = 771
ADDITIVE = (GL_SRC_ALPHA, GL_ONE)
NORMAL = (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)

# ---------------------------------------------------------------- textures (cairo, y down)


def _surface(size):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    return s, cairo.Context(s)


def draw_star(size=64):
    """A soft glowing four-pointed twinkle: a round glow with two thin crossed rays."""
    s, c = _surface(size)
    m = size / 2
    glow = cairo.RadialGradient(m, m, 0, m, m, m * 0.55)
    glow.add_color_stop_rgba(0, 1, 1, 1, 1)
    glow.add_color_stop_rgba(0.35, 1, 1, 1, 0.55)
    glow.add_color_stop_rgba(1, 1, 1, 1, 0)
    c.set_source(glow)
    c.paint()
    c.set_source_rgba(1, 1, 1, 1)
    for angle in (0, math.pi / 2):
        c.save()
        c.translate(m, m)
        c.rotate(angle)
        c.move_to(-m * 0.96, 0)
        c.curve_to(-m * 0.2, -m * 0.07, -m * 0.07, -m * 0.2, 0, -m * 0.22)
        c.curve_to(m * 0.07, -m * 0.2, m * 0.2, -m * 0.07, m * 0.96, 0)
        c.curve_to(m * 0.2, m * 0.07, m * 0.07, m * 0.2, 0, m * 0.22)
        c.curve_to(-m * 0.07, m * 0.2, -m * 0.2, m * 0.07, -m * 0.96, 0)
        c.close_path()
        c.fill()
        c.restore()
    return s


def draw_dot(size=32):
    """A soft round glow, bright in the middle and fading to nothing at the edge."""
    s, c = _surface(size)
    m = size / 2
    g = cairo.RadialGradient(m, m, 0, m, m, m)
    g.add_color_stop_rgba(0, 1, 1, 1, 1)
    g.add_color_stop_rgba(0.4, 1, 1, 1, 0.6)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    c.set_source(g)
    c.paint()
    return s


def draw_bubble(size=64):
    """A soap bubble: nearly clear inside, a pale blue rim and a white highlight."""
    s, c = _surface(size)
    m = size / 2
    r = m - 3
    inside = cairo.RadialGradient(m, m, r * 0.2, m, m, r)
    inside.add_color_stop_rgba(0, 1, 1, 1, 0.08)
    inside.add_color_stop_rgba(0.75, 0.85, 0.94, 1, 0.22)
    inside.add_color_stop_rgba(1, 0.85, 0.94, 1, 0.55)
    c.arc(m, m, r, 0, 2 * math.pi)
    c.set_source(inside)
    c.fill_preserve()
    c.set_line_width(3)
    c.set_source_rgba(0.85, 0.94, 1.0, 0.95)
    c.stroke()
    c.set_source_rgba(1, 1, 1, 0.95)
    c.save()
    c.translate(m - r * 0.38, m - r * 0.4)
    c.rotate(-0.7)
    c.scale(1, 0.55)
    c.arc(0, 0, r * 0.24, 0, 2 * math.pi)
    c.restore()
    c.fill()
    c.arc(m + r * 0.42, m + r * 0.4, r * 0.07, 0, 2 * math.pi)
    c.fill()
    return s


def draw_petal(size=48):
    """A rose petal, pale (tinted red by the particle colour) with a darker edge and vein."""
    s, c = _surface(size)
    m = size / 2

    def outline():
        c.move_to(m, size * 0.92)
        c.curve_to(size * 0.05, size * 0.62, size * 0.12, size * 0.1, m * 0.82, size * 0.1)
        c.curve_to(m * 0.95, size * 0.16, m * 1.05, size * 0.16, m * 1.18, size * 0.1)
        c.curve_to(size * 0.88, size * 0.1, size * 0.95, size * 0.62, m, size * 0.92)
        c.close_path()
    outline()
    c.set_source_rgba(1, 1, 1, 1)
    c.fill_preserve()
    c.set_line_width(3)
    c.set_source_rgba(0.72, 0.72, 0.72, 1)
    c.stroke()
    outline()
    c.clip()
    c.set_source_rgba(0.86, 0.86, 0.86, 1)
    c.arc(size * 0.72, size * 0.62, size * 0.3, 0, 2 * math.pi)
    c.fill()
    c.set_source_rgba(0.75, 0.75, 0.75, 1)
    c.set_line_width(1.5)
    c.move_to(m, size * 0.85)
    c.curve_to(m * 0.96, size * 0.6, m * 0.98, size * 0.4, m, size * 0.25)
    c.stroke()
    return s


TEXTURES = {
    "particle_star.png": (draw_star, 64, "soft white four-pointed twinkle with a round glow"),
    "particle_dot.png": (draw_dot, 32, "soft round white glow"),
    "particle_bubble.png": (draw_bubble, 64, "clear soap bubble with a pale blue rim and highlight"),
    "particle_petal.png": (draw_petal, 48, "pale rose petal with a darker edge (tinted red)"),
}

# ---------------------------------------------------------------- effects


def _rgba(r, g, b, a):
    return {"Red": r, "Green": g, "Blue": b, "Alpha": a}


def effect(texture, *, emitter=0, max_particles, duration, life, life_var=0.0, speed=0.0,
           speed_var=0.0, angle=90.0, angle_var=0.0, gravity=(0.0, 0.0), radial=0.0,
           radial_var=0.0, tangential=0.0, tangential_var=0.0, start_size, start_size_var=0.0,
           finish_size, finish_size_var=0.0, start_color, start_color_var=(0, 0, 0, 0),
           finish_color, finish_color_var=(0, 0, 0, 0), spin_start=0.0, spin_start_var=0.0,
           spin_end=0.0, spin_end_var=0.0, source_var=(0.0, 0.0), max_radius=0.0,
           max_radius_var=0.0, min_radius=0.0, rotate_per_second=0.0,
           rotate_per_second_var=0.0, blend=ADDITIVE):
    """The key/value settings of one emitter, under the key names the loader reads."""
    keys = {
        "emitterType": emitter, "maxParticles": max_particles, "duration": duration,
        "particleLifespan": life, "particleLifespanVariance": life_var,
        "speed": speed, "speedVariance": speed_var, "angle": angle, "angleVariance": angle_var,
        "gravityx": gravity[0], "gravityy": gravity[1],
        "radialAcceleration": radial, "radialAccelVariance": radial_var,
        "tangentialAcceleration": tangential, "tangentialAccelVariance": tangential_var,
        "startParticleSize": start_size, "startParticleSizeVariance": start_size_var,
        "finishParticleSize": finish_size, "finishParticleSizeVariance": finish_size_var,
        "rotationStart": spin_start, "rotationStartVariance": spin_start_var,
        "rotationEnd": spin_end, "rotationEndVariance": spin_end_var,
        "sourcePositionVariancex": source_var[0], "sourcePositionVariancey": source_var[1],
        "maxRadius": max_radius, "maxRadiusVariance": max_radius_var, "minRadius": min_radius,
        "rotatePerSecond": rotate_per_second, "rotatePerSecondVariance": rotate_per_second_var,
        "blendFuncSource": blend[0], "blendFuncDestination": blend[1],
        "textureFileName": texture,
    }
    for prefix, value in (("startColor", start_color), ("startColorVariance", start_color_var),
                          ("finishColor", finish_color), ("finishColorVariance", finish_color_var)):
        for channel, v in _rgba(*value).items():
            keys[prefix + channel] = v
    return keys


EFFECTS = {
    # A quick burst of golden twinkles flying out and fading: marks a finished step.
    "Clean.plist": (effect(
        "particle_star.png", max_particles=220, duration=0.2, life=0.8, life_var=0.25,
        speed=260, speed_var=90, angle=90, angle_var=180, gravity=(0, -160), radial=-180,
        tangential_var=60, start_size=46, start_size_var=16, finish_size=8, finish_size_var=4,
        start_color=(1.0, 0.92, 0.55, 1.0), start_color_var=(0, 0.08, 0.3, 0),
        finish_color=(1.0, 0.95, 0.7, 0.0), spin_start_var=180, spin_end=180, spin_end_var=180,
        source_var=(12, 12)),
        "sparkle burst: golden twinkles flying out and fading in under a second (removes itself)",
        ["LevelScreen", "Prince_Spa", "Hair_Remove", "Prince_Salon", "Horse_Clining",
         "Horse_Zoom", "Phase4", "Price_Eng"]),
    # A ring of glowing dots circling and drawing in: "put it here".
    "Ring_Hint.plist": (effect(
        "particle_dot.png", emitter=1, max_particles=60, duration=-1, life=1.2,
        angle=0, angle_var=180, start_size=22, start_size_var=4, finish_size=12,
        start_color=(1.0, 0.9, 0.45, 0.95), finish_color=(1.0, 1.0, 1.0, 0.0),
        max_radius=52, min_radius=40, rotate_per_second=120),
        "hint ring: golden glowing dots circling at 40-52 units round the point, endless",
        ["Horse_Clining", "Phase4", "Price_Eng"]),
    # Coloured glitter bursting from the centre and drifting down: a celebration.
    "Glitter.plist": (effect(
        "particle_star.png", max_particles=320, duration=2.5, life=2.2, life_var=0.8,
        speed=320, speed_var=160, angle=90, angle_var=180, gravity=(0, -220),
        tangential_var=80, start_size=30, start_size_var=14, finish_size=10, finish_size_var=4,
        start_color=(0.85, 0.75, 0.6, 1.0), start_color_var=(0.15, 0.25, 0.4, 0),
        finish_color=(1.0, 1.0, 1.0, 0.0), spin_start_var=180, spin_end=360, spin_end_var=180,
        source_var=(60, 60), blend=NORMAL),
        "celebration glitter: many-coloured twinkles bursting out and falling for 2.5 s",
        ["Horse_Clining", "Price_Eng"]),
    # Gold glitter drifting down over the map from above its top edge, endless.
    "Glitter2.plist": (effect(
        "particle_star.png", max_particles=120, duration=-1, life=9, life_var=3,
        speed=60, speed_var=30, angle=270, angle_var=10, gravity=(0, -20), tangential_var=15,
        start_size=24, start_size_var=12, finish_size=14, finish_size_var=6,
        start_color=(1.0, 0.9, 0.55, 0.95), start_color_var=(0, 0.1, 0.3, 0.05),
        finish_color=(1.0, 1.0, 0.9, 0.3), spin_start_var=180, spin_end_var=360,
        source_var=(700, 20)),
        "gold glitter drifting down across the whole map from above, endless", ["LevelScreen"]),
    # Bubbles rising and swelling a little, then vanishing: the bath.
    "BackGround_BBl_Particle.plist": (effect(
        "particle_bubble.png", max_particles=30, duration=-1, life=3.5, life_var=1.0,
        speed=70, speed_var=30, angle=90, angle_var=15, gravity=(0, 25), tangential_var=15,
        start_size=30, start_size_var=16, finish_size=44, finish_size_var=10,
        start_color=(1.0, 1.0, 1.0, 0.95), finish_color=(1.0, 1.0, 1.0, 0.0),
        source_var=(140, 10), blend=NORMAL),
        "rising soap bubbles that swell a little and fade, endless", ["LevelScreen", "Prince_Spa"]),
    # Red rose petals fluttering down from above the screen, endless.
    "Red_flower.plist": (effect(
        "particle_petal.png", max_particles=80, duration=-1, life=10, life_var=2,
        speed=70, speed_var=30, angle=270, angle_var=20, gravity=(0, -15), tangential_var=30,
        start_size=34, start_size_var=12, finish_size=30, finish_size_var=8,
        start_color=(0.95, 0.16, 0.28, 1.0), start_color_var=(0.05, 0.1, 0.1, 0),
        finish_color=(0.9, 0.2, 0.35, 0.8), spin_start_var=180, spin_end=360,
        spin_end_var=360, source_var=(560, 10), blend=NORMAL),
        "red rose petals fluttering down across the screen, endless", ["Price_Eng"]),
    # A puff of pink perfume mist sprayed to the left, spreading and fading.
    "Spry_plist.plist": (effect(
        "particle_dot.png", max_particles=160, duration=0.35, life=0.9, life_var=0.3,
        speed=260, speed_var=80, angle=200, angle_var=20, gravity=(0, -30), radial=-150,
        start_size=12, start_size_var=6, finish_size=52, finish_size_var=16,
        start_color=(1.0, 0.7, 0.9, 0.5), start_color_var=(0, 0.1, 0.1, 0.1),
        finish_color=(0.8, 0.6, 1.0, 0.0), source_var=(4, 4)),
        "perfume spray: a pink mist puffing out to the left and fading (removes itself)",
        ["Price_Eng"]),
}


INTEGER_KEYS = {"emitterType", "maxParticles", "blendFuncSource", "blendFuncDestination"}


def _value_xml(key, value):
    if isinstance(value, str):
        return "<string>%s</string>" % xml.sax.saxutils.escape(value)
    if key in INTEGER_KEYS:
        return "<integer>%d</integer>" % int(value)
    return "<real>%s</real>" % repr(float(value))


def plist_text(keys):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>"]
    for key in sorted(keys):
        lines.append("    <key>%s</key>" % key)
        lines.append("    " + _value_xml(key, keys[key]))
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def generate(out_dir: pathlib.Path):
    out_dir = pathlib.Path(out_dir)
    entries = []
    users_of = {}
    for name, (keys, what, users) in EFFECTS.items():
        (out_dir / name).write_text(plist_text(keys), encoding="utf-8")
        users_of.setdefault(keys["textureFileName"], []).append(name)
        entries.append({"file": name, "kind": "particle", "what": what,
                        "texture": keys["textureFileName"], "used_by": users})
    for name, (draw, size, what) in TEXTURES.items():
        draw(size).write_to_png(str(out_dir / name))
        entries.append({"file": name, "kind": "image", "what": what, "size": [size, size],
                        "used_by": users_of.get(name, []),
                        "note": "particle texture, tinted by the effect's colours"})
    return entries


# ---------------------------------------------------------------- preview sheet

def _simulate(keys, seconds, seed=1):
    """A rough replay of an emitter (gravity or radius mode) up to `seconds`: the live particles
    as (x, y, size, rgba, rotation) in emitter space, y up. For the preview sheet only."""
    rng = np.random.default_rng(seed)
    var = lambda v: v * (2 * rng.random() - 1)
    k = keys
    rate = k["maxParticles"] / k["particleLifespan"]
    step = 1 / 60
    particles, emitted, t = [], 0.0, 0.0
    while t < seconds:
        if k["duration"] < 0 or t < k["duration"]:
            emitted += rate * step
            while emitted >= 1 and len(particles) < k["maxParticles"]:
                emitted -= 1
                a = math.radians(k["angle"] + var(k["angleVariance"]))
                life = max(0.05, k["particleLifespan"] + var(k["particleLifespanVariance"]))
                sp = k["speed"] + var(k["speedVariance"])
                particles.append({
                    "x": var(k["sourcePositionVariancex"]), "y": var(k["sourcePositionVariancey"]),
                    "vx": math.cos(a) * sp, "vy": math.sin(a) * sp, "age": 0.0, "life": life,
                    "angle": a, "radius": k["maxRadius"] + var(k["maxRadiusVariance"]),
                    "rad": k["radialAcceleration"] + var(k["radialAccelVariance"]),
                    "tan": k["tangentialAcceleration"] + var(k["tangentialAccelVariance"]),
                    "s0": max(0, k["startParticleSize"] + var(k["startParticleSizeVariance"])),
                    "s1": max(0, k["finishParticleSize"] + var(k["finishParticleSizeVariance"])),
                    "c0": [k["startColor" + ch] + var(k["startColorVariance" + ch])
                           for ch in ("Red", "Green", "Blue", "Alpha")],
                    "c1": [k["finishColor" + ch] + var(k["finishColorVariance" + ch])
                           for ch in ("Red", "Green", "Blue", "Alpha")],
                    "r0": k["rotationStart"] + var(k["rotationStartVariance"]),
                    "r1": k["rotationEnd"] + var(k["rotationEndVariance"]),
                    "dps": k["rotatePerSecond"] + var(k["rotatePerSecondVariance"]),
                })
        for p in particles:
            p["age"] += step
            if k["emitterType"] == 1:
                p["angle"] += math.radians(p["dps"]) * step
                f = min(1, p["age"] / p["life"])
                r = p["radius"] + (k["minRadius"] - p["radius"]) * f
                p["x"], p["y"] = -math.cos(p["angle"]) * r, -math.sin(p["angle"]) * r
            else:
                d = math.hypot(p["x"], p["y"]) or 1
                rx, ry = p["x"] / d, p["y"] / d
                p["vx"] += (k["gravityx"] + rx * p["rad"] - ry * p["tan"]) * step
                p["vy"] += (k["gravityy"] + ry * p["rad"] + rx * p["tan"]) * step
                p["x"] += p["vx"] * step
                p["y"] += p["vy"] * step
        particles = [p for p in particles if p["age"] < p["life"]]
        t += step
    out = []
    for p in particles:
        f = p["age"] / p["life"]
        rgba = [min(1, max(0, a + (b - a) * f)) for a, b in zip(p["c0"], p["c1"])]
        out.append((p["x"], p["y"], p["s0"] + (p["s1"] - p["s0"]) * f, rgba,
                    p["r0"] + (p["r1"] - p["r0"]) * f))
    return out


def contact_sheets(pack_dir, sheet_dir):
    """One sheet, "particles.png": each effect replayed at three moments over a dark backdrop."""
    pack_dir, sheet_dir = pathlib.Path(pack_dir), pathlib.Path(sheet_dir)
    cell_w, cell_h, moments = 340, 260, (0.15, 0.6, 3.0)
    names = list(EFFECTS)
    sheet = cairo.ImageSurface(cairo.FORMAT_RGB24, cell_w * len(moments), cell_h * len(names))
    c = cairo.Context(sheet)
    c.set_source_rgb(0.16, 0.2, 0.32)
    c.paint()
    for row, name in enumerate(names):
        keys = EFFECTS[name][0]
        tex = cairo.ImageSurface.create_from_png(str(pack_dir / keys["textureFileName"]))
        falling = keys["angle"] == 270
        scale = 0.25 if keys["sourcePositionVariancex"] > 300 else 1.0
        for col, moment in enumerate(moments):
            ox, oy = col * cell_w, row * cell_h
            cx = ox + cell_w / 2
            cy = oy + (30 if falling else cell_h / 2)
            c.save()
            c.rectangle(ox, oy, cell_w, cell_h)
            c.clip()
            if keys["blendFuncDestination"] == GL_ONE:
                c.set_operator(cairo.OPERATOR_ADD)
            for x, y, size, rgba, rot in _simulate(keys, moment):
                if size <= 0.5 or rgba[3] <= 0.01:
                    continue
                c.save()
                c.translate(cx + x * scale, cy - y * scale)
                c.rotate(math.radians(rot))
                s = size * scale / tex.get_width()
                c.scale(s, s)
                c.translate(-tex.get_width() / 2, -tex.get_height() / 2)
                c.set_source_rgba(*rgba)
                c.mask_surface(_tinted(tex, rgba), 0, 0)
                c.restore()
            c.restore()
            c.set_source_rgb(1, 1, 1)
            c.set_font_size(12)
            c.move_to(ox + 6, oy + cell_h - 8)
            c.show_text("%s  t=%.2f s" % (name, moment))
    sheet.write_to_png(str(sheet_dir / "particles.png"))


_TINT_CACHE = {}


def _tinted(tex, rgba):
    """The texture's alpha scaled by the particle's alpha (its colour comes from the source)."""
    key = (id(tex), round(rgba[3], 2))
    if key not in _TINT_CACHE:
        w, h = tex.get_width(), tex.get_height()
        out = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
        cc = cairo.Context(out)
        cc.set_source_surface(tex, 0, 0)
        cc.paint_with_alpha(rgba[3])
        _TINT_CACHE[key] = out
    return _TINT_CACHE[key]
