"""The Android project read as its build would read it, without the SDK: what a store asks of
the app (target API, 16 KB pages, a launcher icon, a signed release), the file provider with its
paths, Back through callbacks, and the Gradle wrapper run on a distribution of its own.

Environment: ANDROID_PROJECT (hosts/android), GAME_LIBRARY (the built libgame.so), ICON_DIR
(the generated icons/android folder).
"""
import os
import pathlib
import re
import shutil
import stat
import struct
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
import zipfile

PROJECT = pathlib.Path(os.environ["ANDROID_PROJECT"])
LIBRARY = pathlib.Path(os.environ["GAME_LIBRARY"])
ICONS = pathlib.Path(os.environ["ICON_DIR"])
MAIN = PROJECT / "app/src/main"
ANDROID = "{http://schemas.android.com/apk/res/android}"
DENSITIES = ("mdpi", "hdpi", "xhdpi", "xxhdpi", "xxxhdpi")

# The oldest Android Gradle plugin that builds for an API level, and the oldest Gradle each
# plugin line runs on (the plugin's release notes).
PLUGIN_FOR_API = {34: (8, 1, 1), 35: (8, 6, 0), 36: (8, 9, 1)}
GRADLE_FOR_PLUGIN = {(8, 6): (8, 7), (8, 7): (8, 9), (8, 8): (8, 10, 2), (8, 9): (8, 11, 1),
                     (8, 10): (8, 11, 1), (8, 11): (8, 13), (8, 12): (8, 13), (8, 13): (8, 13)}
# What the store asks for new apps and updates.
STORE_TARGET_API = 35
PAGE = 16384


def text(relative):
    return (PROJECT / relative).read_text()


def version(value):
    return tuple(int(part) for part in value.split("."))


def setting(gradle, name):
    found = re.findall(r"^\s*%s\s+(\S+)\s*$" % name, gradle, re.M)
    if len(found) != 1:
        raise AssertionError("%s is set %d times" % (name, len(found)))
    return found[0].strip("'\"")


def manifest():
    return ElementTree.parse(MAIN / "AndroidManifest.xml").getroot()


def load_alignments(path):
    """The alignment of every loadable segment of an ELF file."""
    data = path.read_bytes()
    if data[:4] != b"\x7fELF":
        raise AssertionError("%s is not an ELF file" % path)
    wide = data[4] == 2
    order = "<" if data[5] == 1 else ">"
    if wide:
        phoff, = struct.unpack_from(order + "Q", data, 0x20)
        entsize, count = struct.unpack_from(order + "HH", data, 0x36)
    else:
        phoff, = struct.unpack_from(order + "I", data, 0x1C)
        entsize, count = struct.unpack_from(order + "HH", data, 0x2A)
    alignments = []
    for i in range(count):
        at = phoff + i * entsize
        kind, = struct.unpack_from(order + "I", data, at)
        if kind != 1:  # PT_LOAD
            continue
        align, = struct.unpack_from(order + ("Q" if wide else "I"), data, at + (48 if wide else 28))
        alignments.append(align)
    return alignments


