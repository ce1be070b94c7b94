#include "WidgetAccessibility.h"

#include "QtColor.h"
#include "TPanel.h"
#include "TSpeedButton.h"
#include "TSpinButton.h"
#include "TSplitter.h"

#include <QAccessibleWidget>

namespace {

class SpeedButtonAccessible : public QAccessibleWidget {
public:
    explicit SpeedButtonAccessible(TSpeedButton *button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->down();
        state.pressed = button()->down();
        return state;
    }

    QStringList actionNames() const override { return {pressAction(), toggleAction()}; }

    void doAction(const QString &action) override
    {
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
    explicit PanelAccessible(TPanel *panel) : QAccessibleWidget(panel, QAccessible::Pane) {}

    QAccessible::Role role() const override
    {
        return isSwatch() ? QAccessible::Button : QAccessible::Pane;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return isSwatch() ? accessibleColourValue(*panel()) : QString();
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            return panel()->caption();
        // Screen readers on Linux read no text value of a button, so the colour is said here.
        if (t == QAccessible::Description && isSwatch())
            return text + QStringLiteral("; now ") + accessibleColourValue(*panel());
        return text;
    }

    QStringList actionNames() const override
    {
        return isSwatch() ? QStringList{pressAction()} : QStringList();
    }

    void doAction(const QString &action) override
    {
        if (isSwatch() && action == pressAction())
            emit panel()->clicked();
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    TPanel *panel() const { return static_cast<TPanel *>(widget()); }
    bool isSwatch() const { return !panel()->caption().isEmpty(); }
};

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

QAccessibleInterface *componentInterface(const QString &, QObject *object)
{
    if (auto *button = qobject_cast<TSpeedButton *>(object))
        return new SpeedButtonAccessible(button);
    if (auto *panel = qobject_cast<TPanel *>(object))
        return new PanelAccessible(panel);
    if (auto *splitter = qobject_cast<TSplitter *>(object))
        return new QAccessibleWidget(splitter, QAccessible::Splitter);
    if (auto *spinButton = qobject_cast<TSpinButton *>(object))
        return new SpinButtonAccessible(spinButton);
    return nullptr;
}

} // namespace

void installWidgetAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(componentInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

QString accessibleColourValue(const TPanel &panel)
{
    return toQColor(panel.color(), panel.palette()).name(QColor::HexRgb).toUpper();
}
