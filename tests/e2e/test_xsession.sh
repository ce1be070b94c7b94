#!/usr/bin/env bash
# The test session itself: an Xvfb or openbox that ends at start is noticed at
# once and the start is tried again, rather than waiting out each attempt;
# and the server does not reset, dropping whoever connects, when its last
# client leaves.
source "$(dirname "$0")/lib.sh"
fakes=$E2E_TMP/fakes
mkdir -p "$fakes"
real_path=$PATH

# Starts a session with the given fakes first on the PATH; sets took (seconds)
# and started (0 or 1).
try_session() {
    local start=$SECONDS
    started=0
    PATH=$fakes:$real_path xsession_start 640x480 2>"$E2E_TMP/err" && started=1
    took=$((SECONDS - start))
}

printf '#!/bin/sh\necho "Fatal server error" >&2\nexit 1\n' >"$fakes/Xvfb"
chmod +x "$fakes/Xvfb"
try_session
((!started)) || fail "a session started with an Xvfb that ends"
((took < 10)) || fail "an Xvfb that ends at start was waited for ${took} s"
grep -q "Xvfb ended" "$E2E_TMP/err" || fail "no word of the Xvfb that ended: $(cat "$E2E_TMP/err")"
rm "$fakes/Xvfb"

printf '#!/bin/sh\necho "Failed to open the display"\nexit 1\n' >"$fakes/openbox"
chmod +x "$fakes/openbox"
try_session
((!started)) || fail "a session started with an openbox that ends"
((took < 10)) || fail "an openbox that ends at start was waited for ${took} s"
grep -q "openbox ended.*Failed to open the display" "$E2E_TMP/err" ||
    fail "no word of the openbox that ended: $(cat "$E2E_TMP/err")"

# Once only: the next attempt gets the real one.
cat >"$fakes/openbox" <<FAKE
#!/bin/sh
[ -e "$fakes/failed" ] && exec "$(command -v openbox)" "\$@"
touch "$fakes/failed"
exit 1
FAKE
try_session
((started)) || fail "no session after one openbox ended: $(cat "$E2E_TMP/err")"
grep -q "attempt 1 failed" "$E2E_TMP/err" || fail "the first attempt did not fail"
wmctrl -m >/dev/null || fail "no window manager in the session"

# With openbox gone, the one client that sets a property is the last to leave.
kill "${XSESSION_PIDS[1]}"
wait "${XSESSION_PIDS[1]}" 2>/dev/null || true
xprop -root -f _QUILLMERE_PROBE 8s -set _QUILLMERE_PROBE kept
xprop -root _QUILLMERE_PROBE | grep -q '"kept"' || fail "the server reset when its last client left"
echo "PASS"
