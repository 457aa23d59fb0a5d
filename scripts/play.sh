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
targets=(zavik)
# The data tool writes build/data; it is there once its target exists.
if cmake --build "$build" --target help | grep -qw zavik_data; then targets+=(zavik_data); fi
cmake --build "$build" -j"$(jobs_for_build)" --target "${targets[@]}"

exec "$build/zavik" "$@"
