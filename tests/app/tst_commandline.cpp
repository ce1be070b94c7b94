/*
 * Feeds argument lists to CommandLine::parse and compares the error, the files and the proof
 * options it returns. Rows written as text are turned into bytes first, while the file name tests
 * pass raw bytes, so that names which are not valid UTF-8 arrive unchanged. In both tables a row
 * that expects an error expects an empty file list too, even when a file came before the bad
 * option.
 */
#include "CommandLine.h"

#include <QTest>

#include <vector>

Q_DECLARE_METATYPE(QByteArrayList)

namespace {

// Builds what main() would receive, program name first. The list is taken by value so that data()
// gives writable buffers of its own. The pointers lead into that list, so it must not change after
// the loop, and they are dead once this returns.
CommandLine::Parsed parseBytes(QByteArrayList arguments)
{
    arguments.prepend("quillmere");
    std::vector<char *> argv;
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    // The closing null is not counted, as in main(): one argument gives a count of 2 and three
    // pointers.
    argv.push_back(nullptr);
    return CommandLine::parse(int(arguments.size()), argv.data());
}

QByteArrayList bytesOf(const QStringList &texts)
{
    QByteArrayList bytes;
    for (const QString &text : texts)
        bytes.append(text.toLocal8Bit());
    return bytes;
}

} // namespace

