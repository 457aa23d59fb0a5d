#!/usr/bin/env bash
# Measures what showing the game costs: the game's process CPU time (all its
# threads, user + system) over a stretch of wall time, as a share of one core,
# on a virtual X display with no GPU (Mesa's software renderer is what SDL
# gets there) and the default window of 1280 x 960.
#
#   scripts/measure-cpu.sh [ZAVIK] [DATA_DIR] [SECONDS] [REPEATS]
#
# Defaults: build/zavik, build/data, 10 s, 1 run. The way to each screen is
# played into the window as an input script (--script without --headless);
# DRIVE=xdotool clicks with xdotool instead, for a build that cannot play
# scripts in a window; that way is less sure to arrive (check with SHOTS). Each run starts the game
# afresh (own config and highscore file), measures name entry and the title
# screen, then one of: the board of game type 0..4 with its scene, or the
# scene viewer (and, with ONLY, "bonus": the bonus round, "levelend": the
# fireworks after the first level). Prints one line per measurement: the game's share, the X
# server's share over the same time, the load average, and what the game sent
# to the display per second of it (frames, and megapixels of the window),
# which does not depend on how busy the machine is. A figure taken at a load
# average over 1 is marked "LOADED": it is not valid, measure again on a quiet
# machine. ONLY="0 viewer" measures only those; PERF=DIR records a profile of
# the game for each figure (perf record -g) into DIR; INSTRUCTIONS=1 counts
# the game's instructions per second (perf stat).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
zavik=${1:-$root/build/zavik}
data=${2:-$root/build/data}
seconds=${3:-10}
repeats=${4:-1}
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done
work=$(mktemp -d)
ticks=$(getconf CLK_TCK)
game=""
xvfb=""
cleanup() {
    if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; fi
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=xvfb.sh
source "$root/scripts/xvfb.sh"
# Room for 1280 x 960 and a title bar: the game picks that size itself.
start_xvfb 1600x1200x24 "$work/xvfb.log" || { echo "no X server could be started" >&2; exit 1; }
export DISPLAY=$display

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# The game's running totals "ms presents pixels", last line.
sent() { tail -1 "$work/stats" 2>/dev/null || echo "0 0 0"; }
# Share of one core the game and the X server used over the next $seconds.
measure() {  # label
    local t0 c0 x0 t1 c1 x1 s0 s1 load perf=""
    if [ -n "${PERF:-}" ]; then
        mkdir -p "$PERF"
        perf record -g -o "$PERF/${1// /-}.data" -p "$game" -- sleep "$seconds" >/dev/null 2>&1 &
        perf=$!
    fi
    t0=$(date +%s.%N); c0=$(cpu_ticks "$game"); x0=$(cpu_ticks "$xvfb"); s0=$(sent)
    local instructions=""
    if [ -n "${INSTRUCTIONS:-}" ]; then
        # The game's own instructions over the stretch: a figure the load of
        # other programs does not change much.
        instructions=$(perf stat -x, -e instructions:u -p "$game" -- sleep "$seconds" 2>&1 >/dev/null |
            awk -F, '/instructions/ {print $1}')
    else
        sleep "$seconds"
    fi
    t1=$(date +%s.%N); c1=$(cpu_ticks "$game"); x1=$(cpu_ticks "$xvfb"); s1=$(sent)
    [ -n "$perf" ] && wait "$perf" || true
    load=$(cut -d' ' -f1 /proc/loadavg)
    # SHOTS=DIR keeps a picture of each measured screen, to check the way
    # there. Taking it can disturb the game's input under Xvfb (a screen
    # left at once), so it comes after the figure.
    [ -n "${SHOTS:-}" ] && import -window "$window" "$SHOTS/${1// /-}.png"
    awk -v c="$((c1 - c0))" -v x="$((x1 - x0))" -v hz="$ticks" -v t0="$t0" -v t1="$t1" -v l="$1" \
        -v load="$load" -v s0="$s0" -v s1="$s1" -v ins="$instructions" 'BEGIN {
            split(s0, a, " "); split(s1, b, " "); ms = b[1] - a[1]
            fps = ms > 0 ? 1000 * (b[2] - a[2]) / ms : 0
            mpx = ms > 0 ? (b[3] - a[3]) / ms / 1000 : 0
            printf "%-22s game %5.1f %%  X server %5.1f %%  load %s  sent %5.1f frames/s %6.2f Mpixel/s%s%s\n",
                l, 100 * c / hz / (t1 - t0), 100 * x / hz / (t1 - t0), load, fps, mpx,
                (ins != "" ? sprintf("  %.1f M instructions/s", ins / (t1 - t0) / 1e6) : ""),
                (load + 0 > 1 ? "  LOADED: not valid" : "") }'
}

