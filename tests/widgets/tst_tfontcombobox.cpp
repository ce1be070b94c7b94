/*
 * Drives a font-choosing combo box with keys, mouse clicks and its FontName property, then
 * compares the chosen name, the index and the number of change reports. A slot ending in _data
 * supplies rows to the slot of the same name, and QTest runs that slot once per row. The name
 * filter is checked alone on plain string lists and again through the open popup, and the entry
 * painting is checked on an image. Each test builds its own objects, but the font model and the
 * application style are shared by the process, so a test that changes the style has to put it
 * back. Expected counts, order and widths rest on the three font files registered at the end.
 */
#include "DropDownListStyle.h"
#include "FaceFilterModel.h"
#include "FacePopup.h"
#include "FontFamilyDelegate.h"
#include "FontFamilyModel.h"
#include "HermeticFonts.h"
#include "TFontComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The area is scanned with inclusive edges, as QRect::bottom() and right() name the last row and
// column inside. It has to lie within the image, because pixelColor() has no defined result
// outside. A single pixel that is not pure white counts, so the pale edge of a smoothed glyph is
// ink too.
bool hasInk(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) != Qt::white)
                return true;
        }
    }
    return false;
}

// The open list of a chooser, once it is shown.
QListView *openList(const TFontComboBox &chooser)
{
    // Null until the chooser has a popup. A popup that exists but is hidden still gives its list,
    // so callers that need it on screen test isVisible() as well.
    return chooser.facePopup() ? chooser.facePopup()->list() : nullptr;
}

// Reads the display text of column 0 in row order, so comparing the result checks the order of the
// entries as well as which ones are there.
QStringList listed(const QAbstractItemModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row, 0).data().toString();
    return names;
}

// Types text where the focus would be, one key event per character (accents included).
void typeInto(QWidget *widget, const QString &text)
{
    // The character travels as the event's text, so the key code can stay unknown and é needs no
    // key of its own. The loop goes by UTF-16 units, so a character outside the basic plane would
    // arrive as two events.
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::KeyAction::Click, widget, Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
    }
}

} // namespace

// QTest finds the private slots through the meta-object and runs them in the order they are
// declared. QCOMPARE and QVERIFY return from the slot when they fail, so any clean-up must sit in
// a destructor or a scope guard.
class TestTFontComboBox : public QObject {
    Q_OBJECT

private slots:
    void startsWithNoSelection()
    {
        TFontComboBox chooser;
        QCOMPARE(chooser.currentIndex(), -1);
        QCOMPARE(chooser.fontName(), QString());
        // One entry for each font file passed to HERMETIC_FONTS_MAIN. Adding a font there changes
        // this count and can shift the neighbours that the arrow key and mouse tests expect.
        QCOMPARE(chooser.count(), 3);
        QCOMPARE(chooser.maxVisibleItems(), 20);
        QVERIFY(!chooser.isEditable());
    }

    // The placeholder shows while no face is chosen; it is no face, no entry
    // and no change.
    void placeholderShowsWhileNoFaceIsChosen()
    {
        TFontComboBox chooser;
        chooser.resize(167, 20);
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        // Taken before the placeholder is set, as the picture to differ from. The chooser keeps
        // its size from here on, so later pictures can be compared pixel by pixel.
        const QImage bare = chooser.grab().toImage();
        QSignalSpy spy(&chooser, &TFontComboBox::changed);
        chooser.setPlaceholderText("Choose a face");
        const QImage shown = chooser.grab().toImage();
        QVERIFY(shown != bare);
        QCOMPARE(chooser.fontName(), QString());
        QCOMPARE(chooser.property("FontName").toString(), QString());
        QCOMPARE(chooser.currentText(), QString());
        QCOMPARE(chooser.count(), 3);

        chooser.setFontName("DejaVu Serif");
        QVERIFY(chooser.grab().toImage() != shown);
        chooser.setFontName("");
        // Clearing the face must bring back exactly the picture with the placeholder, with no
        // trace of the face chosen in between.
        QCOMPARE(chooser.grab().toImage(), shown);
        // One report for choosing DejaVu Serif and one for clearing it. The spy was already
        // listening when the placeholder was set, so a report from that call would make it 3.
        QCOMPARE(spy.count(), 2);
        // From no selection, Down goes to the first face. A placeholder kept as an entry of the
        // list would be what the key lands on instead.
        QTest::keyClick(&chooser, Qt::Key_Down);
        QCOMPARE(chooser.fontName(), QString("DejaVu Sans"));
    }

