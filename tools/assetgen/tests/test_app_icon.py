"""Tests of the launcher icon: every size a platform asks for, and what each launcher keeps."""
import math
import pathlib
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

import cairo

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
import app_icon  # noqa: E402


def alpha_at(surface, x, y):
    data = surface.get_data()
    return data[y * surface.get_stride() + x * 4 + 3]  # ARGB32, little-endian: alpha last


class AppIconTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.out = pathlib.Path(cls.folder.name)
        cls.written = app_icon.write_icons(cls.out)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def png(self, relative):
        path = self.out / relative
        self.assertIn(path, self.written, "%s was not reported as written" % relative)
        return cairo.ImageSurface.create_from_png(str(path))

    def test_every_density_has_its_four_pictures_at_its_size(self):
        expected = {"mdpi": (48, 108), "hdpi": (72, 162), "xhdpi": (96, 216), "xxhdpi": (144, 324),
                    "xxxhdpi": (192, 432)}
        for density, (legacy, adaptive) in expected.items():
            folder = "android/mipmap-%s/" % density
            for name, size in (("ic_launcher", legacy), ("ic_launcher_round", legacy),
                               ("ic_launcher_foreground", adaptive), ("ic_launcher_background", adaptive)):
                with self.subTest(density=density, name=name):
                    surface = self.png(folder + name + ".png")
                    self.assertEqual((surface.get_width(), surface.get_height()), (size, size))

    def test_the_desktop_and_store_sizes(self):
        desktop = self.png("hicolor/256x256/apps/prince-care.png")
        self.assertEqual((desktop.get_width(), desktop.get_height()), (256, 256))
        store = self.png("android/play-store-512.png")
        self.assertEqual((store.get_width(), store.get_height()), (512, 512))
        # a store listing's picture is a full square: no transparent pixel, corners included
        for x, y in ((0, 0), (511, 0), (0, 511), (511, 511), (256, 256)):
            self.assertEqual(alpha_at(store, x, y), 255, (x, y))

    def test_the_svg_is_the_desktop_size(self):
        path = self.out / "hicolor/scalable/apps/prince-care.svg"
        self.assertIn(path, self.written)
        root = ElementTree.parse(path).getroot()
        self.assertTrue(root.tag.endswith("svg"))
        self.assertEqual(float(root.get("width").rstrip("pt")), 256)
        self.assertGreater(len(list(root.iter())), 20, "the SVG draws next to nothing")

    def test_shapes_are_clear_outside_and_solid_inside(self):
        rounded = self.png("android/mipmap-xxxhdpi/ic_launcher.png")
        round_icon = self.png("android/mipmap-xxxhdpi/ic_launcher_round.png")
        for surface in (rounded, round_icon):
            self.assertEqual(alpha_at(surface, 0, 0), 0, "a corner is painted")
            self.assertEqual(alpha_at(surface, 96, 96), 255, "the middle is not solid")
        # the circle is clear where the rounded square is painted: inside its corner
        self.assertEqual(alpha_at(round_icon, 24, 24), 0)
        self.assertEqual(alpha_at(rounded, 24, 24), 255)

    def test_the_adaptive_layers_survive_every_mask(self):
        background = self.png("android/mipmap-xxxhdpi/ic_launcher_background.png")
        foreground = self.png("android/mipmap-xxxhdpi/ic_launcher_foreground.png")
        size = background.get_width()
        per_unit = size / app_icon.ADAPTIVE_UNITS
        middle = size / 2
        painted_inside = 0
        for y in range(0, size, 3):
            for x in range(0, size, 3):
                self.assertEqual(alpha_at(background, x, y), 255, "the background has a hole at %d,%d" % (x, y))
                distance = math.hypot(x + 0.5 - middle, y + 0.5 - middle) / per_unit
                if distance > app_icon.SAFE_RADIUS:
                    self.assertEqual(alpha_at(foreground, x, y), 0,
                                     "the foreground reaches %d,%d, which a mask may cut" % (x, y))
                elif alpha_at(foreground, x, y) == 255:
                    painted_inside += 1
        self.assertGreater(painted_inside, 1000, "the foreground draws next to nothing")


if __name__ == "__main__":
    unittest.main()
