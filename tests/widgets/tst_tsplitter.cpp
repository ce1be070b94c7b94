/*
 * Drags splitters between aligned panes with synthetic mouse events and checks the resulting
 * heights. Panes builds a fixed stack whose heights the tests compute with, and it must be shown
 * before a drag. A drag takes two calls: dragBy presses and moves but keeps the button down, so a
 * test can look at the state in between, and release lets go at the same offset.
 */
#include "Align.h"
#include "TPanel.h"
#include "TSplitter.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// Three panes and two splitters as the window stacks them, 483 by 424.
struct Panes {
    // First, since add() makes its children in the member initialisers below and passes this
    // window as their parent.
    QWidget window;
    TPanel *pane1 = add<TPanel>(TAlign::alTop, 0, 113);
    TSplitter *splitter1 = add<TSplitter>(TAlign::alTop, 113, 5);
    TPanel *pane2 = add<TPanel>(TAlign::alClient, 118, 152);
    TSplitter *splitter2 = add<TSplitter>(TAlign::alBottom, 270, 5);
    TPanel *pane3 = add<TPanel>(TAlign::alBottom, 275, 149);

    Panes()
    {
        // 113 + 5 + 152 + 5 + 149 = 424, so the stack fills the window without a gap before
        // alignment is switched on.
        window.resize(483, 424);
        enableAlignment(&window);
    }

    template <typename T> T *add(TAlign align, int top, int height)
    {
        auto *child = new T(&window);
        child->setGeometry(0, top, 483, height);
        setAlign(child, align);
        return child;
    }

    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    QWindow *handle() { return window.windowHandle(); }

    // Presses the splitter in its middle and moves the mouse by dy.
    void dragBy(TSplitter *splitter, int dy)
    {
        // The bar is 5 high, so y + 2 is its middle row. An odd dy such as -83 halves to -41,
        // which does no harm as the second move goes the full way.
        const QPoint start(200, splitter->y() + 2);
        QTest::mousePress(handle(), Qt::LeftButton, {}, start);
        QTest::mouseMove(handle(), start + QPoint(0, dy / 2));
        QTest::mouseMove(handle(), start + QPoint(0, dy));
    }
    void release(TSplitter *splitter, int dy)
    {
        // Works out the end point from the splitter's present y, which is right as long as the bar
        // stays put until the button is released.
        QTest::mouseRelease(handle(), Qt::LeftButton, {}, QPoint(200, splitter->y() + 2 + dy));
    }
};

} // namespace

class TestTSplitter : public QObject {
    Q_OBJECT

private slots:
    void bar()
    {
        TSplitter splitter;
        QCOMPARE(splitter.height(), 5);
        QCOMPARE(splitter.cursor().shape(), Qt::SplitVCursor);
        QCOMPARE(splitter.focusPolicy(), Qt::NoFocus);
        QCOMPARE(splitter.minSize(), 30);
    }

    void findsItsNeighbour()
    {
        Panes panes;
        // The splitter aligned to the top serves the pane above it, the one aligned to the bottom
        // the pane below it.
        QCOMPARE(panes.splitter1->neighbour(), panes.pane1);
        QCOMPARE(panes.splitter2->neighbour(), panes.pane3);
    }

    void drag_data()
    {
        QTest::addColumn<bool>("lower");
        QTest::addColumn<int>("dy");
        QTest::addColumn<int>("paneHeight");
        QTest::newRow("pane 1 grows") << false << 40 << 153;
        // 113 - 82 = 31 is just above the minimum of 30 and is kept; one pixel further gives 30,
        // which already collapses to 0.
        QTest::newRow("pane 1 shrinks to 31") << false << -82 << 31;
        QTest::newRow("pane 1 at 30 collapses") << false << -83 << 0;
        QTest::newRow("pane 1 far up collapses") << false << -300 << 0;
        // Pane 2 keeps 30, so pane 1 can have 424 - 10 - 149 - 30 = 235 at most. For pane 3 it is
        // 424 - 10 - 113 - 30 = 271.
        QTest::newRow("pane 1 stops at pane 2 = 30") << false << 300 << 235;
        // Pane 3 lies below its splitter, so a negative dy makes it larger: 149 + 40 = 189.
        QTest::newRow("pane 3 grows") << true << -40 << 189;
        QTest::newRow("pane 3 at 30 collapses") << true << 119 << 0;
        QTest::newRow("pane 3 stops at pane 2 = 30") << true << -250 << 271;
    }
    void drag()
    {
        QFETCH(bool, lower);
        QFETCH(int, dy);
        QFETCH(int, paneHeight);
        Panes panes;
        QVERIFY(panes.show());
        TSplitter *splitter = lower ? panes.splitter2 : panes.splitter1;
        TPanel *pane = lower ? panes.pane3 : panes.pane1;
        QSignalSpy moved(splitter, &TSplitter::moved);
        panes.dragBy(splitter, dy);
        QVERIFY(splitter->isDragging());
        // The pane keeps its old height during the drag; the new one is applied on release, with a
        // single moved signal.
        QCOMPARE(pane->height(), lower ? 149 : 113);
        panes.release(splitter, dy);
        QCOMPARE(pane->height(), paneHeight);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(panes.pane2->height(), 424 - 10 - panes.pane1->height() - panes.pane3->height());
        QVERIFY(panes.pane2->height() >= 30);
        // Pane 3 is measured from the window's bottom, so its splitter's lower edge is at 424 less
        // the pane's height; the upper splitter sits at pane 1's height.
        QCOMPARE(lower ? panes.splitter2->y() + 5 : panes.splitter1->y(),
                 lower ? 424 - paneHeight : paneHeight);
    }

