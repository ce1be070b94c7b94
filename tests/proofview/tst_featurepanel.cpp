// The feature list of a pane: one row per feature of the face, each at its default, on or off.
#include "FeaturePanel.h"
#include "PanelTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QWheelEvent>

namespace {

using Settings = QList<FeatureSetting>;

// Joins settings in list order as tag=value pairs, for example "cv01=2 liga=0", so one comparison
// checks tags, values and order; an empty list gives an empty string.
QString text(const Settings &settings)
{
    QStringList parts;
    for (const FeatureSetting &setting : settings)
        parts << QStringLiteral("%1=%2").arg(QLatin1String(setting.tag)).arg(setting.value);
    return parts.join(u' ');
}

// Finds a row by its box's accessible name, which includes the pane number. Tests that never call
// setPane rely on a new panel naming itself pane 1.
QComboBox *stateOf(const FeaturePanel &panel, const QString &name, int pane = 1)
{
    for (QComboBox *box : panel.findChildren<QComboBox *>())
        if (box->accessibleName() == QStringLiteral("%1, pane %2").arg(name).arg(pane))
            return box;
    return nullptr;
}

// The word "alternate" stands between name and pane. A null result is meaningful: it says the
// feature has no number box, and two tests branch on that.
QSpinBox *numberOf(const FeaturePanel &panel, const QString &name, int pane = 1)
{
    for (QSpinBox *box : panel.findChildren<QSpinBox *>())
        if (box->accessibleName() == QStringLiteral("%1 alternate, pane %2").arg(name).arg(pane))
            return box;
    return nullptr;
}

// isVisibleTo asks whether the label would show if the panel did, so this works on panels that are
// never shown and still leaves out labels that were hidden.
QStringList labelTexts(const FeaturePanel &panel)
{
    QStringList texts;
    for (const QLabel *label : panel.findChildren<QLabel *>())
        if (label->isVisibleTo(&panel))
            texts << label->text();
    return texts;
}

} // namespace

Q_DECLARE_METATYPE(Settings)

class tst_FeaturePanel : public QObject {
    Q_OBJECT

private slots:
    void rowsCarryNamesAndTags_data();
    void rowsCarryNamesAndTags();
    void storedSettingsShowSilently_data();
    void storedSettingsShowSilently();
    void keyboardChangeEmitsAtOnce_data();
    void keyboardChangeEmitsAtOnce();
    void resetAllAndFacesWithout();
    void manyFeaturesScroll();
    void rebuildingFromItsOwnSignal();
    void tabReachesEveryControlInOrder();
};

void tst_FeaturePanel::rowsCarryNamesAndTags_data()
{
    QTest::addColumn<QByteArray>("font");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("hasNumber");
    QTest::newRow("registered name") << QByteArray("fixture-features.ttf") << u"Small capitals"_qs
                                     << u"Small capitals"_qs << false;
    QTest::newRow("stylistic set with the font's name")
        << QByteArray("fixture-features.ttf") << u"Stylistic set 1: Hollow B"_qs
        << u"Stylistic set 1: Hollow B"_qs << false;
    QTest::newRow("character variant with alternates")
        << QByteArray("fixture-alternates.ttf") << u"Character variant 1: Bar shapes"_qs
        << u"Character variant 1: Bar shapes"_qs << true;
    // The suffix belongs to the label alone; the accessible name stays plain, so stateOf finds the
    // box by "Standard ligatures".
    QTest::newRow("on by default")
        << QByteArray("fixture-alternates.ttf") << u"Standard ligatures"_qs
        << u"Standard ligatures (on by default)"_qs << false;
}

void tst_FeaturePanel::rowsCarryNamesAndTags()
{
    QFETCH(QByteArray, font);
    QFETCH(QString, name);
    QFETCH(QString, label);
    QFETCH(bool, hasNumber);
    const FontFacts facts = fixtureFacts(font.constData());
    FeaturePanel panel;
    panel.setFeatures(facts.features, {});
    // Called after the rows exist, so it has to rename controls already built: the lookups below
    // ask for pane 2.
    panel.setPane(2);
    QCOMPARE(panel.findChildren<QComboBox *>().size(), facts.features.size());
    QComboBox *state = stateOf(panel, name, 2);
    QVERIFY(state);
    QCOMPARE(state->currentText(), u"Default"_qs);
    const QStringList labels = labelTexts(panel);
    QVERIFY2(std::any_of(labels.begin(), labels.end(),
                         [&](const QString &text) { return text.startsWith(label + u' '); }),
             qPrintable(labels.join(u'|')));
    QCOMPARE(bool(numberOf(panel, name, 2)), hasNumber);
    if (hasNumber)
        QCOMPARE(numberOf(panel, name, 2)->maximum(), 2);
}

