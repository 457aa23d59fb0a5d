#!/usr/bin/env bash
# Fuzzes every input the game takes from outside, SECONDS (default 60) per
# harness, with libFuzzer under the address and undefined-behaviour
# sanitizers:
#   scripts/fuzz.sh [SECONDS] [HARNESS...]
# Builds with clang in build-fuzz/ (the data set in build/), seeds each corpus from the generated data
# set and the stored corpus in fuzz/corpus/, and keeps the grown corpora in
# build-fuzz/corpus/ for the next run. Findings land in build-fuzz/findings/;
# the script fails if there is any. A summary line per harness gives the
# runs executed and the coverage (edges and features) reached.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=deps.sh
source "$root/scripts/deps.sh"
need_packages "${FUZZ_PACKAGES[@]}"

seconds=${1:-60}
[[ $# -gt 0 ]] && shift
harnesses=("$@")
[[ ${#harnesses[@]} -eq 0 ]] && harnesses=(picture raw_picture scene level font highscore script game)

# The data set comes from the ordinary build: its tool runs fast there.
echo "=== build: the generated data set" >&2
[[ -f "$root/build/CMakeCache.txt" ]] || cmake -S "$root" -B "$root/build" >/dev/null
cmake --build "$root/build" -j"$(jobs_for_build)" --target zavik_data
data=$root/build/data
export ZAVIK_FUZZ_DATA=$data

build=$root/build-fuzz
echo "=== build-fuzz: configure and build (clang, libFuzzer)" >&2
cmake -S "$root" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DZAVIK_FUZZ=ON -DZAVIK_WITH_SDL=OFF -DZAVIK_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
for h in "${harnesses[@]}"; do targets+=("fuzz_$h"); done
cmake --build "$build" -j"$(jobs_for_build)" --target "${targets[@]}"

seeds=$build/seeds
rm -rf "$seeds"
mkdir -p "$seeds" "$build/corpus" "$build/findings"

# Seeds from the generated data set, in each harness's input format.
seed_inputs() {
    local h=$1 dir=$seeds/$1 f i
    mkdir -p "$dir"
    case $h in
        picture) cp "$data"/*.QPC "$dir"/ ;;
        raw_picture) cp "$data"/ZAV0C.PIC "$dir"/ ;;
        scene) cp "$data"/*.ROM "$dir"/ ;;
        font) cp "$data"/C_Z66.FNT "$dir"/ ;;
        highscore) { printf '\x00\x01\x86\xa0'; cat "$data"/ZAVIKHI.DAT; } >"$dir/factory" ;;
        level)
            # game type, file length, the file, then clicks on cells and buttons
            i=0
            for f in "$data"/ZAV1.LEV "$data"/ZAV30.LEV "$data"/ZAV60.LEV "$data"/ZAV100.LEV; do
                { printf "\\x0$((i % 5))\\x44"; cat "$f"; printf '\x00\x08\x10\x18\x20\x31\x3d\x40\x30\x01'; } \
                    >"$dir/$(basename "$f")"
                i=$((i + 1))
            done ;;
        script) ;;  # the stored corpus holds the scripts
        game)
            # kind, file choice, entry (0 from the start, 1 from the title),
            # file length (2 bytes, little-endian), the file, the script
            local start='wait 20000 ms\nclick 20 20\ntype CI\nenter\nwait 10000 ms\nclick 150 168\nwait 6000 ms\nclick 208 192\nwait 3000 ms\nclick 20 20\nwait 3000 ms\nclick 300 168\nwait 5000 ms\n'
            local board='wait 3000 ms\nclick 70 168\nwait 8000 ms\nclick 10 10\nwait 500 ms\nclick 40 40\nwait 2000 ms\nclick 219 170\nwait 8000 ms\nclick 20 20\nwait 3000 ms\nclick 300 168\nwait 3000 ms\n'
            game_seed() {  # NAME KIND CHOICE ENTRY FILE SCRIPT
                local n b
                n=$(stat -c %s "$5")
                {
                    for b in "$2" "$3" "$4" $((n % 256)) $((n / 256)); do
                        printf "\\$(printf '%03o' "$b")"
                    done
                    cat "$5"
                    printf '%b' "$6"
                } >"$dir/$1"
            }
            game_seed title-picture 0 1 1 "$data/ZAV0A.QPC" "$board"
            game_seed scene 1 0 1 "$data/ZAV1.ROM" "$board"
            game_seed level 2 0 1 "$data/ZAV1.LEV" "$board"
            game_seed font 3 0 0 "$data/C_Z66.FNT" "$start"
            game_seed scores 4 0 1 "$data/ZAVIKHI.DAT" "$board" ;;
    esac
}

max_len() {
    case $1 in
        picture) echo 70000 ;; raw_picture) echo 66000 ;; scene) echo 1400 ;; level) echo 400 ;;
        font) echo 2200 ;; highscore) echo 320 ;; script) echo 2048 ;; game) echo 66000 ;;
    esac
}

summary=()
status=0
for h in "${harnesses[@]}"; do
    seed_inputs "$h"
    corpus=$build/corpus/$h
    mkdir -p "$corpus"
    log=$build/fuzz-$h.log
    echo "=== fuzz_$h: $seconds s" >&2
    inputs=("$corpus" "$seeds/$h")
    [[ -d "$root/fuzz/corpus/$h" ]] && inputs+=("$root/fuzz/corpus/$h")
    set +e
    (cd "$build" && "$build/fuzz/fuzz_$h" "${inputs[@]}" \
        -max_total_time="$seconds" -max_len="$(max_len "$h")" -timeout=20 -rss_limit_mb=2560 \
        -print_final_stats=1 -artifact_prefix="$build/findings/$h-" >"$log" 2>&1)
    rc=$?
    set -e
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    cov=$(grep -Eo 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1)
    corpus_size=$(grep -Eo 'corp: [0-9]+/[0-9]+[a-zA-Z]*' "$log" | tail -1)
    line="fuzz_$h: ${runs:-?} runs, ${cov:-cov: ?}, ${corpus_size:-corp: ?}, exit $rc"
    echo "$line" >&2
    summary+=("$line")
    if [[ $rc -ne 0 ]]; then
        status=1
        tail -40 "$log" >&2
    fi
done
echo "=== summary ($seconds s per harness)" >&2
printf '%s\n' "${summary[@]}" >&2
exit $status
