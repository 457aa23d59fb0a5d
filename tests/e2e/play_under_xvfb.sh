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
start_xvfb 1024x768x24 "$work/xvfb.log" || { echo "no X server could be started" >&2; exit 77; }
export DISPLAY=$display
cleanup() { kill $game 2>/dev/null; kill $xvfb 2>/dev/null; }
trap cleanup EXIT

# Square pixels: on a 1024 x 768 screen the window is 960 x 600, three
# window pixels per game pixel.
"$zavik" --data "$data" --scores "$work/ZAVIKHI.DAT" --square-pixels >"$work/stdout" 2>"$work/stderr" &
game=$!
window=""
for _ in $(seq 600); do
    window=$(xdotool search --name Zavik 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "the window did not appear" >&2; cat "$work/stderr" >&2; exit 1; }

click() {  # game pixel x y
    xdotool mousemove --window "$window" $(($1 * 3 + 1)) $(($2 * 3 + 1))
    # The game reads where the mouse is before it reads the button.
    sleep 0.1
    xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
}
shot() { import -window "$window" "$work/$1.png"; }
# Mean brightness of a rectangle of game pixels on the last screenshot.
brightness() {  # name x y w h
    convert "$work/$1.png" -crop "$(($4 * 3))x$(($5 * 3))+$(($2 * 3))+$(($3 * 3))" -colorspace Gray \
        -format "%[fx:mean]" info:
}

# Whether the window shows a picture of the data set: at most 5 % of the
# pixels of a rectangle of it differ from the window (scaled back to 320 x
# 200) by more than a little. The game draws its numbers, marks and arrow
# over the pictures; the rectangles leave most of them out.
shows() {  # picture x y w h
    local crop="$4x$5+$2+$3" reference="$work/$1-$4x$5+$2+$3.png" differing
    [ -f "$reference" ] || convert "pcx:$data/$1" -crop "$crop" +repage "$reference"
    shot now
    convert "$work/now.png" -sample 320x200\! -crop "$crop" +repage "$work/now-part.png"
    differing=$(compare -metric AE -fuzz 4% "$work/now-part.png" "$reference" null: 2>&1) || true
    [[ "$differing" =~ ^[0-9]+$ ]] && ((differing * 20 <= $4 * $5))
}

# Waits until the window shows the picture; a loaded machine may take far
# longer than a player's one, so up to TIMEOUT seconds. Between two looks it
# runs POKE (a click that must be repeated until it counts), if given.
wait_for() {  # timeout what picture x y w h [poke...]
    local timeout=$1 end=$((SECONDS + $1)) what=$2
    shift 2
    local picture=$1 x=$2 y=$3 w=$4 h=$5
    shift 5
    while ((SECONDS < end)); do
        shows "$picture" "$x" "$y" "$w" "$h" && return 0
        kill -0 $game 2>/dev/null || { echo "the game ended while waiting for $what" >&2; return 1; }
        (($# > 0)) && "$@"
        sleep 0.2
    done
    echo "$what did not appear within $timeout s" >&2
    cp "$work/now.png" "$work/no-$picture.png"
    return 1
}

# The first picture that waits for a click; the click counts once its parts
# have risen completely, so it is repeated until the name entry shows. The
# parts cover the picture's left and lower side as they rise: only its sky at
# the upper right is looked at, which stays from the moment the picture is
# there (a loaded machine may look only after the rise).
wait_for 600 "the picture that waits for a click" ZAV92A.QPC 180 0 140 100 || exit 1
wait_for 300 "the name entry" ZAV90A.QPC 0 0 96 170 click 160 100 || exit 1
# The name entry takes keys once its cursor mark (6 x 8 game pixels at 242,
# 184) cycles through the colours; keys before that would be lost.
mark=""
end=$((SECONDS + 60))
while ((SECONDS < end)); do
    shot entry
    now=$(convert "$work/entry.png" -sample 320x200\! -crop 6x8+242+184 +repage -format "%#" info:)
    [ -n "$mark" ] && [ "$now" != "$mark" ] && break
    mark=$now
    sleep 0.1
done
((SECONDS < end)) || { echo "the name entry's cursor mark did not move" >&2; exit 1; }
xdotool type --delay 80 tester
xdotool key Return
wait_for 300 "the title screen" ZAV0A.QPC 0 0 320 200 || exit 1
# Start, until the board shows (its lower band, under the scene).
wait_for 300 "the board" ZAV2A.QPC 0 152 320 48 click 70 168 || exit 1
shot board
before=$(brightness board 22 2 16 16)
# Game type 1: cell (1, 0). A click in the moment the board loop is not
# looking is lost: clicked again until the cell shows the move (a second
# click on a coloured cell does nothing).
after=$before
end=$((SECONDS + 60))
while ((SECONDS < end)) && [ "$before" = "$after" ]; do
    click 30 20
    for _ in $(seq 10); do
        shot move
        after=$(brightness move 22 2 16 16)
        [ "$before" != "$after" ] && break
        sleep 0.2
    done
done
echo "cell before $before after $after" >&2
[ "$before" != "$after" ] || { echo "the move changed nothing on the board" >&2; exit 1; }
# The end button, until the title screen is back (there it is no field).
wait_for 300 "the title screen after the end button" ZAV0A.QPC 0 0 320 200 click 219 170 || exit 1
# The quit field, until the game has ended.
end=$((SECONDS + 60))
while ((SECONDS < end)) && kill -0 $game 2>/dev/null; do
    click 300 168 2>/dev/null
    for _ in $(seq 25); do
        kill -0 $game 2>/dev/null || break
        sleep 0.2
    done
done
if kill -0 $game 2>/dev/null; then echo "the quit field did not end the game" >&2; exit 1; fi
wait $game
status=$?
[ $status -eq 0 ] || { echo "exit status $status" >&2; exit 1; }
grep -q "DANKE FÜR IHR INTERESSE AN DIESEM KRAVENTIX-GAME" "$work/stdout" ||
    { echo "no farewell line" >&2; exit 1; }
exit 0
