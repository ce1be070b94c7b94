#!/usr/bin/env bash
# A window manager that answers late: openbox stopped for a second while the
# program starts (before it asks for the frame, or right after the map), then
# continued. Started normal or maximised (the argument) and closed, twenty
# times: the stored normal rectangle comes back byte for byte.
source "$(dirname "$0")/lib.sh"

state=${1:-normal}
case $state in
normal) showcmd=1 ;;
maximised) showcmd=3 ;;
*) fail "unknown state $state" ;;
esac
stored=100,100,591,551

start_x 1280x1024
wm=${XSESSION_PIDS[-1]}
[[ $(ps -o comm= -p "$wm") == openbox ]] || fail "no openbox to stop"
trap 'kill -CONT "$wm" 2>/dev/null || true; e2e_cleanup' EXIT
printf '[TfrmMain]\r\nShowCmd=%s\r\nNormPos=%s\r\n' "$showcmd" "$stored" >"$(settings_file)"

# Polls until the command succeeds, 10 s at most.
wait_until() {
    local _
    for _ in $(seq 1 200); do
        "$@" && return 0
        sleep 0.05
    done
    fail "timed out waiting for: $*"
}
frame_of() { # prints "x y width height" of the window's outer frame
    local left right top bottom x y w h
    read -r left right top bottom < <(xprop -id "$WINDOW" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    eval "$(xwininfo -id "$WINDOW" | awk '/Absolute upper-left X/ {print "x=" $NF} /Absolute upper-left Y/ {print "y=" $NF} /Width:/ {print "w=" $NF} /Height:/ {print "h=" $NF}')"
    echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}
on_stored_frame() { [[ $(frame_of) == "100 100 491 451" ]]; }
app_window() { xdotool search --name '^Quillmere$' >/dev/null 2>&1; }
app_mapped() { xdotool search --onlyvisible --name '^Quillmere$' >/dev/null 2>&1; }
in_state() {
    local wmstate
    wmstate=$(xprop -id "$WINDOW" _NET_WM_STATE 2>/dev/null)
    if [[ $state == maximised ]]; then [[ $wmstate == *MAXIMIZED_HORZ* ]]; else [[ $wmstate != *MAXIMIZED* ]]; fi
}

for cycle in $(seq 1 20); do
    if ((cycle % 2 == 0)); then
        # Stopped before the program asks for the frame and maps its window.
        kill -STOP "$wm"
        "$QUILLMERE" >"$E2E_TMP/app.log" 2>&1 &
        APP_PID=$!
        E2E_PIDS+=("$APP_PID")
        wait_until app_window
    else
        # Stopped as soon as the window is mapped, before what follows.
        "$QUILLMERE" >"$E2E_TMP/app.log" 2>&1 &
        APP_PID=$!
        E2E_PIDS+=("$APP_PID")
        wait_until app_mapped
        kill -STOP "$wm"
    fi
    sleep 1
    kill -CONT "$wm"
    wait_until app_mapped
    WINDOW=$(xdotool search --onlyvisible --name '^Quillmere$' | head -n1)
    wait_until in_state
    [[ $state == normal ]] && wait_until on_stored_frame
    if ((cycle == 20)) && [[ $state == maximised ]]; then
        # Made normal at last: the stored frame.
        wmctrl -r Quillmere -b remove,maximized_vert,maximized_horz
        wait_until on_stored_frame
        showcmd=1
    fi
    close_app 0
    [[ $(ini_value TfrmMain NormPos) == "$stored" ]] ||
        fail "$state cycle $cycle: NormPos is '$(ini_value TfrmMain NormPos)'"
    expect_value TfrmMain 'NormPos(1280x1024)' "$stored"
    expect_value TfrmMain ShowCmd "$showcmd"
done
echo "PASS"
