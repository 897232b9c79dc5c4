"""Tests of the pack driver: module failures, entry checks, --only, the manifest and sheets."""
import pathlib
import subprocess
import sys
import tempfile
import textwrap
import unittest

DRIVER = pathlib.Path(__file__).resolve().parent.parent / "assetgen.py"
sys.path.insert(0, str(DRIVER.parent))
import assetgen  # noqa: E402

GOOD = '''
import pathlib
def generate(out_dir):
    (pathlib.Path(out_dir) / "good.png").write_bytes(b"x")
    return [{"file": "good.png", "kind": "image", "what": "a | pipe", "size": [4, 2],
             "used_by": ["MainScreen"]}]
def contact_sheets(pack_dir, sheet_dir):
    (pathlib.Path(sheet_dir) / "Good.png").write_bytes(b"x")
'''
BROKEN = '''
def generate(out_dir):
    raise RuntimeError("drawing failed")
'''
SLOPPY = '''
import pathlib
def generate(out_dir):
    (pathlib.Path(out_dir) / "fine.mp3").write_bytes(b"x")
    return [{"file": "fine.mp3", "kind": "sound", "what": "tap", "seconds": 0.2},
            {"kind": "image"},
            {"file": "odd.bin", "kind": "blob"},
            {"file": "absent.png", "kind": "image", "size": [1, 1]},
            {"file": "good.png", "kind": "image", "size": [4, 2]}]
def contact_sheets(pack_dir, sheet_dir):
    raise ValueError("sheet failed")
'''
HELPER = '''
VALUE = 1
'''


