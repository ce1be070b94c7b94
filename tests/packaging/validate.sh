#!/usr/bin/env bash
# The desktop entry and the AppStream metadata pass their validators without a
# warning, and they name the same id, icon and release as the build.
set -euo pipefail
source_dir=$1 metainfo=$2 version=$3
id=io.github.quillmere.Quillmere
desktop=$source_dir/packaging/$id.desktop
status=0
fail() { echo "FAIL: $*"; status=1; }

output=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate exited $?"
[[ -z $output ]] || fail "desktop-file-validate reports: $output"

output=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $output"
grep -E '^[EW]:' <<<"$output" && fail "appstreamcli reports errors or warnings"

grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's Icon is not $id"
grep -q "<id>$id</id>" "$metainfo" || fail "the metadata's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metadata does not launch $id.desktop"
# Open With: the entry takes files and names the font types, and the metadata lists the same.
types=(font/ttf font/otf font/collection font/sfnt font/woff font/woff2 application/x-font-ttf
    application/x-font-otf)
grep -qx 'Exec=quillmere %F' "$desktop" || fail "the desktop entry's Exec does not take files"
for type in "${types[@]}"; do
    grep -q "^MimeType=\(.*;\)\?$type;" "$desktop" || fail "the desktop entry lacks $type"
    grep -q "<mediatype>$type</mediatype>" "$metainfo" || fail "the metadata lacks $type"
done
newest=$(grep -o -m1 '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
[[ $newest == "$version" ]] || fail "newest release in the metadata is '$newest', the project is $version"
exit $status
