#!/usr/bin/env bash
# Started maximised and closed at once, twenty times over: the stored normal
# rectangle is the outer frame every time, so it comes back byte for byte.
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
echo "PASS"
