#!/usr/bin/env bash
# The lock that keeps one program per settings file: a killed program's lock
# does not keep the next start from opening its window and saving, and a
# normal end leaves nothing behind. A start that finds the lock held and
# nobody answering runs read-only: its title says so and it saves nothing.
source "$(dirname "$0")/lib.sh"
folder=$XDG_RUNTIME_DIR/quillmere

start_x 1024x768
start_app
lock=$(echo "$folder"/*.lock)
[[ -f $lock ]] || fail "no lock file in $folder"
kill -KILL "$APP_PID"
wait "$APP_PID" 2>/dev/null || true

start_app
title=$(xdotool getwindowname "$WINDOW")
[[ $title == "Quillmere" ]] || fail "title after a killed start is '$title'"
click_at 200 60
type_text "after kill"
wait_for_typed_text
close_app 0
expect_value TfrmMain.Text1_Lines Item0 "after kill"
leftover=$(ls -A "$folder")
[[ -z $leftover ]] || fail "left in $folder: $leftover"

# The lock held by a process that takes no requests.
rm -f "$(settings_file)"
(exec 9>"$lock" && flock 9 && exec sleep 600) &
E2E_PIDS+=($!)
for _ in $(seq 1 100); do
    flock -n "$lock" true || break
    sleep 0.05
done
"$QUILLMERE" >"$E2E_TMP/app.log" 2>&1 &
APP_PID=$!
E2E_PIDS+=($APP_PID)
WINDOW=$(wait_window '^Quillmere \(read-only\)$')
xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1 || true
click_at 200 60
type_text "not kept"
wait_for_typed_text
wmctrl -c "Quillmere (read-only)" || fail "wmctrl could not close the window"
wait_app_exit 0
[[ ! -e $(settings_file) ]] || fail "the read-only start wrote $(settings_file)"
grep -q "does not save" "$E2E_TMP/app.log" || fail "the log does not say why: $(cat "$E2E_TMP/app.log")"
echo "PASS"
