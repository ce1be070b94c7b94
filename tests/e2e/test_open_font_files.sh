#!/usr/bin/env bash
# Font files on the command line: two builds of one family show in panes 1
# and 2 under names of their own, a file that is not there and one that is
# no font share one error box over the window, and the rest still open. At
# the next start without the files, the choosers show no face and the
# samples keep their stored fonts.
source "$(dirname "$0")/lib.sh"
fonts=$(cd "$(dirname "$0")/../fonts/data" && pwd)

start_x 1024x768
echo "not a font" >"$E2E_TMP/notes.ttf"
# Started by hand: the error box keeps the window from becoming active.
"$QUILLMERE" "$fonts/fixture-v1.ttf" "$E2E_TMP/missing.ttf" "$fonts/fixture-v2.ttf" \
    "$E2E_TMP/notes.ttf" >"$E2E_TMP/app.log" 2>&1 &
APP_PID=$!
E2E_PIDS+=($APP_PID)
# The window and, over it, one error box for both files.
box=""
for _ in $(seq 1 200); do
    WINDOW=$(main_window) && box=$(error_box) && break
    kill -0 "$APP_PID" 2>/dev/null || fail "the program exited: $(cat "$E2E_TMP/app.log")"
    sleep 0.05
done
[[ -n $box ]] || fail "no error box for the files that did not open"
xprop -id "$box" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$WINDOW")" ||
    fail "the error box does not belong to the window"
eval "$(xdotool getwindowgeometry --shell "$WINDOW" | sed 's/^/window_/')"
eval "$(xdotool getwindowgeometry --shell "$box" | sed 's/^/box_/')"
middle_x=$((box_X + box_WIDTH / 2)) middle_y=$((box_Y + box_HEIGHT / 2))
((middle_x > window_X && middle_x < window_X + window_WIDTH &&
    middle_y > window_Y && middle_y < window_Y + window_HEIGHT)) ||
    fail "the error box stands away from the window"
activate "$box"
press Return
wait_window_closed "$box"
# The window takes the focus back only once no box is left.
activate "$WINDOW"
! other=$(error_box "$box") || fail "a second error box came: $other"
for logged in "Cannot open missing.ttf: " "Not a font file: notes.ttf."; do
    [[ $(grep -c "$logged" "$E2E_TMP/app.log") == 1 ]] || fail "not logged once: $logged"
done
close_app 0

main=TfrmMain
expect_value $main fontlist1_FontName "Fixture Sans"
expect_value $main fontlist2_FontName "Fixture Sans (fixture-v2.ttf)"
expect_value $main fontlist3_FontName ""
expect_value $main Text1_FontName "Fixture Sans"
expect_value $main Text2_FontName "Fixture Sans (fixture-v2.ttf)"

start_app
close_app 0
expect_value $main fontlist1_FontName ""
expect_value $main fontlist2_FontName ""
expect_value $main Text1_FontName "Fixture Sans"
expect_value $main Text2_FontName "Fixture Sans (fixture-v2.ttf)"
echo "PASS"
