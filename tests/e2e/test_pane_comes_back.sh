#!/usr/bin/env bash
# Pane 2 set to another face, size 36, bold, a background and a text colour
# and a two-line text; closed and started again, all of it is back: a second
# close writes the same file, and the bold toggle starts released.
source "$(dirname "$0")/lib.sh"

start_x 1024x768
start_app

# Pane 2's toolbar starts at y 118 of the client area.
click_at 80 130                 # fontlist2
type_text "DejaVu Se"           # type-ahead
press Return
click_at 195 131 1              # Size2
press ctrl+a
type_text "36"
press Tab
click_at 245 131                # btnBold2
click_at 200 200                # Text2
type_text "Hello"
press Return
type_text "  World  "

pick_colour() { # swatch x, colour
    click_at "$1" 133
    local dialog
    dialog=$(wait_window '^Select Colo')
    activate "$dialog"
    # The colour dialog's HTML field takes a colour by name.
    press alt+h
    press ctrl+a
    type_text "$2"
    press Return
    wait_window_closed "$dialog"
}
pick_colour 372 "#ff0000"       # Background2
pick_colour 445 "#0000ff"       # Foreground2
close_app 0

main=TfrmMain
expect_value $main fontlist2_FontName "DejaVu Serif"
expect_value $main Size2_Value 36
expect_value $main Text2_FontName "DejaVu Serif"
expect_value $main Text2_FontSize 36
expect_value $main Text2_FontStyle "[fsBold]"
expect_value $main Text2_Color 255
expect_value $main Background2_Color 255
expect_value $main Background2_FontColor 16776960
expect_value $main Text2_FontColor 16711680
expect_value $main Foreground2_Color 16711680
expect_value $main Text1_FontStyle "[]"
expect_value $main.Text2_Lines Count 2
expect_value $main.Text2_Lines Item0 "Hello"
expect_value $main.Text2_Lines Item1 '"  World  "'
cp "$(settings_file)" "$E2E_TMP/first.INI"

start_app
# A click on the released bold toggle presses it: the sample stays bold.
click_at 245 131
close_app 0
expect_value $main Text2_FontStyle "[fsBold]"
sed -i 's/^Text2_FontStyle=.*\r$/Text2_FontStyle=[fsBold]\r/' "$E2E_TMP/first.INI"
diff "$E2E_TMP/first.INI" "$(settings_file)" >&2 || fail "the second run did not restore what the first saved"
echo "PASS"
