# shellcheck shell=bash
# Starts a virtual X display for a script that plays the game in a window.
# Source it, then:
#
#   start_xvfb FIRST LAST GEOMETRY LOG
#
# tries displays :FIRST to :LAST (one that another run holds is skipped),
# starts Xvfb with a screen of GEOMETRY (e.g. 1024x768x24), its output to LOG,
# and waits until it answers. On success it sets `display` (":N") and `xvfb`
# (the server's process id) and returns 0; else it returns 1 with no server
# left running. The caller exports DISPLAY and ends the server.
# shellcheck disable=SC2034  # display and xvfb are for the caller
start_xvfb() {
    local first=$1 last=$2 geometry=$3 log=$4 n
    display=""
    xvfb=""
    for n in $(seq "$first" "$last"); do
        [ -e "/tmp/.X$n-lock" ] && continue
        # -noreset: by default the server starts over whenever its last client
        # leaves, and a game started in that moment finds no display.
        Xvfb ":$n" -screen 0 "$geometry" -nolisten tcp -noreset >"$log" 2>&1 &
        xvfb=$!
        for _ in $(seq 50); do
            if DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1; then display=":$n"; return 0; fi
            kill -0 "$xvfb" 2>/dev/null || break
            sleep 0.1
        done
        kill "$xvfb" 2>/dev/null || true
    done
    xvfb=""
    return 1
}
