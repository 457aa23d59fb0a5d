#!/bin/bash
# Plays zavik as a player would, in a window on a virtual X display: the
# start-up pictures, the name, the title screen, a game started and a move
# made, back to the title by the end button, and the quit field.
#
#   play_under_xvfb.sh ZAVIK DATA_DIR WORK_DIR
#
# Exit status 0: played through; 77: no X server could be started (skip);
# anything else: a step failed (the reason is on stderr).
set -u
zavik=$1 data=$2 work=$3
mkdir -p "$work"
# A window of its own: no size or place remembered from the player's runs.
export XDG_CONFIG_HOME="$work/config" XDG_PICTURES_DIR="$work/pictures"
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "no $tool" >&2; exit 77; }
done

# shellcheck source=../../scripts/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
start_xvfb 91 99 1024x768x24 "$work/xvfb.log" || { echo "no X server could be started" >&2; exit 77; }
export DISPLAY=$display
cleanup() { kill $game 2>/dev/null; kill $xvfb 2>/dev/null; }
trap cleanup EXIT

# Square pixels: on a 1024 x 768 screen the window is 960 x 600, three
# window pixels per game pixel.
"$zavik" --data "$data" --scores "$work/ZAVIKHI.DAT" --square-pixels >"$work/stdout" 2>"$work/stderr" &
game=$!
window=""
for _ in $(seq 100); do
    window=$(xdotool search --name Zavik 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "the window did not appear" >&2; cat "$work/stderr" >&2; exit 1; }

click() {  # game pixel x y
    xdotool mousemove --window "$window" $(($1 * 3 + 1)) $(($2 * 3 + 1))
    sleep 0.1
    xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.3
}
shot() { import -window "$window" "$work/$1.png"; }
# Mean brightness of a rectangle of game pixels on the last screenshot.
brightness() {  # name x y w h
    convert "$work/$1.png" -crop "$(($4 * 3))x$(($5 * 3))+$(($2 * 3))+$(($3 * 3))" -colorspace Gray \
        -format "%[fx:mean]" info:
}

# Takes shots until two in a row agree on a rectangle of game pixels and
# differ there from the screen before (a loaded machine may take longer for a
# transition than any fixed pause), at most about 20 s.
settled_shot() {  # name x y w h brightness-before
    local previous="" now
    for _ in $(seq 40); do
        shot "$1"
        now=$(brightness "$1" "$2" "$3" "$4" "$5")
        [ "$now" = "$previous" ] && [ "$now" != "$6" ] && return 0
        previous=$now
        sleep 0.5
    done
    echo "the screen did not settle for $1" >&2
    return 1
}

sleep 18                  # logo and title pictures, up to the first wait for a click
click 160 100
sleep 6                   # the second rise, then the name
xdotool type --delay 80 tester
xdotool key Return
sleep 6
shot title
click 70 168              # start
settled_shot board 22 2 16 16 "$(brightness title 22 2 16 16)" || exit 1
before=$(brightness board 22 2 16 16)
click 30 20               # game type 1: cell (1, 0)
# The move shows within a frame; on a loaded machine give it up to 10 s.
for _ in $(seq 20); do
    shot move
    after=$(brightness move 22 2 16 16)
    [ "$before" != "$after" ] && break
    sleep 0.5
done
echo "cell before $before after $after" >&2
click 219 170             # the end button
sleep 3
click 300 168             # the quit field
for _ in $(seq 50); do
    kill -0 $game 2>/dev/null || break
    sleep 0.1
done
if kill -0 $game 2>/dev/null; then echo "the quit field did not end the game" >&2; exit 1; fi
wait $game
status=$?
[ $status -eq 0 ] || { echo "exit status $status" >&2; exit 1; }
grep -q "DANKE FÜR IHR INTERESSE AN DIESEM KRAVENTIX-GAME" "$work/stdout" ||
    { echo "no farewell line" >&2; exit 1; }
[ "$before" != "$after" ] || { echo "the move changed nothing on the board" >&2; exit 1; }
exit 0
