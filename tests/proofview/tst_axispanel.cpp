// The axis sliders of a pane: one per variation axis of the face, and its named instances.
#include "AxisPanel.h"
#include "PanelTestSupport.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>

namespace {

using Positions = QList<AxisSetting>;

// Writes the positions as "tag=value" joined by spaces in list order, so the tests that compare
// this text check order too. An empty list gives an empty string, which compares equal to the
// QString() in the data rows.
QString text(const Positions &positions)
{
    QStringList parts;
    for (const AxisSetting &position : positions)
        parts << QStringLiteral("%1=%2").arg(QLatin1String(position.tag)).arg(position.value);
    return parts.join(u' ');
}

// A weight axis from the variable fixture and a small-range optical size axis made up here.
struct TwoAxes {
    // Set before the constructor body runs, so the axis appended there comes second, after the
    // fixture's weight.
    FontFacts facts = fixtureFacts("fixture-variable.ttf");
    TwoAxes()
    {
        // The numbers are minimum, default and maximum; the final true makes the panel label the
        // axis as hidden.
        facts.axes.append({"opsz", u"Optical size"_qs, 8, 10, 12, true});
        // Coordinates follow the order of the axes: 700 is the weight and 8 the optical size.
        facts.instances.append({u"Caption"_qs, {700, 8}});
    }
};

// Finds a control by its type and exact accessible name, since a row's slider and spin box are
// told apart by name. The name ends in the pane number, so a lookup must use the pane that was
// last set. Returns null when nothing matches.
template <typename T> T *named(const QWidget &panel, const QString &name)
{
    for (T *widget : panel.findChildren<T *>())
        if (widget->accessibleName() == name)
            return widget;
    return nullptr;
}

// What the controls display, kept apart from what positions() returns so that a test can check
// both.
struct Shown {
    double weight;
    double size;
    QString instance;
};

// Looks for the names of pane 1, which the controls carry as long as setPane has not been called
// with another number.
Shown shownOf(const AxisPanel &panel)
{
    return {named<QDoubleSpinBox>(panel, u"Weight value, pane 1"_qs)->value(),
            named<QDoubleSpinBox>(panel, u"Optical size value, pane 1"_qs)->value(),
            panel.findChild<QComboBox *>()->currentText()};
}

} // namespace

// Lets addColumn and QFETCH carry Positions in test data. The macro specialises a Qt template, so
// it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Positions)

class tst_AxisPanel : public QObject {
    Q_OBJECT

private slots:
    void rowsCarryNamesAndRanges();
    void storedPositionsShowClamped_data();
    void storedPositionsShowClamped();
    void instancePickSetsEveryAxis_data();
    void instancePickSetsEveryAxis();
    void sliderDragEmitsEveryStep_data();
    void sliderDragEmitsEveryStep();
    void typedNumberAndReset();
    void staticFace();
    void tabReachesEveryControlInOrder();
};

