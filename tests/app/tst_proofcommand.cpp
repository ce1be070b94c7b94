/*
 * Runs the built program with --proof as a separate process and judges it from outside, by its
 * exit status, its two output streams and the files it writes. proof() hands the arguments to
 * runProgram(), which prepares the environment and returns a Run. The tests write under fixed
 * names into one temporary folder that lives as long as the class. The settings and runtime
 * folders inside it must still be empty after each test. The environment variable QUILLMERE has to
 * name the executable.
 */
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// QFINDTESTDATA searches relative to the test's source and build locations, so the current folder
// does not matter; a file it cannot find gives an empty string.
QString fixture(const char *name)
{
    return QFINDTESTDATA(QStringLiteral("../fonts/data/") + QLatin1String(name));
}

struct Run {
    // It is -1 for a run that did not start, timed out or crashed. No test expects that value, so
    // such a run cannot pass for a refusal.
    int status = -1;
    QString errors;
    QString output;
};

bool isEmptyFolder(const QString &path)
{
    // Hidden makes dot files count too; without it a folder holding just those would look empty.
    return QDir(path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// The real program, without a display, with a settings folder and a runtime folder (where the
// instance lock would be) of its own.
Run runProgram(const QStringList &arguments, const QString &configFolder,
               const QString &runtimeFolder)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These are removed because a display or platform plugin inherited from the developer's
    // session could let a run succeed that would fail without one.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
    process.setProcessEnvironment(environment);
    process.start(qEnvironmentVariable("QUILLMERE"), arguments);
    // A timeout after 60 seconds and a failure to start both give the default Run. The QProcess
    // destructor kills a process that is still running.
    if (!process.waitForFinished(60000))
        return {};
    // exitCode() has no meaning after a crash, so -1 takes its place. Standard output is read as
    // UTF-8 because the expected lists of differences hold arrows and minus signs.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError()),
            QString::fromUtf8(process.readAllStandardOutput())};
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty array, and two of those are equal, which is why formats()
    // still checks the content after comparing the two results.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool svgHasPath(const QByteArray &svg)
{
    QXmlStreamReader reader(svg);
    bool path = false;
    // atEnd() also turns true at a parse error, so it takes hasError() after the loop to reject a
    // cut or ill-formed file whose path came before the error.
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"path")
            path = true;
    return path && !reader.hasError();
}

} // namespace

