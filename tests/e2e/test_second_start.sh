#!/usr/bin/env bash
# A second start with the same settings file opens no window of its own: it
# brings the running window to the front, hands over its font files (they
# open in pane 1, a relative name taken from the second start's folder) and
# ends with 0. The running window keeps and saves its own work.
source "$(dirname "$0")/lib.sh"
fonts=$(cd "$(dirname "$0")/../fonts/data" && pwd)

windows_named_quillmere() {
    xdotool search --onlyvisible --name '^Quillmere' 2>/dev/null | wc -l
}

# Starts the program again from the given folder and waits for it to end.
start_second() {
    local folder=$1
    shift
    (cd "$folder" && exec "$QUILLMERE" "$@") >"$E2E_TMP/second.log" 2>&1 &
    local pid=$! _
    E2E_PIDS+=($pid)
    for _ in $(seq 1 200); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$pid" 2>/dev/null && fail "the second start did not end ($(windows_named_quillmere) windows)"
    local rc=0
    wait "$pid" || rc=$?
    [[ $rc == 0 ]] || fail "the second start ended with $rc: $(cat "$E2E_TMP/second.log")"
    [[ $(windows_named_quillmere) == 1 ]] || fail "a second window is open"
}

on_top() {
    local stacking
    stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/.*, //')
    [[ $((stacking)) == "$WINDOW" ]]
}

start_x 1024x768
start_app
click_at 200 60
type_text "first"
wait_for_typed_text

# Without files the second start only hands over.
start_second "$E2E_TMP"
click_at 200 60
type_text " window"
wait_for_typed_text

# Another window in front of this one, active.
"$QUILLMERE_DRAG_SOURCE" /etc/hostname >/dev/null 2>&1 &
E2E_PIDS+=($!)
other=$(wait_window '^drag source$')
xdotool windowsize "$other" 1000 740 windowmove "$other" 0 0
xdotool windowactivate --sync "$other" >/dev/null 2>&1 || true
on_top && fail "the other window is not in front"

start_second "$fonts" fixture-v1.ttf
for _ in $(seq 1 100); do
    [[ $(xdotool getactivewindow 2>/dev/null) == "$WINDOW" ]] && on_top && break
    sleep 0.05
done
[[ $(xdotool getactivewindow 2>/dev/null) == "$WINDOW" ]] || fail "the window did not become active"
on_top || fail "the window did not come to the front"
close_app 0

main=TfrmMain
expect_value $main.Text1_Lines Item0 "first window"
expect_value $main fontlist1_FontName "Fixture Sans"
expect_value $main Text1_FontName "Fixture Sans"
expect_value $main fontlist2_FontName ""
echo "PASS"
