#pragma once

class QString;
class TPanel;

// Makes the stand-in components known to assistive technology: a style toggle is a checkable
// button that reports whether it is down, a captioned panel (a colour swatch) is a button
// whose value is its colour, a splitter bar is a splitter, a plain panel a pane. Installing
// more than once is harmless.
void installWidgetAccessibility();

// A panel's colour as assistive technology reads it: "#RRGGBB", system colours resolved.
QString accessibleColourValue(const TPanel &panel);
