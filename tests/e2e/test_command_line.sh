#!/usr/bin/env bash
# --help and --version answer without a display, and a start without one says
# so and ends with status 1; a wrong command line is
# refused with one line on standard error and status 2, before any window and
# with or without a display; Qt's own options, and files after "--" that look
# like options, still start the program.
source "$(dirname "$0")/lib.sh"
fonts=$(cd "$(dirname "$0")/../fonts/data" && pwd)
unset DISPLAY

out=$("$QUILLMERE" --help) || fail "--help exited $?"
grep -q '^Usage: quillmere \[OPTION...\] \[FILE...\]$' <<<"$out" || fail "--help: $out"
grep -q -- '--version' <<<"$out" || fail "--help does not list --version"
out=$("$QUILLMERE" -v) || fail "-v exited $?"
[[ $out == "quillmere $QUILLMERE_VERSION" ]] || fail "-v says '$out'"

# Without a display the program says so and ends with status 1, writing
# nothing; no abort, no core dump.
for display in none :987; do
    rc=0
    if [[ $display == none ]]; then
        "$QUILLMERE" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || rc=$?
    else
        DISPLAY=$display "$QUILLMERE" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || rc=$?
    fi
    [[ $rc == 1 ]] || fail "DISPLAY=$display: exited $rc: $(cat "$E2E_TMP/err")"
    grep -q '^quillmere: cannot open its window: no display could be reached' "$E2E_TMP/err" ||
        fail "DISPLAY=$display: no message: $(cat "$E2E_TMP/err")"
    [[ ! -e $(settings_file) ]] || fail "DISPLAY=$display wrote the settings file"
done

# Each case: what the message names, then the arguments.
refused=(
    "no-such-option|--no-such-option a.ttf"
    "'bogus'|-bogus"
    "'bogus'|-platform offscreen --bogus"
    "'x'|-style fusion -x a.ttf"
    "'-platform'|a.ttf -platform"
    "'platform'|-style=fusion -platform=offscreen"
)

expect_refused() {
    local needle=$1 rc=0
    local -a arguments
    read -ra arguments <<<"$2"
    local where="'$2' with DISPLAY=${DISPLAY:-none}"
    "$QUILLMERE" "${arguments[@]}" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || rc=$?
    [[ $rc == 2 ]] || fail "$where exited $rc: $(cat "$E2E_TMP/err")"
    [[ ! -s $E2E_TMP/out ]] || fail "$where wrote to standard output"
    grep -v '^QStandardPaths' "$E2E_TMP/err" >"$E2E_TMP/message" || true
    [[ $(wc -l <"$E2E_TMP/message") == 1 ]] || fail "$where, not one line: $(cat "$E2E_TMP/err")"
    grep -qF -- "$needle" "$E2E_TMP/message" || fail "$where: the message does not name $needle"
    [[ ! -e $(settings_file) ]] || fail "$where wrote the settings file"
}

for case in "${refused[@]}"; do
    expect_refused "${case%%|*}" "${case#*|}"
done
start_x 800x600
for case in "${refused[@]}"; do
    expect_refused "${case%%|*}" "${case#*|}"
done

# A font file named like an option, opened after "--" next to Qt's options.
# Qt reads its own options anywhere, but after "--" they are files too.
cp "$fonts/fixture-v1.ttf" "$E2E_TMP/-x"
cp "$fonts/fixture-v1.ttf" "$E2E_TMP/-reverse"
cd "$E2E_TMP" || fail "no temporary folder"
accepted=(
    "-x|-style fusion -- -x"
    "-x|--platform xcb -reverse -style=fusion -fn Sans -name quillmere -- -x"
    "-reverse|-- -reverse"
)
for case in "${accepted[@]}"; do
    file=${case%%|*}
    rm -f "$(settings_file)"
    read -ra arguments <<<"${case#*|}"
    start_app "${arguments[@]}"
    close_app 0
    [[ $(ini_value TfrmMain fontlist1_FontName) == "Fixture Sans" ]] ||
        fail "'${case#*|}' did not open $file: $(cat "$E2E_TMP/app.log")"
done
echo "PASS"
