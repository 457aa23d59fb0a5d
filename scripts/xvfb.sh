# shellcheck shell=bash
# Starts a virtual X display for a script that plays the game in a window.
# Source it, then:
#
#   start_xvfb GEOMETRY LOG
#
# starts Xvfb with a screen of GEOMETRY (e.g. 1024x768x24), its output to LOG,
# on a display number it picks itself, and waits until it accepts clients. On
# success it sets `display` (":N") and `xvfb` (the server's process id) and
# returns 0; else it returns 1 with no server left running. The caller exports
# DISPLAY and ends the server.
#
# The server picks the number and says when it is ready (-displayfd): a
# number chosen here by a free lock file could be taken by another run in the
# meantime, and a connection that succeeds would then reach that run's server,
# which goes when that run ends. A slow start on a loaded machine is waited
# for, up to two minutes.
# shellcheck disable=SC2034  # display and xvfb are for the caller
start_xvfb() {
    local geometry=$1 log=$2 fifo number=""
    display=""
    xvfb=""
    fifo=$(mktemp -u "${TMPDIR:-/tmp}/zavik-xvfb.XXXXXX") && mkfifo "$fifo" || return 1
    # -noreset: by default the server starts over whenever its last client
    # leaves, and a game started in that moment finds no display.
    Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp -noreset 3>"$fifo" >"$log" 2>&1 &
    xvfb=$!
    # The number comes once the server takes clients; the pipe closes empty
    # when it gives up.
    read -r -t 120 number <"$fifo" || true
    rm -f "$fifo"
    if [[ "$number" =~ ^[0-9]+$ ]] && kill -0 "$xvfb" 2>/dev/null; then
        display=":$number"
        return 0
    fi
    kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null || true
    xvfb=""
    return 1
}
