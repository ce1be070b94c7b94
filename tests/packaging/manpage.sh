#!/usr/bin/env bash
# Checks the manual page: groff and man find nothing to warn about, its NAME line is found, and
# after an install "man quillmere" shows it, found through the PATH as man does for ~/.local.
set -euo pipefail
build=$1 source=$2 version=$3
source "$(dirname "$0")/common.sh" "$build"

warnings=$(groff -man -Tutf8 -ww -z "$source" 2>&1) || fail "groff failed"
[[ -z $warnings ]] || fail "groff warns: $warnings"
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' man --warnings -l "$source" 2>&1 >/dev/null) || fail "man -l failed"
[[ -z $warnings ]] || fail "man -l warns: $warnings"
name=$(lexgrog "$source") || fail "lexgrog finds no NAME line"
grep -qF 'quillmere - compare typefaces side by side' <<<"$name" || fail "NAME line: $name"

prefix="$work/home/.local"
cmake --install "$build" --prefix "$prefix" >/dev/null
page=$prefix/share/man/man1/quillmere.1.gz
[[ -f $page ]] || fail "$page is missing"
gzip -t "$page" || fail "$page is no gzip file"

shown=$(env -u MANPATH HOME="$work/home" PATH="$prefix/bin:$PATH" MANWIDTH=80 LC_ALL=C.UTF-8 \
    man -P cat quillmere 2>&1) || fail "man quillmere: $shown"
for text in "compare typefaces side by side" "--version" "--help" "XDG_CONFIG_HOME" \
    "QT_SCALE_FACTOR" "quillmere.INI" "Quillmere $version" "Ctrl+Shift+X" "Alt+1" "--proof"; do
    grep -qF -- "$text" <<<"$shown" || fail "man quillmere does not show \"$text\""
done
exit "$status"
