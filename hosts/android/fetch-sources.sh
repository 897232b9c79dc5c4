#!/usr/bin/env bash
# Fetches the sources of the libraries that the Android build compiles for the device with the
# NDK: FreeType, libpng, pugixml and nlohmann-json (zlib is the NDK's own). They come from
# Debian's archive through `apt-get source`, the same versions the desktop build links, and are
# unpacked into hosts/android/third_party/ (or the folder given), with one stable name each:
#
#   third_party/freetype  third_party/libpng  third_party/pugixml  third_party/nlohmann-json
#
# The machine's apt sources need not list source packages: the script makes a private apt
# configuration whose source entries are the machine's own binary entries, and leaves the
# machine's configuration alone. Needs apt-get and dpkg-dev (dpkg-source unpacks the sources).
# Safe to run again: a library already unpacked is kept.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
destination="${1:-$here/third_party}"
# Debian source package, and the stable folder name the CMake entry reads.
libraries=("freetype:freetype" "libpng1.6:libpng" "pugixml:pugixml" "nlohmann-json3:nlohmann-json" "zlib:zlib")

command -v dpkg-source >/dev/null || { echo "fetch-sources: dpkg-source is missing (apt-get install dpkg-dev)" >&2; exit 1; }
mkdir -p "$destination"

missing=()
for entry in "${libraries[@]}"; do
  [ -d "$destination/${entry#*:}" ] || missing+=("$entry")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "fetch-sources: every library is in $destination"
  exit 0
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/lists/partial" "$work/parts"
: > "$work/sources.list"
# The machine's entries, turned into source entries.
if [ -f /etc/apt/sources.list ]; then
  grep -E '^[[:space:]]*deb[[:space:]]' /etc/apt/sources.list | sed -E 's/^[[:space:]]*deb[[:space:]]/deb-src /' \
    >> "$work/sources.list" || true
fi
for file in /etc/apt/sources.list.d/*.sources; do
  [ -f "$file" ] || continue
  sed -E 's/^Types:.*/Types: deb-src/' "$file" > "$work/parts/$(basename "$file")"
done
for file in /etc/apt/sources.list.d/*.list; do
  [ -f "$file" ] || continue
  grep -E '^[[:space:]]*deb[[:space:]]' "$file" | sed -E 's/^[[:space:]]*deb[[:space:]]/deb-src /' \
    > "$work/parts/$(basename "$file")" || true
done
apt_options=(-o "Dir::Etc::SourceList=$work/sources.list" -o "Dir::Etc::SourceParts=$work/parts"
             -o "Dir::State::Lists=$work/lists" -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")

# The machine's release (its codename, e.g. from /etc/os-release), for the fallback below.
release="$( . /etc/os-release && echo "${VERSION_CODENAME:-stable}")"

echo "fetch-sources: reading the archive's source index"
apt-get "${apt_options[@]}" -q update >/dev/null

for entry in "${missing[@]}"; do
  package="${entry%%:*}"
  name="${entry#*:}"
  echo "fetch-sources: $package -> $destination/$name"
  mkdir -p "$work/unpack/$name"
  # The newest source first; when an update suite cannot serve it, the release's own version.
  if ! (cd "$work/unpack/$name" && apt-get "${apt_options[@]}" -q source "$package" >/dev/null 2>&1); then
    rm -rf "$work/unpack/$name" && mkdir -p "$work/unpack/$name"
    (cd "$work/unpack/$name" && apt-get "${apt_options[@]}" -q source "$package/$release" >/dev/null)
  fi
  unpacked="$(find "$work/unpack/$name" -mindepth 1 -maxdepth 1 -type d | head -n 1)"
  [ -n "$unpacked" ] || { echo "fetch-sources: $package did not unpack" >&2; exit 1; }
  mv "$unpacked" "$destination/$name"
done
echo "fetch-sources: done"
