#!/usr/bin/env bash
# Started maximised or minimised and closed at once, over and over: the stored
# normal rectangle is the outer frame every time, so it comes back byte for
# byte.
source "$(dirname "$0")/lib.sh"

start_x 1280x1024
printf '[TfrmMain]\r\nShowCmd=3\r\nNormPos=100,100,591,551\r\n' >"$(settings_file)"
for cycle in $(seq 1 20); do
    start_app
    close_app 0
    expect_value TfrmMain ShowCmd 3
    [[ $(ini_value TfrmMain NormPos) == "100,100,591,551" ]] ||
        fail "cycle $cycle: NormPos is '$(ini_value TfrmMain NormPos)'"
    expect_value TfrmMain 'NormPos(1280x1024)' "100,100,591,551"
done

# Un-maximised after all that, the window takes the stored rectangle.
start_app
wmctrl -r Quillmere -b remove,maximized_vert,maximized_horz
for _ in $(seq 1 100); do
    xprop -id "$WINDOW" _NET_WM_STATE | grep -q MAXIMIZED || break
    sleep 0.05
done
close_app 0
expect_value TfrmMain ShowCmd 1
expect_value TfrmMain NormPos "100,100,591,551"

# Started minimised: shown normal, then minimised, and closed that way.
minimised() { # any window of that name, as Qt names more than the main one
    local id
    for id in $(xdotool search --name '^Quillmere$' 2>/dev/null); do
        [[ $(xprop -id "$id" _NET_WM_STATE 2>/dev/null) == *HIDDEN* ]] && return 0
    done
    return 1
}
printf '[TfrmMain]\r\nShowCmd=2\r\nNormPos=100,100,591,551\r\n' >"$(settings_file)"
for cycle in $(seq 1 5); do
    # Not start_app: the window may be minimised before it is seen visible.
    "$QUILLMERE" >"$E2E_TMP/app.log" 2>&1 &
    APP_PID=$!
    E2E_PIDS+=("$APP_PID")
    for _ in $(seq 1 100); do
        minimised && break
        sleep 0.05
    done
    minimised || fail "cycle $cycle: not minimised"
    close_app 0
    expect_value TfrmMain ShowCmd 2
    [[ $(ini_value TfrmMain NormPos) == "100,100,591,551" ]] ||
        fail "minimised cycle $cycle: NormPos is '$(ini_value TfrmMain NormPos)'"
done
echo "PASS"
