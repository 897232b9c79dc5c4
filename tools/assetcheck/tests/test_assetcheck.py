"""Tests of tools/assetcheck on a tiny pack made in a temporary folder.

The manifest of the tiny pack is written by the pack generator's own manifest writer, so these
tests also catch the checker and the writer drifting apart.
"""
import importlib.machinery
import importlib.util
import json
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

import cairo

HERE = pathlib.Path(__file__).resolve().parent
TOOLS = HERE.parent.parent
SCRIPT = TOOLS / "assetcheck" / "assetcheck"


def _load(name, path):
    loader = importlib.machinery.SourceFileLoader(name, str(path))
    found = importlib.util.spec_from_loader(name, loader)
    module = importlib.util.module_from_spec(found)
    loader.exec_module(module)
    return module


assetcheck = _load("assetcheck", SCRIPT)
sys.path.insert(0, str(TOOLS / "assetgen"))
assetgen = _load("assetgen_driver", TOOLS / "assetgen" / "assetgen.py")
import audio  # noqa: E402  (the pack's synthesis library, for real MP3 files)


def write_png(path, w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    c = cairo.Context(s)
    c.set_source_rgba(1, 0.5, 0, 1)
    c.paint()
    s.write_to_png(str(path))


def mp3_bytes(frames=10):
    """MPEG-1 layer III, 128 kbit/s, 44.1 kHz, mono: 417-byte frames of silence."""
    header = bytes([0xFF, 0xFB, 0x90, 0xC0])
    return (header + bytes(413)) * frames


def font_bytes():
    """The smallest TrueType file the checker accepts: one 4-byte table."""
    return b"\x00\x01\x00\x00" + struct.pack(">HHHH", 1, 16, 0, 0) + \
        struct.pack(">4sIII", b"head", 0, 28, 4) + b"\x00\x00\x00\x01"


SKELETON = {
    "skeleton": {"width": 40, "height": 40},
    "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 10}],
    "slots": [{"name": "Body", "bone": "body", "attachment": "body"},
              {"name": "Head", "bone": "body", "attachment": "head"}],
    "skins": {"default": {"Body": {"body": {"width": 20, "height": 20}},
                          "Head": {"head": {"width": 16, "height": 16, "path": "head_region"}}}},
    "animations": {"Idle": {"bones": {"body": {"rotate": [{"time": 0, "angle": 0},
                                                         {"time": 1, "angle": 5}]}}},
                   "Wave": {"bones": {}}},
}

ATLAS = """Hero.png
size: 64,32
format: RGBA8888
filter: Linear,Linear
repeat: none
body
  rotate: false
  xy: 2, 2
  size: 20, 20
  orig: 20, 20
  offset: 0, 0
  index: -1
head_region
  rotate: false
  xy: 30, 2
  size: 16, 16
  orig: 16, 16
  offset: 0, 0
  index: -1
"""

PARTICLE_KEYS = {k: 1.0 for k in assetcheck.PARTICLE_KEYS}
PARTICLE_KEYS.update({"emitterType": 0, "maxParticles": 20, "textureFileName": "spark.png"})


def plist_text(keys):
    body = []
    for k, v in keys.items():
        body.append("<key>%s</key>" % k)
        body.append("<string>%s</string>" % v if isinstance(v, str) else "<real>%s</real>" % v)
    return '<?xml version="1.0"?><plist version="1.0"><dict>%s</dict></plist>' % "".join(body)


ENTRIES = [
    {"file": "Box.png", "kind": "image", "what": "a box", "size": [20, 10], "used_by": ["A"]},
    {"file": "spark.png", "kind": "image", "what": "spark", "size": [8, 8], "used_by": ["B"]},
    {"file": "Hero.json", "kind": "skeleton", "what": "hero", "slots": ["Body", "Head"],
     "animations": {"Idle": 1.0, "Wave": 0.0}, "bounds": [40, 40], "used_by": ["A"]},
    {"file": "Hero.atlas", "kind": "atlas", "what": "hero atlas"},
    {"file": "Hero.png", "kind": "atlas-page", "what": "hero page", "size": [64, 32]},
    {"file": "Spark.plist", "kind": "particle", "what": "sparks", "texture": "spark.png",
     "used_by": ["A"]},
    {"file": "ding.mp3", "kind": "sound", "what": "a ding", "seconds": 0.26, "used_by": ["A"]},
    {"file": "tune.mp3", "kind": "music", "what": "a tune", "seconds": 0.26, "used_by": ["A"]},
    {"file": "round.ttf", "kind": "font", "what": "a font", "licence": "free", "used_by": ["A"]},
]


def make_pack(folder):
    folder = pathlib.Path(folder)
    write_png(folder / "Box.png", 20, 10)
    write_png(folder / "spark.png", 8, 8)
    write_png(folder / "Hero.png", 64, 32)
    (folder / "Hero.json").write_text(json.dumps(SKELETON))
    (folder / "Hero.atlas").write_text(ATLAS)
    (folder / "Spark.plist").write_text(plist_text(PARTICLE_KEYS))
    (folder / "ding.mp3").write_bytes(mp3_bytes())
    (folder / "tune.mp3").write_bytes(mp3_bytes())
    (folder / "round.ttf").write_bytes(font_bytes())
    manifest = folder.parent / "assets.md"
    manifest.write_text(assetgen.render_manifest(ENTRIES))
    return manifest


# Mutations of the good pack: (case, change, file named, words in the problem).
def _edit_json(pack, change):
    data = json.loads((pack / "Hero.json").read_text())
    change(data)
    (pack / "Hero.json").write_text(json.dumps(data))


def _edit_text(name, old, new):
    def edit(pack):
        p = pack / name
        p.write_text(p.read_text().replace(old, new))
    return edit


BROKEN = [
    ("missing image", lambda p: (p / "Box.png").unlink(), "Box.png", "missing"),
    ("missing sound", lambda p: (p / "ding.mp3").unlink(), "ding.mp3", "missing"),
    ("wrong image size", lambda p: write_png(p / "Box.png", 21, 10), "Box.png", "21x10"),
    ("PNG that does not decode",
     lambda p: (p / "Box.png").write_bytes(b"\x89PNG\r\n\x1a\n" + b"junk" * 20),
     "Box.png", "decode"),
    ("text named .png", lambda p: (p / "spark.png").write_text("hello"), "spark.png",
     "not a PNG"),
    ("missing slot", lambda p: _edit_json(p, lambda d: d["slots"].pop()), "Hero.json",
     "slot Head missing"),
    ("missing animation", lambda p: _edit_json(p, lambda d: d["animations"].pop("Wave")),
     "Hero.json", "animation Wave missing"),
    ("slot on unknown bone",
     lambda p: _edit_json(p, lambda d: d["slots"][0].update(bone="tail")), "Hero.json",
     "unknown bone tail"),
    ("JSON that does not parse", lambda p: (p / "Hero.json").write_text("{\"bones\": ["),
     "Hero.json", "does not parse"),
    ("region outside its page", _edit_text("Hero.atlas", "xy: 30, 2", "xy: 56, 2"),
     "Hero.atlas", "outside page Hero.png"),
    ("attachment region not in the atlas", _edit_text("Hero.atlas", "head_region", "face"),
     "Hero.json", "region head_region not in Hero.atlas"),
    ("atlas page size differs from the image", _edit_text("Hero.atlas", "size: 64,32",
                                                          "size: 64,64"),
     "Hero.atlas", "says size 64x64"),
    ("atlas page missing", lambda p: (p / "Hero.png").unlink(), "Hero.png", "missing"),
    ("MP3 cut short", lambda p: (p / "ding.mp3").write_bytes(mp3_bytes()[:-100]), "ding.mp3",
     "cut short"),
    ("MP3 with junk inside",
     lambda p: (p / "tune.mp3").write_bytes(mp3_bytes(4) + b"RIFF" * 50 + mp3_bytes(4)),
     "tune.mp3", "no valid MPEG audio frame header at byte 1668"),
    ("WAV named .mp3", lambda p: (p / "ding.mp3").write_bytes(b"RIFF" + bytes(400)), "ding.mp3",
     "not a valid MP3"),
    ("MP3 with too few frames", lambda p: (p / "ding.mp3").write_bytes(mp3_bytes(1)),
     "ding.mp3", "only 1"),
    ("particle file missing a key", _edit_text("Spark.plist", "<key>speed</key><real>1.0</real>",
                                               ""),
     "Spark.plist", "key speed missing"),
    ("particle file that is not XML", lambda p: (p / "Spark.plist").write_text("<plist><dict>"),
     "Spark.plist", "XML does not parse"),
    ("particle number that is not a number",
     _edit_text("Spark.plist", "<key>angle</key><real>1.0</real>",
                "<key>angle</key><real>wide</real>"),
     "Spark.plist", "key angle is not a number"),
    ("particle texture not the listed one",
     _edit_text("Spark.plist", "<string>spark.png</string>", "<string>Box.png</string>"),
     "Spark.plist", "manifest says spark.png"),
    ("font that is not a font", lambda p: (p / "round.ttf").write_text("hello"), "round.ttf",
     "not an OpenType"),
    ("font table outside the file", lambda p: (p / "round.ttf").write_bytes(font_bytes()[:-2]),
     "round.ttf", "outside the file"),
]


class PackTest(unittest.TestCase):
    def setUp(self):
        self.tmp = pathlib.Path(tempfile.mkdtemp())
        self.pack = self.tmp / "pack"
        self.pack.mkdir()
        self.manifest_path = make_pack(self.pack)

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def problems(self):
        man = assetcheck.parse_manifest(self.manifest_path.read_text())
        return assetcheck.check_pack(self.pack, man)


class ManifestReading(PackTest):
    def test_reads_every_section_the_writer_produces(self):
        man = assetcheck.parse_manifest(self.manifest_path.read_text())
        self.assertEqual(man.images, {"Box.png": (20, 10), "spark.png": (8, 8)})
        self.assertEqual(man.skeletons["Hero.json"]["atlas"], "Hero.atlas")
        self.assertEqual(man.skeletons["Hero.json"]["pages"], {"Hero.png": (64, 32)})
        self.assertEqual(man.skeletons["Hero.json"]["slots"], ["Body", "Head"])
        self.assertEqual(man.skeletons["Hero.json"]["animations"], ["Idle", "Wave"])
        self.assertEqual(man.particles, {"Spark.plist": "spark.png"})
        self.assertFalse(man.sounds["ding.mp3"]["loop"])
        self.assertTrue(man.music["tune.mp3"]["loop"])
        self.assertEqual(man.fonts, ["round.ttf"])
        self.assertEqual(man.problems, [])

    def test_image_row_without_size_is_a_problem(self):
        text = self.manifest_path.read_text().replace("| `Box.png` | 20x10 |", "| `Box.png` | ? |")
        man = assetcheck.parse_manifest(text)
        self.assertTrue(any("Box.png has no pixel size" in p for p in man.problems), man.problems)

    def test_hand_made_section(self):
        """A hand-made file is checked as the generated file it replaces; one that replaces no
        file of the manifest is a problem."""
        text = self.manifest_path.read_text()
        self.assertIn("None: every file is generated.", text)
        cases = [("a pack file", "Box.png", []),
                 ("no pack file", "Boxx.png", ["Boxx.png: listed as hand-made but it replaces no "
                                              "file of the manifest"])]
        for case, name, problems in cases:
            with self.subTest(case):
                edited = text.replace("None: every file is generated.", "- `%s`" % name)
                man = assetcheck.parse_manifest(edited)
                self.assertEqual(man.handmade, [name])
                self.assertEqual(man.problems, problems)
        man = assetcheck.parse_manifest(text.replace("None: every file is generated.",
                                                     "- `Box.png`"))
        write_png(self.pack / "Box.png", 30, 10)  # an artist's drawing of the wrong size
        self.assertIn("Box.png: is 30x10, the manifest says 20x10",
                      assetcheck.check_pack(self.pack, man))


class BrokenPacks(PackTest):
    def test_good_pack_has_no_problems(self):
        self.assertEqual(self.problems(), [])

    def test_each_fault_is_reported_by_file(self):
        for case, change, name, words in BROKEN:
            with self.subTest(case):
                shutil.rmtree(self.pack)
                self.pack.mkdir()
                make_pack(self.pack)
                change(self.pack)
                found = [p for p in self.problems() if p.startswith(name + ":")]
                self.assertTrue(any(words in p for p in found),
                                "%s: expected %r about %s, got %r" % (case, words, name,
                                                                      self.problems()))


class CommandLine(PackTest):
    def run_check(self):
        return subprocess.run([sys.executable, str(SCRIPT), str(self.pack), "--manifest",
                               str(self.manifest_path)], capture_output=True, text=True)

    def test_exit_status_and_report(self):
        good = self.run_check()
        self.assertEqual(good.returncode, 0, good.stdout + good.stderr)
        self.assertIn("0 problems", good.stdout)
        (self.pack / "Box.png").unlink()
        (self.pack / "round.ttf").write_text("x")
        bad = self.run_check()
        self.assertEqual(bad.returncode, 1)
        self.assertIn("Box.png: missing", bad.stdout)
        self.assertIn("round.ttf: not an OpenType", bad.stdout)
        self.assertIn("2 problems", bad.stdout)

    def test_empty_manifest_fails(self):
        self.manifest_path.write_text("# Asset manifest\n")
        self.assertEqual(self.run_check().returncode, 1)


@unittest.skipIf(shutil.which("lame") is None, "needs lame")
class RealMp3(unittest.TestCase):
    """MP3 files from lame itself: frame walking and the loop-gap check."""

    def setUp(self):
        self.tmp = pathlib.Path(tempfile.mkdtemp())

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def encode(self, name, samples):
        return audio.encode_mp3(samples, self.tmp / name, 96)

    def test_frame_walk_measures_the_length(self):
        import numpy as np
        for seconds in (0.1, 1.0, 3.0):
            with self.subTest(seconds=seconds):
                n = audio.n_samples(seconds)
                path = self.encode("s.mp3", 0.3 * np.sin(np.arange(n) * 0.05))
                _frames, measured = assetcheck.mp3_frames(path.read_bytes())
                # lame adds its delay, padding and one info frame: under 0.1 s in all.
                self.assertGreaterEqual(measured, seconds)
                self.assertLess(measured, seconds + 0.1)

    def test_loop_with_a_silent_start_is_reported(self):
        import numpy as np
        if audio.decode_mp3(self.encode("probe.mp3", np.zeros(5000))) is None:
            self.skipTest("mpg123 library not installed")
        n = audio.loop_samples(1.0)
        tone = 0.4 * audio.sine(audio.periodic_freq(220, n), n)
        gap = tone.copy()
        gap[:audio.n_samples(0.05)] = 0
        self.assertIsNone(assetcheck.check_loop_start(self.encode("tone.mp3", tone)))
        self.assertIn("silent gap", assetcheck.check_loop_start(self.encode("gap.mp3", gap)))


if __name__ == "__main__":
    unittest.main()
