#!/usr/bin/env python3
"""Packs the asset pack for the page with emscripten's file packager.

    pack_assets.py FILE_PACKAGER ASSET_FOLDER SITE_FOLDER

Writes SITE_FOLDER/pack.data (every file of ASSET_FOLDER, end to end) and SITE_FOLDER/pack.json
(the packager's index: each file's name under /pack/ and its byte range in pack.data). The page's
script fetches both and writes the files into the module's file system before the launch; the
packager's own loader script is not used, so that the page can show the download's progress and
say plainly when it fails.
"""
import os
import shutil
import subprocess
import sys
import tempfile


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    packager, assets, site = argv[1:]
    if not os.path.isdir(assets):
        sys.stderr.write("pack_assets: no asset folder at %s\n" % assets)
        return 1
    os.makedirs(site, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        data = os.path.join(work, "pack.data")
        loader = os.path.join(work, "pack-loader.js")
        # The packager's reminder about the module's file system support is noise here (the
        # module is built with it); its output is shown only when it fails.
        run = subprocess.run([sys.executable, packager, data, "--preload", os.path.abspath(assets) + "@/pack",
                              "--separate-metadata", "--js-output=" + loader, "--no-node"],
                             cwd=work, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if run.returncode != 0:
            sys.stderr.write(run.stdout)
            return run.returncode
        shutil.move(data, os.path.join(site, "pack.data"))
        shutil.move(loader + ".metadata", os.path.join(site, "pack.json"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
