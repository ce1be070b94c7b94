#!/usr/bin/env bash
# The settings folder on a full 200 KB file system: closing shows the error box
# (for the close and again for the destroy save), the program ends with 0, and
# the old settings file, smaller and larger than what QSaveFile buffers, stays
# byte for byte as it was; the log gives the system's reason for both failed
# saves. Needs the right to mount a tmpfs (CI runs as root);
# exits 77 (skipped) without it.
source "$(dirname "$0")/lib.sh"

disk="$XDG_CONFIG_HOME"
mount -t tmpfs -o size=200k tmpfs "$disk" 2>/dev/null || {
    echo "SKIP: cannot mount a tmpfs here"
    exit 77
}
unmount_disk() {
    umount -l "$disk" 2>/dev/null || true
    e2e_cleanup
}
trap unmount_disk EXIT

start_x 1024x768
for lines in 40 400; do
    rm -f "$disk/filler"
    {
        printf '[TfrmMain]\r\nSize1_Value=36\r\n[TfrmMain.Text1_Lines]\r\nCount=%d\r\n' "$lines"
        for ((i = 0; i < lines; i++)); do printf 'Item%d=The quick brown fox %d\r\n' "$i" "$i"; done
    } >"$(settings_file)"
    cp "$(settings_file)" "$E2E_TMP/old.INI"
    # Fill the disk; dd stops at ENOSPC.
    dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null || true
    start_app
    wmctrl -c Quillmere
    boxes=$(dismiss_boxes)
    [[ "$boxes" == 2 ]] || fail "$lines lines: $boxes error boxes, expected 2"
    wait_app_exit 0
    reasons=$(grep -c "^quillmere.settings: Could not save the settings to $(settings_file): No space left on device$" \
        "$E2E_TMP/app.log" || true)
    [[ "$reasons" == 2 ]] || fail "$lines lines: the log does not say the disk is full: $(cat "$E2E_TMP/app.log")"
    cmp -s "$E2E_TMP/old.INI" "$(settings_file)" ||
        fail "$lines lines: the settings file changed on the full disk ($(stat -c %s "$(settings_file)") bytes)"
    [[ $(ls "$disk") == $'filler\nquillmere.INI' ]] || fail "left behind: $(ls "$disk")"
done
echo "PASS"
