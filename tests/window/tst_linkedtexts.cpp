// One text for all panes: edits reach every pane, the switch asks which text to keep and is
// stored in a section of its own; the ready-made samples go in at the caret.

#include "HermeticFonts.h"
#include "LinkedTexts.h"
#include "SampleTexts.h"
#include "SettingsFile.h"
#include "TFormStorage.h"
#include "TMemo.h"
#include "TRxSpinEdit.h"
#include "TfrmMain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Moves the caret behind the last character, so that text typed afterwards is appended.
// textCursor() hands out a copy, so the move has no effect on the widget until setTextCursor()
// puts the copy back.
void caretToEnd(TMemo *sample)
{
    QTextCursor caret = sample->textCursor();
    caret.movePosition(QTextCursor::End);
    sample->setTextCursor(caret);
}

// Makes one named edit by key events at the caret, so it passes through the same input path as a
// user's typing. Apart from "replace all", the expected results in the data rows suppose a caret
// at the end of "one two". A name not listed here only moves the focus and changes nothing.
void edit(TMemo *sample, const QString &how)
{
    sample->setFocus();
    if (how == "type") {
        QTest::keyClicks(sample, " three");
    } else if (how == "paste") {
        // The line break makes the paste span two lines: after "one two" the text reads "one twox"
        // and "y".
        QApplication::clipboard()->setText(QStringLiteral("x\ny"));
        QTest::keyClick(sample, Qt::Key_V, Qt::ControlModifier);
    } else if (how == "delete") {
        // Two presses take off "wo", so "one two" becomes "one t".
        QTest::keyClick(sample, Qt::Key_Backspace);
        QTest::keyClick(sample, Qt::Key_Backspace);
    } else if (how == "replace all") {
        // The typed letter replaces the selection, so removing the old text and inserting "z" have
        // to come back together in a single undo.
        sample->selectAll();
        QTest::keyClicks(sample, "z");
    } else if (how == "enter") {
        QTest::keyClick(sample, Qt::Key_Return);
    }
}

} // namespace

