#include "LinkedTexts.h"

#include "IniFile.h"
#include "TMemo.h"

#include <QAction>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <utility>

namespace {

// A pane's text as the question shows it: its start, on one line.
QString preview(const QString &text)
{
    constexpr qsizetype shown = 40;
    QString line = text.simplified();
    if (line.isEmpty())
        return QCoreApplication::translate("LinkedTexts", "(empty)");
    if (line.size() > shown)
        line = line.left(shown) + QChar(0x2026);
    return line;
}

int askUser(QWidget *window, const QStringList &texts)
{
    QMessageBox box(
        QMessageBox::Question, QStringLiteral("Quillmere"),
        QCoreApplication::translate("LinkedTexts",
                                    "The panes show different texts. Which pane's text should all "
                                    "panes show?"),
        QMessageBox::Cancel, window);
    QList<QAbstractButton *> panes;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString label = QCoreApplication::translate("LinkedTexts", "Pane %1: %2")
                                  .arg(i + 1)
                                  .arg(preview(texts.at(i)));
        panes << box.addButton(label, QMessageBox::AcceptRole);
    }
    // Enter keeps a text, never the empty one: the first pane that has one.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (!texts.at(i).isEmpty()) {
            box.setDefaultButton(qobject_cast<QPushButton *>(panes.at(i)));
            break;
        }
    }
    box.exec();
    return int(panes.indexOf(box.clickedButton())) + 1;
}

QString textOf(const TMemo &sample)
{
    return sample.lines().join(u'\n');
}

} // namespace

LinkedTexts::LinkedTexts(const Samples &samples, QWidget *window)
    : QObject(window), m_samples(samples), m_action(new QAction(this))
{
    askWhichText = [window](const QStringList &texts) { return askUser(window, texts); };
    m_action->setObjectName(QStringLiteral("SameText"));
    m_action->setText(QCoreApplication::translate("LinkedTexts", "Same text in all panes"));
    m_action->setCheckable(true);
    m_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    m_action->setShortcutContext(Qt::WindowShortcut);
    m_action->setShortcutVisibleInContextMenu(true);
    window->addAction(m_action);
    connect(m_action, &QAction::triggered, this, [this](bool checked) { request(checked); });
    for (int pane = 1; pane <= layout::paneCount; ++pane) {
        TMemo *sample = m_samples.at(size_t(pane - 1));
        sample->addContextAction(m_action);
        connect(sample->document(), &QTextDocument::contentsChange, this,
                [this, pane](int position, int removed, int added) {
                    if (m_on && !m_paused)
                        copyChange(pane, position, removed, added);
                });
    }
}

bool LinkedTexts::request(bool on)
{
    int kept = 1;
    if (on && !m_on && !textsAgree()) {
        QStringList texts;
        for (const TMemo *sample : m_samples)
            texts << textOf(*sample);
        kept = askWhichText ? askWhichText(texts) : 0;
        if (kept >= 1 && kept <= layout::paneCount)
            takeText(kept);
        else
            on = false;
    }
    setOn(on, kept);
    return m_on;
}

// The kept text's history is the one all panes step through while linked, so an undo goes on
// from that text's own last edit; every change reaches it, as a step of its own where the
// change was one where it was made.
void LinkedTexts::setOn(bool on, int history)
{
    m_action->setChecked(on);
    if (on == m_on)
        return;
    m_on = on;
    countSteps();
    for (int pane = 1; pane <= layout::paneCount; ++pane) {
        QTextDocument *steps = on && pane != history ? document(history) : nullptr;
        m_samples.at(size_t(pane - 1))->setHistory(steps);
    }
    emit switched(on);
}

void LinkedTexts::countSteps()
{
    for (int pane = 1; pane <= layout::paneCount; ++pane)
        m_steps.at(size_t(pane - 1)) = document(pane)->availableUndoSteps();
}

void LinkedTexts::pause()
{
    m_paused = true;
}

void LinkedTexts::resume()
{
    m_paused = false;
    countSteps();
}

bool LinkedTexts::textsAgree() const
{
    const QStringList first = m_samples.front()->lines();
    return std::all_of(m_samples.cbegin(), m_samples.cend(),
                       [&](const TMemo *sample) { return sample->lines() == first; });
}

// The others take the chosen pane's text, each as one edit.
void LinkedTexts::takeText(int pane)
{
    QScopedValueRollback guard(m_copying, true);
    for (int other = 1; other <= layout::paneCount; ++other) {
        if (other != pane)
            replaceAll(other, pane);
    }
}

void LinkedTexts::replaceAll(int pane, int from)
{
    QTextCursor edit(document(pane));
    edit.select(QTextCursor::Document);
    edit.insertText(document(from)->toPlainText());
}

QTextDocument *LinkedTexts::document(int pane) const
{
    return m_samples.at(size_t(pane - 1))->document();
}

// The changed range as the document reports it may reach past the text's end (by its final
// separator); it does so by as much in the old text as in the new, so both ends are cut alike.
void LinkedTexts::copyChange(int pane, int position, int removed, int added)
{
    if (m_copying)
        return;
    QScopedValueRollback guard(m_copying, true);
    QTextDocument *source = document(pane);
    const int sourceEnd = source->characterCount() - 1;
    QTextCursor take(source);
    take.setPosition(std::min(position, sourceEnd));
    take.setPosition(std::min(position + added, sourceEnd), QTextCursor::KeepAnchor);
    const QString text = take.selectedText();
    // Typing merges into the step before it; the copies merge alike, so that one undo takes
    // back, in whichever pane, what it takes back where the change was made.
    const int steps = source->availableUndoSteps();
    const bool merged = steps == std::exchange(m_steps.at(size_t(pane - 1)), steps);
    for (int other = 1; other <= layout::paneCount; ++other) {
        if (other == pane)
            continue;
        QTextDocument *target = document(other);
        const int targetEnd = target->characterCount() - 1;
        QTextCursor edit(target);
        edit.setPosition(std::min(position, targetEnd));
        edit.setPosition(std::min(position + removed, targetEnd), QTextCursor::KeepAnchor);
        if (edit.selectedText() == text)
            continue;
        if (merged)
            edit.joinPreviousEditBlock();
        else
            edit.beginEditBlock();
        if (text.isEmpty())
            edit.removeSelectedText();
        else
            edit.insertText(text);
        edit.endEditBlock();
        // Texts that differed before the change (set apart from the link) are made alike whole.
        if (target->characterCount() != source->characterCount())
            replaceAll(other, pane);
        m_steps.at(size_t(other - 1)) = target->availableUndoSteps();
    }
}

void LinkedTexts::restore(const IniFile &file)
{
    const bool stored = file.readInteger(QString::fromLatin1(sectionName),
                                         QString::fromLatin1(sameTextKey), 0) != 0;
    // Texts that differ in the file (edited by hand) stay apart rather than one being lost.
    setOn(stored && textsAgree());
}

// Written only while on; the key goes when off, and the section with it once it holds nothing.
void LinkedTexts::save(IniFile &file) const
{
    const QString section = QString::fromLatin1(sectionName);
    const QString key = QString::fromLatin1(sameTextKey);
    const bool present = file.keyNames(section).contains(key, Qt::CaseInsensitive);
    if (m_on) {
        if (!present || file.readString(section, key, QString()) != QLatin1String("1"))
            file.writeString(section, key, QStringLiteral("1"));
    } else if (present) {
        file.eraseKey(section, key);
        if (file.keyCount(section) == 0)
            file.eraseSection(section);
    }
}
