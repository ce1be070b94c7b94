#!/usr/bin/env bash
# The display scaling changed between two runs: the stored position (saved at
# another pixels per inch) is not used, the window opens on screen, and the
# samples keep their point sizes.
source "$(dirname "$0")/lib.sh"

on_screen() { # NormPos inside the 1024x768 screen
    local left top right bottom
    IFS=, read -r left top right bottom <<<"$(ini_value TfrmMain NormPos)"
    ((left >= 0 && top >= 0 && right <= 1024 && bottom <= 768)) ||
        fail "window at $left,$top,$right,$bottom is not on the screen"
}

start_x 1024x768
export QT_SCALE_FACTOR=1
start_app
click_at 195 131                # Size2
press ctrl+a
type_text "36"
press Tab
before=$(xdotool getwindowgeometry "$WINDOW" | grep Position)
wmctrl -r Quillmere -e 0,500,300,-1,-1
for _ in $(seq 1 100); do
    [[ "$(xdotool getwindowgeometry "$WINDOW" | grep Position)" != "$before" ]] && break
    sleep 0.05
done
[[ "$(xdotool getwindowgeometry "$WINDOW" | grep Position)" != "$before" ]] ||
    fail "the window did not move"
close_app 0
expect_value TfrmMain PixelsPerInch 96
expect_value TfrmMain Text2_FontSize 36
expect_value TfrmMain Text2_FontHeight -48
expect_value TfrmMain Text1_FontHeight -32

export QT_SCALE_FACTOR=1.5
start_app
close_app 0
expect_value TfrmMain PixelsPerInch 144
expect_value TfrmMain 'NormPos(1024x768)' "$(ini_value TfrmMain NormPos)"
expect_value TfrmMain Size2_Value 36
expect_value TfrmMain Text2_FontSize 36
expect_value TfrmMain Text2_FontHeight -72
expect_value TfrmMain Text1_FontSize 24
expect_value TfrmMain Text1_FontHeight -48
expect_value TfrmMain Background1_FontSize 8
on_screen
scaled=$(ini_value TfrmMain NormPos)

# At the same scaling again, the position is restored as it was.
start_app
close_app 0
expect_value TfrmMain NormPos "$scaled"
expect_value TfrmMain Text2_FontSize 36
echo "PASS"
