"""What each file of the art is drawn by: the one registry of the scene modules.

A scene module registers its drawing functions with one of two decorators and its
generate(out_dir) is `return registry.generate(__name__, out_dir)`:

- @image(name, size, used_by, what, note=None) registers fn(ctx, w, h) as the drawing of the one
  file `name`: the registry makes the w x h surface, calls fn and writes the PNG and its manifest
  entry. A picture of WIDE size (a full-screen background) is drawn in stage coordinates: fn gets
  w = 1024 and x 0 is column WIDE_SIDE.
- @images registers fn(out_dir) that draws a few related files itself (the pin numbers, the
  frames of a stream) and returns their manifest entries.

generate() runs the module's registrations in parallel processes (in this one if no pool can be
started) and returns the entries sorted by file.
"""
import concurrent.futures
import os
import pathlib
import sys

import draw as d

STAGE = (1024, 768)
# Full-screen backgrounds are 1366 wide: the 1024-wide stage, centred, plus 171 columns on each
# side (wide screens squeeze the scene's layer to 0.75 about x 512 and see those columns).
WIDE_SIDE = 171
WIDE = (STAGE[0] + 2 * WIDE_SIDE, STAGE[1])

IMAGES = {}  # file name -> (function, (w, h), used_by, what, note)
MAKERS = []  # functions that draw several files, in registration order


def image(name, size, used_by, what, note=None):
    def register(fn):
        if name in IMAGES:
            raise ValueError("%s is registered twice (%s and %s)"
                             % (name, IMAGES[name][0].__module__, fn.__module__))
        IMAGES[name] = (fn, size, used_by, what, note)
        return fn
    return register


def images(fn):
    MAKERS.append(fn)
    return fn


def render(name, out_dir):
    """Draws one registered image and writes it; returns its manifest entry."""
    fn, (w, h), used_by, what, note = IMAGES[name]
    surf, ctx = d.new_image(w, h)
    if (w, h) == WIDE:  # a full-screen background: drawn in stage coordinates, centred
        ctx.translate(WIDE_SIDE, 0)
        fn(ctx, STAGE[0], h)
    else:
        fn(ctx, w, h)
    surf.flush()
    surf.write_to_png(str(pathlib.Path(out_dir) / name))
    entry = {"file": name, "kind": "image", "what": what, "size": [w, h], "used_by": used_by}
    if note:
        entry["note"] = note
    return entry


def _run(task, out_dir):
    kind, what = task
    if kind == "images":
        return [render(n, out_dir) for n in what]
    return what(out_dir)


def generate(module_name, out_dir):
    """Draws everything module_name registered into out_dir; returns the entries by file."""
    out_dir = pathlib.Path(out_dir)
    out_dir.mkdir(parents=True, exist_ok=True)
    names = [n for n, reg in IMAGES.items() if reg[0].__module__ == module_name]
    makers = [fn for fn in MAKERS if fn.__module__ == module_name]
    workers = max(1, min(4, os.cpu_count() or 1))
    # big images first, spread over the workers; each maker is a task of its own
    names.sort(key=lambda n: (-IMAGES[n][1][0] * IMAGES[n][1][1], n))
    tasks = [("images", names[i::workers]) for i in range(workers) if names[i::workers]]
    tasks += [("maker", fn) for fn in makers]
    entries = []
    try:
        with concurrent.futures.ProcessPoolExecutor(max_workers=min(workers, len(tasks) or 1)) as pool:
            for part in pool.map(_run, tasks, [str(out_dir)] * len(tasks)):
                entries.extend(part)
    except (OSError, concurrent.futures.process.BrokenProcessPool, ImportError,
            AttributeError) as err:  # no process pool here (or it broke): draw in this process
        print("%s: drawing in one process (%s)" % (module_name, err), file=sys.stderr)
        entries = [e for task in tasks for e in _run(task, out_dir)]
    entries.sort(key=lambda e: e["file"])
    return entries
