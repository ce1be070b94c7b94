/*
 * Checks how children placed by align or by anchors follow their container's size and each
 * other's. The stack tests build a Stack, change a size and compare the five rectangles with those
 * that stacked() works out from the heights alone; the anchor tests place one child, resize its
 * parent and compare the child's rectangle. Geometry and align or anchors are set first, then
 * enableAlignment() is called. Tests that resize a hidden container call realign() themselves
 * before they check.
 */
#include "Align.h"
#include "TPanel.h"

#include <QTest>

namespace {

// The window's five stacked children at their design geometry, created out of
// order so that the stacking must come from the positions.
struct Stack {
    // Declared before the children, because their initializers take it as parent. It owns them and
    // deletes them in its destructor, so the raw pointers below need no cleanup.
    QWidget container;
    TPanel *bottom = new TPanel(&container);
    QWidget *bottomBar = new QWidget(&container);
    TPanel *client = new TPanel(&container);
    TPanel *top = new TPanel(&container);
    QWidget *topBar = new QWidget(&container);

    Stack()
    {
        // The heights fill the container exactly: 113 + 5 + 152 + 5 + 149 = 424. The first layout
        // therefore has nothing to move.
        container.resize(483, 424);
        place(top, TAlign::alTop, 0, 113);
        place(topBar, TAlign::alTop, 113, 5);
        place(client, TAlign::alClient, 118, 152);
        place(bottomBar, TAlign::alBottom, 270, 5);
        place(bottom, TAlign::alBottom, 275, 149);
        enableAlignment(&container);
    }

    static void place(QWidget *child, TAlign align, int top, int height)
    {
        child->setGeometry(0, top, 483, height);
        setAlign(child, align);
    }

    // Lists the children from top to bottom, the order in which stacked() lists its rectangles, so
    // that the two lists can be compared directly.
    QList<QRect> geometries() const
    {
        return {top->geometry(), topBar->geometry(), client->geometry(), bottomBar->geometry(),
                bottom->geometry()};
    }
};

// Works out the expected rectangles independently of the layout: the top pair hangs from the top
// edge, the bottom pair from the bottom edge, and the client gets what is left, at least 0. For
// 483x300 with heights 113 and 149 the client starts at 118, the bottom pane at 151, and the
// client is 151 - 5 - 118 = 28 high. At height 100 the bottom pane starts at -49, so the stacks
// overlap instead of shrinking.
QList<QRect> stacked(int width, int height, int topHeight, int bottomHeight)
{
    const int clientTop = topHeight + 5;
    const int bottomTop = height - bottomHeight;
    return {QRect(0, 0, width, topHeight), QRect(0, topHeight, width, 5),
            QRect(0, clientTop, width, std::max(0, bottomTop - 5 - clientTop)),
            QRect(0, bottomTop - 5, width, 5), QRect(0, bottomTop, width, bottomHeight)};
}

} // namespace

class TestAlign : public QObject {
    Q_OBJECT

private slots:
    void designGeometryIsKept()
    {
        Stack stack;
        QCOMPARE(stack.geometries(), stacked(483, 424, 113, 149));
    }

