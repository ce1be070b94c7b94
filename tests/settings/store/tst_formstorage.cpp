/*
 * Tests how TFormStorage keeps the properties of a form's components in an INI file. A typical
 * test writes an INI file into a temporary folder that XDG_CONFIG_HOME points to, builds a
 * FakeForm, calls bind(), shows the window and waits until it is exposed, by which time the
 * restore has to be done. It then changes or checks the fake components and lets save(), close()
 * or the form's destruction write the file, which is read back through IniFile or as raw bytes.
 * The tests share one temporary folder, so init() clears it and resets the environment variable
 * before each run. Failures are produced with real permissions, folders, links and a full tmpfs,
 * and are judged by the exact warnings logged and the messages given to reportError.
 */
#include "../../TestInChild.h"
#include "IniFile.h"
#include "SettingKeys.h"
#include "TFont.h"
#include "TFormStorage.h"

#include <QCloseEvent>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace {

// While it lives, the process obeys file permissions even as root: the capabilities that
// override them are taken out of its effective set (and put back afterwards).
class FilePermissionsObeyed {
public:
    // Reads the thread's capability sets and writes them back with two bits cleared in the
    // effective set. The permitted set is left as it is, which is what lets the destructor raise
    // the same bits again without further privilege.
    FilePermissionsObeyed()
    {
        m_saved = ::syscall(SYS_capget, &m_header, m_data) == 0;
        // Without a good copy of the sets nothing is lowered, and m_saved also tells the
        // destructor that there is nothing to put back.
        if (!m_saved)
            return;
        // The change is made on a copy, so m_data keeps the original sets for the destructor.
        __user_cap_data_struct lowered[2] = {m_data[0], m_data[1]};
        // The sets are bit masks split over two 32-bit words. Both capabilities have numbers below
        // 32, so the first word holds them and the second goes back unchanged.
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        ::syscall(SYS_capset, &m_header, lowered);
    }
    ~FilePermissionsObeyed()
    {
        if (m_saved)
            ::syscall(SYS_capset, &m_header, m_data);
    }

private:
    // Pid 0 means the calling thread. Version 3 of the interface is the one that passes two data
    // structs, hence the array of two below.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_data[2] = {};
    bool m_saved = false;
};

// A full 4 KB tmpfs on folder while it lives, where the process may mount one.
class FullDisk {
public:
    // Mounts over an existing folder, then fills the mount so that later writes there run out of
    // space. A refused mount is not an error here: isMounted() tells the test, which can then
    // skip.
    explicit FullDisk(const QString &folder) : m_folder(QFile::encodeName(folder))
    {
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, "size=4k") == 0;
        QFile filler(folder + "/filler");
        // 8192 bytes are offered to a 4096-byte disk, so the filler is meant to be cut short. It
        // is written only when the mount worked; otherwise it would land in the ordinary folder.
        if (m_mounted && filler.open(QIODevice::WriteOnly))
            filler.write(QByteArray(8192, 'x'));
    }
    ~FullDisk()
    {
        // MNT_DETACH takes the mount out of the folder tree at once, even if something still holds
        // a file open on it, so the temporary folder underneath can be cleaned up.
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    bool isMounted() const { return m_mounted; }

private:
    // Kept in the file system's encoding, because mount() and umount2() take bytes and the
    // destructor needs the same path again.
    QByteArray m_folder;
    bool m_mounted = false;
};

} // namespace

// Components with the kinds of property the store handles.
class FakeChooser : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString FontName READ fontName WRITE setFontName NOTIFY changed)
public:
    using QObject::QObject;
    QString fontName() const { return m_name; }
    // Counts and signals each call, also when the name is the one it already has. That lets a test
    // tell "set to the same value" from "not set at all", which the value alone cannot show.
    void setFontName(const QString &name)
    {
        ++writes;
        m_name = name;
        emit changed();
    }
    // Tests that prepare a name themselves set this back to 0 before bind(), so that what is
    // counted afterwards comes from the store.
    int writes = 0;
signals:
    void changed();

private:
    QString m_name;
};

class FakeField : public QObject {
    Q_OBJECT
    Q_PROPERTY(double Value READ value WRITE setValue)
public:
    using QObject::QObject;
    double value() const { return m_value; }
    void setValue(double value) { m_value = value; }

private:
    // 24 doubles as the mark of "not restored": tests store a different number, such as 36 or 99,
    // and read 24 back when the restore must leave the field alone.
    double m_value = 24;
};

class FakeMemo : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList Lines READ lines WRITE setLines)
    Q_PROPERTY(TColor Color READ color WRITE setColor)
    Q_PROPERTY(TFont *Font READ fontObject CONSTANT)
public:
    // The size of 24 fixes the figures expected later: it is saved as a height of -32, which is 24
    // * 96 / 72 with the sign turned.
    explicit FakeMemo(QObject *parent) : QObject(parent), m_font(this) { m_font.setSize(24); }
    QStringList lines() const { return m_lines; }
    void setLines(const QStringList &lines) { m_lines = lines; }
    TColor color() const { return m_color; }
    void setColor(TColor color) { m_color = color; }
    TFont *fontObject() { return &m_font; }

private:
    QStringList m_lines;
    TColor m_color = clWindow;
    TFont m_font;
};

// Kinds of property the store cannot write, directly and inside an object.
class FakeLook : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Size MEMBER size)
    Q_PROPERTY(bool Bold MEMBER bold)
public:
    using QObject::QObject;
    int size = 8;
    bool bold = false;
};

