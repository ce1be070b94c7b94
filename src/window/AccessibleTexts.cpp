#include "AccessibleTexts.h"

#include "TSpinButton.h"

#include <QWidget>

#include <array>

namespace {

struct Text {
    const char *name;        // component name, %1 standing for the pane number
    const char *accessible;  // accessible name
    const char *description; // accessible description
    bool tooltip = false;    // the accessible name is also the tooltip
};

// The components of each pane; pane 3's text colour swatch has its own name.
constexpr std::array paneTexts{
    Text{"fontlist%1", "Face, pane %1", "The font face of the sample in pane %1"},
    Text{"Size%1", "Size, pane %1", "The font size in points, 1 to 120, of the sample in pane %1"},
    Text{"btnBold%1", "Bold, pane %1", "Turns bold on or off in the sample of pane %1", true},
    Text{"btnItalic%1", "Italic, pane %1", "Turns italic on or off in the sample of pane %1", true},
    Text{"btnUnderline%1", "Underline, pane %1",
         "Turns underline on or off in the sample of pane %1", true},
    Text{"btnStrikeout%1", "Strikeout, pane %1",
         "Turns strikeout on or off in the sample of pane %1", true},
    Text{"Background%1", "Background colour, pane %1",
         "Chooses the background colour of the sample in pane %1", true},
    Text{"Foreground%1", "Text colour, pane %1", "Chooses the text colour of the sample in pane %1",
         true},
    Text{"Text%1", "Sample text, pane %1", "The sample text of pane %1, drawn in its font"},
};

// The panels, numbered otherwise than the panes, in pane order.
struct PanePanels {
    const char *pane;
    const char *toolbar;
    const char *colours;
    const char *sample;
};
constexpr std::array<PanePanels, 3> panels{{
    {"Panel1", "Panel4", "Panel10", "Panel7"},
    {"Panel3", "Panel5", "Panel11", "Panel8"},
    {"Panel2", "Panel6", "Panel14", "Panel9"},
}};

// Splitter1 resizes pane 1 above it, Splitter2 pane 3 below it.
constexpr std::array<std::pair<const char *, int>, 2> splitters{
    {{"Splitter1", 1}, {"Splitter2", 3}}};

void describe(QWidget *widget, const QString &name, const QString &description, bool tooltip)
{
    if (!widget)
        return;
    widget->setAccessibleName(name);
    widget->setAccessibleDescription(description);
    if (tooltip)
        widget->setToolTip(name);
}

QWidget *child(QWidget *window, const QString &name)
{
    return window->findChild<QWidget *>(name);
}

QString componentName(const char *pattern, int pane)
{
    const QString name = QString::fromLatin1(pattern).arg(pane);
    return name == QLatin1String("Foreground3") ? QStringLiteral("Foregrounf3") : name;
}

void describePane(QWidget *window, int pane)
{
    for (const Text &text : paneTexts) {
        describe(child(window, componentName(text.name, pane)),
                 QString::fromLatin1(text.accessible).arg(pane),
                 QString::fromLatin1(text.description).arg(pane), text.tooltip);
    }
    if (QWidget *size = child(window, QStringLiteral("Size%1").arg(pane)))
        describe(size->findChild<TSpinButton *>(), QStringLiteral("Size steps, pane %1").arg(pane),
                 QStringLiteral("Its upper-left half steps the size up, its lower-right half down"),
                 false);
    const PanePanels &names = panels.at(pane - 1);
    const auto describePanel = [&](const char *panel, const char *accessible) {
        describe(child(window, QString::fromLatin1(panel)),
                 QString::fromLatin1(accessible).arg(pane), QString(), false);
    };
    describePanel(names.pane, "Pane %1");
    describePanel(names.toolbar, "Toolbar, pane %1");
    describePanel(names.colours, "Colours, pane %1");
    describePanel(names.sample, "Sample, pane %1");
}

} // namespace

void describeForAssistiveTechnology(QWidget *window)
{
    for (int pane = 1; pane <= 3; ++pane)
        describePane(window, pane);
    for (const auto &[name, pane] : splitters) {
        describe(child(window, QString::fromLatin1(name)),
                 QStringLiteral("Splitter, pane %1").arg(pane),
                 QStringLiteral("Drag to change the height of pane %1").arg(pane), false);
    }
}
