#!/usr/bin/env python3
"""Generates the game's asset pack.

Usage: assetgen.py OUT_DIR [--only MODULE ...] [--manifest FILE] [--sheets DIR] [--handmade DIR]

Every module assets/*.py that defines generate(out_dir) is imported and called; each returns one
entry (a dict) per file it wrote. A module that raises is reported with its traceback and the
others still run; the exit status is then non-zero.

Then every file of the hand-made folder (default assets/handmade/) is copied over the generated
file of the same name: an artist's drawing replaces ours file by file. A hand-made file whose name
no module generates is reported (and not copied), since the game would never load it.

--manifest writes the markdown manifest from all entries, with the hand-made files listed in a
section of their own; --sheets then calls contact_sheets(pack_dir, sheet_dir) of every module that
has one, so the sheets show the hand-made files too.
"""
import argparse
import importlib.util
import pathlib
import shutil
import sys
import time
import traceback

HERE = pathlib.Path(__file__).resolve().parent
REPO = HERE.parent.parent
ASSET_SOURCES = REPO / "assets"
HANDMADE = ASSET_SOURCES / "handmade"
# files of the hand-made folder that are about it, not pack files
HANDMADE_IGNORED = ("README.md",)

# Modules and shared helpers import each other by plain name (import draw, import skeleton_pack).
for p in (str(HERE), str(ASSET_SOURCES)):
    if p not in sys.path:
        sys.path.insert(0, p)

KINDS = ("image", "skeleton", "atlas", "atlas-page", "particle", "sound", "music", "font")

MANIFEST_INTRO = """\
Every file of the game's asset pack, generated from the sources in `assets/` by
`tools/assetgen/assetgen.py` into the build's `assets/` folder. This file is written by that
generator: do not edit it by hand. `tools/assetcheck` checks a pack folder against it, so a pack
drawn by an artist can replace ours file by file as long as each file keeps its name, its pixel
size (images) or its slots and animations (skeletons).

Sizes are in design units (the game's stage is 1024 x 768, y up); "used by" names the scenes.

## Where each file comes from

- `assets/art_<scene>.py` draws the images of one scene, with its contact sheets: `art_kit`
  (hand hint, next button, settings buttons, hit shapes every scene uses), `art_menus` (splash,
  title, level map), `art_spa`, `art_leg`, `art_salon`, `art_horse_wash`, `art_hoof`,
  `art_ride`, `art_wedding`, `art_princess`. An image used by several scenes lives with the first
  scene that uses it. `assets/skeletons.py` builds the skeletons, `particles.py`, `sounds.py`
  and `fonts.py` the rest; `_kit_common.py` and `_stage_common.py` hold what several scene
  modules share (files starting with `_` are not run on their own).
- `tools/assetgen/draw.py` is the one drawing library (palette, shapes, shading, contact sheets,
  `DesignFrame` for design points in an image); `registry.py` says what each file is drawn by
  (`@image` for one picture, `@images` for a function that draws a few); `layout.py` reads
  `assets/layout.json`, the positions the game code and the art share (the game's layout tests
  check the scenes against it).
- `assets/handmade/` holds hand-made files that replace generated ones file by file (listed
  below under "Hand-made files").
- Art for a new scene: add `assets/art_<scene>.py` with its drawing functions registered with
  `@image(...)` and `def generate(out_dir): return registry.generate(__name__, out_dir)` (and
  `contact_sheets(pack_dir, sheet_dir)` for its sheets); put the points its code tests in
  `assets/layout.json` under the scene's name; rebuild and run `update-asset-manifest`."""


def _cell(text):
    """A table cell: one line, no pipe characters."""
    return " ".join(str(text).split()).replace("|", "/")


def _size(value):
    try:
        w, h = value
        return "%dx%d" % (int(w), int(h))
    except (TypeError, ValueError):
        return "?"


def _seconds(value):
    try:
        return "%.2f" % float(value)
    except (TypeError, ValueError):
        return "?"


def _used_by(entry):
    users = entry.get("used_by") or []
    if isinstance(users, str):
        users = [users]
    return ", ".join(_cell(u) for u in users) or "-"


def _shows(entry):
    text = _cell(entry.get("what", ""))
    note = entry.get("note")
    if note:
        text += " (" + _cell(note) + ")"
    return text or "-"


def _stem(name):
    return name.rsplit(".", 1)[0]