    void squeezedMiddleOnlyLetsPanesShrink()
    {
        Panes panes;
        QVERIFY(panes.show());
        // The window loses 132, all taken from the client pane: 152 - 132 = 20, already under the
        // minimum of 30.
        panes.window.resize(483, 292);
        QTRY_COMPARE(panes.pane2->height(), 20);
        // Growing pane 1 would squeeze pane 2 further, so nothing moves. Shrinking it by 20 is
        // allowed and gives 93 and 40.
        panes.dragBy(panes.splitter1, 10);
        panes.release(panes.splitter1, 10);
        QCOMPARE(panes.pane1->height(), 113);
        panes.dragBy(panes.splitter1, -20);
        panes.release(panes.splitter1, -20);
        QCOMPARE(panes.pane1->height(), 93);
        QCOMPARE(panes.pane2->height(), 40);
    }

    void escapeCancels()
    {
        Panes panes;
        // Holds the focus during the drag, so Escape is sent while a different widget would
        // normally receive it. The splitter has to notice it all the same and leave the focus
        // alone.
        auto *field = new QLineEdit(panes.pane2);
        QVERIFY(panes.show());
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        QSignalSpy moved(panes.splitter1, &TSplitter::moved);
        panes.dragBy(panes.splitter1, 60);
        QTest::keyClick(panes.handle(), Qt::Key_Escape);
        QVERIFY(!panes.splitter1->isDragging());
        QVERIFY(field->hasFocus());
        // The button is still down after Escape, and letting go must not apply the cancelled move.
        panes.release(panes.splitter1, 60);
        QCOMPARE(panes.pane1->height(), 113);
        QCOMPARE(panes.pane2->height(), 152);
        QCOMPARE(moved.count(), 0);
    }

    void clickWithoutMoveChangesNothing()
    {
        Panes panes;
        QVERIFY(panes.show());
        // 20 is below the minimum, so a click handled as a drag by 0 could collapse the pane. The
        // splitter follows to y 20, and its middle is then at 22.
        panes.pane1->setHeight(20);
        QSignalSpy moved(panes.splitter1, &TSplitter::moved);
        QTest::mouseClick(panes.handle(), Qt::LeftButton, {}, QPoint(200, 22));
        QCOMPARE(panes.pane1->height(), 20);
        QCOMPARE(moved.count(), 0);
    }

    void collapsedPaneDragsOpenAgain_data()
    {
        QTest::addColumn<bool>("lower");
        QTest::newRow("pane 1") << false;
        QTest::newRow("pane 3") << true;
    }
    void collapsedPaneDragsOpenAgain()
    {
        QFETCH(bool, lower);
        Panes panes;
        QVERIFY(panes.show());
        TSplitter *splitter = lower ? panes.splitter2 : panes.splitter1;
        TPanel *pane = lower ? panes.pane3 : panes.pane1;
        // Leaves 149 - 140 = 9 or 113 - 100 = 13, both under 30, so the pane collapses.
        const int toEdge = lower ? 140 : -100;
        panes.dragBy(splitter, toEdge);
        panes.release(splitter, toEdge);
        QCOMPARE(pane->height(), 0);
        QCOMPARE(splitter->y(), lower ? 419 : 0);
        // A pane of height 0 must still be found, or the second drag would have nothing to open.
        QCOMPARE(splitter->neighbour(), pane);
        panes.dragBy(splitter, lower ? -100 : 100);
        panes.release(splitter, lower ? -100 : 100);
        QCOMPARE(pane->height(), 100);
        // The other pane keeps its height: pane 2 gets 201 when pane 3 was dragged and 165 when
        // pane 1 was.
        QCOMPARE(panes.pane2->height(), 424 - 10 - 100 - (lower ? 113 : 149));
    }

    void resizesAPlainWidgetToo()
    {
        QWidget window;
        window.resize(300, 200);
        auto *top = new QWidget(&window);
        top->setGeometry(0, 0, 300, 50);
        setAlign(top, TAlign::alTop);
        auto *splitter = new TSplitter(&window);
        splitter->setGeometry(0, 50, 300, 5);
        setAlign(splitter, TAlign::alTop);
        auto *rest = new QWidget(&window);
        rest->setGeometry(0, 55, 300, 145);
        setAlign(rest, TAlign::alClient);
        enableAlignment(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The bar covers y 50 to 54. Moving from 52 to 82 adds 30, so top becomes 80, and rest
        // starts at 85 with the remaining 115.
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, QPoint(10, 52));
        QTest::mouseMove(window.windowHandle(), QPoint(10, 82));
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, QPoint(10, 82));
        QCOMPARE(top->height(), 80);
        QCOMPARE(rest->geometry(), QRect(0, 85, 300, 115));
    }
};

QTEST_MAIN(TestTSplitter)
#include "tst_tsplitter.moc"
