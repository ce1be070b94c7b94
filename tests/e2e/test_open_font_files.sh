#!/usr/bin/env bash
# Font files on the command line: two builds of one family show in panes 1
# and 2 under names of their own, a file that is not there gets one error
# box and the rest still open. At the next start without the files, the
# choosers show no face and the samples keep their stored fonts.
source "$(dirname "$0")/lib.sh"
fonts=$(cd "$(dirname "$0")/../fonts/data" && pwd)

start_x 1024x768
# Started by hand: the error box keeps the window from becoming active.
"$QUILLMERE" "$fonts/fixture-v1.ttf" "$E2E_TMP/missing.ttf" "$fonts/fixture-v2.ttf" \
    >"$E2E_TMP/app.log" 2>&1 &
APP_PID=$!
E2E_PIDS+=($APP_PID)
# The window and, over it, one error box for the missing file.
box=""
for _ in $(seq 1 200); do
    WINDOW=$(main_window) && box=$(error_box) && break
    kill -0 "$APP_PID" 2>/dev/null || fail "the program exited: $(cat "$E2E_TMP/app.log")"
    sleep 0.05
done
[[ -n $box ]] || fail "no error box for the missing file"
activate "$box"
press Return
wait_window_closed "$box"
# The window takes the focus back only once no box is left.
activate "$WINDOW"
! other=$(error_box "$box") || fail "a second error box came: $other"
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
