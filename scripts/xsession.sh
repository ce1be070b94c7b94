# shellcheck shell=bash
# Sourced by everything that runs the real program without a desktop (the
# scripts, the end-to-end and the packaging tests): a private Xvfb on a free
# display with openbox in it.
#   xsession_start [WIDTHxHEIGHT]  starts both (default 1024x768), exports
#                                  DISPLAY; returns 1 with a message on failure
#   xsession_stop                  ends both
# start_xsession WIDTHxHEIGHT is the scripts' short form: it also makes a
# temporary folder $tmp and an array pids, and on exit ends the session and
# every pid in pids and removes $tmp.
XSESSION_PIDS=()

xsession_start() {
    # A loaded machine now and then loses a server at start; a fresh one
    # on another display usually comes up, so try three times.
    local attempt
    for attempt in 1 2 3; do
        xsession_try "${1:-1024x768}" && return 0
        xsession_stop
        echo "X session attempt $attempt failed" >&2
    done
    return 1
}

xsession_try() {
    local size=$1 fd display
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 "${size}x24" -nolisten tcp -br >/dev/null 2>&1 &
    XSESSION_PIDS+=($!)
    if ! read -r -t 20 -u "$fd" display; then
        exec {fd}>&-
        echo "Xvfb did not start" >&2
        return 1
    fi
    exec {fd}>&-
    export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
    openbox >/dev/null 2>&1 &
    XSESSION_PIDS+=($!)
    local _
    for _ in $(seq 400); do
        wmctrl -m >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    echo "openbox did not start on $DISPLAY" >&2
    return 1
}

xsession_stop() {
    ((${#XSESSION_PIDS[@]})) || return 0
    kill "${XSESSION_PIDS[@]}" 2>/dev/null || true
    wait "${XSESSION_PIDS[@]}" 2>/dev/null || true
    XSESSION_PIDS=()
}

start_xsession() {
    tmp=$(mktemp -d)
    pids=()
    trap 'kill "${pids[@]}" 2>/dev/null || true; xsession_stop; rm -rf "$tmp"' EXIT
    xsession_start "$1" || exit 1
}