// Gives three ways to fail the binding: Down and Tint are of types the store rejects, and Look is
// an object in which Bold is rejected although its neighbour Size is a plain int.
class FakeSwitch : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Down MEMBER down)
    Q_PROPERTY(QColor Tint MEMBER tint)
    Q_PROPERTY(FakeLook *Look READ look CONSTANT)
public:
    // The look is a member and also a QObject child of the switch. Members are destroyed before
    // the QObject base, and the look then takes itself off the child list, so it is not deleted a
    // second time.
    explicit FakeSwitch(QObject *parent) : QObject(parent), m_look(this) {}
    FakeLook *look() { return &m_look; }
    bool down = false;
    QColor tint;

private:
    FakeLook m_look;
};

// The window under test, with one component of each storable kind. Its class name is the section
// name in the INI file, and the object names set in the constructor form the key names, so
// renaming any of them breaks the expected texts in the tests.
class FakeForm : public QWidget {
    Q_OBJECT
public:
    // The components already exist here, since the member initialisers below run before this body.
    // Entries are only listed; they are resolved when a test calls bind(), which leaves room to
    // change StoredProps or ReadOnly first.
    FakeForm()
    {
        chooser->setObjectName("fontlist1");
        field->setObjectName("Size1");
        memo->setObjectName("Text1");
        storage->StoredProps = {"fontlist1.FontName", "Size1.Value", "Text1.Lines", "Text1.Color",
                                "Text1.Font"};
        storage->reportError = [this](const QString &message) { errors << message; };
        resize(300, 200);
    }
    // Called from this body because the components, the error list and the overridden members are
    // still whole here. Once QWidget's own destructor runs, the FakeForm part is gone and the
    // children are being deleted, too late to read properties for a last save.
    ~FakeForm() override { storage->formDestroying(); }

    // The window's own answer to the close question.
    bool refusesClose = false;

    FakeChooser *chooser = new FakeChooser(this);
    FakeField *field = new FakeField(this);
    FakeMemo *memo = new FakeMemo(this);
    TFormStorage *storage = new TFormStorage(this);
    // Filled by the handler set in the constructor and gone with the form. A test that counts
    // reports made during destruction therefore installs its own handler on a list that outlives
    // the form.
    QStringList errors;

protected:
    // An event that is not accepted makes close() return false and leaves the window open.
    void closeEvent(QCloseEvent *event) override { event->setAccepted(!refusesClose); }
};

