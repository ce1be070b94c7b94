/*
 * Opens fixture fonts, whole, damaged, copied or changed on disk, and checks the family names, the
 * errors, the bytes kept and the glyphs Qt then draws. The main function sets up the installed
 * fonts before the application object and then runs the slots in the order they are declared. They
 * share one process-wide font database and one temporary folder, so a family opened by one slot is
 * still there for the next, and several slots count on that. Which build a family really draws is
 * told from the middle of a "B".
 */
#include "FontFiles.h"
#include "HermeticFonts.h"
#include "MappedFontFile.h"
#include "SfntFile.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <optional>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The path is looked up from the place of this source file, so the tests do not depend on the
// folder they are started in. A name that is not found gives an empty string.
QString fixture(const QString &name)
{
    return QFINDTESTDATA(QStringLiteral("../data/") + name);
}

QStringList plainFamilies()
{
    // Qt adds the foundry in brackets when several foundries share a family name. Cutting at " ["
    // turns "Fixture Sans [X]" into "Fixture Sans", while a name without brackets comes back
    // whole.
    QStringList families = QFontDatabase::families();
    for (QString &family : families)
        family = family.section(QStringLiteral(" ["), 0, 0);
    return families;
}

// How a "B" is drawn in the family: solid (fixture-v1), hollow (fixture-v2),
// or by another font that Qt fell back to.
enum class B { Solid, Hollow, OtherFont };

// Draws the letter in black on white, takes the bounding box of its dark pixels and looks at the
// pixel in the middle of that box. With ink from (10, 20) to (59, 79) the middle is (34, 49): dark
// there means solid, light means hollow. The family must match exactly, case included.
B drawnB(const QString &family, bool bold = false)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QFont font(family);
    font.setBold(bold);
    font.setPixelSize(80);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(0, 80, QStringLiteral("B"));
    painter.end();
    // Starts as a null rectangle, which a union ignores, so the box begins at the first dark pixel
    // and does not include the image's corner.
    QRect inked;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Smoothed edges give greys, and the middle value decides whether such a pixel counts
            // as ink.
            if (qGray(image.pixel(x, y)) < 128)
                inked |= QRect(x, y, 1, 1);
        }
    }
    // QFontInfo names the font that was really matched. Without this check a missing family would
    // be drawn in a substitute whose "B" might pass for one of the fixtures. No ink at all is
    // treated the same way, since an empty box has no middle to look at.
    if (QFontInfo(font).family() != family || inked.isEmpty())
        return B::OtherFont;
    return qGray(image.pixel(inked.center())) < 128 ? B::Solid : B::Hollow;
}

} // namespace