void tst_FeaturePanel::storedSettingsShowSilently_data()
{
    QTest::addColumn<Settings>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("none") << Settings{} << QString();
    // This face has only cv01 and liga, so ss01 is dropped even though it carries an explicit 0,
    // and the other two come back with cv01 first.
    QTest::newRow("on and off, sorted by tag")
        << Settings{{"ss01", 0}, {"cv01", 2}, {"liga", 0}} << u"cv01=2 liga=0"_qs;
    QTest::newRow("a tag the face lacks") << Settings{{"onum", 1}, {"liga", 1}} << u"liga=1"_qs;
    // A plain feature has no number, so 7 is read as on and comes back as 1; a variant keeps its
    // number, as the next row shows.
    QTest::newRow("any number turns a plain feature on") << Settings{{"liga", 7}} << u"liga=1"_qs;
    QTest::newRow("alternate past the face's is kept") << Settings{{"cv01", 5}} << u"cv01=5"_qs;
}

void tst_FeaturePanel::storedSettingsShowSilently()
{
    QFETCH(Settings, stored);
    QFETCH(QString, shown);
    FeaturePanel panel;
    // Attached before setFeatures, so a signal sent while the rows are being built would be
    // counted.
    QSignalSpy changed(&panel, &FeaturePanel::settingsChanged);
    panel.setFeatures(fixtureFacts("fixture-alternates.ttf").features, stored);
    QCOMPARE(text(panel.settings()), shown);
    QCOMPARE(changed.count(), 0);
}

void tst_FeaturePanel::keyboardChangeEmitsAtOnce_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("downs"); // key presses on the state box: Default, On, Off
    QTest::addColumn<int>("numberUps");
    QTest::addColumn<QString>("settings");
    QTest::newRow("on") << u"Character variant 1: Bar shapes"_qs << 1 << 0 << u"cv01=1"_qs;
    QTest::newRow("second alternate")
        << u"Character variant 1: Bar shapes"_qs << 1 << 1 << u"cv01=2"_qs;
    QTest::newRow("off") << u"Character variant 1: Bar shapes"_qs << 2 << 0 << u"cv01=0"_qs;
    // Off is stored as an explicit 0, since leaving the tag out means the face's default, which
    // for ligatures is on.
    QTest::newRow("default feature off") << u"Standard ligatures"_qs << 2 << 0 << u"liga=0"_qs;
}

void tst_FeaturePanel::keyboardChangeEmitsAtOnce()
{
    QFETCH(QString, name);
    QFETCH(int, downs);
    QFETCH(int, numberUps);
    QFETCH(QString, settings);
    FeaturePanel panel;
    panel.setFeatures(fixtureFacts("fixture-alternates.ttf").features, {});
    QSignalSpy changed(&panel, &FeaturePanel::settingsChanged);
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(stateOf(panel, name), Qt::Key_Down);
    // Off is two presses away and passes through On, so those rows expect two signals, one for
    // each step.
    QCOMPARE(changed.count(), downs);
    if (QSpinBox *number = numberOf(panel, name)) {
        // The number can be changed only while the state is On, which is exactly one press; at
        // Default or Off the box is disabled.
        QCOMPARE(number->isEnabled(), downs == 1);
        for (int i = 0; i < numberUps; ++i)
            QTest::keyClick(number, Qt::Key_Up);
    }
    QCOMPARE(changed.count(), downs + numberUps);
    QCOMPARE(text(panel.settings()), settings);
}

