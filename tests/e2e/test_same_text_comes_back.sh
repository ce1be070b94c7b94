#!/usr/bin/env bash
# "Same text in all panes" switched on with Ctrl+L comes back at the next start, from a
# section of its own: typing in pane 3 then reaches the other panes too. Switched off, it
# leaves no trace in the file.
source "$(dirname "$0")/lib.sh"

start_x 1024x768
start_app
press ctrl+l
press alt+2
type_text "linked"
wait_for_typed_text
close_app 0
expect_value Quillmere SameText 1

start_app
press alt+3
type_text "!" # the caret starts at the text's beginning
wait_for_typed_text
close_app 0
for pane in 1 2 3; do
    [[ "$(ini_value "TfrmMain.Text${pane}_Lines" Item0)" == "!linked" ]] ||
        fail "pane $pane does not hold the text typed in pane 3: $(grep -A3 _Lines "$(settings_file)")"
done
cp "$(settings_file)" "$E2E_TMP/on.INI"

start_app
press ctrl+l
close_app 0
grep -q '^\[Quillmere\]' "$(settings_file)" && fail "switched off, the section stayed"
# The Lines sections are written anew on each save, so they may come after it.
without_switch() {
    awk '/^\[/ { skip = ($0 ~ /^\[Quillmere\]/) } !skip' "$1"
}
diff <(without_switch "$E2E_TMP/on.INI") <(without_switch "$(settings_file)") >&2 ||
    fail "switching off changed the main section"
echo "PASS"
