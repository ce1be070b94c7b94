#!/usr/bin/env python3
"""Reads the program's window over AT-SPI, as a screen reader does, once pane
1's chooser shows a face: checks the names, roles, values and states of its
controls, then presses the bold key twice and checks that each change of the
toggle was announced. Prints one line
per fault and exits 1 on any."""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

faults = []


def fault(text):
    faults.append(text)
    print("FAULT:", text)


def application(name, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def walk(node, found):
    for child in node:
        if child is None:
            continue
        found.setdefault(child.name, child)
        walk(child, found)


def value_of(node):
    try:
        value = node.queryValue()
    except NotImplementedError:
        return None
    return (int(value.currentValue), int(value.minimumValue), int(value.maximumValue))


def expect(nodes, name, role, **checks):
    node = nodes.get(name)
    if node is None:
        return fault(f"no control named '{name}'")
    if node.getRole() != role:
        fault(f"'{name}' is a {node.getRoleName()}, not {pyatspi.Role(role)}")
    states = node.getState()
    if checks.get("focusable") and not states.contains(pyatspi.STATE_FOCUSABLE):
        fault(f"'{name}' cannot take the focus")
    if "value" in checks and value_of(node) != checks["value"]:
        fault(f"'{name}' has value, minimum, maximum {value_of(node)}, not {checks['value']}")
    if "checked" in checks and states.contains(pyatspi.STATE_CHECKED) != checks["checked"]:
        fault(f"'{name}' is not {'checked' if checks['checked'] else 'unchecked'}")
    if "description" in checks and checks["description"] not in node.description:
        fault(f"'{name}' is described as '{node.description}'")


def check_tree(app):
    frames = [child for child in app if child is not None]
    if not frames or frames[0].getRole() != pyatspi.ROLE_FRAME or frames[0].name != "Quillmere":
        first = frames[0] if frames else None
        fault(f"the window is {first.getRoleName() if first else 'missing'} "
              f"'{first.name if first else ''}', not the frame 'Quillmere'")
    nodes = {}
    walk(app, nodes)
    for pane in (1, 2, 3):
        of = f", pane {pane}"
        expect(nodes, "Face" + of, pyatspi.ROLE_COMBO_BOX, focusable=True)
        expect(nodes, "Size" + of, pyatspi.ROLE_SPIN_BUTTON, focusable=True, value=(24, 1, 120))
        for style in ("Bold", "Italic", "Underline", "Strikeout"):
            expect(nodes, style + of, pyatspi.ROLE_CHECK_BOX, focusable=True, checked=False)
        expect(nodes, "Background" + of, pyatspi.ROLE_PUSH_BUTTON, focusable=True,
               description="background colour")
        expect(nodes, "Foreground" + of, pyatspi.ROLE_PUSH_BUTTON, focusable=True,
               description="text colour")
        expect(nodes, "Sample text" + of, pyatspi.ROLE_TEXT, focusable=True)
    # Pane 2 is 152 high and keeps 30 of it.
    expect(nodes, "Splitter, pane 1", pyatspi.ROLE_SPLIT_PANE, value=(113, 0, 113 + 122))
    expect(nodes, "Splitter, pane 3", pyatspi.ROLE_SPLIT_PANE, value=(149, 0, 149 + 122))
    return nodes


def announced_changes(window, keys):
    """The checked changes announced while the keys are pressed, as (name, on)."""
    changes = []

    def heard(event):
        changes.append((event.source.name, bool(event.detail1)))

    pyatspi.Registry.registerEventListener(heard, "object:state-changed:checked")

    def press():
        for key in keys:
            subprocess.run(["xdotool", "key", "--window", window, key], check=False)
            time.sleep(0.3)
        GLib.timeout_add(1000, pyatspi.Registry.stop)
        return False

    GLib.timeout_add(300, press)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(heard, "object:state-changed:checked")
    return changes


def main():
    window = sys.argv[1]
    app = application("quillmere")
    if app is None:
        print("FAULT: the program is not on the accessibility bus")
        return 1
    # The focus starts in pane 1's chooser: a face chosen there leaves its name as it was.
    subprocess.run(["xdotool", "key", "--window", window, "Down"], check=False)
    time.sleep(0.5)
    nodes = check_tree(app)
    # The chooser still has the focus: the key works pane 1's toggle.
    changes = announced_changes(window, ["ctrl+b", "ctrl+b"])
    if changes != [("Bold, pane 1", True), ("Bold, pane 1", False)]:
        fault(f"bold key twice announced {changes}")
    if "Bold, pane 1" in nodes and nodes["Bold, pane 1"].getState().contains(pyatspi.STATE_CHECKED):
        fault("'Bold, pane 1' is still checked")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
