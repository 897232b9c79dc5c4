"""The game's one font, "coiny-regular.ttf": the score label of the ride uses it.

We ship a free, heavy, rounded display face from a Debian font package, copied unchanged under the
name the game reads. No font binary lives in the repository; the package is installed by
scripts/install-deps.sh.
"""
import pathlib
import shutil
import subprocess

FONT_FILE = "coiny-regular.ttf"
PACKAGE = "fonts-cherrybomb"
SOURCE_NAMES = ("CherryBomb-Regular.otf", "CherryBomb-Regular.ttf")
LICENCE = "SIL Open Font License 1.1 (Cherry Bomb, from the Debian package fonts-cherrybomb)"


def _package_files(package):
    """Files installed by a Debian package, or [] when dpkg does not know it."""
    try:
        out = subprocess.run(["dpkg-query", "-L", package], capture_output=True, text=True,
                             check=False).stdout
    except OSError:
        return []
    return [pathlib.Path(line) for line in out.splitlines() if line.strip()]


def find_source_font():
    """The installed font file to ship, or None."""
    for path in _package_files(PACKAGE):
        if path.name in SOURCE_NAMES and path.is_file():
            return path
    return None


def is_font_file(path):
    """True when the file starts with an OpenType/TrueType signature."""
    with open(path, "rb") as f:
        head = f.read(4)
    return head in (b"\x00\x01\x00\x00", b"OTTO", b"true")


def generate(out_dir: pathlib.Path):
    source = find_source_font()
    if source is None:
        raise FileNotFoundError("%s not found: install the Debian package %s "
                                "(scripts/install-deps.sh)" % (SOURCE_NAMES[0], PACKAGE))
    target = out_dir / FONT_FILE
    shutil.copyfile(source, target)
    if not is_font_file(target):
        raise ValueError("%s is not an OpenType font" % source.name)
    return [{
        "file": FONT_FILE,
        "kind": "font",
        "what": "heavy rounded bubbly display face for the rose score digits",
        "licence": LICENCE,
        "used_by": ["Horse_Riding"],
        "note": "the Cherry Bomb typeface copied unchanged under the game's file name; "
                "OpenType with CFF outlines, which FreeType reads whatever the file suffix",
    }]