class TestFormStorage : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function, and before each data row of one. It removes
    // what an earlier row may have left, whatever form it took, so rows do not depend on their
    // order.
    void init()
    {
        QVERIFY(m_dir.isValid());
        // Set anew each time because some tests point the variable at a blocked, unwritable or
        // oddly named folder and do not put it back.
        qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
        QFile::remove(settingsPath());
        // The settings path can be a folder as well as a file: one row of
        // unreadableFileIsLoggedAndLeftAlone makes a folder there, which QFile::remove does not
        // delete.
        QDir(settingsPath()).removeRecursively();
        QFile::remove(settingsPath() + ".bak");
        const QString config = m_dir.filePath("config");
        // Permissions come first: a test that returned early may have left the folder without
        // write permission, and then its contents could not be deleted. As with the settings path,
        // both a file and a folder of this name are cleared.
        QFile::setPermissions(config, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::remove(config);
        QDir(config).removeRecursively();
    }

    void bindingResolvesEntriesByNameIgnoringCase()
    {
        FakeForm form;
        form.storage->StoredProps = {"text1.lines", " Size1 . Value ", "no dot here", ".Value",
                                     "Size1.",      "missing.Value",   "TEXT1.Color"};
        form.storage->bind();
        // Seven entries give three bindings: the lines, the value with blanks around its parts,
        // and the colour in capitals. An entry with no dot, an empty half or an unknown component
        // is skipped without ending the program, unlike a wrong property on a component that
        // exists.
        QCOMPARE(form.storage->boundEntryCount(), 3);
        form.memo->setLines({"x"});
        form.memo->setColor(clWhite);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.storage->save());
        // White is 0xFFFFFF, so the colour is expected as the decimal number 16777215.
        const IniFile file(settingsPath());
        // Keys come from the declared names, whatever the case of the entries.
        QCOMPARE(file.readString("FakeForm", "Text1_Color", "?"), QStringLiteral("16777215"));
        QCOMPARE(file.readString("FakeForm", "Size1_Value", "?"), QStringLiteral("24"));
        QCOMPARE(file.readString("FakeForm.Text1_Lines", "Item0", "?"), QStringLiteral("x"));
    }

    // What the store would neither save nor restore ends the program when it binds, with the
    // entry, the component and the property named.
    void unstorableEntryIsFatal_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("message");
        QTest::newRow("misspelt property")
            << "Text1.Colour"
            << R"(The stored setting "Text1.Colour" cannot be bound: Text1 has no property Colour)";
        QTest::newRow("bool") << "Switch1.Down"
                              << "Switch1.Down is of type bool, which the settings store cannot";
        QTest::newRow("colour") << "switch1.tint"
                                << "Switch1.Tint is of type QColor, which the settings store";
        QTest::newRow("inside an object") << "Switch1.Look"
                                          << "Switch1.Look.Bold is of type bool";
    }
    // Runs twice: the parent starts this same function and data row in a child process, and the
    // child does the binding that must end it. The parent then checks how the child ended and what
    // it printed.
    void unstorableEntryIsFatal()
    {
        QFETCH(QString, entry);
        QFETCH(QString, message);
        if (TestInChild::isChild()) {
            FakeForm form;
            (new FakeSwitch(&form))->setObjectName("Switch1");
            form.storage->StoredProps << entry;
            // Must not return. If it does, the child ends normally and the parent's CrashExit
            // check fails.
            form.storage->bind();
            return;
        }
        // The data tag is part of the name passed on, so the child runs just the row the parent is
        // in.
        const TestInChild::Outcome child =
            TestInChild::run(QStringLiteral("unstorableEntryIsFatal:") + QTest::currentDataTag());
        QVERIFY(child.finished);
        QCOMPARE(child.status, QProcess::CrashExit);
        QVERIFY2(child.output.contains(message.toUtf8()), child.output);
    }

    // Checks the layout of the file as well as its values: FormVersion first, the store's own keys
    // up to Visible, then the properties in the order of StoredProps, with a font spread over
    // seven keys in alphabetical order.
    void saveWritesEveryKindInOrder()
    {
        FakeForm form;
        form.storage->bind();
        form.chooser->setFontName("DejaVu Sans");
        form.field->setValue(36);
        form.memo->setLines({"Hello", "  World  "});
        form.memo->fontObject()->setStyle(TFont::fsBold | TFont::fsItalic);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.storage->save());

        const IniFile file(settingsPath());
        QStringList keys = file.keyNames("FakeForm");
        QCOMPARE(keys.first(), QStringLiteral("FormVersion"));
        // If Visible were missing, indexOf would give -1 and this would look at key 0, which is
        // FormVersion, so the comparison still fails.
        QCOMPARE(keys.at(keys.indexOf("Visible") + 1), QStringLiteral("fontlist1_FontName"));
        // Text1.Lines stands between Size1.Value and Text1.Color in StoredProps but has no key
        // here, because a list goes into a section of its own, [FakeForm.Text1_Lines], with a
        // Count and numbered items.
        const QStringList tail = keys.mid(keys.indexOf("fontlist1_FontName"));
        QCOMPARE(tail, QStringList({"fontlist1_FontName", "Size1_Value", "Text1_Color",
                                    "Text1_FontCharset", "Text1_FontColor", "Text1_FontHeight",
                                    "Text1_FontName", "Text1_FontPitch", "Text1_FontSize",
                                    "Text1_FontStyle"}));
        // An explicit save() writes 0 although the window is on screen; 1 is expected only from a
        // save made by the destruction, see visibleTellsTheSaveOnDestroy.
        QCOMPARE(file.readString("FakeForm", "Visible", "?"), QStringLiteral("0"));
        QCOMPARE(file.readString("FakeForm", "Text1_FontStyle", "?"),
                 QStringLiteral("[fsBold,fsItalic]"));
        QCOMPARE(file.readString("FakeForm", "Text1_FontPitch", "?"), QStringLiteral("fpDefault"));
        QCOMPARE(file.readString("FakeForm", "Text1_FontHeight", "?"), QStringLiteral("-32"));
        // The colour is written as a signed 32-bit number: -2147483640 has the bits 0x80000008.
        QCOMPARE(file.readString("FakeForm", "Text1_FontColor", "?"),
                 QStringLiteral("-2147483640"));
        QCOMPARE(file.readString("FakeForm.Text1_Lines", "Count", "?"), QStringLiteral("2"));
        QCOMPARE(file.readString("FakeForm.Text1_Lines", "Item1", "?"),
                 QStringLiteral("  World  "));
    }

    // Each row stores one text and names the property to look at. Bad text is not treated alike: a
    // real or a pitch keeps the value it had, a colour becomes 0, and a set drops the members it
    // does not know, which may leave it empty.
    void restoreReadsEachKind_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("real 36.0") << "Size1_Value"
                                   << "36.0"
                                   << "Size1.Value" << QVariant(36.0);
        QTest::newRow("real letters keep the value") << "Size1_Value"
                                                     << "letters"
                                                     << "Size1.Value" << QVariant(24.0);
        QTest::newRow("colour letters give 0") << "Text1_Color"
                                               << "abc"
                                               << "Text1.Color" << QVariant(0);
        QTest::newRow("empty colour gives 0") << "Text1_Color"
                                              << ""
                                              << "Text1.Color" << QVariant(0);
        QTest::newRow("hex height") << "Text1_FontHeight"
                                    << "0x20"
                                    << "Font.Height" << QVariant(32);
        QTest::newRow("style edited by hand") << "Text1_FontStyle"
                                              << "[ fsitalic , nonsense ]"
                                              << "Font.Style" << QVariant(int(TFont::fsItalic));
        QTest::newRow("style of no member is empty") << "Text1_FontStyle"
                                                     << "bold"
                                                     << "Font.Style" << QVariant(0);
        QTest::newRow("pitch ignoring case") << "Text1_FontPitch"
                                             << "FPFIXED"
                                             << "Font.Pitch" << QVariant(int(TFont::fpFixed));
        QTest::newRow("unknown pitch keeps the value")
            << "Text1_FontPitch"
            << "fpWide"
            << "Font.Pitch" << QVariant(int(TFont::fpDefault));
        // 511 is 0x1FF, and its low eight bits are 0xFF, or 255.
        QTest::newRow("charset low eight bits") << "Text1_FontCharset"
                                                << "511"
                                                << "Font.Charset" << QVariant(255);
        QTest::newRow("face name kept whole")
            << "Text1_FontName"
            << "Noto Sans Inscriptional Parthian"
            << "Font.Name" << QVariant(QStringLiteral("Noto Sans Inscriptional Parthian"));
    }
    // The row's text is restored through the whole path of bind and show, and the result is
    // compared as text so that one check serves doubles, ints, enums and names.
    void restoreReadsEachKind()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, property);
        QFETCH(QVariant, expected);
        writeFile({{key, stored}});
        FakeForm form;
        form.storage->bind();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVariant actual;
        if (property == "Size1.Value")
            actual = form.field->value();
        else if (property == "Text1.Color")
            actual = form.memo->color();
        else {
            // The remaining rows name a font property as "Font.Height", and cutting five
            // characters leaves "Height" for the lookup by name.
            const QByteArray name = property.mid(5).toLatin1();
            actual = form.memo->fontObject()->property(name.constData());
            // Enums and the style flags are turned into plain numbers first, since the expected
            // side holds ints and a variant of an enum type may give its key name as text.
            if (actual.metaType().flags() & QMetaType::IsEnumeration || name == "Style")
                actual = actual.toInt();
        }
        QCOMPARE(actual.toString(), expected.toString());
    }

    void sizeKeyWinsOverHeight()
    {
        writeFile({{"Text1_FontHeight", "-99"}, {"Text1_FontSize", "18"}});
        FakeForm form;
        form.storage->bind();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Both keys are present and disagree. Size 18 gives 18 * 96 / 72 = 24, so -24 shows that
        // the size was applied and the -99 was not what remained.
        QCOMPARE(form.memo->fontObject()->height(), -24);
    }

    // The signals around the restore enclose every stored setting, also when one of them
    // cannot be restored, and come once.
    void settingsRestoreIsEnclosed_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<double>("restoredSize");
        QTest::newRow("all readable") << "36" << 36.0;
        QTest::newRow("one unreadable") << "letters" << 24.0;
    }
    void settingsRestoreIsEnclosed()
    {
        QFETCH(QString, size);
        QFETCH(double, restoredSize);
        writeFile({{"fontlist1_FontName", "Stored Face"}, {"Size1_Value", size}});
        // An expected 24 marks the row whose text cannot be read, which also logs a warning. The
        // message is announced only there, because an announced message that does not come fails
        // the test.
        if (restoredSize == 24.0)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Could not restore"));
        FakeForm form;
        QStringList seen;
        // Connected before bind() and show(), so that neither signal can be missed. Each handler
        // notes the values at that moment, which shows on which side of the restore it ran.
        connect(form.storage, &TFormStorage::restoringSettings, this, [&] {
            seen << QStringLiteral("before %1 %2")
                        .arg(form.chooser->fontName())
                        .arg(form.field->value());
        });
        connect(form.storage, &TFormStorage::settingsRestored, this, [&] {
            seen << QStringLiteral("after %1 %2")
                        .arg(form.chooser->fontName())
                        .arg(form.field->value());
        });
        form.storage->bind();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The two blanks in "before  24" surround an empty font name. Comparing the whole list
        // also proves that each signal came exactly once and in this order.
        QCOMPARE(seen, QStringList({QStringLiteral("before  24"),
                                    QStringLiteral("after Stored Face %1").arg(restoredSize)}));
    }

    void listRules()
    {
        writeFile({}, {"[FakeForm.Text1_Lines]", "Count=3", "Item0=one", "Item2=\"  three \""});
        FakeForm form;
        form.memo->setLines({"old"});
        form.storage->bind();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The count decides the length: Item1 is missing and becomes an empty line rather than
        // moving Item2 up. Quotes are taken off but the blanks inside them stay, and the old line
        // is replaced, not added to.
        QCOMPARE(form.memo->lines(), QStringList({"one", "", "  three "}));
    }

    // A missing key leaves its property alone: not written, so it reports no
    // change and keeps even blanks the value has.
    void missingKeysKeepValuesAndSameNameIsNotRewritten_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<double>("size");
        QTest::newRow("no file") << QStringList() << 24.0;
        QTest::newRow("no keys") << QStringList({"FormVersion=0"}) << 24.0;
        QTest::newRow("another component's key") << QStringList({"Size1_Value=36"}) << 36.0;
    }
    void missingKeysKeepValuesAndSameNameIsNotRewritten()
    {
        QFETCH(QStringList, lines);
        QFETCH(double, size);
        // An empty list means that no file is written at all, which differs from the "no keys"
        // row, where the file exists with nothing to restore.
        if (!lines.isEmpty())
            writeFile({}, lines);
        FakeForm form;
        form.chooser->setFontName(" Kept ");
        form.chooser->writes = 0;
        form.memo->fontObject()->setStyle(TFont::fsBold);
        // Created after the style is set, so the spy sees nothing of the test's own change.
        QSignalSpy fontChanges(form.memo->fontObject(), &TFont::changed);
        form.storage->bind();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.chooser->writes, 0);
        QCOMPARE(form.chooser->fontName(), QStringLiteral(" Kept "));
        QCOMPARE(form.field->value(), size);
        QCOMPARE(form.memo->fontObject()->style(), TFont::TFontStyles(TFont::fsBold));
        QCOMPARE(fontChanges.count(), 0);
    }

    // A stored key is set as read, even to the value the property has: the
    // component decides whether that is a change.
    void storedKeyIsSetAsRead_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("name");
        QTest::newRow("same name") << "Kept"
                                   << "Kept";
        QTest::newRow("blanks around") << " Kept "
                                       << "Kept";
        QTest::newRow("empty") << ""
                               << "";
    }
    void storedKeyIsSetAsRead()
    {
        QFETCH(QString, stored);
        QFETCH(QString, name);
        // Passed as a raw line so that blanks reach the file as given. Unquoted blanks around a
        // value are lost in reading, so " Kept " comes back as "Kept", while an empty value is
        // still a stored one and clears the name.
        writeFile({}, {"fontlist1_FontName=" + stored});
        FakeForm form;
        form.chooser->setFontName("Kept");
        form.chooser->writes = 0;
        form.storage->bind();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.chooser->writes, 1);
        QCOMPARE(form.chooser->fontName(), name);
    }

    // The form's version is 0, so a file with -1 is older and its 99 is not used. The restore
    // still counts as done, and the next save writes the current version.
    void olderVersionRestoresNothing()
    {
        writeFile({{"FormVersion", "-1"}, {"Size1_Value", "99"}});
        FakeForm form;
        form.storage->bind();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.field->value(), 24.0);
        QVERIFY(form.storage->isRestored());
        QVERIFY(form.storage->save());
        QCOMPARE(IniFile(settingsPath()).readString("FakeForm", "FormVersion", "?"),
                 QStringLiteral("0"));
    }

    void neverShownWritesNothing()
    {
        {
            FakeForm form;
            form.storage->bind();
            // The event is sent by hand so that the close question reaches a window that was never
            // shown. The inner block then destroys the form as well, so neither path may create a
            // file.
            QCloseEvent close;
            QCoreApplication::sendEvent(&form, &close);
        }
        QVERIFY(!QFile::exists(settingsPath()));
    }

    void closeSavesOnceAndDestroyDoesNotSaveAgain()
    {
        {
            FakeForm form;
            form.storage->bind();
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            form.close();
            QVERIFY(form.storage->isSaved());
            // Deleting the file after the close makes a second save visible: if the destruction
            // wrote again, the file would be back for the check below.
            QFile::remove(settingsPath());
        }
        QVERIFY(!QFile::exists(settingsPath()));
    }

    // The store has to respect the window's answer: a refused close must neither write nor mark
    // the settings as saved. The second half checks that the refusal does not stop a later,
    // accepted close from saving.
    void refusedCloseSavesNothing()
    {
        FakeForm form;
        form.refusesClose = true;
        form.storage->bind();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());
        QVERIFY(!form.storage->isSaved());
        QVERIFY(!QFile::exists(settingsPath()));
        form.refusesClose = false;
        QVERIFY(form.close());
        QVERIFY(form.storage->isSaved());
    }

    // "Visible" tells the save made while the window is destroyed from the one on its close.
    void visibleTellsTheSaveOnDestroy_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("visible");
        QTest::newRow("closed") << true << "0";
        QTest::newRow("destroyed without a close") << false << "1";
    }
    void visibleTellsTheSaveOnDestroy()
    {
        QFETCH(bool, closed);
        QFETCH(QString, visible);
        {
            FakeForm form;
            form.storage->bind();
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            if (closed)
                form.close();
        }
        // Read after the inner block, when the form is gone. A close saves first and leaves 0;
        // without one, the destruction does the save and leaves 1.
        QCOMPARE(IniFile(settingsPath()).readString("FakeForm", "Visible", "?"), visible);
    }

    // Read-only: the settings come back, but neither the close nor the destruction writes,
    // and nothing is reported.
    void readOnlyRestoresAndNeverWrites()
    {
        writeFile({{"Size1_Value", "36"}});
        QFile file(settingsPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        {
            FakeForm form;
            form.storage->ReadOnly = true;
            form.storage->bind();
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            QCOMPARE(form.field->value(), 36.0);
            // Moves the value away from the stored 36, so that a write would change the bytes
            // compared at the end. isSaved() is expected to be true after the close even though
            // nothing was written.
            form.field->setValue(12);
            form.close();
            QVERIFY(form.storage->isSaved());
            QVERIFY(form.errors.isEmpty());
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    // The save writes over what the restore read, unless the file changed on disk meanwhile:
    // then it writes over what is there now.
    void saveKeepsWhatChangedOnDiskSinceTheRestore_data()
    {
        QTest::addColumn<bool>("rewritten");
        QTest::newRow("unchanged") << false;
        QTest::newRow("rewritten by hand, same size") << true;
    }
    // Kept is a key that no property owns, so its text after the save tells which contents the
    // save started from. Size1_Value ends as 36 in both rows, because the form's own value wins
    // over the 12 put on disk.
    void saveKeepsWhatChangedOnDiskSinceTheRestore()
    {
        QFETCH(bool, rewritten);
        writeFile({{"Size1_Value", "36"}}, {"Kept=old"});
        struct timespec times[2];
        ::clock_gettime(CLOCK_REALTIME, &times[0]);
        // The file is dated an hour back so that a rewrite surely gets another modification time.
        // Both versions are the same length, 36 against 12 and old against new, so the size cannot
        // give the change away.
        times[0].tv_sec -= 3600;
        times[1] = times[0];
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(settingsPath()).constData(), times, 0), 0);
        FakeForm form;
        form.storage->bind();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.field->value(), 36.0);
        if (rewritten)
            writeFile({{"Size1_Value", "12"}}, {"Kept=new"});
        QVERIFY(form.storage->save());
        const IniFile file(settingsPath());
        QCOMPARE(file.readString("FakeForm", "Kept", "?"), rewritten ? "new" : "old");
        QCOMPARE(file.readString("FakeForm", "Size1_Value", "?"), QStringLiteral("36"));
    }

    void failedSaveIsReportedAndTriedAgainOnDestroy()
    {
        // A regular file where the settings folder should be: no user, root
        // included, can write the settings file below it.
        const QString blocker = m_dir.filePath("blocked");
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        qputenv("XDG_CONFIG_HOME", blocker.toLocal8Bit());
        // Declared outside the inner block because the second report comes while the form is being
        // destroyed.
        QStringList errors;
        {
            FakeForm form;
            form.storage->reportError = [&errors](const QString &m) { errors << m; };
            form.storage->bind();
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            form.close();
            QCOMPARE(errors.size(), 1);
            // A failed save leaves the settings unsaved, and that is why the destruction tries
            // once more and brings the reports to two. The user's message has the bare file name,
            // without the folder.
            QVERIFY(!form.storage->isSaved());
        }
        QCOMPARE(errors.size(), 2);
        QCOMPARE(errors.at(0), QStringLiteral("Unable to write to tst_formstorage.INI"));
    }

    // The messages are pieces of regular expressions, hence the escaped brackets and dots. An
    // empty message marks a row that must log nothing, such as a set with an unknown member, which
    // is dropped silently.
    void restoreFailureIsLogged_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("extra");
        QTest::newRow("real from letters")
            << "Size1_Value"
            << "letters"
            << R"(setting Size1_Value from "letters" \(not a valid double\))" << QStringList();
        QTest::newRow("colour from letters")
            << "Text1_Color"
            << "abc"
            << R"(setting Text1_Color from "abc" \(not a valid int\))" << QStringList();
        QTest::newRow("unknown pitch")
            << "Text1_FontPitch"
            << "fpWide"
            << R"(setting Text1_FontPitch from "fpWide" \(not a valid)" << QStringList();
        // 5000 letters are stored, and the log is expected to quote the first 60 followed by three
        // dots.
        QTest::newRow("long text shortened")
            << "Size1_Value" << QString(5000, u'z')
            << QStringLiteral(R"(setting Size1_Value from "%1\.\.\." )").arg(QString(60, u'z'))
            << QStringList();
        QTest::newRow("list count from letters")
            << "Size1_Value"
            << "24"
            << R"(setting \[FakeForm\.Text1_Lines\] Count from "many" \(not a valid int\))"
            << QStringList{"[FakeForm.Text1_Lines]", "Count=many", "Item0=x"};
        QTest::newRow("readable value") << "Size1_Value"
                                        << "36"
                                        << "" << QStringList();
        QTest::newRow("set edited by hand") << "Text1_FontStyle"
                                            << "[ fsitalic , nonsense ]"
                                            << "" << QStringList();
        QTest::newRow("readable list")
            << "Size1_Value"
            << "24"
            << "" << QStringList{"[FakeForm.Text1_Lines]", "Count=1", "Item0=x"};
    }
    void restoreFailureIsLogged()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        QFETCH(QStringList, extra);
        writeFile({{key, stored}}, extra);
        if (!message.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Could not restore " + message));
        // Announced messages are matched first and do not count here, so just an unexpected or
        // repeated warning fails the row.
        QTest::failOnWarning(QRegularExpression(".*"));
        FakeForm form;
        form.storage->bind();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }

    // An existing file that cannot be read is named with the system's reason, kept as it was,
    // and not saved over.
    void unreadableFileIsLoggedAndLeftAlone_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a folder") << true << "Is a directory";
        QTest::newRow("no read permission") << false << "Permission denied";
    }
    void unreadableFileIsLoggedAndLeftAlone()
    {
        QFETCH(bool, folder);
        QFETCH(QString, reason);
        if (folder) {
            QVERIFY(QDir().mkpath(settingsPath()));
        } else {
            writeFile({{"Size1_Value", "36"}});
            // Write permission is left in place, so it is the reading that is refused; the save
            // must fail because the old contents are unknown, not because the file cannot be
            // written.
            QVERIFY(QFile::setPermissions(settingsPath(), QFile::WriteOwner));
        }
        // Taken after the file is prepared and before the form exists. The form is declared later
        // and so destroyed earlier, which keeps its whole life under the lowered rights.
        const FilePermissionsObeyed obeyed;
        const QString read = QRegularExpression::escape(
            QStringLiteral("Could not read the settings file %1 (%2); it is left as it is")
                .arg(settingsPath(), reason));
        // Each call accounts for one message, and the same text is expected twice, so it is
        // announced twice.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression('^' + read + '$'));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression('^' + read + '$'));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Could not save the settings to .*: " + reason));
        FakeForm form;
        form.storage->bind();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.field->value(), 24.0);
        QVERIFY(!form.storage->save());
        QCOMPARE(form.errors, QStringList{"Unable to write to tst_formstorage.INI"});
        // After a failed save the destruction would try again. Switching the store off first keeps
        // it from writing once the permissions are given back below.
        form.storage->Active = false;
        QFile::setPermissions(settingsPath(), QFile::ReadOwner | QFile::WriteOwner);
        if (!folder)
            QCOMPARE(IniFile(settingsPath()).readString("FakeForm", "Size1_Value", "?"), "36");
    }

    // The error box keeps its words; the log says why the system refused.
    void saveFailureIsLoggedWithTheReason_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder is a regular file") << "Not a directory";
        QTest::newRow("folder not writable") << "Permission denied";

        QTest::newRow("disk full") << "No space left on device";
    }
    // Each row prepares the folder for one system error: a regular file in its place, a folder
    // without write permission, or a full tmpfs over it. The 500 lines of 80 characters make 40000
    // characters, about ten times what that disk holds.
    void saveFailureIsLoggedWithTheReason()
    {
        QFETCH(QString, reason);
        const QString folder = m_dir.filePath("config");
        // Declared before the lowered capabilities and the form, so it is destroyed last and the
        // disk stays full for as long as the form could write to it.
        std::unique_ptr<FullDisk> disk;
        if (reason == "Not a directory") {
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QDir().mkpath(folder));
        }
        if (reason == "Permission denied")
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));

        if (reason == "No space left on device") {
            disk = std::make_unique<FullDisk>(folder);
            if (!disk->isMounted())
                QSKIP("mounting a tmpfs needs CAP_SYS_ADMIN");
        }
        qputenv("XDG_CONFIG_HOME", folder.toLocal8Bit());
        const FilePermissionsObeyed obeyed;
        const QString path = QRegularExpression::escape(folder + "/tst_formstorage.INI");
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Could not save the settings to " + path + ": " +
                                                QRegularExpression::escape(reason) + '$'));
        QTest::failOnWarning(QRegularExpression(".*"));
        {
            FakeForm form;
            form.storage->bind();
            // More than a save file keeps in its buffer, so that a full disk fails the write.
            form.memo->setLines(QStringList(500, QString(80, u'x')));
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            QVERIFY(!form.storage->save());
            QCOMPARE(form.errors, QStringList{"Unable to write to tst_formstorage.INI"});
            // Needed here because another attempt by the destruction would log a second warning,
            // which failOnWarning turns into a failure.
            form.storage->Active = false;
        }
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A file whose version made the restore ignore it is kept, byte for byte and with its mode,
    // as <name>.bak before the save writes over it, replacing an older copy; the save itself is
    // as before. Once saved, the file is no longer ignored and is not copied again.
    void ignoredFileIsKept_data()
    {
        QTest::addColumn<bool>("olderCopy");
        QTest::newRow("first copy") << false;
        QTest::newRow("older copy replaced") << true;
    }
    void ignoredFileIsKept()
    {
        QFETCH(bool, olderCopy);
        writeFile({{"FormVersion", "-1"}, {"Size1_Value", "99"}},
                  {";  by hand", "[FakeForm.Text1_Lines]", "Count=1", "Item0=keep me"});
        // Owner-only access is set on purpose, so that a copy made with other default permissions
        // would differ from the original in the check below.
        QVERIFY(QFile::setPermissions(settingsPath(), QFile::ReadOwner | QFile::WriteOwner));
        const QByteArray old = readBytes(settingsPath());
        const QString copy = settingsPath() + ".bak";
        // The older copy is an empty file, so finding the old bytes there afterwards proves that
        // it was replaced.
        if (olderCopy)
            QVERIFY(QFile(copy).open(QIODevice::WriteOnly));
        const QString kept = QRegularExpression::escape(
            QStringLiteral("Kept the settings file %1 as %2 before saving over it: its FormVersion "
                           "-1 is below 0, so it was not restored")
                .arg(settingsPath(), copy));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression('^' + kept + '$'));
        QTest::failOnWarning(QRegularExpression(".*"));
        FakeForm form;
        form.storage->bind();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.field->value(), 24.0);
        QVERIFY(form.storage->save());
        QCOMPARE(readBytes(copy), old);
        QCOMPARE(QFileInfo(copy).permissions(), QFileInfo(settingsPath()).permissions());
        const IniFile file(settingsPath());
        QCOMPARE(file.readString("FakeForm", "FormVersion", "?"), QStringLiteral("0"));
        QCOMPARE(file.readString("FakeForm", "Size1_Value", "?"), QStringLiteral("24"));
        // Contents that the restore ignored are not carried over: the old list section is gone,
        // and the memo has no lines of its own to write. Compare
        // saveKeepsWhatChangedOnDiskSinceTheRestore, where keys of an accepted file survive.
        QVERIFY(!file.hasSection("FakeForm.Text1_Lines"));

        form.field->setValue(36);
        QVERIFY(form.storage->save());
        // The file now has version 0. Copying it again would replace the bytes from before the
        // first save and log the notice a second time, which fails the test too.
        QCOMPARE(readBytes(copy), old);
        // The listing also shows that no temporary file with this name in front stays behind after
        // the saves.
        QCOMPARE(QDir(m_dir.path()).entryList({"tst_formstorage.*"}, QDir::Files),
                 QStringList({"tst_formstorage.INI", "tst_formstorage.INI.bak"}));
    }

    // When the copy cannot be written the file is not saved over, at the close nor at the
    // destruction: the user sees the error box each time and the log says why.
    void ignoredFileThatCannotBeKeptIsNotSavedOver_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("a folder in the copy's place") << false;
        QTest::newRow("another user's link in the copy's place") << true;
    }
    void ignoredFileThatCannotBeKeptIsNotSavedOver()
    {
        QFETCH(bool, link);
        // lchown() to another user needs root, so the link row is skipped for ordinary users.
        if (link && ::geteuid() != 0)
            QSKIP("only root can give a link to another user");
        writeFile({{"FormVersion", "-1"}}, {"[FakeForm.Text1_Lines]", "Count=1", "Item0=keep me"});
        const QByteArray old = readBytes(settingsPath());
        const QString copy = settingsPath() + ".bak";
        const QString linked = m_dir.filePath("linked");
        QString why = "Is a directory";
        if (link) {
            QVERIFY(QFile(linked).open(QIODevice::WriteOnly));
            const QByteArray name = QFile::encodeName(copy);
            QCOMPARE(::symlink(QFile::encodeName(linked).constData(), name.constData()), 0);
            // lchown() changes the owner of the link itself; chown() would follow it and change
            // the target instead.
            QCOMPARE(::lchown(name.constData(), 65534, 65534), 0);
            why = copy + " is a symbolic link owned by user 65534, not by this user or root";
        } else {
            QVERIFY(QDir().mkpath(copy));
        }
        // Runs when the function ends, after the inner block has destroyed the form. init() clears
        // the copy's path as a file only, so the folder made here and the link's target have to be
        // removed by this test.
        const auto removed = qScopeGuard([&] {
            QFile::remove(copy);
            QFile::remove(linked);
            QDir(copy).removeRecursively();
        });
        const QString failed = QRegularExpression::escape(
            QStringLiteral("Could not save the settings to %1: could not keep the old file as %2 "
                           "(%3)")
                .arg(settingsPath(), copy, why));
        // One announcement for the close and one for the destruction. Together with failOnWarning
        // this fixes the number of attempts at two.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression('^' + failed + '$'));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression('^' + failed + '$'));
        QTest::failOnWarning(QRegularExpression(".*"));
        QStringList errors;
        {
            FakeForm form;
            form.storage->reportError = [&errors](const QString &m) { errors << m; };
            form.storage->bind();
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            form.close();
            QCOMPARE(readBytes(settingsPath()), old);
        }
        QCOMPARE(errors, QStringList(2, "Unable to write to tst_formstorage.INI"));
        QCOMPARE(readBytes(settingsPath()), old);
        // The target was created empty, so finding it empty shows that the old file was not
        // written through the link.
        if (link)
            QCOMPARE(readBytes(linked), QByteArray());
    }

    // A settings folder whose name is not valid UTF-8 is used as the system names it: the
    // restore reads the file there and the save writes it there (making the folders first if
    // need be), nothing at the name that Qt's text for it would give.
    void folderNameThatIsNotUtf8_data()
    {
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<bool>("exists");
        // The byte 0xFF cannot occur in UTF-8, so turning this name into a QString loses it. The
        // second row nests a folder with a stray 0xE9 inside the first, neither of which exists
        // yet.
        QTest::newRow("folder with a settings file") << QByteArray("bad\xff") << true;
        QTest::newRow("folders made by the save") << QByteArray("bad\xff/n\xe9w") << false;
    }
    void folderNameThatIsNotUtf8()
    {
        QFETCH(QByteArray, folder);
        QFETCH(bool, exists);
        const QByteArray base = QFile::encodeName(m_dir.path());
        // Paths are put together and handed to the system as bytes throughout, since a QString
        // could not carry these names back unchanged.
        folder = base + '/' + folder;
        const QByteArray path = folder + "/tst_formstorage.INI";
        const auto removed = qScopeGuard([&] {
            ::unlink(path.constData());
            // Walks up from the innermost folder to the temporary one, for instance
            // "bad\xff/n\xe9w" and then "bad\xff", because rmdir() removes only empty folders. The
            // file inside is unlinked first for the same reason.
            for (QByteArray at = folder; at != base; at.truncate(at.lastIndexOf('/')))
                ::rmdir(at.constData());
        });
        qputenv("XDG_CONFIG_HOME", folder);
        if (exists) {
            QCOMPARE(::mkdir(folder.constData(), 0700), 0);
            writeNative(path, "[FakeForm]\r\nSize1_Value=36\r\nKept=by hand\r\n");
        }
        QTest::failOnWarning(QRegularExpression(".*"));
        FakeForm form;
        form.storage->bind();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // fileName() gives Qt's text for the path, which is good for showing but, as the last
        // check confirms, is not where the file is made.
        QCOMPARE(form.storage->fileName(), QFile::decodeName(path));
        QCOMPARE(form.field->value(), exists ? 36.0 : 24.0);
        form.memo->setLines({"saved"});
        QVERIFY(form.storage->save());
        form.storage->Active = false;
        const QByteArray saved = readNative(path);
        QVERIFY2(saved.contains("\r\n[FakeForm.Text1_Lines]\r\nCount=1\r\nItem0=saved\r\n"), saved);
        // The hand-written key must survive when the file was there before, and must be absent
        // when the save created it. The size likewise is 36 only where it could be restored.
        QCOMPARE(saved.contains("Kept=by hand\r\n"), exists);
        QCOMPARE(saved.contains("Size1_Value=36\r\n"), exists);
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QFile::decodeName(QByteArray("bad\xff")))));
    }

