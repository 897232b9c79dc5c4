"""Tests of the shared positions table reader: good tables and every way the file can be wrong."""
import json
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
import layout  # noqa: E402

GOOD = {"Scene": {"at": [1.5, 2], "areas": [[1, 2], [3.25, 4]],
                  "by_count": {"2": [[5, 6], [7, 8]], "3": [[0, 0], [1, 1], [2, 2]]}}}


class LayoutTables(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.path = pathlib.Path(self.tmp.name) / "layout.json"
        layout._cache.clear()

    def tearDown(self):
        layout._cache.clear()
        self.tmp.cleanup()

    def write(self, data):
        self.path.write_text(data if isinstance(data, str) else json.dumps(data))

    def test_reads_points_lists_and_numbered_lists(self):
        self.write(GOOD)
        self.assertEqual(layout.point("Scene", "at", self.path), (1.5, 2))
        self.assertEqual(layout.points("Scene", "areas", self.path), [(1, 2), (3.25, 4)])
        self.assertEqual(layout.points_by_number("Scene", "by_count", self.path),
                         {2: [(5, 6), (7, 8)], 3: [(0, 0), (1, 1), (2, 2)]})

    def test_every_fault_names_the_file_or_the_table(self):
        bad_point = {"Scene": {"areas": [[1, 2], [3]]}}
        cases = [
            ("missing file", None, lambda: layout.points("Scene", "areas", self.path),
             "cannot read layout.json"),
            ("broken JSON", '{"Scene": [', lambda: layout.points("Scene", "areas", self.path),
             "layout.json does not parse"),
            ("unknown scene", GOOD, lambda: layout.points("Other", "areas", self.path),
             "layout.json has no table Other.areas"),
            ("unknown table", GOOD, lambda: layout.points("Scene", "nope", self.path),
             "has no table Scene.nope"),
            ("a point of one number", bad_point, lambda: layout.points("Scene", "areas", self.path),
             "Scene.areas[1]: [3] is not a point"),
            ("a point of text", {"Scene": {"at": ["1", 2]}},
             lambda: layout.point("Scene", "at", self.path), "Scene.at: ['1', 2] is not a point"),
            ("a list that is not one", GOOD, lambda: layout.points("Scene", "by_count", self.path),
             "Scene.by_count is not a list of points"),
            ("a count that is not a number", {"Scene": {"by_count": {"two": [[1, 2]]}}},
             lambda: layout.points_by_number("Scene", "by_count", self.path),
             "Scene.by_count.two: expected a number"),
        ]
        for case, data, read, words in cases:
            with self.subTest(case):
                layout._cache.clear()
                if self.path.exists():
                    self.path.unlink()
                if data is not None:
                    self.write(data)
                with self.assertRaises(layout.LayoutError) as caught:
                    read()
                self.assertIn(words, str(caught.exception))

    def test_the_repository_table_has_what_the_art_reads(self):
        """The shipped file parses and every table holds points (the art and game tests read
        these names)."""
        for scene, name in (("Prince_Spa", "bubbles"), ("Hair_Remove", "foam_dabs"),
                            ("Prince_Salon", "foam"), ("Prince_Salon", "hair_bubbles"),
                            ("Prince_Salon", "eyes"), ("Horse_Clining", "soap_bubbles")):
            with self.subTest(table=scene + "." + name):
                self.assertTrue(layout.points(scene, name))
        self.assertEqual(sorted(layout.points_by_number("Phase4", "rose_targets")),
                         [2, 3, 4, 5, 6, 7])
        for number, roses in layout.points_by_number("Phase4", "rose_targets").items():
            self.assertEqual(len(roses), number, "rose layout %d" % number)


if __name__ == "__main__":
    unittest.main()