void tst_AxisPanel::rowsCarryNamesAndRanges()
{
    TwoAxes fixture;
    // A name from the font is text, never markup.
    fixture.facts.axes.append({"XTRA", u"<b>Extra</b>"_qs, 0, 0, 100, false});
    AxisPanel panel;
    panel.setAxes(fixture.facts.axes, fixture.facts.instances, {});
    // Called after setAxes, so the rows already built have to take on the new pane number in their
    // names.
    panel.setPane(2);
    QStringList labels;
    // The panel is never shown here, so isVisible() would be false for every label; isVisibleTo()
    // tells whether a label would appear along with the panel.
    for (const QLabel *label : panel.findChildren<QLabel *>())
        if (label->isVisibleTo(&panel))
            labels << label->text();
    QVERIFY2(labels.contains(u"Weight (wght)"_qs), qPrintable(labels.join(u'|')));
    QVERIFY(labels.contains(u"Optical size (opsz) <small style=\"color: gray\">hidden</small>"_qs));
    QVERIFY(labels.contains(u"100"_qs) && labels.contains(u"900"_qs));
    // The label of a hidden axis contains markup of its own, so the font's name must be escaped to
    // show its angle brackets literally.
    QVERIFY(labels.contains(u"&lt;b&gt;Extra&lt;/b&gt; (XTRA)"_qs));
    QVERIFY(!labels.contains(u"This face has no variable axes"_qs));
    auto *weight = named<QDoubleSpinBox>(panel, u"Weight value, pane 2"_qs);
    QVERIFY(weight && named<QSlider>(panel, u"Weight, pane 2"_qs));
    QCOMPARE(weight->minimum(), 100);
    QCOMPARE(weight->maximum(), 900);
    QCOMPARE(weight->value(), 400);
    QVERIFY(weight->toolTip().contains(u"default 400"_qs));
    QStringList instances;
    auto *instance = panel.findChild<QComboBox *>();
    for (int index = 0; index < instance->count(); ++index)
        instances << instance->itemText(index);
    // The face's instances keep their order, and Custom follows them as the entry for positions
    // that no instance has.
    QCOMPARE(instances,
             (QStringList{u"Thin"_qs, u"Regular"_qs, u"Black"_qs, u"Caption"_qs, u"Custom"_qs}));
}

void tst_AxisPanel::storedPositionsShowClamped_data()
{
    QTest::addColumn<Positions>("stored");
    QTest::addColumn<double>("weight");
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("instance");
    QTest::addColumn<QString>("positions");
    // The fixture's instances name only the weight: the size stays at its default in them.
    QTest::newRow("defaults") << Positions{} << 400.0 << 10.0 << u"Regular"_qs << QString();
    // Stored with the size first but expected back with the weight first: positions() follows the
    // order of the axes, not of the input.
    QTest::newRow("an instance's coordinates") << Positions{{"opsz", 8}, {"wght", 700}} << 700.0
                                               << 8.0 << u"Caption"_qs << u"wght=700 opsz=8"_qs;
    // 650.5 has an exact binary form, so the float compares equal to the double.
    QTest::newRow("between instances")
        << Positions{{"wght", 650.5f}} << 650.5 << 10.0 << u"Custom"_qs << u"wght=650.5"_qs;
    QTest::newRow("past the maximum")
        << Positions{{"wght", 2000}} << 900.0 << 10.0 << u"Black"_qs << u"wght=900"_qs;
    // -3 is raised to the minimum of 8. Weight 400 with size 8 fits no instance, hence Custom.
    QTest::newRow("below the minimum")
        << Positions{{"opsz", -3}} << 400.0 << 8.0 << u"Custom"_qs << u"opsz=8"_qs;
    // The unknown tag is dropped, and axes at their default are left out of positions(), so
    // nothing remains.
    QTest::newRow("an axis the face lacks")
        << Positions{{"wdth", 80}} << 400.0 << 10.0 << u"Regular"_qs << QString();
}

void tst_AxisPanel::storedPositionsShowClamped()
{
    QFETCH(Positions, stored);
    QFETCH(double, weight);
    QFETCH(double, size);
    QFETCH(QString, instance);
    QFETCH(QString, positions);
    TwoAxes fixture;
    AxisPanel panel;
    // Connected before setAxes, so that the zero at the end proves that loading stored positions
    // does not report a change.
    QSignalSpy changed(&panel, &AxisPanel::positionsChanged);
    panel.setAxes(fixture.facts.axes, fixture.facts.instances, stored);
    const Shown shown = shownOf(panel);
    QCOMPARE(shown.weight, weight);
    QCOMPARE(shown.size, size);
    QCOMPARE(shown.instance, instance);
    QCOMPARE(text(panel.positions()), positions);
    QCOMPARE(changed.count(), 0);
}