class StoreRequirementsTest(unittest.TestCase):
    def test_the_app_targets_what_the_store_asks_with_a_plugin_and_gradle_that_build_it(self):
        app = text("app/build.gradle")
        target, compile_sdk, min_sdk = (int(setting(app, n)) for n in ("targetSdk", "compileSdk", "minSdk"))
        self.assertGreaterEqual(target, STORE_TARGET_API)
        self.assertGreaterEqual(compile_sdk, target, "compiled against an older API than it targets")
        self.assertEqual(min_sdk, 28, "the native sound needs Android 9, and the activity's paths start there")
        plugin = re.search(r"id 'com\.android\.application' version '([0-9.]+)'", text("build.gradle"))
        self.assertIsNotNone(plugin, "the plugin's version is not pinned")
        plugin = version(plugin.group(1))
        self.assertIn(compile_sdk, PLUGIN_FOR_API, "an API level this test does not know")
        self.assertGreaterEqual(plugin, PLUGIN_FOR_API[compile_sdk], "the plugin cannot build for API %d" % compile_sdk)
        wrapper = re.search(r"gradle-([0-9.]+)-(bin|all)\.zip", text("gradle/wrapper/gradle-wrapper.properties"))
        self.assertIsNotNone(wrapper, "the wrapper names no Gradle distribution")
        self.assertIn(plugin[:2], GRADLE_FOR_PLUGIN, "a plugin line this test does not know")
        self.assertGreaterEqual(version(wrapper.group(1)), GRADLE_FOR_PLUGIN[plugin[:2]],
                                "the wrapper's Gradle is too old for the plugin")

    def test_the_native_library_is_aligned_for_16_kb_pages(self):
        link = text("CMakeLists.txt")
        self.assertRegex(link, r"target_link_options\(game_jni[^)]*-Wl,-z,max-page-size=16384")
        app = text("app/build.gradle")
        self.assertIn("-DANDROID_SUPPORT_FLEXIBLE_PAGE_SIZES=ON", app)
        self.assertRegex(app, r"useLegacyPackaging\s*=\s*false", "native libraries compressed in the APK")
        # The library this build made, for the desktop's ABI, with the same CMake line.
        alignments = load_alignments(LIBRARY)
        self.assertTrue(alignments, "no loadable segment")
        self.assertTrue(all(a >= PAGE for a in alignments), "segments aligned at %s" % [hex(a) for a in alignments])

    def test_the_launcher_icon_is_declared_and_drawn_at_every_density(self):
        application = manifest().find("application")
        self.assertEqual(application.get(ANDROID + "icon"), "@mipmap/ic_launcher")
        self.assertEqual(application.get(ANDROID + "roundIcon"), "@mipmap/ic_launcher_round")
        app = text("app/build.gradle")
        self.assertIn("'build/icons/android'", app, "the generated icons are not a resource folder")
        self.assertRegex(app, r"res\.srcDirs\s*=\s*\['src/main/res',\s*launcherIcons\]")
        for name in ("ic_launcher", "ic_launcher_round"):
            adaptive = ElementTree.parse(MAIN / "res/mipmap-anydpi-v26" / (name + ".xml")).getroot()
            layers = [adaptive.find(layer).get(ANDROID + "drawable") for layer in ("background", "foreground")]
            self.assertEqual(layers, ["@mipmap/ic_launcher_background", "@mipmap/ic_launcher_foreground"])
        for density in DENSITIES:
            for name in ("ic_launcher", "ic_launcher_round", "ic_launcher_background", "ic_launcher_foreground"):
                self.assertTrue((ICONS / ("mipmap-" + density) / (name + ".png")).is_file(), "%s %s" % (density, name))

    def test_the_release_is_signed_from_properties_kept_out_of_the_repository(self):
        app = text("app/build.gradle")
        for key in ("storeFile", "storePassword", "keyAlias", "keyPassword"):
            self.assertRegex(app, r"%s\s+.*signing\.getProperty\('%s'\)" % (key, key), key)
        self.assertRegex(app, r"release\s*\{[^}]*signingConfig signingConfigs\.release", "the release build is not signed")
        self.assertNotRegex(app, r"(storePassword|keyPassword)\s+['\"]", "a password is written into the build")
        ignored = text(".gitignore").split()
        self.assertIn("/signing.properties", ignored)
        self.assertIn("*.jks", ignored)


class SharingAndBackTest(unittest.TestCase):
    def test_the_file_provider_serves_the_share_folder_and_nothing_else(self):
        root = manifest()
        providers = [p for p in root.iter("provider") if p.get(ANDROID + "name") == "androidx.core.content.FileProvider"]
        self.assertEqual(len(providers), 1)
        provider = providers[0]
        self.assertEqual(provider.get(ANDROID + "authorities"), "${applicationId}.fileprovider")
        self.assertEqual(provider.get(ANDROID + "exported"), "false")
        self.assertEqual(provider.get(ANDROID + "grantUriPermissions"), "true")
        meta = {m.get(ANDROID + "name"): m.get(ANDROID + "resource") for m in provider.iter("meta-data")}
        self.assertEqual(meta.get("android.support.FILE_PROVIDER_PATHS"), "@xml/file_paths")
        paths = list(ElementTree.parse(MAIN / "res/xml/file_paths.xml").getroot())
        self.assertEqual([(p.tag, p.get("path")) for p in paths], [("cache-path", "share/")])
        activity = text("java/com/studio/princecare/AppActivity.java")
        self.assertIn('SHARE_FOLDER = "share"', activity)
        self.assertIn('FILE_PROVIDER_SUFFIX = ".fileprovider"', activity)
        self.assertIn("implementation 'androidx.core:core:", text("app/build.gradle"))
        self.assertIn("android.useAndroidX=true", text("gradle.properties"))

    def test_no_storage_permission_and_back_through_callbacks(self):
        root = manifest()
        permissions = [u.get(ANDROID + "name") for u in root.iter("uses-permission")]
        self.assertFalse([p for p in permissions if "EXTERNAL_STORAGE" in p or "MEDIA_IMAGES" in p], permissions)
        self.assertNotIn("MediaStore", text("java/com/studio/princecare/AppActivity.java"))
        self.assertEqual(root.find("application").get(ANDROID + "enableOnBackInvokedCallback"), "true")
        theme = root.find("application").get(ANDROID + "theme")
        self.assertTrue(theme.startswith("@style/"), theme)
        styles = [s.get("name") for s in ElementTree.parse(MAIN / "res/values/themes.xml").getroot().iter("style")]
        self.assertIn(theme[len("@style/"):], styles)


