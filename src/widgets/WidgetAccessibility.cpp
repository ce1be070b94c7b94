/*
 * Describes the custom-drawn widgets to assistive technology. installWidgetAccessibility()
 * registers a factory that Qt calls with an object, and the factory wraps each known widget type
 * in an adapter. The adapters keep no copy of any state but read the widget at every call, so they
 * cannot fall behind it. Actions end in the widget's own methods or signals, and so take the same
 * path as user input.
 */
#include "WidgetAccessibility.h"

#include "QtColor.h"
#include "TFontComboBox.h"
#include "TPanel.h"
#include "TRxSpinEdit.h"
#include "TSpeedButton.h"
#include "TSpinButton.h"
#include "TSplitter.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QCoreApplication>

namespace {

class SpeedButtonAccessible : public QAccessibleWidget {
public:
    explicit SpeedButtonAccessible(TSpeedButton *button)
        : QAccessibleWidget(button, QAccessible::CheckBox)
    {
    }

    // A check box, as the toolkit's bridge has no toggle button: it carries the state.
    QAccessible::State state() const override
    {
        // The base supplies the general states, such as focus and disabled; only the toggle bits
        // are added. checked and pressed both follow Down, matching the change event sent by
        // setDown().
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->down();
        state.pressed = button()->down();
        return state;
    }

    QStringList actionNames() const override { return {pressAction(), toggleAction()}; }

    void doAction(const QString &action) override
    {
        // Both names flip the button, so a press on a button that is down releases it. Unknown
        // names do nothing.
        if (action == pressAction() || action == toggleAction())
            button()->click();
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    TSpeedButton *button() const { return static_cast<TSpeedButton *>(widget()); }
};

// A captioned panel is a colour swatch: a button whose value is its colour. The caption is
// looked at each time, as the panel gets it after it was made.
class PanelAccessible : public QAccessibleWidget {
public:
    // The role given to the base is only a start; role() decides afresh from the caption at each
    // call.
    explicit PanelAccessible(TPanel *panel) : QAccessibleWidget(panel, QAccessible::Pane) {}

    QAccessible::Role role() const override
    {
        return isSwatch() ? QAccessible::Button : QAccessible::Pane;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return isSwatch() ? accessibleColourValue(*panel()) : QString();
        // A name found by the base wins over the caption. For a swatch the colour is appended to
        // the description: "Text colour" on a red panel reads "Text colour; now #FF0000".
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            return panel()->caption();
        // Screen readers on Linux read no text value of a button, so the colour is said here.
        if (t == QAccessible::Description && isSwatch())
            return text + QCoreApplication::translate("WidgetAccessibility", "; now ") +
                   accessibleColourValue(*panel());
        return text;
    }

    QStringList actionNames() const override
    {
        return isSwatch() ? QStringList{pressAction()} : QStringList();
    }

    void doAction(const QString &action) override
    {
        // The caption is tested again, as it may have changed since the client read the action
        // names.
        if (isSwatch() && action == pressAction())
            emit panel()->clicked();
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // The cast holds because the factory makes this adapter only after a successful qobject_cast;
    // the other adapters rely on the same rule.
    TPanel *panel() const { return static_cast<TPanel *>(widget()); }
    bool isSwatch() const { return !panel()->caption().isEmpty(); }
};

// The two halves are not widgets of their own, so one button offers two actions. They emit the
// step signals without pressed(), so a step made this way does not move the focus to the field.
class SpinButtonAccessible : public QAccessibleWidget {
public:
    explicit SpinButtonAccessible(TSpinButton *button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }

