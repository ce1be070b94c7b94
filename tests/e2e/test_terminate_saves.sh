#!/usr/bin/env bash
# SIGTERM (a shutdown) and SIGHUP (a closed terminal) put the close question
# to the window: the settings are saved and the program ends normally.
source "$(dirname "$0")/lib.sh"

# The program takes its input in order: once a click made after the typing has
# opened the colour dialog, the typed text has arrived. Esc closes the dialog
# and changes nothing.
wait_for_typed_text() {
    click_at 372 14 # Background1
    local dialog
    dialog=$(wait_window '^Select Colo')
    xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
    press Escape
    wait_window_gone '^Select Colo'
}

start_x 1024x768
for signal in TERM HUP; do
    rm -f "$(settings_file)"
    start_app
    click_at 200 60
    type_text "signal $signal"
    wait_for_typed_text
    kill -s "$signal" "$APP_PID"
    wait_app_exit 0
    expect_value TfrmMain Visible 0
    expect_value TfrmMain.Text1_Lines Item0 "signal $signal"
    expect_value TfrmMain Background1_Color 16777215
done
echo "PASS"
