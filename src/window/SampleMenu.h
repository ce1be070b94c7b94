#pragma once

class QMenu;
class QString;
class TMemo;

// The "Samples" submenu at the end of a sample's context menu ("Samples1" for pane 1):
// each entry inserts its text at the caret, in place of the selection.
QMenu *addSampleMenu(TMemo &sample, int pane);

// The text in place of the selection, as one step to undo.
void insertSample(TMemo &sample, const QString &text);
