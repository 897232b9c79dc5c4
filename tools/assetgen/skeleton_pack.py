"""Skeleton files of the asset pack: atlas pages, atlas text, skeleton JSON, and drawing a
skeleton's setup pose onto a contact sheet.

Units: one skeleton unit is one pixel of its atlas page, so a skeleton shown at scale 1 looks
exactly as its regions were drawn. Skeleton space is y up, rotations are degrees
counter-clockwise; region drawing callbacks work in cairo's y-down pixel space of the region.

Building a skeleton:

    atlas = Atlas("Bee")
    atlas.region("body", 80, 60, lambda ctx, w, h: ...)      # draw into a w x h cell
    sk = Skeleton("Bee", atlas)
    sk.bone("body", "root", x=0, y=40)
    sk.slot("Body", "body", "body", x=0, y=0)                  # region centred at (0, 0) of bone
    sk.animation("Idle", 1.0).rotate("body", [(0, 0), (0.5, 5), (1.0, 0)])
    entries = sk.write(out_dir, what=..., used_by=[...])       # .json, .atlas, .png + entries

draw_skeleton(ctx, pack_dir, name, x, y, scale_x, scale_y) draws a written skeleton back.
"""
import json
import math
import pathlib

import cairo

PADDING = 2  # transparent pixels around each region on the page, so filtering does not bleed