// The parse that sees the arguments as the application object left them: Qt's
// options that it leaves in (the X11 ones, or any on another platform) are
// stepped over with their values, and only the rest are files or refused.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("error");
        const QStringList none;
        const QStringList ab = {"a.ttf", "b.otf"};

        QTest::newRow("files") << QStringList{"a.ttf", "b.otf"} << ab << "";
        QTest::newRow("Qt flags") << QStringList{"-reverse", "a.ttf",   "-widgetcount",
                                                 "-nograb",  "-dograb", "-sync",
                                                 "-cmap",    "-noxim",  "b.otf"}
                                  << ab << "";
        // The values mostly lack a dash, so one that was not skipped along with its option would
        // turn up among the files.
        QTest::newRow("Qt options with a value")
            << QStringList{"-platform", "offscreen", "a.ttf",     "-style", "fusion",
                           "-display",  ":1",        "-geometry", "10x10",  "-name",
                           "n",         "-title",    "t",         "b.otf"}
            << ab << "";
        QTest::newRow("the old X11 options with a value")
            << QStringList{"-fn",         "Sans", "-font",   "Sans", "-bg",         "red",
                           "-background", "red",  "-fg",     "red",  "-foreground", "red",
                           "-btn",        "red",  "-button", "red",  "-visual",     "33",
                           "-ncols",      "4",    "-im",     "x",    "-inputstyle", "root",
                           "a.ttf",       "b.otf"}
            << ab << "";
        // The option takes the next argument whatever it looks like; -x on its own is refused in a
        // later row.
        QTest::newRow("a value that looks like an option")
            << QStringList{"-qwindowtitle", "-x", "a.ttf", "b.otf"} << ab << "";
        QTest::newRow("--NAME as Qt reads it")
            << QStringList{"--style", "fusion", "--reverse", "a.ttf", "b.otf"} << ab << "";
        // The value is inside the same argument here, so the next one must not be swallowed: a.ttf
        // stays a file.
        QTest::newRow("NAME=VALUE") << QStringList{"-style=fusion", "--stylesheet=x.qss",
                                                   "-qmljsdebugger=port:1234", "a.ttf", "b.otf"}
                                    << ab << "";
        // Only what stands before the -- is read as an option; -reverse, a Qt flag in the rows
        // above, is a file name after it.
        QTest::newRow("after --, options are files")
            << QStringList{"-style", "fusion", "--", "-x", "-reverse", "--bogus"}
            << QStringList{"-x", "-reverse", "--bogus"} << "";
        QTest::newRow("a lone dash is a file") << QStringList{"-"} << QStringList{"-"} << "";

        QTest::newRow("unknown long option")
            << QStringList{"--bogus", "a.ttf"} << none << "Unknown option 'bogus'.";
        QTest::newRow("unknown word after one dash")
            << QStringList{"-bogus"} << none << "Unknown option 'bogus'.";
        QTest::newRow("unknown letter")
            << QStringList{"a.ttf", "-x"} << none << "Unknown option 'x'.";
        QTest::newRow("after Qt's options") << QStringList{"-platform", "offscreen", "--bogus"}
                                            << none << "Unknown option 'bogus'.";
        // The same option is accepted when its value is a separate argument. The message names it
        // without the dash and without =offscreen.
        QTest::newRow("-platform=VALUE is not Qt's")
            << QStringList{"-platform=offscreen"} << none << "Unknown option 'platform'.";
        // This message repeats the option as it was typed, with one dash or two, whereas the one
        // for an unknown option leaves the dashes out.
        QTest::newRow("a Qt option's value missing")
            << QStringList{"a.ttf", "-platform"} << none << "Missing value after '-platform'.";
        QTest::newRow("-style's value missing")
            << QStringList{"--style"} << none << "Missing value after '--style'.";

        // Step by step: --proof takes -x.png, a.ttf is a file, --text takes -x, --size has its
        // value after the equals sign, -features works with one dash, and --axes takes b.otf,
        // which is therefore no file. After --, --view is a file.
        QTest::newRow("--proof and its options take the next argument as their value")
            << QStringList{"--proof",   "-x.png", "a.ttf",  "--text", "-x", "--size=12",
                           "-features", "smcp",   "--axes", "b.otf",  "--", "--view"}
            << QStringList{"a.ttf", "--view"} << "";
        QTest::newRow("an option of --proof without it")
            << QStringList{"--size", "12", "a.ttf"} << none
            << "Option '--size' goes only with '--proof'.";
        // The switch must leave the argument after it alone, or a.ttf would be missing from the
        // files.
        QTest::newRow("--fail-on-difference takes no value")
            << QStringList{"--proof", "o.png", "--fail-on-difference", "a.ttf"}
            << QStringList{"a.ttf"} << "";
        QTest::newRow("--fail-on-difference without --proof")
            << QStringList{"--fail-on-difference", "a.ttf", "b.ttf"} << none
            << "Option '--fail-on-difference' goes only with '--proof'.";
        QTest::newRow("--proof's value missing")
            << QStringList{"a.ttf", "--proof"} << none << "Missing value after '--proof'.";
    }

    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, files);
        QFETCH(QString, error);
        // The expected files go through the same conversion as the arguments, so the local
        // encoding cannot make them differ.
        const CommandLine::Parsed parsed = parseBytes(bytesOf(arguments));
        QCOMPARE(parsed.error, error);
        QCOMPARE(parsed.files, bytesOf(files));
    }

    void proofOptions()
    {
        const CommandLine::Parsed window = parseBytes({"a.ttf"});
        QVERIFY(!window.proof);
        // Covers several rules at once: an option may come before --proof, the last of two --size
        // values wins (24, not 1), and a value after an equals sign may begin with a dash.
        const CommandLine::Parsed parsed =
            parseBytes({"--text-file", "t.txt", "--proof", "o.png", "--size", "1", "--size", "24",
                        "a.ttf", "--features=-liga,ss01", "--view", "panes"});
        QCOMPARE(parsed.error, QString());
        // QVERIFY leaves the test on failure, so it has to come before proof is dereferenced.
        // Below, value_or turns an option that was not set into a plain mismatch.
        QVERIFY(parsed.proof);
        QCOMPARE(parsed.proof->output, u"o.png"_qs);
        QCOMPARE(parsed.proof->textFile.value_or(QString()), u"t.txt"_qs);
        QCOMPARE(parsed.proof->size.value_or(QString()), u"24"_qs);
        QCOMPARE(parsed.proof->features.value_or(QString()), u"-liga,ss01"_qs);
        QCOMPARE(parsed.proof->view.value_or(QString()), u"panes"_qs);
        // Options that were not given stay unset, which keeps them apart from options given an
        // empty value.
        QVERIFY(!parsed.proof->text && !parsed.proof->axes && !parsed.proof->scale);
        QVERIFY(!parsed.proof->failOnDifference);
        QCOMPARE(parsed.files, QByteArrayList{"a.ttf"});
        QVERIFY(parseBytes({"--proof", "o.png", "--fail-on-difference", "a.ttf", "b.ttf"})
                    .proof->failOnDifference);
    }

    // The file arguments keep the bytes they were given, valid UTF-8 or not.
    void fileBytes_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<QByteArrayList>("files");
        QTest::addColumn<QString>("error");
        QTest::newRow("none") << QByteArrayList{} << QByteArrayList{} << QString();
        QTest::newRow("UTF-8") << QByteArrayList{"a.ttf", "caf\xc3\xa9.otf"}
                               << QByteArrayList{"a.ttf", "caf\xc3\xa9.otf"} << QString();
        // The byte ff never occurs in UTF-8, and e9 would need continuation bytes where a dot
        // follows. A hex escape runs on through every hex digit after it, so a name that went on
        // with one, such as a to f, would need its literal split.
        QTest::newRow("not UTF-8") << QByteArrayList{"bad\xffutf8.ttf", "caf\xe9.otf"}
                                   << QByteArrayList{"bad\xffutf8.ttf", "caf\xe9.otf"} << QString();
        QTest::newRow("not UTF-8 among Qt's options")
            << QByteArrayList{"-fn", "Sans", "bad\xff.ttf", "-reverse", "-name", "n", "\xe9.otf"}
            << QByteArrayList{"bad\xff.ttf", "\xe9.otf"} << QString();
        // Only the first -- ends the options and is dropped; the second one is a file name like
        // the rest.
        QTest::newRow("after --, names that look like options")
            << QByteArrayList{"a.ttf", "--", "-\xff.ttf", "--", "-"}
            << QByteArrayList{"a.ttf", "-\xff.ttf", "--", "-"} << QString();
        QTest::newRow("unknown option") << QByteArrayList{"\xff.ttf", "--frobnicate"}
                                        << QByteArrayList{} << "Unknown option 'frobnicate'.";
    }
    void fileBytes()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(QByteArrayList, files);
        QFETCH(QString, error);
        // The bytes go in directly, because a detour through QString could replace the invalid
        // ones.
        const CommandLine::Parsed parsed = parseBytes(arguments);
        QCOMPARE(parsed.error, error);
        QCOMPARE(parsed.files, files);
    }
};

// A core application is enough, as nothing here needs a display: options such as -platform go only
// to parse, not to the test's own application object.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
