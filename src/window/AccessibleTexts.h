#pragma once

class QWidget;

// Gives every component of the window its accessible name and description in the panes' terms
// ("Bold, pane 2"), and the toggles and swatches the name, with its key, as their tooltip
// ("Bold, pane 2 (Ctrl+B)"). Object names, and
// so the settings keys, stay as they are. The window installs the
// components' accessibility first (installWidgetAccessibility).
void describeForAssistiveTechnology(QWidget *window);
