#!/usr/bin/env bash
# A settings folder whose name is not valid UTF-8 ($XDG_CONFIG_HOME ending in
# the byte 0xFF) is the one used: the settings in it are restored and saved
# back there, and nothing appears at the name with U+FFFD in place of the
# byte. A folder of such a name that is missing is made by the first save.
source "$(dirname "$0")/lib.sh"

configs="$E2E_TMP/configs"
export XDG_CONFIG_HOME="$configs/"$'bad\xff'
mkdir -p "$XDG_CONFIG_HOME"
printf '[TfrmMain]\r\nSize1_Value=36\r\nKept=by hand\r\n' >"$(settings_file)"

start_x 1024x768
start_app
close_app 0
expect_value TfrmMain FormVersion 0
expect_value TfrmMain Size1_Value 36
expect_value TfrmMain Kept "by hand"
grep -q "Could not" "$E2E_TMP/app.log" && fail "the log: $(cat "$E2E_TMP/app.log")"

export XDG_CONFIG_HOME="$configs/"$'n\xe9w/sub'
start_app
close_app 0
[[ -f "$(settings_file)" ]] || fail "the first save made no settings file"
expect_value TfrmMain Size1_Value 24
[[ "$(ls "$configs" | LC_ALL=C sort | od -An -c | tr -s ' ')" == "$(printf 'bad\377\nn\351w\n' | od -An -c | tr -s ' ')" ]] ||
    fail "other folders were made: $(ls "$configs" | od -c)"
echo "PASS"