# Waits until the game sits waiting for a click (under 5 % for a second),
# so the way through the pictures does not hang on a guessed time.
wait_idle() {
    local c0 c1
    for _ in $(seq 90); do
        c0=$(cpu_ticks "$game"); sleep 1; c1=$(cpu_ticks "$game")
        [ $((c1 - c0)) -lt $((ticks / 20)) ] && return 0
    done
    echo "the game did not come to rest" >&2
}

window=""
# Game pixel x y to a position in the window (4:3: 1.2 times as tall).
click() {
    local geometry w h
    geometry=$(xdotool getwindowgeometry --shell "$window")
    w=$(sed -n 's/^WIDTH=//p' <<<"$geometry"); h=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
    xdotool mousemove --window "$window" $(($1 * w / 320 + w / 640)) $(($2 * h / 200 + h / 400))
    sleep 0.1
    xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.3
}

# The same way as a script in the window: the waits are on the game's clock,
# and the measurements fall inside them.
run_scripted() {  # what
    rm -rf "$work/home" "$work/stats"; mkdir -p "$work/home"
    local xs=(17 33 49 65 80) choose
    case $1 in
        viewer) choose="click 245 168" ;;
        bonus) choose=$'click 160 100 right\nwait 4000 ms\nclick 160 100\nwait 4000 ms\nclick 160 100' ;;
        # Level 1 of the meadow solved by its four moves: the level end's fireworks.
        levelend) choose=$'click 17 125\nclick 77 168\nwait 3000 ms\nclick 116 97\nwait 40 frames\nclick 116 79\nwait 40 frames\nclick 20 97\nwait 40 frames\nclick 20 79' ;;
        4) choose=$'click 80 125\nclick 77 168\nwait 5000 ms\nclick 160 100' ;;
        *) choose="click ${xs[$1]} 125"$'\n'"click 77 168" ;;
    esac
    cat >"$work/way.txt" <<SCRIPT
wait 20000 ms
click 20 20
wait $((seconds * 1000 + 6000)) ms
type CPU
enter
wait $((seconds * 1000 + 8000)) ms
$choose
wait 600000 ms
SCRIPT
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
        XDG_PICTURES_DIR="$work/home/pictures" \
        ZAVIK_STATS="$work/stats" "$zavik" --data "$data" --script "$work/way.txt" >"$work/stdout" 2>"$work/stderr" &
    game=$!
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --name Zavik 2>/dev/null | head -1) || true
        [ -n "$window" ] && break
        kill -0 "$game" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "the window did not appear" >&2; cat "$work/stderr" >&2; exit 1; }
    sleep 23; measure "name entry"
    sleep 7; measure "title screen"
    sleep 15
    case $1 in
        viewer) measure "scene viewer" ;;
        bonus) measure "bonus round" ;;
        levelend) measure "level end" ;;
        *) measure "board, game type $1" ;;
    esac
    kill "$game"; wait "$game" 2>/dev/null || true
    game=""
}

run() {  # what: 0..4 a game type, viewer the scene viewer
    [ "${DRIVE:-script}" = script ] && { run_scripted "$1"; return; }
    rm -rf "$work/home"; mkdir -p "$work/home"
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
        XDG_PICTURES_DIR="$work/home/pictures" \
        "$zavik" --data "$data" >"$work/stdout" 2>"$work/stderr" &
    game=$!
    sleep 5
    wait_idle
    # A GL renderer may have made the window anew: the newest one counts.
    window=$(xdotool search --name Zavik 2>/dev/null | tail -1) || true
    [ -n "$window" ] || { echo "the window did not appear" >&2; cat "$work/stderr" >&2; exit 1; }  # logo and title pictures, up to the first wait for a click
    click 20 20
    sleep 2
    measure "name entry"
    xdotool type --delay 100 CPU; xdotool key Return
    sleep 2
    wait_idle
    measure "title screen"
    local xs=(17 33 49 65 80)
    case $1 in
        viewer) click 245 168 ;;
        *) click "${xs[$1]}" 125; click 77 168 ;;
    esac
    sleep 4
    case $1 in
        viewer) measure "scene viewer" ;;
        *)
            [ "$1" = 4 ] && { wait_idle; click 160 100; sleep 4; }  # the one-time picture of type 4
            measure "board, game type $1"
            ;;
    esac
    kill "$game"; wait "$game" 2>/dev/null || true
    game=""
}

echo "$zavik at 1280 x 960 on Xvfb, ${seconds} s per figure; $(cat /proc/loadavg | cut -d' ' -f1-3) load before"
for _ in $(seq "$repeats"); do
    for what in ${ONLY:-0 1 2 3 4 viewer}; do run "$what"; done
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