// quillmere --proof: the comparison written to a file, with no display, no settings file and
// the exit statuses a script can rely on.
class TestProofCommand : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    QString m_config;
    QString m_runtime;

    Run proof(QStringList arguments) { return runProgram(arguments, m_config, m_runtime); }
    QString file(const QString &name) const { return m_folder.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        m_config = file(QStringLiteral("config"));
        QVERIFY(QDir().mkpath(m_config));
        m_runtime = file(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(m_runtime));
        // XDG_RUNTIME_DIR is meant to be open to its owner alone, mode 0700, while mkpath() leaves
        // the mode to the umask.
        QVERIFY(QFile::setPermissions(m_runtime,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // A failure here skips the remaining tests, so an unset or wrong QUILLMERE variable shows
        // up once instead of as status -1 in each row.
        QVERIFY(QFileInfo(qEnvironmentVariable("QUILLMERE")).isExecutable());
    }

    void cleanup()
    {
        // This runs after each data row, refused ones included, so every argument list tested is
        // also checked for leaving no settings and no lock behind.
        QVERIFY2(isEmptyFolder(m_config), "the settings folder is no longer empty");
        QVERIFY2(isEmptyFolder(m_runtime), "the runtime folder is no longer empty");
    }

    void formats_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("view");
        // Three views times three formats give nine rows, and formats() runs the program twice for
        // each.
        for (const QString &view : {u"panes"_qs, u"overlay"_qs, u"columns"_qs}) {
            QTest::addRow("PNG %s", qPrintable(view)) << u"png"_qs << view;
            QTest::addRow("PDF %s", qPrintable(view)) << u"pdf"_qs << view;
            QTest::addRow("SVG %s", qPrintable(view)) << u"svg"_qs << view;
        }
    }

    // Each format of each view is written, valid, and the same bytes every time.
    void formats()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, view);
        const QStringList fonts = {fixture("fixture-v1.ttf"), fixture("fixture-variable.ttf")};
        QByteArrayList written;
        // No option names the format, just the suffix of the output file. Two names keep both
        // results for the comparison and show that the bytes do not depend on the file's own name.
        for (const QString &name : {u"first."_qs, u"second."_qs}) {
            const Run run = proof(QStringList{"--proof", file(name + suffix), "--view", view,
                                              "--axes", "wght=700", "--features", "-liga"} +
                                  fonts);
            QCOMPARE(run.status, 0);
            // Only messages of the program itself fail the test here; other text on standard error
            // is let through, unlike in differences().
            QVERIFY2(!run.errors.contains(u"quillmere:"), qPrintable(run.errors));
            written << contentsOf(file(name + suffix));
        }
        QCOMPARE(written.at(0), written.at(1));
        const QByteArray &bytes = written.at(0);
        if (suffix == u"png") {
            const QImage image = QImage::fromData(bytes, "PNG");
            QVERIFY(!image.isNull());
            QCOMPARE(image.width(), 1048);
        } else if (suffix == u"pdf") {
            QVERIFY(bytes.startsWith("%PDF-"));
            // A creation date would make two runs at different times differ.
            QVERIFY(!bytes.contains("/CreationDate"));
            QVERIFY(bytes.contains("/MediaBox"));
        } else {
            QVERIFY(svgHasPath(bytes));
        }
    }

    // Every kind of font file the window opens: collections by their first face, web fonts
    // unpacked.
    void fontKinds()
    {
        const QString out = file(u"kinds.png"_qs);
        // All four fonts go into one run, so a single one that cannot be opened is enough to fail
        // it.
        const Run run =
            proof({"--proof", out, fixture("fixture-serif.otf"), fixture("fixture-pair.ttc"),
                   fixture("fixture-web.woff"), fixture("fixture-web.woff2")});
        QCOMPARE(run.status, 0);
        QVERIFY(!QImage(out).isNull());
    }

    void refused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        // String literals streamed into a row are stored as QString, so they match this column's
        // type.
        QTest::addColumn<QString>("message");
        const QString font = fixture("fixture-v1.ttf");
        const QString out = file(u"refused.png"_qs);

        QTest::newRow("an unknown view")
            << QStringList{"--proof", out, "--view", "stacked", font} << 2 << "'stacked'";
        // The message has to quote the one entry that is refused, not the whole list; smcp before
        // it applies to all of the text.
        QTest::newRow("a feature for part of the text")
            << QStringList{"--proof", out, "--features", "smcp,liga[3:5]", font} << 2
            << "'liga[3:5]'";
        QTest::newRow("an axis without a value")
            << QStringList{"--proof", out, "--axes", "wdth=80,wght", font} << 2 << "'wght'";
        // A number out of range is reported by the option's name, while text that is no number, in
        // the next row, is reported by the value.
        QTest::newRow("size zero")
            << QStringList{"--proof", out, "--size", "0", font} << 2 << "'--size'";
        QTest::newRow("size not a number")
            << QStringList{"--proof", out, "--size", "big", font} << 2 << "'big'";
        QTest::newRow("scale too large")
            << QStringList{"--proof", out, "--scale", "1e6", font} << 2 << "'--scale'";
        QTest::newRow("an output of another kind")
            << QStringList{"--proof", file(u"out.bmp"_qs), font} << 2 << ".png, .pdf or .svg";
        QTest::newRow("no font") << QStringList{"--proof", out} << 2 << "font file";
        // The font doubles as the text file because it exists, so a missing file cannot be the
        // cause of the refusal.
        QTest::newRow("text twice")
            << QStringList{"--proof", out, "--text", "a", "--text-file", font, font} << 2
            << "not both";
        QTest::newRow("an option of --proof alone")
            << QStringList{"--size", "12", font} << 2 << "'--size'";
        QTest::newRow("differences of one font")
            << QStringList{"--proof", out, "--fail-on-difference", font} << 2 << "two fonts";
        QTest::newRow("differences of three fonts")
            << QStringList{"--proof", out, "--fail-on-difference", font, font, font} << 2
            << "two fonts";
        // The first font is readable: one that is missing is enough for status 1.
        QTest::newRow("a font that is not there")
            << QStringList{"--proof", out, font, file(u"missing.ttf"_qs)} << 1 << "missing.ttf";
        QTest::newRow("a folder for a font")
            << QStringList{"--proof", out, m_folder.path()} << 1 << "cannot read the font";
        QTest::newRow("a text file that is not there")
            << QStringList{"--proof", out, "--text-file", file(u"missing.txt"_qs), font} << 1
            << "missing.txt";
        QTest::newRow("an output folder that is not there")
            << QStringList{"--proof", file(u"no/such/folder/out.pdf"_qs), font} << 1
            << "cannot write";
    }

    // A wrong value ends with status 2, a file that cannot be read or written with status 1;
    // each with a message that names what is wrong, and no file written.
    void refused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        const Run run = proof(arguments);
        QCOMPARE(run.status, status);
        QVERIFY2(run.errors.contains(u"quillmere: "), qPrintable(run.errors));
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
        // This relies on no other test writing refused.png, since files stay in the folder from
        // one test to the next.
        QVERIFY(!QFile::exists(file(u"refused.png"_qs)));
    }

    void differences_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("view");
        QTest::newRow("one build twice") << "fixture-v1.ttf"
                                         << "fixture-v1.ttf" << 0 << ""
                                         << "panes";
        // The text is "ABA B", so the changed B is listed twice, once for each place where it
        // stands.
        QTest::newRow("another B") << "fixture-v1.ttf"
                                   << "fixture-v2.ttf" << 1 << "B: outline\nB: outline\n"
                                   << "panes";
        for (const char *view : {"overlay", "columns"}) {
            QTest::addRow("one build twice, %s", view) << "fixture-v1.ttf"
                                                       << "fixture-v1.ttf" << 0 << "" << view;
            QTest::addRow("another B, %s", view)
                << "fixture-v1.ttf"
                << "fixture-v2.ttf" << 1 << "B: outline\nB: outline\n"
                << view;
        }
        // The lines follow the text "ABA B": the first B, the pair BA, the space as U+0020, then
        // the last B. No A follows the last B, so the kerning is listed once. The negative values
        // use the real minus sign, U+2212, not a hyphen.
        QTest::newRow("another kerning and advance")
            << "fixture-kern-v2.ttf"
            << "fixture-kern-wide.ttf" << 1
            << u"B: advance width 600 \u2192 640 units\nBA: kerning \u221218 \u2192 \u221212 "
               u"units\nU+0020: advance width 600 \u2192 700 units\nB: advance width 600 \u2192 "
               u"640 "
               u"units\n"_qs
            << "panes";
    }

    // Two builds compared: status 1 and a line per difference when they differ, the page
    // written with the marks, in every view.
    void differences()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, status);
        QFETCH(QString, list);
        QFETCH(QString, view);
        const QString out = file(u"differences.png"_qs);
        const Run run = proof({"--proof", out, "--fail-on-difference", "--view", view, "--text",
                               "ABA B", fixture(qPrintable(first)), fixture(qPrintable(second))});
        QCOMPARE(run.status, status);
        QCOMPARE(run.output, list);
        // Status 1 also stands for a file that cannot be read or written, so the empty error
        // output is what shows that it means a difference here.
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors));
        const QImage page(out);
        QVERIFY(!page.isNull());
        const QRgb mark = qRgb(0xe0, 0x6c, 0x00);
        bool marked = false;
        // The colour has to match exactly, so a pixel blended with its surroundings does not
        // count. The search ends at the first match, and a page of two equal builds is searched to
        // its last pixel.
        for (int y = 0; y < page.height() && !marked; ++y)
            for (int x = 0; x < page.width() && !marked; ++x)
                marked = page.pixel(x, y) == mark;
        QCOMPARE(marked, status == 1);
    }

    void features_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("differs");
        QTest::newRow("ss01 substitutes B") << u"ABBA"_qs << true;
        QTest::newRow("ss01 leaves A alone") << u"AAAA"_qs << false;
    }

    // The features given change the proof exactly where the font substitutes; the captions,
    // which name the features, are left out of the comparison.
    void features()
    {
        QFETCH(QString, text);
        QFETCH(bool, differs);
        QList<QImage> proofs;
        for (const QString &features : {u"ss01=0"_qs, u"ss01"_qs}) {
            // Both runs write the same file, so each page has to be loaded before the next run
            // replaces it.
            const QString out = file(u"features.png"_qs);
            const Run run = proof({"--proof", out, "--text", text, "--features", features,
                                   fixture("fixture-features.ttf")});
            QCOMPARE(run.status, 0);
            const QImage page(out);
            // More than 60 rows leave at least 11 below the 50 that are cut away with the
            // captions, so the comparison never runs on empty strips.
            QVERIFY(page.height() > 60);
            proofs << page.copy(0, 50, page.width(), page.height() - 50);
        }
        QCOMPARE(proofs.at(0) != proofs.at(1), differs);
    }
};

QTEST_GUILESS_MAIN(TestProofCommand)
#include "tst_proofcommand.moc"
