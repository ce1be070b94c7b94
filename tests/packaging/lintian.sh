#!/usr/bin/env bash
# Builds the Debian package and has lintian check it at every level down to
# pedantic: any tag fails. Also checks that the changelog's newest entry is the
# package's version.
set -euo pipefail
build=$1 version=$2
source "$(dirname "$0")/common.sh" "$build"

command -v lintian >/dev/null || { echo "FAIL: lintian is not installed (scripts/deps.sh test)"; exit 1; }
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }
deb=$(echo "$work"/out/quillmere_*.deb)

# Root is warned about on stderr, which is no finding; the tags go to stdout.
if ! lintian --pedantic --display-info --fail-on error,warning,info,pedantic \
    "$deb" >"$work/lintian.out" 2>"$work/lintian.err" || [[ -s $work/lintian.out ]]; then
    fail "lintian reports: $(cat "$work/lintian.out" "$work/lintian.err")"
fi

dpkg-deb -x "$deb" "$work/root"
newest=$(zcat "$work/root/usr/share/doc/quillmere/changelog.gz" 2>&1 | head -n1)
[[ $newest == "quillmere ($version) "* ]] || fail "newest changelog entry is not $version: $newest"
exit $status
