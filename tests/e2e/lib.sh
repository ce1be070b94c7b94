# Shared by the end-to-end tests: a private X server with openbox, the real
# program started in it with its own settings folder, and clean-up on exit.
# Expects QUILLMERE (the program's path) in the environment.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xsession.sh"

E2E_TMP=$(mktemp -d)
export XDG_CONFIG_HOME="$E2E_TMP/config"
export HOME="$E2E_TMP/home"
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
E2E_PIDS=()
APP_PID=""

e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    xsession_stop
    wait 2>/dev/null || true
    # A test may leave folders read-only; make them removable again.
    chmod -R u+rwX "$E2E_TMP" 2>/dev/null || true
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [[ -n "${DISPLAY:-}" ]]; then
        import -window root "${E2E_SHOT:-/tmp}/e2e-failure-$$.png" 2>/dev/null || true
        echo "screenshot: ${E2E_SHOT:-/tmp}/e2e-failure-$$.png" >&2
    fi
    exit 1
}

# Starts Xvfb on a free display (WIDTHxHEIGHT, default 1024x768) and openbox.
start_x() {
    xsession_start "$@" || fail "no X session"
}

# Starts the program and waits until its window is mapped; WINDOW is its id.
start_app() {
    "$QUILLMERE" "$@" >"$E2E_TMP/app.log" 2>&1 &
    APP_PID=$!
    E2E_PIDS+=($APP_PID)
    local i
    WINDOW=""
    for i in $(seq 1 200); do
        WINDOW=$(xdotool search --onlyvisible --name '^Quillmere$' 2>/dev/null | head -n1 || true)
        [[ -n "$WINDOW" ]] && break
        kill -0 "$APP_PID" 2>/dev/null || fail "the program exited at start: $(cat "$E2E_TMP/app.log")"
        sleep 0.05
    done
    [[ -n "$WINDOW" ]] || fail "no window titled Quillmere"
    activate "$WINDOW"
}

# Makes the window the active one, so that the keys pressed next go to it.
activate() {
    local id=$1 _
    for _ in $(seq 1 20); do
        timeout 5 xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
        [[ $(xdotool getactivewindow 2>/dev/null) == "$id" ]] && return 0
        sleep 0.05
    done
    fail "window $id did not become active"
}

# Whether the window is mapped; not while it is closed, or once it is gone.
window_shown() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# Waits until that very window is closed. A fresh search by name instead may
# still list a window that is going away, or miss one for a moment.
wait_window_closed() {
    local id=$1 _
    for _ in $(seq 1 100); do
        window_shown "$id" || return 0
        sleep 0.05
    done
    fail "window $id did not close"
}

# Closes the window as a user does, through the window manager, and waits
# for the program to end; fails unless it exits with the expected code.
close_app() {
    local expected=${1:-0}
    wmctrl -c Quillmere || fail "wmctrl could not close the window"
    wait_app_exit "$expected"
}

wait_app_exit() {
    local expected=${1:-0}
    local i
    for i in $(seq 1 200); do
        kill -0 "$APP_PID" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end"
    local rc=0
    wait "$APP_PID" || rc=$?
    [[ "$rc" == "$expected" ]] || fail "exit code $rc, expected $expected: $(cat "$E2E_TMP/app.log")"
}

settings_file() {
    echo "$XDG_CONFIG_HOME/quillmere.INI"
}

# Mouse and keyboard on the main window, coordinates relative to its client area.
click_at() {
    xdotool mousemove --window "$WINDOW" "$1" "$2" click "${3:-1}"
    sleep 0.05
}
type_text() {
    xdotool type --delay 10 -- "$1"
}
press() {
    xdotool key --delay 20 "$@"
}

# Waits for a window whose name matches the pattern; prints its id.
wait_window() {
    local pattern=$1 i id
    for i in $(seq 1 100); do
        id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1 || true)
        if [[ -n "$id" ]]; then
            echo "$id"
            return 0
        fi
        sleep 0.05
    done
    fail "no window named $pattern"
}

# Waits until no window whose name matches the pattern is shown.
wait_window_gone() {
    local pattern=$1 i
    for i in $(seq 1 100); do
        xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1 || return 0
        sleep 0.05
    done
    fail "the window named $pattern did not close"
}

# The value of a key in a section of the settings file, without the CR.
ini_value() {
    local section=$1 key=$2
    awk -v s="[$section]" -v k="$key" '
        { sub(/\r$/, "") }
        /^\[/ { in_section = ($0 == s); next }
        in_section && index($0, k "=") == 1 { print substr($0, length(k) + 2); exit }
    ' "$(settings_file)"
}

expect_value() {
    local section=$1 key=$2 expected=$3 actual
    actual=$(ini_value "$section" "$key")
    [[ "$actual" == "$expected" ]] || fail "$section $key is '$actual', expected '$expected'"
}

# The error boxes are titled Quillmere like the main window, and are
# transient for it. Prints the main window's id.
main_window() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Quillmere$' 2>/dev/null); do
        xprop -id "$id" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'not found' && { echo "$id"; return 0; }
    done
    return 1
}

# Prints the first shown error box's id, leaving out the ids given.
error_box() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Quillmere$' 2>/dev/null); do
        [[ "$id" == "$WINDOW" || " $* " == *" $id "* ]] && continue
        window_shown "$id" && { echo "$id"; return 0; }
    done
    return 1
}

# Dismisses every error box until the program ends; prints how many there were.
dismiss_boxes() {
    local boxes=() box _
    for _ in $(seq 1 400); do
        kill -0 "$APP_PID" 2>/dev/null || break
        if box=$(error_box "${boxes[@]}"); then
            boxes+=("$box")
            activate "$box"
            press Return
            wait_window_closed "$box"
        fi
        sleep 0.05
    done
    echo "${#boxes[@]}"
}

# Drags what the test drag source is given (file paths or file: URLs) from its
# window onto pane 3's sample through XDND, and fails unless the drop was
# answered with a copy.
drop_on_pane3() {
    "$QUILLMERE_DRAG_SOURCE" "$@" >"$E2E_TMP/drag.out" 2>"$E2E_TMP/drag.log" &
    E2E_PIDS+=($!)
    local source_window step
    source_window=$(wait_window '^drag source$')
    xdotool mousemove --window "$source_window" 75 50 mousedown 1
    # Pane 3's sample starts at y 301 of the client area; move there in steps.
    for step in 1 2 3 4 5 6; do
        xdotool mousemove --window "$WINDOW" $((100 + step * 20)) $((300 + step * 10))
        sleep 0.05
    done
    xdotool mouseup 1
    for _ in $(seq 1 100); do
        [[ -s $E2E_TMP/drag.out ]] && break
        sleep 0.05
    done
    [[ $(cat "$E2E_TMP/drag.out") == copy ]] || fail "the drop answered '$(cat "$E2E_TMP/drag.out")'"
}

# Waits until the text typed into the window has arrived: the program takes
# its input in order, so once a click made after the typing has opened the
# colour dialog, the typing is done. Esc closes the dialog and changes nothing.
wait_for_typed_text() {
    click_at 372 14 # Background1
    local dialog
    dialog=$(wait_window '^Select Colo')
    activate "$dialog"
    press Escape
    wait_window_closed "$dialog"
}
