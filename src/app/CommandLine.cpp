#include "CommandLine.h"

#include <QCommandLineParser>

#include <cstdio>

namespace CommandLine {
namespace {

const QString helpName = QStringLiteral("help");
const QString versionName = QStringLiteral("version");

void setUp(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Compare typefaces side by side in three sample panes.\n\n"
                       "Font files named on the command line (TrueType, OpenType, collections, "
                       "WOFF and WOFF2)\nare opened for this run without installing them; "
                       "every face they hold is in the\nface lists. Pane 1 shows the first "
                       "file's family, pane 2 the next family, pane 3\nthe one after. A second "
                       "build of a family (one that is installed, or the same\nfamily and style "
                       "opened from another file) is listed as \"Family (file name)\"\nand "
                       "draws that file's glyphs; other styles join the family.\n\n"
                       "Qt's own options, such as -platform and -style, are accepted too."));
    parser.addOption(
        QCommandLineOption({QStringLiteral("h"), helpName}, QStringLiteral("Show this help.")));
    parser.addOption(QCommandLineOption({QStringLiteral("v"), versionName},
                                        QStringLiteral("Show the version number.")));
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Font files to open (.ttf, .otf, .ttc, .otc, "
                                                ".woff, .woff2)."),
                                 QStringLiteral("[FILE...]"));
}

QStringList argumentList(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// The positional arguments as bytes: every argument after the first "--",
// and before it "-" and each one that does not start with '-', which is what
// the parser takes as positional when no option takes a value.
QByteArrayList positionalBytes(int argc, char **argv)
{
    QByteArrayList positional;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (!optionsEnded && argument == "--")
            optionsEnded = true;
        else if (optionsEnded || argument == "-" || !argument.startsWith('-'))
            positional.append(argument);
    }
    return positional;
}

// The file arguments with their bytes where they match what the parser
// read, argument by argument; its text where they do not.
QByteArrayList fileArguments(const QStringList &parsed, int argc, char **argv)
{
    const QByteArrayList bytes = positionalBytes(argc, argv);
    bool matches = bytes.size() == parsed.size();
    for (qsizetype i = 0; matches && i < bytes.size(); ++i)
        matches = QString::fromLocal8Bit(bytes.at(i)) == parsed.at(i);
    if (matches)
        return bytes;
    QByteArrayList encoded;
    for (const QString &file : parsed)
        encoded.append(file.toLocal8Bit());
    return encoded;
}

} // namespace

std::optional<int> answerHelpOrVersion(int argc, char **argv)
{
    QCommandLineParser parser;
    setUp(parser);
    // Unknown options may still be Qt's own; they are judged after the
    // application object has taken those out.
    parser.parse(argumentList(argc, argv));
    if (parser.isSet(helpName)) {
        // Without an application object the help cannot know the program's name.
        QString help = parser.helpText();
        help.replace(QStringLiteral("<executable_name>"), QStringLiteral("quillmere"));
        help.replace(QStringLiteral("[options]"), QStringLiteral("[OPTION...]"));
        std::fputs(qPrintable(help), stdout);
        return 0;
    }
    if (parser.isSet(versionName)) {
        std::printf("quillmere %s\n", QUILLMERE_VERSION);
        return 0;
    }
    return std::nullopt;
}

Parsed parse(int argc, char **argv)
{
    QCommandLineParser parser;
    setUp(parser);
    Parsed parsed;
    if (!parser.parse(argumentList(argc, argv)))
        parsed.error = parser.errorText().section(u'\n', 0, 0);
    else
        parsed.files = fileArguments(parser.positionalArguments(), argc, argv);
    return parsed;
}

} // namespace CommandLine
