#pragma once

#include "Layout.h"

#include <QStringList>
#include <span>

class QObject;

// The component a wire connects, found below window by its name: null when
// there is none, when it is not of the kind its handler reads, or when a
// pane's own control has no pane number.
QObject *wiredComponent(const QObject &window, const layout::Wire &wire);

// The names of the wired components that wiredComponent does not find.
QStringList missingWiredComponents(const QObject &window, std::span<const layout::Wire> wires);

// Ends the program with a message naming the missing components: a window
// built without them would leave controls silently dead.
[[noreturn]] void failMissingComponents(const QStringList &names);