    void containerResizeChangesOnlyTheClient_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("taller") << QSize(483, 600);
        QTest::newRow("shorter") << QSize(483, 300);
        QTest::newRow("wider and narrower") << QSize(700, 424);
        QTest::newRow("too short for the stacks") << QSize(200, 100);
        QTest::newRow("nothing left") << QSize(0, 0);
    }
    void containerResizeChangesOnlyTheClient()
    {
        QFETCH(QSize, size);
        Stack stack;
        stack.container.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack.container));
        stack.container.resize(size);
        // The window system may apply the new size later, so the test waits for it before it
        // compares the children.
        QTRY_COMPARE(stack.container.size(), size);
        QCOMPARE(stack.geometries(), stacked(size.width(), size.height(), 113, 149));
        // Back at the design size the client must have its 152 pixels again, even after a size
        // that left it none.
        stack.container.resize(483, 424);
        QTRY_COMPARE(stack.geometries(), stacked(483, 424, 113, 149));
    }

    void childHeightRestacks_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("topHeight");
        QTest::addColumn<int>("bottomHeight");
        QTest::newRow("hidden container") << false << 60 << 200;
        QTest::newRow("shown container") << true << 200 << 60;
        QTest::newRow("both collapsed") << true << 0 << 0;
    }
    void childHeightRestacks()
    {
        QFETCH(bool, shown);
        QFETCH(int, topHeight);
        QFETCH(int, bottomHeight);
        Stack stack;
        if (shown) {
            stack.container.show();
            QVERIFY(QTest::qWaitForWindowExposed(&stack.container));
        }
        // The comparison follows at once, with no realign() and no waiting, so each setHeight()
        // has to restack the siblings itself, in a hidden container too. With heights 60 and 200
        // the client runs from 65 to 219, which is 154 high.
        stack.top->setHeight(topHeight);
        stack.bottom->setHeight(bottomHeight);
        QCOMPARE(stack.geometries(), stacked(483, 424, topHeight, bottomHeight));
    }

    // While the top pane is 0 high, it and its bar both start at y 0, so position alone no longer
    // tells which comes first. The reopened pane must still land above the bar, and the client
    // ends up between 55 and 349.
    void collapsedPanesOpenAgainInPlace()
    {
        Stack stack;
        stack.top->setHeight(0);
        stack.bottom->setHeight(0);
        stack.top->setHeight(50);
        stack.bottom->setHeight(70);
        QCOMPARE(stack.geometries(), stacked(483, 424, 50, 70));
    }

    void plainWidgetResizeRestacks()
    {
        Stack stack;
        stack.container.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack.container));
        // The bar is a plain QWidget without the panels' setHeight(), so the layout has to notice
        // the resize by itself. The client's top moves to 113 + 9 = 122 and its lower edge stays
        // at 270, which leaves 148.
        stack.topBar->resize(483, 9);
        QCOMPARE(stack.client->geometry(), QRect(0, 122, 483, 148));
    }

    void hiddenChildTakesNoSpace()
    {
        Stack stack;
        // With the 113 pixels of the top pane gone, the bar moves to 0 and the client spans 5 to
        // 270, a height of 265.
        stack.top->hide();
        realign(&stack.container);
        QCOMPARE(stack.topBar->geometry(), QRect(0, 0, 483, 5));
        QCOMPARE(stack.client->geometry(), QRect(0, 5, 483, 265));
    }

    void anchors_data()
    {
        // The child starts 270 from the right edge and 230 from the bottom edge, and the container
        // grows by 100 and 60. One anchor on an axis keeps that distance, and two opposite ones
        // add the growth to the child's size: 30 + 100 = 130, 20 + 60 = 80.
        QTest::addColumn<int>("anchors");
        QTest::addColumn<QRect>("expected");
        // A 30x20 child at (100, 50) in 400x300, the container grown to 500x360.
        QTest::newRow("left top stays") << int(akLeft | akTop) << QRect(100, 50, 30, 20);
        QTest::newRow("top right keeps the right distance")
            << int(akTop | akRight) << QRect(200, 50, 30, 20);
        QTest::newRow("left right stretches")
            << int(akLeft | akTop | akRight) << QRect(100, 50, 130, 20);
        QTest::newRow("top bottom stretches")
            << int(akLeft | akTop | akBottom) << QRect(100, 50, 30, 80);
        QTest::newRow("right bottom moves") << int(akRight | akBottom) << QRect(200, 110, 30, 20);
        // The centre (115, 60) scales to 115 * 500 / 400 = 143.75 and 60 * 360 / 300 = 72. Less
        // half the child's size that is 128.75, rounded to 129, and 62.
        QTest::newRow("no anchor keeps the centre in proportion") << 0 << QRect(129, 62, 30, 20);
    }
    void anchors()
    {
        QFETCH(int, anchors);
        QFETCH(QRect, expected);
        QWidget container;
        container.resize(400, 300);
        auto *child = new QWidget(&container);
        child->setGeometry(100, 50, 30, 20);
        setAnchors(child, TAnchors(anchors));
        enableAlignment(&container);
        container.show();
        QVERIFY(QTest::qWaitForWindowExposed(&container));
        container.resize(500, 360);
        QTRY_COMPARE(child->geometry(), expected);
        // Shrinking back must give the exact start position, so a rounding such as 128.75 to 129
        // may not build up over resizes.
        container.resize(400, 300);
        QTRY_COMPARE(child->geometry(), QRect(100, 50, 30, 20));
    }

    void stretchedChildNeverGetsNegative()
    {
        QWidget container;
        container.resize(400, 300);
        auto *child = new QWidget(&container);
        child->setGeometry(100, 50, 30, 20);
        setAnchors(child, akLeft | akTop | akRight | akBottom);
        enableAlignment(&container);
        container.resize(10, 10);
        realign(&container);
        // Keeping both distances would need a width of 30 - 390 = -360, which is cut to 0. The
        // next step shows that the original distances are remembered rather than taken from the
        // cut size.
        QCOMPARE(child->size(), QSize(0, 0));
        container.resize(400, 300);
        realign(&container);
        QCOMPARE(child->geometry(), QRect(100, 50, 30, 20));
    }

    // Sizes given by code that bypasses the panels' own limits: the layout's
    // sums stay within what a widget can have (the sanitizer build checks
    // that no step overflows).
    void largestSizesDoNotOverflow()
    {
        Stack stack;
        stack.top->QWidget::resize(483, INT_MAX);
        stack.topBar->resize(483, INT_MAX);
        stack.bottom->QWidget::resize(483, INT_MAX);
        stack.bottomBar->resize(483, INT_MAX);
        realign(&stack.container);
        QCOMPARE(stack.client->height(), 0);
        QVERIFY(stack.topBar->y() >= 0);
        // The sum is made in 64 bits so that the check itself cannot overflow.
        QVERIFY(stack.bottomBar->y() + qint64(stack.bottomBar->height()) <= stack.bottom->y());

        QWidget container;
        container.resize(400, 300);
        auto *anchored = new QWidget(&container);
        anchored->setGeometry(INT_MAX / 2, 0, INT_MAX / 2, 20);
        setAnchors(anchored, akLeft | akRight);
        enableAlignment(&container);
        container.resize(INT_MAX / 4, 300);
        realign(&container);
        QVERIFY(anchored->width() >= 0);
    }

    void childMovedByCodeKeepsItsNewDistance()
    {
        QWidget container;
        container.resize(400, 300);
        auto *child = new QWidget(&container);
        child->setGeometry(100, 50, 30, 20);
        setAnchors(child, akTop | akRight);
        enableAlignment(&container);
        container.show();
        QVERIFY(QTest::qWaitForWindowExposed(&container));
        // The move makes the right distance 400 - 330 = 70, so in a 500 wide container the child
        // belongs at 500 - 70 - 30 = 400. With the old distance of 270 it would jump to 200.
        child->move(300, 50);
        container.resize(500, 300);
        QTRY_COMPARE(child->geometry(), QRect(400, 50, 30, 20));
    }

    void childResizedByCodeWhileHiddenKeepsItsSize()
    {
        QWidget container;
        container.resize(400, 300);
        auto *child = new TPanel(&container);
        child->setGeometry(300, 50, 30, 20);
        setAnchors(child, akTop | akRight);
        enableAlignment(&container);
        // Qt delays the resize event of a hidden widget until it is shown, so the layout cannot
        // rely on that event here. The new right distance is 400 - 350 = 50, which puts the child
        // at 400 after the growth.
        child->setWidth(50);
        QCOMPARE(child->geometry(), QRect(300, 50, 50, 20));
        container.resize(500, 300);
        realign(&container);
        QCOMPARE(child->geometry(), QRect(400, 50, 50, 20));
    }

    void nestedContainersFollowWhileHidden()
    {
        QWidget window;
        window.resize(483, 424);
        auto *bar = new TPanel(&window);
        bar->setGeometry(0, 0, 483, 26);
        setAlign(bar, TAlign::alTop);
        auto *rightChild = new QWidget(bar);
        rightChild->setGeometry(337, 3, 144, 22);
        setAnchors(rightChild, akTop | akRight);
        enableAlignment(bar);
        enableAlignment(&window);
        window.resize(583, 424);
        // Only the outer container is realigned; the bar has to pass its new width of 583 on to
        // its own child. That child keeps its 2 pixels from the right edge: 583 - 2 - 144 = 437.
        realign(&window);
        QCOMPARE(rightChild->geometry(), QRect(437, 3, 144, 22));
    }
};

QTEST_MAIN(TestAlign)
#include "tst_align.moc"