void tst_AxisPanel::instancePickSetsEveryAxis_data()
{
    QTest::addColumn<int>("downs"); // from Thin, the first instance
    QTest::addColumn<QString>("positions");
    // Regular puts the weight at 400, its default, so only the size appears in the text.
    QTest::newRow("Regular, the weight's default, on a smaller size") << 1 << u"opsz=8"_qs;
    QTest::newRow("Black") << 2 << u"wght=900 opsz=8"_qs;
    QTest::newRow("Caption") << 3 << u"wght=700 opsz=8"_qs;
    // Three presses go from Thin to Caption; the fourth must neither select Custom nor emit, so
    // both the count and the index stay at 3.
    QTest::newRow("Custom changes nothing") << 4 << u"wght=700 opsz=8"_qs;
}

void tst_AxisPanel::instancePickSetsEveryAxis()
{
    QFETCH(int, downs);
    QFETCH(QString, positions);
    TwoAxes fixture;
    // A size in every instance, so that each pick moves both axes.
    for (qsizetype index = 0; index < 3; ++index)
        fixture.facts.instances[index].coordinates.append(8);
    AxisPanel panel;
    // These positions match Thin once it has a size of 8, which makes it the starting entry.
    panel.setAxes(fixture.facts.axes, fixture.facts.instances, {{"wght", 100}, {"opsz", 8}});
    auto *instance = panel.findChild<QComboBox *>();
    QCOMPARE(instance->currentText(), u"Thin"_qs);
    QSignalSpy changed(&panel, &AxisPanel::positionsChanged);
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(instance, Qt::Key_Down);
    QCOMPARE(changed.count(), std::min(downs, 3));
    QCOMPARE(text(panel.positions()), positions);
    QCOMPARE(instance->currentIndex(), std::min(downs, 3));
    // For "wght=900 opsz=8" this takes "wght=900", and mid(5) leaves 900. A text without a weight
    // means the default, 400.
    const QString weight = positions.section(u' ', 0, 0);
    QCOMPARE(named<QSlider>(panel, u"Weight, pane 1"_qs)->value(),
             weight.startsWith(u"wght="_qs) ? weight.mid(5).toInt() : 400);
}

void tst_AxisPanel::sliderDragEmitsEveryStep_data()
{
    QTest::addColumn<QString>("axis");
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<QString>("positions");
    QTest::addColumn<QString>("instance");
    QTest::newRow("whole units") << u"Weight"_qs << QList<int>{401, 450, 500, 900} << u"wght=900"_qs
                                 << u"Black"_qs;
    // The slider holds whole numbers, so the small range is counted in hundredths: 1125 stands for
    // 11.25.
    QTest::newRow("hundredths on a small range")
        << u"Optical size"_qs << QList<int>{1001, 1010, 1125} << u"opsz=11.25"_qs << u"Custom"_qs;
    // Coming back to 400 still counts as a step and emits, though positions() ends up empty.
    QTest::newRow("back to the default")
        << u"Weight"_qs << QList<int>{420, 400} << QString() << u"Regular"_qs;
}

void tst_AxisPanel::sliderDragEmitsEveryStep()
{
    QFETCH(QString, axis);
    QFETCH(QList<int>, steps);
    QFETCH(QString, positions);
    QFETCH(QString, instance);
    TwoAxes fixture;
    AxisPanel panel;
    panel.setAxes(fixture.facts.axes, fixture.facts.instances, {});
    QSignalSpy changed(&panel, &AxisPanel::positionsChanged);
    auto *slider = named<QSlider>(panel, axis + u", pane 1"_qs);
    // Holding the slider down imitates a drag. Each step differs from the value before it, so each
    // must emit once, and the release must add nothing.
    slider->setSliderDown(true);
    for (int step : steps)
        slider->setSliderPosition(step);
    slider->setSliderDown(false);
    QCOMPARE(changed.count(), steps.size());
    QCOMPARE(text(panel.positions()), positions);
    QCOMPARE(named<QDoubleSpinBox>(panel, axis + u" value, pane 1"_qs)->value(),
             steps.last() / (axis == u"Weight"_qs ? 1.0 : 100.0));
    QCOMPARE(shownOf(panel).instance, instance);
}

