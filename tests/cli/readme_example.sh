#!/usr/bin/env bash
# Runs the README's first game-cli example exactly as it is written there.
#
#   readme_example.sh GAME_CLI_DIR README
set -u
dir=$1 readme=$2
example=$(awk '/^## game-cli/ { inside = 1; next } /^## / { inside = 0 } inside && /^    game-cli [^[]/ { sub(/^    /, ""); print; exit }' "$readme")
[[ -n $example ]] || { echo "no indented game-cli example in the game-cli section of $readme"; exit 1; }
echo "$example"
PATH="$dir:$PATH" bash -c "$example"
