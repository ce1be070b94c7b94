#!/usr/bin/env bash
# Under a German locale the window speaks German to a screen reader, keeps its
# title, and writes the very same settings file as under English. The locale
# need not be installed: Qt takes the language from the environment.
source "$(dirname "$0")/lib.sh"

python=/usr/bin/python3
[[ -x $python ]] || python=python3
"$python" -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }
command -v dbus-daemon >/dev/null || { echo "SKIP: no dbus-daemon"; exit 77; }

bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || fail "no session bus"
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 <<<"$bus")
E2E_PIDS+=("$(sed -n 2p <<<"$bus")")
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset LC_ALL LC_MESSAGES LANGUAGE

# $1 the names to find, one a line; prints the window's name, then each one found.
read_names() {
    "$python" - "$1" <<'PY'
import sys, time
import pyatspi

wanted = sys.argv[1].splitlines()
end = time.time() + 20
while time.time() < end:
    apps = [a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.name == "quillmere"]
    windows = [w for a in apps for w in a if w is not None]
    if windows:
        break
    time.sleep(0.2)
else:
    sys.exit("no application quillmere on the accessibility bus")
found = set()
def walk(node):
    for child in node:
        if child is not None:
            found.add(child.name)
            walk(child)
walk(windows[0])
print(windows[0].name)
for name in wanted:
    if name in found:
        print(name)
PY
}

start_x
LANG=C.UTF-8 start_app
close_app 0
english=$(od -An -tx1 "$(settings_file)") || fail "no settings file under English"
rm "$(settings_file)"

LANG=de_DE.UTF-8 start_app
german=$'Schriftart, Bereich 1\nFett, Bereich 2\nHintergrund, Bereich 3\nMustertext, Bereich 1'
seen=$(read_names "$german") || fail "the accessibility tree could not be read"
[[ $(head -n1 <<<"$seen") == Quillmere ]] || fail "the window is named '$(head -n1 <<<"$seen")', not Quillmere"
[[ $(tail -n +2 <<<"$seen") == "$german" ]] || fail "German names missing; found: $(tail -n +2 <<<"$seen")"
close_app 0
[[ $(od -An -tx1 "$(settings_file)") == "$english" ]] || fail "the settings file differs under German"
echo "PASS"
