#include "FormPlacement.h"

#include <QTest>
#include <deque>
#include <functional>
#include <limits>

using State = PlacementWindow::State;
using SettingKinds::Position;

// A window under a window manager that frames it as openbox does: a border of
// 1 and a title of 19, no border when maximised. When it tells the frame's
// margins is the test's choice. The window manager carries out what it is
// asked in order, once it is awake: a slow one sleeps until the test's clock
// reaches its waking time. Like Qt, the window takes a requested geometry at
// once, and then each geometry the window manager reports as it catches up.
class FakeWindow : public PlacementWindow {
public:
    enum class Telling { BeforeMapping, AfterMapping, Never };

    explicit FakeWindow(Telling telling, int awakeAtMs = 0)
        : m_telling(telling), m_awakeAt(awakeAtMs)
    {
    }

    bool isShown() const override { return m_mapped; }
    State state() const override { return m_state; }
    QRect clientRect() const override { return m_client; }
    QPoint framePosition() const override
    {
        return m_mapped ? m_client.topLeft() - offset(marginsOf(m_state)) : m_requestedFrame;
    }
    std::optional<QMargins> frameMargins() override
    {
        return m_told ? std::optional(m_margins) : std::nullopt;
    }
    std::optional<QMargins> awaitFrameMargins(int timeoutMs) override
    {
        ++waits;
        if (m_telling == Telling::BeforeMapping)
            later([this] { tell(marginsOf(m_state)); });
        advanceTo(std::min(m_now + timeoutMs, std::max(m_now, m_awakeAt)));
        return frameMargins();
    }
    bool supportsState(State) const override { return true; }
    bool canPlace() const override { return true; }
    QRect availableArea() const override { return available; }
    bool settling() const override { return m_unanswered > 0 || m_stateChanging; }
    QRect placeable(const QRect &client) const override { return client; }
    // As the window does: the client area at the point plus the margins known.
    void setFrame(QPoint framePosition, QSize clientSize) override
    {
        m_requestedFrame = framePosition;
        const QRect requested(framePosition + offset(m_told ? m_margins : QMargins()), clientSize);
        if (m_state == State::Normal)
            m_client = requested;
        ++m_unanswered;
        later([this, requested] {
            --m_unanswered;
            m_normalClient = requested;
            if (m_state == State::Normal)
                m_client = requested;
            report();
        });
        report();
    }
    void setState(State state) override
    {
        // A minimised window is shown normal first and minimised after.
        m_state = state == State::Minimised ? State::Normal : state;
        m_minimiseWhenMapped = state == State::Minimised;
        if (m_mapped)
            place();
        report();
    }

    // The window manager maps the window, then minimises it when asked to.
    void map()
    {
        later([this] {
            m_mapped = true;
            if (m_telling == Telling::AfterMapping)
                m_told = true;
            m_margins = marginsOf(m_state);
            place();
            report();
            if (m_minimiseWhenMapped) {
                m_state = State::Minimised;
                report();
            }
        });
    }
    // A window manager that had not told the frame tells it now.
    void tellNow() { tell(marginsOf(m_state)); }
    // The test's clock: the window manager wakes at its time and catches up.
    void advanceTo(int ms)
    {
        m_now = std::max(m_now, ms);
        if (m_now < m_awakeAt || m_working)
            return;
        m_working = true;
        while (!m_queue.empty()) {
            const auto step = m_queue.front();
            m_queue.pop_front();
            step();
        }
        m_working = false;
    }
    // The user drags the frame to another place and size.
    void userMovesFrame(const QRect &frame)
    {
        m_normalClient = frame.marginsRemoved(marginsOf(State::Normal));
        m_client = m_normalClient;
        report();
    }
    // In openbox's order: the state first, then the frame, then the geometry,
    // each reported on its own.
    void userSetsState(State state)
    {
        m_stateChanging = state == State::Normal;
        m_state = state;
        report(); // the new state over the old frame and geometry
        if (m_told) {
            m_margins = marginsOf(state);
            report();
        }
        m_stateChanging = false;
        place();
        report();
    }

