"""Positions that the game code and the art both depend on, read from assets/layout.json.

The bath's bubble areas, the salon's foam and hair-lather areas, the wash's leaf layouts and soap
bubbles, the rose targets: the game places its hit areas there and the art draws its hidden slots
and contact-sheet marks there. Both read this one file (the game's layout tests check the built
scenes against it), so moving a point means editing it here and nowhere else.

The file is JSON: scene name -> table name -> value, all in design units (stage 1024 x 768, y up).
A point is [x, y]; a list of points is [[x, y], ...]; tables keyed by a count ("2" .. "7" roses)
or a layout number are objects with string keys. docs/formats.md describes each table.
"""
import json
import pathlib

LAYOUT_FILE = pathlib.Path(__file__).resolve().parent.parent.parent / "assets" / "layout.json"


class LayoutError(Exception):
    """The layout file is missing, broken or lacks a table; the message names the file and table."""


_cache = {}


def load(path=LAYOUT_FILE):
    """The whole layout file as parsed JSON (read once per path)."""
    path = pathlib.Path(path)
    if path not in _cache:
        try:
            _cache[path] = json.loads(path.read_text(encoding="utf-8"))
        except OSError as err:
            raise LayoutError("cannot read %s: %s" % (path.name, err.strerror or err)) from err
        except ValueError as err:
            raise LayoutError("%s does not parse: %s" % (path.name, err)) from err
    return _cache[path]


def table(scene, name, path=LAYOUT_FILE):
    """The table `name` of `scene`."""
    try:
        return load(path)[scene][name]
    except (KeyError, TypeError):
        raise LayoutError("%s has no table %s.%s" % (pathlib.Path(path).name, scene, name)) from None


def _point(value, where):
    if (not isinstance(value, list) or len(value) != 2
            or not all(isinstance(c, (int, float)) and not isinstance(c, bool) for c in value)):
        raise LayoutError("%s: %r is not a point [x, y]" % (where, value))
    return tuple(value)


def point(scene, name, path=LAYOUT_FILE):
    """A single point (x, y)."""
    return _point(table(scene, name, path), "%s.%s" % (scene, name))


def points(scene, name, path=LAYOUT_FILE):
    """A list of points [(x, y), ...]."""
    value = table(scene, name, path)
    if not isinstance(value, list):
        raise LayoutError("%s.%s is not a list of points" % (scene, name))
    return [_point(p, "%s.%s[%d]" % (scene, name, i)) for i, p in enumerate(value)]


def points_by_number(scene, name, path=LAYOUT_FILE):
    """An object of point lists keyed by a number: {number: [(x, y), ...]}."""
    value = table(scene, name, path)
    if not isinstance(value, dict):
        raise LayoutError("%s.%s is not an object of point lists" % (scene, name))
    out = {}
    for key, pts in value.items():
        where = "%s.%s.%s" % (scene, name, key)
        if not key.isdigit() or not isinstance(pts, list):
            raise LayoutError("%s: expected a number and a list of points" % where)
        out[int(key)] = [_point(p, "%s[%d]" % (where, i)) for i, p in enumerate(pts)]
    return out