class GradleWrapperTest(unittest.TestCase):
    """./gradlew on a copy of the project whose distribution is a local stand-in of Gradle."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.folder.name)
        self.project = self.root / "project"
        (self.project / "gradle/wrapper").mkdir(parents=True)
        shutil.copy2(PROJECT / "gradlew", self.project / "gradlew")
        self.home = self.root / "gradle-home"
        self.distribution = self.root / "gradle-9.9-bin.zip"
        with zipfile.ZipFile(self.distribution, "w") as archive:
            archive.writestr("gradle-9.9/bin/gradle", '#!/bin/sh\necho "stand-in gradle: $*"\n')
            archive.writestr("gradle-9.9/lib/readme.txt", "no jars here")

    def tearDown(self):
        self.folder.cleanup()

    def properties(self, extra=""):
        shipped = (PROJECT / "gradle/wrapper/gradle-wrapper.properties").read_text()
        local = re.sub(r"^distributionUrl=.*$", "distributionUrl=file\\://%s" % self.distribution, shipped, flags=re.M)
        (self.project / "gradle/wrapper/gradle-wrapper.properties").write_text(local + extra)

    def run_wrapper(self, *arguments):
        env = dict(os.environ, GRADLE_USER_HOME=str(self.home))
        return subprocess.run([str(self.project / "gradlew"), *arguments], cwd=self.project, env=env,
                              capture_output=True, text=True, timeout=60)

    def test_the_wrapper_is_shipped_executable_and_names_its_distribution(self):
        mode = (PROJECT / "gradlew").stat().st_mode
        self.assertTrue(mode & stat.S_IXUSR, "gradlew is not executable")
        self.assertIn("gradle-8.13-bin.zip", text("gradle/wrapper/gradle-wrapper.properties"))

    def test_a_download_without_a_checksum_is_refused_before_anything_is_fetched(self):
        shipped = (PROJECT / "gradle/wrapper/gradle-wrapper.properties").read_text()
        remote = re.sub(r"^distributionUrl=.*$", "distributionUrl=https\\://127.0.0.1\\:9/gradle-9.9-bin.zip", shipped, flags=re.M)
        (self.project / "gradle/wrapper/gradle-wrapper.properties").write_text(remote)
        run = self.run_wrapper("assembleDebug")
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("distributionSha256Sum", run.stderr)
        self.assertNotIn("fetching", run.stderr)
        self.assertFalse((self.home / "wrapper/dists").exists())

    def test_the_shipped_properties_say_what_to_set_instead_of_running_anything(self):
        shutil.copy2(PROJECT / "gradle/wrapper/gradle-wrapper.properties", self.project / "gradle/wrapper/gradle-wrapper.properties")
        run = self.run_wrapper("assembleDebug")
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("set distributionUrl", run.stderr)

    def test_without_the_jar_it_fetches_the_distribution_once_and_runs_it(self):
        self.properties()
        first = self.run_wrapper("assembleDebug", "--offline")
        self.assertEqual(first.returncode, 0, first.stderr)
        self.assertEqual(first.stdout.strip(), "stand-in gradle: assembleDebug --offline")
        self.distribution.unlink()  # a second run uses what the first unpacked
        second = self.run_wrapper("tasks")
        self.assertEqual(second.returncode, 0, second.stderr)
        self.assertEqual(second.stdout.strip(), "stand-in gradle: tasks")
        leftovers = [p.name for p in (self.home / "wrapper/dists/gradle-9.9-bin/unpacked").iterdir()]
        self.assertEqual(sorted(leftovers), ["gradle", "ready"])

    def test_a_distribution_whose_checksum_differs_is_not_run(self):
        self.properties("distributionSha256Sum=%s\n" % ("0" * 64))
        run = self.run_wrapper("assembleDebug")
        self.assertNotEqual(run.returncode, 0)
        self.assertNotIn("stand-in gradle", run.stdout)
        self.assertIn("SHA-256", run.stderr)
        self.assertFalse((self.home / "wrapper/dists/gradle-9.9-bin/unpacked/ready").exists())

    def test_a_matching_checksum_is_accepted(self):
        import hashlib
        self.properties("distributionSha256Sum=%s\n" % hashlib.sha256(self.distribution.read_bytes()).hexdigest())
        run = self.run_wrapper("help")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(run.stdout.strip(), "stand-in gradle: help")


if __name__ == "__main__":
    unittest.main()
