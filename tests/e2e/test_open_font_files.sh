#!/usr/bin/env bash
# Font files on the command line: two builds of one family show in panes 1
# and 2 under names of their own, a file that is not there gets one error
# box and the rest still open. At the next start without the files, the
# choosers show no face and the samples keep their stored fonts.
source "$(dirname "$0")/lib.sh"
fonts=$(cd "$(dirname "$0")/../fonts/data" && pwd)

windows_named_quillmere() {
    xdotool search --onlyvisible --name '^Quillmere$' 2>/dev/null | wc -l
}

start_x 1024x768
# Started by hand: the error box keeps the window from becoming active.
"$QUILLMERE" "$fonts/fixture-v1.ttf" "$E2E_TMP/missing.ttf" "$fonts/fixture-v2.ttf" \
    >"$E2E_TMP/app.log" 2>&1 &
APP_PID=$!
E2E_PIDS+=($APP_PID)
# The window and, over it, one error box for the missing file.
for _ in $(seq 1 200); do
    [[ $(windows_named_quillmere) == 2 ]] && break
    kill -0 "$APP_PID" 2>/dev/null || fail "the program exited: $(cat "$E2E_TMP/app.log")"
    sleep 0.05
done
[[ $(windows_named_quillmere) == 2 ]] || fail "no error box for the missing file"
press Return
for _ in $(seq 1 100); do
    [[ $(windows_named_quillmere) == 1 ]] && break
    sleep 0.05
done
[[ $(windows_named_quillmere) == 1 ]] || fail "the error box did not close, or a second one came"
WINDOW=$(xdotool search --onlyvisible --name '^Quillmere$' | head -n1)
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
