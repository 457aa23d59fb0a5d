#!/usr/bin/env bash
# First runs the README's play command as a player does, headless; then
# builds and runs every test twice: as players build it (build/), and with
# the address and undefined-behaviour sanitizers (build-asan/), where the SDL
# tests use SDL's dummy video driver. Between the two, the web page is built
# and tested in a browser.
#
# In each build the quick labels run first and the run stops at their first
# failure; the slow labels follow. The sanitizer build leaves out the pure
# picture and level checks the plain build ran. At the end a table gives the
# time of each label.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=deps.sh
source "$root/scripts/deps.sh"
need_packages "${TEST_PACKAGES[@]}"

jobs=$(jobs_for_build)

# Labels (one per test folder) that take long; every other label is quick.
slow_labels=(data modding levels monkey e2e sdl install fuzz)
# The sanitizers guard the game, the machine, the loaders, the hosts, the fuzz
# corpora and the monkey; pictures and levels were checked in build/ already.
# The sanitizer build takes build/'s data directory and leaves the data tool
# out, so the install test (which installs that tool) runs in build/ only.
sanitizer_skips=(data modding levels install)

label_regex() {
    local IFS='|'
    echo "^($*)\$"
}

timings=$(mktemp)
# One ctest run over a set of labels; its label times go into the table.
#   run_lane BUILD LANE CTEST-ARGUMENT...
run_lane() {
    local build=$1 lane=$2 started=$SECONDS log status=0
    shift 2
    log=$(mktemp)
    echo "=== $build: $lane tests" >&2
    (cd "$root/$build" && ctest --output-on-failure -j2 "$@") | tee "$log" || status=$?
    awk -v build="$build" '/^Label Time Summary:/ { on = 1; next }
        on && NF == 0 { on = 0 }
        on { tests = $5; sub(/\(/, "", tests); printf "%-11s %-10s %9.1f %6s\n", build, $1, $3, tests }' \
        "$log" >>"$timings"
    printf "%-11s %-10s %9s %6s   (%s lane: %d s wall)\n" "$build" "-" "" "" "$lane" $((SECONDS - started)) >>"$timings"
    rm -f "$log"
    if ((status != 0)); then
        print_timings
        echo "=== $build: the $lane tests failed" >&2
        exit 1
    fi
}

print_timings() {
    echo "=== time per label (seconds the label's tests ran, added up over both cores)" >&2
    printf "%-11s %-10s %9s %6s\n" build label seconds tests >&2
    cat "$timings" >&2
}

run_suite() {
    local build=$1 started=$SECONDS
    shift
    local skips=()
    [[ $build == build-asan ]] && skips=("${sanitizer_skips[@]}")
    echo "=== $build: configure and build" >&2
    cmake -S "$root" -B "$root/$build" -DBUILD_TESTING=ON "$@" >/dev/null
    cmake --build "$root/$build" -j"$jobs"
    printf "%-11s %-10s %9s %6s   (configure and build: %d s wall)\n" "$build" "-" "" "" $((SECONDS - started)) \
        >>"$timings"
    local slow=()
    for label in "${slow_labels[@]}"; do
        [[ " ${skips[*]} " == *" $label "* ]] || slow+=("$label")
    done
    run_lane "$build" quick --stop-on-failure -LE "$(label_regex "${slow_labels[@]}")"
    run_lane "$build" slow -L "$(label_regex "${slow[@]}")"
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
printf "%-11s %-10s %9s %6s   (web build and browser test: %d s wall)\n" build-web - "" "" \
    $((SECONDS - web_started)) >>"$timings"
(export SDL_VIDEODRIVER=dummy
    run_suite build-asan -DZAVIK_SANITIZE=ON -DZAVIK_BENCH=OFF -DZAVIK_PREBUILT_DATA="$root/build/data")
print_timings
rm -f "$timings"
echo "=== all tests passed" >&2
