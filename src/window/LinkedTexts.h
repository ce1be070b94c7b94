#pragma once

#include "Layout.h"

#include <QObject>
#include <QStringList>
#include <array>
#include <functional>

class IniFile;
class QAction;
class QTextDocument;
class QWidget;
class TMemo;

// "Same text in all panes": while on, every change to one sample's text (typing, paste,
// deletion, undo, redo, an inserted sample) is made in the others too. Each sample keeps its
// own document, so its font, layout and Lines stay its own (one document would carry one
// font and one layout width); the change is copied from the document that changed to the
// others as one edit each. Undo and redo in any pane step through one history, the kept
// text's, and are copied like any change.
class LinkedTexts : public QObject {
    Q_OBJECT

public:
    using Samples = std::array<TMemo *, layout::paneCount>;
    LinkedTexts(const Samples &samples, QWidget *window);

    bool isOn() const { return m_on; }
    // Turns the link on or off as asked; texts that differ are first made alike with the
    // one askWhichText names, and when it names none the link stays off. False when off.
    bool request(bool on);

    // The checkable action in each sample's context menu, with its shortcut (Ctrl+L).
    QAction *action() const { return m_action; }

    // Given each pane's text, the pane (1 to paneCount) whose text all panes take, or 0 to
    // keep the link off. The window asks the user; tests answer themselves.
    std::function<int(const QStringList &texts)> askWhichText;

    // The window's own section, "[Quillmere]" with "SameText=1" while on; nothing while off.
    // While the samples are held for a restore, which gives each its own stored lines, no
    // change is copied: the restore links texts only when they agree.
    void pause();
    void resume();

    static constexpr const char *sectionName = "Quillmere";
    static constexpr const char *sameTextKey = "SameText";
    void restore(const IniFile &file);
    void save(IniFile &file) const;

signals:
    void switched(bool on);

private:
    void setOn(bool on, int history = 1);
    void countSteps();
    bool textsAgree() const;
    void takeText(int pane);
    void replaceAll(int pane, int from);
    void copyChange(int pane, int position, int removed, int added);
    QTextDocument *document(int pane) const;

    Samples m_samples;
    QAction *m_action;
    std::array<int, layout::paneCount> m_steps{};
    bool m_on = false;
    bool m_copying = false;
    bool m_paused = false;
};
