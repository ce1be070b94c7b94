# Sourced by the scripts that run the real program: a private Xvfb on a free
# display with openbox, a temporary folder $tmp, and clean-up on exit.
# start_xsession WIDTHxHEIGHT
tmp=$(mktemp -d)
pids=()
cleanup() { kill "${pids[@]}" 2>/dev/null || true; rm -rf "$tmp"; }
trap cleanup EXIT

start_xsession() {
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -br 3>"$tmp/display" >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [[ -s "$tmp/display" ]] && break; sleep 0.05; done
    [[ -s "$tmp/display" ]] || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$tmp/display")" QT_QPA_PLATFORM=xcb
    openbox >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.05; done
}
