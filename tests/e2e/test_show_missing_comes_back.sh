#!/usr/bin/env bash
# Pane 2's choice to show missing characters as the face draws them, taken
# from the sample's context menu, comes back at the next start from a section
# of its own; the main section is what a run without the choice writes, and
# turning the choice off again leaves no trace of it.
source "$(dirname "$0")/lib.sh"

start_x 1024x768
start_app
close_app 0
cp "$(settings_file)" "$E2E_TMP/fresh.INI"

toggle_show_missing() { # in pane 2, whose sample starts at y 144 of the client area
    click_at 200 200
    press Menu
    press Up # the menu's last entry
    press Return
}

start_app
toggle_show_missing
close_app 0
expect_value Quillmere.Pane2 ShowMissing 1
[[ $(grep -c '^\[' "$(settings_file)") == 2 ]] || fail "sections: $(grep '^\[' "$(settings_file)")"
diff <(sed '/^\[Quillmere/,$d' "$(settings_file)") "$E2E_TMP/fresh.INI" >&2 ||
    fail "the main section changed with the choice"
cp "$(settings_file)" "$E2E_TMP/on.INI"

start_app
close_app 0
diff "$E2E_TMP/on.INI" "$(settings_file)" >&2 || fail "the second run did not keep the choice"

start_app
toggle_show_missing
close_app 0
diff "$E2E_TMP/fresh.INI" "$(settings_file)" >&2 || fail "turned off, the choice left a trace"
echo "PASS"
