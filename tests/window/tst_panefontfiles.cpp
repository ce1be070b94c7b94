#include "FontFamilyModel.h"
#include "HermeticFonts.h"
#include "PaneFontFiles.h"
#include "TFont.h"
#include "TFontComboBox.h"
#include "TMemo.h"
#include "TPanel.h"
#include "TfrmMain.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

namespace {

QString fixture(const QString &name)
{
    return QFINDTESTDATA(QStringLiteral("../fonts/data/") + name);
}

QStringList facesOf(const TfrmMain &window)
{
    return {window.fontlist1->fontName(), window.fontlist2->fontName(),
            window.fontlist3->fontName()};
}

// Answers every error box as it opens and keeps what it said.
class ErrorBoxes : public QObject {
public:
    ErrorBoxes()
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                texts.append(box->text());
                parents.append(box->parentWidget());
                box->accept();
            }
        });
        m_poll.start(5);
    }
    QStringList texts;
    QList<QWidget *> parents;

private:
    QTimer m_poll;
};

// A drag that enters the widget and drops at a point inside it; whether the
// drop was taken, and with which action.
struct DropResult {
    bool accepted = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

DropResult dropOn(QWidget *widget, QMimeData *mime, Qt::DropActions actions)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), actions, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    QDragMoveEvent move(at.toPoint(), actions, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QDropEvent drop(at, actions, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    return {drop.isAccepted(), drop.dropAction()};
}

QMimeData *filesMime(const QStringList &paths)
{
    auto *mime = new QMimeData;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    mime->setUrls(urls);
    return mime;
}

} // namespace

class TestPaneFontFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
    }
    void init()
    {
        // Every test starts as a first start, without a settings file.
        QFile::remove(m_dir.filePath(QStringLiteral("tst_panefontfiles.INI")));
        m_window = new TfrmMain;
        new PaneFontDrops(m_window);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }
    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
    }

    // Two builds of one family: panes 1 and 2 show them, and their samples
    // differ exactly where the one glyph that differs is drawn.
    void twoBuildsSideBySide()
    {
        PaneFontFiles::openIntoPanes(*m_window,
                                     {fixture("fixture-v1.ttf"), fixture("fixture-v2.ttf")});
        QCOMPARE(facesOf(*m_window),
                 (QStringList{"Fixture Sans", "Fixture Sans (fixture-v2.ttf)", ""}));
        QCOMPARE(m_window->Text1->fontObject()->name(), "Fixture Sans");
        QCOMPARE(m_window->Text2->fontObject()->name(), "Fixture Sans (fixture-v2.ttf)");
        for (TMemo *text : {m_window->Text1, m_window->Text2})
            text->setLines({"ABA"});
        QTextCursor cursor(m_window->Text1->document());
        cursor.setPosition(1);
        const int bStart = m_window->Text1->cursorRect(cursor).left();
        cursor.setPosition(2);
        const int bEnd = m_window->Text1->cursorRect(cursor).left();
        QVERIFY(bEnd > bStart);
        const QRect area(0, 0, m_window->Text1->viewport()->width(), 60);
        const QImage one = m_window->Text1->viewport()->grab(area).toImage();
        const QImage two = m_window->Text2->viewport()->grab(area).toImage();
        QCOMPARE(one.size(), two.size());
        int differing = 0;
        for (int y = 0; y < one.height(); ++y) {
            for (int x = 0; x < one.width(); ++x) {
                if (one.pixel(x, y) == two.pixel(x, y))
                    continue;
                ++differing;
                QVERIFY2(x >= bStart && x < bEnd, qPrintable(QStringLiteral("x %1").arg(x)));
            }
        }
        QVERIFY(differing > 50);
    }

    // Two builds with one file name in two folders: each pane shows its build by
    // the folder that tells them apart, also the first, whose name the second
    // made ambiguous; the panes keep their faces when the same files come again.
    void buildsWithOneFileName()
    {
        QStringList paths;
        for (const char *folder : {"one/v1", "one/v2"}) {
            QVERIFY(QDir().mkpath(m_dir.filePath(folder)));
            paths.append(m_dir.filePath(QStringLiteral("%1/Build.ttf").arg(folder)));
            QVERIFY(copyByBytes(fixture("fixture-v2.ttf"), QFile::encodeName(paths.last()),
                                QFile::encodeName(paths.last())));
        }
        const QStringList shown{"Fixture Sans (v1/Build.ttf)", "Fixture Sans (v2/Build.ttf)", ""};
        PaneFontFiles::openIntoPanes(*m_window, paths);
        QCOMPARE(facesOf(*m_window), shown);
        QCOMPARE(m_window->Text1->fontObject()->name(), shown.first());
        PaneFontFiles::openIntoPanes(*m_window, {paths.last(), paths.first()});
        QCOMPARE(facesOf(*m_window), (QStringList{shown.at(1), shown.at(0), ""}));
    }

    // A build opened later that makes a pane's build's name ambiguous gives that
    // pane the name that tells it apart now, and the old name leaves the list.
    void paneFollowsARenamedBuild()
    {
        QStringList paths;
        for (const char *folder : {"two/v1", "two/v2"}) {
            QVERIFY(QDir().mkpath(m_dir.filePath(folder)));
            paths.append(m_dir.filePath(QStringLiteral("%1/Later.ttf").arg(folder)));
            QFile file(paths.last());
            QVERIFY(file.open(QIODevice::WriteOnly));
            QFile fixtureFile(fixture("fixture-v2.ttf"));
            QVERIFY(fixtureFile.open(QIODevice::ReadOnly));
            file.write(fixtureFile.readAll() + QByteArray(folder));
        }
        PaneFontFiles::openIntoPane(*m_window, 2, QStringList{paths.first()});
        QCOMPARE(m_window->fontlist2->fontName(), QStringLiteral("Fixture Sans (Later.ttf)"));
        PaneFontFiles::openIntoPane(*m_window, 3, QStringList{paths.last()});
        QCOMPARE(m_window->fontlist3->fontName(), QStringLiteral("Fixture Sans (v2/Later.ttf)"));
        QCOMPARE(m_window->fontlist2->fontName(), QStringLiteral("Fixture Sans (v1/Later.ttf)"));
        QCOMPARE(m_window->Text2->fontObject()->name(),
                 QStringLiteral("Fixture Sans (v1/Later.ttf)"));
        QCOMPARE(FontFamilyModel::instance()->indexOfFamily("Fixture Sans (Later.ttf)"), -1);
    }

    // Many files that take long go on opening from the message loop under a
    // progress dialog, which can stop them; the panes take the faces of the
    // files that opened.
    void manyFilesOpenWithProgress_data()
    {
        QTest::addColumn<bool>("stopped");
        QTest::newRow("all open") << false;
        QTest::newRow("stopped") << true;
    }
    void manyFilesOpenWithProgress()
    {
        QFETCH(bool, stopped);
        const QString folder = m_dir.filePath(stopped ? "many-stopped" : "many");
        QVERIFY(QDir().mkpath(folder));
        QFile source(fixture("fixture-v2.ttf"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray bytes = source.readAll();
        QStringList paths;
        for (int i = 0; i < 60; ++i) {
            paths << QStringLiteral("%1/%2%3.ttf")
                         .arg(folder, stopped ? "s" : "m")
                         .arg(i, 2, 10, QLatin1Char('0'));
            QFile file(paths.last());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes + paths.last().toUtf8());
        }
        const QString before = m_window->fontlist1->fontName();
        PaneFontFiles::setProgressAfter(0);
        PaneFontFiles::openIntoPanes(*m_window, paths);
        PaneFontFiles::setProgressAfter(500);
        QPointer<QProgressDialog> progress =
            m_window->findChild<QProgressDialog *>("OpeningFontFiles");
        QVERIFY(progress);
        QVERIFY2(progress->labelText().endsWith(QLatin1String(" of 60 font files")),
                 qPrintable(progress->labelText()));
        QCOMPARE(m_window->fontlist1->fontName(), before);
        // Stopped before any went on: none of the rest opens, the panes keep their faces.
        if (stopped)
            progress->cancel();
        QTRY_VERIFY(!progress);
        const QString name = stopped ? "s" : "m";
        QCOMPARE(m_window->fontlist1->fontName(),
                 stopped ? before : QStringLiteral("Fixture Sans (m00.ttf)"));
        const int last =
            FontFamilyModel::instance()->indexOfFamily("Fixture Sans (" + name + "59.ttf)");
        QCOMPARE(last >= 0, !stopped);
    }

    // The first three families the files bring choose panes 1 to 3, each once;
    // the rest are in the list.
    void moreFilesThanPanes()
    {
        PaneFontFiles::openIntoPanes(
            *m_window, {fixture("fixture-serif.otf"), fixture("fixture-serif-bold.otf"),
                        fixture("fixture-pair.ttc"), fixture("fixture-wide.ttf"),
                        fixture("fixture-web.woff")});
        QCOMPARE(facesOf(*m_window),
                 (QStringList{"Fixture Serif", "Fixture Pair", "Fixture Wide"}));
        QVERIFY(FontFamilyModel::instance()->indexOfFamily("Fixture Web") >= 0);
        QVERIFY(FontFamilyModel::instance()->indexOfFamily("Fixture Second") >= 0);
    }

    // The files of one start or one drop that do not open get one box over
    // the window, listing each, the first ones only when there are many; a
    // single file's message is its own. The others still open, in order, and
    // the log has a line for each file.
    void badFilesReportedInOneBox_data()
    {
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QStringList>("badFiles");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one file") << false << QStringList{"missing.otf"}
                                  << "Cannot open missing.otf: No such file or directory.";
        const QStringList four{"missing1.otf", "notes.ttf", "missing2.ttf", "missing3.woff"};
        const QString fourShown = "4 font files did not open:\n\n"
                                  "Cannot open missing1.otf: No such file or directory.\n"
                                  "Not a font file: notes.ttf.\n"
                                  "Cannot open missing2.ttf: No such file or directory.\n"
                                  "Cannot open missing3.woff: No such file or directory.";
        QTest::newRow("four files") << false << four << fourShown;
        QTest::newRow("four files dropped") << true << four << fourShown;
        QStringList many;
        QString manyShown = "17 font files did not open:\n";
        for (int file = 1; file <= 17; ++file) {
            many.append(QStringLiteral("gone%1.ttf").arg(file));
            if (file <= 15)
                manyShown += QStringLiteral("\nCannot open gone%1.ttf: No such file or directory.")
                                 .arg(file);
        }
        QTest::newRow("more than a screenful") << false << many << manyShown + "\nand 2 more.";
    }
    void badFilesReportedInOneBox()
    {
        QFETCH(bool, dropped);
        QFETCH(QStringList, badFiles);
        QFETCH(QString, shown);
        QFile notes(m_dir.filePath("notes.ttf"));
        QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("not a font") > 0);
        notes.close();
        QStringList paths;
        for (const QString &name : badFiles) {
            paths.append(m_dir.filePath(name));
            const bool missing = name != "notes.ttf";
            QTest::ignoreMessage(
                QtWarningMsg,
                qPrintable(missing ? "Cannot open " + name + ": No such file or directory."
                                   : "Not a font file: " + name + "."));
        }
        paths.insert(1, fixture("fixture-wide.ttf"));
        ErrorBoxes boxes;
        if (dropped) {
            std::unique_ptr<QMimeData> mime(filesMime(paths));
            QVERIFY(dropOn(m_window->Text1->viewport(), mime.get(), Qt::CopyAction).accepted);
        } else {
            PaneFontFiles::openIntoPanes(*m_window, paths);
        }
        QVERIFY(boxes.texts.isEmpty());
        // Each row opens the file again: it is the one already open.
        QCOMPARE(m_window->fontlist1->fontName(), "Fixture Wide");
        QCOMPARE(m_window->fontlist2->fontName(), QString());
        QTRY_COMPARE(boxes.texts, QStringList{shown});
        QCoreApplication::processEvents();
        QCOMPARE(boxes.texts, QStringList{shown});
        QCOMPARE(boxes.parents, QList<QWidget *>{m_window});
    }

    // Files dropped anywhere on a pane open there; the file manager is told
    // to copy, never to move them away.
    void dropsOpenFontFiles_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("pane");
        QTest::addColumn<Qt::DropActions>("actions");
        QTest::addColumn<Qt::DropAction>("action");
        QTest::newRow("sample of pane 3, move offered")
            << "Text3" << 3 << Qt::DropActions(Qt::MoveAction | Qt::CopyAction) << Qt::CopyAction;
        QTest::newRow("toolbar of pane 2, link only")
            << "Panel5" << 2 << Qt::DropActions(Qt::LinkAction) << Qt::LinkAction;
        QTest::newRow("size field of pane 1")
            << "Size1" << 1 << Qt::DropActions(Qt::CopyAction) << Qt::CopyAction;
    }
    void dropsOpenFontFiles()
    {
        QFETCH(QString, target);
        QFETCH(int, pane);
        QFETCH(Qt::DropActions, actions);
        QFETCH(Qt::DropAction, action);
        auto *widget = m_window->findChild<QWidget *>(target);
        QVERIFY(widget);
        if (auto *text = qobject_cast<TMemo *>(widget))
            widget = text->viewport();
        const QString before = m_window->Text1->toPlainText();
        std::unique_ptr<QMimeData> mime(filesMime({fixture("fixture-v2.ttf")}));
        const DropResult result = dropOn(widget, mime.get(), actions);
        QVERIFY(result.accepted);
        QCOMPARE(result.action, action);
        const QString family = facesOf(*m_window).at(pane - 1);
        QVERIFY2(family.startsWith("Fixture Sans (fixture-v2.ttf"), qPrintable(family));
        for (int other = 1; other <= 3; ++other) {
            if (other != pane)
                QCOMPARE(facesOf(*m_window).at(other - 1), QString());
        }
        QCOMPARE(m_window->Text1->toPlainText(), before);
    }

    // A drag that can only move the files is refused rather than taken as a move.
    void moveOnlyIsRefused()
    {
        std::unique_ptr<QMimeData> mime(filesMime({fixture("fixture-v2.ttf")}));
        const DropResult result = dropOn(m_window->Text1->viewport(), mime.get(), Qt::MoveAction);
        QVERIFY(!result.accepted);
        QCOMPARE(facesOf(*m_window), (QStringList{"", "", ""}));
        QCOMPARE(m_window->Text1->toPlainText(), QString());
    }

    // Text, and files none of which is named as a font, drop as they always did.
    void otherDropsAsBefore()
    {
        std::unique_ptr<QMimeData> text(new QMimeData);
        text->setText("dropped words");
        QVERIFY(dropOn(m_window->Text2->viewport(), text.get(), Qt::CopyAction).accepted);
        QCOMPARE(m_window->Text2->toPlainText(), "dropped words");

        std::unique_ptr<QMimeData> files(filesMime({m_dir.filePath("notes.txt")}));
        const DropResult onToolbar = dropOn(m_window->Panel4, files.get(), Qt::CopyAction);
        QVERIFY(!onToolbar.accepted);
        QCOMPARE(facesOf(*m_window), (QStringList{"", "", ""}));
        QVERIFY(PaneFontFiles::droppedFontFiles(files.get()).isEmpty());
        std::unique_ptr<QMimeData> web(new QMimeData);
        web->setUrls({QUrl("https://example.org/font.ttf")});
        QVERIFY(PaneFontFiles::droppedFontFiles(web.get()).isEmpty());
    }

    // A dropped file whose name is not valid UTF-8 (%FF in its URL) opens by
    // its bytes; the face list and the error box show the name with U+FFFD.
    void dropsAFileNamedInAnyBytes_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("shown");
        QTest::newRow("there") << QByteArray("bad\xffutf8.ttf") << true
                               << QStringLiteral("Fixture Sans (bad\uFFFDutf8.ttf)");
        QTest::newRow("missing") << QByteArray("gone\xff.ttf") << false
                                 << QStringLiteral("Cannot open gone\uFFFD.ttf: No such file or "
                                                   "directory.");
    }
    void dropsAFileNamedInAnyBytes()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, present);
        QFETCH(QString, shown);
        PaneFontFiles::openIntoPanes(*m_window, {fixture("fixture-v1.ttf")});
        const QByteArray path = QFile::encodeName(m_dir.path()) + '/' + name;
        if (present)
            QVERIFY(copyByBytes(fixture("fixture-v2.ttf"), path));
        std::unique_ptr<QMimeData> mime(new QMimeData);
        mime->setData("text/uri-list", "file://" + path.toPercentEncoding("/") + "\r\n");
        ErrorBoxes boxes;
        QVERIFY(dropOn(m_window->Text3->viewport(), mime.get(), Qt::CopyAction).accepted);
        if (present) {
            QCOMPARE(facesOf(*m_window).at(2), shown);
        } else {
            QTRY_COMPARE(boxes.texts, QStringList{shown});
            QCOMPARE(facesOf(*m_window).at(2), QString());
        }
    }

    void localPaths_data()
    {
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("byte FF") << QByteArray("file:///f/bad%FFutf8.ttf")
                                 << QByteArray("/f/bad\xffutf8.ttf");
        QTest::newRow("UTF-8, blank and percent sign")
            << QByteArray("file:///f/caf%C3%A9%20100%25.ttf")
            << QByteArray("/f/caf\xc3\xa9 100%.ttf");
        QTest::newRow("host") << QByteArray("file://host/f/a.ttf") << QByteArray("//host/f/a.ttf");
    }
    void localPaths()
    {
        QFETCH(QByteArray, url);
        QFETCH(QByteArray, path);
        QCOMPARE(PaneFontFiles::localPath(QUrl::fromEncoded(url)), path);
    }

    // Fonts opened from files stay when the installed fonts are read again.
    void rescanKeepsOpenedFonts()
    {
        PaneFontFiles::openIntoPanes(*m_window, {fixture("fixture-v2.ttf")});
        const QString family = m_window->fontlist1->fontName();
        QVERIFY(family.startsWith("Fixture Sans ("));
        FontFamilyModel::instance()->rescan();
        QVERIFY(FontFamilyModel::instance()->indexOfFamily(family) >= 0);
        QCOMPARE(m_window->fontlist1->fontName(), family);
    }

private:
    // Qt's file names are text; a name that is not UTF-8 is written by its bytes.
    static bool copyByBytes(const QString &from, const QByteArray &to,
                            const QByteArray &tag = QByteArray(1, '\0'))
    {
        QFile source(from);
        if (!source.open(QIODevice::ReadOnly))
            return false;
        // A tag after the tables makes it a build of its own, not a copy of one open.
        const QByteArray bytes = source.readAll() + tag;
        const int descriptor = ::open(to.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const bool written = descriptor >= 0 && ::write(descriptor, bytes.constData(),
                                                        size_t(bytes.size())) == bytes.size();
        return descriptor >= 0 && ::close(descriptor) == 0 && written;
    }

    QTemporaryDir m_dir;
    TfrmMain *m_window = nullptr;
};

int main(int argc, char *argv[])
{
    QTemporaryDir root;
    if (!root.isValid() ||
        !HermeticFonts::setUp(root.path(), {HermeticFonts::dejavu + "DejaVuSans.ttf"}))
        qFatal("cannot set up the test's fonts");
    QApplication app(argc, argv);
    TestPaneFontFiles test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_panefontfiles.moc"