# ---- atlas ----------------------------------------------------------------------------------
class Atlas:
    """Regions drawn by callbacks, packed onto one page (shelf packing, tallest first)."""

    def __init__(self, name):
        self.name = name
        self.regions = {}  # name -> dict(w, h, draw, x, y)
        self.page_size = None

    def region(self, name, width, height, draw):
        """Adds a region of width x height pixels; draw(ctx, w, h) paints it (y down, origin
        top-left). Returns the name, so calls can be nested into slot() arguments."""
        if name in self.regions:
            raise ValueError("region %r defined twice in atlas %s" % (name, self.name))
        w, h = int(math.ceil(width)), int(math.ceil(height))
        if w <= 0 or h <= 0:
            raise ValueError("region %r has no area (%dx%d)" % (name, w, h))
        self.regions[name] = {"w": w, "h": h, "draw": draw}
        return name

    def size_of(self, name):
        r = self.regions[name]
        return r["w"], r["h"]

    def _pack(self, page_w):
        order = sorted(self.regions.items(), key=lambda kv: (-kv[1]["h"], -kv[1]["w"], kv[0]))
        x, y, shelf_h = PADDING, PADDING, 0
        for _, r in order:
            if r["w"] + 2 * PADDING > page_w:
                return None
            if x + r["w"] + PADDING > page_w:
                x, y, shelf_h = PADDING, y + shelf_h + PADDING, 0
            r["x"], r["y"] = x, y
            x += r["w"] + PADDING
            shelf_h = max(shelf_h, r["h"])
        return y + shelf_h + PADDING

    def pack(self):
        """Chooses the smallest power-of-two page (up to 4096) that holds every region."""
        for side in (256, 512, 1024, 2048, 4096):
            used_h = self._pack(side)
            if used_h is None:
                continue
            for page_h in (side // 4, side // 2, side):
                if used_h <= page_h:
                    self.page_size = (side, page_h)
                    return self.page_size
        raise ValueError("atlas %s does not fit on one 4096 page" % self.name)

    def render(self):
        """The page as a cairo surface (after pack())."""
        w, h = self.page_size
        surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
        for name, r in self.regions.items():
            ctx = cairo.Context(surface)
            ctx.rectangle(r["x"], r["y"], r["w"], r["h"])
            ctx.clip()
            ctx.translate(r["x"], r["y"])
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            r["draw"](ctx, r["w"], r["h"])
        surface.flush()
        return surface

    def text(self):
        w, h = self.page_size
        lines = [self.name + ".png", "size: %d,%d" % (w, h), "format: RGBA8888",
                 "filter: Linear,Linear", "repeat: none"]
        for name in sorted(self.regions):
            r = self.regions[name]
            lines += [name, "  rotate: false", "  xy: %d, %d" % (r["x"], r["y"]),
                      "  size: %d, %d" % (r["w"], r["h"]), "  orig: %d, %d" % (r["w"], r["h"]),
                      "  offset: 0, 0", "  index: -1"]
        return "\n".join(lines) + "\n"


# ---- skeleton -------------------------------------------------------------------------------
def _num(v):
    """Numbers as written into the JSON: whole numbers as ints, others rounded to 2 places."""
    v = round(float(v), 2)
    return int(v) if v == int(v) else v


def _color(rgba):
    if isinstance(rgba, str):
        return rgba
    r, g, b, a = rgba
    return "%02x%02x%02x%02x" % tuple(int(round(max(0.0, min(1.0, c)) * 255)) for c in (r, g, b, a))


class Animation:
    """Timelines of one animation. Keys are (time, value...) tuples; an optional last item
    "stepped" or a 4-number bezier list (a list, not a tuple) sets the curve into the next key."""

    def __init__(self, name, duration):
        self.name = name
        self.duration = float(duration)
        self.bones = {}
        self.slots = {}

    @staticmethod
    def _curve(key, entry):
        if len(key) > 1 and (key[-1] == "stepped" or isinstance(key[-1], list)):
            entry["curve"] = key[-1] if key[-1] == "stepped" else [_num(c) for c in key[-1]]
            return key[:-1]
        return key

    def rotate(self, bone, keys):
        out = []
        for k in keys:
            e = {}
            k = self._curve(k, e)
            e = {"time": _num(k[0]), "angle": _num(k[1]), **e}
            out.append(e)
        self.bones.setdefault(bone, {})["rotate"] = out
        return self

    def _xy(self, bone, kind, keys):
        out = []
        for k in keys:
            e = {}
            k = self._curve(k, e)
            e = {"time": _num(k[0]), "x": _num(k[1]), "y": _num(k[2]), **e}
            out.append(e)
        self.bones.setdefault(bone, {})[kind] = out
        return self

    def translate(self, bone, keys):
        return self._xy(bone, "translate", keys)

    def scale(self, bone, keys):
        return self._xy(bone, "scale", keys)

    def attachment(self, slot, keys):
        """keys: (time, region name or None)."""
        self.slots.setdefault(slot, {})["attachment"] = [
            {"time": _num(t), "name": n} for t, n in keys]
        return self

    def color(self, slot, keys):
        """keys: (time, (r, g, b, a) or 'rrggbbaa'[, curve])."""
        out = []
        for k in keys:
            e = {}
            k = self._curve(k, e)
            out.append({"time": _num(k[0]), "color": _color(k[1]), **e})
        self.slots.setdefault(slot, {})["color"] = out
        return self


class Skeleton:
    def __init__(self, name, atlas):
        self.name = name
        self.atlas = atlas
        self.bones = [{"name": "root"}]
        self._bone_names = {"root"}
        self.slots = []
        self.skin = {}
        self.animations = []

    # structure
    def bone(self, name, parent="root", x=0.0, y=0.0, rotation=0.0, scale_x=1.0, scale_y=1.0,
             length=0.0):
        if name in self._bone_names:
            raise ValueError("bone %r defined twice in %s" % (name, self.name))
        if parent not in self._bone_names:
            raise ValueError("bone %r: parent %r not defined yet in %s" % (name, parent, self.name))
        self._bone_names.add(name)
        self.bones.append({"name": name, "parent": parent, "x": _num(x), "y": _num(y),
                           "rotation": _num(rotation), "scaleX": _num(scale_x),
                           "scaleY": _num(scale_y), "length": _num(length)})
        return name

    def slot(self, name, bone, region, x=0.0, y=0.0, rotation=0.0, scale_x=1.0, scale_y=1.0,
             alpha=1.0, setup_attachment=True, extra=()):
        """A slot in draw order (later on top) showing `region` centred at (x, y) in the bone's
        space. extra: further (region, x, y) attachments the slot can switch to (blinks)."""
        if bone not in self._bone_names:
            raise ValueError("slot %r: bone %r not defined in %s" % (name, bone, self.name))
        if any(s["name"] == name for s in self.slots):
            raise ValueError("slot %r defined twice in %s" % (name, self.name))
        s = {"name": name, "bone": bone, "color": _color((1, 1, 1, alpha))}
        if setup_attachment:
            s["attachment"] = region
        self.slots.append(s)
        attachments = {}
        for reg, ax, ay in [(region, x, y)] + list(extra):
            w, h = self.atlas.size_of(reg)
            attachments[reg] = {"x": _num(ax), "y": _num(ay), "rotation": _num(rotation),
                                "scaleX": _num(scale_x), "scaleY": _num(scale_y),
                                "width": w, "height": h}
        self.skin[name] = attachments
        return name

    def animation(self, name, duration):
        a = Animation(name, duration)
        self.animations.append(a)
        return a

    # output
    def _normalised_animations(self):
        """Every animation keys every bone property and swap slot that any animation moves, so
        a pose never leaks from one animation into the next whatever the runtime resets; each
        animation also gets keys at 0 and at its full duration."""
        moved_bones, swapped = {}, {}
        for a in self.animations:
            for b, tl in a.bones.items():
                moved_bones.setdefault(b, set()).update(tl)
            for s, tl in a.slots.items():
                if "attachment" in tl:
                    swapped.setdefault(s, set()).add("attachment")
                if "color" in tl:
                    swapped.setdefault(s, set()).add("color")
        setup_slot = {s["name"]: s for s in self.slots}
        out = {}
        for a in self.animations:
            bones = {}
            for b, kinds in sorted(moved_bones.items()):
                tl = dict(a.bones.get(b, {}))
                for kind in sorted(kinds):
                    if kind not in tl:
                        if kind == "rotate":
                            tl[kind] = [{"time": 0, "angle": 0}, {"time": _num(a.duration), "angle": 0}]
                        else:
                            v = 1 if kind == "scale" else 0
                            tl[kind] = [{"time": 0, "x": v, "y": v},
                                        {"time": _num(a.duration), "x": v, "y": v}]
                bones[b] = tl
            slots = {}
            for s, kinds in sorted(swapped.items()):
                tl = dict(a.slots.get(s, {}))
                if "attachment" in kinds and "attachment" not in tl:
                    tl["attachment"] = [{"time": 0, "name": setup_slot[s].get("attachment")}]
                if "color" in kinds and "color" not in tl:
                    tl["color"] = [{"time": 0, "color": setup_slot[s]["color"]}]
                slots[s] = tl
            body = {}
            if bones:
                body["bones"] = bones
            if slots:
                body["slots"] = slots
            out[a.name] = body
        return out

    def durations(self):
        return {a.name: round(a.duration, 2) for a in self.animations}

    def check(self, slots=(), animations=()):
        """Raises when a named slot or animation is missing (the game finds them by name)."""
        have_s = {s["name"] for s in self.slots}
        have_a = {a.name for a in self.animations}
        missing = [s for s in slots if s not in have_s] + [a for a in animations if a not in have_a]
        if missing:
            raise ValueError("%s lacks %s" % (self.name, ", ".join(missing)))
        for a in self.animations:
            last = 0.0
            for tl in list(a.bones.values()) + list(a.slots.values()):
                for keys in tl.values():
                    for k in keys:
                        last = max(last, float(k["time"]))
            if abs(last - a.duration) > 1e-6:
                raise ValueError("%s: animation %s lasts %.2f s but its last key is at %.2f s"
                                 % (self.name, a.name, a.duration, last))

    def document(self):
        data = {"skeleton": {}, "bones": self.bones, "slots": self.slots,
                "skins": {"default": self.skin}, "animations": self._normalised_animations()}
        return data

    def write(self, out_dir, what, used_by, note=None):
        """Writes NAME.json, NAME.atlas and NAME.png; returns the three manifest entries."""
        out_dir = pathlib.Path(out_dir)
        self.atlas.pack()
        page = self.atlas.render()
        page.write_to_png(str(out_dir / (self.name + ".png")))
        (out_dir / (self.name + ".atlas")).write_text(self.atlas.text(), encoding="utf-8")
        data = self.document()
        x0, y0, x1, y1 = setup_bounds(data)
        data["skeleton"] = {"width": _num(x1 - x0), "height": _num(y1 - y0)}
        (out_dir / (self.name + ".json")).write_text(json.dumps(data, indent=1) + "\n",
                                                   encoding="utf-8")
        bounds = [int(round(x1 - x0)), int(round(y1 - y0))]
        skel = {"file": self.name + ".json", "kind": "skeleton", "what": what,
                "atlas": self.name + ".atlas", "pages": [self.name + ".png"],
                "slots": [s["name"] for s in self.slots], "animations": self.durations(),
                "bounds": bounds, "used_by": list(used_by)}
        if note:
            skel["note"] = note
        return [skel,
                {"file": self.name + ".atlas", "kind": "atlas", "what": "atlas of " + self.name,
                 "pages": [self.name + ".png"], "used_by": list(used_by)},
                {"file": self.name + ".png", "kind": "atlas-page",
                 "what": "atlas page of " + self.name, "size": list(self.atlas.page_size),
                 "used_by": list(used_by)}]


# ---- setup pose -----------------------------------------------------------------------------
def _local_matrix(x, y, rotation, sx, sy):
    """(a, b, c, d, tx, ty): maps bone-local (u, v) to parent (a u + c v + tx, b u + d v + ty)."""
    r = math.radians(rotation)
    cos, sin = math.cos(r), math.sin(r)
    return (cos * sx, sin * sx, -sin * sy, cos * sy, x, y)


def _mul(m, n):
    a, b, c, d, tx, ty = m
    a2, b2, c2, d2, tx2, ty2 = n
    return (a * a2 + c * b2, b * a2 + d * b2, a * c2 + c * d2, b * c2 + d * d2,
            a * tx2 + c * ty2 + tx, b * tx2 + d * ty2 + ty)


def _apply(m, u, v):
    a, b, c, d, tx, ty = m
    return a * u + c * v + tx, b * u + d * v + ty


def world_matrices(data):
    """Setup-pose world matrix of every bone (skeleton space, y up)."""
    world = {}
    for b in data["bones"]:
        m = _local_matrix(b.get("x", 0), b.get("y", 0), b.get("rotation", 0),
                          b.get("scaleX", 1), b.get("scaleY", 1))
        parent = b.get("parent")
        world[b["name"]] = _mul(world[parent], m) if parent else m
    return world


def _skin(data):
    skins = data.get("skins", {})
    if isinstance(skins, list):
        for s in skins:
            if s.get("name") == "default":
                return s.get("attachments", {})
        return {}
    return skins.get("default", {})


def drawn_regions(data, hide=(), show=()):
    """(slot name, region name, matrix of the attachment's centre, width, height, alpha) for each
    slot drawn in the setup pose, in draw order. `hide` slots count as alpha 0, `show` as 1."""
    world = world_matrices(data)
    skin = _skin(data)
    out = []
    for s in data["slots"]:
        name = s["name"]
        att_name = s.get("attachment")
        if not att_name:
            continue
        att = skin.get(name, {}).get(att_name)
        if att is None:
            continue
        alpha = int(s.get("color", "ffffffff")[6:8], 16) / 255.0
        if name in hide:
            alpha = 0.0
        elif name in show:
            alpha = 1.0
        m = _mul(world[s["bone"]], _local_matrix(att.get("x", 0), att.get("y", 0),
                                                 att.get("rotation", 0), att.get("scaleX", 1),
                                                 att.get("scaleY", 1)))
        out.append((name, att.get("path") or att_name, m, att["width"], att["height"], alpha))
    return out


def setup_bounds(data, hide=(), visible_only=True):
    """(x0, y0, x1, y1) of every region drawn in the setup pose, in skeleton space."""
    xs, ys = [], []
    for _, _, m, w, h, alpha in drawn_regions(data, hide=hide):
        if visible_only and alpha <= 0:
            continue
        for u, v in ((-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2)):
            px, py = _apply(m, u, v)
            xs.append(px)
            ys.append(py)
    if not xs:
        return (0.0, 0.0, 0.0, 0.0)
    return (min(xs), min(ys), max(xs), max(ys))


def read_atlas(path):
    """{region: (x, y, w, h)} and the page file name of a one-page text atlas."""
    regions, page, current = {}, None, None
    for raw in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        line = raw.strip()
        if not line:
            continue
        if page is None:
            page = line
            continue
        if ":" in line:
            key, value = [p.strip() for p in line.split(":", 1)]
            if current is None:
                continue
            if key in ("xy", "size"):
                a, b = [int(v) for v in value.split(",")]
                regions[current][0 if key == "xy" else 1] = (a, b)
            continue
        current = line
        regions[current] = [None, None]
    return {k: (v[0][0], v[0][1], v[1][0], v[1][1]) for k, v in regions.items()
            if v[0] and v[1]}, page


_cache = {}


def load(pack_dir, name):
    """(skeleton data, atlas regions, page surface) of skeleton `name` ("prince" or
    "prince.json") in pack_dir, cached per path."""
    stem = name[:-5] if name.endswith(".json") else name
    pack_dir = pathlib.Path(pack_dir)
    key = (str(pack_dir.resolve()), stem)
    if key not in _cache:
        data = json.loads((pack_dir / (stem + ".json")).read_text(encoding="utf-8"))
        regions, page = read_atlas(pack_dir / (stem + ".atlas"))
        surface = cairo.ImageSurface.create_from_png(str(pack_dir / page))
        _cache[key] = (data, regions, surface)
    return _cache[key]


def draw_skeleton(ctx, pack_dir, name, x, y, scale_x, scale_y, hide=(), show=(), rotation=0.0):
    """Draws skeleton `name`'s setup pose with its origin at design point (x, y).

    The caller's context must already map design coordinates with y up: user-space (x, y) is
    the design point (x, y), so y grows upwards. On a 1024 x 768 sheet whose surface is y down,
    set that up with `ctx.save(); ctx.translate(0, 768); ctx.scale(1, -1)`, call this, then
    `ctx.restore()`. scale_x, scale_y are the node's scale (negative mirrors); rotation is the
    node's rotation in degrees clockwise, as the engine's nodes turn. Slots whose setup alpha
    is 0 are not drawn; `hide` names slots to leave out as a scene hides them, `show` names
    slots to draw at full alpha as a scene shows them. The context is left as it was found.
    Returns the drawn bounding box (x0, y0, x1, y1) in design coordinates.
    """
    data, regions, page = load(pack_dir, name)
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(-math.radians(rotation))
    ctx.scale(scale_x, scale_y)
    for slot, region, m, w, h, alpha in drawn_regions(data, hide=hide, show=show):
        if alpha <= 0 or region not in regions:
            continue
        rx, ry, rw, rh = regions[region]
        ctx.save()
        a, b, c, d, tx, ty = m
        ctx.transform(cairo.Matrix(a, b, c, d, tx, ty))
        # region pixels are y down: flip so the region's top row lands at +h/2
        ctx.scale(w / rw, -h / rh)
        ctx.rectangle(-rw / 2, -rh / 2, rw, rh)
        ctx.clip()
        ctx.set_source_surface(page, -rw / 2 - rx, -rh / 2 - ry)
        ctx.paint_with_alpha(min(1.0, alpha))
        ctx.restore()
    ctx.restore()
    return skeleton_box(pack_dir, name, x, y, scale_x, scale_y, hide=hide, rotation=rotation)


def skeleton_box(pack_dir, name, x, y, scale_x, scale_y, hide=(), rotation=0.0):
    """Design-space bounding box (x0, y0, x1, y1) of the setup pose placed like draw_skeleton:
    what a scene's bounding-box test of the skeleton node sees (slots of alpha 0 left out)."""
    data, _, _ = load(pack_dir, name)
    x0, y0, x1, y1 = setup_bounds(data, hide=hide)
    r = -math.radians(rotation)
    cos, sin = math.cos(r), math.sin(r)
    xs, ys = [], []
    for u, v in ((x0, y0), (x1, y0), (x1, y1), (x0, y1)):
        u, v = u * scale_x, v * scale_y
        xs.append(x + u * cos - v * sin)
        ys.append(y + u * sin + v * cos)
    return (min(xs), min(ys), max(xs), max(ys))
