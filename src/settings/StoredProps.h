#pragma once

#include <QStringList>

// The main window's stored settings, in the order of restore and of save:
// each entry is a component name, ".", and one of its property names.
QStringList mainWindowStoredProps();