    const QMargins normalMargins{1, 20, 1, 5};
    const QMargins maximisedMargins{0, 19, 0, 0};
    QRect available{0, 0, 1280, 1024};
    int waits = 0;
    // Called after each report has been taken in, as a close could come then.
    std::function<void()> reported;

private:
    static QPoint offset(const QMargins &margins) { return {margins.left(), margins.top()}; }
    QMargins marginsOf(State state) const
    {
        return state == State::Maximised ? maximisedMargins : normalMargins;
    }
    void tell(const QMargins &margins)
    {
        m_told = true;
        m_margins = margins;
        report();
    }
    void later(std::function<void()> step)
    {
        m_queue.push_back(std::move(step));
        advanceTo(m_now);
    }
    void place()
    {
        if (m_state == State::Maximised)
            m_client = available.marginsRemoved(maximisedMargins);
        else if (m_state == State::Normal)
            m_client = m_normalClient;
    }
    void report()
    {
        if (changed)
            changed();
        if (reported)
            reported();
    }

    Telling m_telling;
    int m_now = 0;
    int m_awakeAt;
    bool m_working = false;
    std::deque<std::function<void()>> m_queue;
    int m_unanswered = 0;
    bool m_stateChanging = false;
    bool m_mapped = false;
    bool m_told = false;
    QMargins m_margins;
    bool m_minimiseWhenMapped = false;
    State m_state = State::Normal;
    // As designed: the frame at 414, 107, the client area 483 by 424.
    QPoint m_requestedFrame{414, 107};
    QRect m_normalClient{415, 127, 483, 424};
    QRect m_client = m_normalClient;
};

Q_DECLARE_METATYPE(FakeWindow::Telling)
Q_DECLARE_METATYPE(PlacementReading::State)
Q_DECLARE_METATYPE(Position)

namespace {

PlacementReading storedAs(PlacementReading::State state, const Position &rect)
{
    PlacementReading reading;
    reading.normalRect = rect;
    reading.positionFound = true;
    reading.pixelsPerInchMatches = true;
    reading.state = state;
    return reading;
}

} // namespace

class TestFormPlacement : public QObject {
    Q_OBJECT

private slots:
    void closedWithoutBeingNormalKeepsTheFrame_data()
    {
        QTest::addColumn<FakeWindow::Telling>("telling");
        QTest::addColumn<PlacementReading::State>("state");
        QTest::addColumn<int>("showCmd");
        const QList<std::pair<const char *, FakeWindow::Telling>> tellings{
            {"frame told at once", FakeWindow::Telling::BeforeMapping},
            {"frame told late", FakeWindow::Telling::AfterMapping},
            {"frame never told", FakeWindow::Telling::Never}};
        const QList<std::tuple<const char *, PlacementReading::State, int>> states{
            {"normal", PlacementReading::State::Normal, 1},
            {"maximised", PlacementReading::State::Maximised, 3},
            {"minimised", PlacementReading::State::Minimised, 2}};
        for (const auto &[tellingName, telling] : tellings) {
            for (const auto &[stateName, state, showCmd] : states)
                QTest::addRow("%s, %s", stateName, tellingName) << telling << state << showCmd;
        }
    }
    // Closed right after mapping, twenty starts over.
    void closedWithoutBeingNormalKeepsTheFrame()
    {
        QFETCH(FakeWindow::Telling, telling);
        QFETCH(PlacementReading::State, state);
        QFETCH(int, showCmd);
        const Position stored{100, 100, 591, 551};
        Position saved = stored;
        for (int start = 1; start <= 20; ++start) {
            FakeWindow window(telling);
            FormPlacement placement(window);
            placement.restore(storedAs(state, saved), {});
            window.map();
            const WindowPlacement record = placement.placement();
            QCOMPARE(record.showCmd, showCmd);
            saved = record.normalRect;
            QVERIFY2(saved == stored, qPrintable(QStringLiteral("start %1").arg(start)));
        }
    }

    // Once the window manager tells the frame, the client area is the
    // stored frame less its margins, however late that is.
    void clientAreaFitsTheFrameOnceItIsKnown_data()
    {
        QTest::addColumn<FakeWindow::Telling>("telling");
        QTest::addColumn<QSize>("client");
        QTest::newRow("told at once") << FakeWindow::Telling::BeforeMapping << QSize(489, 426);
        QTest::newRow("told late") << FakeWindow::Telling::AfterMapping << QSize(489, 426);
        QTest::newRow("never told: the frame's size")
            << FakeWindow::Telling::Never << QSize(491, 451);
    }
    void clientAreaFitsTheFrameOnceItIsKnown()
    {
        QFETCH(FakeWindow::Telling, telling);
        QFETCH(QSize, client);
        FakeWindow window(telling);
        FormPlacement placement(window);
        placement.restore(storedAs(PlacementReading::State::Normal, {100, 100, 591, 551}), {});
        QCOMPARE(window.waits, 1);
        window.map();
        QCOMPARE(window.clientRect().size(), client);
        QCOMPARE(placement.placement().normalRect, (Position{100, 100, 591, 551}));
    }

