/*
 * Supplies a shared proxy style that answers the combo box popup hint with 0 and forwards other
 * hints.
 */
#include "DropDownListStyle.h"

#include <QApplication>
#include <QPointer>

DropDownListStyle::DropDownListStyle() : QProxyStyle(nullptr)
{
    setParent(qApp);
}

DropDownListStyle *DropDownListStyle::instance()
{
    // Turns null when qApp deletes the style, so a later call creates a new one.
    static QPointer<DropDownListStyle> shared;
    if (!shared)
        shared = new DropDownListStyle;
    return shared;
}

int DropDownListStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                 QStyleHintReturn *returnData) const
{
    if (hint == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