// Each test builds its own window on the stack, so the windows share no state except through the
// settings file in m_config. Tests that need a second start close the first window in an inner
// block and then build another.
class TestLinkedTexts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // An invalid temporary directory has an empty path, so it is checked before the path is
        // used. The variable has to be set before the first window is built, or the windows would
        // work with the settings of whoever runs the test.
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    }
    // Runs after each data row as well as after each plain test, so a switch or a text stored by
    // one row is not there at the start of the next.
    void cleanup() { QFile::remove(settingsPath()); }

    void editsReachEveryPane_data()
    {
        // The undo is often asked in another pane than the edit, which shows that the panes share
        // one history and not just one text.
        QTest::addColumn<int>("editIn");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("undoIn");
        QTest::addColumn<QStringList>("edited");
        const QStringList typed{"one two three"};
        QTest::newRow("type in 1, undo in 1") << 1 << "type" << 1 << typed;
        QTest::newRow("type in 2, undo in 1") << 2 << "type" << 1 << typed;
        QTest::newRow("type in 3, undo in 2") << 3 << "type" << 2 << typed;
        QTest::newRow("paste in 1, undo in 3") << 1 << "paste" << 3 << QStringList{"one twox", "y"};
        QTest::newRow("paste in 2, undo in 2") << 2 << "paste" << 2 << QStringList{"one twox", "y"};
        QTest::newRow("delete in 3, undo in 3") << 3 << "delete" << 3 << QStringList{"one t"};
        QTest::newRow("delete in 1, undo in 2") << 1 << "delete" << 2 << QStringList{"one t"};
        QTest::newRow("replace all in 2, undo in 3") << 2 << "replace all" << 3 << QStringList{"z"};
        QTest::newRow("new line in 3, undo in 1")
            << 3 << "enter" << 1 << QStringList{"one two", ""};
    }
    // Each pane keeps its own size while the text is the same in all; an undo in any pane takes
    // the edit back everywhere, and a redo there brings it back.
    void editsReachEveryPane()
    {
        QFETCH(int, editIn);
        QFETCH(QString, how);
        QFETCH(int, undoIn);
        QFETCH(QStringList, edited);
        TfrmMain window;
        window.show();
        // Key events and focus need an active window, so being exposed is not enough here.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QStringList start{"one two"};
        for (int pane = 1; pane <= 3; ++pane) {
            sample(window, pane)->setLines(start);
            // Sizes 10, 20 and 30 make the panes tell apart, so a link that copied the font along
            // with the text would be noticed below.
            window.pane(pane).size->setValue(10 * pane);
        }
        // The three texts are alike at this point, so the link can come on without a choice
        // between them.
        QVERIFY(window.linkedTexts()->request(true));
        for (int pane = 1; pane <= 3; ++pane)
            caretToEnd(sample(window, pane));
        edit(sample(window, editIn), how);
        // Pane 1 was given 10 and pane 2 was given 20, so the order still holds if the edit left
        // the fonts alone.
        QVERIFY(window.Text1->font().pixelSize() < window.Text2->font().pixelSize());
        for (int pane = 1; pane <= 3; ++pane)
            QCOMPARE(sample(window, pane)->lines(), edited);
        // One key press has to take back the whole edit. For " three" that means six typed
        // characters return as one step.
        QTest::keyClick(sample(window, undoIn), Qt::Key_Z, Qt::ControlModifier);
        for (int pane = 1; pane <= 3; ++pane)
            QCOMPARE(sample(window, pane)->lines(), start);
        QTest::keyClick(sample(window, undoIn), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        for (int pane = 1; pane <= 3; ++pane)
            QCOMPARE(sample(window, pane)->lines(), edited);
        // Once the link is off the panes part again: the "!" goes into pane 1 and pane 2 must
        // still hold the edited text.
        window.linkedTexts()->request(false);
        QTest::keyClicks(window.Text1, "!");
        QCOMPARE(window.Text2->lines(), edited);
    }

    void turningOnAsksWhichText_data()
    {
        // The answer is a pane number, with 0 for a cancelled question. The kept text counts only
        // in rows where the switch ends up on.
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("kept");
        // One line, two lines and an empty text, so that both line breaks and an empty choice are
        // covered.
        const QStringList differ{"first", "second\nline", ""};
        QTest::newRow("keep pane 1") << differ << 1 << true << true << "first";
        QTest::newRow("keep pane 2") << differ << 2 << true << true << "second\nline";
        QTest::newRow("keep the empty pane 3") << differ << 3 << true << true << "";
        QTest::newRow("cancel") << differ << 0 << true << false << "";
        // An answer of 0 would cancel, so the switch can come on in this row only if the question
        // is skipped.
        QTest::newRow("texts alike: no question")
            << QStringList{"same", "same", "same"} << 0 << false << true << "same";
    }
    // Through the switch as the user works it; a cancelled question leaves every text and the
    // switch as they were.
    void turningOnAsksWhichText()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, on);
        QFETCH(QString, kept);
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int pane = 1; pane <= 3; ++pane)
            sample(window, pane)->setPlainText(texts.at(pane - 1));
        QStringList shown;
        // Stands in for the message box, so no modal dialog blocks the test. It records the texts
        // it was offered and returns the row's answer; both are captured by reference and have to
        // live until the trigger below has returned.
        window.linkedTexts()->askWhichText = [&](const QStringList &given) {
            shown = given;
            return answer;
        };
        window.linkedTexts()->action()->trigger();
        // A list of three empty strings is still not an empty list, so emptiness tells reliably
        // whether the question was put.
        QCOMPARE(!shown.isEmpty(), asked);
        if (asked)
            QCOMPARE(shown, texts);
        QCOMPARE(window.linkedTexts()->isOn(), on);
        // Triggering a checkable action flips its check mark first, so after a cancel the mark has
        // to be set back to agree with isOn().
        QCOMPARE(window.linkedTexts()->action()->isChecked(), on);
        for (int pane = 1; pane <= 3; ++pane)
            QCOMPARE(sample(window, pane)->toPlainText(), on ? kept : texts.at(pane - 1));
        // The kept text has no edit to take back, whichever pane the undo is asked in.
        for (int pane = 1; pane <= 3; ++pane) {
            // The undo goes to one pane and the check to the next one round: 1 checks 2, 2 checks
            // 3, and 3 checks 1, since 3 % 3 + 1 is 1. The list counts from 0, so pane % 3 is the
            // index of that same neighbour.
            QTest::keyClick(sample(window, pane), Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(sample(window, pane % 3 + 1)->toPlainText(), on ? kept : texts.at(pane % 3));
        }
    }

    // The question's default answer keeps a text: Enter never empties every pane.
    void enterKeepsAText()
    {
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        sample(window, 2)->setPlainText(QStringLiteral("kept"));
        QString defaultAnswer;
        // The question runs its own event loop inside trigger(), so the code that reads and closes
        // it has to be queued beforehand. With no delay it fires as soon as that loop turns.
        QTimer::singleShot(0, &window, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Without a default button the string stays empty and the comparison after the trigger
            // fails, instead of a null pointer being followed here.
            if (QPushButton *answer = box->defaultButton())
                defaultAnswer = answer->text();
            // Closes the question as a cancel, which lets trigger() return and leaves the switch
            // off, as checked below.
            box->reject();
        });
        window.linkedTexts()->action()->trigger();
        // Panes 1 and 3 are empty, so the default has to pass over pane 1 and settle on the first
        // pane that holds a text.
        QCOMPARE(defaultAnswer, QStringLiteral("Pane 2: kept"));
        QVERIFY(!window.linkedTexts()->isOn());
        QCOMPARE(sample(window, 2)->toPlainText(), QStringLiteral("kept"));
    }

    void storedApart_data()
    {
        // "before" is added to the settings file ahead of the second start, and "after" is what
        // must stand there outside the main section once that window has closed.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("switchTo");
        QTest::addColumn<QByteArray>("after");
        const QByteArray stored("[Quillmere]\r\nSameText=1\r\n");
        QTest::newRow("off stays out of the file") << QByteArray() << false << QByteArray();
        QTest::newRow("switched on") << QByteArray() << true << stored;
        QTest::newRow("stays on") << stored << true << stored;
        // SameText was the section's one key, so the heading has to go with it.
        QTest::newRow("switched off: the section goes") << stored << false << QByteArray();
        // Only the switch's own key is taken out. A key the program does not know stays, and so
        // keeps its section heading alive.
        QTest::newRow("keys of later versions stay")
            << QByteArray("[Quillmere]\r\nSameText=1\r\nLater=x\r\n") << false
            << QByteArray("[Quillmere]\r\nLater=x\r\n");
    }
    // The switch comes back at the next start, and the main section is what it is without it.
    void storedApart()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, switchTo);
        QFETCH(QByteArray, after);
        {
            // A first run that never touches the switch writes the main section, which serves as
            // the yardstick for the second run. The block ends the window before the file is read.
            TfrmMain window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.close();
        }
        const QByteArray untouched = readSettings();
        QVERIFY(!untouched.contains("[Quillmere]"));
        // The own section follows the untouched bytes, so the main section can later be compared
        // byte for byte.
        writeSettings(untouched + before);
        {
            TfrmMain window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCOMPARE(window.linkedTexts()->isOn(), before.contains("SameText=1"));
            QCOMPARE(window.linkedTexts()->action()->isChecked(), before.contains("SameText=1"));
            // Some rows ask for the state the switch already has. The panes hold no text, so they
            // are alike and no question comes up.
            window.linkedTexts()->request(switchTo);
            window.close();
        }
        const QByteArray saved = readSettings();
        QCOMPARE(SettingsFile::mainSection(saved), untouched);
        QCOMPARE(SettingsFile::ownSections(saved), after);
    }

    // Linked at the last run, typing reaches every pane at once, and one undo takes back the
    // typing, not the stored text.
    void restoredLinkCopiesEdits()
    {
        {
            // This run is there to store the link and the text "abc"; its window has to be gone
            // before the second one reads the file.
            TfrmMain window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            for (int pane = 1; pane <= 3; ++pane)
                sample(window, pane)->setPlainText(QStringLiteral("abc"));
            QVERIFY(window.linkedTexts()->request(true));
            window.close();
        }
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(window.linkedTexts()->isOn());
        window.Text2->setFocus();
        caretToEnd(window.Text2);
        // Typed in pane 2 and undone in pane 3: "abc" becomes "abcde" everywhere, and the one undo
        // removes both letters.
        QTest::keyClicks(window.Text2, "de");
        for (int pane = 1; pane <= 3; ++pane)
            QCOMPARE(sample(window, pane)->lines(), QStringList{"abcde"});
        QTest::keyClick(window.Text3, Qt::Key_Z, Qt::ControlModifier);
        for (int pane = 1; pane <= 3; ++pane)
            QCOMPARE(sample(window, pane)->lines(), QStringList{"abc"});
    }

    // A file edited by hand to hold different texts with the switch on keeps every text.
    void differentStoredTextsStayApart()
    {
        {
            // Pane 3 stays empty, so the file ends up with three different texts.
            TfrmMain window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.Text1->setPlainText(QStringLiteral("first"));
            window.Text2->setPlainText(QStringLiteral("second"));
            window.close();
        }
        // The section is added after the window has closed, because closing writes the file.
        writeSettings(readSettings() + "[Quillmere]\r\nSameText=1\r\n");
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!window.linkedTexts()->isOn());
        QCOMPARE(window.Text1->lines(), QStringList{"first"});
        QCOMPARE(window.Text2->lines(), QStringList{"second"});
        // An empty text counts as no lines at all, not as one empty line.
        QCOMPARE(window.Text3->lines(), QStringList());
    }

    void samplesGoInAtTheCaret_data()
    {
        // The script is stored as a plain int and compared with the script of each letter. The
        // linked column decides whether the sample is expected in pane 2 alone or in all three.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("script");
        QTest::addColumn<bool>("linked");
        QTest::newRow("Latin") << "Latin pangram" << int(QChar::Script_Latin) << false;
        QTest::newRow("Greek") << "Greek pangram" << int(QChar::Script_Greek) << false;
        QTest::newRow("Cyrillic") << "Cyrillic pangram" << int(QChar::Script_Cyrillic) << true;
        QTest::newRow("Vietnamese") << "Vietnamese" << int(QChar::Script_Latin) << false;
        QTest::newRow("Arabic") << "Arabic" << int(QChar::Script_Arabic) << true;
        QTest::newRow("Hebrew") << "Hebrew" << int(QChar::Script_Hebrew) << false;
        QTest::newRow("Devanagari") << "Devanagari" << int(QChar::Script_Devanagari) << false;
        QTest::newRow("Thai") << "Thai" << int(QChar::Script_Thai) << false;
        QTest::newRow("Chinese") << "Chinese" << int(QChar::Script_Han) << false;
        QTest::newRow("Japanese") << "Japanese" << int(QChar::Script_Hiragana) << false;
        QTest::newRow("Korean") << "Korean" << int(QChar::Script_Hangul) << false;
        QTest::newRow("alphabet") << "Alphabet" << int(QChar::Script_Latin) << false;
        // For Script_Common the loop below checks every character and not just letters, so this
        // sample may hold no letter of any script.
        QTest::newRow("figures") << "Figures and punctuation" << int(QChar::Script_Common) << false;
        QTest::newRow("test word") << "Hamburgefonstiv" << int(QChar::Script_Latin) << true;
        QTest::newRow("kerning pairs") << "Kerning pairs" << int(QChar::Script_Latin) << false;
    }
    // A sample from pane 2's menu takes the selection's place as one step to undo, in the
    // script it is named for; in every pane while linked, in pane 2 alone otherwise.
    void samplesGoInAtTheCaret()
    {
        QFETCH(QString, name);
        QFETCH(int, script);
        QFETCH(bool, linked);
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The brackets mark the ends: only the "x" between them is selected, so they show that
        // nothing outside the selection was replaced.
        for (int pane = 1; pane <= 3; ++pane)
            sample(window, pane)->setPlainText(QStringLiteral("[x]"));
        // The result is the state the switch ends up in, so it must be false for the rows that
        // stay unlinked.
        QCOMPARE(window.linkedTexts()->request(linked), linked);
        QTextCursor selection = window.Text2->textCursor();
        // Positions lie between characters: the anchor at 1 and the caret at 2 enclose just the
        // "x" of "[x]".
        selection.setPosition(1);
        selection.setPosition(2, QTextCursor::KeepAnchor);
        window.Text2->setTextCursor(selection);
        QAction *entry = sampleEntry(window, name);
        QVERIFY2(entry, qPrintable(name));
        entry->trigger();
        // Takes off the leading "[" and the trailing "]", so "[abc]" gives "abc", and what is left
        // is the sample itself.
        const QString text = window.Text2->toPlainText().mid(1).chopped(1);
        QVERIFY(!text.isEmpty() && !text.contains(u'\n'));
        for (const QChar c : text) {
            // Spaces and punctuation belong to the common script, so for a named script only the
            // letters are held to it.
            if (c.isLetter() || script == QChar::Script_Common)
                QVERIFY2(c.script() == script, qPrintable(QString(c)));
        }
        // The caret has to stand right behind the sample: one bracket plus the sample's length, so
        // 6 for five characters.
        QCOMPARE(window.Text2->textCursor().position(), 1 + text.size());
        for (int pane : {1, 3})
            QCOMPARE(sample(window, pane)->toPlainText(), linked ? "[" + text + "]" : "[x]");
        QTest::keyClick(window.Text2, Qt::Key_Z, Qt::ControlModifier);
        for (int pane = 1; pane <= 3; ++pane)
            QCOMPARE(sample(window, pane)->toPlainText(), QStringLiteral("[x]"));
    }

    // Each sample's context menu offers the switch, with its key, and the samples.
    void contextMenuOffersBoth()
    {
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList entries;
        // The menu blocks inside the event sent below, so its entries are collected by a call
        // queued beforehand. Closing the popup is what lets that event return.
        QTimer::singleShot(0, &window, [&] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                for (const QAction *action : popup->actions())
                    entries << action->text();
                popup->close();
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                window.Text3->mapToGlobal(QPoint(5, 5)));
        // Sent to the viewport, because that is the child of a scroll area that receives the
        // mouse's events. If no menu opened, the list stays empty and the next checks fail.
        QApplication::sendEvent(window.Text3->viewport(), &event);
        QVERIFY(entries.contains(QStringLiteral("Same text in all panes")));
        QVERIFY(entries.contains(QStringLiteral("Samples")));
        QCOMPARE(window.linkedTexts()->action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    }

private:
    static TMemo *sample(TfrmMain &window, int pane) { return window.pane(pane).sample; }
    // Finds an entry of pane 2's samples menu by its visible text. It returns null if either the
    // menu or the entry is missing, so the caller checks before triggering.
    static QAction *sampleEntry(TfrmMain &window, const QString &name)
    {
        auto *menu = window.Text2->findChild<QMenu *>(QStringLiteral("Samples2"));
        for (QAction *action : menu ? menu->actions() : QList<QAction *>()) {
            if (action->text() == name)
                return action;
        }
        return nullptr;
    }
    // Has to name the very file the window reads and writes, since the tests prepare and inspect
    // it behind the window's back.
    QString settingsPath() const
    {
        return m_config.filePath(QStringLiteral("tst_linkedtexts.INI"));
    }
    QByteArray readSettings() const { return SettingsFile::read(settingsPath()); }
    void writeSettings(const QByteArray &bytes) const
    {
        QVERIFY(SettingsFile::write(settingsPath(), bytes));
    }

    // Lives as long as the test object and removes its folder at the end, so all tests share one
    // settings place.
    QTemporaryDir m_config;
};

HERMETIC_FONTS_MAIN(TestLinkedTexts, {HermeticFonts::dejavu + "DejaVuSans.ttf"})
#include "tst_linkedtexts.moc"