def render_manifest(entries):
    """The markdown manifest of all entries, sections in a fixed order, rows sorted by file."""
    by_kind = {k: sorted((e for e in entries if e.get("kind") == k), key=lambda e: e["file"])
               for k in KINDS}
    out = ["# Asset manifest", "", MANIFEST_INTRO, ""]

    out += ["## Images", "", "| file | pixels | shows | used by |", "|---|---|---|---|"]
    for e in by_kind["image"]:
        out.append("| `%s` | %s | %s | %s |" % (e["file"], _size(e.get("size")), _shows(e),
                                                _used_by(e)))
    out.append("")

    out += ["## Skeletons", ""]
    atlases = {e["file"]: e for e in by_kind["atlas"]}
    pages = {e["file"]: e for e in by_kind["atlas-page"]}
    for e in by_kind["skeleton"]:
        stem = _stem(e["file"])
        atlas_name = e.get("atlas") or stem + ".atlas"
        atlas = atlases.get(atlas_name, {})
        page_names = e.get("pages") or atlas.get("pages") or (
            [stem + ".png"] if stem + ".png" in pages else [])
        page_text = ", ".join("`%s` (%s)" % (p, _size(pages.get(p, {}).get("size")))
                              for p in page_names) or "-"
        anims = e.get("animations") or {}
        out += ["### `%s`" % e["file"],
                "- atlas: `%s`, pages: %s" % (atlas_name, page_text),
                "- bounds: %s" % _size(e.get("bounds")),
                "- slots: %s" % (", ".join("`%s`" % _cell(s) for s in e.get("slots") or []) or "-"),
                "- animations: %s" % (", ".join("`%s` (%s s)" % (_cell(a), _seconds(t))
                                                for a, t in anims.items()) or "-"),
                "- used by: %s" % _used_by(e),
                "- shows: %s" % _shows(e), ""]

    out += ["## Particle effects", "", "| file | texture | shows | used by |", "|---|---|---|---|"]
    for e in by_kind["particle"]:
        tex = e.get("texture")
        out.append("| `%s` | %s | %s | %s |" % (e["file"], "`%s`" % _cell(tex) if tex else "-",
                                                _shows(e), _used_by(e)))
    out.append("")

    for kind, title in (("sound", "Sounds"), ("music", "Music")):
        out += ["## " + title, "", "| file | seconds | what | used by |", "|---|---|---|---|"]
        for e in by_kind[kind]:
            out.append("| `%s` | %s | %s | %s |" % (e["file"], _seconds(e.get("seconds")),
                                                    _shows(e), _used_by(e)))
        out.append("")

    out += ["## Fonts", "", "| file | licence | what | used by |", "|---|---|---|---|"]
    for e in by_kind["font"]:
        licence = e.get("licence") or e.get("note") or "-"
        out.append("| `%s` | %s | %s | %s |" % (e["file"], _cell(licence),
                                                _shows(e), _used_by(e)))
    out.append("")

    out += ["## Hand-made files", ""]
    handmade = sorted(e["file"] for e in entries if e.get("handmade"))
    if handmade:
        out += ["Copied from `assets/handmade/` over the generated files of the same name:", ""]
        out += ["- `%s`" % name for name in handmade]
    else:
        out.append("None: every file is generated.")
    out.append("")
    return "\n".join(out)


def discover_modules(source_dir):
    """Names of the asset modules, sorted, without the .py suffix."""
    return sorted(p.stem for p in source_dir.glob("*.py") if not p.name.startswith("_"))


def load_module(name, source_dir):
    found = importlib.util.spec_from_file_location(name, source_dir / (name + ".py"))
    module = importlib.util.module_from_spec(found)
    sys.modules[name] = module
    found.loader.exec_module(module)
    return module


def check_entries(module_name, entries):
    """Keeps well-formed entries; reports the others. Returns (good entries, problems)."""
    good, problems = [], []
    if not isinstance(entries, list):
        return [], ["%s: generate() returned %s, not a list" % (module_name, type(entries).__name__)]
    for e in entries:
        if not isinstance(e, dict) or not isinstance(e.get("file"), str) or not e.get("kind"):
            problems.append("%s: malformed entry %r" % (module_name, e))
            continue
        if e["kind"] not in KINDS:
            problems.append("%s: %s has unknown kind %r" % (module_name, e["file"], e["kind"]))
            continue
        good.append(e)
    return good, problems


