#include "CommandLine.h"

#include <QTest>

#include <vector>

Q_DECLARE_METATYPE(QByteArrayList)

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    // The file arguments keep the bytes they were given, valid UTF-8 or not.
    void files_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<QByteArrayList>("files");
        QTest::addColumn<QString>("error");
        QTest::newRow("none") << QByteArrayList{} << QByteArrayList{} << QString();
        QTest::newRow("UTF-8") << QByteArrayList{"a.ttf", "caf\xc3\xa9.otf"}
                               << QByteArrayList{"a.ttf", "caf\xc3\xa9.otf"} << QString();
        QTest::newRow("not UTF-8") << QByteArrayList{"bad\xffutf8.ttf", "caf\xe9.otf"}
                                   << QByteArrayList{"bad\xffutf8.ttf", "caf\xe9.otf"} << QString();
        QTest::newRow("after --, names that look like options")
            << QByteArrayList{"a.ttf", "--", "-\xff.ttf", "--", "-"}
            << QByteArrayList{"a.ttf", "-\xff.ttf", "--", "-"} << QString();
        QTest::newRow("unknown option") << QByteArrayList{"\xff.ttf", "--frobnicate"}
                                        << QByteArrayList{} << "Unknown option 'frobnicate'.";
    }
    void files()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(QByteArrayList, files);
        QFETCH(QString, error);
        arguments.prepend("quillmere");
        std::vector<char *> argv;
        for (QByteArray &argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        const CommandLine::Parsed parsed = CommandLine::parse(int(arguments.size()), argv.data());
        QCOMPARE(parsed.error, error);
        QCOMPARE(parsed.files, files);
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
