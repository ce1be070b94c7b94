#!/usr/bin/env bash
# Font files whose names are not valid UTF-8 open by their bytes: one named
# on the command line shows in pane 2, one dropped as a file: URL with %FF in
# it shows in pane 3, each listed with U+FFFD for the byte in its name.
source "$(dirname "$0")/lib.sh"
fonts=$(cd "$(dirname "$0")/../fonts/data" && pwd)

start_x 1024x768
cp "$fonts/fixture-v2.ttf" "$E2E_TMP/bad"$'\xff'"utf8.ttf"
# A byte after the tables: another build, not a copy of the one already open.
{ cat "$fonts/fixture-v2.ttf"; printf 'x'; } >"$E2E_TMP/drop"$'\xff'".ttf"
start_app "$fonts/fixture-v1.ttf" "$E2E_TMP/bad"$'\xff'"utf8.ttf"

drop_on_pane3 "file://$E2E_TMP/drop%FF.ttf"
close_app 0

main=TfrmMain
expect_value $main fontlist1_FontName "Fixture Sans"
expect_value $main fontlist2_FontName "Fixture Sans (bad"$'\xef\xbf\xbd'"utf8.ttf)"
expect_value $main fontlist3_FontName "Fixture Sans (drop"$'\xef\xbf\xbd'".ttf)"
echo "PASS"
