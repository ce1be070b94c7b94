#!/usr/bin/env bash
# --help and --version answer without a display; an unknown option is
# refused with one line on standard error and status 2, before any window.
source "$(dirname "$0")/lib.sh"

out=$(env -u DISPLAY QT_QPA_PLATFORM=xcb "$QUILLMERE" --help) || fail "--help exited $?"
grep -q '^Usage: quillmere \[OPTION...\] \[FILE...\]$' <<<"$out" || fail "--help: $out"
grep -q -- '--version' <<<"$out" || fail "--help does not list --version"
out=$(env -u DISPLAY QT_QPA_PLATFORM=xcb "$QUILLMERE" -v) || fail "-v exited $?"
[[ $out == "quillmere $QUILLMERE_VERSION" ]] || fail "-v says '$out'"

start_x 800x600
rc=0
"$QUILLMERE" --no-such-option "$E2E_TMP/a.ttf" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || rc=$?
[[ $rc == 2 ]] || fail "an unknown option exited $rc"
[[ ! -s $E2E_TMP/out ]] || fail "an unknown option wrote to standard output"
grep -v '^QStandardPaths' "$E2E_TMP/err" >"$E2E_TMP/message" || true
[[ $(wc -l <"$E2E_TMP/message") == 1 ]] || fail "not one line: $(cat "$E2E_TMP/err")"
grep -q "no-such-option" "$E2E_TMP/message" || fail "the message does not name the option"
[[ ! -e $(settings_file) ]] || fail "a refused command line wrote the settings file"
echo "PASS"
