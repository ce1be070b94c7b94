#!/usr/bin/env bash
# Installs the build into a temporary prefix and into a staging DESTDIR and
# checks that every file lands where the desktop looks for it, that the desktop
# entry's Exec finds the program, and that the uninstall target removes it all.
set -euo pipefail
build=$1
id=io.github.quillmere.Quillmere
source "$(dirname "$0")/common.sh" "$build"

# $1 the installed prefix (with DESTDIR), $2 the Exec line expected.
checkTree() {
    local root=$1 exec=$2
    [[ -x $root/bin/quillmere ]] || fail "$root/bin/quillmere is missing or not executable"
    local entry=$root/share/applications/$id.desktop
    [[ -f $entry ]] || fail "$entry is missing"
    grep -qxF "Exec=$exec" "$entry" || fail "$entry: expected Exec=$exec, got $(grep ^Exec= "$entry")"
    local output
    output=$(desktop-file-validate "$entry" 2>&1) || fail "installed entry invalid: $output"
    for size in 16 32 48; do
        local icon=$root/share/icons/hicolor/${size}x${size}/apps/$id.png
        file "$icon" | grep -q "PNG image data, $size x $size" || fail "$icon is not a ${size}x${size} PNG"
    done
    grep -q '<svg' "$root/share/icons/hicolor/scalable/apps/$id.svg" || fail "scalable icon is missing"
    [[ -f $root/share/metainfo/$id.metainfo.xml ]] || fail "metadata is missing"
    output=$(appstreamcli validate-tree --no-net "$root" 2>&1) || fail "validate-tree: $output"
}

prefix="$work/home with space/.local"
cmake --install "$build" --prefix "$prefix" >/dev/null
checkTree "$prefix" "\"$prefix/bin/quillmere\" %F"

staging=$work/staging
DESTDIR=$staging cmake --install "$build" --prefix /usr >/dev/null
checkTree "$staging/usr" "quillmere %F"
[[ -z $(find "$staging" -path "$staging/usr" -prune -o -type f -print) ]] ||
    fail "files installed outside the prefix"

# Installed twice, the staged install between: the uninstall removes every file
# and every folder the installs made, up to the new home folder.
cmake --install "$build" --prefix "$prefix" >/dev/null
cmake --build "$build" --target uninstall >/dev/null
[[ ! -e $work/home\ with\ space ]] || fail "uninstall left: $(find "$work/home with space")"
exit $status
