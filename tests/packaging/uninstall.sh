#!/usr/bin/env bash
# Install to a home-like prefix, make the Debian package (whose staging install
# must not count as an install) and install it, then uninstall: exactly the
# prefix's files go, with the folders the install made, and neither a file a
# Debian package owns nor a folder that was there before.
set -euo pipefail
build=$1
id=io.github.quillmere.Quillmere
source "$(dirname "$0")/common.sh" "$build"

home="$work/home dir"
prefix=$home/.local
mkdir -p "$prefix/bin" "$prefix/share/icons/hicolor"
echo keep >"$prefix/share/icons/hicolor/index.theme"
cmake --install "$build" --prefix "$prefix" >/dev/null
installed=$(find "$prefix" -type f ! -name index.theme | sort)
[[ $(wc -l <<<"$installed") -ge 8 ]] || fail "installed only: $installed"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }
deb=$(echo "$work"/out/quillmere_*.deb)

# dpkg with its lock shared: wait while another dpkg or apt holds it.
dpkgWaiting() {
    local _
    for _ in $(seq 600); do
        dpkg "$@" >"$work/dpkg.log" 2>&1 && return 0
        grep -q 'lock' "$work/dpkg.log" || { cat "$work/dpkg.log"; return 1; }
        sleep 0.5
    done
    cat "$work/dpkg.log"
    return 1
}
packaged=""
# One test run at a time may own the system's quillmere package; whether one is
# installed is asked once the lock is held, so that another run's is never replaced.
installedAlready() {
    dpkg-query -W -f='${Status}' quillmere 2>/dev/null | grep -q "install ok installed"
}
if [[ $(id -u) -ne 0 ]]; then
    echo "SKIP installing the package: that needs root (dpkg -i)"
else
    exec {lock}>"${TMPDIR:-/tmp}/quillmere-packaging-test.lock"
    flock -w 600 "$lock" || { echo "FAIL: no lock"; exit 1; }
    if installedAlready; then
        echo "SKIP installing the package: a quillmere package is installed already"
    else
        dpkgWaiting -i "$deb" || { echo "FAIL: dpkg -i $deb"; exit 1; }
        packaged=yes
        trap 'dpkgWaiting --purge quillmere || echo "FAIL: dpkg --purge quillmere"; cleanUp' EXIT
    fi
fi

# A fake dpkg-query claims one installed file for a package as well, so that
# the rule holds without root too.
claimed=$prefix/share/metainfo/$id.metainfo.xml
mkdir "$work/fake"
cat >"$work/fake/dpkg-query" <<SCRIPT
#!/usr/bin/env bash
[[ \$1 == -S && \$2 == $(printf %q "$claimed") ]] && { echo "other-package: \$2"; exit 0; }
exec $(command -v dpkg-query || echo false) "\$@"
SCRIPT
chmod 755 "$work/fake/dpkg-query"

# A file it may not remove fails the uninstall, naming the file, and keeps the
# record for another try. Root drops the capabilities that bypass file modes.
unprivileged=()
[[ $(id -u) -ne 0 ]] || unprivileged=(setpriv --inh-caps=-all --ambient-caps=-all --bounding-set=-all --)
chmod 555 "$prefix/bin"
if PATH=$work/fake:$PATH "${unprivileged[@]}" cmake --build "$build" --target uninstall \
    >"$work/denied.log" 2>&1; then
    fail "an uninstall that could not remove $prefix/bin/quillmere succeeded"
fi
grep -qF "$prefix/bin/quillmere" <(sed -n '/Could not remove/,$p' "$work/denied.log") ||
    fail "the failed uninstall does not name the file: $(cat "$work/denied.log")"
chmod 755 "$prefix/bin"

PATH=$work/fake:$PATH cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 ||
    { cat "$work/uninstall.log"; exit 1; }

grep -q "Keeping $claimed: it belongs to the Debian package other-package" "$work/uninstall.log" ||
    fail "no word about keeping $claimed: $(cat "$work/uninstall.log")"
grep -E -- '-- (Removing|Keeping) ' "$work/uninstall.log" | grep -vF -- "$prefix/" &&
    fail "the uninstall touched files outside $prefix"
expected=$(printf '%s\n' "$home" "$prefix" "$prefix/bin" "$prefix/share" "$prefix/share/icons" \
    "$prefix/share/icons/hicolor" "$prefix/share/icons/hicolor/index.theme" \
    "$prefix/share/metainfo" "$claimed" | sort)
left=$(find "$home" | sort)
[[ $left == "$expected" ]] || fail "left after uninstall:
$left
expected:
$expected"

if [[ -n $packaged ]]; then
    output=$(dpkg --verify quillmere 2>&1) && [[ -z $output ]] ||
        fail "the package's files changed: $output"
    [[ -x /usr/bin/quillmere ]] || fail "the package's /usr/bin/quillmere is gone"
fi

# Removing the package leaves nothing behind, not even its configuration state:
# with no conffiles, a remove is a purge.
if [[ -n $packaged ]]; then
    mapfile -t files < <(dpkg-query -L quillmere)
    dpkgWaiting --remove quillmere || fail "dpkg --remove quillmere"
    state=$(dpkg-query -W -f='${db:Status-Abbrev}' quillmere 2>/dev/null || true)
    [[ -z $state || $state == un* ]] || fail "after dpkg --remove, the package is in state '$state'"
    for path in "${files[@]}"; do
        [[ -d $path || ! -e $path ]] || fail "dpkg --remove left $path"
    done
    [[ ! -e /usr/share/doc/quillmere ]] || fail "dpkg --remove left /usr/share/doc/quillmere"
fi

# Nothing is recorded any more: a second uninstall says so and fails.
if cmake --build "$build" --target uninstall >"$work/again.log" 2>&1; then
    fail "a second uninstall succeeded"
fi
grep -q "Nothing to uninstall" "$work/again.log" || fail "second uninstall: $(cat "$work/again.log")"
exit $status