class TestFontFiles : public QObject {
    Q_OBJECT

private slots:
    // A failure here stops the whole run. The installed family must be in place, because later
    // slots expect files of the same family to be given other names.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(plainFamilies().contains("Fixture Sans"));
    }

    // A file whose family is installed, or opened before, gets a name of its
    // own and draws its own glyphs; the installed family keeps its name and glyphs.
    void secondBuildsAreTold()
    {
        // The file bears the family name of the installed build 1, so it gets its file name in
        // brackets. The two drawings show that each name leads to its own build.
        const FontFiles::Opened first = FontFiles::open(fixture("fixture-v2.ttf"));
        QCOMPARE(first.error, QString());
        QCOMPARE(first.families, QStringList{"Fixture Sans (fixture-v2.ttf)"});
        QVERIFY(plainFamilies().contains("Fixture Sans"));
        QCOMPARE(drawnB("Fixture Sans"), B::Solid);
        QCOMPARE(drawnB("Fixture Sans (fixture-v2.ttf)"), B::Hollow);
    }

    void opens_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("families");
        QTest::newRow("new family keeps its name")
            << "fixture-serif.otf" << QStringList{"Fixture Serif"};
        QTest::newRow("WOFF") << "fixture-web.woff" << QStringList{"Fixture Web"};
        // Depends on the WOFF row before it: "Fixture Web" is taken by then, so this file is named
        // as a second build.
        QTest::newRow("WOFF2 of the family the WOFF opened")
            << "fixture-web.woff2" << QStringList{"Fixture Web (fixture-web.woff2)"};
        QTest::newRow("collection: the first face's family first")
            << "fixture-pair.ttc" << QStringList{"Fixture Pair", "Fixture Second"};
        QTest::newRow("typographic family") << "fixture-wide.ttf" << QStringList{"Fixture Wide"};
    }
    void opens()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, families);
        const FontFiles::Opened opened = FontFiles::open(fixture(file));
        QCOMPARE(opened.error, QString());
        // Only the place of the first family is fixed. The others are compared after sorting both
        // lists, so their order does not matter.
        QCOMPARE(opened.families.first(), families.first());
        QStringList sorted = opened.families;
        sorted.sort();
        families.sort();
        QCOMPARE(sorted, families);
        for (const QString &family : std::as_const(families))
            QVERIFY2(plainFamilies().contains(family), qPrintable(family));
    }

    // Another style of a family opened from a file joins that family and is
    // drawn where that style is asked for; the same style again is a second build.
    void otherStylesJoinTheFamily()
    {
        // Usually the regular style is already open from an earlier slot. When this slot is run by
        // itself, it has to open that file first, or the bold one would have no family to join.
        if (!plainFamilies().contains("Fixture Serif"))
            QCOMPARE(FontFiles::open(fixture("fixture-serif.otf")).families,
                     QStringList{"Fixture Serif"});
        const FontFiles::Opened bold = FontFiles::open(fixture("fixture-serif-bold.otf"));
        QCOMPARE(bold.families, QStringList{"Fixture Serif"});
        QCOMPARE(drawnB("Fixture Serif"), B::Solid);
        // The bold fixture is drawn hollow and the regular one solid. A hollow letter therefore
        // proves that the bold face was used, and not the regular one made heavier by Qt.
        QCOMPARE(drawnB("Fixture Serif", true), B::Hollow);
        const QString copy = m_dir.filePath("serif-build.otf");
        // The extra bytes after the font make this a different build. An exact copy would be taken
        // for the file already open and would get no name of its own.
        QVERIFY(write(copy, readFixture("fixture-serif.otf") + "another build"));
        QCOMPARE(FontFiles::open(copy).families, QStringList{"Fixture Serif (serif-build.otf)"});
    }

    // The faces behind each opened family, for drawing from the file itself: a renamed
    // second build's bytes carry its new name, a web font's are unpacked, a collection's
    // faces keep their index.
    void openedFacesBehindEachFamily_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QList<unsigned>>("indexes");
        // Whether the bytes kept for the face equal those of the file on disk. They differ when
        // the font was renamed or unpacked.
        QTest::addColumn<bool>("asInFile");
        // The family is asked for in other letter case than it was given, so the lookup has to
        // ignore case.
        QTest::newRow("renamed second build")
            << "fixture sans (FIXTURE-V2.TTF)" << QStringList{"fixture-v2.ttf"}
            << QList<unsigned>{0} << false;
        QTest::newRow("styles of a family from two files")
            << "Fixture Serif" << QStringList{"fixture-serif.otf", "fixture-serif-bold.otf"}
            << QList<unsigned>{0, 0} << true;
        // Indexes count from zero, so 2 is the third face.
        QTest::newRow("collection's third face")
            << "Fixture Second" << QStringList{"fixture-pair.ttc"} << QList<unsigned>{2} << true;
        QTest::newRow("web font") << "Fixture Web" << QStringList{"fixture-web.woff"}
                                  << QList<unsigned>{0} << false;
        // An installed family has no opened faces. The loop over them does not run, and the last
        // column has no effect in this row.
        QTest::newRow("installed, not opened")
            << "Fixture Sans" << QStringList() << QList<unsigned>() << true;
    }
    void openedFacesBehindEachFamily()
    {
        QFETCH(QString, family);
        QFETCH(QStringList, files);
        QFETCH(QList<unsigned>, indexes);
        QFETCH(bool, asInFile);
        // Nothing is opened here: the faces come from the files that earlier slots opened. The
        // order counts too, so the regular style of "Fixture Serif" has to come before the bold
        // one that joined it later.
        const QList<FontFiles::OpenedFace> faces = FontFiles::openedFaces(family);
        QStringList names;
        QList<unsigned> at;
        for (const FontFiles::OpenedFace &face : faces) {
            names << QFileInfo(QFile::decodeName(face.path)).fileName();
            at << face.index;
            QFile file(QFile::decodeName(face.path));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(face.data == file.readAll(), asInFile);
        }
        QCOMPARE(names, files);
        QCOMPARE(at, indexes);
    }

    // Needs both web fonts open from the earlier slot. The WOFF draws a solid letter and the WOFF2
    // a hollow one, so mixing up the two unpacked fonts would show.
    void webFontSecondBuildDrawsItsGlyphs()
    {
        QCOMPARE(drawnB("Fixture Web"), B::Solid);
        QCOMPARE(drawnB("Fixture Web (fixture-web.woff2)"), B::Hollow);
    }

    // A file opened again, by another path to it or as a copy, is the one
    // already open: the same families, nothing added to Qt's.
    void sameFileIsOneEntry_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("same path") << fixture("fixture-v2.ttf");
        // Leads to the same file by a different text, so comparing the paths as they were given
        // would not find the match.
        QTest::newRow("through a parent folder")
            << fixture("fixture-v2.ttf").replace("/data/", "/data/../data/");
        QTest::newRow("through a link") << "link";
        QTest::newRow("a copy") << "copy";
    }
    void sameFileIsOneEntry()
    {
        QFETCH(QString, path);
        const QString linked = m_dir.filePath("linked-build.ttf");
        // The assignment inside the call puts the real path in place of the row's keyword, and the
        // open below uses it. A link that is already there is accepted, since making it a second
        // time fails.
        if (path == "link")
            QVERIFY(QFile::link(fixture("fixture-v2.ttf"), path = linked) || QFile::exists(linked));
        if (path == "copy")
            QVERIFY(
                write(path = m_dir.filePath("copied-build.ttf"), readFixture("fixture-v2.ttf")));
        // Qt's list is taken before and after the open. The name must also stay that of the file
        // opened first, although the link and the copy have other file names, and the family must
        // still have a single face.
        const QStringList before = QFontDatabase::families();
        QCOMPARE(FontFiles::open(path).families, QStringList{"Fixture Sans (fixture-v2.ttf)"});
        QCOMPARE(QFontDatabase::families(), before);
        QCOMPARE(FontFiles::openedFaces("Fixture Sans (fixture-v2.ttf)").size(), 1);
    }

    // A font rebuilt in place and opened again is a new build: its new glyphs
    // are drawn, under a name of their own; the first build keeps its name.
    void rebuiltInPlaceIsANewBuild()
    {
        const QString path = m_dir.filePath("rebuilt/Rebuilt.ttf");
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        // The tags "first" and "second" keep the bytes unlike those of fixtures that may already
        // be open. Without them the file could be taken for a copy of such a fixture and answer
        // with its name.
        QVERIFY(write(path, readFixture("fixture-v1.ttf") + "first"));
        const QStringList first = FontFiles::open(path).families;
        QCOMPARE(first.size(), 1);
        QVERIFY(write(path, readFixture("fixture-v2.ttf") + "second"));
        const QStringList second = FontFiles::open(path).families;
        QCOMPARE(second.size(), 1);
        QVERIFY2(second != first, qPrintable(second.first()));
        // The file holds build 2 by now, yet the first name must go on drawing build 1: a face
        // must not follow later changes to its path.
        QCOMPARE(drawnB(first.first()), B::Solid);
        QCOMPARE(drawnB(second.first()), B::Hollow);
        // The file has not changed since the last open, so this must give the second build again
        // and not a third.
        QCOMPARE(FontFiles::open(path).families, second);
    }

    // Builds of one family are told apart by the shortest end of their paths
    // that differs, the same whatever order they were opened in. Each file's
    // bytes are a fixture with a tag of its own after the tables.
    void buildsToldApart_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QStringList>("paths");
        // Positions in the list of paths, in the order in which they are opened. The expected
        // names stay in the order of the paths.
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<QStringList>("names");
        const QStringList twoFolders{"v1/%1.ttf", "v2/%1.ttf"};
        const QStringList toldByFolder{"Fixture Sans (v1/%1.ttf)", "Fixture Sans (v2/%1.ttf)"};
        QTest::newRow("equal file names in two folders")
            << "fixture-v2.ttf" << twoFolders << QList<int>{0, 1} << toldByFolder;
        QTest::newRow("equal file names, the other way round")
            << "fixture-v2.ttf" << twoFolders << QList<int>{1, 0} << toldByFolder;
        QTest::newRow("different file names")
            << "fixture-v2.ttf" << QStringList{"v1/%1-a.ttf", "v1/%1-b.ttf"} << QList<int>{0, 1}
            << QStringList{"Fixture Sans (%1-a.ttf)", "Fixture Sans (%1-b.ttf)"};
        // The first two files share "v1/%1.ttf", so each needs one more folder, x or y. The third
        // is already told by "v2/%1.ttf" and keeps the shorter end, though it lies in y as well.
        QTest::newRow("more folders where one does not tell")
            << "fixture-v2.ttf" << QStringList{"x/v1/%1.ttf", "y/v1/%1.ttf", "y/v2/%1.ttf"}
            << QList<int>{2, 0, 1}
            << QStringList{"Fixture Sans (x/v1/%1.ttf)", "Fixture Sans (y/v1/%1.ttf)",
                           "Fixture Sans (v2/%1.ttf)"};
        // A collection gives several families for one file. They are joined with "|", so that each
        // file still has one entry in the list of names.
        QTest::newRow("a collection")
            << "fixture-pair.ttc" << QStringList{"v1/%1.ttc", "v2/%1.ttc"} << QList<int>{1, 0}
            << QStringList{"Fixture Pair (v1/%1.ttc)|Fixture Second (v1/%1.ttc)",
                           "Fixture Pair (v2/%1.ttc)|Fixture Second (v2/%1.ttc)"};
    }
    void buildsToldApart()
    {
        QFETCH(QString, font);
        QFETCH(QStringList, paths);
        QFETCH(QList<int>, order);
        QFETCH(QStringList, names);
        // A stem of its own keeps the files of one row apart from every other row's.
        const QString stem = QStringLiteral("build%1").arg(++m_row);
        // Fills the row's stem into the paths and the expected names alike, giving "v1/build1.ttf"
        // in the first row. Each file's own path is appended as its tag: with equal bytes the
        // files would count as one entry and there would be nothing to tell apart.
        for (qsizetype file = 0; file < paths.size(); ++file) {
            paths[file] = m_dir.filePath(paths.at(file).arg(stem));
            names[file] = names.at(file).arg(stem);
            QVERIFY(QDir().mkpath(QFileInfo(paths.at(file)).path()));
            QVERIFY(write(paths.at(file), readFixture(qPrintable(font)) + paths.at(file).toUtf8()));
        }
        QStringList opened(paths.size());
        for (int file : order) {
            const FontFiles::Opened result = FontFiles::open(paths.at(file));
            QCOMPARE(result.error, QString());
            opened[file] = result.families.join(u'|');
        }
        for (qsizetype file = 0; file < paths.size(); ++file) {
            QStringList listed = opened.at(file).split(u'|');
            for (QString &family : listed) {
                // A name handed out at opening may be outdated by a build opened after it, so
                // listedName is asked for the present one. That name must lead to faces from this
                // very file and be in Qt's list.
                family = FontFiles::listedName(family);
                const QList<FontFiles::OpenedFace> faces = FontFiles::openedFaces(family);
                QVERIFY(!faces.isEmpty());
                for (const FontFiles::OpenedFace &face : faces)
                    QCOMPARE(face.path, QFile::encodeName(paths.at(file)));
                QVERIFY2(plainFamilies().contains(family), qPrintable(family));
            }
            QCOMPARE(listed.join(u'|'), names.at(file));
            // Opening the unchanged file once more must answer with the final name, not with the
            // one first handed out.
            QCOMPARE(FontFiles::open(paths.at(file)).families.join(u'|'), names.at(file));
        }
        for (const QString &name : std::as_const(names)) {
            // The collection's entries are several names joined with "|", which is no family that
            // could be drawn.
            if (font == "fixture-v2.ttf")
                QCOMPARE(drawnB(name), B::Hollow);
        }
    }

    // These paths are compared as bytes and need not exist. The part grows from the file name by
    // one folder at a time until it is not the end of any other path.
    void tellingPart_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArrayList>("others");
        QTest::addColumn<QString>("part");
        QTest::newRow("alone") << QByteArray("/f/v1/a.ttf") << QByteArrayList() << "a.ttf";
        QTest::newRow("other file name")
            << QByteArray("/f/v1/a.ttf") << QByteArrayList{"/f/v1/b.ttf"} << "a.ttf";
        QTest::newRow("folder tells")
            << QByteArray("/f/v1/a.ttf") << QByteArrayList{"/f/v2/a.ttf"} << "v1/a.ttf";
        // "v1/a.ttf" rules out the second path but is also the end of the first, so one more
        // folder is needed.
        QTest::newRow("two folders")
            << QByteArray("/f/v1/a.ttf") << QByteArrayList{"/g/v1/a.ttf", "/g/v2/a.ttf"}
            << "f/v1/a.ttf";
        // "a.ttf" and "v1/a.ttf" are both ends of the other path as well. "f/v1/a.ttf" is longer
        // than anything the other can match.
        QTest::newRow("other is an end of it")
            << QByteArray("/f/v1/a.ttf") << QByteArrayList{"/v1/a.ttf"} << "f/v1/a.ttf";
        // Here even the whole path is an end of the other, so no part can tell them apart. The
        // whole path comes back, with its leading slash.
        QTest::newRow("it is an end of the other")
            << QByteArray("/v1/a.ttf") << QByteArrayList{"/f/v1/a.ttf"} << "/v1/a.ttf";
    }
    void tellingPart()
    {
        QFETCH(QByteArray, path);
        QFETCH(QByteArrayList, others);
        QFETCH(QString, part);
        QCOMPARE(FontFiles::tellingPart(path, others), part);
    }

    void refuses_data()
    {
        QTest::addColumn<QString>("name");
        // Three values are instructions and not contents: "-" creates nothing, "/" makes a folder
        // and "|" a named pipe. Anything else is written to the file, and an empty array gives an
        // empty file.
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("error");
        const QByteArray font = readFixture("fixture-v1.ttf");
        QTest::newRow("missing") << "missing.ttf" << QByteArray("-")
                                 << "Cannot open missing.ttf: No such file or directory.";
        QTest::newRow("folder") << "folder.ttf" << QByteArray("/")
                                << "Cannot open folder.ttf: it is a folder.";
        // Nothing ever writes to this pipe. An ordinary blocking open for reading would wait for a
        // writer and hang the test, so this row also checks that the call returns.
        QTest::newRow("pipe") << "pipe.ttf" << QByteArray("|") << "Not a font file: pipe.ttf.";
        QTest::newRow("empty") << "empty.ttf" << QByteArray() << "Not a font file: empty.ttf.";
        QTest::newRow("text") << "notes.otf" << QByteArray("Hello, fonts\n")
                              << "Not a font file: notes.otf.";
        // An sfnt file starts with a 12-byte header followed by 16-byte table records. 12 + 16 +
        // 12 = 40, so the cut falls inside the second record.
        QTest::newRow("directory cut short")
            << "short.ttf" << font.first(40) << "Not a font file: short.ttf.";
        // The length is given because the literal contains zero bytes, at which a plain conversion
        // would stop. The last four bytes are the number of faces, here 0.
        QTest::newRow("collection without faces")
            << "none.ttc" << QByteArray("ttcf\0\1\0\0\0\0\0\0", 12) << "Not a font file: none.ttc.";
        QTest::newRow("web font cut short")
            << "cut.woff2" << readFixture("fixture-web.woff2").first(60)
            << "Not a font file: cut.woff2.";
    }
    void refuses()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, contents);
        QFETCH(QString, error);
        const QString path = m_dir.filePath(name);
        if (contents == "/")
            QVERIFY(QDir().mkpath(path));
        else if (contents == "|")
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (contents != "-")
            QVERIFY(write(path, contents));
        // A refused file must leave nothing behind, so Qt's list has to be the same afterwards.
        // The messages name the file without its folder.
        const QStringList before = QFontDatabase::families();
        const FontFiles::Opened opened = FontFiles::open(path);
        QCOMPARE(opened.error, error);
        QVERIFY(opened.families.isEmpty());
        QCOMPARE(QFontDatabase::families(), before);
    }

    // A face whose name table cannot be read is named after its file.
    void damagedNameTableNamedAfterFile()
    {
        QByteArray font = readFixture("fixture-v2.ttf");
        // Finds the tag in the table directory. A record holds the tag, a checksum, the offset and
        // the length, four bytes each, so the offset stands 8 bytes after the tag, in big-endian
        // order.
        const qsizetype record = font.indexOf("name");
        QVERIFY(record > 0);
        const quint32 table = qFromBigEndian<quint32>(font.constData() + record + 8);
        // Bytes 2 and 3 of the table hold the number of its name records. Setting both to FF
        // claims 65535 of them, far more than the table has room for. The glyphs are untouched, so
        // the letter must still come out hollow.
        font[table + 2] = char(0xFF);
        font[table + 3] = char(0xFF);
        const QString path = m_dir.filePath("Broken Names.ttf");
        QVERIFY(write(path, font));
        const FontFiles::Opened opened = FontFiles::open(path);
        QCOMPARE(opened.error, QString());
        QCOMPARE(opened.families, QStringList{"Broken Names"});
        QCOMPARE(drawnB("Broken Names"), B::Hollow);
    }

    // A damaged collection that cannot be renamed without changing its other
    // faces opens under its own names, and the log says so.
    void unsafeCollectionKeepsItsNames()
    {
        // From here on the collection's family is taken, so it must be renamed.
        FontFiles::open(fixture("fixture-pair.ttc"));
        const QString path = m_dir.filePath("face-in-the-header.ttc");
        QVERIFY(write(path, readSeed("collection-face-in-the-header.ttc")));
        // Also a check: the test fails if this warning does not come.
        QTest::ignoreMessage(QtWarningMsg, "Could not rename the faces of face-in-the-header.ttc "
                                           "safely; it opens under its own names");
        const FontFiles::Opened opened = FontFiles::open(path);
        QCOMPARE(opened.error, QString());
        QCOMPARE(opened.families, QStringList{"Fixture Pair"});
    }

    // A file name that is not valid UTF-8 opens by its bytes; its messages and
    // family show the name with a replacement character for each such byte.
    void anyFileName_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QStringList>("families");
        QTest::addColumn<QString>("error");
        // The hex escape ends at the "u", which is not a hex digit. A name going on with a letter
        // from a to f would be swallowed into the escape and need a split literal.
        QTest::newRow("byte FF") << QByteArray("bad\xffutf8.ttf") << true
                                 << QStringList{QStringLiteral("Fixture Sans (bad\uFFFDutf8.ttf)")}
                                 << QString();
        QTest::newRow("Latin-1") << QByteArray("caf\xe9.ttf") << true
                                 << QStringList{QStringLiteral("Fixture Sans (caf\uFFFD.ttf)")}
                                 << QString();
        QTest::newRow("missing") << QByteArray("gone\xff.ttf") << false << QStringList()
                                 << QStringLiteral(
                                        "Cannot open gone\uFFFD.ttf: No such file or directory.");
    }
    void anyFileName()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, present);
        QFETCH(QStringList, families);
        QFETCH(QString, error);
        // Joined as bytes, since a QString could not carry the invalid byte through to the file
        // system.
        const QByteArray path = QFile::encodeName(m_dir.path()) + '/' + name;
        // The name serves as the tag after the tables. Without it both present rows would be
        // copies of fixture-v2.ttf and would get the name of whichever was opened first.
        if (present)
            QVERIFY(writeByBytes(path, readFixture("fixture-v2.ttf") + name));
        const FontFiles::Opened opened = FontFiles::open(path);
        QCOMPARE(opened.error, error);
        QCOMPARE(opened.families, families);
        if (present)
            QCOMPARE(drawnB(families.first()), B::Hollow);
    }

    // Tables cut off after the directory: no fault, and either a clean refusal
    // or a family of its own.
    void truncatedTablesNeverFault()
    {
        const QByteArray font = readFixture("fixture-v1.ttf");
        // The cuts fall at 100, 197, 294, 391 and so on. The odd step makes them land at every
        // remainder of 4, and so also in the middle of a field.
        for (qsizetype size = 100; size < font.size(); size += 97) {
            const QString path = m_dir.filePath(QStringLiteral("cut-%1.ttf").arg(size));
            QVERIFY(write(path, font.first(size)));
            const FontFiles::Opened opened = FontFiles::open(path);
            // Exactly one of the two must be empty: either families or an error, not both and not
            // neither.
            QVERIFY(opened.families.isEmpty() != opened.error.isEmpty());
            if (!opened.error.isEmpty())
                QCOMPARE(opened.error, QStringLiteral("Not a font file: cut-%1.ttf.").arg(size));
            else
                QVERIFY(!opened.families.contains("Fixture Sans"));
        }
    }

    void uniqueFamily_data()
    {
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("name");
        QTest::newRow("free") << QStringList{"a"} << "A (a.ttf)";
        // The names taken are given in lower case while the result keeps its capital. "A (a.ttf)"
        // is found taken as "a (a.ttf)", so counting starts at 2. The next row has that number
        // taken too and goes on to 3.
        QTest::newRow("taken ignoring case") << QStringList{"a (a.ttf)"} << "A (a.ttf #2)";
        QTest::newRow("numbered taken too")
            << QStringList{"a (a.ttf)", "a (a.ttf #2)"} << "A (a.ttf #3)";
    }
    void uniqueFamily()
    {
        QFETCH(QStringList, taken);
        QFETCH(QString, name);
        QCOMPARE(FontFiles::uniqueFamily("A", "a.ttf", QSet<QString>(taken.cbegin(), taken.cend())),
                 name);
        // A comma would make Qt look for a second family.
        QCOMPARE(FontFiles::uniqueFamily("A", "a,b.ttf", {}), "A (a;b.ttf)");
    }

    void fontFileNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("font");
        for (const char *name : {"a.ttf", "a.OTF", "a.ttc", "a.otc", "a.woff", "a.Woff2"})
            QTest::newRow(name) << QString::fromLatin1(name) << true;
        // Only the last suffix counts, so "a.ttf.gz" is no font. "ttf" without a dot is a bare
        // name, and the empty path must be refused as well.
        for (const char *name : {"a.txt", "ttf", "a.ttf.gz", "a.pfb", ""})
            QTest::newRow(name) << QString::fromLatin1(name) << false;
    }
    void fontFileNames()
    {
        QFETCH(QString, path);
        QFETCH(bool, font);
        QCOMPARE(FontFiles::hasFontFileName(path), font);
    }

    // Files opened in a batch tell of the changed fonts once, when it ends, their families
    // there by then; files opened alone tell at once.
    void batchTellsOnce_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<bool>("batched");
        // How often the change is told before the batch, if there is one, has ended.
        QTest::addColumn<int>("toldWhileOpening");
        QTest::newRow("one file alone") << 1 << false << 1;
        QTest::newRow("three files alone") << 3 << false << 3;
        QTest::newRow("three files in a batch") << 3 << true << 0;
        QTest::newRow("a batch of a file that does not open") << 0 << true << 0;
    }
    void batchTellsOnce()
    {
        QFETCH(int, files);
        QFETCH(bool, batched);
        QFETCH(int, toldWhileOpening);
        QSignalSpy told(qGuiApp, &QGuiApplication::fontDatabaseChanged);
        QStringList families;
        {
            // The optional starts a batch only in the rows that ask for one. Its destructor at the
            // closing brace ends the batch, so the block marks the moment at which the change must
            // be told.
            std::optional<FontFiles::Batch> batch;
            if (batched)
                batch.emplace();
            // A file that does not open must not be told of: with one file alone the count stays 1
            // and not 2. In the row without files this is the only open, so a batch in which
            // nothing changed must stay silent.
            FontFiles::open(m_dir.filePath("no such file.ttf"));
            for (int file = 0; file < files; ++file) {
                // The running number gives a family no earlier row has used. The file therefore
                // keeps its plain name and really adds to Qt's fonts.
                const QString family = QStringLiteral("Batched %1").arg(++m_row);
                const QString path = m_dir.filePath(family + ".ttf");
                // If the renaming fails an empty file is written, which then fails the check of
                // its families below.
                QVERIFY(write(
                    path,
                    SfntFile::withFamilies(readFixture("fixture-v1.ttf"), {family}).value_or("")));
                QCOMPARE(FontFiles::open(path).families, QStringList{family});
                families << family;
            }
            QCOMPARE(told.size(), toldWhileOpening);
        }
        // The condition covers both tests before the question mark. Three files in a batch go from
        // 0 to 1, the batch without a font stays at 0, and files opened alone keep the count they
        // had.
        QCOMPARE(told.size(), batched && files > 0 ? 1 : toldWhileOpening);
        for (const QString &family : families)
            QVERIFY2(plainFamilies().contains(family), qPrintable(family));
    }

    // A family of its own is read in place from its file. Written over or cut short by
    // another program while open, the file's bytes are copied first: the faces keep
    // them and still draw the file's glyphs, and the file opened again is a new build.
    void changedOnDiskWhileOpen_data()
    {
        // A shell command that finds the paths in its environment. The quotes keep paths with
        // spaces in one piece.
        QTest::addColumn<QString>("change");
        QTest::newRow("emptied") << ": > \"$FONT\"";
        // Copies nothing, but dd cuts its output file at the place it seeks to: 600 blocks of 1
        // byte leave 600 bytes.
        QTest::newRow("cut inside the tables") << "dd if=/dev/null of=\"$FONT\" seek=600 bs=1";
        // Leaves the first 4096 bytes whole and ends 904 bytes into the next 4096.
        QTest::newRow("cut past the first page") << "dd if=/dev/null of=\"$FONT\" seek=5000 bs=1";
        QTest::newRow("written over by another build") << "cat \"$OTHER\" > \"$FONT\"";
    }
    void changedOnDiskWhileOpen()
    {
        QFETCH(QString, change);
        const QString family = QStringLiteral("Mapped %1").arg(++m_row);
        // The padding adds 12288 bytes after the tables. The file is thus longer than 5000 bytes
        // whatever the size of the fixture, and that cut really removes something.
        const QByteArray font =
            SfntFile::withFamilies(readFixture("fixture-v1.ttf"), {family}).value_or("") +
            QByteArray(3 * 4096, 'p');
        const QString path = m_dir.filePath(QStringLiteral("mapped-%1.ttf").arg(m_row));
        QVERIFY(write(path, font));
        QCOMPARE(FontFiles::open(path).families, QStringList{family});
        // Taken before the change and compared again after it. If no face is found this is empty,
        // and the comparison with the font fails.
        const QByteArray data = FontFiles::openedFaces(family).value(0).data;
        QCOMPARE(data, font);
        QCOMPARE(drawnB(family), B::Solid);

        QProcess writer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("FONT", path);
        environment.insert("OTHER", fixture("fixture-v2.ttf"));
        writer.setProcessEnvironment(environment);
        writer.start("sh", {"-c", change});
        // Waiting here does not run this process's event loop, nor does anything before the
        // comparisons below. The old bytes must therefore be kept without its help.
        QVERIFY(writer.waitForFinished());
        QCOMPARE(writer.exitCode(), 0);
        QCOMPARE(data, font);
        QCOMPARE(drawnB(family), B::Solid);
        QVERIFY(MappedFontFile::copiedBeforeChange().contains(QFile::encodeName(path)));
        const FontFiles::Opened again = FontFiles::open(path);
        QVERIFY(!again.families.contains(family));
        // The emptied file can only be refused, while the other build opens under a name of its
        // own. Either outcome will do, as long as the old family is not given for the new
        // contents.
        QVERIFY(again.families.isEmpty() != again.error.isEmpty());
    }

    // Room for many mapped files is made in the table of descriptors beforehand, up to
    // the limit, and no descriptor is left open for it.
    void reservesDescriptors_data()
    {
        QTest::addColumn<int>("files");
        QTest::newRow("a few") << 10;
        QTest::newRow("more than several doublings of the table hold") << 3000;
    }
    void reservesDescriptors()
    {
        QFETCH(int, files);
        // A new descriptor takes the lowest free number, so opening and closing one tells where
        // further files will start.
        const int lowest = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        QVERIFY(lowest >= 0);
        ::close(lowest);
        // Reading the folder takes a descriptor that appears in the list itself. It gets the same
        // number both times unless the call in between left one open, so the two lists can be
        // compared as they are.
        const QStringList open = QDir("/proc/self/fd").entryList(QDir::Files | QDir::System);
        MappedFontFile::reserveDescriptors(files);
        QCOMPARE(QDir("/proc/self/fd").entryList(QDir::Files | QDir::System), open);
        rlimit limit = {};
        QCOMPARE(getrlimit(RLIMIT_NOFILE, &limit), 0);
        // Starting from 5, 3000 files need room for 3005 descriptors. Under a limit of 1024 only
        // 1024 can be asked for, hence the smaller of the two.
        QVERIFY(descriptorTableSize() >= qint64(std::min<rlim_t>(lowest + files, limit.rlim_cur)));
    }

