// A pane's exact proof in the window: switching, the face it draws, and its stored state.

#include "AxisPanel.h"
#include "CoverageMark.h"
#include "FeaturePanel.h"
#include "FontFiles.h"
#include "HermeticFonts.h"
#include "PaneProof.h"
#include "ProofFaceSource.h"
#include "ProofPane.h"
#include "ProofToggle.h"
#include "ProofView.h"
#include "SettingsFile.h"
#include "TFont.h"
#include "TFontComboBox.h"
#include "TFormStorage.h"
#include "TMemo.h"
#include "TRxSpinEdit.h"
#include "TfrmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// The path is looked up from the test's source and build folders, so the test doesn't depend on
// the folder it is started in. A name that isn't found gives an empty string, and the open or copy
// that uses it then fails.
QString fixture(const QString &name)
{
    return QFINDTESTDATA(QStringLiteral("../fonts/data/") + name);
}

} // namespace

// The tests drive whole windows and judge a proof from outside: by its focus, its bar text, the
// style of the font its view draws with, and the bytes left in the settings file. They share one
// settings folder, and the file in it is removed after each row. Font files opened by a row are
// not closed again, so later rows may find those families still there.
class TestPaneProof : public QObject {
    Q_OBJECT

private slots:
    // The variable has to be set before the first TfrmMain is made, so that the windows read and
    // write their settings in the temporary folder and not in the user's own.
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    }
    // Qt Test runs this after each data row, also after a failed one, so every row starts without
    // a settings file. Where a row wrote none, the removal fails without harm.
    void cleanup() { QFile::remove(settingsPath()); }

    void switchesWhereTheFocusIs_data()
    {
        QTest::addColumn<QString>("from");
        QTest::newRow("sample") << "Text2";
        QTest::newRow("face chooser") << "fontlist2";
        QTest::newRow("size field") << "Size2";
    }
    // Ctrl+E switches the pane that has the focus, the proof takes the focus from the
    // sample, and Ctrl+E again gives it back with the caret where it was.
    void switchesWhereTheFocusIs()
    {
        QFETCH(QString, from);
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.Text2->setPlainText(QStringLiteral("one\ntwo three\nfour"));
        QTextCursor caret = window.Text2->textCursor();
        // Position 9 lies past the first line: "one" and its line break take 0 to 3, "two " takes
        // 4 to 7, and the caret stands after the "t" of "three". A caret that was reset would be
        // at 0 and show up in the last check.
        caret.setPosition(9);
        window.Text2->setTextCursor(caret);
        auto *start = window.findChild<QWidget *>(from);
        start->setFocus();
        QTRY_VERIFY(start->hasFocus());
        // The key goes to the widget that really holds the focus, as a chooser or a size field may
        // pass it on to an inner editor.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
        QVERIFY(window.proof(2)->isOn());
        QVERIFY(!window.proof(1)->isOn() && !window.proof(3)->isOn());
        QVERIFY(!window.Text2->isVisible());
        QVERIFY(window.proof(2)->proofPane()->isVisible());
        // The expected value depends on the row: the proof takes the focus when it was in the
        // sample, but not from the chooser or the size field. The view itself is compared apart,
        // since isAncestorOf() is false for a widget and itself.
        QCOMPARE(window.proof(2)->proofPane()->view()->isAncestorOf(QApplication::focusWidget()) ||
                     window.proof(2)->proofPane()->view() == QApplication::focusWidget(),
                 from == "Text2");
        // In the rows that began outside the sample the focus is moved into the proof by hand, so
        // the way back starts from the same place in each row and must end in Text2.
        window.proof(2)->proofPane()->view()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
        QVERIFY(!window.proof(2)->isOn());
        QVERIFY(window.Text2->isVisible());
        QTRY_VERIFY(window.Text2->hasFocus());
        QCOMPARE(window.Text2->textCursor().position(), 9);
    }

    // The keys at the top of the scroll bars switch too, and the proof shows the sample's
    // text, size and colours from the face file; no face is looked up before it is shown.
    void followsTheSample()
    {
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.fontlist1->setFontName(QStringLiteral("Fixture Features"));
        window.Text1->setPlainText(QStringLiteral("abc"));
        PaneProof &proof = *window.proof(1);
        // The pane can be asked for while the proof is off; a null font shows that choosing a
        // family and setting a text have not yet looked up a face.
        QVERIFY(!proof.proofPane()->view()->font());
        QTest::mouseClick(proof.sampleToggle(), Qt::LeftButton);
        QVERIFY(proof.isOn());
        const auto font = proof.proofPane()->view()->font();
        QVERIFY(font);
        // The sizes are compared in pixels, the unit the proof's style holds, so the proof must
        // match the sample as it stands on the screen and not just the number in the size field.
        QCOMPARE(font->style().pixelSize, double(window.Text1->font().pixelSize()));
        QVERIFY(proof.proofPane()->barText().contains("fixture-features.ttf"));
        window.Size1->setValue(48);
        // The new size may reach the proof only after events have run. Both sides are read afresh
        // at each try, so the check also holds if the sample's own font changes late.
        QTRY_COMPARE(proof.proofPane()->view()->font()->style().pixelSize,
                     double(window.Text1->font().pixelSize()));
        QTest::mouseClick(proof.proofToggle(), Qt::LeftButton);
        QVERIFY(!proof.isOn());
    }

    // A proof shown for a family before its file is opened draws from that file once it is.
    void aFileOpenedLaterIsDrawn()
    {
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.Text2->setPlainText(QStringLiteral("aBa"));
        window.proof(2)->setOn(true);
        // The face named, as a stored one is, before its file is opened.
        window.Text2->fontObject()->setName(QStringLiteral("Fixture Wide"));
        // The copy has a name of its own, so the bar can only show "later.ttf" if the proof went
        // over to the file opened here.
        const QString copy = m_config.filePath(QStringLiteral("later.ttf"));
        QVERIFY(QFile::copy(fixture("fixture-wide.ttf"), copy));
        const FontFiles::Opened opened = FontFiles::open(copy);
        QVERIFY2(opened.error.isEmpty(), qPrintable(opened.error));
        ProofPane &pane = *window.proof(2)->proofPane();
        QTRY_VERIFY2(pane.barText().contains(QLatin1String("later.ttf")),
                     qPrintable(pane.barText()));
        QVERIFY(pane.view()->font());
        window.close();
    }

    // From the bar, the keyboard opens a panel at its first control and Escape closes it.
    void panelsOpenAtTheirFirstControl()
    {
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.fontlist1->setFontName(QStringLiteral("Fixture Features"));
        window.proof(1)->setOn(true);
        QToolButton *features = window.proof(1)->proofPane()->featuresButton();
        features->setFocus();
        QTest::keyClick(features, Qt::Key_Space);
        // While the panel opens there may be no focus widget at all, so this waits for one before
        // the next check calls a method on it.
        QTRY_VERIFY(QApplication::focusWidget());
        QTRY_VERIFY2(QApplication::focusWidget()->accessibleName().startsWith(
                         QLatin1String("Small capitals")),
                     qPrintable(QApplication::focusWidget()->accessibleName()));
        // The popup is kept because activePopupWidget() no longer returns it once it is closed.
        // Reading its visibility after Escape needs a panel that is hidden on closing, not
        // deleted.
        QWidget *popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!popup->isVisible());
    }

    // An empty "open" leaves the row to the fonts already there. "description" is compared with
    // the end of the source's description and "note" with the start of its first note; an empty
    // "note" demands that there are no notes at all.
    void sources_data()
    {
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("note");
        QTest::newRow("installed")
            << ""
            << "Fixture Features" << false << "Fixture Features Regular, fixture-features.ttf"
            << "";
        // A missing bold doesn't fail the lookup: the regular face is used, and the note tells
        // that it is not what was asked for.
        QTest::newRow("installed, no bold face")
            << ""
            << "Fixture Features" << true << "Fixture Features Regular, fixture-features.ttf"
            << "The family has no bold face";
        QTest::newRow("not installed")
            << ""
            << "MS Sans Serif" << false << "DejaVu Sans Book, DejaVuSans.ttf"
            << "MS Sans Serif is not installed: this is DejaVu Sans";
        QTest::newRow("opened from a file") << "fixture-serif.otf"
                                            << "Fixture Serif" << false << "fixture-serif.otf"
                                            << "";
        // The regular file of the row before is still open when the rows run in order, so the
        // lookup has to choose between two files of one family by the bold flag.
        QTest::newRow("its bold from another file")
            << "fixture-serif-bold.otf"
            << "Fixture Serif" << true << "fixture-serif-bold.otf"
            << "";
    }
    void sources()
    {
        QFETCH(QString, open);
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(QString, description);
        QFETCH(QString, note);
        if (!open.isEmpty())
            QCOMPARE(FontFiles::open(fixture(open)).error, QString());
        // A face is demanded in every row, also for a family that isn't installed, where a
        // substitute and a note take the place of an error.
        const ProofSource source = proofSourceFor(family, bold, false);
        QVERIFY2(source.face, qPrintable(source.error));
        QVERIFY2(source.description.endsWith(description), qPrintable(source.description));
        QCOMPARE(source.notes.isEmpty(), note.isEmpty());
        if (!note.isEmpty())
            QVERIFY2(source.notes.first().startsWith(note), qPrintable(source.notes.first()));
    }

    // "before" is appended to the settings a window has written, "change" holds the steps to take
    // as phrases the test searches for, and "after" is what must remain outside the main section,
    // byte for byte.
    void storedApart_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("proof on") << QByteArray() << "proof 1 on"
                                  << QByteArray("[Quillmere.Pane1]\r\nProof=1\r\n");
        // Only pane 3 is stored as on, and the row changes nothing. Entries such as "xyz9=2",
        // "kern[1:2]" and "wdth=?" must come back in the same order and spelling, which fails if
        // the values are rebuilt from what was parsed.
        const QByteArray stored("[Quillmere.Pane3]\r\nProof=1\r\nFeatures=smcp,-liga,xyz9=2,"
                                "kern[1:2]\r\nAxes=wght=700,ZZZZ=3,wdth=?\r\n");
        QTest::newRow("features and axes as written, also those not read")
            << stored << "" << stored;
        // Both keys have to return to their defaults for the section to go; with one of them still
        // on, its header would have to stay.
        QTest::newRow("back to defaults: the section goes")
            << QByteArray("[Quillmere.Pane2]\r\nProof=1\r\nShowMissing=1\r\n")
            << "proof 2 off, show missing 2 off" << QByteArray();
        // Switching off removes the Proof key and doesn't write a zero. The unknown key keeps the
        // section's header alive.
        QTest::newRow("keys of later versions stay")
            << QByteArray("[Quillmere.Pane2]\r\nProof=1\r\nLater=x\r\n") << "proof 2 off"
            << QByteArray("[Quillmere.Pane2]\r\nLater=x\r\n");
    }
    // Nothing of the proofs goes into the main section, and a pane at its defaults adds nothing.
    void storedApart()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, change);
        QFETCH(QByteArray, after);
        QByteArray untouched;
        {
            // The first window only produces the main section as the program itself writes it. The
            // scope ends the window before the file is read, so the bytes are final and can serve
            // as the baseline for the second run.
            TfrmMain window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.close();
        }
        untouched = readSettings();
        // Checked before anything is appended: a window whose proofs were never touched must not
        // leave a section for them.
        QVERIFY(!untouched.contains("[Quillmere."));
        writeSettings(untouched + before);
        {
            TfrmMain window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // The search text includes the section's header, so Proof has to be the first key of a
            // section in the rows. With "[Quillmere.Pane3]" and Proof=1, for example, panes 1 and
            // 2 must be off and pane 3 on.
            for (int pane = 1; pane <= 3; ++pane)
                QCOMPARE(window.proof(pane)->isOn(),
                         before.contains(
                             QStringLiteral("[Quillmere.Pane%1]\r\nProof=1").arg(pane).toLatin1()));
            if (change.contains("proof 1 on"))
                window.proof(1)->setOn(true);
            if (change.contains("proof 2 off"))
                window.proof(2)->setOn(false);
            if (change.contains("show missing 2 off"))
                window.pane(2).coverage->setShowMissing(false);
            window.close();
        }
        // Comparing the two halves apart shows which one a failure is in: the main section must
        // equal the baseline although the proofs' state changed.
        const QByteArray saved = readSettings();
        QCOMPARE(SettingsFile::mainSection(saved), untouched);
        QCOMPARE(SettingsFile::ownSections(saved), after);
    }

    void madeLate_data()
    {
        QTest::addColumn<bool>("storedOn");
        QTest::newRow("on at start") << true;
        QTest::newRow("switched on later") << false;
    }
    // A proof made when first switched on, not at the start, shows the stored features and axes
    // in its panels, which open from the keyboard.
    void madeLate()
    {
        QFETCH(bool, storedOn);
        // The faces have to be stored first: the sections added next are appended to the file that
        // the helper's window leaves, and the features and axes need faces that have them.
        writeFixtureFaces();
        const QByteArray on = storedOn ? "Proof=1\r\n" : "";
        writeSettings(readSettings() + "[Quillmere.Pane1]\r\n" + on + "Features=smcp,-ss01\r\n" +
                      "[Quillmere.Pane2]\r\n" + on + "Axes=wght=700\r\n");
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Asked before the first call of proofPane(), so it shows whether the start itself made
        // the proof.
        QCOMPARE(window.proof(1)->hasProofPane(), storedOn);
        for (TMemo *sample : {window.Text1, window.Text2}) {
            sample->setFocus();
            QTest::keyClick(sample, Qt::Key_E, Qt::ControlModifier);
        }
        QVERIFY(window.proof(1)->isOn() && window.proof(2)->isOn());
        QWidget *popup = openPanel(window.proof(1)->proofPane()->featuresButton());
        QVERIFY(popup);
        QCOMPARE(popup->accessibleName(), QStringLiteral("Features, pane 1"));
        // The stored "smcp" must read as On and "-ss01", with its minus sign, as Off. Controls
        // made after the settings were read and left at their defaults would fail here.
        QCOMPARE(stateOf(*popup, "Small capitals"), QStringLiteral("On"));
        QCOMPARE(stateOf(*popup, "Stylistic set 1"), QStringLiteral("Off"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!popup->isVisible());
        popup = openPanel(window.proof(2)->proofPane()->axesButton());
        QVERIFY(popup);
        QCOMPARE(popup->accessibleName(), QStringLiteral("Axes, pane 2"));
        auto *weight = popup->findChild<QDoubleSpinBox *>();
        QVERIFY(weight);
        QCOMPARE(weight->value(), 700.0);
        // The spin box alone would only prove that the panel was filled; this checks that the font
        // being drawn has the weight too.
        QCOMPARE(formatAxes(window.proof(2)->proofPane()->view()->font()->style().axes),
                 QStringLiteral("wght=700"));
    }

    void madeLateInPlace_data() { madeLate_data(); }
    // The proof's controls follow the sample's place in the focus chain, and its context menu
    // has the window's entries after its own, however late it is made.
    void madeLateInPlace()
    {
        QFETCH(bool, storedOn);
        // Here the file holds nothing but the pane's section, as cleanup() removed the one before.
        // The window must cope with a file that has no main section.
        if (storedOn)
            writeSettings("[Quillmere.Pane2]\r\nProof=1\r\n");
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // In the first row the proof is on already from the file, and in the second it is switched
        // on here. From this line both rows must give the same order.
        window.proof(2)->setOn(true);
        ProofPane &pane = *window.proof(2)->proofPane();
        QWidget *coverage = window.pane(2).coverage->checkBox();
        // Tab skips hidden widgets, so the last stop depends on the coverage box: where it isn't
        // shown, the focus goes on to the chooser of pane 3.
        const QList<QWidget *> chain{pane.axesButton(), pane.editButton(), pane.view(),
                                     window.proof(2)->proofToggle(),
                                     coverage->isVisible() ? coverage : window.fontlist3};
        pane.featuresButton()->setFocus();
        for (QWidget *expected : chain) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected);
        }
        pane.featuresButton()->setFocus();
        QTest::keyClick(pane.featuresButton(), Qt::Key_Tab, Qt::ShiftModifier);
        // Going backwards must lead to the control ahead of the sample. Together with the chain
        // above, this pins both ends of the place where the proof's controls are put in.
        QCOMPARE(QApplication::focusWidget(), window.pane(2).foreground);
        QStringList entries;
        for (const QAction *action : pane.view()->actions())
            entries << action->text();
        QCOMPARE(entries, QStringList({"Edit text", "Face details…", "Compare panes…", "Export…"}));
    }

    // Settings read from the file reach the proof: those the face has are applied.
    void storedSettingsApply()
    {
        QByteArray untouched;
        {
            TfrmMain window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // The face is stored through a window of its own, so that the second window reads
            // face, features and axes together from the file, as at a normal start.
            window.fontlist1->setFontName(QStringLiteral("Fixture Variable"));
            window.close();
        }
        writeSettings(readSettings() + "[Quillmere.Pane1]\r\nProof=1\r\nFeatures=smcp,-liga\r\n"
                                       "Axes=wght=700,wdth=50\r\n");
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ProofPane &pane = *window.proof(1)->proofPane();
        QCOMPARE(formatFeatures(pane.features()), QStringLiteral("smcp,-liga"));
        // The requested axes and the applied ones are kept apart: "wdth=50" stays in the request
        // though this face has no such axis, and only "wght=700" reaches the font. Dropping it
        // from the request would lose it when the settings are saved.
        QCOMPARE(formatAxes(pane.axes()), QStringLiteral("wght=700,wdth=50"));
        QCOMPARE(formatAxes(pane.appliedAxes()), QStringLiteral("wght=700"));
        QTRY_VERIFY(pane.view()->font());
        QCOMPARE(formatAxes(pane.view()->font()->style().axes), QStringLiteral("wght=700"));
    }

    // A feature set in the pane's panel reaches the proof at once and goes into the file in
    // text form; an axis moved likewise.
    void userSettingsAreWritten()
    {
        {
            TfrmMain window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.fontlist1->setFontName(QStringLiteral("Fixture Features"));
            window.fontlist2->setFontName(QStringLiteral("Fixture Variable"));
            window.Text1->setPlainText(QStringLiteral("aBa"));
            window.proof(1)->setOn(true);
            window.proof(2)->setOn(true);
            ProofPane &features = *window.proof(1)->proofPane();
            QComboBox *ss01 = nullptr;
            for (auto *combo : features.featurePanel()->findChildren<QComboBox *>()) {
                if (combo->accessibleName().startsWith(QLatin1String("Stylistic set 1")))
                    ss01 = combo;
            }
            QVERIFY(ss01);
            // A combo box changed from code emits its index and text signals but not activated(),
            // so the panel must follow one of the former for the choice to reach the proof.
            ss01->setCurrentIndex(ss01->findText(QStringLiteral("On")));
            QCOMPARE(formatFeatures(features.view()->font()->style().features),
                     QStringLiteral("ss01"));
            auto *weight = window.proof(2)->proofPane()->axisPanel()->findChild<QSlider *>();
            QVERIFY(weight);
            // The slider's end stands for the end of the axis, which is 900 for this face. The
            // expected weight is checked on the font, so the slider's own scale doesn't matter.
            weight->setValue(weight->maximum());
            QCOMPARE(formatAxes(window.proof(2)->proofPane()->view()->font()->style().axes),
                     QStringLiteral("wght=900"));
            window.close();
        }
        const QByteArray saved = readSettings();
        // The text is compared from the first own section to the end of the file, so it also
        // proves that pane 3, left at its defaults, wrote nothing. Without any such section
        // indexOf() gives -1, mid() returns the whole file and the comparison fails.
        QCOMPARE(saved.mid(saved.indexOf("[Quillmere.")),
                 QByteArray("[Quillmere.Pane1]\r\nProof=1\r\nFeatures=ss01\r\n"
                            "[Quillmere.Pane2]\r\nProof=1\r\nAxes=wght=900\r\n"));
    }

    // "file" is relative to the test's source, "removed" deletes the copy once it is open, and
    // "note" is a part of the bar's text. An empty note means that the bar must hold no remark.
    void damagedOrVanishedFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QString>("note");
        QTest::newRow("damaged substitution table")
            << "../../fuzz/corpus/proof/features-gsub-random.ttf" << false
            << "The substitution table (GSUB) is damaged";
        QTest::newRow("damaged character map")
            << "../../fuzz/corpus/proof/features-cmap-zeroed.ttf" << false << "(cmap)";
        QTest::newRow("file gone after opening")
            << "../fonts/data/fixture-alternates.ttf" << true << "";
    }
    // A damaged face is drawn as far as it can be and the bar says what it cannot show; a
    // file removed after it was opened is drawn from what was read.
    void damagedOrVanishedFiles()
    {
        QFETCH(QString, file);
        QFETCH(bool, removed);
        QFETCH(QString, note);
        const QString copy = m_config.filePath(QFileInfo(file).fileName());
        // QFile::copy() doesn't overwrite, so a copy left under this name has to go first. Working
        // on a copy also lets a row delete the file without touching the fixture.
        QFile::remove(copy);
        QVERIFY(QFile::copy(QFINDTESTDATA(file), copy));
        const FontFiles::Opened opened = FontFiles::open(copy);
        QVERIFY2(opened.error.isEmpty(), qPrintable(opened.error));
        // The file goes after it was opened but before the window and its proof exist, so the
        // proof can't have read it from disk earlier.
        if (removed)
            QVERIFY(QFile::remove(copy));
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The face list takes the opened family once the font database has told it.
        const QString family = opened.families.first();
        // Each try sets the name again and then looks whether the chooser took it, as setting it
        // once, too early, could have no effect. The inner parentheses keep the comma expression a
        // single argument of the macro.
        QTRY_VERIFY(
            (window.fontlist3->setFontName(family), window.fontlist3->fontName() == family));
        window.Text3->setPlainText(QStringLiteral("aBa fi"));
        window.proof(3)->setOn(true);
        ProofPane &pane = *window.proof(3)->proofPane();
        QTRY_VERIFY(pane.view()->font());
        // The em dash is taken as the sign of a remark in the bar: the vanished file must show
        // none, the damaged ones must show the expected words.
        QVERIFY2(note.isEmpty() ? !pane.barText().contains(u'—') : pane.barText().contains(note),
                 qPrintable(pane.barText()));
        // Grabbing makes the view paint now, so a damaged face is really drawn and not just
        // loaded.
        QVERIFY(!pane.view()->grab().isNull());
        window.close();
    }

    void switchPreparedAsDrawn_data()
    {
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("checked");
        QTest::newRow("upright sample") << false << false;
        QTest::newRow("italic sample") << true << false;
        QTest::newRow("italic sample, proof on") << true << true;
    }
    // The switch drawn ahead of the first frame, to set up its letter, looks as the frame
    // draws it: the letter takes what it does not set from the sample, italic included.
    void switchPreparedAsDrawn()
    {
        QFETCH(bool, italic);
        QFETCH(bool, checked);
        QWidget sample;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(29);
        font.setItalic(italic);
        sample.setFont(font);
        // As a child of the sample the switch inherits its font, and this is how the row's italic
        // reaches the letter.
        ProofToggle toggle(&sample);
        toggle.setChecked(checked);
        // The order matters: the switch is prepared before it has ever been painted, as ahead of a
        // first frame, and only then grabbed for comparison.
        const QImage prepared = toggle.prepareLetter();
        // A grab may come in another pixel format, which could make images with the same look
        // compare as different.
        const QImage drawn = toggle.grab().toImage().convertToFormat(prepared.format());
        // The key's rounded corners show what lies behind the switch; its face is its own.
        const QRect face = QRect(QPoint(), prepared.size()).adjusted(3, 3, -3, -3);
        QCOMPARE(prepared.copy(face), drawn.copy(face));
    }

