#!/usr/bin/env bash
# A first start without a settings file, closed unchanged, writes the main
# section alone: 93 keys with the fresh values, CR LF line ends.
source "$(dirname "$0")/lib.sh"

start_x 1024x768
start_app
close_app 0
file=$(settings_file)
[[ -f "$file" ]] || fail "no settings file"
cmp -s <(head -c 12 "$file") <(printf '[TfrmMain]\r\n') || fail "the file does not start with [TfrmMain]"
[[ $(grep -c '^\[' "$file") == 1 ]] || fail "more than the main section: $(grep '^\[' "$file")"
keys=$(grep -c '=' "$file")
[[ "$keys" == 93 ]] || fail "$keys keys, expected 93"
[[ $(grep -c $'\r$' "$file") == 94 ]] || fail "not every line ends in CR LF"
expect_value TfrmMain FormVersion 0
expect_value TfrmMain ShowCmd 1
expect_value TfrmMain PixelsPerInch 96
expect_value TfrmMain 'NormPos(1024x768)' "$(ini_value TfrmMain NormPos)"
expect_value TfrmMain Visible 0
expect_value TfrmMain fontlist1_FontName ""
expect_value TfrmMain Panel1_Height 113
expect_value TfrmMain Panel2_Height 149
expect_value TfrmMain Panel3_Height 152
expect_value TfrmMain Size2_Value 24
expect_value TfrmMain Text3_FontHeight -32
expect_value TfrmMain Text3_FontStyle "[]"
expect_value TfrmMain Foregrounf3_FontColor 16777215
expect_value TfrmMain Text1_Color -2147483643
expect_value TfrmMain Panel6_Width 483
echo "PASS"
