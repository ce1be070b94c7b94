/*
 * Drives the main window as a user would, with keys, clicks and field changes, and checks that
 * each pane's controls change that pane's sample and leave the other two alone. init() removes the
 * settings file and builds a new window before every test and data row, and cleanup() deletes it,
 * so no state passes from one to the next. Other tests check the layout, the focus order, the
 * table that ties components to handlers, and the names reported for missing components. Two
 * failures are provoked on purpose: a settings file that cannot be written, and a fatal stop,
 * which runs in a child process.
 */
#include "../TestInChild.h"
#include "Layout.h"
#include "Pane.h"
#include "TColorDialog.h"
#include "TFontComboBox.h"
#include "TFormStorage.h"
#include "TMemo.h"
#include "TPanel.h"
#include "TRxSpinEdit.h"
#include "TSpeedButton.h"
#include "TfrmMain.h"
#include "Wiring.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QMessageBox>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The variable is set before init() builds the first window, so no window reads or writes
        // the settings of whoever runs the test.
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    }
    void init()
    {
        // Every test starts as a first start, without a settings file.
        QFile::remove(m_config.filePath(QStringLiteral("tst_mainwindow.INI")));
        // Built after the old file is gone, since a stored file could bring back texts, fonts and
        // sizes that the tests expect at their starting values.
        m_window = new TfrmMain;
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // Focus tests need an active window. Activation may arrive later through the event loop,
        // which is why the tests wait for the focus with QTRY macros.
        m_window->activateWindow();
    }
    void cleanup()
    {
        delete m_window;
        // Leaves no dangling pointer between two tests; init() fills it again.
        m_window = nullptr;
    }

    void initialState()
    {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Quillmere"));
        QCOMPARE(m_window->objectName(), QStringLiteral("frmMain"));
        for (int n = 1; n <= 3; ++n) {
            const QString pane = QString::number(n);
            // The components are found by a kind and the pane's number, "fontlist" and "1" giving
            // "fontlist1", so their object names are part of what is tested.
            auto *chooser = m_window->findChild<TFontComboBox *>("fontlist" + pane);
            auto *size = m_window->findChild<TRxSpinEdit *>("Size" + pane);
            auto *text = m_window->findChild<TMemo *>("Text" + pane);
            QVERIFY(chooser && size && text);
            QCOMPARE(chooser->fontName(), QString());
            // An index of -1 means no face is chosen, and that is when a combo box shows its
            // placeholder text.
            QCOMPARE(chooser->currentIndex(), -1);
            QCOMPARE(chooser->placeholderText(), QStringLiteral("Choose a face"));
            QCOMPARE(size->text(), QStringLiteral("24"));
            QVERIFY(text->lines().isEmpty());
            QCOMPARE(text->placeholderText(),
                     QStringLiteral("Type a sample here, then choose a face above"));
            // A negative height counts pixels of character height: 24 points at 96 dots per inch
            // give 24 * 96 / 72 = 32, hence -32 for the size of 24 shown in the field.
            QCOMPARE(text->fontObject()->height(), -32);
            QCOMPARE(text->fontObject()->name(), QStringLiteral("MS Sans Serif"));
            QCOMPARE(text->color(), clWindow);
            // The array is indexed by pane number from 1, not from 0.
            QCOMPARE(m_window->TextsByTag[n], text);
        }
        // The object really bears this spelling, and the wiring and the look-ups by name depend on
        // it.
        QCOMPARE(m_window->Foregrounf3->fontObject()->color(), clWhite);
        QCOMPARE(m_window->Background2->fontObject()->color(), clWindowText);
        QCOMPARE(m_window->Background3->color(), clWhite);
        QCOMPARE(m_window->Foreground1->color(), clBlack);
        QCOMPARE(m_window->Foreground2->tag(), 2);
        // The focus arrives with the window's activation, so it is waited for and not read at
        // once.
        QTRY_COMPARE(QApplication::focusWidget(), m_window->fontlist1);
    }

    void designGeometry()
    {
        QCOMPARE(m_window->size(), QSize(483, 424));
        // The three panels fill the height with gaps of 5 pixels: 113 + 5 = 118, then 118 + 152 +
        // 5 = 275, and 275 + 149 = 424, the window's full height.
        QCOMPARE(m_window->Panel1->geometry(), QRect(0, 0, 483, 113));
        QCOMPARE(m_window->Panel3->geometry(), QRect(0, 118, 483, 152));
        QCOMPARE(m_window->Panel2->geometry(), QRect(0, 275, 483, 149));
        // A child's position is relative to its parent, so the sample starts at 0, 0 although its
        // pane lies further down the window.
        QCOMPARE(m_window->Text2->geometry(), QRect(0, 0, 483, 126));
        // The right edge is at 337 + 144 = 481, which leaves 2 pixels to the window's width of
        // 483. The resize test expects the same margin.
        QCOMPARE(m_window->Panel10->geometry(), QRect(337, 3, 144, 22));
        QCOMPARE(m_window->Panel11->geometry(), QRect(337, 4, 144, 22));
        QCOMPARE(m_window->Panel14->geometry(), QRect(337, 3, 144, 22));
        QCOMPARE(m_window->btnBold1->width(), 25);
        QCOMPARE(m_window->btnItalic1->width(), 23);
    }

    void tabCycle()
    {
        // The expected order, ten stops for each pane and thirty in all, with the sample and its
        // proof toggle after the toolbar controls.
        QList<QWidget *> chain;
        for (int n = 1; n <= 3; ++n) {
            const Pane &pane = m_window->pane(n);
            chain << pane.chooser << pane.size << pane.bold << pane.italic << pane.underline
                  << pane.strikeout << pane.background << pane.foreground << pane.sample
                  << m_window->findChild<QWidget *>(QStringLiteral("ProofToggle%1").arg(n));
        }
        QTRY_COMPARE(QApplication::focusWidget(), m_window->fontlist1);
        for (int step = 1; step <= chain.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // The modulo closes the circle: step 30 gives index 0, so the last Tab has to come
            // back to the first chooser.
            QWidget *expected = chain[step % chain.size()];
            QWidget *focused = QApplication::focusWidget();
            // A composite control may hand the focus to a widget inside it, so a focused
            // descendant counts as the stop too.
            QVERIFY2(focused == expected || expected->isAncestorOf(focused),
                     qPrintable(QStringLiteral("step %1 focused %2")
                                    .arg(step)
                                    .arg(focused ? focused->objectName() : "none")));
        }
    }

    // Styles a keyboard reaches: a key works the toggle of the pane with the
    // focus, through the toggle's click, so Down and the style flip together.
    void keysToggleTheFocusedPanesStyle_data()
    {
        // "focus" names the widget that has the focus, and "toggle" the button expected to react.
        // Key, modifiers and style travel as ints and are cast back in the test.
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("toggle");
        QTest::addColumn<int>("style");
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("Ctrl+B in a sample")
            << "Text2" << int(Qt::Key_B) << ctrl << "btnBold2" << int(TFont::fsBold);
        QTest::newRow("Ctrl+I in a size field")
            << "Size3" << int(Qt::Key_I) << ctrl << "btnItalic3" << int(TFont::fsItalic);
        QTest::newRow("Ctrl+U in a sample")
            << "Text1" << int(Qt::Key_U) << ctrl << "btnUnderline1" << int(TFont::fsUnderline);
        QTest::newRow("Ctrl+Shift+X in a size field")
            << "Size2" << int(Qt::Key_X) << int(Qt::ControlModifier | Qt::ShiftModifier)
            << "btnStrikeout2" << int(TFont::fsStrikeOut);
        QTest::newRow("Ctrl+U in a chooser")
            << "fontlist1" << int(Qt::Key_U) << ctrl << "btnUnderline1" << int(TFont::fsUnderline);
        QTest::newRow("Ctrl+Shift+X on a swatch")
            << "Foregrounf3" << int(Qt::Key_X) << int(Qt::ControlModifier | Qt::ShiftModifier)
            << "btnStrikeout3" << int(TFont::fsStrikeOut);
        // Here the focused widget is the toggle itself and no modifier is held.
        QTest::newRow("Space on a toggle")
            << "btnItalic2" << int(Qt::Key_Space) << 0 << "btnItalic2" << int(TFont::fsItalic);
    }
    void keysToggleTheFocusedPanesStyle()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, toggle);
        QFETCH(int, style);
        auto *focused = m_window->findChild<QWidget *>(focus);
        auto *button = m_window->findChild<TSpeedButton *>(toggle);
        QVERIFY(focused && button);
        // The pane number is the last character of the toggle's name, so "btnStrikeout2" gives 2.
        const int pane = toggle.right(1).toInt();
        focused->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(focused->hasFocus());
        // The key is pressed twice: the first press has to set the style and the second has to
        // clear it.
        for (const bool on : {true, false}) {
            // Goes to whichever widget holds the focus, as a real key press would, and not
            // straight to the toggle.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                            Qt::KeyboardModifiers(modifiers));
            QCOMPARE(button->down(), on);
            for (int n = 1; n <= 3; ++n) {
                const bool styled = m_window->pane(n).sample->fontObject()->style().testFlag(
                    TFont::TFontStyle(style));
                // For Ctrl+B in Text2, bold is expected in pane 2 after the first press, and in no
                // pane after the second.
                QCOMPARE(styled, on && n == pane);
            }
        }
        // Working a toggle by key must not pull the focus away from where the user was typing.
        QVERIFY(focused->hasFocus());
    }

    void keysOpenASwatchsColourDialog_data()
    {
        QTest::addColumn<QString>("swatch");
        QTest::addColumn<int>("key");
        QTest::newRow("Space on a background") << "Background2" << int(Qt::Key_Space);
        QTest::newRow("Return on a foreground") << "Foreground1" << int(Qt::Key_Return);
        QTest::newRow("keypad Enter on pane 3's foreground") << "Foregrounf3" << int(Qt::Key_Enter);
    }
    void keysOpenASwatchsColourDialog()
    {
        QFETCH(QString, swatch);
        QFETCH(int, key);
        auto *panel = m_window->findChild<TPanel *>(swatch);
        QVERIFY(panel);
        int openings = 0;
        // Takes the place of running the dialog: it counts the opening, picks a colour and returns
        // true as if the user had accepted.
        TColorDialog::setRunner([&](QColorDialog &dialog) {
            ++openings;
            // Three different components, so that red and blue changing places would show in the
            // comparison.
            dialog.setCurrentColor(QColor(0x12, 0x34, 0x56));
            return true;
        });
        panel->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(panel->hasFocus());
        QTest::keyClick(panel, Qt::Key(key));
        // The runner is static and refers to the local counter, so it is taken out before this
        // function can return through a failed check.
        TColorDialog::setRunner({});
        // One key press may open the dialog once; a key handled both by the swatch and by a parent
        // would count twice.
        QCOMPARE(openings, 1);
        QCOMPARE(panel->color(), rgbColor(0x12, 0x34, 0x56));
    }

    // Alt and a pane's number take the focus to that pane's sample from anywhere.
    void altAndANumberGoToThatPanesSample_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("pane");
        QTest::newRow("pane 1 from pane 3's size") << "Size3" << 1;
        QTest::newRow("pane 2 from pane 1's chooser") << "fontlist1" << 2;
        QTest::newRow("pane 3 from pane 2's sample") << "Text2" << 3;
    }
    void altAndANumberGoToThatPanesSample()
    {
        QFETCH(QString, focus);
        QFETCH(int, pane);
        auto *focused = m_window->findChild<QWidget *>(focus);
        QVERIFY(focused);
        focused->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(focused->hasFocus());
        // The digit keys have consecutive codes, so Key_0 + 2 is Key_2.
        QTest::keyClick(focused, Qt::Key(Qt::Key_0 + pane), Qt::AltModifier);
        QTRY_VERIFY(m_window->pane(pane).sample->hasFocus());
    }

    // A focus a key can move is drawn as such from the start; the toolbar's own
    // controls draw a frame while they have it.
    void focusIsShown_data()
    {
        QTest::addColumn<QString>("component");
        QTest::newRow("toggle") << "btnBold1";
        QTest::newRow("background") << "Background2";
        QTest::newRow("foreground") << "Foregrounf3";
    }
    void focusIsShown()
    {
        QFETCH(QString, component);
        // The focus has to rest elsewhere first, or the picture taken as unfocused could already
        // show the frame.
        QTRY_VERIFY(m_window->fontlist1->hasFocus());
        QStyleOption option;
        // initFrom() takes this state from the widget's window. No key has been pressed yet, so
        // the window must have set it by itself at the start.
        option.initFrom(m_window->fontlist1);
        QVERIFY(option.state.testFlag(QStyle::State_KeyboardFocusChange));

        auto *widget = m_window->findChild<QWidget *>(component);
        QVERIFY(widget);
        // The same widget is drawn before and after it gets the focus, and any difference between
        // the two images counts as a visible focus.
        const QImage unfocused = widget->grab().toImage();
        widget->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(widget->hasFocus());
        QVERIFY(widget->grab().toImage() != unfocused);
    }

    void resizingMovesOnlyPaneTwoAndTheToolbarsRightSide()
    {
        // Taken before the resize, since the checks below are about the change and not about
        // absolute values.
        const int chooserWidth = m_window->fontlist1->width();
        const QPoint sizePos = m_window->Size2->pos();
        // 100 pixels more each way. Pane 2 takes all the height, 152 + 100 = 252, while panes 1
        // and 3 keep 113 and 149 and pane 3 moves down from 275 to 375.
        m_window->resize(583, 524);
        QTRY_COMPARE(m_window->Panel3->height(), 252);
        QCOMPARE(m_window->Panel1->height(), 113);
        QCOMPARE(m_window->Panel2->height(), 149);
        QCOMPARE(m_window->Panel2->y(), 375);
        for (TFontComboBox *chooser :
             {m_window->fontlist1, m_window->fontlist2, m_window->fontlist3})
            QCOMPARE(chooser->width(), chooserWidth + 100);
        QCOMPARE(m_window->Size2->pos(), sizePos + QPoint(100, 0));
        QCOMPARE(m_window->Panel14->x() + m_window->Panel14->width(), 583 - 2);
    }

    void eachToggleDrivesItsOwnPane()
    {
        QTest::mouseClick(m_window->btnBold2, Qt::LeftButton);
        QTest::mouseClick(m_window->btnItalic2, Qt::LeftButton);
        QVERIFY(m_window->Text2->fontObject()->style() == (TFont::fsBold | TFont::fsItalic));
        QVERIFY(m_window->Text1->fontObject()->style() == TFont::TFontStyles());
        QVERIFY(m_window->Text3->fontObject()->style() == TFont::TFontStyles());
        // A second click on Bold has to remove bold alone, so italic stays set both in the font
        // and on its button.
        QTest::mouseClick(m_window->btnBold2, Qt::LeftButton);
        QVERIFY(m_window->Text2->fontObject()->style() == TFont::fsItalic);
        QVERIFY(m_window->btnItalic2->down());
        QVERIFY(!m_window->btnBold2->down());
        QTest::mouseClick(m_window->btnStrikeout3, Qt::LeftButton);
        QTest::mouseClick(m_window->btnUnderline1, Qt::LeftButton);
        QVERIFY(m_window->Text3->fontObject()->style() == TFont::fsStrikeOut);
        QVERIFY(m_window->Text1->fontObject()->style() == TFont::fsUnderline);
    }

    void sizeFieldDrivesItsSample()
    {
        m_window->Size3->setValue(36);
        QCOMPARE(m_window->Text3->fontObject()->size(), 36);
        QCOMPARE(m_window->Text1->fontObject()->size(), 24);
        // An emptied field has no number to read; the sample then gets size 1, not 0 and not its
        // former size.
        m_window->Size1->setText(QString());
        QCOMPARE(m_window->Text1->fontObject()->size(), 1);
    }

    void faceChooserDrivesItsSample()
    {
        auto *chooser = m_window->fontlist2;
        // With an empty list there would be no first entry to choose, and the checks that follow
        // would mean nothing.
        QVERIFY(chooser->count() > 0);
        chooser->setCurrentIndex(0);
        QCOMPARE(m_window->Text2->fontObject()->name(), chooser->itemText(0));
        QCOMPARE(m_window->Text1->fontObject()->name(), QStringLiteral("MS Sans Serif"));
        // A face that is not in the list clears the choice, but the sample keeps the last face it
        // was given.
        chooser->setFontName(QStringLiteral("No Such Face Anywhere"));
        QCOMPARE(chooser->currentIndex(), -1);
        QCOMPARE(m_window->Text2->fontObject()->name(), chooser->itemText(0));
    }

    void eachPaneControlDrivesOnlyItsSample_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<int>("pane");
        for (int pane = 1; pane <= 3; ++pane) {
            // Six kinds for three panes give eighteen rows. The component's name also serves as
            // the row's name, so a failure shows at once which control it was.
            for (const char *kind :
                 {"fontlist", "Size", "btnBold", "btnItalic", "btnUnderline", "btnStrikeout"}) {
                const QString name = QLatin1String(kind) + QString::number(pane);
                QTest::newRow(qPrintable(name)) << name << pane;
            }
        }
    }
    void eachPaneControlDrivesOnlyItsSample()
    {
        QFETCH(QString, component);
        QFETCH(int, pane);
        auto fontOf = [this](int n) {
            return m_window->findChild<TMemo *>("Text" + QString::number(n))->fontObject();
        };
        QObject *control = m_window->findChild<QObject *>(component);
        QVERIFY(control);
        // How a control is worked depends on its kind: a chooser gets its first entry, a size
        // field gets a value other than the starting 24, and whatever else the rows name is a
        // button to click.
        if (auto *chooser = qobject_cast<TFontComboBox *>(control)) {
            QVERIFY(chooser->count() > 0);
            chooser->setCurrentIndex(0);
        } else if (auto *field = qobject_cast<TRxSpinEdit *>(control)) {
            field->setValue(37);
        } else {
            QTest::mouseClick(qobject_cast<QWidget *>(control), Qt::LeftButton);
        }
        for (int n = 1; n <= 3; ++n) {
            const TFont *font = fontOf(n);
            // A font counts as untouched while name, size and style all have their starting
            // values.
            const bool untouched = font->name() == QStringLiteral("MS Sans Serif") &&
                                   font->size() == 24 && font->style() == TFont::TFontStyles();
            // Checks both directions at once: the control's own pane must have changed, and the
            // other two must not.
            QCOMPARE(untouched, n != pane);
        }
    }

    void wiringNamesTheWindowsHandlers()
    {
        // A pane's own control runs its own handler, named after it; the swatches share two.
        const auto handlerName = [](const layout::Wire &wire) {
            using layout::Handler;
            // The two swatch handlers serve several components, so their names cannot be made from
            // the component.
            if (wire.handler == Handler::backgoundClick)
                return QStringLiteral("backgoundClick");
            if (wire.handler == Handler::ForegroundClick)
                return QStringLiteral("ForegroundClick");
            // Choosers and size fields report a change and buttons a click, so "Size3" gives
            // "Size3Change" and "btnBold2" gives "btnBold2Click".
            const bool change =
                wire.handler == Handler::fontlistChange || wire.handler == Handler::SizeChange;
            return QString::fromLatin1(wire.component) + (change ? "Change" : "Click");
        };
        QStringList names;
        for (const layout::Wire &wire : layout::wiring()) {
            // A shared handler turns up once for each of its swatches but is listed once, at its
            // first place. That gives eighteen own handlers and two shared ones.
            if (!names.contains(handlerName(wire)))
                names << handlerName(wire);
        }
        // The lists are compared in order, so rearranging the wiring table so that a handler first
        // appears elsewhere fails this test as well.
        QCOMPARE(names,
                 QStringList({"fontlist1Change",    "fontlist2Change",    "fontlist3Change",
                              "Size1Change",        "Size2Change",        "Size3Change",
                              "btnBold1Click",      "btnBold2Click",      "btnBold3Click",
                              "btnItalic1Click",    "btnItalic2Click",    "btnItalic3Click",
                              "btnUnderline1Click", "btnUnderline2Click", "btnUnderline3Click",
                              "btnStrikeout1Click", "btnStrikeout2Click", "btnStrikeout3Click",
                              "backgoundClick",     "ForegroundClick"}));
    }

    void missingComponentsAreNamed_data()
    {
        QTest::addColumn<QString>("renamed");
        QTest::newRow("nothing") << QString();
        QTest::newRow("a sample") << "Text2";
        QTest::newRow("a wired button") << "btnBold3";
        QTest::newRow("the misspelt swatch") << "Foregrounf3";
        QTest::newRow("the store") << "FormStorage1";
    }
    void missingComponentsAreNamed()
    {
        QFETCH(QString, renamed);
        // The complete window must report nothing; the row without a name ends after this check.
        QCOMPARE(m_window->missingComponents(), QStringList());
        if (renamed.isEmpty())
            return;
        QObject *component = m_window->findChild<QObject *>(renamed);
        QVERIFY(component);
        // Components are looked up by object name, so a rename makes one count as missing while
        // the object itself stays alive.
        component->setObjectName(renamed + "_gone");
        const QStringList missing = m_window->missingComponents();
        // The name is put back before the comparison, because a failed comparison leaves the
        // function at once.
        component->setObjectName(renamed);
        // Exactly one name is expected, so a component that is both wired and needed elsewhere
        // must not be reported twice.
        QCOMPARE(missing, QStringList(renamed));
    }

    void wiresNeedTheirComponentsKind_data()
    {
        // The handler decides which kind of component a wire needs. It is stored as an int and
        // cast back when the wire is built.
        QTest::addColumn<QString>("component");
        QTest::addColumn<int>("handler");
        QTest::addColumn<bool>("found");
        using layout::Handler;
        QTest::newRow("chooser") << "fontlist3" << int(Handler::fontlistChange) << true;
        QTest::newRow("misspelt") << "fontlst3" << int(Handler::fontlistChange) << false;
        QTest::newRow("no pane four") << "fontlist4" << int(Handler::fontlistChange) << false;
        // The component exists but is of the wrong kind, which has to count the same as not being
        // there.
        QTest::newRow("size field as chooser") << "Size1" << int(Handler::fontlistChange) << false;
        QTest::newRow("button as size field") << "btnBold1" << int(Handler::SizeChange) << false;
        QTest::newRow("swatch") << "Foregrounf3" << int(Handler::ForegroundClick) << true;
        QTest::newRow("sample as swatch") << "Text1" << int(Handler::backgoundClick) << false;
        // A background wire needs a panel and nothing more; that the name ends in 10, not in a
        // pane's number, does not matter here.
        QTest::newRow("frame without pane number")
            << "Panel10" << int(Handler::backgoundClick) << true;
    }
    void wiresNeedTheirComponentsKind()
    {
        QFETCH(QString, component);
        QFETCH(int, handler);
        QFETCH(bool, found);
        // Kept in a named variable, because the wire refers to these characters and they have to
        // outlive it.
        const QByteArray name = component.toLatin1();
        const layout::Wire wire{name.constData(), layout::Handler(handler)};
        QCOMPARE(wiredComponent(*m_window, wire) != nullptr, found);
        // The single wire is passed as a table of one. The report gives the name asked for, even
        // when a component of that name exists but does not fit the handler.
        QCOMPARE(missingWiredComponents(*m_window, std::span(&wire, 1)),
                 found ? QStringList() : QStringList(component));
    }

    void storeBindsEveryEntryAndReportsInTheErrorBox()
    {
        // The number has to be changed here whenever an entry is added to the store or taken out
        // of it.
        QCOMPARE(m_window->FormStorage1->boundEntryCount(), 33);
        // A regular file where the settings folder should be: the save fails.
        const QString blocker = m_config.filePath(QStringLiteral("blocked"));
        QFile file(blocker);
        // Opening for writing creates the empty file, which is all that is needed to block the
        // path.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The window already exists, so the test relies on the save looking up the settings folder
        // anew.
        qputenv("XDG_CONFIG_HOME", blocker.toLocal8Bit());
        QString shown;
        QWidget *parent = nullptr;
        // save() blocks while its message box is open, so a timer has to answer it. The timer
        // repeats, because the moment the box appears is not known.
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                // Text and parent are copied before the click, since the box may be gone once
                // save() returns.
                shown = box->text();
                parent = box->parentWidget();
                box->button(QMessageBox::Ok)->click();
            }
        });
        poll.start(10);
        const bool saved = m_window->FormStorage1->save();
        // Put back before the checks, because a failed check returns at once and would leave the
        // blocked path to later tests.
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        QVERIFY(!saved);
        // The message names the file without its folder.
        QCOMPARE(shown, QStringLiteral("Unable to write to tst_mainwindow.INI."));
        QCOMPARE(parent, m_window);
    }

    void missingComponentIsFatal()
    {
        // There are three panes, so no component has this name and the wire is sure to be
        // reported.
        const layout::Wire wire{"fontlist4", layout::Handler::fontlistChange};
        // The test runs itself again in a child process, because the failure ends the process it
        // happens in. The child takes this branch, while the parent starts it and looks at how it
        // ended.
        if (TestInChild::isChild()) {
            failMissingComponents(missingWiredComponents(*m_window, std::span(&wire, 1)));
            return;
        }
        // The name has to be that of this very function, since the child finds the test to run by
        // it.
        const TestInChild::Outcome child = TestInChild::run("missingComponentIsFatal");
        QVERIFY(child.finished);
        // If the call in the child returned, the child would end normally and this comparison
        // would fail.
        QCOMPARE(child.status, QProcess::CrashExit);
        QVERIFY2(child.output.contains("lacks the component(s) fontlist4"), child.output);
    }

private:
    QTemporaryDir m_config;
    // Owned by the test object, which fills it in init() and deletes it in cleanup(). The window
    // has no parent that would delete it.
    TfrmMain *m_window = nullptr;
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
