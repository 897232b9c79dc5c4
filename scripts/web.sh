#!/usr/bin/env bash
# Builds the game for the browser into build-web/ and serves it on this machine:
#
#   scripts/web.sh                 build, then serve on http://127.0.0.1:8080/ (or the next free port)
#   scripts/web.sh --port N        serve on port N
#   scripts/web.sh --build-only    build, and stop there
#
# It installs what the web build needs (scripts/install-deps.sh --web), brings the libraries'
# sources from Debian's archive into build-web/third_party (hosts/android/fetch-sources.sh), the
# npm tools the compiler needs into build-web/tools (pinned by hosts/web/tools/package-lock.json),
# configures hosts/web/wasm with emcmake and builds the page into build-web/site. Ctrl-C stops the
# server.
set -euo pipefail
cd "$(dirname "$0")/.."

port=8080
port_given=0
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port="${2:?--port needs a number}"; port_given=1; shift 2 ;;
    --build-only) serve=0; shift ;;
    *) echo "usage: scripts/web.sh [--port N] [--build-only]" >&2; exit 2 ;;
  esac
done

build=build-web
scripts/install-deps.sh --web
hosts/android/fetch-sources.sh "$build/third_party" | { grep -v '^fetch-sources: every library is in' || true; }

# The compiler's npm tools, installed again only when their lock file changed.
if ! cmp -s hosts/web/tools/package-lock.json "$build/tools/package-lock.json" 2>/dev/null ||
   [ ! -d "$build/tools/node_modules" ]; then
  mkdir -p "$build/tools"
  cp hosts/web/tools/package.json hosts/web/tools/package-lock.json "$build/tools/"
  (cd "$build/tools" && npm ci --no-audit --no-fund --loglevel=error)
fi

if [ ! -f "$build/build.ninja" ]; then
  emcmake cmake -S hosts/web/wasm -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
set +o pipefail
cmake --build "$build" -j "$(nproc)" |
  { grep -Ev '^(ninja: no work to do\.|\[0/[0-9]+\] Re-checking globbed directories\.\.\.)$' || true; }
status=${PIPESTATUS[0]}
set -o pipefail
[ "$status" -eq 0 ] || exit "$status"

[ "$serve" -eq 1 ] || exit 0

# The first free port from the one asked for (only that one when it was given).
port_free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
if [ "$port_given" -eq 0 ]; then
  for _ in $(seq 1 20); do
    port_free "$port" && break
    port=$((port + 1))
  done
fi
if ! port_free "$port"; then
  echo "web: port $port is taken; pick another with --port N" >&2
  exit 1
fi
echo "web: the game is at http://127.0.0.1:$port/ (Ctrl-C stops the server)"
exec python3 -m http.server --bind 127.0.0.1 --directory "$build/site" "$port"
