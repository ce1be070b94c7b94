#!/usr/bin/env bash
# A settings file that cannot be replaced: closing shows the error box twice
# (the close and the destroy save), the program still ends with 0, and the
# old file stays exactly as it was. The program runs as an unprivileged user,
# since root may write anywhere.
source "$(dirname "$0")/lib.sh"

user=nobody
id "$user" >/dev/null 2>&1 || fail "no user $user"
chmod 755 "$E2E_TMP" "$XDG_CONFIG_HOME"
printf '[TfrmMain]\r\nSize1_Value=36\r\n' >"$(settings_file)"
chmod 644 "$(settings_file)"
cp "$(settings_file)" "$E2E_TMP/old.INI"
# The program and its folders must be reachable by that user.
setpriv --reuid="$user" --regid=nogroup --clear-groups test -x "$QUILLMERE" ||
    fail "$user cannot run $QUILLMERE"

start_x 1024x768
runtime="$E2E_TMP/runtime-$user"
mkdir -p "$runtime" && chown "$user" "$runtime" && chmod 700 "$runtime"
QUILLMERE_REAL=$QUILLMERE
QUILLMERE="$E2E_TMP/as-user.sh"
cat >"$QUILLMERE" <<SCRIPT
#!/bin/sh
exec setpriv --reuid=$user --regid=nogroup --clear-groups env HOME=/nonexistent \
    XDG_RUNTIME_DIR=$runtime "$QUILLMERE_REAL" "\$@"
SCRIPT
chmod 755 "$QUILLMERE"
start_app

# The error boxes are titled Quillmere like the main window; a box is any
# such window other than the main window.
error_box() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Quillmere$' 2>/dev/null); do
        [[ "$id" != "$WINDOW" ]] && { echo "$id"; return 0; }
    done
    return 1
}
wmctrl -c Quillmere
boxes=0
for _ in 1 2; do
    box=""
    for _ in $(seq 1 200); do
        box=$(error_box) && break
        box=""
        sleep 0.05
    done
    [[ -n "$box" ]] || break
    boxes=$((boxes + 1))
    xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
    xdotool key Return
    for _ in $(seq 1 100); do
        [[ "$(error_box || true)" != "$box" ]] && break
        sleep 0.05
    done
done
[[ "$boxes" == 2 ]] || fail "$boxes error boxes, expected 2"
wait_app_exit 0
cmp -s "$E2E_TMP/old.INI" "$(settings_file)" || fail "the old settings file changed"
echo "PASS"
