#!/usr/bin/env bash
# SIGTERM (a shutdown), SIGHUP (a closed terminal) and SIGINT (Ctrl+C in the
# terminal) put the close question to the window: the settings are saved. The
# program ends normally, or with 130 after SIGINT, as a shell expects.
source "$(dirname "$0")/lib.sh"

# A shell starts a background command with SIGINT ignored, and the program
# keeps it ignored; a terminal's foreground program has it at its default.
program=$QUILLMERE
with_default_sigint="$E2E_TMP/with-default-sigint"
printf '#!/bin/sh\nexec env --default-signal=INT "%s" "$@"\n' "$program" >"$with_default_sigint"
chmod +x "$with_default_sigint"

start_x 1024x768
for signal in TERM HUP INT; do
    rm -f "$(settings_file)"
    QUILLMERE=$program
    status=0
    if [[ $signal == INT ]]; then
        QUILLMERE=$with_default_sigint
        status=130
    fi
    start_app
    click_at 200 60
    type_text "signal $signal"
    wait_for_typed_text
    kill -s "$signal" "$APP_PID"
    wait_app_exit "$status"
    expect_value TfrmMain Visible 0
    expect_value TfrmMain.Text1_Lines Item0 "signal $signal"
    expect_value TfrmMain Background1_Color 16777215
done
QUILLMERE=$program

# Started in the background with SIGINT ignored, the program stays open.
rm -f "$(settings_file)"
start_app
kill -s INT "$APP_PID"
wait_for_typed_text
kill -0 "$APP_PID" 2>/dev/null || fail "an ignored SIGINT ended the program"
close_app 0
echo "PASS"