private:
    // The number of descriptors the kernel's table for this process has room for.
    static qint64 descriptorTableSize()
    {
        // The kernel gives the size as a line such as "FDSize: 256", whose label is seven
        // characters long. A result of -1 makes the caller's comparison fail.
        QFile status("/proc/self/status");
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("FDSize:"))
                return line.mid(7).trimmed().toLongLong();
        }
        return -1;
    }

    // A file that cannot be read gives an empty array and not a failed check.
    static QByteArray readFixture(const char *name)
    {
        QFile file(fixture(QString::fromLatin1(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QByteArray readSeed(const char *name)
    {
        QFile file(
            QFINDTESTDATA(QStringLiteral("../../../fuzz/corpus/font_file/") + QLatin1String(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Qt's file names are text; a name that is not UTF-8 is written by its bytes.
    static bool writeByBytes(const QByteArray &path, const QByteArray &bytes)
    {
        const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const bool written = descriptor >= 0 && ::write(descriptor, bytes.constData(),
                                                        size_t(bytes.size())) == bytes.size();
        // Closes before looking at the result of the write, so the descriptor is released even
        // when the write failed or fell short.
        return descriptor >= 0 && ::close(descriptor) == 0 && written;
    }
    // Opening for writing empties an existing file and keeps it at its place, which is what
    // rebuilding a font in place needs.
    static bool write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    // Shared by all slots and emptied only when the test object goes, so files of different slots
    // need different names.
    QTemporaryDir m_dir;
    // Only ever counts up, across all the slots that use it, so no file or family name made from
    // it comes twice.
    int m_row = 0;
};

// Installed here: DejaVu Sans and build 1 of the fixture family.
int main(int argc, char *argv[])
{
    // Declared before the application object and therefore removed after it, so the fonts set up
    // there last as long as Qt may use them.
    QTemporaryDir root;
    const QString installed = QFINDTESTDATA("../data/fixture-v1.ttf");
    if (!root.isValid() ||
        !HermeticFonts::setUp(root.path(), {HermeticFonts::dejavu + "DejaVuSans.ttf", installed}))
        qFatal("cannot set up the test's fonts");
    QGuiApplication app(argc, argv);
    TestFontFiles test;
    // A main function written by hand has to do this itself; it helps Qt Test find the data files
    // beside the source.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_fontfiles.moc"
