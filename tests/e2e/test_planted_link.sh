#!/usr/bin/env bash
# Root runs the program with a settings folder where another user made the
# settings file a symbolic link to a file of root's: the link is not followed.
# Nothing is restored from it, closing shows the error box twice, the log says
# why, and the linked file stays byte for byte as it was. The same link made by
# root itself is followed as before. Needs root to give a link to another user;
# exits 77 (skipped) without it.
source "$(dirname "$0")/lib.sh"

[[ $(id -u) -eq 0 ]] || {
    echo "SKIP: only root can give a link to another user"
    exit 77
}

target="$E2E_TMP/root-only.INI"
printf '[TfrmMain]\r\nSize1_Value=36\r\nKept=by root\r\n' >"$target"
chmod 600 "$target"
cp "$target" "$E2E_TMP/old.INI"
ln -s "$target" "$(settings_file)"
chown -h 65534:65534 "$(settings_file)"

start_x 1024x768
start_app
wmctrl -c Quillmere
boxes=$(dismiss_boxes)
[[ "$boxes" == 2 ]] || fail "$boxes error boxes, expected 2"
wait_app_exit 0
cmp -s "$E2E_TMP/old.INI" "$target" || fail "the linked file changed: $(cat -A "$target")"
[[ -L "$(settings_file)" ]] || fail "the link was replaced"
why="$(settings_file) is a symbolic link owned by user 65534, not by this user or root"
reasons=$(grep -cF "Could not save the settings to $(settings_file): $why" "$E2E_TMP/app.log" || true)
[[ "$reasons" == 2 ]] || fail "the log does not say why: $(cat "$E2E_TMP/app.log")"
grep -qF "Could not read the settings file $(settings_file) ($why)" "$E2E_TMP/app.log" ||
    fail "the log does not say why nothing was restored: $(cat "$E2E_TMP/app.log")"

# Root's own link is followed: the linked file is read and saved through it.
chown -h 0:0 "$(settings_file)"
start_app
close_app 0
[[ -L "$(settings_file)" ]] || fail "root's own link was replaced"
[[ $(ini_value TfrmMain Kept) == "by root" ]] || fail "the linked file lost its keys"
[[ $(ini_value TfrmMain Size1_Value) == 36 ]] || fail "the linked file was not restored"
[[ $(ini_value TfrmMain FormVersion) == 0 ]] || fail "the linked file was not saved"
echo "PASS"
