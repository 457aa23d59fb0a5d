#!/bin/bash
# Starts zavik three times under a window manager (openbox) on a virtual X
# display, each run ended as a player closes it, and prints where the window
# showed up each time. A window manager puts a new window's frame where the
# window asks to be, so a remembered place that is the inside's would let
# the window walk down by a title bar at every start.
#
#   window_place_under_wm.sh ZAVIK DATA_DIR WORK_DIR
#
# Exit status 0: the window came back where it was; 77: no X server or no
# openbox (skip); anything else: it moved, or a step failed (on stderr).
set -u
zavik=$1 data=$2 work=$3
mkdir -p "$work"
export XDG_CONFIG_HOME="$work/config" XDG_PICTURES_DIR="$work/pictures"
for tool in Xvfb xdotool xprop openbox; do
    command -v "$tool" >/dev/null || { echo "no $tool" >&2; exit 77; }
done

# shellcheck source=../../scripts/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
start_xvfb 111 119 1024x768x24 "$work/xvfb.log" || { echo "no X server could be started" >&2; exit 77; }
export DISPLAY=$display
game=""
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null
    kill "$xvfb" 2>/dev/null
}
trap cleanup EXIT

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
# The window manager is there once it has named itself on the root window.
end=$((SECONDS + 30))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    ((SECONDS < end)) && kill -0 $wm 2>/dev/null || { echo "openbox did not start" >&2; cat "$work/openbox.log" >&2; exit 1; }
    sleep 0.1
done

# One run: the window's inside as X reports it once the window manager has
# mapped it ("X Y"), then the run closed as the window's close button does
# (SDL takes a TERM signal for that), so the game keeps its place.
run_once() {  # n
    "$zavik" --data "$data" --scores "$work/ZAVIKHI.DAT" --windowed >"$work/stdout$1" 2>"$work/stderr$1" &
    game=$!
    local window="" end=$((SECONDS + 120))
    while [ -z "$window" ]; do
        window=$(xdotool search --onlyvisible --name Zavik 2>/dev/null | head -1)
        [ -n "$window" ] && break
        ((SECONDS < end)) && kill -0 "$game" 2>/dev/null ||
            { echo "run $1: the window did not appear" >&2; cat "$work/stderr$1" >&2; return 1; }
        sleep 0.1
    done
    # Managed: the window manager has put its frame around it.
    end=$((SECONDS + 30))
    until xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q "="; do
        ((SECONDS < end)) || { echo "run $1: openbox did not frame the window" >&2; return 1; }
        sleep 0.1
    done
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$window")"
    echo "$X $Y" >"$work/place$1"
    kill -TERM "$game"
    wait "$game"
    local status=$?
    game=""
    [ $status -eq 0 ] || { echo "run $1: exit status $status" >&2; cat "$work/stderr$1" >&2; return 1; }
}

for n in 1 2 3; do run_once $n || exit 1; done
echo "window inside at: $(cat "$work/place1") / $(cat "$work/place2") / $(cat "$work/place3")" >&2
if ! cmp -s "$work/place1" "$work/place2" || ! cmp -s "$work/place1" "$work/place3"; then
    { echo "the window moved between runs"; cat "$XDG_CONFIG_HOME/zavik/zavik.ini"; } >&2
    exit 1
fi
exit 0
