/*
 * Checks what assistive technology is told about the main window: names, roles, descriptions,
 * values, states and actions. initTestCase builds one window for the whole run and walks its
 * accessibility tree once, storing copies in m_nodes and m_all. The tests of names and roles read
 * those copies, while the tests of values and states query the live interfaces. As the window is
 * shared, a test that toggles a button, picks a face or opens a list sets it back at its end.
 */
#include "FacePopup.h"
#include "PaneProof.h"
#include "TFontComboBox.h"
#include "TPanel.h"
#include "TSpeedButton.h"
#include "TfrmMain.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A copy of what one interface reported at the time of the walk; later changes to the widget do
// not show in it.
struct Node {
    QString name;
    QString description;
    QAccessible::Role role = QAccessible::NoRole;
};

// Every interface below root, keyed by its object's name ("Size1/steps" for the unnamed spin
// button inside a size field).
void walk(QAccessibleInterface *interface, QHash<QString, Node> &nodes, QList<Node> &all)
{
    // Goes depth first and records the children but not root itself, so the window's own name and
    // role need a test of their own.
    for (int i = 0; i < interface->childCount(); ++i) {
        QAccessibleInterface *child = interface->child(i);
        if (!child)
            continue;
        // Taken before the object is looked at, so an interface with no QObject behind it still
        // ends up in the full list.
        const Node node{child->text(QAccessible::Name), child->text(QAccessible::Description),
                        child->role()};
        all << node;
        if (QObject *object = child->object()) {
            QString key = object->objectName();
            // An unnamed object borrows its parent's name. Several unnamed children of one parent
            // share a key, and the last one inserted wins, so the hash cannot stand for the
            // complete tree.
            if (key.isEmpty() && object->parent())
                key = object->parent()->objectName() + QStringLiteral("/steps");
            nodes.insert(key, node);
        }
        walk(child, nodes, all);
    }
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        // Set before the window is constructed, so that a settings path looked up through
        // XDG_CONFIG_HOME leads to the temporary directory and not to the user's own
        // configuration.
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        m_window = new TfrmMain;
        // A pane's proof controls are made when first asked for; made here, they are walked too.
        for (int n = 1; n <= 3; ++n)
            m_window->proof(n)->proofPane();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // Walked after the window is exposed and before any test runs, so the copies show the
        // window as it starts.
        QAccessibleInterface *root = QAccessible::queryAccessibleInterface(m_window);
        QVERIFY(root);
        walk(root, m_nodes, m_all);
    }
    // Deletes the window while m_config still exists, so its directory is there for anything the
    // window does on closing.
    void cleanupTestCase() { delete m_window; }

    void everyControlIsNamed_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("tooltip");
        // The role is passed as an int, to match the column's type; everyControlIsNamed converts
        // the node's role in the same way before comparing.
        const auto row = [](const QString &component, const QString &name, QAccessible::Role role,
                            const QString &tooltip) {
            QTest::newRow(qPrintable(component)) << component << name << int(role) << tooltip;
        };
        // Eleven controls for each pane. The digit completes the object name used for the lookup,
        // and the suffix in pane completes the name a screen reader speaks.
        for (int n = 1; n <= 3; ++n) {
            const QString pane = QStringLiteral(", pane %1").arg(n);
            const QString digit = QString::number(n);
            // An empty tooltip here is a demand and not a gap: the test compares it, so the widget
            // must have none.
            row("fontlist" + digit, "Face" + pane, QAccessible::ComboBox, {});
            row("Size" + digit, "Size" + pane, QAccessible::SpinBox, {});
            row("Size" + digit + "/steps", "Size steps" + pane, QAccessible::Button, {});
            row("btnBold" + digit, "Bold" + pane, QAccessible::CheckBox,
                "Bold" + pane + " (Ctrl+B)");
            row("btnItalic" + digit, "Italic" + pane, QAccessible::CheckBox,
                "Italic" + pane + " (Ctrl+I)");
            row("btnUnderline" + digit, "Underline" + pane, QAccessible::CheckBox,
                "Underline" + pane + " (Ctrl+U)");
            row("btnStrikeout" + digit, "Strikeout" + pane, QAccessible::CheckBox,
                "Strikeout" + pane + " (Ctrl+Shift+X)");
            // The name starts with the caption a sighted user reads on the swatch.
            row("Background" + digit, "Background" + pane, QAccessible::Button,
                "Background" + pane);
            // The key must match the object name letter for letter, and pane 3's swatch is called
            // Foregrounf3. The spoken name keeps the regular spelling.
            row(n == 3 ? "Foregrounf3" : "Foreground" + digit, "Foreground" + pane,
                QAccessible::Button, "Foreground" + pane);
            row("Text" + digit, "Sample text" + pane, QAccessible::EditableText, {});
            row("ShowMissing" + digit, "Show missing characters as the face draws them" + pane,
                QAccessible::CheckBox, "Show missing characters as the face draws them" + pane);
        }
        row("Splitter1", "Splitter, pane 1", QAccessible::Splitter, {});
        // Named for the pane it resizes: the second splitter sets the height of pane 3.
        row("Splitter2", "Splitter, pane 3", QAccessible::Splitter, {});
        row("Panel1", "Pane 1", QAccessible::Pane, {});
        // Object numbers and spoken numbers differ here: Panel3 is announced as pane 2 and Panel2
        // as pane 3.
        row("Panel3", "Pane 2", QAccessible::Pane, {});
        row("Panel2", "Pane 3", QAccessible::Pane, {});
        row("Panel5", "Toolbar, pane 2", QAccessible::Pane, {});
        row("Panel14", "Colours, pane 3", QAccessible::Pane, {});
    }
    void everyControlIsNamed()
    {
        QFETCH(QString, component);
        QFETCH(QString, name);
        QFETCH(int, role);
        QFETCH(QString, tooltip);
        QVERIFY2(m_nodes.contains(component), "not in the accessibility tree");
        const Node &node = m_nodes[component];
        QCOMPARE(node.name, name);
        QCOMPARE(int(node.role), role);
        // Cuts "Size1/steps" down to "Size1", because the spin button has no object name to search
        // for. The tooltip compared for that row is therefore the size field's.
        const QString objectName = component.section(u'/', 0, 0);
        QWidget *widget = m_window->findChild<QWidget *>(objectName);
        QVERIFY(widget);
        // Panes are containers and may go without a description; each other role in the table must
        // have one.
        if (role != QAccessible::Pane)
            QVERIFY(!node.description.isEmpty());
        QCOMPARE(widget->toolTip(), tooltip);
    }

    // No button, field, list or splitter anywhere in the window is left without a name.
    void noControlIsUnnamed()
    {
        const QList<QAccessible::Role> controls{QAccessible::Button,   QAccessible::CheckBox,
                                                QAccessible::ComboBox, QAccessible::EditableText,
                                                QAccessible::SpinBox,  QAccessible::Splitter};
        // The total guards the loop itself: over an empty or half-built tree the name check would
        // pass without testing anything. Adding or removing a control of these roles changes the
        // number.
        int named = 0;
        // Reads the full list and not the hash, where unnamed objects can overwrite each other,
        // and those are the ones looked for here.
        for (const Node &node : std::as_const(m_all)) {
            if (!controls.contains(node.role))
                continue;
            // On failure the role is printed in hexadecimal, the only clue to a control that has
            // no name.
            QVERIFY2(!node.name.isEmpty(), qPrintable(QString::number(node.role, 16)));
            ++named;
        }
        // 35 of the panes and splitters, 5 of each pane's proof: its two keys and its bar's
        // buttons.
        QCOMPARE(named, 50);
    }

    // The placeholders of an empty sample and a chooser without a face are
    // neither their names nor their values.
    void placeholdersAreNotNamesOrValues_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("name");
        QTest::newRow("sample") << "Text2"
                                << "Sample text, pane 2";
        QTest::newRow("face chooser") << "fontlist3"
                                      << "Face, pane 3";
    }
    void placeholdersAreNotNamesOrValues()
    {
        QFETCH(QString, component);
        QFETCH(QString, name);
        QWidget *widget = m_window->findChild<QWidget *>(component);
        QVERIFY(widget);
        // Makes sure there is a placeholder to confuse with a name or value; without one the
        // checks below would prove nothing.
        QVERIFY(!widget->property("placeholderText").toString().isEmpty());
        QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(widget);
        QCOMPARE(interface->text(QAccessible::Name), name);
        QCOMPARE(interface->text(QAccessible::Value), QString());
    }

    void togglesReportTheirState()
    {
        auto *button = m_window->findChild<TSpeedButton *>("btnItalic2");
        QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(button);
        QVERIFY(interface && interface->actionInterface());
        QVERIFY(interface->state().checkable);
        QVERIFY(!interface->state().checked);
        QVERIFY(interface->state().focusable);

        // Toggles the way a screen reader does, through the action interface and without a mouse
        // event.
        interface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(button->down());
        QVERIFY(interface->state().checked);
        QVERIFY(interface->state().pressed);
        // The action is a click: the pane's handler ran.
        QVERIFY(m_window->findChild<QWidget *>("Text2")->font().italic());

        // The second toggle uses the mouse, shows that both routes change the same state, and
        // leaves the button up for the tests that follow.
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!interface->state().checked);
        QVERIFY(!m_window->findChild<QWidget *>("Text2")->font().italic());
    }

    // Numbers a screen reader reads as such: the size, and each splitter's pane height.
    void valuesHaveTheirRange_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        // Pane 2 is 152 high and keeps 30 of it.
        QTest::newRow("size field") << "Size2" << 24 << 1 << 120;
        // The minimum is 0, the collapsed pane. The maximum takes what pane 2 can spare, 152 - 30
        // = 122, which gives 235 here and 271 for pane 3.
        QTest::newRow("splitter of pane 1") << "Splitter1" << 113 << 0 << 113 + 122;
        QTest::newRow("splitter of pane 3") << "Splitter2" << 149 << 0 << 149 + 122;
    }
    void valuesHaveTheirRange()
    {
        QFETCH(QString, component);
        QFETCH(int, value);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        // The lookup may yield null for a wrong component name; the check below catches that
        // before the value interface is asked for.
        QAccessibleInterface *interface =
            QAccessible::queryAccessibleInterface(m_window->findChild<QWidget *>(component));
        QVERIFY(interface);
        QAccessibleValueInterface *number = interface->valueInterface();
        QVERIFY(number);
        QCOMPARE(number->currentValue().toInt(), value);
        QCOMPARE(number->minimumValue().toInt(), minimum);
        QCOMPARE(number->maximumValue().toInt(), maximum);
    }

    // A chooser keeps its label for a name when a face is chosen; the face is its value.
    void chooserNamesItsLabelAndShowsItsFace()
    {
        auto *chooser = m_window->findChild<QComboBox *>("fontlist2");
        // Needs at least one face in the list, since index 0 is chosen next.
        QVERIFY(chooser && chooser->count() > 0);
        chooser->setCurrentIndex(0);
        QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(chooser);
        QCOMPARE(interface->text(QAccessible::Name), QStringLiteral("Face, pane 2"));
        QCOMPARE(interface->text(QAccessible::Value), chooser->itemText(0));
        // Back to no chosen face, the state in which the window started.
        chooser->setCurrentIndex(-1);
    }

    // The open list's filter field is named for its pane and takes the keyboard's focus.
    void filterFieldIsNamed_data()
    {
        QTest::addColumn<int>("pane");
        QTest::newRow("pane 1") << 1;
        QTest::newRow("pane 3") << 3;
    }
    void filterFieldIsNamed()
    {
        QFETCH(int, pane);
        // Looked up by its own class and not as a QComboBox, because facePopup() is needed to
        // reach the filter field and the list.
        auto *chooser =
            m_window->findChild<TFontComboBox *>(QStringLiteral("fontlist%1").arg(pane));
        QVERIFY(chooser);
        chooser->showPopup();
        QLineEdit *field = chooser->facePopup()->filterField();
        QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(field);
        // The field and the list below it are told apart by name: the field says what it filters,
        // the list carries the same name as the chooser.
        QCOMPARE(interface->text(QAccessible::Name),
                 QStringLiteral("Filter faces, pane %1").arg(pane));
        QCOMPARE(interface->role(), QAccessible::EditableText);
        QCOMPARE(chooser->facePopup()->list()->accessibleName(),
                 QStringLiteral("Face, pane %1").arg(pane));
        // The focus may reach the popup only after events have been processed, so it is waited
        // for.
        QTRY_VERIFY(field->hasFocus());
        chooser->hidePopup();
    }

    void windowIsANamedFrame()
    {
        QAccessibleInterface *root = QAccessible::queryAccessibleInterface(m_window);
        QCOMPARE(root->role(), QAccessible::Window);
        QCOMPARE(root->text(QAccessible::Name), QStringLiteral("Quillmere"));
    }

    void swatchesReportTheirColour()
    {
        auto *background = m_window->findChild<TPanel *>("Background1");
        auto *foreground = m_window->findChild<TPanel *>("Foregrounf3");
        // Red comes first in the reported text. White and black read the same in either byte
        // order, so the colour set below is what tests the order.
        QCOMPARE(QAccessible::queryAccessibleInterface(background)->text(QAccessible::Value),
                 QStringLiteral("#FFFFFF"));
        QCOMPARE(QAccessible::queryAccessibleInterface(foreground)->text(QAccessible::Value),
                 QStringLiteral("#000000"));

        background->setColor(0x00336699); // blue 0x33, green 0x66, red 0x99
        QCOMPARE(QAccessible::queryAccessibleInterface(background)->text(QAccessible::Value),
                 QStringLiteral("#996633"));
        // The description is built from the present colour, so it has to be queried again; the
        // copy in m_nodes would still hold the old text.
        QVERIFY(QAccessible::queryAccessibleInterface(background)
                    ->text(QAccessible::Description)
                    .endsWith(QStringLiteral("; now #996633")));
        // A system colour has no fixed value to expect. It is resolved through the swatch's
        // palette, and name() gives lower-case digits, hence toUpper().
        background->setColor(clBtnFace);
        QCOMPARE(QAccessible::queryAccessibleInterface(background)->text(QAccessible::Value),
                 background->palette().color(QPalette::Button).name().toUpper());
    }

private:
    // A member, so the directory lasts for the whole run and is removed with the test object.
    QTemporaryDir m_config;
    TfrmMain *m_window = nullptr;
    // The hash answers lookups by key; the list beside it keeps each interface the walk met,
    // including those without an object.
    QHash<QString, Node> m_nodes;
    QList<Node> m_all;
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