class DriverCase(unittest.TestCase):
    """Runs the driver on modules written into a temporary source folder."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        root = pathlib.Path(self.tmp.name)
        self.sources = root / "src"
        self.sources.mkdir()
        self.out = root / "pack"
        self.sheets = root / "sheets"
        self.manifest = root / "assets.md"
        self.handmade = root / "handmade"  # none unless a test makes it

    def tearDown(self):
        self.tmp.cleanup()

    def module(self, name, text):
        (self.sources / (name + ".py")).write_text(textwrap.dedent(text))

    def run_driver(self, *extra):
        cmd = [sys.executable, str(DRIVER), str(self.out), "--sources", str(self.sources),
               "--manifest", str(self.manifest), "--sheets", str(self.sheets),
               "--handmade", str(self.handmade)] + list(extra)
        return subprocess.run(cmd, capture_output=True, text=True)


class DriverRun(DriverCase):
    def test_a_failing_module_is_reported_and_the_others_still_run(self):
        self.module("a_broken", BROKEN)
        self.module("b_good", GOOD)
        r = self.run_driver()
        self.assertEqual(r.returncode, 1)
        self.assertIn("module a_broken failed", r.stderr)
        self.assertIn("drawing failed", r.stderr)
        self.assertTrue((self.out / "good.png").is_file())
        self.assertIn("`good.png`", self.manifest.read_text())
        self.assertTrue((self.sheets / "Good.png").is_file())

    def test_bad_entries_fail_the_run_but_good_ones_are_kept(self):
        self.module("a_good", GOOD)
        self.module("b_sloppy", SLOPPY)
        r = self.run_driver()
        self.assertEqual(r.returncode, 1)
        for expected in ("malformed entry", "unknown kind 'blob'", "did not write it",
                         "good.png is made by both a_good and b_sloppy", "contact sheets of b_sloppy"):
            self.assertIn(expected, r.stderr)
        text = self.manifest.read_text()
        self.assertIn("| `fine.mp3` | 0.20 | tap | - |", text)
        self.assertNotIn("odd.bin", text)
        self.assertEqual(text.count("`good.png`"), 1)
        self.assertTrue((self.sheets / "Good.png").is_file())

    def test_a_clean_run_succeeds_and_skips_helper_files(self):
        self.module("a_good", GOOD)
        self.module("helper", HELPER)
        r = self.run_driver()
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("1 files from 1 modules", r.stdout)

    def test_only_runs_the_named_modules_and_rejects_unknown_names(self):
        self.module("a_broken", BROKEN)
        self.module("b_good", GOOD)
        r = self.run_driver("--only", "b_good")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertNotIn("a_broken", r.stdout + r.stderr)
        r = self.run_driver("--only", "b_good", "nonesuch")
        self.assertEqual(r.returncode, 1)
        self.assertIn("no module named 'nonesuch'", r.stderr)

    def test_an_unwritable_manifest_is_reported(self):
        self.module("a_good", GOOD)
        self.manifest.mkdir()
        r = self.run_driver()
        self.assertEqual(r.returncode, 1)
        self.assertIn("cannot write manifest", r.stderr)


class HandmadeFiles(DriverCase):
    """Files of the hand-made folder replace generated ones of the same name, after every module
    has run; the manifest lists them."""

    def setUp(self):
        super().setUp()
        self.handmade.mkdir()
        self.module("a_good", GOOD)

    def test_a_hand_made_file_replaces_the_generated_one(self):
        (self.handmade / "good.png").write_bytes(b"drawn by hand")
        (self.handmade / "README.md").write_text("about this folder")
        r = self.run_driver()
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual((self.out / "good.png").read_bytes(), b"drawn by hand")
        self.assertFalse((self.out / "README.md").exists())
        text = self.manifest.read_text()
        self.assertIn("## Hand-made files\n\nCopied from `assets/handmade/` over the generated "
                      "files of the same name:\n\n- `good.png`\n", text)
        self.assertIn("| `good.png` | 4x2 |", text, "the row keeps the generated file's size")

    def test_without_hand_made_files_the_manifest_says_so(self):
        r = self.run_driver()
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual((self.out / "good.png").read_bytes(), b"x")
        self.assertIn("## Hand-made files\n\nNone: every file is generated.\n",
                      self.manifest.read_text())

    def test_a_name_no_module_generates_is_reported_and_not_copied(self):
        (self.handmade / "Good.png").write_bytes(b"wrong case")
        (self.handmade / "sub").mkdir()
        r = self.run_driver()
        self.assertEqual(r.returncode, 1)
        self.assertIn("handmade/Good.png replaces no generated file", r.stderr)
        self.assertIn("handmade/sub is not a file", r.stderr)
        self.assertFalse((self.out / "Good.png").exists())
        self.assertEqual((self.out / "good.png").read_bytes(), b"x")
        self.assertIn("None: every file is generated.", self.manifest.read_text())

    def test_with_only_the_files_of_other_modules_are_left_alone(self):
        self.module("b_broken", BROKEN)
        (self.handmade / "made_by_another_module.png").write_bytes(b"x")
        (self.handmade / "good.png").write_bytes(b"drawn by hand")
        r = self.run_driver("--only", "a_good")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual((self.out / "good.png").read_bytes(), b"drawn by hand")


class ManifestText(unittest.TestCase):
    ENTRIES = [
        {"file": "b.png", "kind": "image", "what": "two\nlines | and a pipe", "size": [1024, 768],
         "used_by": ["Prince_Spa", "Hair_Remove"], "note": "why"},
        {"file": "a.png", "kind": "image", "what": "no size"},
        {"file": "prince.json", "kind": "skeleton", "what": "the prince", "bounds": [420, 610],
         "slots": ["Body", "Head"], "animations": {"Idle": 2, "Idle_EB": 2.5},
         "used_by": ["Prince_Spa"]},
        {"file": "prince.atlas", "kind": "atlas", "what": "atlas"},
        {"file": "prince.png", "kind": "atlas-page", "size": [1024, 512]},
        {"file": "Clean.plist", "kind": "particle", "what": "sparkles", "texture": "star.png"},
        {"file": "loop.mp3", "kind": "music", "what": "tune", "seconds": "bad"},
        {"file": "coiny-regular.ttf", "kind": "font", "what": "rounded", "licence": "OFL"},
    ]

    def setUp(self):
        self.text = assetgen.render_manifest(self.ENTRIES)
        self.lines = self.text.splitlines()

    def test_sections_come_in_order(self):
        heads = [l for l in self.lines if l.startswith("## ")]
        self.assertEqual(heads, ["## Where each file comes from", "## Images", "## Skeletons",
                                 "## Particle effects", "## Sounds", "## Music", "## Fonts",
                                 "## Hand-made files"])
        self.assertEqual(self.lines[0], "# Asset manifest")

    def test_image_rows_are_sorted_one_line_each_and_pipe_free(self):
        rows = [l for l in self.lines if l.startswith("| `") and ".png" in l.split("|")[1]]
        self.assertEqual(rows[0], "| `a.png` | ? | no size | - |")
        self.assertEqual(rows[1], "| `b.png` | 1024x768 | two lines / and a pipe (why) | "
                                  "Prince_Spa, Hair_Remove |")
        self.assertFalse(any("prince.png" in r for r in rows), "atlas pages belong to skeletons")

    def test_skeleton_block(self):
        i = self.lines.index("### `prince.json`")
        block = self.lines[i + 1:i + 6]
        self.assertEqual(block, ["- atlas: `prince.atlas`, pages: `prince.png` (1024x512)",
                                 "- bounds: 420x610",
                                 "- slots: `Body`, `Head`",
                                 "- animations: `Idle` (2.00 s), `Idle_EB` (2.50 s)",
                                 "- used by: Prince_Spa"])

    def test_other_tables(self):
        self.assertIn("| `Clean.plist` | `star.png` | sparkles | - |", self.lines)
        self.assertIn("| `loop.mp3` | ? | tune | - |", self.lines)
        self.assertIn("| `coiny-regular.ttf` | OFL | rounded | - |", self.lines)


if __name__ == "__main__":
    unittest.main()
