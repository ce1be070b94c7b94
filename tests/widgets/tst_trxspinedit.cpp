/*
 * Checks a numeric edit field and the two-part button at its end: what may be typed, when the
 * value is forced into range, how stepping works and how often a change is reported. Tests build a
 * fresh field, put text into it, start a signal spy and then act, so the preparation is not
 * counted. Some send events straight to a hidden widget, which allows an exact focus reason or
 * mouse state. Those that depend on real keyboard focus use a shown and active window with a
 * second field beside the first.
 */
#include "TRxSpinEdit.h"
#include "TSpinButton.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {

// A field with a neighbour to move the focus to, in a shown window.
struct Fixture {
    // The window has to be declared first: members are initialised in order, and the two fields
    // take its address as their parent. It also deletes them, so the fixture needs no destructor.
    // Creation order sets the tab order, which leads from field to other.
    QWidget window;
    TRxSpinEdit *field = new TRxSpinEdit(&window);
    QLineEdit *other = new QLineEdit(&window);

    Fixture()
    {
        field->setGeometry(10, 10, 55, 21);
        other->setGeometry(10, 40, 55, 21);
        window.resize(100, 80);
    }
    // Waits for the window to become active, not merely visible, since hasFocus() is true only in
    // the active window. Callers must check the result before they rely on focus.
    bool show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

// Delivers a focus event directly, without moving the real focus. The widget sees precisely the
// reason given, and no window has to be shown.
void sendFocus(QWidget *widget, QEvent::Type type, Qt::FocusReason reason)
{
    QFocusEvent event(type, reason);
    QApplication::sendEvent(widget, &event);
}

// The buttons argument is the state after the event: the left button for a press or a drag, none
// for a release. Delivery is immediate, with no event loop in between.
void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), Qt::LeftButton, buttons, {});
    QApplication::sendEvent(widget, &event);
}

} // namespace