void tst_AxisPanel::typedNumberAndReset()
{
    TwoAxes fixture;
    AxisPanel panel;
    panel.setAxes(fixture.facts.axes, fixture.facts.instances, {});
    QSignalSpy changed(&panel, &AxisPanel::positionsChanged);
    auto *weight = named<QDoubleSpinBox>(panel, u"Weight value, pane 1"_qs);
    weight->selectAll();
    QTest::keyClicks(weight, u"700"_qs);
    // How many signals the typing causes is left open; the resulting slider and positions are what
    // count.
    QVERIFY(changed.count() >= 1);
    QCOMPARE(named<QSlider>(panel, u"Weight, pane 1"_qs)->value(), 700);
    QCOMPARE(text(panel.positions()), u"wght=700"_qs);
    changed.clear();
    named<QPushButton>(panel, u"Reset axes, pane 1"_qs)->click();
    QCOMPARE(changed.count(), 1);
    QVERIFY(panel.positions().isEmpty());
    QCOMPARE(weight->value(), 400);
    // With every axis already at its default a second reset changes nothing, so the count stays at
    // 1.
    named<QPushButton>(panel, u"Reset axes, pane 1"_qs)->click();
    QCOMPARE(changed.count(), 1);
}

void tst_AxisPanel::staticFace()
{
    TwoAxes fixture;
    AxisPanel panel;
    panel.setAxes(fixture.facts.axes, fixture.facts.instances, {{"wght", 900}});
    // Replaces a face that has axes with one that has none, so the old rows must go and the stored
    // weight finds no axis.
    panel.setAxes({}, {}, {{"wght", 900}});
    QVERIFY(panel.positions().isEmpty());
    // No event loop runs between setAxes and this check, so the old sliders must have left the
    // panel by the time the call returns.
    QVERIFY(panel.findChildren<QSlider *>().isEmpty());
    const QList<QLabel *> labels = panel.findChildren<QLabel *>();
    QVERIFY(std::any_of(labels.begin(), labels.end(), [&](const QLabel *label) {
        return label->isVisibleTo(&panel) && label->text() == u"This face has no variable axes"_qs;
    }));
    // The instance list and the reset button remain children of the panel and are only hidden,
    // which is why they can still be found.
    QVERIFY(!panel.findChild<QComboBox *>()->isVisibleTo(&panel));
    QVERIFY(!panel.findChild<QPushButton *>()->isVisibleTo(&panel));
}

void tst_AxisPanel::tabReachesEveryControlInOrder()
{
    TwoAxes fixture;
    AxisPanel panel;
    panel.setAxes(fixture.facts.axes, {}, {});
    // Made again after the panel's own controls, as when the face changes.
    panel.setAxes(fixture.facts.axes, fixture.facts.instances, {});
    panel.setPane(3);
    panel.show();
    // Key presses go to the focus widget, which exists only while a window of the application is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    const QList<QWidget *> chain = tabChain(panel.findChild<QComboBox *>());
    QStringList names;
    for (const QWidget *widget : chain)
        names << widget->accessibleName();
    // In each row the number comes before its slider. Reset must come last although the rows were
    // made after it, since Qt's default Tab order follows creation.
    QCOMPARE(names, (QStringList{u"Instance, pane 3"_qs, u"Weight value, pane 3"_qs,
                                 u"Weight, pane 3"_qs, u"Optical size value, pane 3"_qs,
                                 u"Optical size, pane 3"_qs, u"Reset axes, pane 3"_qs}));
    for (const QWidget *widget : chain)
        QVERIFY2(!widget->toolTip().isEmpty(), qPrintable(widget->accessibleName()));
}

// Supplies a main() with the QApplication that widgets need.
QTEST_MAIN(tst_AxisPanel)
#include "tst_axispanel.moc"
