#!/usr/bin/env bash
# A settings file whose FormVersion is below 0 restores nothing; closing saves
# over it as usual, but first keeps it, byte for byte, as quillmere.INI.bak,
# and the log says so. The next close keeps that copy as it is.
source "$(dirname "$0")/lib.sh"

printf '[TfrmMain]\r\nFormVersion=-1\r\nSize1_Value=36\r\n[TfrmMain.Text1_Lines]\r\nCount=1\r\nItem0=keep me\r\n' \
    >"$(settings_file)"
cp "$(settings_file)" "$E2E_TMP/old.INI"

start_x 1024x768
start_app
close_app 0
cmp -s "$E2E_TMP/old.INI" "$(settings_file).bak" || fail "the copy differs: $(cat -A "$(settings_file).bak")"
expect_value TfrmMain FormVersion 0
expect_value TfrmMain Size1_Value 24
grep -qF "Kept the settings file $(settings_file) as $(settings_file).bak before saving over it" \
    "$E2E_TMP/app.log" || fail "the log does not say so: $(cat "$E2E_TMP/app.log")"

start_app
close_app 0
cmp -s "$E2E_TMP/old.INI" "$(settings_file).bak" || fail "the copy changed at the next close"
grep -qF "Kept the settings file" "$E2E_TMP/app.log" && fail "the next close kept a copy again"
echo "PASS"
