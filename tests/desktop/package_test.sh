#!/usr/bin/env bash
# The Debian package, made by CPack from this build: it declares its libraries, holds the game,
# its pack and its launcher, names no folder of the build or the sources, passes lintian without
# an error (and the launcher files their validators, where installed), and, unpacked into a
# temporary folder with dpkg-deb -x, starts from there and draws the same first frames as the
# built game. The window draws on SDL's offscreen driver; both runs play whole 1/60 s frames from
# the same seed (--record), so their pictures are the same byte for byte.
#
#   package_test.sh BUILD_DIR SOURCE_DIR VERSION BUILT_GAME_DESKTOP
set -euo pipefail
build=$1
source=$2
version=$3
built_game=$4
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack could not make the package"; }
deb=$work/package/prince-princess-care_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb") made: $(ls "$work/package")"

depends=$(dpkg-deb --field "$deb" Depends)
for library in libsdl2-2.0-0 libmpg123-0 libpng16-16 libfreetype6 libgles2 libgl1-mesa-dri; do
  grep -q "\b$library\b" <<<"$depends" || fail "Depends does not name $library: $depends"
done
[ "$(dpkg-deb --field "$deb" Section)" = games ] || fail "the package is not in the games section"

dpkg-deb -c "$deb" | sed -E 's|^([^ ]+ +){5}\./||' >"$work/files"
for file in usr/games/game-desktop \
            usr/share/games/prince-princess-care/assets/OtherView.mp3 \
            usr/share/games/prince-princess-care/assets/coiny-regular.ttf \
            usr/share/applications/com.studio.princecare.desktop \
            usr/share/icons/hicolor/256x256/apps/prince-care.png \
            usr/share/icons/hicolor/scalable/apps/prince-care.svg \
            usr/share/metainfo/com.studio.princecare.metainfo.xml \
            usr/share/doc/prince-princess-care/copyright \
            usr/share/doc/prince-princess-care/changelog.gz \
            usr/share/man/man6/game-desktop.6.gz; do
  grep -qxF "$file" "$work/files" || fail "the package lacks $file"
done
packed=$(grep -c '^usr/share/games/prince-princess-care/assets/.' "$work/files")
built=$(find "$build/assets" -type f | wc -l)
[ "$packed" -eq "$built" ] || fail "the package holds $packed files of the pack, the build $built"

dpkg-deb -x "$deb" "$work/root"
game=$work/root/usr/games/game-desktop
for folder in "$build" "$source"; do
  if grep -qaF "$folder" "$game"; then fail "the packaged program names $folder"; fi
done

if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log" >&2; fail "lintian found errors"; }
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/root/usr/share/applications/com.studio.princecare.desktop" ||
    fail "the launcher's .desktop file is not valid"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$work/root/usr/share/metainfo/com.studio.princecare.metainfo.xml" \
    >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log" >&2; fail "the metainfo file is not valid"; }
fi

# The unpacked game, started from a folder of its own, against the built one.
play() {
  local program=$1 name=$2
  (cd "$work" && XDG_DATA_HOME=$work/data-$name SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
     EGL_PLATFORM=surfaceless LP_NUM_THREADS=2 "$program" --size 800x600 --seed 3 --frames 150 \
     --record "$name.cli" --screenshot "$name.png" --log-level warning) >"$work/$name.log" 2>&1 ||
    { cat "$work/$name.log" >&2; fail "the $name game exited $?"; }
  if grep -q '^\[\(warning\|error\)\]' "$work/$name.log"; then cat "$work/$name.log" >&2; fail "the $name game complained"; fi
}
play "$game" unpacked
play "$built_game" built
cmp -s "$work/unpacked.png" "$work/built.png" || fail "the unpacked game drew another picture than the built one"
[ "$("$game" --version)" = "game-desktop $version" ] || fail "the unpacked game's --version"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes, $(wc -l <"$work/files") entries"