private:
    // Writes the bytes to a path given as bytes, replacing what was there. A failed check returns
    // from this helper only; the test that called it goes on, already marked as failed.
    static void writeNative(const QByteArray &path, const QByteArray &bytes)
    {
        const int file = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        QVERIFY(file >= 0);
        QCOMPARE(::write(file, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
        ::close(file);
    }
    // Reads at most 65536 bytes in a single call, which is ample for the small files here. A file
    // that cannot be opened or read gives an empty array, as an empty file does.
    static QByteArray readNative(const QByteArray &path)
    {
        QByteArray bytes(1 << 16, Qt::Uninitialized);
        const int file = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        const ssize_t size = file >= 0 ? ::read(file, bytes.data(), size_t(bytes.size())) : -1;
        if (file >= 0)
            ::close(file);
        return size >= 0 ? bytes.first(size) : QByteArray();
    }
    static QByteArray readBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The place where the store is expected to look when XDG_CONFIG_HOME is the temporary folder.
    // The file name also appears in the expected error messages, so the two have to change
    // together.
    QString settingsPath() const { return m_dir.filePath("tst_formstorage.INI"); }

    // Writes the keys into [FakeForm] in the given order, then the extra lines as they are; these
    // may add keys to that section or open another one. Nothing is quoted or checked, so a test
    // can store malformed values. The file is closed on return, before a form reads it.
    void writeFile(const QList<QPair<QString, QString>> &keys, const QStringList &extra = {})
    {
        QFile file(settingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[FakeForm]\r\n");
        for (const auto &[key, value] : keys)
            file.write((key + '=' + value + "\r\n").toUtf8());
        for (const QString &line : extra)
            file.write((line + "\r\n").toUtf8());
    }

    // One folder for the whole run, deleted with its contents when the test object is destroyed.
    QTemporaryDir m_dir;
};

// Supplies a main() that creates the application object the widgets need and runs the private
// slots above. The generated moc code is included after it because the Q_OBJECT classes are
// declared in a source file, not in a header.
QTEST_MAIN(TestFormStorage)
#include "tst_formstorage.moc"
