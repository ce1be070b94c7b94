#pragma once

class QString;
class TPanel;

// Makes the stand-in components known to assistive technology: a style toggle is a check box
// that reports whether it is down, a captioned panel (a colour swatch) is a button whose value
// is its colour, a face chooser a combo box whose value is its face, a size field a spin box
// with its number and range, a splitter bar a splitter whose value is its pane's height, a
// plain panel a pane. Installing more than once is harmless.
void installWidgetAccessibility();

// A panel's colour as assistive technology reads it: "#RRGGBB", system colours resolved.
QString accessibleColourValue(const TPanel &panel);
