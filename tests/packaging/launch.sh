#!/usr/bin/env bash
# Installs under a home-like prefix and starts the program from its desktop
# entry under Xvfb and openbox, as a launcher would. The window must carry the
# class named in StartupWMClass and the program's icon, and close through the
# window manager.
set -euo pipefail
build=$1
id=io.github.quillmere.Quillmere
source "$(dirname "$0")/common.sh" "$build"

prefix="$work/home dir/.local"
cmake --install "$build" --prefix "$prefix" >/dev/null
entry=$prefix/share/applications/$id.desktop
export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$prefix/share \
    XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

source "$(dirname "$0")/../../scripts/xsession.sh"
pids=()
stopAll() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    xsession_stop
    cleanUp
}
trap stopAll EXIT
xsession_start 1024x768 || exit 1

dex "$entry"
window=$(timeout 20 xdotool search --sync --onlyvisible --classname quillmere | head -n1) ||
    { echo "FAIL: no quillmere window appeared"; exit 1; }
pid=$(xprop -id "$window" _NET_WM_PID | awk '{print $3}')
pids+=("$pid")

[[ $(readlink "/proc/$pid/exe") == "$prefix/bin/quillmere" ]] ||
    fail "started $(readlink "/proc/$pid/exe"), not the installed program"
wmClass=$(grep ^StartupWMClass= "$entry" | cut -d= -f2)
xprop -id "$window" WM_CLASS | grep -q ", \"$wmClass\"$" ||
    fail "WM_CLASS $(xprop -id "$window" WM_CLASS) does not match StartupWMClass=$wmClass"
icons=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ' || true)
for size in 16 32 48; do
    grep -q "Icon ($size x $size)" <<<"$icons" || fail "window icon lacks ${size}x$size: $icons"
done

timeout 20 bash -c "until wmctrl -l | grep -q Quillmere; do sleep 0.1; done" ||
    fail "the window manager does not list the window"
wmctrl -c Quillmere
timeout 20 tail --pid="$pid" -f /dev/null || fail "the program did not exit after closing its window"
exit $status