    void userChangesAreFollowedThroughStateChanges()
    {
        FakeWindow window(FakeWindow::Telling::BeforeMapping);
        FormPlacement placement(window);
        placement.restore(storedAs(PlacementReading::State::Normal, {100, 100, 591, 551}), {});
        window.map();
        window.userMovesFrame(QRect(200, 150, 600, 500));
        QCOMPARE(placement.placement().normalRect, (Position{200, 150, 800, 650}));
        window.userSetsState(State::Maximised);
        QCOMPARE(placement.placement().showCmd, 3);
        QCOMPARE(placement.placement().normalRect, (Position{200, 150, 800, 650}));
        window.userSetsState(State::Normal);
        QCOMPARE(placement.placement().normalRect, (Position{200, 150, 800, 650}));
        window.userMovesFrame(QRect(10, 20, 300, 200));
        window.userSetsState(State::Minimised);
        const WindowPlacement record = placement.placement();
        QCOMPARE(record.showCmd, 2);
        QCOMPARE(record.normalRect, (Position{10, 20, 310, 220}));
    }

    // However late the window manager catches up, the window ends on the
    // stored frame, and a close at any moment on the way saves that frame.
    void slowWindowManagerKeepsTheStoredFrame_data()
    {
        QTest::addColumn<FakeWindow::Telling>("telling");
        QTest::addColumn<int>("awakeAtMs");
        QTest::addColumn<int>("tellsAtMs"); // when a window manager that maps at once tells
        QTest::addColumn<PlacementReading::State>("state");
        QTest::addColumn<QRect>("client");
        const QRect framed(101, 120, 489, 426);
        const QRect unframed(100, 100, 491, 451);
        const QList<std::tuple<const char *, FakeWindow::Telling, int, int, QRect>> managers{
            {"at once", FakeWindow::Telling::BeforeMapping, 0, -1, framed},
            {"all after 0.5 s", FakeWindow::Telling::BeforeMapping, 500, -1, framed},
            {"all after 3 s", FakeWindow::Telling::BeforeMapping, 3000, -1, framed},
            {"frame told 3 s after mapping", FakeWindow::Telling::Never, 0, 3000, framed},
            {"frame never told", FakeWindow::Telling::Never, 500, -1, unframed}};
        for (const auto &[name, telling, awakeAt, tellsAt, client] : managers) {
            QTest::addRow("normal, %s", name)
                << telling << awakeAt << tellsAt << PlacementReading::State::Normal << client;
            QTest::addRow("maximised, %s", name)
                << telling << awakeAt << tellsAt << PlacementReading::State::Maximised << client;
        }
    }
    void slowWindowManagerKeepsTheStoredFrame()
    {
        QFETCH(FakeWindow::Telling, telling);
        QFETCH(int, awakeAtMs);
        QFETCH(int, tellsAtMs);
        QFETCH(PlacementReading::State, state);
        QFETCH(QRect, client);
        const Position stored{100, 100, 591, 551};
        FakeWindow window(telling, awakeAtMs);
        FormPlacement placement(window);
        placement.restore(storedAs(state, stored), {});
        QList<Position> saved;
        window.reported = [&] { saved << placement.placement().normalRect; };
        window.map();
        window.advanceTo(awakeAtMs);
        if (tellsAtMs >= 0) {
            window.advanceTo(tellsAtMs);
            window.tellNow();
        }
        if (state == PlacementReading::State::Maximised)
            window.userSetsState(State::Normal);
        QCOMPARE(window.clientRect(), client);
        saved << placement.placement().normalRect;
        for (int i = 0; i < saved.size(); ++i)
            QVERIFY2(saved[i] == stored, qPrintable(QStringLiteral("report %1").arg(i)));
    }

