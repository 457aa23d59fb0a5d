#!/usr/bin/env bash
# Runs tests again and again while every core is kept busy, to find tests
# that fail only now and then on a loaded machine:
#
#   scripts/soak.sh [RUNS] [LABEL...]
#
# RUNS (default 20) runs of each chosen CTest label of build/, and "web" for
# the browser test of the web page. Without labels: every label that drives a
# window, a browser or the clock (sdl e2e web). At the end (or when stopped
# with Ctrl+C) a table gives each test's failures out of its runs and the
# load average; the exit status is 1 when any test failed. The logs of failed runs stay in the directory it names.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=deps.sh
source "$root/scripts/deps.sh"
need_packages "${TEST_PACKAGES[@]}"

runs=${1:-20}
[[ "$runs" =~ ^[0-9]+$ ]] || { echo "usage: $0 [RUNS] [LABEL...]" >&2; exit 2; }
shift || true
labels=("$@")
((${#labels[@]} > 0)) || labels=(sdl e2e web)

jobs=$(jobs_for_build)
cmake -S "$root" -B "$root/build" -DBUILD_TESTING=ON >/dev/null
cmake --build "$root/build" -j"$jobs"
for label in "${labels[@]}"; do
    [[ $label == web ]] && "$root/scripts/web.sh" build
done

logs=$(mktemp -d)
results="$logs/results"  # one line per test and run: LABEL TEST passed|failed|skipped
: >"$results"

# Both cores (all of them) busy for the whole soak.
stress-ng --cpu "$jobs" --timeout 0 --quiet &
stress=$!
trap 'kill "$stress" 2>/dev/null || true' EXIT

# One run of a CTest label; each test's outcome goes into the results.
run_label() {  # LABEL RUN
    local log="$logs/$1-$2.log"
    (cd "$root/build" && ctest -L "^$1\$" -j2 --output-on-failure --timeout 600) >"$log" 2>&1 || true
    awk -v label="$1" 'match($0, /Test +#[0-9]+: [^ ]+/) {
            name = substr($0, RSTART, RLENGTH); sub(/Test +#[0-9]+: /, "", name)
            outcome = "failed"
            if ($0 ~ / Passed /) outcome = "passed"
            else if ($0 ~ /Skipped|Not Run/) outcome = "skipped"
            print label, name, outcome
        }' "$log" >>"$results"
    grep -q "100% tests passed" "$log" && rm -f "$log"
    return 0
}

# One run of the browser test; each of its tests and steps counts.
run_web() {  # RUN
    local log="$logs/web-$1.log"
    if [[ ! -d "$root/tests/web/node_modules/puppeteer-core" ]]; then
        (cd "$root/tests/web" && npm ci --no-audit --no-fund) >/dev/null
    fi
    NODE_PATH=/usr/share/nodejs node --test-reporter=tap "$root/tests/web/browser_test.mjs" \
        "$root/build-web/site" "$root/build/data" "$root/build/tools/levels/zavik-levels" >"$log" 2>&1 || true
    awk '/^ *(not ok|ok) [0-9]+ - / {
            outcome = ($0 ~ /^ *not ok/) ? "failed" : "passed"
            if ($0 ~ /# SKIP/) outcome = "skipped"
            name = $0; sub(/^ *(not ok|ok) [0-9]+ - /, "", name); sub(/ *#.*$/, "", name); gsub(/ /, "_", name)
            print "web", name, outcome
        }' "$log" >>"$results"
    grep -q "^not ok" "$log" || rm -f "$log"
    return 0
}

# The table of what ran so far: at the end, or when the soak is stopped.
report() {
    local done_runs=$1
    echo "=== soak: $done_runs runs of ${labels[*]} with $jobs cores under stress-ng, $((SECONDS - started)) s"
    echo "=== load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
    printf "%-8s %-80s %s\n" label test "failed/runs"
    awk '{ key = $1 " " $2; seen[key]++; if ($3 == "failed") failed[key]++; if ($3 == "skipped") skipped[key]++ }
        END { for (k in seen) { split(k, p, " "); note = skipped[k] ? " (skipped " skipped[k] ")" : ""
              printf "%-8s %-80s %d/%d%s\n", p[1], p[2], failed[k], seen[k], note } }' "$results" | sort
}

started=$SECONDS
finished=0
trap 'kill "$stress" 2>/dev/null || true; report "$finished (stopped)"; exit 1' INT TERM
for run in $(seq "$runs"); do
    for label in "${labels[@]}"; do
        if [[ $label == web ]]; then run_web "$run"; else run_label "$label" "$run"; fi
    done
    finished=$run
    echo "=== soak: run $run of $runs done after $((SECONDS - started)) s; load $(cut -d' ' -f1-3 /proc/loadavg)" >&2
done


report "$runs"
if awk '$3 == "failed" { bad = 1 } END { exit !bad }' "$results"; then
    echo "=== soak: failures; logs of the failed runs in $logs" >&2
    exit 1
fi
rm -rf "$logs"
