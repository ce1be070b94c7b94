#!/usr/bin/env bash
# Pane 1 switched to its exact proof with Ctrl+E comes back in proof mode at
# the next start, from a section of its own; the main section is what a run
# without the proof writes, and switching back leaves no trace.
source "$(dirname "$0")/lib.sh"
font="$(dirname "$0")/../fonts/data/fixture-variable.ttf"

start_x 1024x768
start_app "$font"
close_app 0
cp "$(settings_file)" "$E2E_TMP/fresh.INI"

start_app "$font"
press ctrl+e # the focus starts in pane 1's face chooser
close_app 0
expect_value Quillmere.Pane1 Proof 1
diff <(sed '/^\[Quillmere/,$d' "$(settings_file)") "$E2E_TMP/fresh.INI" >&2 ||
    fail "the main section changed with the proof"
cp "$(settings_file)" "$E2E_TMP/on.INI"

start_app "$font"
close_app 0
diff "$E2E_TMP/on.INI" "$(settings_file)" >&2 || fail "the second run did not keep the proof"

start_app "$font"
press ctrl+e
close_app 0
diff "$E2E_TMP/fresh.INI" "$(settings_file)" >&2 || fail "switched back, the proof left a trace"
echo "PASS"