void tst_FeaturePanel::resetAllAndFacesWithout()
{
    FeaturePanel panel;
    panel.setFeatures(fixtureFacts("fixture-features.ttf").features, {{"smcp", 1}, {"ss01", 0}});
    QSignalSpy changed(&panel, &FeaturePanel::settingsChanged);
    auto *reset = panel.findChild<QPushButton *>();
    QVERIFY(!labelTexts(panel).contains(u"This face has no OpenType features"_qs));
    reset->click();
    QCOMPARE(changed.count(), 1);
    QVERIFY(panel.settings().isEmpty());
    QCOMPARE(stateOf(panel, u"Small capitals"_qs)->currentText(), u"Default"_qs);
    // Everything is at its default by now, so a second reset has nothing to change and must stay
    // silent.
    reset->click();
    QCOMPARE(changed.count(), 1);

    // No events are processed between this call and the checks, so the old rows must have left the
    // panel's children when setFeatures returns. The reset pointer is used again below: the button
    // has to survive the rebuild, merely hidden.
    panel.setFeatures(fixtureFacts("fixture-v1.ttf").features, {{"smcp", 1}});
    QVERIFY(panel.findChildren<QComboBox *>().isEmpty());
    QVERIFY(panel.settings().isEmpty());
    QVERIFY(labelTexts(panel).contains(u"This face has no OpenType features"_qs));
    QVERIFY(!reset->isVisibleTo(&panel));
}

void tst_FeaturePanel::manyFeaturesScroll()
{
    QList<FeatureFact> features;
    // Only the tag is filled in, cv01 to cv80, so the names come without a font's own wording:
    // "Character variant 1" below.
    for (int number = 1; number <= 80; ++number) {
        FeatureFact feature;
        feature.tag = QStringLiteral("cv%1").arg(number, 2, 10, QLatin1Char('0')).toLatin1();
        features.append(feature);
    }
    FeaturePanel panel;
    panel.setFeatures(features, {});
    panel.resize(320, 300);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QScrollBar *scrollBar = panel.findChild<QScrollArea *>()->verticalScrollBar();
    QTRY_VERIFY(scrollBar->maximum() > 0);
    QVERIFY(panel.height() <= 300);
    // A wheel turn over a control it has not focused scrolls the list and changes nothing.
    QComboBox *first = stateOf(panel, u"Character variant 1"_qs);
    QWheelEvent wheel(QPointF(5, 5), first->mapToGlobal(QPointF(5, 5)), {}, {0, -120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // If the box took the turn, its state would step from Default to On and settings() would no
    // longer be empty. When the box ignores it, QApplication offers it to the parents, where the
    // list can scroll.
    QApplication::sendEvent(first, &wheel);
    QVERIFY(panel.settings().isEmpty());
    QVERIFY(scrollBar->value() > 0);
}

void tst_FeaturePanel::rebuildingFromItsOwnSignal()
{
    const QList<FeatureFact> features = fixtureFacts("fixture-features.ttf").features;
    FeaturePanel panel;
    panel.setFeatures(features, {});
    // The handler replaces the rows while the box that sent the signal is still handling its key
    // press, so that box must not be destroyed at once. setFeatures must also stay silent, or the
    // handler would call itself without end.
    connect(&panel, &FeaturePanel::settingsChanged, &panel,
            [&] { panel.setFeatures(features, panel.settings()); });
    QTest::keyClick(stateOf(panel, u"Small capitals"_qs), Qt::Key_Down);
    QCOMPARE(text(panel.settings()), u"smcp=1"_qs);
    // Carries out pending deleteLater calls, so that the count sees the two new rows and not
    // replaced ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(panel.findChildren<QComboBox *>().size(), 2);
}

void tst_FeaturePanel::tabReachesEveryControlInOrder()
{
    FeaturePanel panel;
    panel.setFeatures(fixtureFacts("fixture-features.ttf").features, {});
    // Made again after the panel's own controls, as when the face changes.
    panel.setFeatures(fixtureFacts("fixture-alternates.ttf").features, {{"cv01", 1}});
    panel.setPane(3);
    panel.show();
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    // Starts from the first state box. cv01 is stored as 1 so that its number box is enabled; a
    // disabled one would not be a Tab stop.
    const QList<QWidget *> chain = tabChain(panel.findChildren<QComboBox *>().first());
    QStringList names;
    for (const QWidget *widget : chain)
        names << widget->accessibleName();
    QCOMPARE(names,
             (QStringList{u"Character variant 1: Bar shapes, pane 3"_qs,
                          u"Character variant 1: Bar shapes alternate, pane 3"_qs,
                          u"Standard ligatures, pane 3"_qs, u"Reset all features, pane 3"_qs}));
    for (const QWidget *widget : chain)
        QVERIFY2(!widget->toolTip().isEmpty(), qPrintable(widget->accessibleName()));
}

QTEST_MAIN(tst_FeaturePanel)
#include "tst_featurepanel.moc"
