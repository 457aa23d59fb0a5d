#!/usr/bin/env bash
# Builds the game and its data directory in build/ and starts it.
# Arguments go to the game (try --help).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=deps.sh
source "$root/scripts/deps.sh"
need_packages "${PLAY_PACKAGES[@]}"

build="$root/build"
cmake -S "$root" -B "$build" >/dev/null
# The game and its data directory build/data, which the data tool writes.
cmake --build "$build" -j"$(jobs_for_build)" --target zavik zavik_data

exec "$build/zavik" "$@"