    void doAction(const QString &action) override
    {
        auto *button = static_cast<TSpinButton *>(widget());
        if (action == increaseAction())
            emit button->stepUp();
        else if (action == decreaseAction())
            emit button->stepDown();
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

// The chooser is named by its label, like any other control; the face it shows is its value.
class FontComboBoxAccessible : public QAccessibleWidget {
public:
    explicit FontComboBoxAccessible(TFontComboBox *chooser)
        : QAccessibleWidget(chooser, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // An index below 0 means that no entry is chosen, and the value is then empty.
        if (t == QAccessible::Value)
            return chooser()->currentIndex() < 0 ? QString() : chooser()->currentText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        // Taken from the popup list itself, so it is right however the list was opened or closed.
        state.expanded = chooser()->view()->isVisible();
        return state;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString &action) override
    {
        if (action == showMenuAction() || action == pressAction())
            chooser()->showPopup();
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    TFontComboBox *chooser() const { return static_cast<TFontComboBox *>(widget()); }
};

// What a value interface reads, as whole numbers; setting it is left to the control's own keys.
class IntegerValue : public QAccessibleValueInterface {
public:
    // Does nothing, so a client can read the number through this interface but not change it.
    void setCurrentValue(const QVariant &) override {}
    QVariant minimumStepSize() const override { return 1; }
};

// The size field is a spin button: its number, and the range it keeps to.
class SpinEditAccessible : public QAccessibleWidget, public IntegerValue {
public:
    explicit SpinEditAccessible(TRxSpinEdit *field) : QAccessibleWidget(field, QAccessible::SpinBox)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The caller reads the returned void pointer as a value interface. With two base classes
        // that part has its own address, so the cast must come before the conversion to void;
        // returning plain this would give a wrong pointer.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        // The text is given as typed, even when it is no number, while currentValue() gives the
        // number read from it. During typing that number may lie outside the reported range.
        return t == QAccessible::Value ? field()->text() : QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return int(field()->value()); }
    QVariant minimumValue() const override { return field()->minValue(); }
    QVariant maximumValue() const override { return field()->maxValue(); }

private:
    TRxSpinEdit *field() const { return static_cast<TRxSpinEdit *>(widget()); }
};

// A splitter's position is the height of the pane it resizes, 0 when collapsed.
class SplitterAccessible : public QAccessibleWidget, public IntegerValue {
public:
    explicit SplitterAccessible(TSplitter *splitter)
        : QAccessibleWidget(splitter, QAccessible::Splitter)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The same conversion as for the size field, needed here for the same reason.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override
    {
        // Looked up at each call, as the nearest pane can change with the layout. Without a pane
        // the value is 0, and largestSize() then gives a maximum of 0 as well.
        const QWidget *pane = splitter()->neighbour();
        return pane ? pane->height() : 0;
    }
    QVariant minimumValue() const override { return 0; }
    QVariant maximumValue() const override { return splitter()->largestSize(); }

private:
    TSplitter *splitter() const { return static_cast<TSplitter *>(widget()); }
};

// qobject_cast also matches subclasses, so a class derived from one of these widgets gets the same
// adapter. The new adapter passes to Qt, which keeps and deletes it.
QAccessibleInterface *componentInterface(const QString &, QObject *object)
{
    if (auto *button = qobject_cast<TSpeedButton *>(object))
        return new SpeedButtonAccessible(button);
    if (auto *panel = qobject_cast<TPanel *>(object))
        return new PanelAccessible(panel);
    if (auto *splitter = qobject_cast<TSplitter *>(object))
        return new SplitterAccessible(splitter);
    if (auto *chooser = qobject_cast<TFontComboBox *>(object))
        return new FontComboBoxAccessible(chooser);
    if (auto *field = qobject_cast<TRxSpinEdit *>(object))
        return new SpinEditAccessible(field);
    if (auto *spinButton = qobject_cast<TSpinButton *>(object))
        return new SpinButtonAccessible(spinButton);
    // Null tells Qt to go on to its other factories, which serve the ordinary widgets.
    return nullptr;
}

} // namespace

void installWidgetAccessibility()
{
    // A static local is initialised once, so repeated calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(componentInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

QString accessibleColourValue(const TPanel &panel)
{
    // The palette is needed because the colour may be a system one, such as the default clBtnFace.
    // The result has the form #RRGGBB in capitals, without alpha.
    return toQColor(panel.color(), panel.palette()).name(QColor::HexRgb).toUpper();
}