// A new field shows 24 and keeps its value between 1 and 120. The expected texts in the tables
// below rest on these defaults, so changing them means reworking the rows.
class TestTRxSpinEdit : public QObject {
    Q_OBJECT

private slots:
    // Characters are judged one at a time: an accepted one is added and reported, a refused one
    // beeps and leaves the text alone. "1x2" therefore gives 2412 with one beep and two reports.
    // Signs are accepted even after digits, so typing can leave text that is no number.
    void keystrokes_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<int>("reports");
        QTest::newRow("digit") << "5"
                               << "245" << 0 << 1;
        QTest::newRow("signs") << "+-"
                               << "24+-" << 0 << 2;
        QTest::newRow("letter") << "a"
                                << "24" << 1 << 0;
        QTest::newRow("blank") << " "
                               << "24" << 1 << 0;
        QTest::newRow("full stop") << "."
                                   << "24" << 1 << 0;
        QTest::newRow("letter between digits") << "1x2"
                                               << "2412" << 1 << 2;
    }
    void keystrokes()
    {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, beeps);
        QFETCH(int, reports);
        TRxSpinEdit field;
        QSignalSpy beepSpy(&field, &TRxSpinEdit::beeped);
        QSignalSpy changeSpy(&field, &TRxSpinEdit::changed);
        QTest::keyClicks(&field, keys);
        QCOMPARE(field.text(), text);
        QCOMPARE(beepSpy.count(), beeps);
        QCOMPARE(changeSpy.count(), reports);
    }

    // These keys must not beep even though they are no digits. Enter and Esc leave the text alone
    // and stay unaccepted, so that a parent such as a dialog can act on them, while Backspace is
    // used up by the field and removes the 4.
    void controlKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("passedOn");
        QTest::newRow("Enter") << int(Qt::Key_Return) << "24" << true;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << "24" << true;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << "24" << true;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "2" << false;
    }
    void controlKeys()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(bool, passedOn);
        TRxSpinEdit field;
        QSignalSpy beepSpy(&field, &TRxSpinEdit::beeped);
        // The event is built by hand because its accepted flag is read after delivery. Backspace
        // carries the control character a real key press has, which the check on typed characters
        // must let through.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier,
                        key == Qt::Key_Backspace ? QStringLiteral("\b") : QString());
        QApplication::sendEvent(&field, &press);
        QCOMPARE(field.text(), text);
        QCOMPARE(!press.isAccepted(), passedOn);
        QCOMPARE(beepSpy.count(), 0);
    }

    void pasteInsertsAnyText()
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->setText("abc");
        // Reads the text back first, since some platforms have no working clipboard and the paste
        // would then fail for reasons unrelated to the field.
        if (clipboard->text() != "abc")
            QSKIP("no clipboard on this platform");
        TRxSpinEdit field;
        QSignalSpy beepSpy(&field, &TRxSpinEdit::beeped);
        QSignalSpy changeSpy(&field, &TRxSpinEdit::changed);
        // The check on characters applies to typing, not to pasting. The three letters go in as
        // one change with one report and no beep, and the resulting 24abc cannot be read as a
        // number, so the value counts as 1.
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field.text(), QString("24abc"));
        QCOMPARE(field.asInteger(), 1);
        QCOMPARE(beepSpy.count(), 0);
        QCOMPARE(changeSpy.count(), 1);
    }

    // Leaving replaces the text only if it reads as an integer outside 1 to 120. "$FF" is read as
    // 255 and becomes 120, while 99999999999 does not fit an int, counts as unreadable and stays.
    // "0024" reads as 24, which is in range, so its zeros are kept.
    void leavingLimitsTheValue_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("reports");
        const int tab = Qt::TabFocusReason;
        QTest::newRow("500 to another control") << "500" << tab << "120" << 1;
        QTest::newRow("500 by mouse") << "500" << int(Qt::MouseFocusReason) << "120" << 1;
        QTest::newRow("0") << "0" << tab << "1" << 1;
        QTest::newRow("negative") << "-7" << tab << "1" << 1;
        QTest::newRow("largest integer") << "2147483647" << tab << "120" << 1;
        QTest::newRow("hexadecimal") << "$FF" << tab << "120" << 1;
        QTest::newRow("empty stays") << "" << tab << "" << 0;
        QTest::newRow("unreadable stays") << "abc" << tab << "abc" << 0;
        QTest::newRow("too long to read stays") << "99999999999" << tab << "99999999999" << 0;
        QTest::newRow("in range stays as typed") << "0024" << tab << "0024" << 0;
        // With these two reasons the user has not moved on to another control, so a half-typed
        // number has to survive until they come back.
        QTest::newRow("another window keeps 500")
            << "500" << int(Qt::ActiveWindowFocusReason) << "500" << 0;
        QTest::newRow("a menu keeps 500") << "500" << int(Qt::PopupFocusReason) << "500" << 0;
    }
    void leavingLimitsTheValue()
    {
        QFETCH(QString, typed);
        QFETCH(int, reason);
        QFETCH(QString, text);
        QFETCH(int, reports);
        TRxSpinEdit field;
        field.setText(typed);
        // Started after setText() so that only reports caused by leaving are counted.
        QSignalSpy spy(&field, &TRxSpinEdit::changed);
        sendFocus(&field, QEvent::FocusIn, Qt::MouseFocusReason);
        sendFocus(&field, QEvent::FocusOut, Qt::FocusReason(reason));
        QCOMPARE(field.text(), text);
        QCOMPARE(spy.count(), reports);
    }

    // Goes through Qt's real focus handling, where the test above sends made-up events. Tab must
    // reach the neighbour directly, which also shows that the field's own button is not a tab
    // stop.
    void leavingForAnotherControl()
    {
        Fixture f;
        QVERIFY(f.show());
        f.field->setFocus(Qt::MouseFocusReason);
        QVERIFY(f.field->hasFocus());
        f.field->setText("500");
        QSignalSpy spy(f.field, &TRxSpinEdit::changed);
        QTest::keyClick(f.field, Qt::Key_Tab);
        QVERIFY(f.other->hasFocus());
        QCOMPARE(f.field->text(), QString("120"));
        QCOMPARE(spy.count(), 1);
    }

    // The step is taken first and the result is limited afterwards. 500 down is 499 and so becomes
    // 120; limiting first would give 119. In the same way -5 up is -4 and becomes 1, not 2. A
    // report depends on the text changing: 120 up stays silent, while an empty field stepped down
    // goes from 1 to 0, is limited to 1 and is reported.
    void steps_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("reports");
        QTest::newRow("up") << "24" << 1 << "25" << 1;
        QTest::newRow("down") << "24" << -1 << "23" << 1;
        QTest::newRow("120 up stays") << "120" << 1 << "120" << 0;
        QTest::newRow("1 down stays") << "1" << -1 << "1" << 0;
        QTest::newRow("119 up") << "119" << 1 << "120" << 1;
        QTest::newRow("500 up is the limit") << "500" << 1 << "120" << 1;
        QTest::newRow("500 down is the limit") << "500" << -1 << "120" << 1;
        // Adding 1 to the largest int would overflow. The result must still be the upper limit and
        // not a negative number limited to 1.
        QTest::newRow("largest integer up") << "2147483647" << 1 << "120" << 1;
        QTest::newRow("unreadable counts as 1, up") << "abc" << 1 << "2" << 1;
        QTest::newRow("empty counts as 1, down") << "" << -1 << "1" << 1;
        QTest::newRow("negative up") << "-5" << 1 << "1" << 1;
        QTest::newRow("leading zeros") << "0024" << 1 << "25" << 1;
    }
    void steps()
    {
        QFETCH(QString, start);
        QFETCH(int, direction);
        QFETCH(QString, text);
        QFETCH(int, reports);
        TRxSpinEdit field;
        field.setText(start);
        QSignalSpy spy(&field, &TRxSpinEdit::changed);
        QTest::keyClick(&field, direction > 0 ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(field.text(), text);
        QCOMPARE(spy.count(), reports);
    }

    // The button is split by the diagonal from bottom left to top right. On a 20 by 20 button the
    // points whose x and y add up to 18 or less are in the upper half, such as 9, 9, and those
    // with 20 or more in the lower, such as 10, 10. Coordinates run from 0 to 19, so x = 20 is
    // outside.
    void buttonHalves_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("half");
        const int up = TSpinButton::UpHalf;
        const int down = TSpinButton::DownHalf;
        QTest::newRow("top left corner") << QPoint(0, 0) << up;
        QTest::newRow("near the top right") << QPoint(15, 2) << up;
        QTest::newRow("near the bottom left") << QPoint(2, 15) << up;
        QTest::newRow("just above the diagonal") << QPoint(9, 9) << up;
        QTest::newRow("just below the diagonal") << QPoint(10, 10) << down;
        QTest::newRow("right edge, upper part") << QPoint(19, 5) << down;
        QTest::newRow("bottom right corner") << QPoint(19, 19) << down;
        QTest::newRow("outside") << QPoint(20, 5) << int(TSpinButton::NoHalf);
    }
    void buttonHalves()
    {
        QFETCH(QPoint, point);
        QFETCH(int, half);
        TSpinButton button;
        button.resize(20, 20);
        QCOMPARE(int(button.halfAt(point)), half);
    }

    void buttonIsSquareAtTheRightEnd()
    {
        Fixture f;
        const QRect button = f.field->spinButton()->geometry();
        QCOMPARE(button.width(), button.height());
        // In a field 21 high the button is at least 17 high, which leaves room for a frame.
        // QRect::right() is the last column inside the rectangle, so in a field 55 wide it may be
        // 52 at the least, where 54 is the very edge.
        QVERIFY(button.height() >= f.field->height() - 4);
        QVERIFY(button.right() >= f.field->width() - 3);
        // NoFocus is zero, so this holds only if the button takes no focus by any means, neither
        // by Tab nor by mouse.
        QVERIFY(!f.field->spinButton()->focusPolicy());
    }

    void pressStepsOnceAndFocuses_data()
    {
        QTest::addColumn<bool>("upper");
        QTest::addColumn<QString>("text");
        QTest::newRow("upper-left half") << true << "25";
        QTest::newRow("lower-right half") << false << "23";
    }
    void pressStepsOnceAndFocuses()
    {
        QFETCH(bool, upper);
        QFETCH(QString, text);
        Fixture f;
        QVERIFY(f.show());
        // Focus starts on the neighbour, so it can be on the field later only because the press
        // moved it there.
        f.other->setFocus();
        TSpinButton *button = f.field->spinButton();
        const QPoint point =
            upper ? QPoint(2, 2) : QPoint(button->width() - 3, button->height() - 3);
        QSignalSpy spy(f.field, &TRxSpinEdit::changed);
        QTest::mousePress(button, Qt::LeftButton, {}, point);
        // The step has to be visible before the button is released. The count after the release
        // then shows that letting go adds no second step.
        QCOMPARE(f.field->text(), text);
        QVERIFY(f.field->hasFocus());
        QTest::mouseRelease(button, Qt::LeftButton, {}, point);
        QCOMPARE(spy.count(), 1);
    }

    void holdingRepeatsOnTheSameHalfOnly()
    {
        TRxSpinEdit field;
        field.resize(55, 21);
        TSpinButton *button = field.spinButton();
        const QPoint upper(2, 2);
        const QPoint lower(button->width() - 3, button->height() - 3);
        sendMouse(button, QEvent::MouseButtonPress, upper, Qt::LeftButton);
        QCOMPARE(field.text(), QString("25"));
        // The press made 25, so 27 proves two timed repeats. The macro runs the event loop until
        // then or until it times out.
        QTRY_VERIFY(field.text().toInt() >= 27); // the repeat timer runs
        sendMouse(button, QEvent::MouseMove, lower, Qt::LeftButton);
        const QString held = field.text();
        // From here repeat() is called directly. The event loop no longer runs, so the timer
        // cannot slip in a step between noting the text and comparing it.
        button->repeat();
        QCOMPARE(field.text(), held); // the mouse left the pressed half
        // Returning to the pressed half while the button is still down resumes the repeat, one
        // step per call.
        sendMouse(button, QEvent::MouseMove, upper, Qt::LeftButton);
        button->repeat();
        QCOMPARE(field.text().toInt(), held.toInt() + 1);
        sendMouse(button, QEvent::MouseButtonRelease, upper, Qt::NoButton);
        const QString released = field.text();
        // After the release a repeat must do nothing, even with the mouse still over the half that
        // was pressed.
        button->repeat();
        QCOMPARE(field.text(), released);
    }

    // The value is rounded to a whole number, with halves going to the even neighbour: 36.5 gives
    // 36 and 37.5 gives 38. Reports follow the text, not the number, so 24.4 on a field showing 24
    // changes nothing and is silent.
    void setValue_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("reports");
        QTest::newRow("same text") << 24.0 << "24" << 0;
        QTest::newRow("rounds to the same text") << 24.4 << "24" << 0;
        QTest::newRow("half to even, down") << 36.5 << "36" << 1;
        QTest::newRow("half to even, up") << 37.5 << "38" << 1;
        QTest::newRow("above the range") << 500.0 << "120" << 1;
        QTest::newRow("below the range") << 0.0 << "1" << 1;
        QTest::newRow("a half below the range") << 0.5 << "1" << 1;
        // Comparisons with NaN are false, so a plain range check would let it through, and
        // converting it to an integer is undefined. It has to end up as the lower limit.
        QTest::newRow("not a number") << double(NAN) << "1" << 1;
    }
    void setValue()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QFETCH(int, reports);
        TRxSpinEdit field;
        QCOMPARE(field.text(), QString("24"));
        QSignalSpy spy(&field, &TRxSpinEdit::changed);
        // setProperty() returns true only for a declared property that accepts the value. A
        // missing Value would become a dynamic property and return false.
        QVERIFY(field.setProperty("Value", value));
        QCOMPARE(field.text(), text);
        QCOMPARE(spy.count(), reports);
    }

    // Reading does not limit: 500 is returned as it stands although it is above 120, and the text
    // is corrected only on leaving or stepping. Text that cannot be read gives 1, and asInteger()
    // and the Value property have to agree.
    void readsTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("in range") << "36" << 36;
        QTest::newRow("not limited") << "500" << 500;
        QTest::newRow("unreadable") << "abc" << 1;
        QTest::newRow("empty") << "" << 1;
    }
    void readsTheText()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        TRxSpinEdit field;
        field.setText(text);
        QCOMPARE(field.asInteger(), value);
        QCOMPARE(field.property("Value").toDouble(), double(value));
    }

    void keyboardEntrySelectsAll_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("selected");
        QTest::newRow("Tab") << int(Qt::TabFocusReason) << true;
        QTest::newRow("Backtab") << int(Qt::BacktabFocusReason) << true;
        QTest::newRow("mouse") << int(Qt::MouseFocusReason) << false;
    }
    void keyboardEntrySelectsAll()
    {
        QFETCH(int, reason);
        QFETCH(bool, selected);
        Fixture f;
        QVERIFY(f.show());
        // setFocus() does nothing on a widget that already has the focus, so the focus is parked
        // on the neighbour first. Otherwise the field might get no focus event with the reason
        // under test.
        f.other->setFocus();
        f.field->setText("36");
        // Clears any selection, so that a selected 36 afterwards can only come from the way the
        // field was entered.
        f.field->deselect();
        f.field->setFocus(Qt::FocusReason(reason));
        QCOMPARE(f.field->selectedText() == "36", selected);
    }
};

QTEST_MAIN(TestTRxSpinEdit)
#include "tst_trxspinedit.moc"