def copy_handmade(handmade_dir, out_dir, entries, whole_pack=True):
    """Copies each hand-made file over the generated one of the same name and marks its entry.
    Returns the problems (a file that cannot be copied; a name no module generates, when the
    whole pack was generated: with --only the other modules' files are simply not there)."""
    if not handmade_dir.is_dir():
        return []
    by_file = {e["file"]: e for e in entries}
    problems = []
    for path in sorted(handmade_dir.iterdir()):
        if path.name.startswith(".") or path.name in HANDMADE_IGNORED:
            continue
        if not path.is_file():
            problems.append("handmade/%s is not a file; the pack has no folders" % path.name)
            continue
        entry = by_file.get(path.name)
        if entry is None:
            if not whole_pack:
                continue
            problems.append("handmade/%s replaces no generated file (not copied): its name must "
                            "be one of the manifest's" % path.name)
            continue
        try:
            shutil.copyfile(path, out_dir / path.name)
        except OSError as err:
            problems.append("cannot copy handmade/%s: %s" % (path.name, err))
            continue
        entry["handmade"] = True
    return problems


def run(argv=None):
    ap = argparse.ArgumentParser(description="Generate the asset pack.")
    ap.add_argument("out_dir", type=pathlib.Path)
    ap.add_argument("--only", nargs="+", metavar="MODULE", help="run only these modules")
    ap.add_argument("--manifest", type=pathlib.Path, help="write the markdown manifest here")
    ap.add_argument("--sheets", type=pathlib.Path, help="write contact sheets into this folder")
    ap.add_argument("--sources", type=pathlib.Path, default=ASSET_SOURCES,
                    help="folder of asset modules (default: the repo's assets/)")
    ap.add_argument("--handmade", type=pathlib.Path, default=HANDMADE,
                    help="folder of hand-made files that replace generated ones "
                         "(default: the repo's assets/handmade/)")
    args = ap.parse_args(argv)

    out_dir = args.out_dir.resolve()
    out_dir.mkdir(parents=True, exist_ok=True)
    source_dir = args.sources.resolve()
    if str(source_dir) not in sys.path:
        sys.path.insert(0, str(source_dir))

    names = discover_modules(source_dir)
    if args.only:
        unknown = [n for n in args.only if n not in names]
        for n in unknown:
            print("assetgen: no module named %r in %s" % (n, source_dir.name), file=sys.stderr)
        names = [n for n in names if n in args.only]
    failed = bool(args.only and unknown)

    modules, entries, owner = {}, [], {}
    for name in names:
        started = time.monotonic()
        try:
            module = load_module(name, source_dir)
            if not callable(getattr(module, "generate", None)):
                if args.only:
                    print("assetgen: %s has no generate(out_dir); skipped" % name)
                continue  # a helper file, not a generator
            modules[name] = module
            result = module.generate(out_dir)
        except Exception:
            print("assetgen: module %s failed:" % name, file=sys.stderr)
            traceback.print_exc()
            failed = True
            continue
        good, problems = check_entries(name, result)
        for p in problems:
            print("assetgen: " + p, file=sys.stderr)
            failed = True
        for e in good:
            if e["file"] in owner:
                print("assetgen: %s is made by both %s and %s" % (e["file"], owner[e["file"]], name),
                      file=sys.stderr)
                failed = True
                continue
            owner[e["file"]] = name
            if not (out_dir / e["file"]).is_file():
                print("assetgen: %s lists %s but did not write it" % (name, e["file"]),
                      file=sys.stderr)
                failed = True
            entries.append(e)
        print("assetgen: %-20s %4d files  %6.1f s" % (name, len(good), time.monotonic() - started))

    handmade_problems = copy_handmade(args.handmade.resolve(), out_dir, entries,
                                      whole_pack=not args.only)
    for p in handmade_problems:
        print("assetgen: " + p, file=sys.stderr)
        failed = True
    handmade = sum(1 for e in entries if e.get("handmade"))
    if handmade:
        print("assetgen: %d hand-made files copied over the generated ones" % handmade)

    if args.manifest:
        try:
            args.manifest.parent.mkdir(parents=True, exist_ok=True)
            args.manifest.write_text(render_manifest(entries), encoding="utf-8")
        except OSError as err:
            print("assetgen: cannot write manifest %s: %s" % (args.manifest, err), file=sys.stderr)
            failed = True

    if args.sheets:
        sheet_dir = args.sheets.resolve()
        sheet_dir.mkdir(parents=True, exist_ok=True)
        for name, module in modules.items():
            sheets = getattr(module, "contact_sheets", None)
            if not callable(sheets):
                continue
            try:
                sheets(out_dir, sheet_dir)
            except Exception:
                print("assetgen: contact sheets of %s failed:" % name, file=sys.stderr)
                traceback.print_exc()
                failed = True

    print("assetgen: %d files from %d modules%s" % (len(entries), len(modules),
                                                    " (with errors)" if failed else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(run())
