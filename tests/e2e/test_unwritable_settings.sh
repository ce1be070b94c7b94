#!/usr/bin/env bash
# A settings file that cannot be replaced: closing shows the error box twice
# (the close and the destroy save), the program still ends with 0, and the
# old file stays exactly as it was. The file and its folder are made
# read-only; root runs the program without the capabilities that bypass file
# modes, so that the modes hold for it too.
source "$(dirname "$0")/lib.sh"

printf '[TfrmMain]\r\nSize1_Value=36\r\n' >"$(settings_file)"
cp "$(settings_file)" "$E2E_TMP/old.INI"
chmod 444 "$(settings_file)"
chmod 555 "$XDG_CONFIG_HOME"

# Runs a command as this test runs the program.
unprivileged="$E2E_TMP/unprivileged.sh"
if [[ $(id -u) -eq 0 ]]; then
    printf '#!/bin/sh\nexec setpriv --inh-caps=-all --ambient-caps=-all --bounding-set=-all -- "$@"\n' \
        >"$unprivileged"
else
    printf '#!/bin/sh\nexec "$@"\n' >"$unprivileged"
fi
chmod 755 "$unprivileged"

# The test proves nothing unless the program, run this way, really cannot
# write there: check with the same privileges before starting it.
output=$("$unprivileged" true 2>&1) || fail "cannot drop the capabilities: $output"
"$unprivileged" sh -c ': >>"$1"' sh "$(settings_file)" 2>/dev/null &&
    fail "the settings file is still writable"
"$unprivileged" touch "$XDG_CONFIG_HOME/probe" 2>/dev/null &&
    fail "the settings folder is still writable"

real=$QUILLMERE
QUILLMERE="$E2E_TMP/quillmere.sh"
printf '#!/usr/bin/env bash\nexec %q %q "$@"\n' "$unprivileged" "$real" >"$QUILLMERE"
chmod 755 "$QUILLMERE"

start_x 1024x768
start_app

wmctrl -c Quillmere
boxes=$(dismiss_boxes)
[[ "$boxes" == 2 ]] || fail "$boxes error boxes, expected 2"
wait_app_exit 0
cmp -s "$E2E_TMP/old.INI" "$(settings_file)" || fail "the old settings file changed"
echo "PASS"
