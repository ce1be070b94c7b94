#pragma once

#include "Layout.h"

#include <QString>

class TfrmMain;

// The keyboard's way to the panes' controls: each part's key from the pane
// table (layout::PanePart::shortcut). A toggle's key clicks the toggle of the
// pane that has the focus, so its handler runs exactly as for a click; a key
// of a pane's own moves the focus to that pane's component.
void installPaneKeys(TfrmMain &window);

// The key of a part in a pane, in the platform's native text ("Ctrl+B"), or
// empty when the part has none.
QString paneKeyText(const layout::PanePart &part, int pane);
