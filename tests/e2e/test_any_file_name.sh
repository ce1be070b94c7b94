#!/usr/bin/env bash
# Font files whose names are not valid UTF-8 open by their bytes: one named
# on the command line shows in pane 2, one dropped as a file: URL with %FF in
# it shows in pane 3, each listed with U+FFFD for the byte in its name.
source "$(dirname "$0")/lib.sh"
fonts=$(cd "$(dirname "$0")/../fonts/data" && pwd)

start_x 1024x768
cp "$fonts/fixture-v2.ttf" "$E2E_TMP/bad"$'\xff'"utf8.ttf"
cp "$fonts/fixture-v2.ttf" "$E2E_TMP/drop"$'\xff'".ttf"
start_app "$fonts/fixture-v1.ttf" "$E2E_TMP/bad"$'\xff'"utf8.ttf"

"$QUILLMERE_DRAG_SOURCE" "file://$E2E_TMP/drop%FF.ttf" >"$E2E_TMP/drag.out" 2>"$E2E_TMP/drag.log" &
drag_pid=$!
E2E_PIDS+=($drag_pid)
source_window=$(wait_window '^drag source$')
xdotool mousemove --window "$source_window" 75 50 mousedown 1
# Pane 3's sample starts at y 301 of the client area; move there in steps.
for step in 1 2 3 4 5 6; do
    xdotool mousemove --window "$WINDOW" $((100 + step * 20)) $((300 + step * 10))
    sleep 0.05
done
xdotool mouseup 1
for _ in $(seq 1 100); do
    [[ -s $E2E_TMP/drag.out ]] && break
    sleep 0.05
done
[[ $(cat "$E2E_TMP/drag.out") == copy ]] || fail "the drop answered '$(cat "$E2E_TMP/drag.out")'"
close_app 0

main=TfrmMain
expect_value $main fontlist1_FontName "Fixture Sans"
expect_value $main fontlist2_FontName "Fixture Sans (bad"$'\xef\xbf\xbd'"utf8.ttf)"
expect_value $main fontlist3_FontName "Fixture Sans (drop"$'\xef\xbf\xbd'".ttf)"
echo "PASS"
