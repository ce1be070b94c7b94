#!/usr/bin/env bash
# Builds the Debian package and checks its name, its control fields and the
# files it lays down.
set -euo pipefail
build=$1 version=$2
id=io.github.quillmere.Quillmere
source "$(dirname "$0")/common.sh" "$build"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }
deb=$work/out/quillmere_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || { fail "no $deb; made: $(ls "$work/out")"; exit 1; }

[[ $(dpkg-deb -f "$deb" Package) == quillmere ]] || fail "package name"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "package version"
[[ -n $(dpkg-deb -f "$deb" Maintainer) ]] || fail "no maintainer"
[[ -n $(dpkg-deb -f "$deb" Section) ]] || fail "no section"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libqt6svg6 qt6-base-abi; do
    grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library: $depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in ./usr/bin/quillmere ./usr/share/applications/$id.desktop \
    ./usr/share/icons/hicolor/{16x16,32x32,48x48}/apps/$id.png \
    ./usr/share/icons/hicolor/scalable/apps/$id.svg ./usr/share/metainfo/$id.metainfo.xml \
    ./usr/share/doc/quillmere/copyright ./usr/share/man/man1/quillmere.1.gz; do
    grep -qxF "$path" <<<"$contents" || fail "package lacks $path"
done
unexpected=$(grep -v -E '^\./usr/(bin|share)(/|$)|^\./usr/$' <<<"$contents" || true)
[[ -z $unexpected ]] || fail "package has files outside /usr/bin and /usr/share: $unexpected"

dpkg-deb -x "$deb" "$work/root"
grep -qx 'Exec=quillmere %F' "$work/root/usr/share/applications/$id.desktop" || fail "packaged Exec"
exit $status
