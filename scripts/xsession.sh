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
# XSESSION_PIDS holds Xvfb's pid, then openbox's. Every wait here is bounded,
# and a server or window manager that dies is noticed at once.
XSESSION_PIDS=()
XSESSION_DIR=""

xsession_start() {
    # A loaded machine now and then loses a server or the window manager at
    # start; a fresh pair on another display comes up, so try three times.
    local attempt
    for attempt in 1 2 3; do
        xsession_try "${1:-1024x768}" && return 0
        xsession_stop
        echo "X session attempt $attempt failed" >&2
    done
    return 1
}

xsession_try() {
    local size=$1 display
    XSESSION_DIR=$(mktemp -d)
    : >"$XSESSION_DIR/ready"
    # Xvfb picks a free display itself and writes its number, once it
    # accepts clients, to the ready file. Without -noreset, the server resets
    # when its last client leaves, and drops the clients connecting meanwhile:
    # openbox, started while the first wmctrl asks and goes.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset -br \
        3>"$XSESSION_DIR/ready" >/dev/null 2>"$XSESSION_DIR/Xvfb.log" &
    XSESSION_PIDS+=($!)
    display=$(xsession_display) || return 1
    export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
    openbox >"$XSESSION_DIR/openbox.log" 2>&1 &
    XSESSION_PIDS+=($!)
    xsession_wait_for_wm
}

# Prints the display number once Xvfb has written it; fails as soon as Xvfb
# ends, and after 20 s.
xsession_display() {
    local display _
    for _ in $(seq 1000); do
        if IFS= read -r display <"$XSESSION_DIR/ready"; then
            echo "$display"
            return 0
        fi
        xsession_alive Xvfb "${XSESSION_PIDS[0]}" || return 1
        sleep 0.02
    done
    echo "Xvfb did not start in 20 s" >&2
    return 1
}

# Waits until openbox manages the screen; fails as soon as it or Xvfb ends,
# and after 20 s.
xsession_wait_for_wm() {
    local _
    for _ in $(seq 400); do
        timeout 5 wmctrl -m >/dev/null 2>&1 && return 0
        xsession_alive Xvfb "${XSESSION_PIDS[0]}" || return 1
        xsession_alive openbox "${XSESSION_PIDS[1]}" || return 1
        sleep 0.05
    done
    echo "openbox did not start on $DISPLAY in 20 s" >&2
    return 1
}

# Whether the process still runs; if not, says so with the end of its log.
xsession_alive() {
    local name=$1 pid=$2
    kill -0 "$pid" 2>/dev/null && return 0
    echo "$name ended at start${DISPLAY:+ on $DISPLAY}: $(tail -n 3 "$XSESSION_DIR/$name.log" 2>/dev/null)" >&2
    return 1
}

xsession_stop() {
    # openbox first: it aborts when the server goes from under it.
    local i
    for ((i = ${#XSESSION_PIDS[@]} - 1; i >= 0; i--)); do
        xsession_end "${XSESSION_PIDS[i]}"
    done
    XSESSION_PIDS=()
    [[ -z $XSESSION_DIR ]] || rm -rf "$XSESSION_DIR"
    XSESSION_DIR=""
}

# Ends the process with SIGTERM, or SIGKILL when it has not ended in 5 s.
xsession_end() {
    local pid=$1 _
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

start_xsession() {
    tmp=$(mktemp -d)
    pids=()
    trap 'kill "${pids[@]}" 2>/dev/null || true; xsession_stop; rm -rf "$tmp"' EXIT
    # A runtime folder of the session's own: the program's single-instance socket and Qt's
    # files stay apart from those of a desktop session the script may run in.
    export XDG_RUNTIME_DIR="$tmp/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    xsession_start "$1" || exit 1
}
