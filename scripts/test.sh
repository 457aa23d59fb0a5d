#!/usr/bin/env bash
# Builds and runs every test twice: as players build it (build/), and with
# the address and undefined-behaviour sanitizers (build-asan/), where the SDL
# tests use SDL's dummy video driver.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=deps.sh
source "$root/scripts/deps.sh"
need_packages "${TEST_PACKAGES[@]}"

jobs=$(jobs_for_build)

run_suite() {
    local build=$1
    shift
    echo "=== $build: configure and build" >&2
    cmake -S "$root" -B "$root/$build" "$@" >/dev/null
    cmake --build "$root/$build" -j"$jobs"
    echo "=== $build: tests" >&2
    (cd "$root/$build" && ctest --output-on-failure -j2)
}

run_suite build
# The benchmark runs once, briefly: it must start and finish.
if [[ -x "$root/build/bench/zavik_bench" ]]; then
    "$root/build/bench/zavik_bench" --benchmark_min_time=0.01 >/dev/null
fi
(export SDL_VIDEODRIVER=dummy; run_suite build-asan -DZAVIK_SANITIZE=ON -DZAVIK_BENCH=OFF)
echo "=== all tests passed" >&2
