#!/usr/bin/env bash
# A font file dragged from another program and dropped on pane 3's sample
# through XDND opens there; the drag source is told to copy, not to move.
source "$(dirname "$0")/lib.sh"
fonts=$(cd "$(dirname "$0")/../fonts/data" && pwd)

# Pane 3's face chooser as it looks now, to see when the drop has chosen a face.
chooser_shot() {
    import -window "$WINDOW" -crop 160x16+4+280 +repage "$1" 2>/dev/null
}

start_x 1024x768
start_app
chooser_shot "$E2E_TMP/before.png"
drop_on_pane3 "$fonts/fixture-v2.ttf"
changed=""
for _ in $(seq 1 100); do
    chooser_shot "$E2E_TMP/after.png"
    differing=$(compare -metric AE "$E2E_TMP/before.png" "$E2E_TMP/after.png" null: 2>&1 || true)
    if [[ $differing != 0 ]]; then
        changed=yes
        break
    fi
    sleep 0.05
done
[[ -n $changed ]] || fail "pane 3's face chooser did not change"
close_app 0
expect_value TfrmMain fontlist3_FontName "Fixture Sans"
expect_value TfrmMain Text3_FontName "Fixture Sans"
expect_value TfrmMain fontlist1_FontName ""
echo "PASS"
