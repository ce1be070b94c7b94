#pragma once

#include <QByteArray>
#include <QList>

class TfrmMain;

// What the window does about another start with the same settings file.
namespace InstanceWindow {

// A later start's request: the window comes to the front (restored if it
// was minimised) and opens the files as if they were dropped on pane 1.
void takeHandedOverFiles(TfrmMain &window, const QList<QByteArray> &paths);

// A start that cannot reach the running program: its title says that it
// keeps nothing, and closing it writes no settings.
void makeReadOnly(TfrmMain &window);

} // namespace InstanceWindow
