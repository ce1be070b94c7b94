#!/usr/bin/env bash
# A screen reader's view of the window over AT-SPI: every control of the three
# panes with its name, role, value and state, and a toggle's changes announced.
source "$(dirname "$0")/lib.sh"

# The system's Python, which has the distribution's python3-pyatspi.
python=/usr/bin/python3
[[ -x $python ]] || python=python3
"$python" -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }
command -v dbus-daemon >/dev/null || { echo "SKIP: no dbus-daemon"; exit 77; }

# A session bus of the test's own; the accessibility bus starts on it when asked.
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || fail "no session bus"
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 <<<"$bus")
E2E_PIDS+=("$(sed -n 2p <<<"$bus")")
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

start_x
start_app
"$python" "$(dirname "$0")/atspi_tree.py" "$WINDOW" || fail "the accessibility tree is not as a screen reader needs it"
close_app 0
echo "PASS"