    // Moved by the user while the frame was unknown: kept where the user put
    // it once the frame is told, and saved as the window was placed.
    void userMoveBeforeTheFrameIsKnownStays()
    {
        FakeWindow window(FakeWindow::Telling::Never);
        FormPlacement placement(window);
        placement.restore(storedAs(PlacementReading::State::Normal, {100, 100, 591, 551}), {});
        window.map();
        QCOMPARE(placement.placement().normalRect, (Position{100, 100, 591, 551}));
        window.userMovesFrame(QRect(299, 180, 493, 476));
        QCOMPARE(placement.placement().normalRect, (Position{300, 200, 791, 651}));
        window.tellNow();
        QCOMPARE(window.clientRect(), QRect(300, 200, 491, 451));
        QCOMPARE(placement.placement().normalRect, (Position{299, 180, 792, 656}));
    }

    // Restored maximised, then made normal by the user: the stored frame.
    void restoredMaximisedComesBackToTheStoredFrame()
    {
        FakeWindow window(FakeWindow::Telling::AfterMapping);
        FormPlacement placement(window);
        placement.restore(storedAs(PlacementReading::State::Maximised, {100, 100, 591, 551}), {});
        window.map();
        QCOMPARE(window.clientRect(), QRect(0, 19, 1280, 1005));
        window.userSetsState(State::Normal);
        QCOMPARE(window.clientRect(), QRect(101, 120, 489, 426));
        QCOMPARE(placement.placement().normalRect, (Position{100, 100, 591, 551}));
    }

    void storedRectangleIsFittedToTheScreen_data()
    {
        QTest::addColumn<Position>("stored");
        QTest::addColumn<QRect>("frame");
        constexpr int least = std::numeric_limits<int>::min();
        constexpr int most = std::numeric_limits<int>::max();
        QTest::newRow("inside stays") << Position{100, 100, 591, 551} << QRect(100, 100, 491, 451);
        QTest::newRow("integer limits fill the screen")
            << Position{least, least, most, most} << QRect(0, 0, 1280, 1024);
        QTest::newRow("far right and below moves in")
            << Position{most - 10, most - 10, most, most} << QRect(1120, 904, 160, 120);
        QTest::newRow("far left and above moves in")
            << Position{least, least, least + 500, least + 400} << QRect(0, 0, 500, 400);
        QTest::newRow("larger than the screen shrinks")
            << Position{-50, 10, 2000, 1500} << QRect(0, 0, 1280, 1024);
        QTest::newRow("partly off the right moves left")
            << Position{1000, 900, 1491, 1351} << QRect(789, 573, 491, 451);
        QTest::newRow("one pixel grows to the smallest")
            << Position{10, 10, 11, 11} << QRect(10, 10, 160, 120);
        QTest::newRow("inverted height grows to the smallest")
            << Position{10, 500, 400, 100} << QRect(10, 500, 390, 120);
    }
    void storedRectangleIsFittedToTheScreen()
    {
        QFETCH(Position, stored);
        QFETCH(QRect, frame);
        QCOMPARE(frameWithin(stored, QRect(0, 0, 1280, 1024), QSize(160, 120)), frame);
    }

    // The hostile rectangle through the whole restore, and saved back sane.
    void integerLimitsRestoreAUsableWindow()
    {
        constexpr int least = std::numeric_limits<int>::min();
        constexpr int most = std::numeric_limits<int>::max();
        FakeWindow window(FakeWindow::Telling::BeforeMapping);
        window.available = QRect(0, 0, 1024, 768);
        FormPlacement placement(window);
        FormPlacement::Restoring what;
        what.smallestClient = QSize(161, 141);
        placement.restore(storedAs(PlacementReading::State::Normal, {least, least, most, most}),
                          what);
        window.map();
        QCOMPARE(window.clientRect(), QRect(1, 20, 1022, 743));
        QCOMPARE(placement.placement().normalRect, (Position{0, 0, 1024, 768}));

        FakeWindow tiny(FakeWindow::Telling::BeforeMapping);
        FormPlacement tinyPlacement(tiny);
        tinyPlacement.restore(storedAs(PlacementReading::State::Normal, {most - 1, 5, most, 6}),
                              what);
        tiny.map();
        QCOMPARE(tiny.clientRect().size(), QSize(161, 141));
        QCOMPARE(tinyPlacement.placement().normalRect, (Position{1117, 5, 1280, 171}));
    }
};

QTEST_APPLESS_MAIN(TestFormPlacement)
#include "tst_formplacement.moc"
