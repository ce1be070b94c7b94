#pragma once

#include <QProxyStyle>

// The application's style, except that a non-editable drop-down opens as a
// list below the control, as high as its visible-entry count allows, instead
// of a menu-like popup over it (which ignores that count and measures every
// entry for its width).
class DropDownListStyle : public QProxyStyle {
    Q_OBJECT

public:
    // One instance shared by every control that uses it.
    static DropDownListStyle *instance();

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

private:
    DropDownListStyle();
};
