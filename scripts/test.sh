#!/usr/bin/env bash
# First runs the README's play command as a player does, headless; then
# builds and runs every test twice: as players build it (build/), and with
# the address and undefined-behaviour sanitizers (build-asan/), where the SDL
# tests use SDL's dummy video driver. Between the two, the web page is built
# and tested in a browser.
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

# scripts/play.sh must build the game and its data directory and start on
# them. It runs before anything else is built, so on a fresh clone it shows
# that the command works from nothing; its data directory is removed first so
# it cannot lean on one left by an earlier build either. The title screen it
# shows must be the title picture of build/data, apart from the few pixels of
# the numbers and marks the game draws on it.
check_play_command() {
    local work differing
    work=$(mktemp -d)
    echo "=== scripts/play.sh --headless, from nothing to the title screen" >&2
    rm -rf "$root/build/data"
    (cd "$work" && env -u ZAVIK_DATA "$root/scripts/play.sh" --headless \
        --script "$root/scripts/first-run.script" --scores "$work/ZAVIKHI.DAT") | tee "$work/stdout"
    if ! grep -q "DANKE" "$work/stdout" || [[ ! -f "$work/first-run-title.png" ]]; then
        echo "scripts/play.sh did not reach the title screen and the quit field (see $work)" >&2
        exit 1
    fi
    differing=$(compare -metric AE -fuzz 1% "$work/first-run-title.png" "pcx:$root/build/data/ZAV0A.QPC" \
        null: 2>&1) || true
    if ! [[ "$differing" =~ ^[0-9]+$ ]] || ((differing > 1000)); then
        echo "the title screen of scripts/play.sh is not build/data/ZAV0A.QPC: $differing pixels differ (see $work)" >&2
        exit 1
    fi
    rm -rf "$work"
}

check_play_command
run_suite build
# The benchmark runs once, briefly: it must start and finish.
if [[ -x "$root/build/bench/zavik_bench" ]]; then
    "$root/build/bench/zavik_bench" --benchmark_min_time=0.01 >/dev/null
fi
# The web page, built with Emscripten on build/'s data set, in headless
# Chromium.
echo "=== scripts/web.sh test: the page in a browser" >&2
web_started=$SECONDS
"$root/scripts/web.sh" test
echo "=== the web build and its test took $((SECONDS - web_started)) s" >&2
(export SDL_VIDEODRIVER=dummy; run_suite build-asan -DZAVIK_SANITIZE=ON -DZAVIK_BENCH=OFF)
echo "=== all tests passed" >&2
