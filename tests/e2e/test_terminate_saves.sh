#!/usr/bin/env bash
# SIGTERM (a shutdown) and SIGHUP (a closed terminal) put the close question
# to the window: the settings are saved and the program ends normally.
source "$(dirname "$0")/lib.sh"

start_x 1024x768
for signal in TERM HUP; do
    rm -f "$(settings_file)"
    start_app
    click_at 200 60
    type_text "signal $signal"
    kill -s "$signal" "$APP_PID"
    wait_app_exit 0
    expect_value TfrmMain Visible 0
    expect_value TfrmMain.Text1_Lines Item0 "signal $signal"
done
echo "PASS"