private:
    // The fixture faces in panes 1 and 2, written to the settings file by the window.
    void writeFixtureFaces()
    {
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.fontlist1->setFontName(QStringLiteral("Fixture Features"));
        window.fontlist2->setFontName(QStringLiteral("Fixture Variable"));
        window.close();
    }
    // The panel under a bar button, opened from the keyboard.
    static QWidget *openPanel(QToolButton *button)
    {
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        return QApplication::activePopupWidget();
    }
    // Finds the feature's box by the start of its accessible name, as more text may follow the
    // feature's name. Without a match the result is an empty string, which equals neither "On" nor
    // "Off".
    static QString stateOf(const QWidget &panel, const char *feature)
    {
        for (auto *box : panel.findChildren<QComboBox *>()) {
            if (box->accessibleName().startsWith(QLatin1String(feature)))
                return box->currentText();
        }
        return {};
    }
    // This must be the very file the windows use, in the folder given as XDG_CONFIG_HOME, or the
    // tests would read and prepare a file that no window looks at.
    QString settingsPath() const { return m_config.filePath(QStringLiteral("tst_paneproof.INI")); }
    QByteArray readSettings() const { return SettingsFile::read(settingsPath()); }
    // Replaces the whole file; a caller that wants to keep the main section passes it along, as in
    // readSettings() plus the new sections. A failed QVERIFY here marks the test as failed but
    // returns only from this helper.
    void writeSettings(const QByteArray &bytes) const
    {
        QVERIFY(SettingsFile::write(settingsPath(), bytes));
    }

    // Holds the settings file and also the font copies the tests open, and is deleted with the
    // test object, after all windows are gone.
    QTemporaryDir m_config;
};

// These are the fonts the tests may count on as installed. The wide and serif fixtures are left
// out on purpose of the tests that open them from files, and DejaVu Sans is the substitute
// expected for a family that isn't there.
HERMETIC_FONTS_MAIN(TestPaneProof, {HermeticFonts::dejavu + "DejaVuSans.ttf",
                                    QFINDTESTDATA("../fonts/data/fixture-features.ttf"),
                                    QFINDTESTDATA("../fonts/data/fixture-variable.ttf")})
#include "tst_paneproof.moc"
