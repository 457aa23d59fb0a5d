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

display=""
for n in $(seq 91 99); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do
        if DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1; then display=":$n"; break; fi
        kill -0 $xvfb 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$display" ] && break
    kill $xvfb 2>/dev/null
done
[ -n "$display" ] || { echo "no X server could be started" >&2; exit 77; }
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

sleep 18                  # logo and title pictures, up to the first wait for a click
click 160 100
sleep 6                   # the second rise, then the name
xdotool type --delay 80 tester
xdotool key Return
sleep 6
shot title
click 70 168              # start
sleep 4
shot board
click 30 20               # game type 1: cell (1, 0)
sleep 1
shot move
before=$(brightness board 22 2 16 16)
after=$(brightness move 22 2 16 16)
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