    // Whether a change is reported depends on the given name differing from the current one,
    // letter case included, and not on the outcome. "DEJAVU SANS" over "DejaVu Sans" ends on the
    // same entry yet reports once, and an unknown name with nothing selected reports once though
    // the name stays empty. Repeating the exact name, or empty over empty, reports nothing.
    void setFontName_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("reports");
        QTest::newRow("the same name") << "DejaVu Sans"
                                       << "DejaVu Sans"
                                       << "DejaVu Sans" << 0;
        QTest::newRow("another entry in another case") << "DejaVu Sans"
                                                       << "dejavu serif"
                                                       << "DejaVu Serif" << 1;
        QTest::newRow("the same entry in another case") << "DejaVu Sans"
                                                        << "DEJAVU SANS"
                                                        << "DejaVu Sans" << 1;
        QTest::newRow("an unknown name") << "DejaVu Sans"
                                         << "No Such Face"
                                         << "" << 1;
        QTest::newRow("an unknown name, none selected") << ""
                                                        << "No Such Face"
                                                        << "" << 1;
        QTest::newRow("empty clears the selection") << "DejaVu Serif"
                                                    << ""
                                                    << "" << 1;
        QTest::newRow("empty, none selected") << ""
                                              << ""
                                              << "" << 0;
    }
    void setFontName()
    {
        QFETCH(QString, before);
        QFETCH(QString, name);
        QFETCH(QString, after);
        QFETCH(int, reports);
        TFontComboBox chooser;
        chooser.setFontName(before);
        // Attached after the starting face is set, so that only the call under test is counted.
        QSignalSpy spy(&chooser, &TFontComboBox::changed);
        // setProperty() returns true only for a declared property that accepts the value, so this
        // also fails if FontName is no longer declared and a dynamic property takes its place.
        QVERIFY(chooser.setProperty("FontName", name));
        QCOMPARE(chooser.fontName(), after);
        // With an empty result both sides must still agree, so indexOfFamily() has to answer an
        // empty name with the index of a chooser that has no selection, which is -1.
        QCOMPARE(chooser.currentIndex(), FontFamilyModel::instance()->indexOfFamily(after));
        QCOMPARE(spy.count(), reports);
    }

    void arrowKeysSelectAndReport()
    {
        TFontComboBox chooser;
        QSignalSpy spy(&chooser, &TFontComboBox::changed);
        QTest::keyClick(&chooser, Qt::Key_Down);
        QCOMPARE(chooser.fontName(), QString("DejaVu Sans"));
        QTest::keyClick(&chooser, Qt::Key_Down);
        QCOMPARE(chooser.fontName(), QString("DejaVu Sans Mono"));
        QTest::keyClick(&chooser, Qt::Key_Up);
        QTest::keyClick(&chooser, Qt::Key_Up); // already the first
        QCOMPARE(chooser.fontName(), QString("DejaVu Sans"));
        // Four key presses, three reports: the second Up finds the first entry already selected
        // and changes nothing.
        QCOMPARE(spy.count(), 3);
    }

    void mouseSelectsFromTheList()
    {
        TFontComboBox chooser;
        chooser.resize(167, 20);
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        QSignalSpy spy(&chooser, &TFontComboBox::changed);
        chooser.showPopup();
        QAbstractItemView *list = openList(chooser);
        // The list must be on screen and laid out before visualRect() can say where an entry is to
        // be clicked.
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        // Row 2 is the third entry, DejaVu Serif, after DejaVu Sans and DejaVu Sans Mono.
        const QRect entry = list->visualRect(list->model()->index(2, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
        QTRY_COMPARE(chooser.fontName(), QString("DejaVu Serif"));
        QCOMPARE(spy.count(), 1);
    }

    // The list drops down below the chooser with a scroll bar, however it is
    // first opened; a list made before the chooser had its style would scroll
    // with arrows instead.
    void listOpensWithItsScrollBar_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("click") << "click";
        QTest::newRow("Alt+Down") << "key";
        QTest::newRow("showPopup") << "call";
    }
    void listOpensWithItsScrollBar()
    {
        QFETCH(QString, how);
        TFontComboBox chooser;
        chooser.resize(167, 20);
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        if (how == "click") {
            QTest::mouseClick(&chooser, Qt::LeftButton, {}, chooser.rect().center());
        } else if (how == "key") {
            QTest::keyClick(&chooser, Qt::Key_Down, Qt::AltModifier);
        } else {
            chooser.showPopup();
        }
        // The list pointer may be null until the popup has been made, so it is tested first on
        // each retry.
        QTRY_VERIFY(openList(chooser) && openList(chooser)->isVisible());
        QAbstractItemView *list = openList(chooser);
        QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        // Compared in global coordinates with the top edge of the chooser, so a list that overlaps
        // the box still passes, while one that starts above it does not.
        QVERIFY(list->window()->geometry().top() >= chooser.mapToGlobal(QPoint(0, 0)).y());
    }

    // Where the application draws in the choosers' style, a chooser builds its list when the
    // list or the box's size is first asked for, and then behaves as one with its own style.
    void listWaitsForUseInTheApplicationStyle_data()
    {
        QTest::addColumn<QString>("firstUse");
        QTest::newRow("drop-down") << "popup";
        QTest::newRow("size hint") << "size";
    }
    void listWaitsForUseInTheApplicationStyle()
    {
        QFETCH(QString, firstUse);
        // The old style is remembered by name, because QApplication owns the style it is given and
        // can delete the one it replaces, which would leave a kept pointer dangling.
        const QString before = QApplication::style()->name();
        QApplication::setStyle(DropDownListStyle::instance());
        // The guard puts the style back even when a failing check leaves the function early.
        // Otherwise the tests that follow would run in the choosers' style.
        const auto restoreStyle = qScopeGuard([&] { QApplication::setStyle(before); });
        TFontComboBox chooser;
        chooser.resize(167, 20);
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        QCOMPARE(chooser.style(), DropDownListStyle::instance());
        // Showing the chooser and waiting for it to be exposed must not have built the list. The
        // search goes through children at any depth, so a view nested in a popup would be found
        // too.
        QVERIFY(chooser.findChildren<QAbstractItemView *>().isEmpty());
        if (firstUse == "popup") {
            chooser.showPopup();
            QTRY_VERIFY(openList(chooser)->isVisible());
            QVERIFY(openList(chooser)->window()->geometry().top() >=
                    chooser.mapToGlobal(QPoint(0, 0)).y());
        } else {
            QVERIFY(chooser.sizeHint().isValid());
            // Asking for the size builds the list exactly once. A second view would mean that one
            // made by QComboBox itself was left beside it.
            QVERIFY(chooser.findChildren<QAbstractItemView *>().size() == 1);
        }
        // Checked after both kinds of first use: the late set-up has to leave the same size policy
        // and entry delegate, whichever of the two triggered it.
        QCOMPARE(chooser.sizeAdjustPolicy(), QComboBox::AdjustToMinimumContentsLengthWithIcon);
        QVERIFY(qobject_cast<FontFamilyDelegate *>(chooser.itemDelegate()));
    }

    // Keys at the same position in both lists belong together, so the lists must be equally long.
    // Letters add up while each pause is under 500 ms, measured from the previous key: 0, 499 and
    // 998 still spell "dejavu sans m". After "dejavu se", a "d" at 500 starts a new search and
    // finds DejaVu Sans, whereas "dejavu sed" would match nothing and leave DejaVu Serif selected.
    void typeAhead_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<int>>("times");
        QTest::addColumn<QString>("selected");
        QTest::newRow("first letter") << QStringList{"d"} << QList<int>{0} << "DejaVu Sans";
        QTest::newRow("letters typed so far")
            << QStringList{"d", "e", "j", "a", "v", "u", " ", "s", "e"}
            << QList<int>{0, 100, 200, 300, 400, 500, 600, 700, 800} << "DejaVu Serif";
        QTest::newRow("a pause of 499 ms goes on") << QStringList{"dejavu sans", " ", "m"}
                                                   << QList<int>{0, 499, 998} << "DejaVu Sans Mono";
        QTest::newRow("a pause of 500 ms starts afresh")
            << QStringList{"dejavu se", "d"} << QList<int>{0, 500} << "DejaVu Sans";
        QTest::newRow("no entry begins so: the selection stays")
            << QStringList{"dejavu se", "x"} << QList<int>{0, 10} << "DejaVu Serif";
        QTest::newRow("other case")
            << QStringList{"DEJAVU SANS M"} << QList<int>{0} << "DejaVu Sans Mono";
    }
    void typeAhead()
    {
        QFETCH(QStringList, keys);
        QFETCH(QList<int>, times);
        QFETCH(QString, selected);
        TFontComboBox chooser;
        // The chooser reads its time from this variable, so the rows set pauses to the millisecond
        // without waiting for them.
        qint64 now = 0;
        chooser.setTypeAheadClock([&now] { return now; });
        for (int i = 0; i < keys.size(); ++i) {
            now = times.at(i);
            // Each string is typed as one burst at its time.
            for (const QChar c : keys.at(i))
                QTest::keyClick(&chooser, c.toLatin1());
        }
        QCOMPARE(chooser.fontName(), selected);
    }

    // In the open list, typed letters go to the filter, which highlights the first match.
    void typingInTheOpenListFilters()
    {
        TFontComboBox chooser;
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        QSignalSpy spy(&chooser, &TFontComboBox::changed);
        chooser.showPopup();
        QAbstractItemView *list = openList(chooser);
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        // The keys go to the list and not to the filter field, so this checks that the popup
        // passes them on.
        QTest::keyClicks(list, "dejavu se");
        QCOMPARE(chooser.facePopup()->filterField()->text(), QString("dejavu se"));
        QCOMPARE(list->currentIndex().data().toString(), QString("DejaVu Serif"));
        // Highlighting a match while typing is no choice yet. The face changes, and is reported,
        // when Return takes the highlighted entry.
        QCOMPARE(spy.count(), 0);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_COMPARE(chooser.fontName(), QString("DejaVu Serif"));
        QCOMPARE(spy.count(), 1);
    }

    void entriesAreOneTextHeightHigh()
    {
        TFontComboBox chooser;
        chooser.show();
        chooser.showPopup();
        const int height = openList(chooser)->sizeHintForRow(0);
        // One pixel more than the text height, but at least 11: a font 15 pixels high gives rows
        // of 16, and one 8 pixels high gives 11 and not 9.
        QCOMPARE(height, std::max(11, chooser.fontMetrics().height() + 1));
        chooser.hidePopup();
    }

    // A name is kept when it contains each typed word somewhere, in any order, with case and
    // accents ignored on both sides. "ans mon" keeps DejaVu Sans Mono through the middle of Sans
    // and the start of Mono. "tamil mono" keeps nothing, since no single name has both words. The
    // names kept stay in the order of the source list.
    void filterKeepsNamesWithEveryWord_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("kept");
        const QStringList serifs{"Noto Serif", "Noto Serif Tamil", "Noto Sérif Display"};
        QTest::newRow("empty keeps all")
            << "" << QStringList{"DejaVu Sans Mono", "Noto Sans"} + serifs;
        QTest::newRow("one word in another case") << "SERIF" << serifs;
        QTest::newRow("words in any order") << "tamil serif" << QStringList{"Noto Serif Tamil"};
        QTest::newRow("accent typed, none in the name") << "noto sérif" << serifs;
        QTest::newRow("accent in the name, none typed")
            << "serif display" << QStringList{"Noto Sérif Display"};
        QTest::newRow("parts of words") << "ans mon" << QStringList{"DejaVu Sans Mono"};
        QTest::newRow("extra blanks") << "  tamil   noto " << QStringList{"Noto Serif Tamil"};
        QTest::newRow("no match") << "tamil mono" << QStringList{};
    }
    void filterKeepsNamesWithEveryWord()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, kept);
        QStringListModel faces({"DejaVu Sans Mono", "Noto Sans", "Noto Serif", "Noto Serif Tamil",
                                "Noto Sérif Display"});
        FaceFilterModel filtered(&faces);
        filtered.setFilterText(filter);
        QCOMPARE(listed(filtered), kept);
        // Going from a filtered row to its source row and back must end at the same row. Selection
        // code that works with both numberings relies on this.
        for (int row = 0; row < filtered.rowCount(); ++row)
            QCOMPARE(filtered.rowOf(filtered.sourceRow(row)), row);
    }

    // Of the names kept, the one to highlight begins with the typed text, or else has every word
    // at the start of one of its words.
    void filterHighlightsTheBestMatch_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("best");
        const QStringList dejavu{"DejaVu Sans Condensed", "DejaVu Serif"};
        // Both names are kept, as "se" also occurs inside "Condensed". Only DejaVu Serif begins
        // with the whole text, so row 1 wins over the first row.
        QTest::newRow("name begins so") << dejavu << "dejavu se" << 1;
        // Neither name begins with "dejavu e" and none has a word starting with "e", so neither
        // preference applies and the first row kept is used.
        QTest::newRow("no name begins so, first kept") << dejavu << "dejavu e" << 0;
        // "Abc Tamilserif" contains both words, but "serif" sits in the middle of one. In "Noto
        // Serif Tamil" both typed words start a word, so it is preferred although it comes second.
        QTest::newRow("every word begins a word")
            << QStringList{"Abc Tamilserif", "Noto Serif Tamil"} << "tamil serif" << 1;
        QTest::newRow("nothing kept") << dejavu << "mono" << -1;
    }
    void filterHighlightsTheBestMatch()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, filter);
        QFETCH(int, best);
        QStringListModel faces(names);
        FaceFilterModel filtered(&faces);
        filtered.setFilterText(filter);
        QCOMPARE(filtered.bestRow(), best);
    }

    // A list rebuilt while a filter is set is filtered by its new names.
    void filterFollowsARebuiltList()
    {
        QStringListModel faces({"Noto Sans", "Noto Serif"});
        FaceFilterModel filtered(&faces);
        filtered.setFilterText("serif");
        // The filter text is not set again, so the filtered model has to notice the new list by
        // itself. Rows kept from the old list would be wrong: "Noto Serif" stood at source row 1,
        // where "Noto Sans" stands now.
        faces.setStringList({"Alpha Serif", "Noto Sans", "Zeta Serif"});
        QCOMPARE(listed(filtered), QStringList({"Alpha Serif", "Zeta Serif"}));
        // The second name kept, "Zeta Serif", is third in the source, because "Noto Sans" between
        // them is dropped.
        QCOMPARE(filtered.sourceRow(1), 2);
    }

    // The highlighted column is checked after typing and before the keys are sent. The taken
    // column tells whether the entry was accepted, which is separate from whether the face
    // changed: accepting the face already chosen is taken without a change.
    void filterInTheOpenList_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("highlighted");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("taken");
        const int enter = Qt::Key_Return;
        QTest::newRow("words in any order, Enter takes")
            << ""
            << "mono dejavu"
            << "DejaVu Sans Mono" << QList<int>{enter} << "DejaVu Sans Mono" << true;
        QTest::newRow("accents and case ignored")
            << "DejaVu Sans"
            << "DÉJÀVU SÉRIF"
            << "DejaVu Serif" << QList<int>{Qt::Key_Enter} << "DejaVu Serif" << true;
        QTest::newRow("Down moves in the list while typing")
            << ""
            << "dejavu sans"
            << "DejaVu Sans" << QList<int>{Qt::Key_Down, enter} << "DejaVu Sans Mono" << true;
        // DejaVu Sans and DejaVu Sans Mono both contain "sans", and the first would do as a match,
        // but the current face is still listed and keeps the highlight. Enter then activates it
        // without reporting a change.
        QTest::newRow("the highlight stays on a face still listed")
            << "DejaVu Sans Mono"
            << "sans"
            << "DejaVu Sans Mono" << QList<int>{enter} << "DejaVu Sans Mono" << true;
        // With nothing listed there is no current entry, so its text reads as empty. Enter has
        // nothing to accept, and Escape then closes the popup, which the test expects to be hidden
        // at the end.
        QTest::newRow("no match: Enter takes nothing")
            << "DejaVu Sans"
            << "tamil"
            << "" << QList<int>{enter, Qt::Key_Escape} << "DejaVu Sans" << false;
        QTest::newRow("Escape leaves the face as it was")
            << "DejaVu Sans"
            << "serif"
            << "DejaVu Serif" << QList<int>{Qt::Key_Escape} << "DejaVu Sans" << false;
        const int back = Qt::Key_Backspace;
        // "mono" hides DejaVu Serif and moves the highlight to DejaVu Sans Mono. Four Backspaces
        // empty the field, and the highlight returns to the chosen face even though DejaVu Sans
        // Mono is still listed.
        QTest::newRow("clearing the filter goes back to the face")
            << "DejaVu Serif"
            << "mono"
            << "DejaVu Sans Mono" << QList<int>{back, back, back, back, enter} << "DejaVu Serif"
            << true;
    }
    void filterInTheOpenList()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, highlighted);
        QFETCH(QList<int>, keys);
        QFETCH(QString, after);
        QFETCH(bool, taken);
        TFontComboBox chooser;
        chooser.setFontName(before);
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        // Both spies start after the face is set and before the list opens, so they see only what
        // the typed text and the keys cause.
        QSignalSpy changes(&chooser, &TFontComboBox::changed);
        QSignalSpy activations(&chooser, &QComboBox::activated);
        QTest::keyClick(&chooser, Qt::Key_Down, Qt::AltModifier);
        QVERIFY(chooser.facePopup() && chooser.facePopup()->isVisible());
        QLineEdit *field = chooser.facePopup()->filterField();
        typeInto(field, typed);
        QCOMPARE(openList(chooser)->currentIndex().data().toString(), highlighted);
        for (const int key : keys)
            QTest::keyClick(field, Qt::Key(key));
        QVERIFY(!chooser.facePopup()->isVisible());
        QCOMPARE(chooser.fontName(), after);
        // An accepted or cancelled face equal to the starting one gives no change report, while
        // activated() counts acceptances alone.
        QCOMPARE(changes.count(), after == before ? 0 : 1);
        QCOMPARE(activations.count(), taken ? 1 : 0);
    }

    // The open list is as wide as its longest name needs, however narrow the chooser, but no
    // wider than the screen, and lies within it.
    void listIsWideEnoughForTheLongestName_data()
    {
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("names fit the screen") << 13;
        QTest::newRow("names wider than the screen") << 120;
    }
    void listIsWideEnoughForTheLongestName()
    {
        QFETCH(int, pixelSize);
        TFontComboBox chooser;
        QFont font = chooser.font();
        font.setPixelSize(pixelSize);
        chooser.setFont(font);
        chooser.resize(60, 20);
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        chooser.showPopup();
        const FacePopup *popup = chooser.facePopup();
        const QRect screen = chooser.screen()->availableGeometry();
        // The longest family name measured in the chooser's own font, plus the space the delegate
        // keeps free at its left for the mark.
        const int needed =
            FontFamilyDelegate::textLeft + QFontMetrics(font).horizontalAdvance("DejaVu Sans Mono");
        QVERIFY(popup->width() >= std::min(needed, screen.width()));
        QVERIFY(screen.contains(popup->geometry()));
        // Names that fit easily must be readable beside the scroll bar and frame, so the viewport
        // is measured and not the popup. Otherwise the popup is expected to fill the screen
        // exactly. A new pixel size should therefore not need a width between half the screen and
        // all of it.
        if (needed < screen.width() / 2)
            QVERIFY(openList(chooser)->viewport()->width() >= needed);
        else
            QCOMPARE(popup->width(), screen.width());
    }

    // The list opens below the chooser, or above it where the screen has no room below.
    void listOpensWhereTheScreenHasRoom_data()
    {
        QTest::addColumn<bool>("atTheBottom");
        QTest::newRow("room below") << false;
        QTest::newRow("no room below") << true;
    }
    void listOpensWhereTheScreenHasRoom()
    {
        QFETCH(bool, atTheBottom);
        TFontComboBox chooser;
        const QRect screen = chooser.screen()->availableGeometry();
        // At the bottom, the box of 20 pixels starts 40 above the last screen row and leaves 21
        // rows under it. That is too few for three entries of at least 11 pixels each, so the list
        // has to go above.
        chooser.setGeometry(screen.left() + 10,
                            atTheBottom ? screen.bottom() - 40 : screen.top() + 10, 167, 20);
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        chooser.showPopup();
        const QRect list = chooser.facePopup()->geometry();
        const QRect box(chooser.mapToGlobal(QPoint(0, 0)), chooser.size());
        QVERIFY(screen.contains(list));
        // Strict comparisons, so the list may not cover even one row of the box. Both rectangles
        // are in global coordinates, as the popup is a window of its own.
        QVERIFY(atTheBottom ? list.bottom() < box.top() : list.top() > box.bottom());
    }

    void markOnlyBeforeScalableFamilies_data()
    {
        QTest::addColumn<bool>("scalable");
        QTest::newRow("outline") << true;
        QTest::newRow("bitmap") << false;
    }
    void markOnlyBeforeScalableFamilies()
    {
        QFETCH(bool, scalable);
        // A small model stands in for the font list, so that the scalable role can be set freely,
        // whatever fonts are registered. The model owns the item once it is appended.
        QStandardItemModel model;
        auto *item = new QStandardItem("Family");
        item->setData(scalable, FontFamilyModel::ScalableRole);
        model.appendRow(item);
        QWidget chooser;
        FontFamilyDelegate delegate(&chooser);
        QImage image(200, 16, QImage::Format_RGB32);
        image.fill(Qt::white);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        option.palette.setColor(QPalette::Text, Qt::black);
        option.palette.setColor(QPalette::Base, Qt::white);
        option.palette.setColor(QPalette::Window, Qt::white);
        {
            // The painter ends with this block, so the drawing is finished before the image is
            // read.
            QPainter painter(&image);
            delegate.paint(&painter, option, model.index(0, 0));
        }
        // In a row 16 pixels high the mark covers columns 2 to 21 and rows 2 to 13. Columns 22 to
        // 25 form the gap before the name at 26, and the checks below test each of these strips.
        const QRect mark = FontFamilyDelegate::markRect(image.rect());
        QCOMPARE(mark, QRect(2, 2, 20, 12));
        QCOMPARE(hasInk(image, mark), scalable);
        // Nothing else lies left of the name, which starts 26 pixels in.
        QVERIFY(!hasInk(image, QRect(0, 0, 2, 16)));
        QVERIFY(!hasInk(image, QRect(22, 0, 4, 16)));
        QVERIFY(hasInk(image, QRect(26, 0, 60, 16)));
    }
};

// Registers these three files as the fonts of the test run, so names and text widths do not depend
// on the machine. The include after it brings in the meta-object code, which a Q_OBJECT class
// declared in a .cpp file needs.
HERMETIC_FONTS_MAIN(TestTFontComboBox, {HermeticFonts::dejavu + "DejaVuSans.ttf",
                                        HermeticFonts::dejavu + "DejaVuSansMono.ttf",
                                        HermeticFonts::dejavu + "DejaVuSerif.ttf"})
#include "tst_tfontcombobox.moc"
